/*
 * Pins down how points behave as values: what construction, copying, assignment and reset set or
 * keep, how points compare, and what the arithmetic, mask and flag operations give. Whole points
 * are compared through ExpectSameValues, mostly against a second point brought to the expected
 * state with the setters. Where many inputs matter, a table of cases runs through one loop. The
 * tests share no state, only the helper that makes a filled point.
 */
#include "ovpoint.h"

#include "testpoints.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// A point with a distinct value in every field, so a field that is not copied or not cleared
// shows up.
OvPoint MakeFullPoint() {
    // Mask 5 marks X and Z as known although Y has a value too; the mask and the coordinates are
    // set independently of each other.
    OvPoint p(12, 1.0, 2.0, 3.0, 5);
    p.SetName("P12");
    p.SetFlagWord(0x41);
    p.SetPhoto(4);
    p.SetCamera(9);
    p.SetDeviations(0.1, 0.2, 0.3);
    p.SetRedundancy1(0.4);
    p.SetRedundancy2(0.5);
    p.SetRedundancy3(0.6);
    p.SetMeasurementCount1(7);
    p.SetMeasurementCount2(-8);
    p.SetColor(11);
    return p;
}

TEST(OvPoint, ConstructorSetsTheGivenValuesAndZeroesTheRest) {
    const OvPoint p(12, 1.0, 2.0, 3.0, 7);
    EXPECT_EQ(p.GetNumber(), 12u);
    EXPECT_EQ(p.GetMask(), 7);
    EXPECT_EQ(p.GetPhoto(), 0);
    EXPECT_EQ(p.GetName().Length(), 0);
    EXPECT_STREQ(p.GetAxisText(), "XYZ");
    EXPECT_STREQ(p.GetDigitText(), "123");
    EXPECT_EQ(p.GetX(), 1.0);
    EXPECT_EQ(p.GetY(), 2.0);
    EXPECT_EQ(p.GetZ(), 3.0);
    EXPECT_EQ(p.GetPrev(), nullptr);
    EXPECT_EQ(p.GetNext(), nullptr);

    // Taking back each value the constructor was given must leave a point equal to a default one.
    // A field that the constructor forgot to zero would differ here.
    OvPoint zero(12, 1.0, 2.0, 3.0, 7);
    zero.SetXYZ(0.0, 0.0, 0.0);
    zero.SetMask(0);
    zero.SetNumber(0);
    ExpectSameValues(zero, OvPoint());
}

TEST(OvPoint, MaskTexts) {
    const struct {
        int mask;
        const char* axis;
        const char* digits;
        bool x, y, z;
    } cases[] = {
        {0, " N ", "  0", false, false, false}, {1, "X  ", "  1", true, false, false},
        {2, " Y ", "  2", false, true, false},  {3, "XY ", " 12", true, true, false},
        {4, "  Z", "  3", false, false, true},  {5, "X Z", " 13", true, false, true},
        {6, " YZ", " 23", false, true, true},   {7, "XYZ", "123", true, true, true},
    };
    for (const auto& c : cases) {
        OvPoint p(1, 0.0, 0.0, 0.0, static_cast<unsigned short>(c.mask));
        EXPECT_STREQ(p.GetAxisText(), c.axis) << c.mask;
        EXPECT_STREQ(p.GetDigitText(), c.digits) << c.mask;
        EXPECT_STREQ(OvPoint::AxisText(c.mask), c.axis);
        EXPECT_STREQ(OvPoint::DigitText(c.mask), c.digits);
        EXPECT_EQ(p.HasX(), c.x);
        EXPECT_EQ(p.HasY(), c.y);
        EXPECT_EQ(p.HasZ(), c.z);
        // Only the three low bits select the text, whatever the other bits hold.
        EXPECT_STREQ(OvPoint::AxisText(c.mask | 0x7FF8), c.axis);
        // Subtracting 8 leaves the three low bits alone: 5 - 8 = -3, which still ends in the bits
        // 101. A negative mask must therefore give the same text.
        EXPECT_STREQ(OvPoint::DigitText(c.mask - 8), c.digits);
    }
    // The extremes of the sign: INT_MIN has its three low bits clear and -1 has them set. The mask
    // has to be cut down with a bitwise and; a remainder would not do, since -1 % 8 is -1 and no
    // index into eight texts.
    EXPECT_STREQ(OvPoint::AxisText(INT_MIN), " N ");
    EXPECT_STREQ(OvPoint::DigitText(-1), "123");
}

