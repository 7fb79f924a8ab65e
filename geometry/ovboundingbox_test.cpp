/*
 * Checks the interval overlap test, the 2D and 3D boxes, the running mean point and the 3D
 * self-test against fixed numbers. Each test builds its own objects and drives them through a
 * short sequence of calls, checking the state in between. The expected values are mostly small
 * whole numbers that a double holds exactly, so they are compared with EXPECT_EQ and no tolerance.
 * Traced text is collected in a TraceLines object and compared as a whole list, so an extra,
 * missing or reordered line fails too.
 */
#include "ovboundingbox.h"

#include "ov3dselftest.h"
#include "ovmeanpoint3d.h"
#include "ovtuple3d.h"
#include "testtrace.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// xmin, ymin, zmin, xmax, ymax, zmax.
using Bounds = std::array<double, 6>;

// Packs the six bounds in the order of Bounds so that one EXPECT_EQ compares them all. The count
// is left out and needs a check of its own.
Bounds BoundsOf(const OvBoundingBox3d& b) {
    return {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax};
}

OvBoundingBox3d Cube(double lo, double hi) {
    return OvBoundingBox3d(lo, lo, lo, hi, hi, hi);
}

TEST(IntervalsOverlap, TouchingIntervalsOverlapOnlyWithNeighbours) {
    struct Case {
        double lo1, hi1, lo2, hi2;
        bool withNeighbour, expected;
    };
    // Touching and overlapping pairs come in both orders, since the result must not depend on
    // which interval is named first. The last two rows are single points: [1, 1] meets itself only
    // with neighbours, so without them a box that is flat on an axis does not overlap even itself.
    const Case cases[] = {
        {0, 1, 1, 2, true, true},   {0, 1, 1, 2, false, false}, {1, 2, 0, 1, true, true},
        {1, 2, 0, 1, false, false}, {0, 2, 1, 3, false, true},  {1, 3, 0, 2, false, true},
        {0, 1, 2, 3, true, false},  {2, 3, 0, 1, true, false},  {0, 3, 1, 2, false, true},
        {1, 1, 1, 1, true, true},   {1, 1, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.lo1 << ", " << c.hi1 << "] [" << c.lo2 << ", "
                                        << c.hi2 << "] " << c.withNeighbour);
        EXPECT_EQ(IntervalsOverlap(c.lo1, c.hi1, c.lo2, c.hi2, c.withNeighbour), c.expected);
    }
}

TEST(OvBoundingBox2d, AnEmptyBoxTakesItsFirstPointAsMinAndMax) {
    OvBoundingBox2d box;
    EXPECT_FALSE(box.IsValid());
    EXPECT_EQ(box.xmin, DBL_MAX);
    EXPECT_EQ(box.ymax, -DBL_MAX);
    // The first point has to move both bounds of an axis: 3 is below DBL_MAX and also above
    // -DBL_MAX. If the max were tested only when the min had not moved, xmax would stay at
    // -DBL_MAX and the box would stay invalid.
    box.AddPoint(3, -4);
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box.GetDx(), 0.0);
    EXPECT_EQ(box.Dy(), 0.0);
    // Here x = 1 moves only xmin and y = 2 only ymax, which gives 1..3 and -4..2.
    box.AddPoint(1, 2);
    EXPECT_EQ(box.xmin, 1.0);
    EXPECT_EQ(box.xmax, 3.0);
    EXPECT_EQ(box.ymin, -4.0);
    EXPECT_EQ(box.ymax, 2.0);
    box.Reset();
    EXPECT_FALSE(box.IsValid());
}

TEST(OvBoundingBox2d, CornersAreSortedPerAxisAndTouchingBoxesOverlapWithNeighbours) {
    // Only x arrives in descending order, so 3 and 1 are swapped while y keeps 1 and 2; sorting
    // whole corners instead of single axes would not give this box.
    const OvBoundingBox2d sorted(3, 1, 1, 2);
    EXPECT_EQ(sorted.xmin, 1.0);
    EXPECT_EQ(sorted.xmax, 3.0);
    EXPECT_EQ(sorted.ymin, 1.0);
    EXPECT_EQ(sorted.ymax, 2.0);

    // The box touching shares just the corner (1, 1) with a, while apart leaves a gap of 1 on both
    // axes, which withNeighbour does not bridge.
    const OvBoundingBox2d a(0, 0, 1, 1), touching(1, 1, 2, 2), apart(2, 2, 3, 3);
    EXPECT_TRUE(a.Overlaps(touching, true));
    EXPECT_FALSE(a.Overlaps(touching, false));
    EXPECT_FALSE(a.Overlaps(apart, true));
    EXPECT_FALSE(apart.Overlaps(a, false));
    // Both axes are required.
    EXPECT_FALSE(a.Overlaps(OvBoundingBox2d(0.5, 5, 0.7, 6), true));
}

