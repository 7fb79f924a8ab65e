/*
 * Builds and applies 4 x 4 affine transforms stored as one flat row-major array. The factories
 * begin with the identity from the default constructor and overwrite a few elements, and the
 * product chains them so that the right-hand matrix acts first. Points and vectors both go through
 * Transform, which never reads row 3; only the w they bring and the w they are given back differ.
 * Inversion and the normal matrix rest on the adjugate of the upper-left 3 x 3 block, copied out
 * into a nine-element array.
 */
#include "ovmatrix3d.h"

#include "ov3dmath.h"
#include "ov3dtolerance.h"
#include "ovtrace.h"

#include <array>
#include <cmath>

namespace {

using Block = std::array<double, 9>; // a 3 x 3 block, row-major

// The determinant of a 3 x 3 block by cofactor expansion along its first row.
double Determinant(const Block& b) {
    // The middle cofactor has its two products swapped, so its minus sign is already included and
    // all three terms are added.
    return b[0] * (b[4] * b[8] - b[5] * b[7]) + b[1] * (b[5] * b[6] - b[3] * b[8]) +
           b[2] * (b[3] * b[7] - b[4] * b[6]);
}

// The adjugate (the transposed matrix of cofactors) of a 3 x 3 block.
Block Adjugate(const Block& b) {
    // Element (i, j) is the signed cofactor of element (j, i), so the block times this result is
    // the determinant times the identity. Invert relies on that and only has to divide.
    return {b[4] * b[8] - b[5] * b[7], b[2] * b[7] - b[1] * b[8], b[1] * b[5] - b[2] * b[4],
            b[5] * b[6] - b[3] * b[8], b[0] * b[8] - b[2] * b[6], b[2] * b[3] - b[0] * b[5],
            b[3] * b[7] - b[4] * b[6], b[1] * b[6] - b[0] * b[7], b[0] * b[4] - b[1] * b[3]};
}

// The identity with the given elements of a rotation about one axis.
OvMatrix3d AxisRotation(int cosine1, int minusSine, int sine, int cosine2, double a) {
    OvMatrix3d m;
    // Row 0 is the start of the whole array, so the position arguments are flat numbers 4 i + j
    // from 0 to 15, not columns.
    double* e = m.GetRow(0);
    e[cosine1] = e[cosine2] = std::cos(a);
    e[sine] = std::sin(a);
    e[minusSine] = -std::sin(a);
    return m;
}

} // namespace

OvMatrix3d::OvMatrix3d() : m_element{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

void OvMatrix3d::GetRow(int i, OvTuple3d& row) const {
    for (int j = 0; j < 4; ++j)
        row[j] = At(i, j);
}

void OvMatrix3d::GetColumn(int j, OvTuple3d& column) const {
    for (int i = 0; i < 4; ++i)
        column[i] = At(i, j);
}

// Nothing keeps row 3 at (0, 0, 0, 1) here. Transform would ignore another row 3, but the matrix
// product uses it and a successful Invert replaces it.
void OvMatrix3d::SetRow(int i, const OvTuple3d& row) {
    for (int j = 0; j < 4; ++j)
        At(i, j) = row.GetElem(j);
}

void OvMatrix3d::SetColumn(int j, const OvTuple3d& column) {
    for (int i = 0; i < 4; ++i)
        At(i, j) = column.GetElem(i);
}

double OvMatrix3d::Minor(int j) const {
    Block b{};
    for (int i = 0; i < 3; ++i) {
        int k = 0;
        // The columns other than j are packed to the left in their order: j = 1 takes columns 0, 2
        // and 3.
        for (int c = 0; c < 4; ++c)
            if (c != j) b[3 * i + k++] = At(i, c);
    }
    return Determinant(b);
}

void OvMatrix3d::Transform(const OvTuple3d& in, OvTuple3d& out) const {
    // Collected in a local tuple because out may be the same object as in, whose x, y and z are
    // still needed for the later rows.
    OvTuple3d result;
    for (int i = 0; i < 3; ++i)
        result[i] = At(i, 0) * in.x + At(i, 1) * in.y + At(i, 2) * in.z + At(i, 3) * in.w;
    result.w = in.w;
    out = result;
}

OvPoint3d OvMatrix3d::TransformPoint(const OvPoint3d& point) const {
    OvPoint3d result;
    Transform(point, result);
    result.w = 1.0;
    return result;
}

OvVector3d OvMatrix3d::TransformVector(const OvVector3d& vector) const {
    OvVector3d result;
    Transform(vector, result);
    result.w = 0.0;
    return result;
}

OvMatrix3d OvMatrix3d::operator*(const OvMatrix3d& other) const {
    OvMatrix3d product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += At(i, k) * other.At(k, j);
            product.At(i, j) = sum;
        }
    return product;
}

OvMatrix3d OvMatrix3d::Translation(double tx, double ty, double tz) {
    OvMatrix3d m;
    m.At(0, 3) = tx;
    m.At(1, 3) = ty;
    m.At(2, 3) = tz;
    return m;
}

OvMatrix3d OvMatrix3d::Scaling(double sx, double sy, double sz) {
    OvMatrix3d m;
    m.At(0, 0) = sx;
    m.At(1, 1) = sy;
    m.At(2, 2) = sz;
    return m;
}

