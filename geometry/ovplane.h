// OvPlane: a numbered, named plane n . p + D = 0 that lives in a notifying list like a point,
// with the angle between planes, parallelism tests, the signed distance of a point, the
// projection onto the plane and its text form; and the small helpers Min and Max.
//
// The normal always has dimension 3. It need not be a unit vector (a plane from the plane fit
// has one): distances and projections divide by its length. A plane whose normal is exactly
// (0, 0, 0) is invalid; its distances and angles are not finite, and it projects nothing.
//
// Text form, the record between the braces of a plane list file: the number right-adjusted in
// 4 and the name in double quotes, then nx, ny, nz and D with 16 significant digits in columns
// of 21, numbers in the "C" form whatever the locale and the caller's stream flags.
#pragma once

#include "ovmatrix.h"
#include "ovobject.h"

#include <iosfwd>

class OvPoint;
class OvReaderObject;

class OvPlane : public OvListnode, public OvFlag {
public:
    // The flag bit that marks a plane for the list queries of OvPlaneList.
    static constexpr uint32_t MarkFlag = 2;

    // Number 0, empty name, flag word 0, normal (0, 0, 0), D 0.
    OvPlane();
    OvPlane(const OvPlane& other);
    // The defaults, then Read; the tokenizer's status is thrown when the record is malformed.
    explicit OvPlane(OvReaderObject& reader);
    ~OvPlane() override;
    // Copies number, name, flag word, normal and D; the list links stay.
    OvPlane& operator=(const OvPlane& other);

    double& Nx() { return m_normal[1]; }
    double& Ny() { return m_normal[2]; }
    double& Nz() { return m_normal[3]; }
    double& D() { return m_d; }
    double GetNx() const { return m_normal[1]; }
    double GetNy() const { return m_normal[2]; }
    double GetNz() const { return m_normal[3]; }
    double GetD() const { return m_d; }
    // Copies of the normal and D; the vector must have dimension 3 (eOvVectorAssignDim).
    void Get(OvVector& normal, double& d) const;
    const OvVector& GetNormal() const { return m_normal; }

    // 1 unless nx, ny and nz all equal 0.0, else 0.
    int IsValid() const;
    // The flag word masked with MarkFlag.
    uint32_t HasFlag2() const { return Test(MarkFlag); }
    // The next plane of its list, or null.
    OvPlane* GetNext() const { return static_cast<OvPlane*>(OvBaseListnode::GetNext()); }

    // The angle in radians between the two normals, 0 to pi.
    double Angle(const OvPlane& other) const;
    // Angle at most 1 - 0.9996.
    bool IsParallel(const OvPlane& other) const;
    // Angle at least pi/4 - (1 - 0.9996).
    bool IsOblique(const OvPlane& other) const;
    // D - other's D for parallel planes, else 0.0.
    double ParallelDistance(const OvPlane& other) const;
    // The signed distance (n . p + D) / |n|.
    double Distance(double x, double y, double z) const;
    double Distance(const OvPoint& point) const;
    // The foot of the perpendicular from point into result's X, Y, Z (the other fields of
    // result stay; result may be point itself). False, and nothing written, for an invalid
    // plane.
    bool Project(OvPoint& result, const OvPoint& point) const;

    // Reads number, name, nx, ny, nz and D (integers or reals) from the reader's tokenizer. The
    // whole record is collected first, so a malformed record throws the tokenizer's status with
    // the plane as it was. The token behind the record is handed back to the reader
    // (push-back), as every value reader does. Returns 1.
    int Read(OvReaderObject& reader);
    // The text form, whatever the caller's stream flags; no line end. A plane whose name or
    // values would not read back (ReadsBackQuoted, ReadsBack) is not written and fails the
    // stream.
    std::ostream& Write(std::ostream& out) const;
    // Traces the caption (when not null), then " v: %.3f %.3f, %.3f, D: %.3f" with nx, ny, nz
    // and D and a line end.
    void Print(const char* caption) const;

private:
    OvVector m_normal;
    double m_d;
};

// a when a < b, else b (equal or unordered operands give b).
inline double Min(double a, double b) {
    return a < b ? a : b;
}
// a when a > b, else b (equal or unordered operands give b).
inline double Max(double a, double b) {
    return a > b ? a : b;
}
