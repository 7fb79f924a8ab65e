/*
 * Fits a plane to a list of points and hands the deviations back to them. Calc copies the accepted
 * points into `points`, and Fit loads these into a matrix with one column a point. FitThreePoints
 * then writes a first plane into `plane`; with more than three points FitLeastSquares reads its
 * dominant axis and corner heights from that plane, so the order of the two is fixed, and calls
 * FitThreePoints again on the fitted corners. CalcResiduals measures the points against the
 * result, and Calc carries the deviations over by point number. The coordinate and perpendicular
 * planes are made by running three constructed points through the same path without the filter.
 */
#include "ovcalcplane.h"

#include "ovpointindex.h"
#include "ovtolerance.h"
#include "ovtrace.h"

#include <cmath>

namespace {

// Rows of the coordinates in a point matrix, and the row of the residuals.
constexpr int ResidualRow = 4;

// The dependent row k and the rows i and j it is fitted over, by dominant axis: X over Y, Z;
// Y over Z, X; Z over X, Y (cyclic, so the corner triangle's normal points along k).
struct FitRows {
    int k, i, j;
};
// Turns the zero-based axis of DominantAxis into one-based matrix rows; axis 1 (Y), for example,
// gives k = 2, i = 3, j = 1.
FitRows RowsOf(int axis) {
    switch (axis) {
    case 0:
        return {1, 2, 3};
    case 1:
        return {2, 3, 1};
    default:
        return {3, 1, 2};
    }
}

OvVector Column(const OvMatrix& points, int column) {
    OvVector v(3);
    for (int row = 1; row <= 3; ++row)
        v[row] = points[row][column];
    return v;
}

// A NaN difference compares false and so counts as different; such a point goes on to the
// finiteness test in FitThreePoints.
bool WithinZero(const OvVector& v) {
    return std::fabs(v[1]) < OvGeometricZero && std::fabs(v[2]) < OvGeometricZero &&
           std::fabs(v[3]) < OvGeometricZero;
}

// Vectors too short to have a direction get 1.0, which the caller treats as collinear; this also
// avoids a division by zero.
double Cosine(const OvVector& d, const OvVector& e) {
    const double lengths = d.Norm() * e.Norm();
    return lengths <= OvGeometricZero ? 1.0 : (d * e) / lengths;
}

// False for NaN as well, because NaN > 0.0 is false.
bool IsPositiveExtent(double extent) {
    return extent > 0.0 && std::isfinite(extent);
}

} // namespace

OvCalcPlane::OvCalcPlane()
    : rmsResidual(0.0), status(StatusTooFewPoints), residualNorm(0.0), m_filter(nullptr) {}

OvCalcPlane::~OvCalcPlane() {
    m_filter.reset();
}

// The filter must come from new and have no other owner, since the unique_ptr deletes it.
void OvCalcPlane::SetFilter(OvPointFilter* filter) {
    m_filter.reset(filter);
}

bool OvCalcPlane::Calc(OvPointList* list) {
    points.DeleteAll();
    const bool readable = IsReadablePointer(list);
    if (readable) {
        for (OvPoint* p = list->First(); p; p = list->Next(p)) {
            // Done before the filter is asked, so that a rejected point does not keep deviations
            // from an earlier fit.
            p->SetDeviations(0.0, 0.0, 0.0);
            if (m_filter && !m_filter->Accept(*p)) continue;
            points.AddCopy(*p);
        }
    }
    // Also run for an unreadable list: `points` is then empty, and Fit sets status 1 and clears
    // the residual figures.
    Fit(&points);
    if (status != StatusOk || !readable) return false;

    const OvPointNumberIndex index(&points);
    for (OvPoint* p = list->First(); p; p = list->Next(p)) {
        // Points whose number has no fitted copy, such as rejected ones, keep the zeros set above.
        if (const OvPoint* fitted = index.Find(p->GetNumber()))
            p->SetDeviations(fitted->GetDx(), fitted->GetDy(), fitted->GetDz());
    }
    list->OnModify(nullptr, nullptr);
    return true;
}

