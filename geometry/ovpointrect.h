// OvPointRect: an axis-aligned rectangle in the XY plane whose two corners are whole point
// records, so a rectangle built from two measured points keeps their numbers and names; and the
// interval intersection on which the rectangle intersection rests.
//
// Only X and Y take part in ordering, containment and overlap. Z is carried along (depth,
// printing), as is every other field of a corner. A normalised rectangle has min X <= max X and
// min Y <= max Y; the constructors from four values or two points normalise, the one from six
// values and the arithmetic operators do not. Nothing here fails: an empty or inverted rectangle
// is just a value.
#pragma once

#include "ovpoint.h"

// A writable view of the X or the Y of a point, for the coordinate accessors of a rectangle:
// assigning to it sets the coordinate, reading it gives the value.
class OvCoordinateRef {
public:
    enum Axis { X, Y };
    OvCoordinateRef(OvPoint& point, Axis axis) : m_point(&point), m_axis(axis) {}
    operator double() const { return m_axis == X ? m_point->GetX() : m_point->GetY(); }
    OvCoordinateRef& operator=(double value);
    // Assigns the value of the other coordinate, not the view.
    OvCoordinateRef& operator=(const OvCoordinateRef& other) { return *this = double(other); }
    OvCoordinateRef& operator+=(double d) { return *this = double(*this) + d; }
    OvCoordinateRef& operator-=(double d) { return *this = double(*this) - d; }

private:
    OvPoint* m_point;
    Axis m_axis;
};

class OvPointRect {
public:
    // Both corners OvPoint(0, 0, 0, 0, 0).
    OvPointRect();
    // Corners (x1, y1, z1) and (x2, y2, z2), number 0, mask 0, taken as they are.
    OvPointRect(double x1, double y1, double z1, double x2, double y2, double z2);
    // Corners with Z 0, normalised.
    OvPointRect(double minX, double minY, double maxX, double maxY);
    // Copies of the two points, normalised.
    OvPointRect(const OvPoint& a, const OvPoint& b);
    OvPointRect(const OvPointRect& other);
    OvPointRect& operator=(const OvPointRect& other);
    OvPointRect& Assign(const OvPointRect& other) { return *this = other; }
    ~OvPointRect();

    OvPoint& MinCorner() { return m_min; }
    OvPoint& MaxCorner() { return m_max; }
    const OvPoint& MinCorner() const { return m_min; }
    const OvPoint& MaxCorner() const { return m_max; }

    // Writable views of the corner coordinates.
    OvCoordinateRef MinX() { return {m_min, OvCoordinateRef::X}; }
    OvCoordinateRef MinY() { return {m_min, OvCoordinateRef::Y}; }
    OvCoordinateRef MaxX() { return {m_max, OvCoordinateRef::X}; }
    OvCoordinateRef MaxY() { return {m_max, OvCoordinateRef::Y}; }
    double GetMinX() const { return m_min.GetX(); }
    double GetMinY() const { return m_min.GetY(); }
    double GetMaxX() const { return m_max.GetX(); }
    double GetMaxY() const { return m_max.GetY(); }
    // max - min of X, Y and Z.
    double GetWidth() const { return m_max.GetX() - m_min.GetX(); }
    double GetHeight() const { return m_max.GetY() - m_min.GetY(); }
    double GetDepth() const { return m_max.GetZ() - m_min.GetZ(); }
    void GetBounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // The min corner's record with X, Y, Z and dx, dy, dz averaged with the max corner's.
    void GetCenter(OvPoint& center) const;

    // min = (x1, y1), max = (x2, y2), Z untouched; then normalised.
    void Set(double x1, double y1, double x2, double y2);
    // Exchanges the X values when max X < min X, independently the Y values.
    void Normalize();
    // Exchanges the two whole corner records when max X < min X or max Y < min Y.
    void OrderCorners();
    // Whether the point's X and Y lie within the corners' ranges, borders included; the
    // rectangle need not be normalised.
    bool Contains(const OvPoint& point) const;
    // Whether the X ranges and the Y ranges overlap, ends included; both rectangles normalised.
    bool Overlaps(const OvPointRect& other) const;
    // Moves the min corner by -d and the max corner by +d in X and Y (Deflate: the reverse).
    void Inflate(double d);
    void Deflate(double d);

    // The four X and Y values exactly equal; Z and the other fields are ignored.
    bool operator==(const OvPointRect& other) const;
    // Corner by corner sums / differences of the X and Y values, corners number 0 and Z 0, not
    // normalised.
    OvPointRect operator+(const OvPointRect& other) const;
    OvPointRect operator-(const OvPointRect& other) const;
    // The intersection of the X ranges and of the Y ranges (IntersectIntervals), normalised;
    // an axis whose ranges are disjoint gives 0 and 0. Corners number 0, Z 0.
    OvPointRect Intersect(const OvPointRect& other) const;
    // The larger min X and smaller max X, the smaller min Y and larger max Y; neither
    // normalised nor tested for emptiness.
    OvPointRect IntersectXUnionY(const OvPointRect& other) const;

    // Traces the caption (when not null) on its own, then
    // "%.4f, %.4f, %.4f - %.4f, %.4f, %.4f" with min X, Y, Z and max X, Y, Z.
    void Print(const char* caption) const;

private:
    OvPoint m_min;
    OvPoint m_max;
};

// X, Y and Z of both corners converted from one length unit to another; returns the rectangle.
OvPointRect& ConvertLength(OvPointRect& rect, int from, int to);

// One end of an interval during an intersection: a tag and a value.
struct IntervalEnd {
    // Tags: the low and the high end of the first and of the second interval.
    static constexpr int FirstLow = 0x11;
    static constexpr int FirstHigh = 0x12;
    static constexpr int SecondLow = 0x21;
    static constexpr int SecondHigh = 0x22;
    static constexpr int LowBit = 0x01;
    static constexpr int HighBit = 0x02;

    int tag;
    double value;

    bool operator>(const IntervalEnd& other) const { return value > other.value; }
};

// The intersection [lo, hi] of the intervals (a1, b1) and (a2, b2), each taken in either
// order. The four ends are sorted by value, equal values keeping the order first low, first
// high, second low, second high; when the second end is then a high end and the third a low
// end, the intervals are disjoint and lo = hi = 0. So intervals that only touch are disjoint
// when the first lies below the second, and meet in one point when it lies above.
void IntersectIntervals(double& lo, double& hi, double a1, double b1, double a2, double b2);
// Exchanges a and b when b < a; returns whether it did.
bool SwapIfGreater(double& a, double& b);
// Exchanges the records when e2's value < e1's; returns whether it did.
bool SwapRecordsIfGreater(IntervalEnd& e1, IntervalEnd& e2);
