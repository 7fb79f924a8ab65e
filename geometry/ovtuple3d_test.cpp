/*
 * Checks the point and vector types by exact comparison where doubles hold the results, and
 * against Eigen within small tolerances for random input. ElementsOf turns a tuple into an array,
 * so w is compared together with x, y and z. WithW plants an unusual w in an operand, which lets a
 * test tell an operation that sets w from one that keeps it. The tests share no state and can run
 * in any order.
 */
#include "ovtuple3d.h"

#include "test3d.h"
#include "testtrace.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// x, y, z, w.
using Elements = std::array<double, 4>;

Elements ElementsOf(const OvTuple3d& t) {
    return {t.GetElem(0), t.GetElem(1), t.GetElem(2), t.GetElem(3)};
}

// A tuple whose w is neither 0 nor 1, to show which operations keep it.
template <class T> T WithW(T t, double w) {
    // The parameter is a copy, so the caller's tuple keeps its w, and the result keeps the type T
    // that selects the point or the vector operators.
    t[3] = w;
    return t;
}

// The order in which the three arguments draw from the engine is left to the compiler, so
// comparisons must hold for any vector in the range.
Eigen::Vector3d RandomVector(std::mt19937& engine) {
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    return Eigen::Vector3d(value(engine), value(engine), value(engine));
}

TEST(OvTuple3d, TheFirstConstructorArgumentIsW) {
    OvTuple3d t(1, 2, 3, 4);
    EXPECT_EQ(ElementsOf(t), (Elements{2, 3, 4, 1}));
    EXPECT_EQ(t.GetX(), 2.0);
    // X() and the index both write into the tuple: {2, 3, 4, 1} becomes {7, 3, 8, 9}, with y alone
    // untouched.
    t.X() = 7;
    t[2] = 8;
    t[3] = 9;
    EXPECT_EQ(ElementsOf(t), (Elements{7, 3, 8, 9}));
    EXPECT_EQ(ElementsOf(OvPoint3d()), (Elements{0, 0, 0, 1}));
    EXPECT_EQ(ElementsOf(OvVector3d()), (Elements{0, 0, 0, 0}));
    EXPECT_EQ(ElementsOf(Ov3dYAxis), (Elements{0, 1, 0, 0}));
}