bool OvCalcPlane::CalcUnfiltered(OvPointList* list) {
    // Moving the filter out leaves m_filter null, so Calc accepts every point.
    std::unique_ptr<OvPointFilter> aside = std::move(m_filter);
    bool result = false;
    try {
        result = Calc(list);
    } catch (...) {
        // Without this the filter would be deleted with the local pointer while the exception
        // passes through.
        m_filter = std::move(aside);
        throw;
    }
    m_filter = std::move(aside);
    return result;
}

bool OvCalcPlane::SetReferencePlane(int mode) {
    OvPointList corners;
    // The order of the corners decides the normal's sign: for XZ, (1, 0, 0) x (0, 0, 1) = (0, -1,
    // 0). An unknown mode leaves this single corner, too few for a fit.
    corners.AddTail(new OvPoint(1, 0, 0, 0));
    switch (mode) {
    case ReferenceXY:
        corners.AddTail(new OvPoint(2, 1, 0, 0));
        corners.AddTail(new OvPoint(3, 0, 1, 0));
        break;
    case ReferenceYZ:
        corners.AddTail(new OvPoint(2, 0, 1, 0));
        corners.AddTail(new OvPoint(3, 0, 0, 1));
        break;
    case ReferenceXZ:
        corners.AddTail(new OvPoint(2, 1, 0, 0));
        corners.AddTail(new OvPoint(3, 0, 0, 1));
        break;
    default:
        break;
    }
    return CalcUnfiltered(&corners);
}

bool OvCalcPlane::CalcPerpendicular(const OvPlane* given, const OvPoint& p1, const OvPoint& p2) {
    if (!given) return false;
    OvPointList three;
    three.AddCopy(p1);
    three.AddCopy(p2);
    // The plane contains the given normal as a direction and is therefore perpendicular to the
    // given plane. If p1 and p2 coincide, or their line runs along that normal, the three points
    // span nothing and the fit fails with status 2. The point is computed before the fit writes
    // `plane`, so given may be this object's own plane.
    three.AddTail(new OvPoint(0, p1.GetX() + given->GetNx(), p1.GetY() + given->GetNy(),
                              p1.GetZ() + given->GetNz(), 0));
    return CalcUnfiltered(&three);
}

bool OvCalcPlane::CalcPerpendicularToReference(int mode, const OvPoint& p1, const OvPoint& p2) {
    OvCalcPlane reference;
    reference.SetReferencePlane(mode);
    return CalcPerpendicular(&reference.plane, p1, p2);
}

bool OvCalcPlane::Fit(OvPointList* list) {
    rmsResidual = 0.0;
    residualNorm = 0.0;
    const int n = list ? list->Count() : 0;
    if (n < 3) {
        status = StatusTooFewPoints;
        return false;
    }
    OvMatrix matrix(4, n);
    int column = 1;
    for (const OvPoint* p = list->First(); p; p = list->Next(p), ++column) {
        matrix[1][column] = p->GetX();
        matrix[2][column] = p->GetY();
        matrix[3][column] = p->GetZ();
    }
    // FitThreePoints overwrites `plane` even when the least-squares step fails afterwards, so the
    // old plane is kept for that case.
    const OvPlane before(plane);
    if (!FitThreePoints(matrix)) return false;

    footPoints.DeleteAll();
    // Mutes the list while it is filled; each way out below has to switch it on again.
    footPoints.SetNotify(false);
    if (n > 3) {
        if (!FitLeastSquares(matrix)) {
            footPoints.SetNotify(true);
            plane = before;
            status = StatusNoPlane;
            return false;
        }
        rmsResidual = CalcResiduals(matrix);
        double sum = 0.0;
        column = 1;
        for (OvPoint* p = list->First(); p; p = list->Next(p), ++column) {
            const double r = matrix[ResidualRow][column];
            p->SetRedundancy1(r);
            p->SetDeviations(r * plane.GetNx(), r * plane.GetNy(), r * plane.GetNz());
            sum += r * r;
            // Copied after the residual is stored, so the foot point carries it too. With normal
            // (0, 0, 1), D = 0 and z = 0.2, r is 0.2 and the foot point gets z = 0.
            OvPoint* foot = footPoints.AddCopy(*p);
            foot->SetXYZ(p->GetX() - p->GetDx(), p->GetY() - p->GetDy(), p->GetZ() - p->GetDz());
        }
        residualNorm = std::sqrt(sum);
    } else {
        // Three points lie on their plane by construction, so exact zeros are stored instead of
        // rounding noise.
        for (OvPoint* p = list->First(); p; p = list->Next(p)) {
            p->SetRedundancy1(0.0);
            p->SetDeviations(0.0, 0.0, 0.0);
            footPoints.AddCopy(*p);
        }
    }
    footPoints.SetNotify(true);
    status = StatusOk;
    return true;
}