TEST(OvBoundingBox2d, PrintTracesTheBoundsOrInvalid) {
    TraceLines trace;
    OvBoundingBox2d().Print(nullptr);
    EXPECT_EQ(trace.Lines(), (Lines{"OvBoundingBox2d ", " invalid"}));
    trace.Clear();
    // The %d in the caption must come out as it stands: the caption is inserted as text and is not
    // itself a format.
    OvBoundingBox2d(1, 2, 4, 3.5).Print("area %d");
    EXPECT_EQ(trace.Lines(),
              (Lines{"OvBoundingBox2d area %d", "xy min: 1.000000 2.000000; max: 4.000000 3.500000",
                     "x*y:  3.000000 1.500000"}));
}

TEST(OvBoundingBox3d, AddPointCountsEveryCallAndExtentsFollowTheBounds) {
    OvBoundingBox3d box;
    EXPECT_FALSE(box.IsValid());
    EXPECT_EQ(box.count, 0);
    box.AddPoint(1, 2, 3);
    box.AddPoint(OvPoint3d(4, 0, 5));
    box.AddPoint(2, 1, 4); // inside: no bound moves
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box.count, 3);
    EXPECT_EQ(BoundsOf(box), (Bounds{1, 0, 3, 4, 2, 5}));
    EXPECT_EQ(box.GetDx(), 3.0);
    EXPECT_EQ(box.Dz(), 2.0);
    EXPECT_EQ(box.GetMaxExtent(), 3.0);
    EXPECT_EQ(box.GetMinExtent(), 2.0);
    // The bounds x 1..4, y 0..2 and z 3..5 give the extents 3, 2 and 2, hence 3 * 2 * 2 = 12.
    EXPECT_EQ(box.GetVolume(), 12.0);
    box.Reset();
    EXPECT_FALSE(box.IsValid());
    EXPECT_EQ(box.count, 0);

    const OvBoundingBox3d sorted(4, 0, 5, 1, 2, 3);
    EXPECT_EQ(BoundsOf(sorted), (Bounds{1, 0, 3, 4, 2, 5}));
    EXPECT_EQ(sorted.count, 0);
}

TEST(OvBoundingBox3d, ContainsIncludesTheBoundsAndIgnoresW) {
    const OvBoundingBox3d box(0, 0, 0, 1, 2, 3);
    EXPECT_TRUE(box.Contains(0, 2, 3));
    // 99 lies outside the box on every axis, so this holds only if the first argument is w and is
    // left out of the test.
    EXPECT_TRUE(box.Contains(OvTuple3d(99, 1, 1, 1)));
    EXPECT_FALSE(box.Contains(1, 2, 3.5));
    EXPECT_TRUE(box.ContainsX(1));
    EXPECT_FALSE(box.ContainsY(-0.1));
    EXPECT_TRUE(box.ContainsZ(3));
}

TEST(OvBoundingBox3d, NotStrictlyEnclosesIsFalseOnlyForAStrictEnclosure) {
    EXPECT_FALSE(Cube(0, 3).NotStrictlyEncloses(Cube(1, 2)));
    // Only xmin is shared here (0 and 0), and only ymax in the next check (3 and 3): one equal
    // bound is enough to end a strict enclosure.
    EXPECT_TRUE(Cube(0, 3).NotStrictlyEncloses(OvBoundingBox3d(0, 1, 1, 2, 2, 2)));
    EXPECT_TRUE(Cube(0, 3).NotStrictlyEncloses(OvBoundingBox3d(1, 1, 1, 2, 3, 2)));
    EXPECT_TRUE(Cube(1, 2).NotStrictlyEncloses(Cube(0, 3)));
}

TEST(OvBoundingBox3d, OverlapsNeedsTheXYAndTheXZRectangles) {
    const OvBoundingBox3d a = Cube(0, 1);
    // Overlapping in x and y, apart in z.
    const OvBoundingBox3d above(0.5, 0.5, 5, 2, 2, 6);
    EXPECT_TRUE(a.OverlapsXY(above, false));
    EXPECT_FALSE(a.OverlapsXZ(above, false));
    // Neighbours change nothing here, because z leaves a real gap between 1 and 5.
    EXPECT_FALSE(a.Overlaps(above, true));
    EXPECT_TRUE(a.Overlaps(Cube(1, 2), true));
    EXPECT_FALSE(a.Overlaps(Cube(1, 2), false));
}

