// Free forms of the linear solvers of OvMatrix (Gauss elimination, back substitution,
// inversion, determinant, accumulation of observations) and the projective maps that need more
// than one matrix. Every free form behaves as the member it names.
#pragma once

#include "ovmatrix.h"

class OvPointList;

// Solves a * X = b into b, reducing a; 1 when a is singular, 0 on success.
int Gauss(OvMatrix& a, OvMatrix& b);
// Solves the upper triangular a * X = b into b; returns 0.
int BackSubstitute(OvMatrix& a, OvMatrix& b);
// The inverse of a copy of m (m stays unchanged); the result of the inversion is stored
// through status when it is not null.
OvMatrix Inverse(const OvMatrix& m, int* status);
// The determinant, 0.0 for a singular matrix.
double Det(const OvMatrix& m);
// Adds v * v^T to the leading block of m.
void AddOuterProduct(OvMatrix& m, const OvVector& v);
// The unit normal of the plane onto which the 4 x 4 projective matrix m maps the XY plane; false,
// with the normal unchanged, when a mapped point lies at infinity.
bool ProjectedXYPlaneNormal(OvVector& normal, const OvMatrix& m);
// Apply the 2D (3 x 3) or 3D (4 x 4) projective map to every point of the list,
// first to last; a point whose denominator is too small stays as it is. Return
// the number of points visited, 0 for a null or empty list.
int ProjectPointList2d(OvPointList* list, const OvMatrix& m);
int ProjectPointList3d(OvPointList* list, const OvMatrix& m);