TEST(OvTuple3d, TheOperationFixesTheKindOfTheResult) {
    // Operands with odd w values: the result's w comes from the operation, not from them.
    const OvPoint3d p = WithW(OvPoint3d(1, 2, 3), 0.5);
    const OvPoint3d q = WithW(OvPoint3d(4, 6, 8), 0.25);
    const OvVector3d v = WithW(OvVector3d(1, 1, 2), 0.75);
    const OvVector3d u = WithW(OvVector3d(2, 0, -1), 3.0);
    struct Case {
        const char* what;
        OvTuple3d result;
        Elements expected;
    };
    // Small whole numbers and halves are exact in doubles, so the results can be compared with ==.
    // The cross product of (1, 1, 2) and (2, 0, -1) is (1*-1 - 2*0, 2*2 - 1*-1, 1*0 - 1*2) = (-1,
    // 5, -2).
    const Case cases[] = {
        {"point + vector", p + v, {2, 3, 5, 1}},
        {"point - vector", p - v, {0, 1, 1, 1}},
        {"point - point", q - p, {3, 4, 5, 0}},
        {"vector + point", v + p, {2, 3, 5, 1}},
        {"vector + vector", v + u, {3, 1, 1, 0}},
        {"vector - vector", v - u, {-1, 1, 3, 0}},
        {"negation", -v, {-1, -1, -2, 0}},
        {"vector * number", v * 2.0, {2, 2, 4, 0}},
        {"number * vector", 2.0 * v, {2, 2, 4, 0}},
        {"vector / number", v / 2.0, {0.5, 0.5, 1, 0}},
        {"position vector", p.ToVector(), {1, 2, 3, 0}},
        {"cross product", v.Cross(u), {-1, 5, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ElementsOf(c.result), c.expected);
    }
}

TEST(OvTuple3d, InPlaceOperatorsChangeXYZAndKeepW) {
    OvPoint3d p = WithW(OvPoint3d(1, 2, 3), 0.5);
    p += OvVector3d(1, 1, 1);
    EXPECT_EQ(ElementsOf(p), (Elements{2, 3, 4, 0.5}));
    p -= OvVector3d(2, 2, 2);
    EXPECT_EQ(ElementsOf(p), (Elements{0, 1, 2, 0.5}));

    OvVector3d v = WithW(OvVector3d(2, 4, 6), 0.5);
    v *= 3.0;
    EXPECT_EQ(ElementsOf(v), (Elements{6, 12, 18, 0.5}));
    v /= 6.0;
    EXPECT_EQ(ElementsOf(v), (Elements{1, 2, 3, 0.5}));
    v += OvVector3d(1, 0, 0);
    v -= OvVector3d(0, 0, 1);
    EXPECT_EQ(ElementsOf(v), (Elements{2, 2, 2, 0.5}));
    v.Normalize();
    // Only w is compared here, since normalizing (2, 2, 2) gives components that doubles cannot
    // hold exactly.
    EXPECT_EQ(v.GetElem(3), 0.5);
    // The cross product in place is a vector again.
    v = WithW(OvVector3d(1, 0, 0), 0.5);
    v.CrossAssign(Ov3dYAxis);
    EXPECT_EQ(ElementsOf(v), (Elements{0, 0, 1, 0}));
}

TEST(OvTuple3d, ProductsLengthsAndDistancesMatchEigen) {
    std::mt19937 engine(3);
    for (int k = 0; k < 20; ++k) {
        const Eigen::Vector3d a = RandomVector(engine), b = RandomVector(engine);
        SCOPED_TRACE(k);
        const OvVector3d va = Vector3dFromEigen(a), vb = Vector3dFromEigen(b);
        // Components stay within 10, so products reach 100, where neighbouring doubles lie about
        // 1.4e-14 apart. That is why products get a wider tolerance than unit vectors.
        EXPECT_LE(MaxDeviation(va.Cross(vb), a.cross(b)), 1e-13);
        EXPECT_NEAR(Dot(va, vb), a.dot(b), 1e-13);
        EXPECT_NEAR(Length(va), a.norm(), 1e-14);
        EXPECT_LE(MaxDeviation(Normalized(va), a.normalized()), 1e-15);
        EXPECT_NEAR(Distance(Point3dFromEigen(a), Point3dFromEigen(b)), (a - b).norm(), 1e-13);
    }
    // w takes no part in a distance.
    EXPECT_EQ(Distance(OvPoint3d(), OvVector3d(3, 4, 12)), 13.0);
    EXPECT_EQ(OvPoint3d(3, 4, 12).Distance(OvVector3d()), 13.0);
}

TEST(OvTuple3dAngle, IsExactAtZeroAndPiAndKeepsSmallAngles) {
    const OvVector3d v(0.1, 0.2, 0.3);
    struct Case {
        const char* what;
        OvVector3d a, b;
        double angle;
    };
    const Case cases[] = {
        {"itself", v, v, 0.0},
        {"a positive multiple", v, v * 7.0, 0.0},
        {"its negation", v, -v, kPi},
        {"a perpendicular one", Ov3dXAxis, Ov3dZAxis, kPi / 2},
        // acos of the cosine loses this angle entirely.
        {"one a nanoradian apart", Ov3dXAxis, OvVector3d(1, 1e-9, 0), 1e-9},
        {"a zero vector", Ov3dXAxis, OvVector3d(), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixed part bounds the zero angles, where a relative tolerance would vanish; the
        // other part grows with the angle. For 1e-9 the two add up to 2e-24, for pi to about
        // 3e-15.
        EXPECT_NEAR(c.a.Angle(c.b), c.angle, 1e-24 + 1e-15 * c.angle);
        EXPECT_EQ(Angle(c.a, c.b), c.a.Angle(c.b));
    }
    for (double t = 0.0; t <= kPi; t += 0.1) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Angle(Ov3dXAxis, OvVector3d(std::cos(t), std::sin(t), 0)), t, 1e-15);
    }
}

