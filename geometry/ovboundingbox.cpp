/*
 * Keeps axis-aligned boxes in two and three dimensions that grow point by point and can be tested
 * for overlap, containment and enclosure. An empty box holds inverted extreme bounds, so the first
 * point added replaces them without a special case, and validity is read from those same bounds
 * instead of a flag. Overlap comes down to one interval test per axis: the 3D box projects itself
 * onto the XY and XZ planes and leaves the work to the 2D box.
 */
#include "ovboundingbox.h"

#include "ov3dtolerance.h"
#include "ovtrace.h"
#include "ovtuple3d.h"

#include <algorithm>

namespace {

// A bound moved by one value: the min down to it, and separately the max up to it.
void Extend(double& lo, double& hi, double value) {
    // Both tests must run: the first value in an empty box, say 3, is below the min and above the
    // max, and has to set both. A NaN fails both comparisons and leaves the bounds alone.
    if (value < lo) lo = value;
    if (value > hi) hi = value;
}

// Passing a null pointer to %s is undefined, so a missing caption becomes an empty text.
const char* CaptionText(const char* caption) {
    return caption ? caption : "";
}

} // namespace

// The interval that starts first must reach the start of the other; this relies on lo <= hi in
// each. For [0, 2] and [2, 3] the test is 2 <= 2 with neighbours, which holds, and 2 < 2 without,
// which fails. Two equal intervals of zero length therefore overlap only when neighbours count.
bool IntervalsOverlap(double lo1, double hi1, double lo2, double hi2, bool withNeighbour) {
    if (lo1 <= lo2) return withNeighbour ? lo2 <= hi1 : lo2 < hi1;
    return withNeighbour ? hi2 >= lo1 : hi2 > lo1;
}

OvBoundingBox2d::OvBoundingBox2d() {
    Reset();
}

// The corners may come in any order, since each axis is sorted by itself: (5, 0) and (1, 3) give x
// from 1 to 5 and y from 0 to 3.
OvBoundingBox2d::OvBoundingBox2d(double x1, double y1, double x2, double y2)
    : xmin(std::min(x1, x2)), ymin(std::min(y1, y2)), xmax(std::max(x1, x2)),
      ymax(std::max(y1, y2)) {}

void OvBoundingBox2d::Reset() {
    xmin = ymin = OvEmptyBoxBound;
    xmax = ymax = -OvEmptyBoxBound;
}

bool OvBoundingBox2d::IsValid() const {
    // One bound still at its empty value is enough to make the box invalid. A box of a single
    // point is valid, with min equal to max.
    return xmin != OvEmptyBoxBound && ymin != OvEmptyBoxBound && xmax != -OvEmptyBoxBound &&
           ymax != -OvEmptyBoxBound;
}

void OvBoundingBox2d::AddPoint(double x, double y) {
    Extend(xmin, xmax, x);
    Extend(ymin, ymax, y);
}

bool OvBoundingBox2d::Overlaps(const OvBoundingBox2d& other, bool withNeighbour) const {
    return IntervalsOverlap(xmin, xmax, other.xmin, other.xmax, withNeighbour) &&
           IntervalsOverlap(ymin, ymax, other.ymin, other.ymax, withNeighbour);
}

void OvBoundingBox2d::Print(const char* caption) const {
    TraceOut("OvBoundingBox2d %s", CaptionText(caption));
    // Stops here for an empty box, whose bounds would print as numbers of over 300 digits.
    if (!IsValid()) {
        TraceOut(" invalid");
        return;
    }
    TraceOut("xy min: %f %f; max: %f %f", xmin, ymin, xmax, ymax);
    TraceOut("x*y:  %f %f", GetDx(), GetDy());
}

OvBoundingBox3d::OvBoundingBox3d() {
    Reset();
}

// The count starts at 0 although two corners are given, because it counts AddPoint calls and not
// corners.
OvBoundingBox3d::OvBoundingBox3d(double x1, double y1, double z1, double x2, double y2, double z2)
    : xmin(std::min(x1, x2)), ymin(std::min(y1, y2)), zmin(std::min(z1, z2)),
      xmax(std::max(x1, x2)), ymax(std::max(y1, y2)), zmax(std::max(z1, z2)), count(0) {}

