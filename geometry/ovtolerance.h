// The fixed tolerances of the geometry library, one name per role.
#pragma once

// The geometric zero: coordinates, sums and pivots whose magnitude is below it count as 0
// (coincident points, degenerate sums, singular pivots, too small denominators).
constexpr double OvGeometricZero = 1e-10;

// The smallest pivot of a Cholesky reduction, relative to the diagonal element it is taken
// from: a pivot at or below this fraction marks the normal equations as singular or nearly so
// (their unknowns are then not determined by the observations).
constexpr double OvRelativePivotZero = 1e-10;
