/*
 * Builds planes by scaling a given equation, by orienting a normal at a point or by fitting three
 * points, then measures points and lines against them. Distance, Project and Intersect divide by
 * no normal length, so they rely on the constructors and SetNormal having normalised it.
 */
#include "ovplane3d.h"

#include "ov3dtolerance.h"
#include "ovcalcplane.h"
#include "ovpointlist.h"
#include "ovsegment3d.h"

#include <cmath>
#include <limits>

OvPlane3d::OvPlane3d(const OvVector3d& n, double d)
    : m_normal(Normalized(n)), m_d(d / n.Length()) {}

OvPlane3d::OvPlane3d(const OvPoint3d& p, const OvVector3d& n) {
    Through(p, n);
}

OvPlane3d::OvPlane3d(const OvPoint3d& p, const OvVector3d& u, const OvVector3d& v) {
    // Through may flip this product, so the factor order decides the side only when the plane
    // contains the origin.
    Through(p, v.Cross(u));
}

OvPlane3d::OvPlane3d(const OvPoint3d& p1, const OvPoint3d& p2, const OvPoint3d& p3)
    : m_d(std::numeric_limits<double>::quiet_NaN()) {
    OvPointList points;
    for (const OvPoint3d* p : {&p1, &p2, &p3})
        points.AddCopy(OvPoint(1, p->x, p->y, p->z, 0));
    OvCalcPlane fit;
    if (!fit.Calc(&points)) return; // the normal stays the zero vector
    const OvPlane& plane = fit.plane;
    m_normal = Normalized(OvVector3d(plane.GetNx(), plane.GetNy(), plane.GetNz()));
    m_d = plane.GetD();
}

void OvPlane3d::Through(const OvPoint3d& p, const OvVector3d& normal) {
    const OvVector3d toOrigin = OvPoint3d() - p;
    // For p = (0, 0, 5) and normal (0, 0, 1) the product is -5, so the normal becomes (0, 0, -1)
    // and d = 5.
    m_normal = Dot(toOrigin, normal) < 0.0 ? -normal : normal;
    m_normal.Normalize();
    m_d = Dot(toOrigin, m_normal);
}

void OvPlane3d::SetNormal(const OvVector3d& n) {
    m_normal = Normalized(n);
}

double OvPlane3d::Distance(const OvTuple3d& p) const {
    return Dot(m_normal, p) + m_d;
}

OvPoint3d OvPlane3d::Project(const OvTuple3d& p) const {
    return OvPoint3d(p.x, p.y, p.z) - m_normal * Distance(p);
}

int OvPlane3d::Intersect(const OvSegment3d& segment, OvPoint3d& point) const {
    const OvPoint3d s = segment.GetStart();
    const OvVector3d r = segment.GetDirection();
    const double k = Dot(m_normal, r);
    if (std::fabs(k) < OvLineParallelCosine) return IntersectParallel;
    // Solves n . (s + t r) + d = 0; a negative t puts the point behind the start.
    const double t = (-m_d - Dot(m_normal, s)) / k;
    point = s + r * t;
    return IntersectOk;
}
