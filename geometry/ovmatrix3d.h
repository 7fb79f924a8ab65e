// OvMatrix3d: the 4 x 4 matrix of the 3D kit, row-major (element (i, j) is number 4 i + j),
// acting on column tuples (p' = M p): a translation lives in column 3 (elements 3, 7, 11) and
// the last row of an affine matrix is (0, 0, 0, 1). Every constructor and factory starts from
// the identity.
//
// A plain value: no virtual functions, no heap memory. Row and column indices are 0-based and
// must lie in 0..3; they are not checked. The only reported failure is a singular rotation
// block in Invert; everything else follows IEEE arithmetic and nothing throws.
#pragma once

#include "ovtuple3d.h"

class OvFrame3d;
class OvSegment3d;

class OvMatrix3d {
public:
    // Results of Invert.
    static constexpr int InvertOk = 0;
    static constexpr int InvertSingular = 1;

    // The identity.
    OvMatrix3d();

    // The address of row i (four doubles).
    double* GetRow(int i) { return m_element + 4 * i; }
    const double* GetRow(int i) const { return m_element + 4 * i; }
    // Copies row i / column j into the tuple, all four elements (w included).
    void GetRow(int i, OvTuple3d& row) const;
    void GetColumn(int j, OvTuple3d& column) const;
    // Writes all four elements of the tuple into row i / column j.
    void SetRow(int i, const OvTuple3d& row);
    void SetColumn(int j, const OvTuple3d& column);

    // The determinant of the 3 x 3 block of rows 0 to 2 without column j; Minor(3) is the
    // determinant of the rotation block.
    double Minor(int j) const;

    // out.x, y, z = rows 0 to 2 times (in.x, in.y, in.z, in.w); out.w = in.w. out may be in.
    void Transform(const OvTuple3d& in, OvTuple3d& out) const;
    // Rows 0 to 2 times (x, y, z, w) of the point; the result has w 1.
    OvPoint3d TransformPoint(const OvPoint3d& point) const;
    OvPoint3d operator*(const OvPoint3d& point) const { return TransformPoint(point); }
    // The same sums with the vector's w (0 for a vector: no translation); the result has w 0.
    OvVector3d TransformVector(const OvVector3d& vector) const;
    OvVector3d operator*(const OvVector3d& vector) const { return TransformVector(vector); }
    // this * other.
    OvMatrix3d operator*(const OvMatrix3d& other) const;

    // The identity with tx, ty, tz in elements 3, 7, 11.
    static OvMatrix3d Translation(double tx, double ty, double tz);
    // The identity with sx, sy, sz on the diagonal.
    static OvMatrix3d Scaling(double sx, double sy, double sz);
    // Right-handed rotations by a radians about the X, Y and Z axis.
    static OvMatrix3d RotationX(double a);
    static OvMatrix3d RotationY(double a);
    static OvMatrix3d RotationZ(double a);
    // RotationZ(az) * RotationY(ay) * RotationX(ax): the X rotation acts first.
    static OvMatrix3d Rotation(double ax, double ay, double az);

    // Inverts the affine matrix in place: the rotation block by its adjugate, the translation
    // to -(block^-1 t), row 3 (0, 0, 0, 1) whatever it held. InvertSingular, and every element
    // unchanged, when the block's determinant is exactly 0 (no tolerance: 1e-300 is inverted);
    // InvertOk otherwise.
    int Invert();
    // The matrix for normals: the transposed inverse of the rotation block, translation 0, row
    // 3 (0, 0, 0, 1). A singular block is transposed uninverted.
    OvMatrix3d InverseTranspose() const;
    // The identity with the lengths of columns 0, 1 and 2 of the rotation block on the
    // diagonal.
    OvMatrix3d GetScale() const;
    // Three angles in [0, 2 pi] back from the rotation block of m, each row taken as a unit
    // row (the rows' sign follows the block's determinant): beta = -asin(m[0][2]), alpha =
    // asin(m[2][1] / cos beta), gamma = asin(m[0][1] / cos beta); in the gimbal case (|cos
    // beta| below OvGimbalCosine) gamma = 0 and alpha = asin(m[1][0]). They do not promise to
    // give back the angles of Rotation. An argument of asin beyond [-1, 1] gives NaN.
    static void GetEulerAngles(const OvMatrix3d& m, double& alpha, double& beta, double& gamma);

    // Traces the caption as text when it is not null, then one message per row:
    // "[[% .5f % .5f % .5f % .5f]", " [...]", " [...]", " [...]]"; no line ends.
    void Print(const char* caption) const;

    // Frames and segments (defined with them).
    // this = GetMatrix(to) * GetMatrix(from)^-1: carries whatever is attached to the first
    // frame onto the second. A singular first frame's matrix is used uninverted. Returns this.
    OvMatrix3d& SetFrameToFrame(const OvFrame3d& from, const OvFrame3d& to);
    // The origin transformed as a point (w 1), each axis as a vector (w 0).
    OvFrame3d TransformFrame(const OvFrame3d& frame) const;
    // The segment between the two transformed ends, so its direction is recomputed.
    OvSegment3d TransformSegment(const OvSegment3d& segment) const;

private:
    double& At(int i, int j) { return m_element[4 * i + j]; }
    double At(int i, int j) const { return m_element[4 * i + j]; }

    double m_element[16];
};

// A copy of m inverted with OvMatrix3d::Invert; a singular block leaves the copy unchanged.
OvMatrix3d Inverse(const OvMatrix3d& m);
