#include "ovpointrect.h"

#include "ovunits.h"
#include "winseam_debug.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// min X, min Y, max X, max Y.
using Bounds = std::array<double, 4>;

Bounds BoundsOf(const OvPointRect& r) {
    return {r.GetMinX(), r.GetMinY(), r.GetMaxX(), r.GetMaxY()};
}

TEST(OvPointRect, FourValuesAreNormalisedSixAreTakenAsTheyAre) {
    EXPECT_EQ(BoundsOf(OvPointRect(5, 1, 2, 4)), (Bounds{2, 1, 5, 4}));
    const OvPointRect six(2, 4, 7, 5, 1, 9);
    EXPECT_EQ(BoundsOf(six), (Bounds{2, 4, 5, 1}));
    EXPECT_EQ(six.MinCorner().GetZ(), 7.0);
    EXPECT_EQ(six.GetDepth(), 2.0);
    EXPECT_EQ(BoundsOf(OvPointRect()), (Bounds{0, 0, 0, 0}));
}

TEST(OvPointRect, CornersBuiltFromPointsKeepTheirRecords) {
    OvPoint a(7, 10, 1, 3, 7), b(8, 2, 6, -1, 3);
    a.SetName("left");
    b.SetName("right");
    const OvPointRect r(a, b);
    // X exchanged, Y kept: the records stay in place, only the values move.
    EXPECT_EQ(BoundsOf(r), (Bounds{2, 1, 10, 6}));
    EXPECT_EQ(r.MinCorner().GetNumber(), 7u);
    EXPECT_STREQ(r.MinCorner().GetName().GetText(), "left");
    EXPECT_EQ(r.MaxCorner().GetMask(), 3);
    EXPECT_EQ(r.GetWidth(), 8.0);
    EXPECT_EQ(r.GetHeight(), 5.0);

    OvPoint centre;
    r.GetCenter(centre);
    EXPECT_EQ(centre.GetNumber(), 7u);
    EXPECT_EQ(centre.GetX(), 6.0);
    EXPECT_EQ(centre.GetY(), 3.5);
    EXPECT_EQ(centre.GetZ(), 1.0);

    OvPointRect copy(r), assigned;
    assigned.Assign(r);
    EXPECT_EQ(BoundsOf(copy), BoundsOf(r));
    EXPECT_STREQ(assigned.MaxCorner().GetName().GetText(), "right");
}

TEST(OvPointRect, NormaliseExchangesValuesOrderCornersExchangesRecords) {
    OvPointRect normalised(5, 1, 0, 2, 4, 0), ordered(5, 1, 0, 2, 4, 0);
    normalised.MinCorner().SetNumber(1);
    ordered.MinCorner().SetNumber(1);
    normalised.Normalize();
    EXPECT_EQ(BoundsOf(normalised), (Bounds{2, 1, 5, 4}));
    EXPECT_EQ(normalised.MinCorner().GetNumber(), 1u);
    ordered.OrderCorners();
    EXPECT_EQ(BoundsOf(ordered), (Bounds{2, 4, 5, 1}));
    EXPECT_EQ(ordered.MaxCorner().GetNumber(), 1u);

    OvPointRect set;
    set.MinCorner().SetZ(3);
    set.Set(4, 9, 1, 2);
    EXPECT_EQ(BoundsOf(set), (Bounds{1, 2, 4, 9}));
    EXPECT_EQ(set.MinCorner().GetZ(), 3.0);
}

TEST(OvPointRect, CoordinateAccessorsWriteTheCorners) {
    OvPointRect r(0, 0, 4, 4);
    r.MinX() = -1.5;
    r.MaxY() += 2;
    r.MinY() = r.MaxY();
    EXPECT_EQ(BoundsOf(r), (Bounds{-1.5, 6, 4, 6}));
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    r.GetBounds(minX, minY, maxX, maxY);
    EXPECT_EQ((Bounds{minX, minY, maxX, maxY}), BoundsOf(r));
    r.Inflate(1);
    EXPECT_EQ(BoundsOf(r), (Bounds{-2.5, 5, 5, 7}));
    r.Deflate(0.5);
    EXPECT_EQ(BoundsOf(r), (Bounds{-2, 5.5, 4.5, 6.5}));
}

TEST(OvPointRect, ContainsIncludesTheBorderAndWorksUnnormalised) {
    const OvPointRect normal(0, 0, 2, 3), inverted(2, 3, 0, 0, 0, 0);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{1, 1, true},     {0, 0, true},   {2, 3, true},     {0, 1.5, true},
                 {2.01, 1, false}, {1, -1, false}, {-0.1, 3, false}, {1, 3.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const OvPoint p(1, c.x, c.y, 99);
        EXPECT_EQ(normal.Contains(p), c.inside);
        EXPECT_EQ(inverted.Contains(p), c.inside);
    }
}

