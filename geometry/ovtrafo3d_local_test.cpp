/*
 * Pins down how a local-system definition and a point list become the rotation R, the scale s and
 * the vectors V1 and V2, and which status a refusal leaves. Fill numbers the points from 1, System
 * builds a definition on axis points 1, 2 and 3, CalcFromThreePoints solves it, and Map applies
 * the stored result so that it can be compared with coordinates worked out by hand or with Eigen.
 * A scale argument of 0.0 takes the scale from the distance pairs; any other value is used as
 * given or refused.
 */
#include "ovtrafo3d.h"

#include "ovlokalsystem.h"
#include "ovpointlist.h"

#include "testmatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Eigen::Matrix3d;
using Eigen::Vector3d;
using Pair = OvLokalSystem::DistancePair;

const Vector3d X = Vector3d::UnitX(), Y = Vector3d::UnitY(), Z = Vector3d::UnitZ();

// Points numbered 1, 2, ... at the coordinates.
void Fill(OvPointList& list, const std::vector<Vector3d>& coordinates) {
    // Starting at 1 leaves number 0 unused, so a pair such as {4, 0, 3.0} stays incomplete.
    unsigned number = 1;
    for (const Vector3d& c : coordinates)
        list.AddTail(new OvPoint(number++, c.x(), c.y(), c.z()));
}

// Axis points 1, 2, 3, origin point `origin` with the coordinates o.
OvLokalSystem System(int firstAxis, int planeCode, unsigned origin, const Vector3d& o,
                     std::vector<Pair> pairs = {}) {
    OvLokalSystem system;
    system.firstAxis = firstAxis;
    system.planeCode = planeCode;
    system.axisPoint1 = 1;
    system.axisPoint2 = 2;
    system.axisPoint3 = 3;
    system.originPoint = origin;
    for (int i = 0; i < 3; ++i)
        system.origin[i] = o[i];
    for (size_t k = 0; k < pairs.size(); ++k)
        system.pairs[k] = pairs[k];
    return system;
}

// V1 is O - s R (p - V2) for the origin point p with the local coordinates O, so V2 cancels here
// and the result equals O + s R (x - p).
Vector3d Map(const OvTrafo3d& trafo, const Vector3d& x) {
    return ToEigen(trafo.V1) + trafo.s * ToEigen(trafo.R) * (x - ToEigen(trafo.V2));
}

// ---------------------------------------------------------------------------------------------
// The cases of the definition

TEST(OvTrafo3dFromThreePoints, AxesAlongTheWorldAxesShiftOnly) {
    // Worked by hand: R is the identity and the mean of the four points is (0.75, 1, 0), so V1 =
    // (100, 200, 0) + (0.75, 1, 0) = (100.75, 201, 0). Point (2, 3, 0) is (1.25, 2, 0) from the
    // mean and lands on (102, 203, 0).
    OvPointList list;
    Fill(list, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 3, 0}});
    OvTrafo3d trafo;
    ASSERT_TRUE(trafo.CalcFromThreePoints(System(1, 4, 1, {100, 200, 0}), &list, 1.0, 0.01));
    EXPECT_EQ(trafo.status, OvLokalSystem::StatusDistance); // no distance pair: tolerated
    EXPECT_EQ(ToEigen(trafo.R), Eigen::MatrixXd(Matrix3d::Identity()));
    EXPECT_EQ(trafo.s, 1.0);
    EXPECT_LE((Map(trafo, {2, 3, 0}) - Vector3d(102, 203, 0)).norm(), 1e-13);
    // Point 4 is named nowhere in the definition but still counts in the mean; without it V2 would
    // be (1/3, 1/3, 0).
    EXPECT_LE((ToEigen(trafo.V2) - Vector3d(0.75, 1, 0)).norm(), 1e-15); // all points
}

TEST(OvTrafo3dFromThreePoints, TheXZPlaneTurnsTheThirdPointToZ) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    OvTrafo3d trafo;
    // Axis code 1 with plane code 6 takes the row {1, 3, 2, -1}: u becomes local X, v local Z and
    // w minus local Y. With a plus for w the determinant of R would be -1, a mirror image.
    ASSERT_TRUE(trafo.CalcFromThreePoints(System(1, 6, 1, {0, 0, 0}), &list, 1.0, 0.01));
    const Matrix3d R = ToEigen(trafo.R);
    EXPECT_EQ(Vector3d(R * Y), Z);
    EXPECT_EQ(Vector3d(R * Z), -Y); // w = u x v
}

