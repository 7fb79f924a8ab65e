/*
 * Checks plane construction, distance, projection and line intersection against hand-computed
 * values and against Eigen. Random cases draw from engines with fixed seeds, and SCOPED_TRACE
 * names the failing round. Results that should be exact are compared with a zero tolerance, the
 * others with small bounds that leave room for rounding.
 */
#include "ovplane3d.h"

#include "ovsegment3d.h"
#include "test3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Eigen::Vector3d;

// The three draws are function arguments, which C++ may evaluate in any order, so the tests check
// relations between vectors and not particular components.
Vector3d RandomVector(std::mt19937& engine) {
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    return Vector3d(value(engine), value(engine), value(engine));
}

TEST(OvPlane3d, ANormalOfAnyLengthGivesTheSamePlane) {
    // n . p + d = 0 for (0, 0, 2) however long n is.
    for (double length : {1.0, 2.0, 0.25, 1e6}) {
        SCOPED_TRACE(length);
        // Both n and d grow with length, so dividing by |n| has to bring back normal (0, 0, 1) and
        // d = -2 in each round.
        const OvPlane3d plane(OvVector3d(0, 0, length), -2.0 * length);
        EXPECT_LE(MaxDeviation(plane.GetNormal(), Vector3d(0, 0, 1)), 0.0);
        EXPECT_DOUBLE_EQ(plane.GetD(), -2.0);
        EXPECT_DOUBLE_EQ(plane.Distance(OvPoint3d(5, 6, 2)), 0.0);
        EXPECT_DOUBLE_EQ(plane.Distance(OvPoint3d(0, 0, 5)), 3.0);
    }
}

TEST(OvPlane3d, APlaneThroughAPointKeepsTheOriginOnItsNonNegativeSide) {
    // The given normal points away from the origin, so the constructor has to reverse it; the
    // origin then lies at distance +5.
    const OvPlane3d plane(OvPoint3d(0, 0, 5), OvVector3d(0, 0, 1));
    EXPECT_LE(MaxDeviation(plane.GetNormal(), Vector3d(0, 0, -1)), 0.0);
    EXPECT_EQ(plane.GetD(), 5.0);
    EXPECT_EQ(plane.Distance(OvPoint3d()), 5.0);
    EXPECT_EQ(plane.Distance(OvPoint3d(0, 0, 5)), 0.0);

    std::mt19937 engine(41);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const Vector3d p = RandomVector(engine), u = RandomVector(engine), v = RandomVector(engine);
        const OvPlane3d spanned(Point3dFromEigen(p), Vector3dFromEigen(u), Vector3dFromEigen(v));
        const Vector3d n = ToEigen(spanned.GetNormal());
        EXPECT_NEAR(n.norm(), 1.0, 1e-15);
        // The absolute value is needed because the normal may have been flipped to keep d
        // non-negative.
        EXPECT_NEAR(std::fabs(n.dot(v.cross(u).normalized())), 1.0, 1e-14);
        EXPECT_GE(spanned.GetD(), 0.0);
        EXPECT_NEAR(spanned.Distance(Point3dFromEigen(p)), 0.0, 1e-13);
        // Any p + a u + b v lies in the spanned plane, so this checks both directions and not just
        // the point p.
        EXPECT_NEAR(spanned.Distance(Point3dFromEigen(p + 2 * u - 3 * v)), 0.0, 1e-12);
    }
}

TEST(OvPlane3d, ThePlaneThroughThreePointsIsFitted) {
    std::mt19937 engine(43);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const Vector3d a = RandomVector(engine), b = RandomVector(engine), c = RandomVector(engine);
        const OvPlane3d plane(Point3dFromEigen(a), Point3dFromEigen(b), Point3dFromEigen(c));
        const Vector3d n = ToEigen(plane.GetNormal());
        // The fit may return either of the two opposite normals, so only the alignment with the
        // cross product is compared.
        EXPECT_NEAR(std::fabs(n.dot((b - a).cross(c - a).normalized())), 1.0, 1e-12);
        for (const Vector3d& p : {a, b, c})
            EXPECT_NEAR(plane.Distance(Point3dFromEigen(p)), 0.0, 1e-11);
    }
}

