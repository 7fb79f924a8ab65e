/*
 * Turns frames into matrices and uses these to move coordinates. Local points and vectors pass
 * through GetMatrix into world coordinates, and SetFrameToFrame chains one frame's matrix with the
 * inverse of another's. PerpendicularBasis completes a normal to three axes, which
 * MatrixFromNormal puts into a frame at the origin.
 */
#include "ovframe3d.h"

#include "ovtolerance.h"

#include <cmath>

OvFrame3d::OvFrame3d() : m_xAxis(Ov3dXAxis), m_yAxis(Ov3dYAxis), m_zAxis(Ov3dZAxis) {}

OvFrame3d::OvFrame3d(const OvPoint3d& origin, const OvVector3d& xAxis, const OvVector3d& yAxis,
                     const OvVector3d& zAxis)
    : m_origin(origin), m_xAxis(xAxis), m_yAxis(yAxis), m_zAxis(zAxis) {}

OvMatrix3d OvFrame3d::GetMatrix() const {
    // The tuples take w first: 0 keeps the translation away from vectors, 1 applies it to points.
    OvMatrix3d m;
    m.SetColumn(0, OvTuple3d(0.0, m_xAxis.x, m_xAxis.y, m_xAxis.z));
    m.SetColumn(1, OvTuple3d(0.0, m_yAxis.x, m_yAxis.y, m_yAxis.z));
    m.SetColumn(2, OvTuple3d(0.0, m_zAxis.x, m_zAxis.y, m_zAxis.z));
    m.SetColumn(3, OvTuple3d(1.0, m_origin.x, m_origin.y, m_origin.z));
    return m;
}

OvPoint3d::OvPoint3d(const OvFrame3d& frame, double lx, double ly, double lz)
    : OvPoint3d(frame.GetMatrix().TransformPoint(OvPoint3d(lx, ly, lz))) {}

OvVector3d::OvVector3d(const OvFrame3d& frame, double lx, double ly, double lz)
    : OvVector3d(frame.GetMatrix().TransformVector(OvVector3d(lx, ly, lz))) {}

OvMatrix3d& OvMatrix3d::SetFrameToFrame(const OvFrame3d& from, const OvFrame3d& to) {
    OvMatrix3d fromInverse = from.GetMatrix();
    fromInverse.Invert(); // a singular frame stays as it is
    // The inverse takes a world point to its local coordinates in from; the left factor places
    // those same coordinates in to.
    return *this = to.GetMatrix() * fromInverse;
}

OvFrame3d OvMatrix3d::TransformFrame(const OvFrame3d& frame) const {
    return OvFrame3d(TransformPoint(frame.GetOrigin()), TransformVector(frame.GetXAxis()),
                     TransformVector(frame.GetYAxis()), TransformVector(frame.GetZAxis()));
}

void PerpendicularBasis(const OvVector3d& n, OvVector3d& u, OvVector3d& v) {
    const bool nearZ =
        std::fabs(n.x) < OvArbitraryAxisBound && std::fabs(n.y) < OvArbitraryAxisBound;
    // For n = (0, 0, 1) h is Y, so u = (1, 0, 0) and v = (0, 1, 0); with h = Z the cross product
    // would be zero.
    const OvVector3d& h = nearZ ? Ov3dYAxis : Ov3dZAxis;
    u = Normalized(h.Cross(n));
    v = Normalized(n.Cross(u));
}

OvMatrix3d MatrixFromNormal(const OvVector3d& n) {
    OvVector3d u, v;
    PerpendicularBasis(n, u, v);
    return OvFrame3d(OvPoint3d(), u, v, n).GetMatrix();
}
