#include "ovcalcplane.h"

#include "testmatrix.h"
#include "testrecorder.h"

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Eigen::Vector3d;

void Fill(OvPointList& list, const std::vector<Vector3d>& coordinates, unsigned first = 1) {
    for (const Vector3d& c : coordinates)
        list.AddTail(new OvPoint(first++, c.x(), c.y(), c.z(), 7));
}

Vector3d Normal(const OvPlane& plane) {
    return ToEigen(plane.GetNormal());
}

// The same estimator as the fit, built independently: the coordinate of the dominant axis k
// regressed by QR on the other two (i, j cyclic after k), in coordinates reduced to the means.
// The normal points along k; the residuals are the signed distances.
struct Regression {
    Vector3d normal;
    double d;
    Eigen::VectorXd residuals;
};

Regression Regress(const std::vector<Vector3d>& points, int k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const int n = static_cast<int>(points.size());
    Vector3d mean = Vector3d::Zero();
    for (const Vector3d& p : points)
        mean += p / n;
    Eigen::MatrixXd a(n, 3);
    Eigen::VectorXd b(n);
    for (int m = 0; m < n; ++m) {
        a.row(m) << 1.0, points[m][i] - mean[i], points[m][j] - mean[j];
        b(m) = points[m][k] - mean[k];
    }
    const Eigen::Vector3d c = a.householderQr().solve(b);
    Vector3d normal;
    normal[k] = 1.0;
    normal[i] = -c(1);
    normal[j] = -c(2);
    const double length = normal.norm();
    normal /= length;
    return {normal, -normal.dot(mean) - c(0) / length, (b - a * c) / length};
}

double LargestCoordinate(const std::vector<Vector3d>& points) {
    double largest = 0.0;
    for (const Vector3d& p : points)
        largest = std::max(largest, p.cwiseAbs().maxCoeff());
    return largest;
}

// The smaller extent of the points along the two axes other than k.
double SmallerExtent(const std::vector<Vector3d>& points, int k) {
    double extent = std::numeric_limits<double>::infinity();
    for (int axis : {(k + 1) % 3, (k + 2) % 3}) {
        double lo = points[0][axis], hi = lo;
        for (const Vector3d& p : points) {
            lo = std::min(lo, p[axis]);
            hi = std::max(hi, p[axis]);
        }
        extent = std::min(extent, hi - lo);
    }
    return extent;
}

// Points spread over a rectangle of the plane through `base` spanned by s and t, with noise
// along the normal; the first three lie on the plane exactly, so they decide the dominant axis.
std::vector<Vector3d> NoisyPlane(const Vector3d& base, const Vector3d& s, const Vector3d& t,
                                 int count, double noise, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> along(0.0, 1.0), off(-noise, noise);
    const Vector3d normal = s.cross(t).normalized();
    std::vector<Vector3d> points = {base, base + s, base + t};
    while (static_cast<int>(points.size()) < count)
        points.push_back(base + along(engine) * s + along(engine) * t + off(engine) * normal);
    return points;
}

// ---------------------------------------------------------------------------------------------
// Least squares against the reference