bool OvCalcPlane::FitThreePoints(OvMatrix& matrix) {
    const int n = matrix.GetCols();
    const OvVector p1 = Column(matrix, 1);
    int second = 2;
    while (second <= n && WithinZero(Column(matrix, second) - p1))
        ++second;
    // At least one column must follow the second point, or there is no candidate for the third.
    if (second >= n) {
        status = StatusNoPlane;
        return false;
    }
    const OvVector d = Column(matrix, second) - p1;
    for (int third = second + 1; third <= n; ++third) {
        const OvVector e = Column(matrix, third) - p1;
        // The test on e is needed besides the cosine: with d 1e5 long and e only 5e-11, the
        // product of the lengths is too large for Cosine to notice. For d = (1, 0, 0) and e = (2,
        // 0.01, 0) the cosine is about 0.99999, so that point is skipped.
        if (WithinZero(e) || std::fabs(Cosine(d, e)) > OvCollinearCosine) continue;
        OvVector normal = d % e;
        double constant = -(p1 * normal);
        const double length = normal.Norm();
        // A plane only of numbers: coordinates that are none, or so large that the squares
        // overflow, give no plane (an infinite length would leave a zero normal).
        if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(constant)) break;
        // Normal and constant are divided by the same length, which keeps the plane and makes n .
        // p + D a distance. The members are written only from here on, after all checks.
        normal /= length;
        constant /= length;
        plane.Nx() = normal[1];
        plane.Ny() = normal[2];
        plane.Nz() = normal[3];
        plane.D() = constant;
        return true;
    }
    status = StatusNoPlane;
    return false;
}

// The dependent coordinate x_k is modelled as linear over the triangle of the corners c1, c2,
// c3 of the bounding rectangle in (i, j): with u, v the point's position in units of the
// rectangle's extents from c1, x_k = (1 - u - v) h1 + u h2 + v h3 for the corner heights h.
// The least-squares heights solve the normal equations sum w w^T h = sum w x_k with
// w = (1 - u - v, u, v) (Cramer's rule); the plane then runs through the three corners.
bool OvCalcPlane::FitLeastSquares(OvMatrix& matrix) {
    const int axis = DominantAxis();
    const FitRows rows = RowsOf(axis);
    OvVector A(3), B(3), H(3);
    CornerPoints(rows.i, rows.j, matrix, axis, A, B, H);
    const double di = A[2] - A[1], dj = B[3] - B[1];
    // Both extents are divisors below.
    if (!IsPositiveExtent(di) || !IsPositiveExtent(dj)) return false;

    OvMatrix normal(3, 3);
    OvVector rhs(3);
    const int n = matrix.GetCols();
    for (int column = 1; column <= n; ++column) {
        const double u = (matrix[rows.i][column] - A[1]) / di;
        const double v = (matrix[rows.j][column] - B[1]) / dj;
        // A point at the second corner has u = 1, v = 0 and weights (0, 1, 0), so it bears on h2
        // alone; at the corner opposite the first they are (-1, 1, 1).
        const double w[3] = {1.0 - u - v, u, v};
        for (int r = 1; r <= 3; ++r) {
            for (int c = r; c <= 3; ++c)
                normal[r][c] += w[r - 1] * w[c - 1];
            rhs[r] += w[r - 1] * matrix[rows.k][column];
        }
    }
    // Only the upper triangle was summed; the matrix is symmetric, so the rest is mirrored.
    for (int r = 2; r <= 3; ++r)
        for (int c = 1; c < r; ++c)
            normal[r][c] = normal[c][r];
    const OvVector heights = normal.SolveCramer(rhs);
    if (!IsFinite(heights)) return false; // normal equations that the points do not determine

    // The first three columns are lent to the corners and put back afterwards, also when the fit
    // fails, because CalcResiduals needs the real points.
    OvMatrix saved(3, 3);
    for (int m = 1; m <= 3; ++m) {
        for (int row = 1; row <= 3; ++row)
            saved[row][m] = matrix[row][m];
        matrix[rows.i][m] = A[m];
        matrix[rows.j][m] = B[m];
        matrix[rows.k][m] = heights[m];
    }
    // The corners differ by di along i and by dj along j, so the cross product has the component
    // di * dj > 0 along k, whatever the heights are.
    const bool fitted = FitThreePoints(matrix);
    for (int m = 1; m <= 3; ++m)
        for (int row = 1; row <= 3; ++row)
            matrix[row][m] = saved[row][m];
    return fitted;
}

