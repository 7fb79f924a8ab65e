/*
 * Checks the rotation and frame functions against results reached another way: Eigen angle-axis
 * products for the angles, Eigen cross products for the three-point frame and axes worked by hand
 * for the perpendicular basis. Inputs enter the library types through Vec, MakeVector, MakeMatrix
 * or MatrixFromEigen and come back through ToEigen, where MaxAbs compares whole matrices by their
 * largest entry. The random cases use fixed seeds and trace their inputs or loop results where a
 * failure would need them. The error cases look at the code thrown and often also at what was
 * stored before it, since the order of the writes is part of what callers see.
 */
#include "ovrotation.h"

#include "ovtolerance.h"
#include "testmatrix.h"

#include <Eigen/Geometry>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Eigen::Matrix3d;
using Eigen::Vector3d;

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rotation of SetRotation(p, q, r) built independently: about Y by p, then X by q, then Z
// by r, applied right to left.
Matrix3d Reference(double p, double q, double r) {
    // A sign check by hand: with q = r = 0 the product is the turn about Y alone, whose a13 is sin
    // p, the same as the entry c2 * s1 in SetRotation.
    return (Eigen::AngleAxisd(p, Vector3d::UnitY()) * Eigen::AngleAxisd(q, Vector3d::UnitX()) *
            Eigen::AngleAxisd(r, Vector3d::UnitZ()))
        .toRotationMatrix();
}

// SetRotation writes into rows that must already exist, so the matrix gets its size first.
OvMatrix Rotation(double p, double q, double r) {
    OvMatrix m(3, 3);
    m.SetRotation(p, q, r);
    return m;
}

// Taking a MatrixXd evaluates the difference once and lets fixed and dynamic sizes mix. The matrix
// needs at least one entry, as maxCoeff has no result for an empty one.
double MaxAbs(const Eigen::MatrixXd& e) {
    return e.cwiseAbs().maxCoeff();
}

OvVector Vec(const Vector3d& v) {
    return MakeVector({v.x(), v.y(), v.z()});
}

// ---------------------------------------------------------------------------------------------
// Rotation from angles and back

TEST(MatrixSetRotation, ZeroAnglesGiveTheIdentityAndAQuarterTurnAboutZ) {
    // Exact equality is possible because sin 0 and cos 0 are exactly 0 and 1. The entry -sin q
    // comes out as -0.0, which compares equal to 0.
    EXPECT_EQ(ToEigen(Rotation(0, 0, 0)), Eigen::MatrixXd(Matrix3d::Identity()));
    // kPi / 2 is a rounded value whose cosine is about 6e-17 instead of 0, and that lands in a11
    // and a22; hence a bound and no exact comparison.
    EXPECT_LE(MaxAbs(ToEigen(Rotation(0, 0, kPi / 2)) -
                     ToEigen(MakeMatrix(3, 3, {0, -1, 0, 1, 0, 0, 0, 0, 1}))),
              1e-16);
}

TEST(MatrixSetRotation, MatchesTheThreeElementaryRotations) {
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> angle(-kPi, kPi);
    for (int k = 0; k < 50; ++k) {
        const double p = angle(engine), q = angle(engine), r = angle(engine);
        SCOPED_TRACE(testing::Message() << p << " " << q << " " << r);
        EXPECT_LE(MaxAbs(ToEigen(Rotation(p, q, r)) - Reference(p, q, r)), 1e-15);
    }
}

TEST(MatrixSetRotation, AMissingRowIsAnIndexErrorAfterTheRowsBefore) {
    OvMatrix m(2, 3);
    // The rows are written one after the other and row 3 is looked up only in the last pass, so a
    // failing call leaves the first two rows overwritten.
    EXPECT_EQ(ThrownCode([&] { m.SetRotation(0.1, 0.2, 0.3); }), eOvMatrixIndex);
    const Matrix3d reference = Reference(0.1, 0.2, 0.3);
    EXPECT_LE(MaxAbs(ToEigen(m) - reference.topRows(2)), 1e-15);
}

