#include "ovpointpairs.h"

#include "ovpointindex.h"
#include "ovpointlist.h"

std::vector<OvPointPair> PairIdenticalPoints(const OvPointList* reference,
                                             const OvPointList* source) {
    std::vector<OvPointPair> pairs;
    if (!reference || !source) return pairs;
    // The index only reads the list it is given.
    OvPointNumberIndex index(const_cast<OvPointList*>(reference));
    for (const OvPoint* p = source->First(); p; p = source->Next(p))
        if (const OvPoint* r = index.Find(p->GetNumber())) pairs.push_back({p, r});
    return pairs;
}

OvPairCentres CentresOf(const std::vector<OvPointPair>& pairs) {
    OvPairCentres centres{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    if (pairs.empty()) return centres;
    for (const OvPointPair& pair : pairs) {
        const double a[3] = {pair.source->GetX(), pair.source->GetY(), pair.source->GetZ()};
        const double b[3] = {pair.reference->GetX(), pair.reference->GetY(),
                             pair.reference->GetZ()};
        for (int i = 0; i < 3; ++i) {
            centres.source[i] += a[i];
            centres.reference[i] += b[i];
        }
    }
    const double n = static_cast<double>(pairs.size());
    for (int i = 0; i < 3; ++i) {
        centres.source[i] /= n;
        centres.reference[i] /= n;
    }
    return centres;
}
