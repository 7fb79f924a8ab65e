/*
 * Implements the vector, point and 4 x 4 matrix arithmetic that moves drawing geometry. Factories
 * such as rotation and planeToWorld build a matrix, operator* chains matrices, and the transformBy
 * methods apply one to a vector or point in place. Points take the translation and the division by
 * w, vectors only the linear part. isEqualTo and normal fall back on the mutable global gTol when
 * the caller passes no tolerance, so changing it also changes which axes rotation and planeToWorld
 * leave unnormalized.
 */
#include "gemat3d.h"

#include <cmath>

AcGeTol AcGeContext::gTol;

const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

double AcGeVector3d::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

// Uses the same threshold as isZeroLength, so a zero vector comes back unchanged instead of as
// NaN. The result has unit length only when isZeroLength is false for the same tolerance.
AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
    const double n = length();
    if (n <= tol.equalVector()) return *this;
    return {x / n, y / n, z / n};
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
    return *this = normal(tol);
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
    const double v[3] = {x, y, z};
    // The sums are collected in r before x, y and z are assigned, because each row needs all three
    // old coordinates.
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m.entry[i][0] * v[0] + m.entry[i][1] * v[1] + m.entry[i][2] * v[2];
    x = r[0];
    y = r[1];
    z = r[2];
    return *this;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
    const double p[3] = {x, y, z};
    // The fourth row yields w. A w of exactly 0 is replaced by 1, which avoids a division by zero.
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m.entry[i][0] * p[0] + m.entry[i][1] * p[1] + m.entry[i][2] * p[2] + m.entry[i][3];
    // A projective matrix divides by w; a transformation of the drawing has w = 1.
    const double w = r[3] != 0.0 ? r[3] : 1.0;
    x = r[0] / w;
    y = r[1] / w;
    z = r[2] / w;
    return *this;
}

AcGeMatrix3d::AcGeMatrix3d() {
    setToIdentity();
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            entry[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
    // The comparison is written as a negated <= so that a NaN entry makes the matrices unequal.
    // Translation entries are held to equalVector too, not to equalPoint.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector())) return false;
    return true;
}

bool AcGeMatrix3d::isIdentity() const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (entry[i][j] != (i == j ? 1.0 : 0.0)) return false;
    return true;
}

double AcGeMatrix3d::det() const {
    // The transformations of a drawing are affine: the determinant of the linear part.
    const auto& a = entry;
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

double AcGeMatrix3d::scale() const {
    // A uniform scale s multiplies volume by s cubed: factor 2 gives det 8 and cbrt(8) = 2. fabs
    // drops the minus sign that a mirroring matrix gives the determinant.
    return std::cbrt(std::fabs(det()));
}

bool AcGeMatrix3d::isUniScaledOrtho(double* s, double relativeTolerance) const {
    // Columns of the linear part: equally long and pairwise orthogonal.
    double col[3][3];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            col[j][i] = entry[i][j];
    auto dot = [&](int a, int b) {
        return col[a][0] * col[b][0] + col[a][1] * col[b][1] + col[a][2] * col[b][2];
    };
    // The squared length of the first column is the reference for the other two. The negated test
    // below rejects NaN as well as a zero column.
    const double s2 = dot(0, 0);
    if (!(s2 > 0.0) || !std::isfinite(s2)) return false;
    // Dot products grow with the square of the scale, so the tolerance does too: at scale 10, s2
    // is 100 and 1e-9 becomes 1e-7.
    const double tolerance = relativeTolerance * s2;
    if (std::fabs(dot(1, 1) - s2) > tolerance || std::fabs(dot(2, 2) - s2) > tolerance ||
        std::fabs(dot(0, 1)) > tolerance || std::fabs(dot(0, 2)) > tolerance ||
        std::fabs(dot(1, 2)) > tolerance)
        return false;
    // The bottom row is compared exactly, so a projective matrix fails whatever the tolerance. s
    // is written only on success.
    if (entry[3][0] != 0.0 || entry[3][1] != 0.0 || entry[3][2] != 0.0 || entry[3][3] != 1.0)
        return false;
    if (s) *s = std::sqrt(s2);
    return true;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += entry[i][k] * m.entry[k][j];
            r.entry[i][j] = sum;
        }
    return r;
}

// With column vectors the left factor acts last: preMultBy adds a step after the present
// transformation, postMultBy one before it.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) {
    return *this = left * *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) {
    return *this = *this * right;
}