TEST(OvPoint, CopyTakesEveryValueButNotTheLinks) {
    OvPoint source = MakeFullPoint();
    OvPoint neighbour;
    // Both links are set so that a copy that took either of them over would show it; a copied link
    // would make the new point claim a place in a list that does not hold it.
    source.SetPrev(&neighbour);
    source.SetNext(&neighbour);

    const OvPoint copy(source);
    ExpectSameValues(copy, source);
    EXPECT_EQ(copy.GetPrev(), nullptr);
    EXPECT_EQ(copy.GetNext(), nullptr);
}

TEST(OvPoint, AssignmentKeepsTheTargetsPlaceInItsList) {
    OvPoint before, after;
    OvPoint target(99, 9.0, 9.0, 9.0, 1);
    target.SetPrev(&before);
    target.SetNext(&after);
    const OvPoint source = MakeFullPoint();

    // The result is bound to a reference to check that the operator returns the target itself and
    // not a copy.
    OvPoint& result = (target = source);
    EXPECT_EQ(&result, &target);
    ExpectSameValues(target, source);
    EXPECT_EQ(target.GetMeasurementCount1(), 7);
    EXPECT_EQ(target.GetMeasurementCount2(), -8);
    EXPECT_EQ(target.GetColor(), 11);
    EXPECT_EQ(target.GetPrev(), &before);
    EXPECT_EQ(target.GetNext(), &after);

    // Through the alias the point is assigned to itself. An assignment that cleared the target
    // before reading the source would lose the values here.
    OvPoint& self = target;
    target = self;
    ExpectSameValues(target, source);
}

TEST(OvPoint, ResetKeepsNumberNameAndFlags) {
    OvPoint p = MakeFullPoint();
    OvPoint neighbour;
    p.SetNext(&neighbour);
    p.Reset();

    EXPECT_EQ(p.GetNumber(), 12u);
    EXPECT_STREQ(p.GetName().GetText(), "P12");
    EXPECT_EQ(p.OvFlag::Get(), 0x41u);
    EXPECT_EQ(p.GetNext(), &neighbour);

    // The expected state after the reset is built from scratch: number, name and flag word as
    // before, everything else at zero. The link is checked separately above.
    OvPoint cleared(12, 0.0, 0.0, 0.0, 0);
    cleared.SetName("P12");
    cleared.SetFlagWord(0x41);
    ExpectSameValues(p, cleared);
}

TEST(OvPoint, CompareBySumOfPhotoAndNumber) {
    const struct {
        int photoA;
        unsigned numberA;
        int photoB;
        unsigned numberB;
        int expected;
    } cases[] = {
        {1, 5, 2, 3, 1},
        {0, 5, 0, 5, 0},
        {0, 3, 0, 5, -2},
        {2, 3, 1, 5, -1},
        {3, 0, 0, 3, 0},           // equal sums are equal
        {0, 0, 0, 0xFFFFFFFFu, 1}, // wraps around in 32 bits
        {0, 0xFFFFFFFFu, 0, 0, -1},
        {INT_MAX, 1, 0, 0, INT_MIN}, // taken as signed after the wrap
        {INT_MIN, 0, INT_MAX, 0, 1},
        {-1, 0, 0, 0, -1},
    };
    // The expected values are exact differences and not just signs. Photo 1 with number 5 against
    // photo 2 with number 3 gives 6 - 5 = 1; INT_MAX with number 1 sums to 0x80000000, and less 0
    // that reads as INT_MIN. Because of the wrap, 0 against 0xFFFFFFFF gives 1, so the smaller
    // number does not come out as the smaller point.
    for (const auto& c : cases) {
        OvPoint a(c.numberA), b(c.numberB);
        a.SetPhoto(c.photoA);
        b.SetPhoto(c.photoB);
        EXPECT_EQ(a.Compare(b), c.expected) << "(" << c.photoA << ", " << c.numberA << ") vs ("
                                            << c.photoB << ", " << c.numberB << ")";
    }
}

