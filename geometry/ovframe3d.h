// OvFrame3d: a coordinate frame of the 3D kit, an origin and three axes, with its matrix; and
// the arbitrary axis construction of two axes perpendicular to a normal.
//
// The axes are used as they are given: nothing orthonormalises them. The frame's matrix has the
// x, y, z parts of the axes in columns 0, 1, 2 and the origin in column 3, so it carries local
// coordinates into world coordinates. A plain value; nothing fails or throws. A zero normal in
// PerpendicularBasis gives non-finite axes by IEEE arithmetic.
#pragma once

#include "ovmatrix3d.h"
#include "ovtuple3d.h"

class OvFrame3d {
public:
    // The world frame: origin (0, 0, 0), axes (1, 0, 0), (0, 1, 0), (0, 0, 1).
    OvFrame3d();
    // The four parts copied unchanged (w included).
    OvFrame3d(const OvPoint3d& origin, const OvVector3d& xAxis, const OvVector3d& yAxis,
              const OvVector3d& zAxis);

    OvPoint3d GetOrigin() const { return m_origin; }
    OvVector3d GetXAxis() const { return m_xAxis; }
    OvVector3d GetYAxis() const { return m_yAxis; }
    OvVector3d GetZAxis() const { return m_zAxis; }
    OvPoint3d& Origin() { return m_origin; }
    OvVector3d& XAxis() { return m_xAxis; }
    OvVector3d& YAxis() { return m_yAxis; }
    OvVector3d& ZAxis() { return m_zAxis; }

    // Columns 0, 1, 2 the x, y, z of the axes, column 3 the origin, row 3 (0, 0, 0, 1).
    OvMatrix3d GetMatrix() const;

private:
    OvPoint3d m_origin;
    OvVector3d m_xAxis;
    OvVector3d m_yAxis;
    OvVector3d m_zAxis;
};

// Two unit vectors u and v (w 0) perpendicular to n and to each other, with u, v, n right-handed,
// by the arbitrary axis algorithm of the DXF format: the auxiliary axis h is the world Y axis
// when |n.x| and |n.y| are both below OvArbitraryAxisBound (1/64), else the world Z axis;
// u = h x n and v = n x u, each normalised. n need not be a unit vector. (The overload on
// OvVector in ovrotation.h takes u and v first and reports a zero normal.)
void PerpendicularBasis(const OvVector3d& n, OvVector3d& u, OvVector3d& v);

// The matrix of the frame with origin (0, 0, 0), x axis u and y axis v of PerpendicularBasis(n)
// and z axis n as given (not normalised).
OvMatrix3d MatrixFromNormal(const OvVector3d& n);
