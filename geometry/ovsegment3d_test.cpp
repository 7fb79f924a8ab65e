/*
 * Checks the segment on one fixed example with exact numbers and on random lines against Eigen's
 * ParametrizedLine. Foot points, distances and the box test are run on the same points, so that
 * the ways of asking one question must agree. The setter test is one chain in which each step
 * builds on the state left by the one before, so its steps cannot be reordered.
 */
#include "ovsegment3d.h"

#include "ovmatrix3d.h"
#include "test3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Eigen::Vector3d;

// A segment of length 5 whose unit direction (0.6, 0.8, 0) makes the foot parameters of its
// ends come out exactly 0 and 5.
const OvSegment3d kSegment(OvPoint3d(0, 0, 0), OvPoint3d(3, 4, 0));

TEST(OvSegment3d, ConstructorsKeepTheDirectionTheUnitVectorTowardsTheEnd) {
    EXPECT_LE(MaxDeviation(kSegment.GetDirection(), Vector3d(0.6, 0.8, 0)), 0.0);
    // Element 3 is not the Z coordinate: it is expected to be 0 in a direction and 1 in a point,
    // so the end (1, 2, 4) below also gives 1.
    EXPECT_EQ(kSegment.GetDirection().GetElem(3), 0.0);

    const OvSegment3d unit(OvPoint3d(1, 2, 3), OvVector3d(0, 0, 5));
    EXPECT_LE(MaxDeviation(unit.GetEnd(), Vector3d(1, 2, 4)), 0.0);
    EXPECT_EQ(unit.GetEnd().GetElem(3), 1.0);
    EXPECT_LE(MaxDeviation(unit.GetDirection(), Vector3d(0, 0, 1)), 0.0);

    const OvSegment3d none;
    EXPECT_EQ(none.GetStart().GetElem(3), 1.0);
    EXPECT_LE(MaxDeviation(none.GetDirection(), Vector3d::Zero()), 0.0);
}

TEST(OvSegment3d, SettersChangeOnlyWhatTheySay) {
    OvSegment3d s = kSegment;
    s.SetStart(OvPoint3d(3, 0, 0));
    EXPECT_LE(MaxDeviation(s.GetDirection(), Vector3d(0.6, 0.8, 0)), 0.0);
    s.SetEnd(OvPoint3d(3, 7, 0), false);
    EXPECT_LE(MaxDeviation(s.GetDirection(), Vector3d(0.6, 0.8, 0)), 0.0);
    // Only now is the direction taken from the ends: (3, 7, 0) - (3, 0, 0) = (0, 7, 0), normalised
    // to (0, 1, 0).
    s.SetEnd(OvPoint3d(3, 7, 0), true);
    EXPECT_LE(MaxDeviation(s.GetDirection(), Vector3d(0, 1, 0)), 0.0);
    s.SetDirection(OvVector3d(-2, 0, 0));
    EXPECT_LE(MaxDeviation(s.GetDirection(), Vector3d(-1, 0, 0)), 0.0);
    EXPECT_LE(MaxDeviation(s.GetEnd(), Vector3d(3, 7, 0)), 0.0);
    s.Start().Z() = 9;
    EXPECT_EQ(s.GetStart().GetZ(), 9.0);
    // Follows the direction and not the end: (3, 0, 9) + 2 * (-1, 0, 0) = (1, 0, 9).
    EXPECT_LE(MaxDeviation(s.PointAt(2), Vector3d(1, 0, 9)), 0.0);
}

TEST(OvSegment3d, FootPointIsOnTheSegmentFromEndToEndIncluded) {
    struct Case {
        const char* what;
        OvPoint3d p;
        Vector3d foot;
        bool onSegment;
    };
    // Beside the middle, t = -2.5 * 0.6 + 5 * 0.8 = 2.5, half the length, which gives the foot
    // (1.5, 2, 0).
    const Case cases[] = {
        {"above the start", {0, 0, 7}, {0, 0, 0}, true},
        {"above the end", {3, 4, 2}, {3, 4, 0}, true},
        {"beside the middle", {-2.5, 5, 0}, {1.5, 2, 0}, true},
        {"beyond the end", {6, 8, 1}, {6, 8, 0}, false},
        {"before the start", {-3, -4, 0}, {-3, -4, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The odd start value shows that the foot is written even when the result is false.
        OvPoint3d foot(99, 99, 99), infiniteFoot;
        EXPECT_EQ(kSegment.FootPoint(c.p, foot, false), c.onSegment);
        EXPECT_TRUE(kSegment.FootPoint(c.p, infiniteFoot, true));
        EXPECT_LE(MaxDeviation(foot, c.foot), 1e-15);
        EXPECT_LE(MaxDeviation(infiniteFoot, c.foot), 1e-15);
        EXPECT_EQ(foot.GetElem(3), 1.0);

        // Starts as the wrong answer, so a call that left it alone would fail.
        bool inside = !c.onSegment;
        OvPoint3d other;
        const double distance = kSegment.FootPointInBox(c.p, inside);
        EXPECT_EQ(inside, c.onSegment);
        EXPECT_DOUBLE_EQ(kSegment.FootPointAndDistance(c.p, other), distance);
        EXPECT_LE(MaxDeviation(other, c.foot), 1e-15);
    }
}

TEST(OvSegment3d, DistanceIsThatOfTheInfiniteLine) {
    std::mt19937 engine(37);
    std::uniform_real_distribution<double> value(-10, 10);
    for (int k = 0; k < 20; ++k) {
        const Vector3d a(value(engine), value(engine), value(engine));
        const Vector3d b(value(engine), value(engine), value(engine));
        const Vector3d p(value(engine), value(engine), value(engine));
        SCOPED_TRACE(k);
        const Eigen::ParametrizedLine<double, 3> line(a, (b - a).normalized());
        const OvSegment3d s(Point3dFromEigen(a), Point3dFromEigen(b));
        EXPECT_NEAR(s.Distance(Point3dFromEigen(p)), line.distance(p), 1e-12);
        OvPoint3d foot;
        s.FootPoint(Point3dFromEigen(p), foot, true);
        EXPECT_LE(MaxDeviation(foot, line.projection(p)), 1e-12);
    }
}

TEST(OvSegment3d, ContainsMeansOnTheLineAlsoBeyondTheEnds) {
    double toStart = -1;
    EXPECT_TRUE(kSegment.Contains(OvPoint3d(6, 8, 0), toStart));
    EXPECT_EQ(toStart, 10.0);
    EXPECT_TRUE(kSegment.Contains(OvPoint3d(-3, -4, 0), toStart));
    EXPECT_EQ(toStart, 5.0);
    // The distance to the start is written even when the point is off the line.
    EXPECT_FALSE(kSegment.Contains(OvPoint3d(3, 4, 1e-6), toStart));
    EXPECT_DOUBLE_EQ(toStart, std::sqrt(25 + 1e-12));
}

TEST(OvMatrix3d, TransformSegmentRecomputesTheDirection) {
    const OvSegment3d s(OvPoint3d(0, 0, 0), OvPoint3d(1, 1, 0));
    // Scaling the old direction would give (2, 1, 0) / sqrt(2), about 1.58 long, so a unit result
    // shows that it was computed from the new ends.
    const OvSegment3d t = OvMatrix3d::Scaling(2, 1, 1).TransformSegment(s);
    EXPECT_LE(MaxDeviation(t.GetEnd(), Vector3d(2, 1, 0)), 0.0);
    EXPECT_LE(MaxDeviation(t.GetDirection(), Vector3d(2, 1, 0).normalized()), 1e-16);
}

} // namespace
