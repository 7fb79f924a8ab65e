// The small numeric helpers of the 3D kit: angles normalised into one turn, integer powers, a
// range test, exchanging two values and the orientation of three points in the XY plane.
#pragma once

#include "ovtuple3d.h"

// Results of Ccw.
constexpr int OvCcwCounterClockwise = 1;
constexpr int OvCcwClockwise = -1;
constexpr int OvCcwOnSegment = 0;

// The angle (radians) less a whole number of turns, in [0, 2 pi]: 2 pi and every larger multiple
// of it give 2 pi, 0 and the negative multiples give +0. Any finite angle, however large, is
// brought into range; a non-finite one gives NaN.
double NormalizeAngle(double angle);

// x to the integer power n by squaring; n = 0 gives 1, n < 0 gives 1 / x^|n|.
double Power(double x, int n);

// lo <= v <= hi.
inline bool IsInRange(double v, double lo, double hi) {
    return lo <= v && v <= hi;
}

// Exchanges a and b.
void SwapValues(double& a, double& b);

// The orientation of p0, p1, p2 by their x and y: OvCcwCounterClockwise or OvCcwClockwise for
// a turn to the left or right. For collinear points: clockwise when p0 lies between p1 and p2,
// counter-clockwise when p1 lies between p0 and p2, else OvCcwOnSegment (p2 on the segment
// p0-p1, its ends included, or all three equal).
int Ccw(const OvTuple3d& p0, const OvTuple3d& p1, const OvTuple3d& p2);

// The same rule on the x and y differences d1 = p1 - p0 and d2 = p2 - p0.
int CcwOfDifferences(double d1x, double d1y, double d2x, double d2y);