TEST(MatrixGetRotationAngles, GivesTheSecondAngleFirst) {
    double first = 0, second = 0, third = 0;
    // The outputs come in the order q, p, r: a23 = -sin 0.2 gives the first one, 0.2, although 0.2
    // was the second argument of SetRotation.
    Rotation(0.1, 0.2, 0.3).GetRotationAngles(first, second, third);
    EXPECT_NEAR(first, 0.2, 1e-15);
    EXPECT_NEAR(second, 0.1, 1e-15);
    EXPECT_NEAR(third, 0.3, 1e-15);

    std::mt19937 engine(11);
    // The arcsine returns only angles from -pi/2 to pi/2, so q has to stay inside that range to
    // come back as itself. The limit 1.5 also keeps cos q at 0.07 or more, clear of the gimbal
    // branch; p and r may take the full circle because atan2 covers it.
    std::uniform_real_distribution<double> angle(-kPi, kPi), tilt(-1.5, 1.5);
    for (int k = 0; k < 50; ++k) {
        const double p = angle(engine), q = tilt(engine), r = angle(engine);
        SCOPED_TRACE(testing::Message() << p << " " << q << " " << r);
        // The matrix comes from Eigen and not from SetRotation, so a sign error made alike in both
        // directions cannot cancel out.
        MatrixFromEigen(Reference(p, q, r)).GetRotationAngles(first, second, third);
        // Near q = 1.5 the arcsine magnifies a rounding error in a23 by 1 / cos q, about 14, so
        // the bound is wider than for the single case above.
        EXPECT_NEAR(first, q, 1e-13);
        EXPECT_NEAR(second, p, 1e-13);
        EXPECT_NEAR(third, r, 1e-13);
    }
}

// At cos q = 0 only the sum or difference of p and r is fixed: the angles found rebuild the
// same rotation with the third angle 0, also when rounding carries |a23| past 1. (Near the
// gimbal angles the arcsine itself loses half the digits, so the cases are exact there.)
TEST(MatrixGetRotationAngles, GimbalAnglesKeepTheRotation) {
    struct Case {
        const char* name;
        Matrix3d matrix;
    };
    Matrix3d past = ToEigen(Rotation(0.4, kPi / 2, 0.0));
    // Eigen counts from 0, so (1, 2) is a23. The value rounds to two steps past -1; without the
    // clamp the arcsine would return NaN.
    past(1, 2) = -(1.0 + 4e-16);
    // In the first case p - r = 1.0 is what remains: a11 = cos 1.0 and a12 = sin 1.0, so the
    // second angle found is 1.0. At q = -pi/2 it is the sum, -2.0 + 1.1 = -0.9. The case just
    // short of pi/2 has cos q near 1e-12, which still counts as zero.
    const Case cases[] = {
        {"q = pi/2", ToEigen(Rotation(0.7, kPi / 2, -0.3))},
        {"q = -pi/2", ToEigen(Rotation(-2.0, -kPi / 2, 1.1))},
        {"q just short of pi/2", ToEigen(Rotation(0.5, kPi / 2 - 1e-12, 0.2))},
        {"q = pi/2 and r = 0", ToEigen(Rotation(2.9, kPi / 2, 0.0))},
        {"a23 past -1", past},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value 7 is none of the expected results, so an output left unwritten shows up.
        double first = 7, second = 7, third = 7;
        MatrixFromEigen(c.matrix).GetRotationAngles(first, second, third);
        ASSERT_TRUE(std::isfinite(first) && std::isfinite(second));
        EXPECT_EQ(third, 0.0);
        EXPECT_EQ(std::fabs(first), kPi / 2);
        // Matrices are compared because p and r cannot be recovered one by one here. The second
        // angle goes in first, as Reference takes p before q. The bound leaves room for the
        // entries of about 1e-12 that the gimbal branch treats as zero.
        EXPECT_LE(MaxAbs(Reference(second, first, third) - c.matrix), 1e-11);
    }
}

TEST(MatrixGetRotationAngles, MissingRowsAreIndexErrors) {
    double first = 5, second = 5, third = 5;
    const OvMatrix oneRow = MakeMatrix(1, 3, {1, 0, 0});
    EXPECT_EQ(ThrownCode([&] { oneRow.GetRotationAngles(first, second, third); }), eOvMatrixIndex);
    EXPECT_EQ(first, 5.0); // nothing stored

    // Row 2 is read, the first angle is computed from its a23 = -0.5, and only then is row 3 asked
    // for; that order decides which outputs a failing call has changed.
    const OvMatrix twoRows = MakeMatrix(2, 3, {1, 0, 0, 0, 1, -0.5});
    EXPECT_EQ(ThrownCode([&] { twoRows.GetRotationAngles(first, second, third); }), eOvMatrixIndex);
    EXPECT_NEAR(first, std::asin(0.5), 1e-15); // stored before the third row is needed
    EXPECT_EQ(second, 5.0);
    EXPECT_EQ(third, 5.0);
}

