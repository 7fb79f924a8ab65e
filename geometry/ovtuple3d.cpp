#include "ovtuple3d.h"

#include "ovmatrix3d.h"
#include "ovtrace.h"

#include <cmath>

namespace {

constexpr double OvTuple3d::*kElements[4] = {&OvTuple3d::x, &OvTuple3d::y, &OvTuple3d::z,
                                             &OvTuple3d::w};

} // namespace

double OvTuple3d::GetElem(int i) const {
    return this->*kElements[i];
}

double& OvTuple3d::operator[](int i) {
    return this->*kElements[i];
}

double OvTuple3d::Distance(const OvTuple3d& other) const {
    return std::sqrt((x - other.x) * (x - other.x) + (y - other.y) * (y - other.y) +
                     (z - other.z) * (z - other.z));
}

void OvTuple3d::Print(const char* caption) const {
    if (caption) TraceOut("%s", caption);
    TraceOut("[% .5f % .5f % .5f %.5f]", x, y, z, w);
}

OvPoint3d OvPoint3d::operator+(const OvVector3d& v) const {
    return OvPoint3d(x + v.x, y + v.y, z + v.z);
}

OvPoint3d OvPoint3d::operator-(const OvVector3d& v) const {
    return OvPoint3d(x - v.x, y - v.y, z - v.z);
}

OvVector3d OvPoint3d::operator-(const OvPoint3d& p) const {
    return OvVector3d(x - p.x, y - p.y, z - p.z);
}

OvPoint3d& OvPoint3d::operator+=(const OvVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

OvPoint3d& OvPoint3d::operator-=(const OvVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

OvVector3d OvPoint3d::ToVector() const {
    return OvVector3d(x, y, z);
}

OvPoint3d& OvPoint3d::operator*=(const OvMatrix3d& m) {
    return *this = m.TransformPoint(*this);
}

OvVector3d OvVector3d::operator+(const OvVector3d& v) const {
    return OvVector3d(x + v.x, y + v.y, z + v.z);
}

OvVector3d OvVector3d::operator-(const OvVector3d& v) const {
    return OvVector3d(x - v.x, y - v.y, z - v.z);
}

OvPoint3d OvVector3d::operator+(const OvPoint3d& p) const {
    return OvPoint3d(x + p.x, y + p.y, z + p.z);
}

OvVector3d OvVector3d::operator-() const {
    return OvVector3d(-x, -y, -z);
}

OvVector3d& OvVector3d::operator+=(const OvVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

OvVector3d& OvVector3d::operator-=(const OvVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

OvVector3d& OvVector3d::operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

OvVector3d& OvVector3d::operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

OvVector3d OvVector3d::operator/(double s) const {
    return OvVector3d(x / s, y / s, z / s);
}

OvVector3d& OvVector3d::operator*=(const OvMatrix3d& m) {
    return *this = m.TransformVector(*this);
}

OvVector3d OvVector3d::Cross(const OvVector3d& other) const {
    return OvVector3d(y * other.z - z * other.y, z * other.x - x * other.z,
                      x * other.y - y * other.x);
}

OvVector3d& OvVector3d::CrossAssign(const OvVector3d& other) {
    return *this = Cross(other);
}

double OvVector3d::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

OvVector3d& OvVector3d::Normalize() {
    const double length = Length();
    x /= length;
    y /= length;
    z /= length;
    return *this;
}

double OvVector3d::Angle(const OvVector3d& other) const {
    // The cross product's length keeps its precision where the cosine cannot: near 0 and pi.
    return std::atan2(Cross(other).Length(), Dot(*this, other));
}

bool OvVector3d::IsPerpendicular(const OvVector3d& other, double tol) const {
    return std::fabs(Dot(*this, other)) < tol;
}

bool OvVector3d::IsUnit(double tol) const {
    const double length = Length();
    return 1.0 - tol <= length && length <= 1.0 + tol;
}

bool OvVector3d::DiffersInDirection(const OvVector3d& other, double tol) const {
    return other.Length() >= tol && Length() >= tol && Angle(other) >= tol;
}

OvVector3d operator*(const OvVector3d& v, double s) {
    return OvVector3d(v.x * s, v.y * s, v.z * s);
}

OvVector3d operator*(double s, const OvVector3d& v) {
    return v * s;
}

double Dot(const OvTuple3d& a, const OvTuple3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Length(const OvVector3d& v) {
    return v.Length();
}

OvVector3d Normalized(const OvVector3d& v) {
    OvVector3d unit(v.x, v.y, v.z);
    return unit.Normalize();
}

double Angle(const OvVector3d& a, const OvVector3d& b) {
    return a.Angle(b);
}

double Distance(const OvTuple3d& a, const OvTuple3d& b) {
    return a.Distance(b);
}

OvPoint3d WeightedMean(const OvPoint3d& a, const OvPoint3d& b, double wa, double wb) {
    return a + (b - a) * wb / (wa + wb);
}
