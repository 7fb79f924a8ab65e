// The fixed tolerances of the geometry library, one name per role.
#pragma once

// The geometric zero: coordinates, sums and pivots whose magnitude is below it count as 0
// (coincident points, degenerate sums, singular pivots, too small denominators).
constexpr double OvGeometricZero = 1e-10;
