#include "ovplanereduction.h"

#include "ovpoint.h"

#include <algorithm>

namespace {

// The power of two that brings the largest magnitude into [0.5, 1).
int ExponentFor(double largest) {
    if (!(largest > 0.0) || !std::isfinite(largest)) return 0;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

template <typename Side>
OvPlaneReduction SideReduction(const std::vector<OvPointPair>& pairs, const double centre[3],
                               Side side) {
    OvPlaneReduction reduction;
    reduction.centreX = centre[0];
    reduction.centreY = centre[1];
    double largest = 0.0;
    for (const OvPointPair& pair : pairs) {
        const OvPoint& p = side(pair);
        largest = std::max({largest, std::fabs(p.GetX() - reduction.centreX),
                            std::fabs(p.GetY() - reduction.centreY)});
    }
    reduction.exponent = ExponentFor(largest);
    return reduction;
}

} // namespace

OvPairReductions ReductionsOf(const std::vector<OvPointPair>& pairs) {
    const OvPairCentres centres = CentresOf(pairs);
    return {SideReduction(pairs, centres.source,
                          [](const OvPointPair& p) -> const OvPoint& { return *p.source; }),
            SideReduction(pairs, centres.reference,
                          [](const OvPointPair& p) -> const OvPoint& { return *p.reference; })};
}
