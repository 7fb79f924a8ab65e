/*
 * Works from the start point and a unit direction, with the stored end used for the range test,
 * the box and recomputing the direction. Because the direction has length 1, a dot product with it
 * is a length along the line and a cross product gives the distance from it.
 */
#include "ovsegment3d.h"

#include "ovboundingbox.h"
#include "ovmatrix3d.h"
#include "ovtolerance.h"

OvSegment3d::OvSegment3d(const OvPoint3d& a, const OvPoint3d& b)
    : m_start(a), m_end(b), m_direction(Normalized(b - a)) {}

OvSegment3d::OvSegment3d(const OvPoint3d& p, const OvVector3d& d)
    : m_start(p), m_direction(Normalized(d)) {
    m_end = m_start + m_direction;
}

void OvSegment3d::SetEnd(const OvPoint3d& p, bool update) {
    m_end = p;
    if (update) m_direction = Normalized(m_end - m_start);
}

void OvSegment3d::SetDirection(const OvVector3d& d) {
    m_direction = Normalized(d);
}

OvPoint3d OvSegment3d::PointAt(double t) const {
    return m_start + m_direction * t;
}

bool OvSegment3d::FootPoint(const OvPoint3d& p, OvPoint3d& foot, bool infinite) const {
    // For start (0, 0, 0), end (3, 4, 0) and p = (3, 4, 2), t = 3 * 0.6 + 4 * 0.8 = 5, equal to
    // the length, so the end is included.
    const double t = Dot(p - m_start, m_direction);
    foot = PointAt(t);
    if (infinite) return true;
    return 0.0 <= t && t <= (m_end - m_start).Length();
}

double OvSegment3d::Distance(const OvPoint3d& p) const {
    return (p - m_start).Cross(m_direction).Length();
}

double OvSegment3d::FootPointAndDistance(const OvPoint3d& p, OvPoint3d& foot) const {
    FootPoint(p, foot, true);
    return Distance(p);
}

double OvSegment3d::FootPointInBox(const OvPoint3d& p, bool& inside) const {
    OvPoint3d foot;
    FootPoint(p, foot, true);
    OvBoundingBox3d box;
    box.AddPoint(m_start);
    box.AddPoint(m_end);
    inside = box.Contains(foot);
    return Distance(p);
}

bool OvSegment3d::Contains(const OvPoint3d& p, double& distanceToStart) const {
    distanceToStart = (p - m_start).Length();
    return Distance(p) < OvGeometricZero;
}

OvSegment3d OvMatrix3d::TransformSegment(const OvSegment3d& segment) const {
    // Built anew from the moved ends, since a scaling changes the direction's length.
    return OvSegment3d(TransformPoint(segment.GetStart()), TransformPoint(segment.GetEnd()));
}