TEST(OvTuple3dAngle, AVectorDoesNotDifferInDirectionFromItself) {
    // Vectors whose cosine with themselves does not come out as exactly 1.
    const std::vector<OvVector3d> vectors = {{0.1, 0.2, 0.3},   {1e-3, 7, -3},   {1, 1, 1},
                                             {0.7, -0.3, 1e-5}, {123.4, 5.6, 7}, {3, 4, 0}};
    for (const OvVector3d& v : vectors) {
        SCOPED_TRACE(testing::Message() << v.x << " " << v.y << " " << v.z);
        EXPECT_FALSE(v.DiffersInDirection(v, 1e-10));
        EXPECT_FALSE(v.DiffersInDirection(v * 3.0, 1e-10));
        // The opposite vector counts as another direction, though it lies on the same line.
        EXPECT_TRUE(v.DiffersInDirection(-v, 1e-10));
    }
    // Its length of 1e-11 is below the tolerance of 1e-10, so it has no direction to differ in,
    // whichever operand it is, although it is perpendicular to the y axis.
    const OvVector3d shortOne(1e-11, 0, 0);
    EXPECT_FALSE(Ov3dYAxis.DiffersInDirection(shortOne, 1e-10));
    EXPECT_FALSE(shortOne.DiffersInDirection(Ov3dYAxis, 1e-10));
    EXPECT_TRUE(Ov3dXAxis.DiffersInDirection(OvVector3d(1, 1e-6, 0), 1e-7));
    EXPECT_FALSE(Ov3dXAxis.DiffersInDirection(OvVector3d(1, 1e-8, 0), 1e-7));
}

TEST(OvTuple3d, PerpendicularAndUnitTestsIncludeTheirBounds) {
    // With the x axis the dot product is the other vector's x: 0.25 passes at tolerance 0.5, while
    // 0.5 itself does not. A test on the cosine, about 0.447 for the second vector, would not fit
    // these results.
    EXPECT_TRUE(Ov3dXAxis.IsPerpendicular(OvVector3d(0.25, 1, 0), 0.5));
    EXPECT_FALSE(Ov3dXAxis.IsPerpendicular(OvVector3d(0.5, 1, 0), 0.5));
    // Lengths 0.5 and 1.5 are both exactly 0.5 away from 1 and still pass; 1.75 is 0.75 away.
    EXPECT_TRUE(OvVector3d(0.5, 0, 0).IsUnit(0.5));
    EXPECT_TRUE(OvVector3d(0, 1.5, 0).IsUnit(0.5));
    EXPECT_FALSE(OvVector3d(0, 0, 1.75).IsUnit(0.5));
    EXPECT_TRUE(Normalized(OvVector3d(3, -4, 12)).IsUnit(1e-15));
}

TEST(OvTuple3d, WeightedMeanLiesAtTheShareOfTheSecondWeight) {
    // For x this is (1*1 + 5*3) / (1 + 3) = 4, three quarters of the way from 1 to 5.
    const OvPoint3d mean = WeightedMean(OvPoint3d(1, 2, 3), OvPoint3d(5, 10, 15), 1.0, 3.0);
    EXPECT_EQ(ElementsOf(mean), (Elements{4, 8, 12, 1}));
    // Weights that add up to 0 give NaN, not one of the points.
    EXPECT_TRUE(std::isnan(WeightedMean(OvPoint3d(), OvPoint3d(1, 1, 1), 0, 0).x));
}

TEST(OvTuple3d, PrintTracesTheCaptionAsTextThenTheElements) {
    TraceLines trace;
    // The percent signs must come out unchanged, so the caption may not be used as a format. The
    // 0.5 given first is w and is printed last.
    OvTuple3d(0.5, 1, -2, 3.25).Print("tuple %s %d");
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"tuple %s %d", "[ 1.00000 -2.00000  3.25000 0.50000]"}));
    trace.Clear();
    // A null caption leaves out its line, and the elements are still traced.
    OvPoint3d(0, 0, -1).Print(nullptr);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"[ 0.00000  0.00000 -1.00000 1.00000]"}));
}

} // namespace