// All work happens in the local array and result is filled at the very end, so result may be the
// matrix itself.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& result) const {
    // Gauss-Jordan elimination with partial pivoting on [M | I].
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = entry[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int k = 0; k < 4; ++k) {
        // The row with the largest absolute value in column k becomes the pivot, which limits
        // rounding errors. If even that is 0, no row can clear the column and the matrix is
        // singular.
        int pivot = k;
        for (int i = k + 1; i < 4; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[pivot][k])) pivot = i;
        if (a[pivot][k] == 0.0 || !std::isfinite(a[pivot][k])) return false;
        if (pivot != k)
            for (int j = 0; j < 8; ++j)
                std::swap(a[pivot][j], a[k][j]);
        // p and f are copies because the loops that use them overwrite a[k][k] and a[i][k] on the
        // way.
        const double p = a[k][k];
        for (int j = 0; j < 8; ++j)
            a[k][j] /= p;
        for (int i = 0; i < 4; ++i) {
            if (i == k) continue;
            const double f = a[i][k];
            for (int j = 0; j < 8; ++j)
                a[i][j] -= f * a[k][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result.entry[i][j] = a[i][j + 4];
    return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
    AcGeMatrix3d r;
    // A singular matrix yields a copy of itself. Callers that must notice this need the overload
    // returning bool.
    if (!inverse(r)) r = *this;
    return r;
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
    AcGeMatrix3d m;
    m.entry[0][3] = v.x;
    m.entry[1][3] = v.y;
    m.entry[2][3] = v.z;
    return m;
}

AcGeMatrix3d AcGeMatrix3d::scaling(double s, const AcGePoint3d& c) {
    AcGeMatrix3d m;
    for (int i = 0; i < 3; ++i) {
        m.entry[i][i] = s;
        // The shift keeps c fixed: with s = 2 and c.x = 5 it is -5, so x = 5 maps to 10 - 5 = 5
        // and x = 6 to 7.
        m.entry[i][3] = (1.0 - s) * c[i];
    }
    return m;
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& c) {
    // The formula below holds for a unit axis only; angle is in radians.
    const AcGeVector3d u = axis.normal();
    const double cs = std::cos(angle), sn = std::sin(angle), t = 1.0 - cs;
    AcGeMatrix3d m;
    const double r[3][3] = {
        {t * u.x * u.x + cs, t * u.x * u.y - sn * u.z, t * u.x * u.z + sn * u.y},
        {t * u.x * u.y + sn * u.z, t * u.y * u.y + cs, t * u.y * u.z - sn * u.x},
        {t * u.x * u.z - sn * u.y, t * u.y * u.z + sn * u.x, t * u.z * u.z + cs}};
    for (int i = 0; i < 3; ++i) {
        // Computes c - R c, which keeps the center in place. A quarter turn about z around (1, 0,
        // 0) gives the shift (1, -1, 0), and the center maps back to (1, 0, 0).
        double shift = c[i];
        for (int j = 0; j < 3; ++j) {
            m.entry[i][j] = r[i][j];
            shift -= r[i][j] * c[j];
        }
        m.entry[i][3] = shift;
    }
    return m;
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& o, const AcGeVector3d& x,
                                         const AcGeVector3d& y, const AcGeVector3d& z) {
    AcGeMatrix3d m;
    // The axes are copied as given, neither normalized nor checked for being orthogonal.
    const AcGeVector3d* axes[3] = {&x, &y, &z};
    for (int j = 0; j < 3; ++j) {
        m.entry[0][j] = axes[j]->x;
        m.entry[1][j] = axes[j]->y;
        m.entry[2][j] = axes[j]->z;
    }
    m.entry[0][3] = o.x;
    m.entry[1][3] = o.y;
    m.entry[2][3] = o.z;
    return m;
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
    const AcGeVector3d n = normal.normal();
    const double limit = 1.0 / 64.0;
    // Near the z axis the cross product with z would almost vanish, so y is used there. Normal (0,
    // 0, 1) gives ax = (1, 0, 0); normal (1, 0, 0) takes the other branch and gives ax = (0, 1,
    // 0).
    const AcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                                ? AcGeVector3d::kYAxis.crossProduct(n).normal()
                                : AcGeVector3d::kZAxis.crossProduct(n).normal();
    const AcGeVector3d ay = n.crossProduct(ax).normal();
    return alignCoordSys(AcGePoint3d::kOrigin, ax, ay, n);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) {
    // The plane matrix is orthonormal: its inverse is its transpose.
    const AcGeMatrix3d p = planeToWorld(normal);
    // Only the linear part needs transposing, since planeToWorld places its origin at kOrigin and
    // so has no translation.
    AcGeMatrix3d t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.entry[i][j] = p.entry[j][i];
    return t;
}
