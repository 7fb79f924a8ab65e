#include "ov3dmath.h"

#include "ov3dtolerance.h"

#include <cmath>
#include <utility>

double NormalizeAngle(double angle) {
    if (!std::isfinite(angle)) return std::nan("");
    // fmod is exact, so the result is the angle less a whole number of turns however large the
    // angle is; a turn-by-turn loop would not end for angles beyond 2^53 turns.
    const double r = std::fmod(angle, Ov3dTwoPi);
    if (r < 0.0) return r + Ov3dTwoPi;
    if (r == 0.0 && angle >= Ov3dTwoPi) return Ov3dTwoPi;
    return r + 0.0; // -0 (from -2 pi) becomes +0
}

double Power(double x, int n) {
    // |n| as unsigned, so that the most negative int has a magnitude too.
    unsigned bits = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double result = 1.0;
    double square = x;
    for (; bits != 0; bits >>= 1) {
        if (bits & 1u) result *= square;
        square *= square;
    }
    return n < 0 ? 1.0 / result : result;
}

void SwapValues(double& a, double& b) {
    std::swap(a, b);
}

int Ccw(const OvTuple3d& p0, const OvTuple3d& p1, const OvTuple3d& p2) {
    return CcwOfDifferences(p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y);
}

int CcwOfDifferences(double d1x, double d1y, double d2x, double d2y) {
    if (d1x * d2y > d1y * d2x) return OvCcwCounterClockwise;
    if (d1x * d2y < d1y * d2x) return OvCcwClockwise;
    if (d1x * d2x < 0.0 || d1y * d2y < 0.0) return OvCcwClockwise;
    if (d1x * d1x + d1y * d1y < d2x * d2x + d2y * d2y) return OvCcwCounterClockwise;
    return OvCcwOnSegment;
}