TEST(OvCalcPlaneFit, MatchesTheRegressionOnTheDominantAxis) {
    struct Case {
        const char* name;
        std::vector<Vector3d> points;
        int axis;
    };
    const Vector3d far(35000, -12000, 480);
    const Case cases[] = {
        {"along X", NoisyPlane(far, {0.4, 30, 0}, {-0.2, 0, 12}, 40, 0.02, 1), 0},
        {"along Y", NoisyPlane(far, {25, 0.5, 0}, {0, -0.3, 14}, 40, 0.02, 2), 1},
        {"along Z", NoisyPlane(far, {40, 0, 0.8}, {0, 20, -0.5}, 40, 0.02, 3), 2},
        {"along Z near the origin", NoisyPlane({0, 0, 5}, {10, 0, 1}, {0, 10, 0}, 4, 0.1, 4), 2},
        // Tilted by 45 degrees about Y: |nx| = |nz| exactly, and of equal ones the later axis.
        {"at 45 degrees, Z of X and Z",
         NoisyPlane({100, 200, 300}, {2, 0, 2}, {0, 2, 1}, 30, 0.05, 5), 2},
        // A vertical wall at 45 degrees in plan: |nx| = |ny| > |nz|, Y of X and Y.
        {"at 45 degrees, Y of X and Y",
         NoisyPlane({100, 200, 300}, {3, 3, 0}, {0, 0, 4}, 30, 0.05, 6), 1},
        {"many points", NoisyPlane(far, {60, 10, 3}, {-5, 45, 2}, 2000, 0.5, 7), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvPointList list;
        Fill(list, c.points);
        OvCalcPlane fit;
        ASSERT_TRUE(fit.Calc(&list));
        EXPECT_EQ(fit.status, OvCalcPlane::StatusOk);
        EXPECT_EQ(fit.DominantAxis(), c.axis);

        const Regression reference = Regress(c.points, c.axis);
        const double largest = LargestCoordinate(c.points);
        const double normalTolerance = 1e-12 * largest / SmallerExtent(c.points, c.axis);
        EXPECT_LE((Normal(fit.plane) - reference.normal).norm(), normalTolerance);
        // D carries the normal's error over the points' distance from the origin.
        EXPECT_NEAR(fit.plane.GetD(), reference.d, normalTolerance * largest);

        // Residuals: r in the fitted copies, r n in the caller's points, feet on the plane.
        double sum = 0.0;
        int m = 0;
        const OvPoint* foot = fit.footPoints.First();
        const OvPoint* copy = fit.points.First();
        for (const OvPoint* p = list.First(); p; p = list.Next(p), ++m) {
            const double r = reference.residuals(m);
            sum += r * r;
            EXPECT_NEAR(copy->GetRedundancy1(), r, 1e-12 * largest);
            EXPECT_LE((Deviations(*p) - r * reference.normal).norm(), 1e-12 * largest);
            EXPECT_EQ(p->GetRedundancy1(), 0.0); // the residual itself stays with the copy
            EXPECT_EQ(foot->GetNumber(), p->GetNumber());
            EXPECT_EQ(Coordinates(*foot), Coordinates(*p) - Deviations(*p));
            EXPECT_NEAR(fit.plane.Distance(*foot), 0.0, 1e-12 * largest);
            foot = fit.footPoints.Next(foot);
            copy = fit.points.Next(copy);
        }
        EXPECT_NEAR(fit.residualNorm, std::sqrt(sum), 1e-12 * largest);
        EXPECT_NEAR(fit.rmsResidual, std::sqrt(sum / m), 1e-12 * largest);
    }
}

TEST(OvCalcPlaneFit, ThreePointsGiveTheirPlaneAndNoResiduals) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    list.First()->SetDeviations(1, 2, 3);
    OvCalcPlane fit;
    ASSERT_TRUE(fit.Calc(&list));
    EXPECT_EQ(Normal(fit.plane), Vector3d(0, 0, 1));
    EXPECT_EQ(fit.plane.GetD(), 0.0);
    EXPECT_EQ(fit.rmsResidual, 0.0);
    EXPECT_EQ(fit.residualNorm, 0.0);
    ASSERT_EQ(fit.footPoints.Count(), 3);
    for (const OvPoint *p = list.First(), *foot = fit.footPoints.First(); p;
         p = list.Next(p), foot = fit.footPoints.Next(foot)) {
        EXPECT_EQ(Coordinates(*foot), Coordinates(*p));
        EXPECT_EQ(Deviations(*p), Vector3d::Zero());
    }

    // The normal follows the order of the points.
    OvPointList reversed;
    Fill(reversed, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(fit.Calc(&reversed));
    EXPECT_EQ(Normal(fit.plane), Vector3d(0, 0, -1));
}

// The caller's points hear one change notice for the whole list.
TEST(OvCalcPlaneFit, CallersListIsToldOnce) {
    OvPointList list;
    Fill(list, NoisyPlane({0, 0, 5}, {10, 0, 1}, {0, 10, 0}, 6, 0.1, 9));
    Recorder recorder(nullptr, &list);
    OvCalcPlane fit;
    ASSERT_TRUE(fit.Calc(&list));
    const OvStandardNotifier* source = &list;
    EXPECT_EQ(recorder.messages, (Log{{OvNotifyChanged, source, nullptr}}));
}

// ---------------------------------------------------------------------------------------------
// The three-point step

TEST(OvCalcPlaneFit, ThreePointStepSkipsCoincidentAndCollinearPoints) {
    struct Case {
        const char* name;
        std::vector<Vector3d> points;
        bool found;
        Vector3d normal;
    };
    const Case cases[] = {
        {"a repeated first point", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, {0, 0, 1}},
        {"a point nearly on the first line",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0.0001}, {0, 1, 0}},
         true,
         {0, 0, 1}},
        {"a point within the geometric zero of the first",
         {{0, 0, 0}, {1, 0, 0}, {0, 5e-11, 0}, {0, 0, 1}},
         true,
         {0, -1, 0}},
        {"all points at one place", {{1, 1, 1}, {1, 1, 1 + 5e-11}, {1, 1, 1}}, false, {}},
        {"the second point is the last", {{1, 1, 1}, {1, 1, 1}, {2, 1, 1}}, false, {}},
        {"all points on one line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {-3, -3, -3}}, false, {}},
        {"the last point nearly on the line", {{0, 0, 0}, {1, 0, 0}, {2, 0.01, 0}}, false, {}},
        // The last point is refused too when it lies within the geometric zero of the first,
        // however long the first direction is.
        {"the last point at the first", {{0, 0, 0}, {1e5, 0, 0}, {0, 5e-11, 0}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvMatrix matrix(4, static_cast<int>(c.points.size()));
        for (int m = 0; m < matrix.GetCols(); ++m)
            for (int row = 1; row <= 3; ++row)
                matrix[row][m + 1] = c.points[m][row - 1];
        OvCalcPlane fit;
        fit.plane.Nx() = 7;
        fit.status = 0;
        EXPECT_EQ(fit.FitThreePoints(matrix), c.found);
        if (c.found) {
            EXPECT_LE((Normal(fit.plane) - c.normal).norm(), 1e-15);
        } else {
            EXPECT_EQ(fit.status, OvCalcPlane::StatusNoPlane);
            EXPECT_EQ(Normal(fit.plane), Vector3d(7, 0, 0)); // nothing written
        }
    }
}

TEST(OvCalcPlaneFit, DominantAxisGivesTheLaterOfEquallyLargeComponents) {
    const struct {
        Vector3d normal;
        int axis;
    } cases[] = {
        {{3, 1, 2}, 0},  {{1, -3, 2}, 1}, {{1, 2, -3}, 2}, {{3, 1, 3}, 2},
        {{1, 3, -3}, 2}, {{-3, 3, 1}, 1}, {{1, 1, 1}, 2},  {{0, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal.transpose());
        OvCalcPlane fit;
        fit.plane.Nx() = c.normal.x();
        fit.plane.Ny() = c.normal.y();
        fit.plane.Nz() = c.normal.z();
        EXPECT_EQ(fit.DominantAxis(), c.axis);
    }
}

TEST(OvCalcPlaneFit, CornerPointsSpanTheBoundingRectangle) {
    const OvMatrix matrix = MakeMatrix(4, 4,
                                       {3, -1, 2, 0, //
                                        5, 7, 6, 4,  //
                                        1, 1, 1, 1,  //
                                        0, 0, 0, 0});
    OvCalcPlane fit;
    fit.plane.Nz() = 2; // z = 1: 2 z - 2 = 0
    fit.plane.D() = -2;
    OvVector A(3), B(3), H(3);
    EXPECT_TRUE(fit.CornerPoints(1, 2, matrix, 2, A, B, H));
    EXPECT_EQ(A, MakeVector({-1, 3, -1}));
    EXPECT_EQ(B, MakeVector({4, 4, 7}));
    EXPECT_EQ(H, MakeVector({1, 1, 1}));
}

// ---------------------------------------------------------------------------------------------
// Failures, filter, special planes

// Keeps the points whose number is in its set.
class NumberFilter : public OvPointFilter {
public:
    explicit NumberFilter(std::vector<unsigned> numbers, int* deleted = nullptr)
        : m_numbers(std::move(numbers)), m_deleted(deleted) {}
    ~NumberFilter() override {
        if (m_deleted) ++*m_deleted;
    }
    int Accept(const OvObject& point) override {
        return std::find(m_numbers.begin(), m_numbers.end(), point.GetNumber()) != m_numbers.end();
    }

private:
    std::vector<unsigned> m_numbers;
    int* m_deleted;
};

TEST(OvCalcPlane, FilteredPointsTakeNoPartButLoseTheirDeviations) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 9}, {1, 1, 0}});
    for (OvPoint* p = list.First(); p; p = list.Next(p))
        p->SetDeviations(1, 1, 1);
    OvCalcPlane fit;
    fit.SetFilter(new NumberFilter({1, 2, 3, 5}));
    ASSERT_TRUE(fit.Calc(&list));
    EXPECT_EQ(Normal(fit.plane), Vector3d(0, 0, 1));
    EXPECT_EQ(fit.points.Count(), 4);
    for (const OvPoint* p = list.First(); p; p = list.Next(p))
        EXPECT_EQ(Deviations(*p), Vector3d::Zero());

    // A filter that leaves two points: status 1, and still every deviation is cleared.
    for (OvPoint* p = list.First(); p; p = list.Next(p))
        p->SetDeviations(1, 1, 1);
    fit.SetFilter(new NumberFilter({1, 4}));
    EXPECT_FALSE(fit.Calc(&list));
    EXPECT_EQ(fit.status, OvCalcPlane::StatusTooFewPoints);
    EXPECT_EQ(Normal(fit.plane), Vector3d(0, 0, 1)); // the plane as it was
    for (const OvPoint* p = list.First(); p; p = list.Next(p))
        EXPECT_EQ(Deviations(*p), Vector3d::Zero());
}

