// Axis-aligned 2D and 3D bounding boxes with an explicit empty state, and an overlap test of
// intervals that can count touching ones.
//
// An empty box has every min at +OvEmptyBoxBound (DBL_MAX) and every max at -OvEmptyBoxBound;
// a default box is empty, and the first point added becomes both its min and its max. A box is
// valid when none of its bounds still holds its empty value; there is no separate flag. The
// extents and the volume of an empty box are not finite. Plain values; nothing fails.
#pragma once

class OvTuple3d;

// Whether [lo1, hi1] and [lo2, hi2] (each with lo <= hi) overlap. With withNeighbour,
// intervals that only touch overlap; without it they do not.
bool IntervalsOverlap(double lo1, double hi1, double lo2, double hi2, bool withNeighbour);

class OvBoundingBox2d {
public:
    // The empty box.
    OvBoundingBox2d();
    // The box of two corners given in any order (sorted per axis).
    OvBoundingBox2d(double x1, double y1, double x2, double y2);

    // Back to the empty box.
    void Reset();
    bool IsValid() const;
    // xmax - xmin, ymax - ymin.
    double GetDx() const { return xmax - xmin; }
    double GetDy() const { return ymax - ymin; }
    double Dx() const { return GetDx(); }
    double Dy() const { return GetDy(); }
    // Per axis: the value becomes the min when below it and, tested separately, the max when
    // above it.
    void AddPoint(double x, double y);
    // IntervalsOverlap on x and on y, both required.
    bool Overlaps(const OvBoundingBox2d& other, bool withNeighbour) const;
    // Traces "OvBoundingBox2d %s" with the caption (empty when null), then for a valid box
    // "xy min: %f %f; max: %f %f" and "x*y:  %f %f" (the extents), for an invalid one
    // " invalid": one trace message each, no line ends.
    void Print(const char* caption) const;

    double xmin;
    double ymin;
    double xmax;
    double ymax;
};

class OvBoundingBox3d {
public:
    // The empty box, count 0.
    OvBoundingBox3d();
    // The box of two corners given in any order (sorted per axis), count 0.
    OvBoundingBox3d(double x1, double y1, double z1, double x2, double y2, double z2);

    // Back to the empty box, count 0.
    void Reset();
    bool IsValid() const;
    double GetDx() const { return xmax - xmin; }
    double GetDy() const { return ymax - ymin; }
    double GetDz() const { return zmax - zmin; }
    double Dx() const { return GetDx(); }
    double Dy() const { return GetDy(); }
    double Dz() const { return GetDz(); }
    // The largest / smallest of the three extents.
    double GetMaxExtent() const;
    double GetMinExtent() const;
    // dx dy dz.
    double GetVolume() const;

    // Per axis as in 2D; every call counts, also one that moves no bound.
    void AddPoint(double x, double y, double z);
    void AddPoint(const OvTuple3d& p);

    // min <= value <= max on that axis.
    bool ContainsX(double x) const { return xmin <= x && x <= xmax; }
    bool ContainsY(double y) const { return ymin <= y && y <= ymax; }
    bool ContainsZ(double z) const { return zmin <= z && z <= zmax; }
    // All three axes, bounds included; a tuple's w takes no part.
    bool Contains(double x, double y, double z) const;
    bool Contains(const OvTuple3d& p) const;
    // False only when this box lies strictly around other on all six bounds.
    bool NotStrictlyEncloses(const OvBoundingBox3d& other) const;

    // The overlap of the XY (XZ) rectangles of both boxes, each first rebuilt by the sorting
    // constructor: an empty box thereby spans everything and overlaps every box.
    bool OverlapsXY(const OvBoundingBox3d& other, bool withNeighbour) const;
    bool OverlapsXZ(const OvBoundingBox3d& other, bool withNeighbour) const;
    // OverlapsXY and then OverlapsXZ.
    bool Overlaps(const OvBoundingBox3d& other, bool withNeighbour) const;

    // Per axis the smaller min and the larger max of both; this box's count stays.
    OvBoundingBox3d& operator|=(const OvBoundingBox3d& other);
    OvBoundingBox3d operator|(const OvBoundingBox3d& other) const;

    // Traces "OvBoundingBox3d %s" with the caption (empty when null), then for a valid box
    // "xyz min: %f %f %f; max: %f %f %f" and "x*y*z:  %f %f %f", for an invalid one " invalid".
    void Print(const char* caption) const;

    double xmin;
    double ymin;
    double zmin;
    double xmax;
    double ymax;
    double zmax;
    int count; // the points added
};
