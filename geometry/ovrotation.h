// Rotation matrices and frames on OvMatrix and OvVector: a rotation from three angles and the
// angles back (OvMatrix::SetRotation, OvMatrix::GetRotationAngles), the frame of three points
// (OvMatrix::SetFromThreePoints), all declared with OvMatrix, the orthonormal frame of two
// directions (OrthonormalFrame) and two unit vectors perpendicular to a normal
// (PerpendicularBasis), declared here.
//
// Size errors throw the eOvMatrixErrorCode of the operation that meets them; degenerate input
// (coincident or collinear points, a zero normal) and input that gives no finite result
// (infinite or NaN coordinates, overflowing squares) are reported by the result and change
// nothing.
#pragma once

#include "ovmatrix.h"

// Two unit vectors u and v perpendicular to n and to each other, with u, v, n right-handed, by
// the arbitrary axis algorithm of the DXF format: the auxiliary axis is the world Y axis when
// |nx| and |ny| are both below 1/64, else the world Z axis; u = aux x n, v = n x u, both
// normalised. n need not be a unit vector. False, with u and v unchanged, when n is shorter
// than the geometric zero or (for a short normal along Y) aux x n is, and when u or v would not
// be finite (n infinite, NaN, or so long that its square overflows); true otherwise. u and v
// must have dimension 3 (eOvVectorAssignDim), n too (eOvVectorCrossDim).
bool PerpendicularBasis(OvVector& u, OvVector& v, const OvVector& n);

// Turns the directions u and v into the first two axes of a right-handed orthonormal frame and
// sets w to the third: u and v normalised, v less its component along u (Gram-Schmidt) normalised
// again, w = u x v normalised. False as soon as a vector is shorter than minLength before it
// would be normalised (u and v are both measured before either changes); the vectors are then
// left as far as the steps got. A minLength of 0 refuses nothing: a zero or collinear direction
// gives non-finite axes. u and v must have one dimension (eOvVectorDotDim), 3
// (eOvVectorCrossDim), w too (eOvVectorAssignDim).
bool OrthonormalFrame(OvVector& u, OvVector& v, OvVector& w, double minLength);