TEST(OvPointRect, RectanglesThatShareAnEdgeOverlap) {
    const OvPointRect r(0, 0, 2, 2);
    const struct {
        const char* name;
        OvPointRect other;
        bool overlaps;
    } cases[] = {
        {"inside", OvPointRect(0.5, 0.5, 1, 1), true},
        {"around", OvPointRect(-1, -1, 3, 3), true},
        {"right edge", OvPointRect(2, 0, 3, 2), true},
        {"left edge", OvPointRect(-1, 0, 0, 2), true},
        {"corner", OvPointRect(2, 2, 3, 3), true},
        {"right of it", OvPointRect(2.5, 0, 3, 2), false},
        {"below", OvPointRect(0, -3, 2, -0.1), false},
        {"x only", OvPointRect(0, 5, 2, 6), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

TEST(OvPointRect, EqualityIgnoresZAndTheOtherFields) {
    OvPointRect a(1, 2, 5, 3, 4, 6), b(1, 2, -5, 3, 4, 0);
    b.MinCorner().SetNumber(9);
    EXPECT_TRUE(a == b);
    b.MaxY() = 4.5;
    EXPECT_FALSE(a == b);
}

TEST(OvPointRect, SumsAndDifferencesAreCornerByCorner) {
    OvPointRect a(1, 2, 7, 3, 4, 7), b(10, 20, 1, 30, 40, 1);
    a.MinCorner().SetNumber(5);
    const OvPointRect sum = a + b, difference = a - b;
    EXPECT_EQ(BoundsOf(sum), (Bounds{11, 22, 33, 44}));
    EXPECT_EQ(sum.MinCorner().GetNumber(), 0u);
    EXPECT_EQ(sum.MinCorner().GetZ(), 0.0);
    // Not normalised.
    EXPECT_EQ(BoundsOf(difference), (Bounds{-9, -18, -27, -36}));
}

TEST(IntersectIntervals, EqualEndsKeepTheFirstIntervalsHighEndFirst) {
    const struct {
        double a1, b1, a2, b2, lo, hi;
    } cases[] = {
        {0, 2, 1, 3, 1, 2}, {0, 1, 2, 3, 0, 0}, {0, 1, 1, 2, 0, 0},
        {1, 2, 0, 1, 1, 1}, {0, 2, 1, 1, 1, 1}, {2, 0, 3, 1, 1, 2},
        {0, 4, 1, 2, 1, 2}, {5, 6, 0, 1, 0, 0}, {-3, -1, -2, 5, -2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.a1 << ", " << c.b1 << "] and [" << c.a2 << ", " << c.b2 << "]");
        double lo = 99, hi = 99;
        IntersectIntervals(lo, hi, c.a1, c.b1, c.a2, c.b2);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST(IntersectIntervals, SwapHelpersExchangeOnlyWhenStrictlyGreater) {
    double a = 2, b = 1;
    EXPECT_TRUE(SwapIfGreater(a, b));
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_FALSE(SwapIfGreater(a, b));
    double c = 3, d = 3;
    EXPECT_FALSE(SwapIfGreater(c, d));

    IntervalEnd e1{IntervalEnd::FirstHigh, 1.0}, e2{IntervalEnd::SecondLow, 1.0};
    EXPECT_FALSE(SwapRecordsIfGreater(e1, e2));
    EXPECT_FALSE(e1 > e2);
    e1.value = 1.5;
    EXPECT_TRUE(e1 > e2);
    EXPECT_TRUE(SwapRecordsIfGreater(e1, e2));
    EXPECT_EQ(e1.tag, IntervalEnd::SecondLow);
    EXPECT_EQ(e2.value, 1.5);
}

TEST(OvPointRect, IntersectionOfRectangles) {
    const OvPointRect r(0, 0, 4, 4);
    EXPECT_EQ(BoundsOf(r.Intersect(OvPointRect(2, 1, 6, 3))), (Bounds{2, 1, 4, 3}));
    EXPECT_EQ(BoundsOf(r.Intersect(OvPointRect(5, 5, 6, 6))), (Bounds{0, 0, 0, 0}));
    // Disjoint in X only: that axis gives 0 and 0.
    EXPECT_EQ(BoundsOf(r.Intersect(OvPointRect(5, 1, 6, 2))), (Bounds{0, 1, 0, 2}));
    EXPECT_EQ(BoundsOf(r.IntersectXUnionY(OvPointRect(2, -1, 6, 3))), (Bounds{2, -1, 4, 4}));
    // Neither normalised nor tested for emptiness.
    EXPECT_EQ(BoundsOf(r.IntersectXUnionY(OvPointRect(5, 1, 6, 2))), (Bounds{5, 0, 4, 4}));
}

TEST(OvPointRect, ConvertLengthScalesEveryCoordinateOfBothCorners) {
    OvPointRect r(1000, 2000, 10, 3000, 4000, 20);
    r.MinCorner().SetDx(5);
    EXPECT_EQ(&ConvertLength(r, eOvMillimetre, eOvMetre), &r);
    EXPECT_EQ(BoundsOf(r), (Bounds{1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(r.MinCorner().GetZ(), 0.01);
    EXPECT_DOUBLE_EQ(r.MaxCorner().GetZ(), 0.02);
    EXPECT_EQ(r.MinCorner().GetDx(), 5.0);
}

TEST(OvPointRect, PrintTracesTheCaptionAsTextThenTheCorners) {
    const OvPointRect r(1, 2, 3, 4.5, 5.25, -6);
    winseam::DebugCapture capture;
    r.Print("area %s %d");
    EXPECT_EQ(capture.Text(), "area %s %d1.0000, 2.0000, 3.0000 - 4.5000, 5.2500, -6.0000");
    EXPECT_EQ(capture.Calls(), 2);
    capture.Clear();
    r.Print(nullptr);
    EXPECT_EQ(capture.Calls(), 1);
}

} // namespace