// For every pair of codes and points in general position: R is a rotation, carries the frame
// of the axis points onto the local axes of the table, and x' = O + s R (x - origin point).
TEST(OvTrafo3dFromThreePoints, FollowsTheAxisTableForAnyPoints) {
    struct Case {
        int first, plane;
        Vector3d u, v, w; // the local axes of the frame directions
    };
    // Nine combinations but six outcomes: for each first axis one plane code has its own row and
    // the other two share one. In every row w is u x v.
    const Case cases[] = {
        {1, 4, X, Y, Z}, {1, 5, X, Z, -Y}, {1, 6, X, Z, -Y}, {2, 4, Y, X, -Z}, {2, 5, Y, Z, X},
        {2, 6, Y, Z, X}, {3, 6, Z, X, Y},  {3, 4, Z, Y, -X}, {3, 5, Z, Y, -X},
    };
    std::mt19937 engine(17);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    auto random = [&] {
        return Vector3d(coordinate(engine), coordinate(engine), coordinate(engine));
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(testing::Message()
                         << "axis " << c.first << ", plane " << c.plane << ", round " << round);
            const std::vector<Vector3d> at = {random(), random(), random(), random(),
                                              random(), random(), random()};
            OvPointList list;
            Fill(list, at);
            const Vector3d o = random();
            const double s = 0.5 + (round % 3);
            // Pairs 5-6 and 1-7 with known distances of s times the measured ones.
            const OvLokalSystem system =
                System(c.first, c.plane, 4, o,
                       {{5, 6, s * (at[4] - at[5]).norm()}, {1, 7, s * (at[0] - at[6]).norm()}});
            OvTrafo3d trafo;
            // Both pairs have the ratio s up to rounding, so even a tolerance of 1e-9 holds, and
            // the status is StatusOk instead of the StatusDistance of a definition without pairs.
            ASSERT_TRUE(trafo.CalcFromThreePoints(system, &list, 0.0, 1e-9));
            EXPECT_EQ(trafo.status, OvTrafo3d::StatusOk);
            EXPECT_NEAR(trafo.s, s, 1e-12 * s);

            // Builds the frame without OrthonormalFrame: w is normal to the plane of the three
            // points, and v = w x u lies in that plane on the side of point 3. The other order of
            // the factors would flip v.
            const Vector3d u = (at[1] - at[0]).normalized();
            const Vector3d w = u.cross(at[2] - at[0]).normalized();
            const Vector3d v = w.cross(u);
            // The columns of frame are orthonormal, so its transpose turns u into (1, 0, 0), which
            // local then turns into c.u; v and w follow in the same way.
            Matrix3d frame, local;
            frame << u, v, w;
            local << c.u, c.v, c.w;
            const Matrix3d expected = local * frame.transpose();
            const Matrix3d R = ToEigen(trafo.R);
            EXPECT_LE((R.transpose() * R - Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-14);
            EXPECT_NEAR(R.determinant(), 1.0, 1e-14);
            EXPECT_LE((R - expected).cwiseAbs().maxCoeff(), 1e-13);
            // The expected form turns about the origin point at[3], the stored one about the mean
            // of the list; agreement at all seven points shows that V1 makes up for the
            // difference.
            for (const Vector3d& x : at)
                EXPECT_LE((Map(trafo, x) - (o + s * expected * (x - at[3]))).norm(), 1e-9);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scale

TEST(OvTrafo3dFromThreePoints, PairsThatDisagreeAreOutliers) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}});
    // Ratios 1.00 and 1.02: mean 1.01, each off by about 0.0099 > 0.005.
    const OvLokalSystem system = System(1, 4, 1, {0, 0, 0}, {{1, 2, 10.0}, {1, 4, 10.2}});
    OvTrafo3d trafo;
    EXPECT_FALSE(trafo.CalcFromThreePoints(system, &list, 0.0, 0.005));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusScale);
    // The mean is stored although the call fails, so a caller can see the scale that the pairs
    // were compared with.
    EXPECT_NEAR(trafo.s, 1.01, 1e-15);
    EXPECT_TRUE(trafo.outlier[0]);
    EXPECT_TRUE(trafo.outlier[1]);
    EXPECT_FALSE(trafo.outlier[2]);

    // A wider tolerance lets both pass and clears the flags.
    EXPECT_TRUE(trafo.CalcFromThreePoints(system, &list, 0.0, 0.01));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusOk);
    EXPECT_FALSE(trafo.outlier[0] || trafo.outlier[1] || trafo.outlier[2]);

    // A given scale leaves the flags as they are.
    EXPECT_FALSE(trafo.CalcFromThreePoints(system, &list, 0.0, 0.005));
    EXPECT_TRUE(trafo.CalcFromThreePoints(system, &list, 3.0, 0.005));
    // A scale of 3.0 contradicts both pairs, yet it is taken: ScaleFromPairs runs only for a scale
    // argument of 0.0, so the pairs are not compared and the flags of the failed call before are
    // not reset.
    EXPECT_EQ(trafo.s, 3.0);
    EXPECT_TRUE(trafo.outlier[0] && trafo.outlier[1]);
}