void OvBoundingBox3d::Reset() {
    xmin = ymin = zmin = OvEmptyBoxBound;
    xmax = ymax = zmax = -OvEmptyBoxBound;
    count = 0;
}

bool OvBoundingBox3d::IsValid() const {
    return xmin != OvEmptyBoxBound && ymin != OvEmptyBoxBound && zmin != OvEmptyBoxBound &&
           xmax != -OvEmptyBoxBound && ymax != -OvEmptyBoxBound && zmax != -OvEmptyBoxBound;
}

double OvBoundingBox3d::GetMaxExtent() const {
    return std::max({GetDx(), GetDy(), GetDz()});
}

double OvBoundingBox3d::GetMinExtent() const {
    return std::min({GetDx(), GetDy(), GetDz()});
}

double OvBoundingBox3d::GetVolume() const {
    return GetDx() * GetDy() * GetDz();
}

void OvBoundingBox3d::AddPoint(double x, double y, double z) {
    Extend(xmin, xmax, x);
    Extend(ymin, ymax, y);
    Extend(zmin, zmax, z);
    // Counts each call, including points that lie inside the box and move no bound.
    ++count;
}

void OvBoundingBox3d::AddPoint(const OvTuple3d& p) {
    AddPoint(p.x, p.y, p.z);
}

bool OvBoundingBox3d::Contains(double x, double y, double z) const {
    return ContainsX(x) && ContainsY(y) && ContainsZ(z);
}

bool OvBoundingBox3d::Contains(const OvTuple3d& p) const {
    return Contains(p.x, p.y, p.z);
}

// True as soon as one side of the other box touches or passes the matching side of this one. A box
// compared with itself gives true, because each comparison is strict.
bool OvBoundingBox3d::NotStrictlyEncloses(const OvBoundingBox3d& other) const {
    const bool encloses = xmin < other.xmin && ymin < other.ymin && zmin < other.zmin &&
                          xmax > other.xmax && ymax > other.ymax && zmax > other.zmax;
    return !encloses;
}

bool OvBoundingBox3d::OverlapsXY(const OvBoundingBox3d& other, bool withNeighbour) const {
    const OvBoundingBox2d mine(xmin, ymin, xmax, ymax);
    const OvBoundingBox2d theirs(other.xmin, other.ymin, other.xmax, other.ymax);
    return mine.Overlaps(theirs, withNeighbour);
}

bool OvBoundingBox3d::OverlapsXZ(const OvBoundingBox3d& other, bool withNeighbour) const {
    const OvBoundingBox2d mine(xmin, zmin, xmax, zmax);
    const OvBoundingBox2d theirs(other.xmin, other.zmin, other.xmax, other.zmax);
    return mine.Overlaps(theirs, withNeighbour);
}

bool OvBoundingBox3d::Overlaps(const OvBoundingBox3d& other, bool withNeighbour) const {
    // The two projections together cover x, y and z, with x tested twice, so a YZ test would add
    // nothing.
    return OverlapsXY(other, withNeighbour) && OverlapsXZ(other, withNeighbour);
}

// An empty operand changes nothing, as min(DBL_MAX, v) and max(-DBL_MAX, v) are both v. The count
// is left alone, so it does not include the other box's points.
OvBoundingBox3d& OvBoundingBox3d::operator|=(const OvBoundingBox3d& other) {
    xmin = std::min(xmin, other.xmin);
    ymin = std::min(ymin, other.ymin);
    zmin = std::min(zmin, other.zmin);
    xmax = std::max(xmax, other.xmax);
    ymax = std::max(ymax, other.ymax);
    zmax = std::max(zmax, other.zmax);
    return *this;
}

OvBoundingBox3d OvBoundingBox3d::operator|(const OvBoundingBox3d& other) const {
    // Works on a copy, so neither operand changes.
    OvBoundingBox3d united = *this;
    return united |= other;
}

void OvBoundingBox3d::Print(const char* caption) const {
    TraceOut("OvBoundingBox3d %s", CaptionText(caption));
    if (!IsValid()) {
        TraceOut(" invalid");
        return;
    }
    TraceOut("xyz min: %f %f %f; max: %f %f %f", xmin, ymin, zmin, xmax, ymax, zmax);
    TraceOut("x*y*z:  %f %f %f", GetDx(), GetDy(), GetDz());
}