TEST(OvCalcPlane, FiltersAreOwned) {
    int deleted = 0;
    {
        OvCalcPlane fit;
        fit.SetFilter(new NumberFilter({}, &deleted));
        fit.SetFilter(new NumberFilter({}, &deleted));
        EXPECT_EQ(deleted, 1);
        fit.SetFilter(nullptr);
        EXPECT_EQ(deleted, 2);
        fit.SetFilter(new NumberFilter({}, &deleted));
    }
    EXPECT_EQ(deleted, 3);
}

TEST(OvCalcPlane, MissingListsAndTooFewPointsFail) {
    OvCalcPlane fit;
    fit.rmsResidual = fit.residualNorm = 5;
    EXPECT_FALSE(fit.Calc(nullptr));
    EXPECT_EQ(fit.status, OvCalcPlane::StatusTooFewPoints);
    EXPECT_EQ(fit.rmsResidual, 0.0);
    EXPECT_EQ(fit.residualNorm, 0.0);
    EXPECT_FALSE(fit.Calc(reinterpret_cast<OvPointList*>(std::uintptr_t{16}))); // unreadable
    EXPECT_EQ(fit.status, OvCalcPlane::StatusTooFewPoints);

    OvPointList two;
    Fill(two, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(fit.Calc(&two));
    EXPECT_EQ(fit.status, OvCalcPlane::StatusTooFewPoints);

    OvPointList line;
    Fill(line, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_FALSE(fit.Calc(&line));
    EXPECT_EQ(fit.status, OvCalcPlane::StatusNoPlane);
}

// A plane is taken only when it is made of numbers: coordinates that are none, or so large that
// the products of the fit overflow, fail like points without a plane, and the plane of the last
// fit stays. Large coordinates whose products stay finite are fitted.
TEST(OvCalcPlane, PointsThatGiveNoNumbersHaveNoPlane) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double root3 = std::sqrt(3.0);
    struct Case {
        const char* name;
        std::vector<Vector3d> points;
        bool fitted;
        Vector3d normal;
        double d;
    };
    const Case cases[] = {
        {"three points at 1e160", {{1e160, 0, 0}, {0, 1e160, 0}, {0, 0, 1e160}}, false, {}, 0},
        {"three points at 1e60",
         {{1e60, 0, 0}, {0, 1e60, 0}, {0, 0, 1e60}},
         true,
         Vector3d(1, 1, 1) / root3,
         -1e60 / root3},
        {"survey coordinates",
         {{5e6, 3e6, 100}, {5e6 + 30, 3e6, 100}, {5e6, 3e6 + 40, 100}},
         true,
         {0, 0, 1},
         -100},
        {"a NaN coordinate of the last point", {{0, 0, 0}, {1, 0, 0}, {0, nan, 0}}, false, {}, 0},
        {"a NaN coordinate of the first point", {{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, {}, 0},
        {"an infinite coordinate", {{0, 0, 0}, {1, 0, 0}, {0, 1, inf}}, false, {}, 0},
        {"a NaN coordinate of a fourth point",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, nan}},
         false,
         {},
         0},
        // The first three span z = 0, but the corners of the least-squares step lie 1e80
        // apart, and the square of their cross product overflows.
        {"points 1e80 apart",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1e80, 0, 0}, {0, 1e80, 0}},
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvPointList earlier;
        Fill(earlier, {{0, 0, 2}, {0, 1, 2}, {1, 0, 2}});
        OvCalcPlane fit;
        ASSERT_TRUE(fit.Calc(&earlier));
        OvPointList list;
        Fill(list, c.points);
        for (OvPoint* p = list.First(); p; p = list.Next(p))
            p->SetDeviations(1, 1, 1);
        EXPECT_EQ(fit.Calc(&list), c.fitted);
        if (c.fitted) {
            EXPECT_EQ(fit.status, OvCalcPlane::StatusOk);
            EXPECT_LE((Normal(fit.plane) - c.normal).norm(), 1e-15);
            EXPECT_NEAR(fit.plane.GetD(), c.d, 1e-15 * std::fabs(c.d));
        } else {
            EXPECT_EQ(fit.status, OvCalcPlane::StatusNoPlane);
            EXPECT_EQ(Normal(fit.plane), Vector3d(0, 0, -1)); // the earlier plane z = 2
            EXPECT_EQ(fit.plane.GetD(), 2.0);
            EXPECT_EQ(fit.rmsResidual, 0.0);
            EXPECT_EQ(fit.residualNorm, 0.0);
        }
        for (const OvPoint* p = list.First(); p; p = list.Next(p))
            EXPECT_EQ(Deviations(*p), Vector3d::Zero());
    }
}

