// OvSegment3d: a line segment of the 3D kit, start and end with the unit direction from start
// towards end, with foot points and distances.
//
// The constructors keep the direction the unit vector from start towards end; SetStart,
// SetDirection and SetEnd without update change one part only, so the direction may then no
// longer point at the end. Distances and foot points are those of the infinite line through
// start along the direction. A zero-length direction or identical ends are not tested:
// normalising them gives non-finite components by IEEE arithmetic. Nothing throws.
#pragma once

#include "ovtuple3d.h"

class OvSegment3d {
public:
    // Start and end at the origin, direction (0, 0, 0).
    OvSegment3d() = default;
    // Start a, end b (copied whole), direction the normalised b - a.
    OvSegment3d(const OvPoint3d& a, const OvPoint3d& b);
    // Start p, direction the normalised d, end start + direction: a segment of length 1.
    OvSegment3d(const OvPoint3d& p, const OvVector3d& d);

    OvPoint3d GetStart() const { return m_start; }
    OvPoint3d& Start() { return m_start; }
    // Start = p; end and direction stay.
    void SetStart(const OvPoint3d& p) { m_start = p; }
    OvPoint3d GetEnd() const { return m_end; }
    // End = p; with update the direction becomes the normalised end - start.
    void SetEnd(const OvPoint3d& p, bool update);
    OvVector3d GetDirection() const { return m_direction; }
    // Direction = the normalised d; start and end stay.
    void SetDirection(const OvVector3d& d);

    // start + t direction: t is a length along the line.
    OvPoint3d PointAt(double t) const;
    // The foot of the perpendicular from p on the line into foot (always set). True when
    // infinite, else only when the foot lies between start and end, both included.
    bool FootPoint(const OvPoint3d& p, OvPoint3d& foot, bool infinite) const;
    // The distance of p from the line: |(p - start) x direction|.
    double Distance(const OvPoint3d& p) const;
    // The foot point into foot; returns the distance of p from the line.
    double FootPointAndDistance(const OvPoint3d& p, OvPoint3d& foot) const;
    // Returns the distance of p from the line; inside tells whether the foot point lies in the
    // bounding box of start and end, bounds included.
    double FootPointInBox(const OvPoint3d& p, bool& inside) const;
    // distanceToStart = |p - start|; true when p lies on the line (distance below the
    // geometric zero), also beyond the ends.
    bool Contains(const OvPoint3d& p, double& distanceToStart) const;

private:
    OvPoint3d m_start;
    OvPoint3d m_end;
    OvVector3d m_direction;
};
