/*
 * Solves dense linear systems held in OvMatrix and applies projective maps to points. FindPivot
 * and EliminateBelow form the shared elimination step: Gauss runs them over the matrix and the
 * right-hand side and then calls BackSubstitute, Det runs them on a copy, and Invert hands Gauss
 * an identity as right-hand side. The elimination reports singularity as a result code or as a
 * determinant of 0.0, while unsuitable sizes are thrown. Least squares take a separate path, in
 * which AddObservation fills the augmented matrix that CholeskySolve then reduces in place.
 */
#include "ovsolver.h"

#include "ovpointlist.h"

#include <cmath>

#include "ovpoint.h"
#include "ovtolerance.h"

// ---------------------------------------------------------------------------------------------
// Gauss elimination with scaled partial pivoting

int OvMatrix::FindPivot(int k, int n) const {
    int best = 0;
    double bestScaled = 0.0;
    for (int i = k; i <= n; ++i) {
        double rowSum = 0.0;
        for (int j = k; j <= n; ++j)
            rowSum += std::fabs(At(i, j));
        // One row without a usable element in columns k to n makes the remaining block singular,
        // so the scan ends here. This also keeps the division below away from zero.
        if (rowSum < OvGeometricZero) return 0;
        const double scaled = std::fabs(At(i, k)) / rowSum;
        // Only a strictly greater value replaces the best, so the upper of equal rows wins.
        if (best == 0 || scaled > bestScaled) {
            best = i;
            bestScaled = scaled;
        }
    }
    return bestScaled < OvGeometricZero ? 0 : best;
}

void OvMatrix::EliminateBelow(int k, int n, OvMatrix* b) {
    const double pivot = At(k, k);
    for (int i = k + 1; i <= n; ++i) {
        const double f = -At(i, k) / pivot;
        // Column k becomes zero only up to rounding, which does not matter because the multiplier
        // overwrites it after the loop. Columns beyond n get the same row operation.
        for (int q = k; q <= m_cols; ++q)
            At(i, q) += f * At(k, q);
        if (b)
            for (int q = 1; q <= b->m_cols; ++q)
                b->At(i, q) += f * b->At(k, q);
        At(i, k) = -f; // the multiplier is kept below the diagonal
    }
}

int OvMatrix::Gauss(OvMatrix& b) {
    const int n = m_rows;
    // An empty matrix, or operands without the n x n block and the n rows of the right-hand
    // side that the elimination works on.
    if (n < 1 || m_cols < n || b.m_rows < n) throw eOvMatrixIndex;
    for (int k = 1; k <= n; ++k) {
        const int pivotRow = FindPivot(k, n);
        // Both operands stay as far reduced as they are at this point; nothing is rolled back.
        if (pivotRow == 0) return OvSolveSingular;
        if (pivotRow != k) {
            SwapLines(pivotRow, k);
            b.SwapLines(pivotRow, k);
        }
        EliminateBelow(k, n, &b);
    }
    if (std::fabs(At(n, n)) < OvGeometricZero) return OvSolveSingular;
    BackSubstitute(b);
    return OvSolveOk;
}

int OvMatrix::BackSubstitute(OvMatrix& b) {
    const int n = m_rows;
    if (n < 1 || m_cols < n || b.m_rows < n) throw eOvMatrixIndex;
    // Rows go from the last to the first because row i needs the unknowns i + 1 to n, which
    // already stand in b. With the rows (4, 2 | 10) and (0, 5 | 10) the second gives 10 / 5 = 2
    // and the first (10 - 2 * 2) / 4 = 1.5.
    for (int i = n; i >= 1; --i)
        for (int q = 1; q <= b.m_cols; ++q) {
            double sum = 0.0;
            for (int j = i + 1; j <= n; ++j)
                sum += At(i, j) * b.At(j, q);
            b.At(i, q) = (b.At(i, q) - sum) / At(i, i);
        }
    return 0;
}

int Gauss(OvMatrix& a, OvMatrix& b) {
    return a.Gauss(b);
}

int BackSubstitute(OvMatrix& a, OvMatrix& b) {
    return a.BackSubstitute(b);
}

// ---------------------------------------------------------------------------------------------
// Inversion and determinants

int OvMatrix::Invert() {
    if (m_rows != m_cols) throw eOvMatrixInvertNotSquare;
    // The elimination consumes the copy while this matrix, set to the identity, turns into the
    // solution of A * X = I. After a singular result it holds a partly reduced identity, not its
    // old values.
    OvMatrix reduced(*this);
    SetIdentity();
    return reduced.Gauss(*this);
}