OvMatrix3d OvMatrix3d::RotationX(double a) {
    return AxisRotation(5, 6, 9, 10, a);
}

// Sine and minus sine lie on the opposite sides of the diagonal compared with X and Z, since a
// positive turn about Y carries Z towards X: element 2 is +sin, element 8 is -sin.
OvMatrix3d OvMatrix3d::RotationY(double a) {
    return AxisRotation(0, 8, 2, 10, a);
}

OvMatrix3d OvMatrix3d::RotationZ(double a) {
    return AxisRotation(0, 1, 4, 5, a);
}

OvMatrix3d OvMatrix3d::Rotation(double ax, double ay, double az) {
    return RotationZ(az) * RotationY(ay) * RotationX(ax);
}

int OvMatrix3d::Invert() {
    const Block block{At(0, 0), At(0, 1), At(0, 2), At(1, 0), At(1, 1),
                      At(1, 2), At(2, 0), At(2, 1), At(2, 2)};
    const double det = Determinant(block);
    // Leaves before anything is written, which keeps the matrix intact for callers that ignore the
    // result.
    if (det == 0.0) return InvertSingular;
    const Block adjugate = Adjugate(block);
    OvMatrix3d inverse;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            inverse.At(i, j) = adjugate[3 * i + j] / det;
        // Uses the inverse row just completed and the old translation, so this matrix must not be
        // overwritten before the loop ends. Scaling by 2 with tx = 6: determinant 8, adjugate
        // element 4, inverse element 0.5, new tx -3.
        inverse.At(i, 3) = -(inverse.At(i, 0) * At(0, 3) + inverse.At(i, 1) * At(1, 3) +
                             inverse.At(i, 2) * At(2, 3));
    }
    *this = inverse;
    return InvertOk;
}

OvMatrix3d OvMatrix3d::InverseTranspose() const {
    OvMatrix3d m = *this;
    m.At(0, 3) = m.At(1, 3) = m.At(2, 3) = 0.0;
    m.Invert();
    // Each swap exchanges a mirrored pair of the 3 x 3 block, (0, 1) with (1, 0) and so on, which
    // transposes it in place.
    SwapValues(m.m_element[1], m.m_element[4]);
    SwapValues(m.m_element[2], m.m_element[8]);
    SwapValues(m.m_element[6], m.m_element[9]);
    return m;
}

// Lengths carry no sign, so a mirroring factor of -2 comes back as 2.
OvMatrix3d OvMatrix3d::GetScale() const {
    OvMatrix3d scale;
    for (int j = 0; j < 3; ++j)
        scale.At(j, j) = std::sqrt(At(0, j) * At(0, j) + At(1, j) * At(1, j) + At(2, j) * At(2, j));
    return scale;
}

void OvMatrix3d::GetEulerAngles(const OvMatrix3d& m, double& alpha, double& beta, double& gamma) {
    // Negating all three rows of a 3 x 3 block flips the sign of its determinant, so a mirrored
    // block is turned into a proper rotation before the angles are taken.
    const double sign = m.Minor(3) >= 0.0 ? 1.0 : -1.0;
    OvMatrix3d unit = m;
    for (int i = 0; i < 3; ++i) {
        const double length =
            std::sqrt(m.At(i, 0) * m.At(i, 0) + m.At(i, 1) * m.At(i, 1) + m.At(i, 2) * m.At(i, 2));
        // A row of length 0 gives 0 / 0 here, and the NaN passes into the angles computed from
        // that row.
        for (int j = 0; j < 3; ++j)
            unit.At(i, j) = m.At(i, j) / length * sign;
    }
    beta = -std::asin(unit.At(0, 2));
    const double cosBeta = std::cos(beta);
    // Below the limit the divisions by cosBeta would be unstable, so one angle is fixed at 0 and
    // the other is read from an element that needs no division. For RotationX(0.5), beta is 0,
    // cosBeta 1 and alpha = asin(sin 0.5) = 0.5.
    if (std::fabs(cosBeta) >= OvGimbalCosine) {
        alpha = std::asin(unit.At(2, 1) / cosBeta);
        gamma = std::asin(unit.At(0, 1) / cosBeta);
    } else {
        gamma = 0.0;
        alpha = std::asin(unit.At(1, 0));
    }
    alpha = NormalizeAngle(alpha);
    beta = NormalizeAngle(beta);
    gamma = NormalizeAngle(gamma);
}

void OvMatrix3d::Print(const char* caption) const {
    if (caption) TraceOut("%s", caption);
    // The space flag reserves a place for the sign, so positive and negative numbers line up.
    TraceOut("[[% .5f % .5f % .5f % .5f]", At(0, 0), At(0, 1), At(0, 2), At(0, 3));
    TraceOut(" [% .5f % .5f % .5f % .5f]", At(1, 0), At(1, 1), At(1, 2), At(1, 3));
    TraceOut(" [% .5f % .5f % .5f % .5f]", At(2, 0), At(2, 1), At(2, 2), At(2, 3));
    TraceOut(" [% .5f % .5f % .5f % .5f]]", At(3, 0), At(3, 1), At(3, 2), At(3, 3));
}

// The status of Invert is dropped here; a caller that must recognise a singular block has to call
// the member itself.
OvMatrix3d Inverse(const OvMatrix3d& m) {
    OvMatrix3d inverse = m;
    inverse.Invert();
    return inverse;
}