TEST(OvTrafo3dFromThreePoints, OnePairGivesItsRatio) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {4, 0, 0}, {0, 1, 0}});
    OvTrafo3d trafo;
    // Points 1 and 2 measure 4 and are known to be 10 apart: 10 / 4 = 2.5. The sum is divided by
    // the number of complete pairs, here 1, not by the three slots. A single ratio equals its
    // mean, so the deviation 0 does not exceed the tolerance 0.0.
    ASSERT_TRUE(trafo.CalcFromThreePoints(System(2, 4, 1, {0, 0, 0}, {{}, {}, {1, 2, 10.0}}), &list,
                                          0.0, 0.0));
    EXPECT_EQ(trafo.s, 2.5);
    EXPECT_FALSE(trafo.outlier[2]);
}

// A pair whose measured points coincide gives no scale: the solution fails and flags the pair,
// however wide the tolerance.
TEST(OvTrafo3dFromThreePoints, ACoincidentPairGivesNoScale) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0}});
    // The ratios are 1 and 1e-10, their mean about 0.5. Both deviate from it by about 1 in
    // relative terms, far below 1e20, so the flag of the third slot can come only from the test
    // for coincident points.
    const OvLokalSystem system = System(1, 4, 1, {0, 0, 0}, {{1, 2, 10.0}, {}, {1, 4, 3.0}});
    OvTrafo3d trafo;
    EXPECT_FALSE(trafo.CalcFromThreePoints(system, &list, 0.0, 1e20));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusScale);
    EXPECT_FALSE(trafo.outlier[0]);
    EXPECT_FALSE(trafo.outlier[1]);
    EXPECT_TRUE(trafo.outlier[2]);
}

TEST(OvTrafo3dFromThreePoints, ScaleRatioOfCoincidentPoints) {
    // The known distance 5.0 plays no part when the points coincide. The second two points differ
    // by (0, 4, 3), so they measure 5, and 10 / 5 = 2.
    EXPECT_EQ(OvTrafo3d::ScaleRatio(MakeVector({1, 2, 3}), MakeVector({1, 2, 3}), 5.0), 1e-10);
    EXPECT_EQ(OvTrafo3d::ScaleRatio(MakeVector({1, 2, 3}), MakeVector({1, 6, 6}), 10.0), 2.0);
}

// ---------------------------------------------------------------------------------------------
// Status