TEST(OvPoint, CompareIsTheVirtualSlotOfPoints) {
    // Numbers and photos are chosen so that the two compares disagree: by sum the points are 6 and
    // 5, which gives 1, while the compare of the list node gives -1 for the numbers 5 and 3.
    OvPoint a(5), b(3);
    a.SetPhoto(1);
    b.SetPhoto(2);
    const OvPoint& ra = a;
    EXPECT_EQ(ra.Compare(b), 1);
    // The number compare of the list node stays reachable and keeps its own sign rule.
    const OvListnode& na = a;
    // The argument is cast as well, so that the call names the list node's overload and not the
    // one that takes a point.
    EXPECT_EQ(na.Compare(static_cast<const OvListnode&>(b)), -1);
}

TEST(OvPoint, EqualXYZIsExact) {
    // NaN is unequal even to itself, so two points with NaN in the same coordinate are not equal,
    // while 0.0 and -0.0 are. The value 3.0000000000000004 is the next double above 3, which shows
    // that no tolerance is applied.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x1, y1, z1, x2, y2, z2;
        bool equal;
    } cases[] = {
        {1, 2, 3, 1, 2, 3, true},      {1, 2, 3, 1, 2, 3.0000000000000004, false},
        {0.0, 0, 0, -0.0, 0, 0, true}, {nan, 0, 0, nan, 0, 0, false},
        {1, 2, 3, 1, 3, 2, false},
    };
    for (const auto& c : cases) {
        OvPoint a(1, c.x1, c.y1, c.z1), b(2, c.x2, c.y2, c.z2);
        b.SetDx(5.0); // the deviations take no part
        EXPECT_EQ(a.EqualXYZ(b), c.equal);
    }
}

