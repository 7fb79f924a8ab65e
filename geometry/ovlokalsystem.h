// OvLokalSystem: how a local coordinate system is defined by measured points. The local axis
// of the first axis code points from axis point 1 to axis point 2; the local coordinate plane
// of the plane code contains that axis and axis point 3; the origin point receives the origin
// coordinates; up to three known distances between point pairs fix the scale.
//
// A point number 0 means that the point is not given. A distance pair is in use when either of
// its numbers is not 0.
//
// Text form, six lines written with the indenting writers: the first axis code and axis points
// 1 and 2; the plane code and axis point 3 (the line ends with a blank); the origin point and
// the origin's X, Y, Z; one line per distance pair (point a, point b, the distance), the last
// without a line end. Doubles in columns of 21 with 16 significant digits; every number in the
// "C" form whatever the locale.
#pragma once

#include "ovobject.h"

#include <iosfwd>

class OvPointList;
class OvReaderObject;

class OvLokalSystem : public LinkHdl {
public:
    // Local axes (first axis code) and local coordinate planes (plane code).
    static constexpr int AxisX = 1;
    static constexpr int AxisY = 2;
    static constexpr int AxisZ = 3;
    static constexpr int PlaneXY = 4;
    static constexpr int PlaneYZ = 5;
    static constexpr int PlaneXZ = 6;

    // Status codes of Check.
    static constexpr int StatusPointMissing = 2;   // a point is not in the list
    static constexpr int StatusSamePointTwice = 3; // a distance pair names one point twice
    static constexpr int StatusAxisPoints = 4;     // the axis points are not three points
    static constexpr int StatusDistance = 6;       // a distance of 0, or (strict) no distance

    struct DistancePair {
        unsigned a = 0;
        unsigned b = 0;
        double distance = 0.0;
        bool InUse() const { return a != 0 || b != 0; }
    };

    // First axis X, plane XY, every point 0, origin (0, 0, 0), no distance pair.
    OvLokalSystem();
    virtual ~OvLokalSystem();

    // True when the definition is usable, against the list when it is not null (strict: every
    // given point of the distance pairs must be in the list too, and at least one pair must be
    // in use). Otherwise false with the status of the first test that fails: 3, 4, 6 (a pair of
    // given points at distance 0), 2, 6 (strict, no pair). The status is written only on
    // failure; nothing else changes.
    bool Check(int& status, OvPointList* list, bool strict) const;
    // Axis point 1 and the origin point become the number of the list's first point, axis
    // points 2 and 3 those of the second and third. True when the list has three points; a
    // shorter list stores what it has and gives false, as does a null list.
    bool SetFromPointList(OvPointList* list);
    // Makes the plane contain the first axis: X with YZ becomes XY, Y with XZ becomes XY, Z with
    // XY becomes YZ; every other combination stays.
    void FixAxisCode();

    // Reads every field from the reader's tokenizer (numbers may be integers or reals). The
    // values are collected first, so a malformed record throws the tokenizer's status and
    // leaves the record as it was. The token behind the record is handed back to the reader
    // (push-back). Returns true.
    bool Read(OvReaderObject& reader);
    // The text form, 16 significant digits whatever the caller's stream flags; returns the
    // stream. A record whose coordinates or distances would not read back (not finite, or
    // beyond OvLargestWritable) is not written and fails the stream.
    std::ostream& Write(std::ostream& out) const;

    int firstAxis;        // AxisX, AxisY or AxisZ: from axis point 1 to axis point 2
    unsigned axisPoint1;  // point numbers
    unsigned axisPoint2;  //
    int planeCode;        // PlaneXY, PlaneYZ or PlaneXZ: also contains axis point 3
    unsigned axisPoint3;  //
    unsigned originPoint; // receives the origin coordinates
    double origin[3];     // X, Y, Z
    DistancePair pairs[3];
};
