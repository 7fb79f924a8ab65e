#include "ovrotation.h"

#include "ovtolerance.h"

#include <algorithm>
#include <cmath>

namespace {

OvVector UnitAxis(int axis) {
    OvVector v(3);
    v[axis] = 1.0;
    return v;
}

} // namespace

OvMatrix& OvMatrix::SetRotation(double p, double q, double r) {
    const double s1 = std::sin(p), c1 = std::cos(p);
    const double s2 = std::sin(q), c2 = std::cos(q);
    const double s3 = std::sin(r), c3 = std::cos(r);
    const double rows[3][3] = {
        {s3 * s2 * s1 + c3 * c1, c3 * s2 * s1 - s3 * c1, c2 * s1},
        {c2 * s3, c2 * c3, -s2},
        {s3 * s2 * c1 - c3 * s1, s1 * s3 + c3 * s2 * c1, c2 * c1},
    };
    for (int i = 1; i <= 3; ++i) {
        const OvMatrixRow row = (*this)[i];
        for (int j = 1; j <= 3; ++j)
            row[j] = rows[i - 1][j - 1];
    }
    return *this;
}

// a23 = -sin q, a13 / a33 = tan p and a21 / a22 = tan r, each divided by g = cos q. The sine is
// clamped, since rounding can carry |a23| past 1. At the gimbal angles g = 0 (then also a21 =
// a22 = 0): only p + r or p - r is determined; r is taken as 0, and p follows from
// a11 = cos p and a12 = sin q sin p, with sin q = -a23 = +-1.
void OvMatrix::GetRotationAngles(double& first, double& second, double& third) const {
    const OvMatrixConstRow row2 = (*this)[2];
    first = std::asin(std::clamp(-row2[3], -1.0, 1.0));
    const OvMatrixConstRow row3 = (*this)[3];
    const OvMatrixConstRow row1 = (*this)[1];
    if (std::hypot(row2[1], row2[2]) <= OvGeometricZero) {
        third = 0.0;
        second = std::atan2(-row2[3] * row1[2], row1[1]);
        return;
    }
    const double g = std::cos(first);
    second = std::atan2(row1[3] / g, row3[3] / g);
    third = std::atan2(row2[1] / g, row2[2] / g);
}

OvMatrix& OvMatrix::SetFromThreePoints(const OvVector& origin, const OvVector& a, const OvVector& b,
                                       bool* ok) {
    if (ok) *ok = false;
    OvVector x = a - origin;
    OvVector y = b - origin;
    OvVector z(3);
    // Coordinates that are no numbers pass the length tests as NaN.
    if (!OrthonormalFrame(x, y, z, OvGeometricZero) || !IsFinite(x) || !IsFinite(y) || !IsFinite(z))
        return *this;
    for (int i = 1; i <= 3; ++i) {
        const OvMatrixRow row = (*this)[i];
        row[1] = x[i];
        row[2] = y[i];
        row[3] = z[i];
    }
    if (ok) *ok = true;
    return *this;
}

bool OrthonormalFrame(OvVector& u, OvVector& v, OvVector& w, double minLength) {
    if (u.Norm() < minLength || v.Norm() < minLength) return false;
    u.Normalize();
    v.Normalize();
    v -= (u * v) * u; // Gram-Schmidt: what is left of v beside u
    if (v.Norm() < minLength) return false;
    v.Normalize();
    w = u % v;
    if (w.Norm() < minLength) return false;
    w.Normalize();
    return true;
}

bool PerpendicularBasis(OvVector& u, OvVector& v, const OvVector& n) {
    if (n.GetDim() != 3) throw eOvVectorCrossDim;
    if (n.Norm() < OvGeometricZero) return false;
    const bool nearZ =
        std::fabs(n[1]) < OvArbitraryAxisBound && std::fabs(n[2]) < OvArbitraryAxisBound;
    OvVector first = UnitAxis(nearZ ? 2 : 3) % n;
    // Only a normal along Y shorter than the bound is parallel to its auxiliary axis.
    if (first.Norm() < OvGeometricZero) return false;
    first.Normalize();
    OvVector second = n % first;
    second.Normalize();
    // A normal that is no number, or so long that its square overflows, gives NaN axes.
    if (!IsFinite(first) || !IsFinite(second)) return false;
    u = first;
    v = second;
    return true;
}