// ---------------------------------------------------------------------------------------------
// Frame of three points

TEST(MatrixSetFromThreePoints, AxisParallelPointsGiveTheIdentity) {
    OvMatrix m(3, 3);
    bool ok = false;
    // The differences are (1, 0, 0) and (0, 1, 0), their cross product is (0, 0, 1), and the three
    // become the columns, all without rounding.
    m.SetFromThreePoints(MakeVector({1, 1, 1}), MakeVector({2, 1, 1}), MakeVector({1, 2, 1}), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ToEigen(m), Eigen::MatrixXd(Matrix3d::Identity()));
}

// The reference: x along a - o, z along x cross (b - o), y = z cross x.
TEST(MatrixSetFromThreePoints, MatchesAGramSchmidtFrame) {
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    auto random = [&] {
        return Vector3d(coordinate(engine), coordinate(engine), coordinate(engine));
    };
    for (int k = 0; k < 50; ++k) {
        // Every second triple lies millions of units from the origin. Both sides subtract the same
        // rounded points, so the coarser spacing of such large coordinates does not enter the
        // comparison.
        const Vector3d offset = k % 2 ? Vector3d(5e6, 3e6, 100) : Vector3d::Zero(); // survey
        const Vector3d o = offset + random(), a = offset + random(), b = offset + random();
        const Vector3d x = (a - o).normalized();
        const Vector3d z = x.cross(b - o).normalized();
        Matrix3d expected;
        // The comma initialiser sets the three vectors side by side, as columns, which is how
        // SetFromThreePoints stores its axes.
        expected << x, z.cross(x), z;
        OvMatrix m(3, 3);
        bool ok = false;
        m.SetFromThreePoints(Vec(o), Vec(a), Vec(b), &ok);
        ASSERT_TRUE(ok);
        EXPECT_LE(MaxAbs(ToEigen(m) - expected), 1e-13);
    }
}

