// The fixed tolerances of the geometry library, one name per role.
#pragma once

// The geometric zero: coordinates, sums and pivots whose magnitude is below it count as 0
// (coincident points, degenerate sums, singular pivots, too small denominators).
constexpr double OvGeometricZero = 1e-10;

// The smallest pivot of a Cholesky reduction, relative to the diagonal element it is taken
// from: a pivot at or below this fraction marks the normal equations as singular or nearly so
// (their unknowns are then not determined by the observations).
constexpr double OvRelativePivotZero = 1e-10;

// Two directions whose cosine exceeds this in magnitude count as collinear.
constexpr double OvCollinearCosine = 0.9996;
// Two planes whose normals enclose at most this angle (radians) count as parallel. As a double
// it is 0.00039999999999995595, not 0.0004.
constexpr double OvParallelAngle = 1.0 - OvCollinearCosine;
// The arbitrary axis algorithm takes the world Y axis as auxiliary axis when both X and Y of
// the normal are below this in magnitude, else the world Z axis.
constexpr double OvArbitraryAxisBound = 1.0 / 64.0;