TEST(OvPoint, ArithmeticKeepsTheFirstPointsOtherValues) {
    OvPoint a = MakeFullPoint();        // (1, 2, 3), deviations (0.1, 0.2, 0.3)
    OvPoint b(77, 10.0, 20.0, 40.0, 2); // deviations (1, 2, 4)
    b.SetDeviations(1.0, 2.0, 4.0);
    b.SetName("Other");
    b.SetPhoto(8);
    b.SetColor(3);

    // Deviations are combined like the coordinates, sign included: the difference has 0.1 - 1.0 =
    // -0.9 in dx, and the midpoint has (0.1 + 1.0) / 2 = 0.55. Scaling leaves them as they were.
    const struct {
        const char* name;
        OvPoint result;
        double x, y, z, dx, dy, dz;
    } cases[] = {
        {"a + b", a + b, 11.0, 22.0, 43.0, 1.1, 2.2, 4.3},
        {"a - b", a - b, -9.0, -18.0, -37.0, 0.1 - 1.0, 0.2 - 2.0, 0.3 - 4.0},
        {"mid", a.MidPoint(b), 5.5, 11.0, 21.5, 0.55, 1.1, 2.15},
        {"a * 2", a * 2.0, 2.0, 4.0, 6.0, 0.1, 0.2, 0.3},
        {"a / 4", a / 4.0, 0.25, 0.5, 0.75, 0.1, 0.2, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sums such as 0.1 + 1.0 are rounded, so these comparisons allow a few units in the last
        // place.
        EXPECT_DOUBLE_EQ(c.result.GetX(), c.x);
        EXPECT_DOUBLE_EQ(c.result.GetY(), c.y);
        EXPECT_DOUBLE_EQ(c.result.GetZ(), c.z);
        EXPECT_DOUBLE_EQ(c.result.GetDx(), c.dx);
        EXPECT_DOUBLE_EQ(c.result.GetDy(), c.dy);
        EXPECT_DOUBLE_EQ(c.result.GetDz(), c.dz);
        // Everything else is the first point's.
        OvPoint expected = a;
        // The result's own coordinates and deviations, checked above, go into the expected point,
        // so that rounding in them cannot fail the comparison of the remaining fields.
        expected.SetXYZ(c.result.GetX(), c.result.GetY(), c.result.GetZ());
        expected.SetDeviations(c.result.GetDx(), c.result.GetDy(), c.result.GetDz());
        ExpectSameValues(c.result, expected);
        EXPECT_EQ(c.result.GetPrev(), nullptr);
    }
    // The operands are left alone.
    ExpectSameValues(a, MakeFullPoint());
    EXPECT_EQ(b.GetX(), 10.0);
}

TEST(OvPoint, Distances) {
    // The differences are 1, 2 and 2, so the square is 1 + 4 + 4 = 9 and the root 3; all of it is
    // exact in doubles and can be compared without tolerance.
    const OvPoint a(1, 1.0, 2.0, 3.0), b(2, 2.0, 4.0, 5.0);
    EXPECT_EQ(a.Distance2(b), 9.0);
    EXPECT_EQ(a.Distance(b), 3.0);
    EXPECT_EQ(b.Distance(a), 3.0);
    EXPECT_EQ(a.Distance(a), 0.0);
}

TEST(OvPoint, MaskFromIntLooksForTheDigits) {
    const struct {
        int value;
        unsigned short mask;
    } cases[] = {
        {13, 5},  {321, 7}, {4, 0},    {0, 0},          {1, 1},       {2, 2},   {3, 4},
        {123, 7}, {-12, 3}, {1111, 1}, {2147483647, 7}, {INT_MIN, 7}, {908, 0}, {30, 4},
    };
    // Each point starts with mask 7, so a function that only added bits would fail. Order and
    // repetition of digits do not count: 321 gives 7 and 1111 gives 1. The sign is skipped, so -12
    // gives 1 + 2 = 3, and INT_MIN, which has no positive counterpart in an int, still yields its
    // digits 1, 2 and 3.
    for (const auto& c : cases) {
        OvPoint p(1, 0.0, 0.0, 0.0, 7);
        EXPECT_EQ(p.SetMaskFromInt(c.value), c.mask) << c.value;
        EXPECT_EQ(p.GetMask(), c.mask);
    }
}

TEST(OvPoint, MaskFromTextLooksForDigitsAndLetters) {
    const struct {
        const char* text;
        unsigned short mask;
    } cases[] = {
        {"xz", 5},
        {"13", 5},
        {"", 0},
        {nullptr, 0},
        {"XYZ", 7},
        {"y", 2},
        {"abc", 0},
        {"Z3z", 4},
        {"2", 2},
        {"\xff"
         "1",
         1},
        {"x y z", 7},
        {" N ", 0},
    };
    // Other characters are passed over and do not end the search: "x y z" gives 7. The literal
    // with the byte 0xff is split in two, since the hex escape would otherwise take the 1 as a
    // further digit; that byte is negative where char is signed.
    for (const auto& c : cases) {
        OvPoint p(1, 0.0, 0.0, 0.0, 7);
        // The message needs its own text for null, because a null character pointer must not be
        // written to a stream.
        EXPECT_EQ(p.SetMaskFromText(c.text), c.mask) << (c.text ? c.text : "(null)");
        EXPECT_EQ(p.GetMask(), c.mask);
    }
}

TEST(OvPoint, FlagWordThroughTheFlagOperations) {
    OvPoint p(1);
    EXPECT_EQ(p.OvFlag::Get(), 0u);
    p.OvFlag::Set(0x20);
    p.OvFlag::Set(0x1);
    // Set adds bits to those already there, 0x20 and 0x1 making 0x21, whereas SetFlagWord below
    // replaces them all.
    EXPECT_EQ(p.OvFlag::Test(0x21), 0x21u);
    p.SetFlagWord(0x40);
    EXPECT_EQ(p.OvFlag::Get(), 0x40u);
    p.SetFlagWord(0xFFFFFFFFu);
    EXPECT_EQ(p.OvFlag::Get(), 0xFFFFFFFFu);
}

} // namespace
