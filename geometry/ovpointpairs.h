// The identical points of two point lists, the pairs every fit of one list onto another starts
// from, and their centres.
//
// Points are matched by number alone: each source point whose number the reference list has is
// paired with the first reference point of that number, in source order. A source point
// without a partner takes no part in a fit.
#pragma once

#include <vector>

class OvPoint;
class OvPointList;

struct OvPointPair {
    const OvPoint* source;
    const OvPoint* reference;
};

// The pairs in source order; none when either list is null or empty.
std::vector<OvPointPair> PairIdenticalPoints(const OvPointList* reference,
                                             const OvPointList* source);

// The X, Y, Z of a pair's source point and of its reference partner.
struct OvCoordinatePair {
    double source[3];
    double reference[3];
};

// The same pairs as PairIdenticalPoints, as copies of their coordinates in one flat array: a fit
// that runs over its pairs several times then reads them in a row instead of following the
// pointers into both lists again each time.
std::vector<OvCoordinatePair> PairCoordinates(const OvPointList* reference,
                                              const OvPointList* source);

// The centres (mean X, Y, Z) of the source points and of their partners; zeros without pairs.
// Both forms sum in pair order, so they give the same centres for the same pairs.
struct OvPairCentres {
    double source[3];
    double reference[3];
};
OvPairCentres CentresOf(const std::vector<OvPointPair>& pairs);
OvPairCentres CentresOf(const std::vector<OvCoordinatePair>& pairs);
