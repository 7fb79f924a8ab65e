#include "ovplane.h"

#include "ovpoint.h"
#include "ovreader.h"
#include "ovtolerance.h"
#include "ovtrace.h"
#include "ovwriter.h"

#include <numbers>
#include <ostream>

OvPlane::OvPlane() : m_normal(3), m_d(0.0) {}

OvPlane::OvPlane(const OvPlane& other)
    : OvListnode(other), OvFlag(other), m_normal(other.m_normal), m_d(other.m_d) {}

OvPlane::OvPlane(OvReaderObject& reader) : OvPlane() {
    Read(reader);
}

OvPlane::~OvPlane() = default;

OvPlane& OvPlane::operator=(const OvPlane& other) {
    OvListnode::operator=(other);
    OvFlag::operator=(other);
    m_normal = other.m_normal;
    m_d = other.m_d;
    return *this;
}

void OvPlane::Get(OvVector& normal, double& d) const {
    normal = m_normal;
    d = m_d;
}

int OvPlane::IsValid() const {
    return GetNx() == 0.0 && GetNy() == 0.0 && GetNz() == 0.0 ? 0 : 1;
}

double OvPlane::Angle(const OvPlane& other) const {
    return ::Angle(m_normal, other.m_normal);
}

bool OvPlane::IsParallel(const OvPlane& other) const {
    return Angle(other) <= OvParallelAngle;
}

bool OvPlane::IsOblique(const OvPlane& other) const {
    return Angle(other) >= std::numbers::pi / 4.0 - OvParallelAngle;
}

double OvPlane::ParallelDistance(const OvPlane& other) const {
    return Angle(other) <= OvParallelAngle ? m_d - other.m_d : 0.0;
}

double OvPlane::Distance(double x, double y, double z) const {
    return (GetNx() * x + GetNy() * y + GetNz() * z + m_d) / m_normal.Norm();
}

double OvPlane::Distance(const OvPoint& point) const {
    return Distance(point.GetX(), point.GetY(), point.GetZ());
}

// The distance is measured in units of |n|, so the step along n is scaled by 1 / |n|; for a
// normal of any length the result lies on the plane.
bool OvPlane::Project(OvPoint& result, const OvPoint& point) const {
    if (!IsValid()) return false;
    const double step = Distance(point) / m_normal.Norm();
    result.SetXYZ(point.GetX() - step * GetNx(), point.GetY() - step * GetNy(),
                  point.GetZ() - step * GetNz());
    return true;
}

int OvPlane::Read(OvReaderObject& reader) {
    // Number and name go to a scratch object, so that a bad token anywhere in the record
    // leaves the whole plane as it was.
    OvObject id;
    id.Read(reader);
    OvParserStream& in = reader.GetParserStream();
    double values[4];
    for (double& value : values)
        value = in.GetNumber();
    SetNumber(id.GetNumber());
    SetName(id.GetName());
    for (int i = 1; i <= 3; ++i)
        m_normal[i] = values[i - 1];
    m_d = values[3];
    reader.HandBackToken();
    return 1;
}

std::ostream& OvPlane::Write(std::ostream& out) const {
    const double values[] = {GetNx(), GetNy(), GetNz(), m_d};
    if (!ReadsBackQuoted(GetName()) || !ReadsBack(values)) return RefuseRecord(out);
    const OvRecordNotation notation(out);
    OvObject::Write(out);
    for (double value : values)
        out << Column21 << CNumber(value);
    return out;
}

void OvPlane::Print(const char* caption) const {
    if (caption) TraceOut("%s", caption);
    // TraceOut formats in the "C" locale; the longest line, four numbers of 314 characters, fits
    // its buffer.
    TraceOut(" v: %.3f %.3f, %.3f, D: %.3f\n", GetNx(), GetNy(), GetNz(), m_d);
}