OvMatrix& OvMatrix::Invert(int* status) {
    const int result = Invert();
    if (status) *status = result;
    return *this;
}

OvMatrix Inverse(const OvMatrix& m, int* status) {
    OvMatrix inverse(m);
    inverse.Invert(status);
    return inverse;
}

double OvMatrix::Det() const {
    const int n = m_rows;
    if (n < 1 || m_cols < n) throw eOvMatrixIndex;
    OvMatrix t(*this);
    double det = 1.0;
    // The determinant is the product of the pivots, with a change of sign for each row exchange:
    // {0, 2; 3, 0} is exchanged once and gives -1 * 3 * 2 = -6. The last pivot has no rows below
    // it and is tested after the loop.
    for (int k = 1; k < n; ++k) {
        const int pivotRow = t.FindPivot(k, n);
        if (pivotRow == 0) return 0.0;
        if (pivotRow != k) {
            t.SwapLines(pivotRow, k);
            det = -det;
        }
        det *= t.At(k, k);
        t.EliminateBelow(k, n, nullptr);
    }
    if (std::fabs(t.At(n, n)) < OvGeometricZero) return 0.0;
    return det * t.At(n, n);
}

double Det(const OvMatrix& m) {
    return m.Det();
}

double OvMatrix::Sarrus() const {
    if (m_rows < 3 || m_cols < 3) throw eOvMatrixSarrusSize;
    // The first nine stored elements in row order: the leading 3 x 3 block of a 3-column matrix.
    const double* e = m_data.get();
    const double a11 = e[0], a12 = e[1], a13 = e[2];
    const double a21 = e[3], a22 = e[4], a23 = e[5];
    const double a31 = e[6], a32 = e[7], a33 = e[8];
    return a12 * a23 * a31 + a11 * a22 * a33 + a13 * a21 * a32 - a13 * a22 * a31 - a11 * a23 * a32 -
           a12 * a21 * a33;
}

OvVector OvMatrix::SolveCramer(const OvVector& b) const {
    const double d = Sarrus();
    OvMatrix t(*this);
    OvVector saved(m_rows);
    OvVector result(3);
    for (int q = 1; q <= 3; ++q) {
        // Each round puts b in one column and then restores the original, so every determinant
        // taken here differs from the matrix in a single column.
        t.GetColumn(q, saved);
        t.SetColumn(q, b);
        result[q] = t.Sarrus();
        t.SetColumn(q, saved);
    }
    for (int q = 1; q <= 3; ++q)
        result[q] /= d;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Least squares: augmented normal equations and their Cholesky solution

void OvMatrix::AddObservation(const OvVector& v) {
    const int m = v.GetDim();
    for (int i = 1; i <= m; ++i) {
        const OvMatrixRow row = (*this)[i];
        for (int j = 1; j <= m; ++j)
            row[j] += v[i] * v[j];
    }
}

void AddOuterProduct(OvMatrix& m, const OvVector& v) {
    m.AddObservation(v);
}

double OvMatrix::CholeskySolve(OvVector& x, int* status) {
    const int cols = m_cols;
    // Expected layout: the normal matrix in columns 1 to n, the right-hand side in column n + 1, a
    // unit block in the n columns after it, and the sum of squares at (n + 1, n + 1). Five columns
    // give n = 2 and need three rows.
    const int n = (cols - 1) / 2;
    int result = OvSolveOk;
    // Reduce rows 1..n to the Cholesky factor R; the same pass turns the right-hand side into
    // R^-T b and the unit block into R^-T.
    for (int i = 1; i <= n; ++i) {
        if (i > m_rows) throw eOvMatrixGetElemIndex;
        double sum = 0.0;
        for (int k = 1; k < i; ++k)
            sum += At(k, i) * At(k, i);
        const double d = At(i, i) - sum;
        // The remainder is compared with the diagonal element before the root overwrites it, which
        // makes the test independent of the scale of the equations. It only sets the status; a
        // zero or NaN remainder still goes on.
        if (!(d > OvRelativePivotZero * At(i, i))) result = OvSolveSingular; // NaN too
        if (d < 0.0) {
            if (status) *status = result;
            return 0.0;
        }
        At(i, i) = std::sqrt(d);
        for (int j = i + 1; j <= cols; ++j) {
            double s = 0.0;
            for (int k = 1; k < i; ++k)
                s += At(k, j) * At(k, i);
            At(i, j) = (At(i, j) - s) / At(i, i);
        }
    }
    // x = R^-1 R^-T b = N^-1 b, and the explained part of the sum of squares.
    double explained = 0.0;
    for (int k = 1; k <= n; ++k) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j)
            sum += At(j, n + 1 + k) * At(j, n + 1);
        x[k] = sum;
        explained += At(k, n + 1) * At(k, n + 1);
    }
    if (!InRange(n + 1, n + 1)) throw eOvMatrixGetElemIndex;
    if (status) *status = result;
    const double rest = At(n + 1, n + 1) - explained;
    // Also taken for NaN; the corner then keeps the sum of squares.
    if (!(rest > 0.0)) return 0.0;
    At(n + 1, n + 1) = explained / rest;
    return rest;
}

