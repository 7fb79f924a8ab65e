#include "ovpointpairs.h"

#include "ovpointindex.h"
#include "ovpointlist.h"

namespace {

// Calls visit(source point, reference partner) for each pair, in source order.
template <class Visit>
void ForEachPair(const OvPointList* reference, const OvPointList* source, Visit visit) {
    if (!reference || !source) return;
    // The index only reads the list it is given.
    OvPointNumberIndex index(const_cast<OvPointList*>(reference));
    for (const OvPoint* p = source->First(); p; p = source->Next(p))
        if (const OvPoint* r = index.Find(p->GetNumber())) visit(*p, *r);
}

OvCoordinatePair CoordinatesOf(const OvPoint& source, const OvPoint& reference) {
    return {{source.GetX(), source.GetY(), source.GetZ()},
            {reference.GetX(), reference.GetY(), reference.GetZ()}};
}

OvPairCentres Means(OvPairCentres sums, size_t count) {
    if (count == 0) return sums;
    const double n = static_cast<double>(count);
    for (int i = 0; i < 3; ++i) {
        sums.source[i] /= n;
        sums.reference[i] /= n;
    }
    return sums;
}

void Add(OvPairCentres& sums, const OvCoordinatePair& pair) {
    for (int i = 0; i < 3; ++i) {
        sums.source[i] += pair.source[i];
        sums.reference[i] += pair.reference[i];
    }
}

} // namespace

std::vector<OvPointPair> PairIdenticalPoints(const OvPointList* reference,
                                             const OvPointList* source) {
    std::vector<OvPointPair> pairs;
    ForEachPair(reference, source, [&](const OvPoint& p, const OvPoint& r) {
        pairs.push_back({&p, &r});
    });
    return pairs;
}

std::vector<OvCoordinatePair> PairCoordinates(const OvPointList* reference,
                                              const OvPointList* source) {
    std::vector<OvCoordinatePair> pairs;
    if (source) pairs.reserve(static_cast<size_t>(source->Count())); // at most one a point
    ForEachPair(reference, source,
                [&](const OvPoint& p, const OvPoint& r) { pairs.push_back(CoordinatesOf(p, r)); });
    return pairs;
}

OvPairCentres CentresOf(const std::vector<OvPointPair>& pairs) {
    OvPairCentres sums{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    for (const OvPointPair& pair : pairs)
        Add(sums, CoordinatesOf(*pair.source, *pair.reference));
    return Means(sums, pairs.size());
}

OvPairCentres CentresOf(const std::vector<OvCoordinatePair>& pairs) {
    OvPairCentres sums{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    for (const OvCoordinatePair& pair : pairs)
        Add(sums, pair);
    return Means(sums, pairs.size());
}