TEST(OvPlane3d, AFailedFitLeavesAZeroNormalAndNoDistance) {
    const OvPlane3d collinear(OvPoint3d(0, 0, 0), OvPoint3d(1, 1, 1), OvPoint3d(2, 2, 2));
    EXPECT_LE(MaxDeviation(collinear.GetNormal(), Vector3d::Zero()), 0.0);
    // The zero normal contributes 0 to the distance, and adding the NaN in d makes the result NaN
    // for this point.
    EXPECT_TRUE(std::isnan(collinear.Distance(OvPoint3d(1, 2, 3))));
}

TEST(OvPlane3d, ProjectDropsThePointOntoThePlane) {
    const Eigen::Hyperplane<double, 3> reference(Vector3d(1, 2, 2).normalized(), -3.0);
    // |(1, 2, 2)| = 3, so d = -9 is scaled to -3, the offset of the reference, which is given a
    // unit normal.
    const OvPlane3d plane(OvVector3d(1, 2, 2), -9.0);
    std::mt19937 engine(47);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const Vector3d p = RandomVector(engine);
        EXPECT_NEAR(plane.Distance(Point3dFromEigen(p)), reference.signedDistance(p), 1e-13);
        const OvPoint3d foot = plane.Project(OvVector3d(p.x(), p.y(), p.z()));
        EXPECT_LE(MaxDeviation(foot, reference.projection(p)), 1e-13);
        EXPECT_EQ(foot.GetElem(3), 1.0);
    }
    OvPlane3d changed = plane;
    // SetNormal leaves d alone, so SetD must follow to obtain the plane z = 1, on which (0, 0, 1)
    // has distance 0.
    changed.SetNormal(OvVector3d(0, 0, 4));
    changed.SetD(-1);
    EXPECT_LE(MaxDeviation(changed.GetNormal(), Vector3d(0, 0, 1)), 0.0);
    EXPECT_EQ(changed.Distance(OvPoint3d(0, 0, 1)), 0.0);
}

TEST(OvPlane3d, IntersectMeetsTheInfiniteLineOrReportsItParallel) {
    const OvPlane3d plane(OvVector3d(0, 0, 1), -2.0);
    // The line runs away from the plane: the point lies behind its start.
    const OvSegment3d away(OvPoint3d(1, 1, 4), OvPoint3d(2, 1, 5));
    OvPoint3d point(9, 9, 9);
    EXPECT_EQ(plane.Intersect(away, point), OvPlane3d::IntersectOk);
    // The direction is (1, 0, 1) / sqrt(2), and dropping from z = 4 to z = 2 moves x by -2 as
    // well: (1, 1, 4) becomes (-1, 1, 2).
    EXPECT_LE(MaxDeviation(point, Vector3d(-1, 1, 2)), 1e-14);
    EXPECT_EQ(point.GetElem(3), 1.0);

    // A direction whose cosine with the normal is 5e-7 counts as parallel.
    const double c = 5e-7;
    // The x component sqrt(1 - c * c) makes the direction a unit vector, so its cosine with the
    // normal is c itself.
    const OvSegment3d flat(OvPoint3d(0, 0, 0), OvVector3d(std::sqrt(1 - c * c), 0, c));
    OvPoint3d untouched(9, 9, 9);
    EXPECT_EQ(plane.Intersect(flat, untouched), OvPlane3d::IntersectParallel);
    EXPECT_LE(MaxDeviation(untouched, Vector3d(9, 9, 9)), 0.0);
    // Here the cosine is about 2e-6, so the two cases bracket the parallel limit between 5e-7 and
    // 2e-6.
    const OvSegment3d steeper(OvPoint3d(0, 0, 0), OvVector3d(1, 0, 2e-6));
    EXPECT_EQ(plane.Intersect(steeper, untouched), OvPlane3d::IntersectOk);
}

} // namespace
