// OvPlane3d: a plane of the 3D kit, a unit normal n and d with n . p + d = 0 for the points p
// on it; n . p + d is the signed distance of p. Every constructor normalises n.
//
// The planes through a point put the origin on the plane's non-negative side (d >= 0). A zero
// normal is not tested: normalising it gives non-finite components by IEEE arithmetic. The
// plane through three points is fitted; when the fit fails (coincident or collinear points) its
// normal is the zero vector and d is NaN, so no distance pretends to be valid. The only
// reported failure is Intersect's IntersectParallel. Nothing throws.
#pragma once

#include "ovtuple3d.h"

class OvSegment3d;

class OvPlane3d {
public:
    // Results of Intersect.
    static constexpr int IntersectOk = 0;
    static constexpr int IntersectParallel = 1;

    // The plane n . p + d = 0: n is normalised and d divided by |n| with it, so the plane stays
    // the same whatever the length of n.
    OvPlane3d(const OvVector3d& n, double d);
    // The plane through p with normal n.
    OvPlane3d(const OvPoint3d& p, const OvVector3d& n);
    // The plane through p spanned by u and v: normal v x u.
    OvPlane3d(const OvPoint3d& p, const OvVector3d& u, const OvVector3d& v);
    // The plane through three points by the plane fit: its unit normal and its D.
    OvPlane3d(const OvPoint3d& p1, const OvPoint3d& p2, const OvPoint3d& p3);

    // n stored normalised (d stays); d stored.
    void SetNormal(const OvVector3d& n);
    void SetD(double d) { m_d = d; }
    OvVector3d GetNormal() const { return m_normal; }
    double GetD() const { return m_d; }

    // n . p + d.
    double Distance(const OvTuple3d& p) const;
    // The foot of the perpendicular from p: p - (n . p + d) n, w 1.
    OvPoint3d Project(const OvTuple3d& p) const;
    // The point where the infinite line of the segment (start s, unit direction r) meets the
    // plane, into point: IntersectOk. IntersectParallel, and point untouched, when |n . r| is
    // below OvLineParallelCosine.
    int Intersect(const OvSegment3d& segment, OvPoint3d& point) const;

private:
    // Through p with the raw normal: the origin goes to the non-negative side.
    void Through(const OvPoint3d& p, const OvVector3d& normal);

    OvVector3d m_normal;
    double m_d = 0.0;
};