// ---------------------------------------------------------------------------------------------
// Projective maps

bool OvMatrix::ProjectPoint2d(double& x, double& y) const {
    // The map reads the first nine stored elements; a smaller array has none to read.
    if (Size() < 9) throw eOvMatrixIndex;
    const double* m = m_data.get();
    const double d = m[6] * x + m[7] * y + m[8];
    if (std::fabs(d) < OvGeometricZero) return false;
    // Both results are formed before x and y change, since py still needs the old x.
    const double px = (m[0] * x + m[1] * y + m[2]) / d;
    const double py = (m[3] * x + m[4] * y + m[5]) / d;
    x = px;
    y = py;
    return true;
}

bool OvMatrix::ProjectPoint3d(double& x, double& y, double& z) const {
    if (Size() < 16) throw eOvMatrixIndex;
    const double* m = m_data.get();
    const double d = m[12] * x + m[13] * y + m[14] * z + m[15];
    if (std::fabs(d) < OvGeometricZero) return false;
    const double px = (m[0] * x + m[1] * y + m[2] * z + m[3]) / d;
    const double py = (m[4] * x + m[5] * y + m[6] * z + m[7]) / d;
    const double pz = (m[8] * x + m[9] * y + m[10] * z + m[11]) / d;
    x = px;
    y = py;
    z = pz;
    return true;
}

bool OvMatrix::ProjectPoint2d(OvPoint& point) const {
    double x = point.GetX(), y = point.GetY();
    if (!ProjectPoint2d(x, y)) return false;
    point.SetX(x);
    point.SetY(y);
    return true;
}

bool OvMatrix::ProjectPoint3d(OvPoint& point) const {
    double x = point.GetX(), y = point.GetY(), z = point.GetZ();
    if (!ProjectPoint3d(x, y, z)) return false;
    point.SetXYZ(x, y, z);
    return true;
}

bool ProjectedXYPlaneNormal(OvVector& normal, const OvMatrix& m) {
    OvVector o(4), a(4), b(4);
    o[4] = a[4] = b[4] = 1.0;
    a[1] = 1.0;
    b[2] = 1.0;
    OvVector mo = m * o, ma = m * a, mb = m * b;
    // Only an exact zero counts as infinity here, unlike the tolerance used by the point maps.
    if (mo[4] == 0.0 || ma[4] == 0.0 || mb[4] == 0.0) return false;
    OvVector p(3), q(3);
    for (int k = 1; k <= 3; ++k) {
        const double ok = mo[k] / mo[4];
        p[k] = ma[k] / ma[4] - ok;
        q[k] = mb[k] / mb[4] - ok;
    }
    // The mapped x direction comes first in the cross product, so the identity map gives (0, 0,
    // 1).
    normal = p % q;
    normal *= 1.0 / normal.Norm();
    return true;
}

namespace {

template <typename Map> int ProjectPointList(OvPointList* list, Map map) {
    if (!list) return 0;
    int visited = 0;
    // The count grows whether or not the map moved the point.
    for (OvPoint* p = list->First(); p; p = list->Next(p), ++visited)
        map(*p);
    return visited;
}

} // namespace

int ProjectPointList2d(OvPointList* list, const OvMatrix& m) {
    return ProjectPointList(list, [&m](OvPoint& p) { m.ProjectPoint2d(p); });
}

int ProjectPointList3d(OvPointList* list, const OvMatrix& m) {
    return ProjectPointList(list, [&m](OvPoint& p) { m.ProjectPoint3d(p); });
}