bool OvCalcPlane::CornerPoints(int i, int j, const OvMatrix& matrix, int axis, OvVector& A,
                               OvVector& B, OvVector& H) const {
    double minI = matrix[i][1], maxI = minI, minJ = matrix[j][1], maxJ = minJ;
    for (int column = 2; column <= matrix.GetCols(); ++column) {
        minI = Min(minI, matrix[i][column]);
        maxI = Max(maxI, matrix[i][column]);
        minJ = Min(minJ, matrix[j][column]);
        maxJ = Max(maxJ, matrix[j][column]);
    }
    A[1] = minI, A[2] = maxI, A[3] = minI;
    B[1] = minJ, B[2] = minJ, B[3] = maxJ;
    // Solves n . p + D = 0 for the coordinate along the axis, so that component of the normal must
    // not be zero. Each case expects i and j as RowsOf pairs them with the axis. With normal (0,
    // 0, 2) and D = -2, every height is 2 / 2 = 1.
    const double nx = plane.GetNx(), ny = plane.GetNy(), nz = plane.GetNz(), d = plane.GetD();
    for (int m = 1; m <= 3; ++m) {
        switch (axis) {
        case 2:
            H[m] = -(nx * A[m] + ny * B[m] + d) / nz;
            break;
        case 1:
            H[m] = -(nz * A[m] + nx * B[m] + d) / ny;
            break;
        case 0:
            H[m] = -(nz * B[m] + ny * A[m] + d) / nx;
            break;
        default:
            break;
        }
    }
    return true;
}

int OvCalcPlane::DominantAxis() const {
    const double x = std::fabs(plane.GetNx()), y = std::fabs(plane.GetNy()),
                 z = std::fabs(plane.GetNz());
    // X must beat both others, while Y may tie with X but not with Z: (3, 1, 3) gives 2 and (-3,
    // 3, 1) gives 1. For a unit normal the chosen component is at least about 0.577, which keeps
    // the division in CornerPoints well away from zero.
    if (x > y && x > z) return 0;
    if (y >= x && y > z) return 1;
    return 2;
}

double OvCalcPlane::CalcResiduals(OvMatrix& matrix) const {
    const int n = matrix.GetCols();
    double sum = 0.0;
    for (int column = 1; column <= n; ++column) {
        // A signed distance only because the stored normal has length 1.
        const double r = plane.GetNx() * matrix[1][column] + plane.GetNy() * matrix[2][column] +
                         plane.GetNz() * matrix[3][column] + plane.GetD();
        matrix[ResidualRow][column] = r;
        sum += r * r;
    }
    // Residuals of 1, -1, 1, -1 give 1 here, whereas Fit's residualNorm, which is not divided by
    // n, is 2.
    return n > 0 ? std::sqrt(sum / n) : 0.0;
}
