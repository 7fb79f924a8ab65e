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

// The centres (mean X, Y, Z) of the source points and of their partners; zeros without pairs.
struct OvPairCentres {
    double source[3];
    double reference[3];
};
OvPairCentres CentresOf(const std::vector<OvPointPair>& pairs);
