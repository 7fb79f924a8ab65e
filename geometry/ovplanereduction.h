// The reduced plane coordinates in which the 2D fits build their normal equations: a point
// set's X and Y minus their centre, divided by one power of two chosen so that the largest
// reduced magnitude lies in [0.5, 1).
//
// At survey coordinates (millions of metres) the raw normal equations of the richer kinds are
// so badly scaled that their factorisation breaks down; reduced, they are of order 1. The
// division by a power of two is exact, so the reduction costs nothing beyond the rounding of the
// centre, and parameters fitted in reduced coordinates expand back exactly in their scale.
#pragma once

#include <cmath>
#include <vector>

#include "ovpointpairs.h"

struct OvPlaneReduction {
    double centreX = 0.0;
    double centreY = 0.0;
    int exponent = 0; // reduced = (coordinate - centre) / 2^exponent

    double ReduceX(double x) const { return std::ldexp(x - centreX, -exponent); }
    double ReduceY(double y) const { return std::ldexp(y - centreY, -exponent); }
    double ExpandX(double u) const { return centreX + std::ldexp(u, exponent); }
    double ExpandY(double v) const { return centreY + std::ldexp(v, exponent); }
    // 2^exponent.
    double Unit() const { return std::ldexp(1.0, exponent); }
};

// The reductions of the source points and of their reference partners, each side by its own
// centre (CentresOf) and its own power of two. Without pairs, or for a side whose points all
// coincide or are not finite, the power is 2^0.
struct OvPairReductions {
    OvPlaneReduction source;
    OvPlaneReduction reference;
};
OvPairReductions ReductionsOf(const std::vector<OvPointPair>& pairs);