TEST(OvBoundingBox3d, AnEmptyBoxSpansEverythingInTheOverlapTests) {
    const OvBoundingBox3d empty;
    const OvBoundingBox3d far(1e6, 1e6, 1e6, 2e6, 2e6, 2e6);
    // Sorting turns the empty bounds DBL_MAX, -DBL_MAX into -DBL_MAX, DBL_MAX, so even a box at
    // 1e6 lies inside. A caller that wants an empty box to overlap nothing has to ask IsValid
    // first.
    EXPECT_TRUE(empty.OverlapsXY(far, false));
    EXPECT_TRUE(empty.OverlapsXZ(far, false));
    EXPECT_TRUE(empty.Overlaps(far, false));
    EXPECT_TRUE(far.Overlaps(empty, false));
}

TEST(OvBoundingBox3d, UnionTakesTheOuterBoundsAndKeepsTheCount) {
    OvBoundingBox3d empty;
    OvBoundingBox3d b;
    b.AddPoint(1, 2, 3);
    b.AddPoint(4, 5, 6);
    // An empty box is neutral in a union, since the smaller of DBL_MAX and 1 is 1. The result is
    // valid although its count stays 0, so the count does not tell whether a box is empty.
    empty |= b;
    EXPECT_EQ(BoundsOf(empty), BoundsOf(b));
    EXPECT_EQ(empty.count, 0);

    // The count comes from the left operand, here the two points of b.
    const OvBoundingBox3d united = b | Cube(-1, 0);
    EXPECT_EQ(BoundsOf(united), (Bounds{-1, -1, -1, 4, 5, 6}));
    EXPECT_EQ(united.count, 2);
}

TEST(OvBoundingBox3d, PrintTracesTheBoundsOrInvalid) {
    TraceLines trace;
    OvBoundingBox3d().Print("none");
    EXPECT_EQ(trace.Lines(), (Lines{"OvBoundingBox3d none", " invalid"}));
    trace.Clear();
    OvBoundingBox3d(0, 0, 0, 1, 2, 3).Print(nullptr);
    EXPECT_EQ(trace.Lines(),
              (Lines{"OvBoundingBox3d ",
                     "xyz min: 0.000000 0.000000 0.000000; max: 1.000000 2.000000 3.000000",
                     "x*y*z:  1.000000 2.000000 3.000000"}));
}

TEST(OvMeanPoint3d, AddsAndRemovesPointsOneAtATime) {
    OvMeanPoint3d mean;
    mean.Add(1, 1, 1);
    mean.Add(3, 3, 3);
    EXPECT_EQ(mean.GetX(), 2.0);
    EXPECT_EQ(mean.GetZ(), 2.0);
    EXPECT_EQ(mean.GetCount(), 2);
    // The mean goes from (1 + 3) / 2 = 2 back to 1, the value of the point that is left.
    mean.Remove(3, 3, 3);
    EXPECT_EQ(mean.GetY(), 1.0);
    EXPECT_EQ(mean.GetCount(), 1);
    mean.Remove(7, 8, 9); // the last one goes whatever point is named
    EXPECT_EQ(mean.GetX(), 0.0);
    EXPECT_EQ(mean.GetCount(), 0);
    mean.Remove(7, 8, 9);
    EXPECT_EQ(mean.GetCount(), 0);
}

TEST(OvMeanPoint3d, ASetMeanIsReplacedByTheNextAddedPoint) {
    OvMeanPoint3d mean;
    mean.Set(10, 20, 30);
    EXPECT_EQ(mean.GetY(), 20.0);
    EXPECT_EQ(mean.GetCount(), 0);
    // The set mean has count 0 and therefore no weight: x becomes 1, not the 5.5 halfway between
    // 10 and 1.
    mean.Add(1, 2, 3);
    EXPECT_EQ(mean.GetX(), 1.0);
    EXPECT_EQ(mean.GetZ(), 3.0);
    EXPECT_EQ(mean.GetCount(), 1);
}

TEST(Ov3dSelfTest, TracesEachLineWithTheValuesItsCaptionStates) {
    TraceLines trace;
    Ov3dSelfTest();
    // The words between the bars are the caption's expected values and the digits after them the
    // computed ones, so both halves have to agree.
    const std::string yes = "3D Overlap Test: | true true true true     | 1 1 1 1";
    const std::string no = "3D Overlap Test: | false false false false | 0 0 0 0";
    EXPECT_EQ(trace.Lines(),
              (Lines{std::string(58, '*'), "* Selftest_Ov3d",
                     "2d Overlap test | false, true | 0 1 ", "2d Overlap test | false, true | 0 1 ",
                     yes, no, yes, "Ohne Neighbour", yes, no, no}));
}

} // namespace
