// The tuples of the 3D kit: points and vectors in homogeneous coordinates (x, y, z, w), the
// point with w 1 and the vector with w 0, with their arithmetic and measures.
//
// Every type is a plain value: no virtual functions, no heap memory, copied by value. The kind
// of a result is fixed by the operation, never read from the operands' w: a point minus a point
// is a vector (w 0), a vector plus a point a point (w 1), and so on. The in-place operators
// (+=, -=, *= and /= by a number) change x, y and z only and leave w as it was. Only
// OvMatrix3d::Transform copies the input's w.
//
// Nothing here is guarded: a zero vector, a zero divisor or a zero weight sum gives infinities
// or NaN by IEEE arithmetic, and the operation returns them. Nothing throws.
#pragma once

class OvFrame3d;
class OvMatrix3d;
class OvPoint3d;
class OvVector3d;

class OvTuple3d {
public:
    // (0, 0, 0) with w 0.
    constexpr OvTuple3d() = default;
    // The first argument is w, then x, y, z.
    constexpr OvTuple3d(double aw, double ax, double ay, double az) : x(ax), y(ay), z(az), w(aw) {}

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    double& X() { return x; }
    double& Y() { return y; }
    double& Z() { return z; }
    // Element i, 0-based (0 x, 1 y, 2 z, 3 w); i must lie in 0..3, it is not checked.
    double GetElem(int i) const;
    double& operator[](int i);

    // The distance of the x, y, z parts; w takes no part.
    double Distance(const OvTuple3d& other) const;

    // Traces the caption as text when it is not null, then "[% .5f % .5f % .5f %.5f]" with x,
    // y, z and w: one trace message each, no line end.
    void Print(const char* caption) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

class OvPoint3d : public OvTuple3d {
public:
    // The origin, w 1.
    constexpr OvPoint3d() : OvTuple3d(1.0, 0.0, 0.0, 0.0) {}
    constexpr OvPoint3d(double ax, double ay, double az) : OvTuple3d(1.0, ax, ay, az) {}
    // The point with the local coordinates in the frame: origin + lx X + ly Y + lz Z, w 1
    // (defined with the frame).
    OvPoint3d(const OvFrame3d& frame, double lx, double ly, double lz);

    // Point +- vector: a point, w 1.
    OvPoint3d operator+(const OvVector3d& v) const;
    OvPoint3d operator-(const OvVector3d& v) const;
    // Point - point: the vector between them, w 0.
    OvVector3d operator-(const OvPoint3d& p) const;
    OvPoint3d& operator+=(const OvVector3d& v);
    OvPoint3d& operator-=(const OvVector3d& v);
    // The position vector, w 0.
    OvVector3d ToVector() const;
    // this = M * this as a point (translation applied with this point's w); w 1 afterwards.
    OvPoint3d& operator*=(const OvMatrix3d& m);
};

class OvVector3d : public OvTuple3d {
public:
    // The zero vector, w 0.
    constexpr OvVector3d() = default;
    constexpr OvVector3d(double ax, double ay, double az) : OvTuple3d(0.0, ax, ay, az) {}
    // The vector with the local components in the frame: lx X + ly Y + lz Z, w 0 (defined with
    // the frame).
    OvVector3d(const OvFrame3d& frame, double lx, double ly, double lz);

    OvVector3d operator+(const OvVector3d& v) const;
    OvVector3d operator-(const OvVector3d& v) const;
    // Vector + point: a point, w 1.
    OvPoint3d operator+(const OvPoint3d& p) const;
    OvVector3d operator-() const;
    OvVector3d& operator+=(const OvVector3d& v);
    OvVector3d& operator-=(const OvVector3d& v);
    OvVector3d& operator*=(double s);
    OvVector3d& operator/=(double s);
    // A copy divided by s, w 0.
    OvVector3d operator/(double s) const;
    // this = M * this with this vector's w (0: no translation); w 0 afterwards.
    OvVector3d& operator*=(const OvMatrix3d& m);

    // this x other, w 0.
    OvVector3d Cross(const OvVector3d& other) const;
    // this = this x other, w 0.
    OvVector3d& CrossAssign(const OvVector3d& other);

    double Length() const;
    // Divides x, y and z by the length; w stays.
    OvVector3d& Normalize();
    // The angle between the two, in radians in [0, pi], as atan2(|a x b|, a . b): a vector
    // encloses exactly 0 with itself and with any positive multiple, pi with a negative one;
    // 0 when either is the zero vector.
    double Angle(const OvVector3d& other) const;
    // |this . other| < tol.
    bool IsPerpendicular(const OvVector3d& other, double tol) const;
    // 1 - tol <= length <= 1 + tol.
    bool IsUnit(double tol) const;
    // True only when both lengths are at least tol and the angle between them is at least tol;
    // opposite vectors (angle pi) differ, a vector shorter than tol differs from nothing.
    bool DiffersInDirection(const OvVector3d& other, double tol) const;
};

OvVector3d operator*(const OvVector3d& v, double s);
OvVector3d operator*(double s, const OvVector3d& v);

// ax bx + ay by + az bz of any two tuples (w takes no part).
double Dot(const OvTuple3d& a, const OvTuple3d& b);
double Length(const OvVector3d& v);
// The unit vector along v, w 0.
OvVector3d Normalized(const OvVector3d& v);
// As OvVector3d::Angle.
double Angle(const OvVector3d& a, const OvVector3d& b);
// As OvTuple3d::Distance.
double Distance(const OvTuple3d& a, const OvTuple3d& b);
// The point a + (b - a) wb / (wa + wb), w 1.
OvPoint3d WeightedMean(const OvPoint3d& a, const OvPoint3d& b, double wa, double wb);

// The world axes, w 0.
inline constexpr OvVector3d Ov3dXAxis(1.0, 0.0, 0.0);
inline constexpr OvVector3d Ov3dYAxis(0.0, 1.0, 0.0);
inline constexpr OvVector3d Ov3dZAxis(0.0, 0.0, 1.0);