TEST(OvTrafo3dFromThreePoints, StatusOfEveryOutcome) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        OvLokalSystem system;
        std::vector<Vector3d> points;
        double scale;
        bool result;
        int status;
    };
    const std::vector<Vector3d> general = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 5, 5}};
    // Point 5 where point 1 is; point 4 (the origin point, or a point outside the definition)
    // no number or infinite; points 4 and 5 so far out that their sum overflows.
    std::vector<Vector3d> withCopy = general, withNaN = general, withInf = general,
                          overflowing = general, survey;
    withCopy.push_back(general[0]);
    withNaN[3].y() = nan;
    withInf[3].z() = inf;
    overflowing[3].x() = 1.5e308;
    overflowing.push_back({1.5e308, 0, 0});
    for (const Vector3d& x : general)
        survey.push_back(x + Vector3d(5e6, 3e6, 100));
    OvLokalSystem unknownAxis = System(1, 4, 1, {0, 0, 0});
    unknownAxis.firstAxis = 4;
    OvLokalSystem noAxis = unknownAxis;
    noAxis.firstAxis = 0;
    // A third axis point at (10, 0.28, 0) has a cosine of about 0.99961 to the base and is
    // refused; at (10, 0.29, 0) it is about 0.99958 and passes, so OvCollinearCosine lies between
    // the two. The offset of 5e-11 is perpendicular to the base, so only the length test refuses
    // it. A distance of 0 gives the ratio 0, which is no usable scale, but beside a given scale
    // the ratio is not computed.
    const Case cases[] = {
        {"given scale, no distance pair: the check's 6 is kept", System(1, 4, 4, {0, 0, 0}),
         general, 2.0, true, OvLokalSystem::StatusDistance},
        {"a point missing from the list", System(1, 4, 9, {0, 0, 0}), general, 1.0, false,
         OvLokalSystem::StatusPointMissing},
        {"a pair of one point", System(1, 4, 1, {0, 0, 0}, {{2, 2, 1.0}}), general, 1.0, false,
         OvLokalSystem::StatusSamePointTwice},
        {"a distance of 0 beside a given scale", System(1, 4, 1, {0, 0, 0}, {{1, 2, 0.0}}), general,
         1.0, true, OvLokalSystem::StatusDistance},
        {"a distance of 0 as the only scale", System(1, 4, 1, {0, 0, 0}, {{1, 2, 0.0}}), general,
         0.0, false, OvTrafo3d::StatusScale},
        {"no complete pair and no scale", System(1, 4, 1, {0, 0, 0}, {{4, 0, 3.0}}), general, 0.0,
         false, OvTrafo3d::StatusMissingPoints},
        {"no pair and no scale", System(1, 4, 1, {0, 0, 0}), general, 0.0, false,
         OvTrafo3d::StatusMissingPoints},
        {"axis points at one place",
         System(1, 4, 1, {0, 0, 0}),
         {{1, 1, 1}, {1, 1, 1}, {0, 10, 0}},
         1.0,
         false,
         OvTrafo3d::StatusDegenerate},
        {"third axis point at the first",
         System(1, 4, 1, {0, 0, 0}),
         {{1, 1, 1}, {3, 1, 1}, {1, 1, 1 + 5e-11}},
         1.0,
         false,
         OvTrafo3d::StatusDegenerate},
        {"axis points on one line",
         System(1, 4, 1, {0, 0, 0}),
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         1.0,
         false,
         OvTrafo3d::StatusDegenerate},
        {"axis points nearly on one line",
         System(1, 4, 1, {0, 0, 0}),
         {{0, 0, 0}, {10, 0, 0}, {10, 0.28, 0}},
         1.0,
         false,
         OvTrafo3d::StatusDegenerate},
        {"axis points just off one line",
         System(1, 4, 1, {0, 0, 0}),
         {{0, 0, 0}, {10, 0, 0}, {10, 0.29, 0}},
         1.0,
         true,
         OvLokalSystem::StatusDistance},
        {"first axis code 4", unknownAxis, general, 1.0, false, OvTrafo3d::StatusDegenerate},
        {"first axis code 0", noAxis, general, 1.0, false, OvTrafo3d::StatusDegenerate},
        {"a negative given scale", System(1, 4, 1, {0, 0, 0}), general, -1.0, false,
         OvTrafo3d::StatusScale},
        {"an infinite given scale", System(1, 4, 1, {0, 0, 0}), general, inf, false,
         OvTrafo3d::StatusScale},
        {"a given scale that is no number", System(1, 4, 1, {0, 0, 0}), general, nan, false,
         OvTrafo3d::StatusScale},
        {"negative distances", System(1, 4, 1, {0, 0, 0}, {{1, 2, -10.0}}), general, 0.0, false,
         OvTrafo3d::StatusScale},
        {"a pair of coincident points as the only scale", System(1, 4, 1, {0, 0, 0}, {{1, 5, 3.0}}),
         withCopy, 0.0, false, OvTrafo3d::StatusScale},
        {"a pair of coincident points beside a given scale",
         System(1, 4, 1, {0, 0, 0}, {{1, 5, 3.0}}), withCopy, 2.0, true, OvTrafo3d::StatusOk},
        {"survey coordinates", System(1, 4, 1, {10, 20, 0}, {{1, 2, 10.0}}), survey, 0.0, true,
         OvTrafo3d::StatusOk},
        {"a NaN coordinate of the origin point", System(1, 4, 4, {0, 0, 0}), withNaN, 1.0, false,
         OvTrafo3d::StatusDegenerate},
        {"a NaN coordinate of a point outside the definition", System(1, 4, 1, {0, 0, 0}), withNaN,
         1.0, false, OvTrafo3d::StatusDegenerate},
        {"an infinite coordinate of a point outside the definition", System(1, 4, 1, {0, 0, 0}),
         withInf, 1.0, false, OvTrafo3d::StatusDegenerate},
        {"points whose sum overflows", System(1, 4, 1, {0, 0, 0}), overflowing, 1.0, false,
         OvTrafo3d::StatusDegenerate},
        {"a NaN origin coordinate", System(1, 4, 1, {0, nan, 0}), general, 1.0, false,
         OvTrafo3d::StatusDegenerate},
        {"an infinite origin coordinate", System(1, 4, 1, {inf, 0, 0}), general, 1.0, false,
         OvTrafo3d::StatusDegenerate},
        {"an axis point whose square overflows",
         System(1, 4, 1, {0, 0, 0}),
         {{0, 0, 0}, {1e200, 0, 0}, {0, 10, 0}},
         1.0,
         false,
         OvTrafo3d::StatusDegenerate},
        {"a NaN coordinate of an axis point",
         System(1, 4, 1, {0, 0, 0}),
         {{0, 0, 0}, {10, nan, 0}, {0, 10, 0}},
         1.0,
         false,
         OvTrafo3d::StatusDegenerate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvPointList list;
        Fill(list, c.points);
        OvTrafo3d trafo;
        // Set beforehand, so that a call returning without writing the status would show up.
        trafo.status = 77;
        const Eigen::MatrixXd before = ToEigen(trafo.R);
        EXPECT_EQ(trafo.CalcFromThreePoints(c.system, &list, c.scale, 0.01), c.result);
        EXPECT_EQ(trafo.status, c.status);
        // Only a scale from the distances fails after the rotation and the scale are stored.
        if (!c.result && !(c.status == OvTrafo3d::StatusScale && c.scale == 0.0)) {
            // The other refusals come before the first assignment to R, s, V1 or V2, so these keep
            // the values of a new transformation. This includes StatusMissingPoints with a scale
            // argument of 0.0.
            EXPECT_EQ(ToEigen(trafo.R), before);
            EXPECT_EQ(trafo.s, 1.0);
            EXPECT_EQ(ToEigen(trafo.V1), Eigen::VectorXd(Vector3d::Zero()));
            EXPECT_EQ(ToEigen(trafo.V2), Eigen::VectorXd(Vector3d::Zero()));
        }
        if (c.result) {
            const Matrix3d R = ToEigen(trafo.R);
            // The bound can be this tight because the axis directions of the successful cases
            // reduce to world axes: (10, 0.29, 0) without its part along u is (0, 0.29, 0).
            EXPECT_LE((R.transpose() * R - Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-15);
            EXPECT_TRUE(std::isfinite(trafo.s));
            EXPECT_TRUE(ToEigen(trafo.V1).allFinite() && ToEigen(trafo.V2).allFinite());
        }
    }
}

TEST(OvTrafo3dFromThreePoints, SuccessClearsAnEarlierStatus) {
    OvPointList list;
    Fill(list, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    OvTrafo3d trafo;
    EXPECT_FALSE(trafo.CalcFromThreePoints(System(1, 4, 1, {0, 0, 0}), &list, -2.0, 0.01));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusScale);
    EXPECT_TRUE(
        trafo.CalcFromThreePoints(System(1, 4, 1, {0, 0, 0}, {{1, 2, 5.0}}), &list, 0.0, 0.01));
    // Success overwrites status with the result of the check, so the StatusScale of the refused
    // -2.0 does not linger. The scale is the known 5 over the measured 10.
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusOk);
    EXPECT_EQ(trafo.s, 0.5);

    // Without a list no point is found.
    EXPECT_FALSE(trafo.CalcFromThreePoints(System(1, 4, 1, {0, 0, 0}), nullptr, 1.0, 0.01));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusMissingPoints);
}

TEST(OvTrafo3dFromThreePoints, FrameOfThreePoints) {
    // u = (0, 2, 0) becomes (0, 1, 0). The direction (4, 8, 0) loses its part 8 along u, which
    // leaves (4, 0, 0) and so v = (1, 0, 0). Then w = u x v = (0, 0, -1).
    OvMatrix frame(3, 3);
    OvTrafo3d::FrameFromThreePoints(MakeVector({1, 1, 1}), MakeVector({1, 3, 1}),
                                    MakeVector({5, 9, 1}), frame);
    EXPECT_EQ(ToEigen(frame), ToEigen(MakeMatrix(3, 3, {0, 1, 0, 1, 0, 0, 0, 0, -1})));
    // The result matrix must come with three rows: a column of three elements does not fit into
    // two, and storing it throws.
    OvMatrix small(2, 3);
    EXPECT_EQ(ThrownCode([&] {
                  OvTrafo3d::FrameFromThreePoints(MakeVector({0, 0, 0}), MakeVector({1, 0, 0}),
                                                  MakeVector({0, 1, 0}), small);
              }),
              eOvMatrixSetElemIndex);
}

} // namespace
