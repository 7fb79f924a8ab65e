// The current user coordinate system of the simulated host and the conversion of points and
// directions between it and the world system, as both host APIs convert.
#pragma once

#include "gemat3d.h"

namespace hostcore {

// The current user coordinate system: origin, x axis towards xPoint, y axis the part of
// yPoint - origin orthogonal to x (world coordinates). False, and nothing changed, when the
// three points are collinear or coincide.
bool SetUcs(const AcGePoint3d& origin, const AcGePoint3d& xPoint, const AcGePoint3d& yPoint);
void SetWorldUcs();
// User coordinates to world coordinates.
AcGeMatrix3d UcsToWorld();

// Converts a point (a direction when `displacement`) from the system `from` to `to`, each 0
// (world) or 1 (the current user system). False, with `out` unchanged, for any other system
// and while the conversion fails ("trans-fails").
bool Convert(const double in[3], int from, int to, bool displacement, double out[3]);

} // namespace hostcore
