/*
 * Checks the angle, power, range, swap and orientation helpers against known results and against
 * slower or independent calculations. Tables of cases drive the end points and special inputs, and
 * SCOPED_TRACE names the case that failed. Comparison is exact where the expected double can be
 * reached exactly, and within a tolerance where two ways of calculating round differently. The
 * tests share only a constant and a reference loop, so their order does not matter.
 */
#include "ov3dmath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

// Has to be the same double as Ov3dTwoPi, because the end-point cases compare with EXPECT_EQ.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The turn-by-turn normalisation the angles were first brought into range with; it ends only
// for angles of moderate size.
double TurnByTurn(double angle) {
    if (angle < 0) {
        do
            angle += kTwoPi;
        while (angle < 0);
    } else {
        // The strict comparison leaves exactly one turn as it is, so 2 pi stays 2 pi and is not
        // reduced to 0.
        while (angle > kTwoPi)
            angle -= kTwoPi;
    }
    return angle;
}

TEST(NormalizeAngle, KeepsTheEndPointsOfTheTurn) {
    struct Case {
        double angle, expected;
    };
    // -1e-20 expects a full turn because adding 2 pi to so small a number rounds to 2 pi itself.
    const Case cases[] = {
        {-0.5, kTwoPi - 0.5}, {0.0, 0.0},       {kTwoPi, kTwoPi}, {2 * kTwoPi, kTwoPi},
        {7 * kTwoPi, kTwoPi}, {-kTwoPi, 0.0},   {-3 * kTwoPi, 0}, {1.0, 1.0},
        {kTwoPi + 1, 1.0},    {-1e-20, kTwoPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const double result = NormalizeAngle(c.angle);
        EXPECT_EQ(result, c.expected);
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit needs its own check; fmod gives
        // -0 for -2 pi.
        EXPECT_FALSE(std::signbit(result));
    }
}

TEST(NormalizeAngle, AgreesWithTheTurnByTurnLoop) {
    std::mt19937 engine(23);
    std::uniform_real_distribution<double> angle(-2000.0, 2000.0);
    for (int k = 0; k < 2000; ++k) {
        const double a = angle(engine);
        SCOPED_TRACE(a);
        // The loop rounds at each turn, about 318 times for an angle of 2000, so the allowed
        // difference grows with the angle.
        EXPECT_NEAR(NormalizeAngle(a), TurnByTurn(a), 1e-11 * std::max(1.0, std::fabs(a)));
    }
}

TEST(NormalizeAngle, EndsForHugeAnglesAndGivesNaNForNonFiniteOnes) {
    for (double a : {1e17, -1e17, 1e300, -1e300, DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(a);
        const double result = NormalizeAngle(a);
        EXPECT_GE(result, 0.0);
        EXPECT_LE(result, kTwoPi);
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double a : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(a);
        EXPECT_TRUE(std::isnan(NormalizeAngle(a)));
    }
}

TEST(Power, SquaresItsWayToEveryIntegerExponent) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    // INT_MIN has no positive int counterpart; its magnitude 2^31 squares 2 up to infinity, and 1
    // / infinity gives the expected 0.
    const Case cases[] = {{2, -2, 0.25},         {5, 0, 1},       {0, 0, 1},
                          {3, 5, 243},           {-2, 3, -8},     {-2, 4, 16},
                          {0.5, 10, 1.0 / 1024}, {2, 62, 0x1p62}, {2, INT_MIN, 0},
                          {1, INT_MAX, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "^" << c.n);
        EXPECT_EQ(Power(c.x, c.n), c.expected);
    }
    for (int n = -20; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(Power(1.1, n), std::pow(1.1, n), 1e-14 * std::pow(1.1, n));
    }
}

TEST(Ov3dHelpers, RangeTestIncludesItsBoundsAndSwapExchanges) {
    EXPECT_TRUE(IsInRange(1, 1, 2));
    EXPECT_TRUE(IsInRange(2, 1, 2));
    EXPECT_FALSE(IsInRange(2.5, 1, 2));
    double a = 1, b = 2;
    SwapValues(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);
}

TEST(Ccw, GivesTheTurnAndOrdersCollinearPoints) {
    struct Case {
        const char* what;
        OvPoint3d p0, p1, p2;
        int expected;
    };
    // Collinear cases have equal cross products, so the later rules decide. For "first between",
    // d1 = (-1, 0) and d2 = (1, 0) give the product -1, hence clockwise; for "second between", the
    // squared lengths 1 < 4 give counter-clockwise.
    const Case cases[] = {
        {"left turn", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, OvCcwCounterClockwise},
        {"right turn", {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, OvCcwClockwise},
        {"three equal points", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, OvCcwOnSegment},
        {"third on the segment", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, OvCcwOnSegment},
        {"third at the segment's end", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, OvCcwOnSegment},
        {"second between", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, OvCcwCounterClockwise},
        {"first between", {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, OvCcwClockwise},
        {"first between, vertical", {0, 1, 0}, {0, 0, 0}, {0, 2, 0}, OvCcwClockwise},
        {"z takes no part", {0, 0, 5}, {1, 0, -5}, {1, 1, 9}, OvCcwCounterClockwise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ccw(c.p0, c.p1, c.p2), c.expected);
    }
}

} // namespace