TEST(MatrixSetFromThreePoints, DegenerateTriplesFailAndLeaveTheMatrix) {
    struct Case {
        const char* name;
        Vector3d o, a, b;
    };
    // The near-collinear case is judged after normalising: (3, 2e-11, 0) becomes about (1,
    // 6.7e-12, 0), and the 6.7e-12 left beside x is too short. In the last case 1e160 squared is
    // 1e320, beyond the largest double of about 1.8e308, so finite points still have no usable
    // length.
    const Case cases[] = {
        {"a at the origin point", {1, 2, 3}, {1, 2, 3}, {4, 0, 0}},
        {"b at the origin point", {1, 2, 3}, {4, 0, 0}, {1, 2, 3}},
        {"a within the geometric zero", {1, 2, 3}, {1 + 5e-11, 2, 3}, {4, 0, 0}},
        {"b on the line", {0.1, 0.2, 0.3}, {1.1, 1.7, -0.4}, {2.1, 3.2, -1.1}},
        {"b beyond a on the line", {1, 1, 1}, {2, 2, 2}, {7, 7, 7}},
        {"b on the line within the geometric zero", {0, 0, 0}, {1, 0, 0}, {3, 2e-11, 0}},
        {"a NaN coordinate of a", {0, 0, 0}, {1, kNaN, 0}, {0, 1, 0}},
        {"a NaN coordinate of the origin point", {kNaN, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"an infinite coordinate of b", {0, 0, 0}, {1, 0, 0}, {0, kInf, 0}},
        {"a at infinity", {0, 0, 0}, {kInf, kInf, 0}, {0, 1, 0}},
        {"points whose squares overflow", {0, 0, 0}, {1e160, 0, 0}, {0, 1e160, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvMatrix m = MakeMatrix(3, 3, {9, 8, 7, 6, 5, 4, 3, 2, 1});
        const Eigen::MatrixXd before = ToEigen(m);
        // Starts as true, so the false expected below must have been written by the call.
        bool ok = true;
        m.SetFromThreePoints(Vec(c.o), Vec(c.a), Vec(c.b), &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(ToEigen(m), before);
        m.SetFromThreePoints(Vec(c.o), Vec(c.a), Vec(c.b), nullptr); // no flag to set
        EXPECT_EQ(ToEigen(m), before);
    }
}

TEST(MatrixSetFromThreePoints, TooFewRowsAreAnIndexError) {
    OvMatrix m(2, 3);
    bool ok = true;
    EXPECT_EQ(ThrownCode([&] {
                  m.SetFromThreePoints(MakeVector({0, 0, 0}), MakeVector({1, 0, 0}),
                                       MakeVector({0, 1, 0}), &ok);
              }),
              eOvMatrixIndex);
    // The flag is cleared on entry and set only after the last row, so it stays false when row 3
    // throws, although rows 1 and 2 already hold the new frame.
    EXPECT_FALSE(ok);
}

// ---------------------------------------------------------------------------------------------
// Orthonormal frame of two directions

TEST(OrthonormalFrame, GivesUnitAxesWithVInThePlaneOfTheDirections) {
    // v is normalised to (4, 5, 0) / sqrt(41), loses its part along u and is left with (4, 0, 0) /
    // sqrt(41), so it ends as (1, 0, 0). Then w = (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    OvVector u = MakeVector({0, 3, 0}), v = MakeVector({4, 5, 0}), w(3);
    ASSERT_TRUE(OrthonormalFrame(u, v, w, OvGeometricZero));
    EXPECT_EQ(u, MakeVector({0, 1, 0}));
    EXPECT_LE((ToEigen(v) - Vector3d(1, 0, 0)).norm(), 1e-15);
    EXPECT_LE((ToEigen(w) - Vector3d(0, 0, -1)).norm(), 1e-15);
}

TEST(OrthonormalFrame, ShortDirectionsFailUnlessTheLeastLengthIsZero) {
    OvVector u = MakeVector({0, 0, 0}), v = MakeVector({1, 0, 0}), w(3);
    EXPECT_FALSE(OrthonormalFrame(u, v, w, OvGeometricZero));
    EXPECT_EQ(u, MakeVector({0, 0, 0})); // measured before anything changes
    EXPECT_EQ(v, MakeVector({1, 0, 0}));

    OvVector a = MakeVector({1, 1, 0}), b = MakeVector({2, 2, 0}), c(3);
    EXPECT_FALSE(OrthonormalFrame(a, b, c, OvGeometricZero)); // collinear

    // A length of 0 refuses nothing: the zero direction becomes non-finite.
    OvVector p = MakeVector({1, 0, 0}), q = MakeVector({0, 0, 0}), r(3);
    // The length test is strict and 0 < 0 is false, so the zero vector goes on to be divided by
    // its own length.
    EXPECT_TRUE(OrthonormalFrame(p, q, r, 0.0));
    EXPECT_EQ(p, MakeVector({1, 0, 0}));
    EXPECT_TRUE(std::isnan(q[1]) && std::isnan(q[2]) && std::isnan(q[3]));
}

TEST(OrthonormalFrame, SizeErrorsAreThrown) {
    OvVector u = MakeVector({1, 0}), v = MakeVector({0, 1}), w(3);
    // Lengths and the dot product work in two dimensions, so the size is first refused at the
    // cross product.
    EXPECT_EQ(ThrownCode([&] { OrthonormalFrame(u, v, w, 0.0); }), eOvVectorCrossDim);
    OvVector a = MakeVector({1, 0, 0}), b = MakeVector({0, 1, 0}), small(2);
    // The size of w matters only when the finished cross product is assigned to it.
    EXPECT_EQ(ThrownCode([&] { OrthonormalFrame(a, b, small, 0.0); }), eOvVectorAssignDim);
}

// ---------------------------------------------------------------------------------------------
// Perpendicular basis

TEST(PerpendicularBasis, TheArbitraryAxisCases) {
    struct Case {
        const char* name;
        Vector3d n, u, v;
    };
    const double tilt = std::sqrt(0.02 * 0.02 + 1.0);
    const double edge = std::sqrt(1.0 / 4096.0 + 1.0);
    // 1/64 is a power of two and exactly representable, so that case sits on the bound itself; the
    // comparison is strict, so the Z axis is used. For (0.02, 0, 1), u is (0, 0.02, 0) normalised
    // and v = n x u = (-1, 0, 0.02) before normalising.
    const Case cases[] = {
        {"up", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"down", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        // Z as auxiliary axis: u = (0, 0, 1) x n along Y.
        {"x of 0.02", {0.02, 0, 1}, {0, 1, 0}, Vector3d(-1, 0, 0.02) / tilt},
        {"x of exactly 1/64", {1.0 / 64, 0, 1}, {0, 1, 0}, Vector3d(-1, 0, 1.0 / 64) / edge},
        // Y as auxiliary axis: u = (0, 1, 0) x n.
        {"both below 1/64",
         {0.01, 0.01, 1},
         Vector3d(1, 0, -0.01).normalized(),
         Vector3d(-0.0001, 1.0001, -0.01).normalized()},
        {"long normal", {0, 0, 40}, {1, 0, 0}, {0, 1, 0}},
        {"a normal of 1e100", {3e100, 0, 4e100}, {0, 1, 0}, {-0.8, 0, 0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OvVector u(3), v(3);
        ASSERT_TRUE(PerpendicularBasis(u, v, Vec(c.n)));
        EXPECT_LE((ToEigen(u) - c.u).norm(), 1e-15);
        EXPECT_LE((ToEigen(v) - c.v).norm(), 1e-15);
    }
}

TEST(PerpendicularBasis, GivesARightHandedOrthonormalSet) {
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> coordinate(-3, 3);
    for (int k = 0; k < 100; ++k) {
        Vector3d n(coordinate(engine), coordinate(engine), coordinate(engine));
        // Coordinates reach 3 in size, so scaled by 0.004 they stay within 0.012, below 1/64 =
        // 0.015625.
        if (k % 4 == 0) n.head<2>() *= 0.004; // near the Z axis: Y is the auxiliary axis
        SCOPED_TRACE(testing::Message() << n.transpose());
        OvVector u(3), v(3);
        ASSERT_TRUE(PerpendicularBasis(u, v, Vec(n)));
        const Vector3d eu = ToEigen(u), ev = ToEigen(v);
        EXPECT_NEAR(eu.norm(), 1.0, 1e-15);
        EXPECT_NEAR(ev.norm(), 1.0, 1e-15);
        // u x v equals the unit normal only for perpendicular axes in right-handed order, so this
        // one comparison covers both.
        EXPECT_LE((eu.cross(ev) - n.normalized()).norm(), 1e-14);
        const bool nearZ = std::fabs(n.x()) < 1.0 / 64 && std::fabs(n.y()) < 1.0 / 64;
        // u is a cross product with the auxiliary axis and so has no part along it; a wrong choice
        // of axis would show here.
        EXPECT_NEAR(eu.dot(nearZ ? Vector3d::UnitY() : Vector3d::UnitZ()), 0.0, 1e-15);
    }
}

// A normal of no direction, one that is no number, or one so long that its square overflows.
TEST(PerpendicularBasis, NormalsWithoutADirectionFailAndLeaveTheVectors) {
    // (0, 0.01, 0) is long enough to have a direction, but both its x and y are below 1/64, so the
    // Y axis is chosen, which is parallel to it, and the cross product vanishes.
    const Vector3d normals[] = {{0, 0, 0},    {0, 0, 5e-11}, {0, 0.01, 0},
                                {kInf, 0, 1}, {0, 0, kInf},  {kNaN, 0, 1},
                                {0, 0, kNaN}, {1e160, 0, 1}, {0, 0, 1e160}};
    for (const Vector3d& n : normals) {
        SCOPED_TRACE(testing::Message() << n.transpose());
        OvVector u = MakeVector({1, 2, 3}), v = MakeVector({4, 5, 6});
        EXPECT_FALSE(PerpendicularBasis(u, v, Vec(n)));
        EXPECT_EQ(u, MakeVector({1, 2, 3}));
        EXPECT_EQ(v, MakeVector({4, 5, 6}));
    }
}

TEST(PerpendicularBasis, SizeErrorsAreThrown) {
    OvVector u(3), v(3), shortU(2);
    // u is assigned only after both axes are computed, so its wrong size comes up last; the size
    // of the normal is tested first.
    EXPECT_EQ(ThrownCode([&] {
                  PerpendicularBasis(shortU, v, MakeVector({0, 0, 1}));
              }),
              eOvVectorAssignDim);
    EXPECT_EQ(ThrownCode([&] { PerpendicularBasis(u, v, MakeVector({0, 1})); }), eOvVectorCrossDim);
}

} // namespace