TEST(OvCalcPlane, ReferencePlanesAreTheCoordinatePlanes) {
    const struct {
        int mode;
        Vector3d normal;
    } cases[] = {
        {OvCalcPlane::ReferenceXY, {0, 0, 1}},
        {OvCalcPlane::ReferenceYZ, {1, 0, 0}},
        {OvCalcPlane::ReferenceXZ, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        OvCalcPlane fit;
        fit.SetFilter(new NumberFilter({})); // set aside for the call
        ASSERT_TRUE(fit.SetReferencePlane(c.mode));
        EXPECT_EQ(Normal(fit.plane), c.normal);
        EXPECT_EQ(fit.plane.GetD(), 0.0);
        EXPECT_NE(fit.GetFilter(), nullptr);
    }
    OvCalcPlane fit;
    EXPECT_FALSE(fit.SetReferencePlane(7));
    EXPECT_EQ(fit.status, OvCalcPlane::StatusTooFewPoints);
}

TEST(OvCalcPlane, PerpendicularPlanesRunThroughBothPoints) {
    const OvPoint p1(1, 0, 0, 0), p2(2, 1, 0, 0);
    OvCalcPlane fit;
    OvCalcPlane xy;
    ASSERT_TRUE(xy.SetReferencePlane(OvCalcPlane::ReferenceXY));
    ASSERT_TRUE(fit.CalcPerpendicular(&xy.plane, p1, p2));
    EXPECT_EQ(Normal(fit.plane).cwiseAbs(), Vector3d(0, 1, 0));
    EXPECT_FALSE(fit.CalcPerpendicular(nullptr, p1, p2));

    // A stored normal of any length; the result is perpendicular to it through both points.
    OvPlane tilted;
    tilted.Nx() = 0.5;
    tilted.Nz() = 3;
    const OvPoint q1(5, 10, 20, 30), q2(6, 14, 17, 31);
    ASSERT_TRUE(fit.CalcPerpendicular(&tilted, q1, q2));
    EXPECT_NEAR(Normal(fit.plane).dot(ToEigen(tilted.GetNormal())), 0.0, 1e-15);
    EXPECT_NEAR(fit.plane.Distance(q1), 0.0, 1e-13);
    EXPECT_NEAR(fit.plane.Distance(q2), 0.0, 1e-13);

    ASSERT_TRUE(fit.CalcPerpendicularToReference(OvCalcPlane::ReferenceYZ, q1, q2));
    EXPECT_NEAR(Normal(fit.plane).x(), 0.0, 1e-15);
    EXPECT_NEAR(fit.plane.Distance(q2), 0.0, 1e-13);
}

} // namespace
