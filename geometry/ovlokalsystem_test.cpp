/*
 * Tests the record's validation, its changes in place and its text form. System and Sample build
 * records, Numbers builds point lists, and ExpectSameRecord compares all stored fields, which also
 * shows that a failed operation left a record alone. The reading tests pass text through a
 * KeywordFile whose handler calls Read, so they cover what happens behind the record as well as
 * its fields. Expected text and values are rounded to 16 digits, because that is what Write puts
 * out.
 */
#include "ovlokalsystem.h"

#include "ovpointlist.h"
#include "ovwriter.h"

#include "testfiles.h"
#include "testlocale.h"
#include "testpoints.h"
#include "testreader.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pair = OvLokalSystem::DistancePair;

// The pairs fill the places from the first on and must not be more than three; axis, plane and
// origin keep the constructor's values.
OvLokalSystem System(unsigned p1, unsigned p2, unsigned p3, unsigned origin,
                     std::vector<Pair> pairs = {}) {
    OvLokalSystem system;
    system.axisPoint1 = p1;
    system.axisPoint2 = p2;
    system.axisPoint3 = p3;
    system.originPoint = origin;
    for (size_t k = 0; k < pairs.size(); ++k)
        system.pairs[k] = pairs[k];
    return system;
}

// A list of points with the numbers.
struct Numbers {
    // Adding at the tail keeps the order of the vector, which the SetFromPointList test relies on.
    explicit Numbers(std::vector<unsigned> numbers) {
        for (unsigned n : numbers)
            list.AddTail(new OvPoint(n, n, 2.0 * n, 0));
    }
    OvPointList list;
};

// The doubles are compared exactly, so a caller has to round its expected values beforehand and a
// NaN would never match.
void ExpectSameRecord(const OvLokalSystem& a, const OvLokalSystem& b) {
    EXPECT_EQ(a.firstAxis, b.firstAxis);
    EXPECT_EQ(a.axisPoint1, b.axisPoint1);
    EXPECT_EQ(a.axisPoint2, b.axisPoint2);
    EXPECT_EQ(a.planeCode, b.planeCode);
    EXPECT_EQ(a.axisPoint3, b.axisPoint3);
    EXPECT_EQ(a.originPoint, b.originPoint);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.origin[i], b.origin[i]);
        EXPECT_EQ(a.pairs[i].a, b.pairs[i].a);
        EXPECT_EQ(a.pairs[i].b, b.pairs[i].b);
        EXPECT_EQ(a.pairs[i].distance, b.pairs[i].distance);
    }
}

TEST(OvLokalSystem, NewRecordIsXAlongTheXYPlaneWithoutPoints) {
    const OvLokalSystem system;
    EXPECT_EQ(system.firstAxis, OvLokalSystem::AxisX);
    EXPECT_EQ(system.planeCode, OvLokalSystem::PlaneXY);
    ExpectSameRecord(system, System(0, 0, 0, 0));
}

// The tests run in a fixed order and the first failure decides the status.
TEST(OvLokalSystemCheck, TheFirstFailingTestGivesTheStatus) {
    struct Case {
        const char* name;
        OvLokalSystem system;
        const std::vector<unsigned>* list; // null: no list
        bool strict;
        int status; // 0: the check passes
    };
    // The lists differ in the numbers 0 and 5: with 0 present an origin point of 0 is found, and 5
    // serves the strict test of the distance pairs.
    const std::vector<unsigned> axes = {1, 2, 3};
    const std::vector<unsigned> withZero = {1, 2, 3, 0};
    const std::vector<unsigned> withFive = {0, 1, 2, 3, 5};
    // Several rows break more than one rule to fix the order. The pair (5, 5) comes with three
    // equal axis points, and 3 has to win over 4. In the last row point 4 is missing and no pair
    // is in use, and 2 has to win over the strict 6.
    const Case cases[] = {
        {"a new record", OvLokalSystem(), nullptr, false, 4},
        {"three axis points", System(1, 2, 3, 1), nullptr, false, 0},
        {"strict without a distance", System(1, 2, 3, 1), nullptr, true, 6},
        {"a pair of one point before the axis points", System(0, 0, 0, 0, {{5, 5, 10.0}}), nullptr,
         false, 3},
        {"a pair in the third place", System(1, 2, 3, 1, {{}, {}, {7, 7, 1.0}}), nullptr, false, 3},
        {"two equal axis points", System(1, 2, 1, 1), nullptr, false, 4},
        {"distance 0 between given points", System(1, 2, 3, 1, {{5, 6, 0.0}}), nullptr, false, 6},
        {"distance 0 with one point not given", System(1, 2, 3, 1, {{5, 0, 0.0}}), nullptr, true,
         0},
        {"a negative distance", System(1, 2, 3, 1, {{5, 6, -2.0}}), nullptr, false, 0},
        {"origin point 0 not in the list", System(1, 2, 3, 0), &axes, false, 2},
        {"origin point 0 in the list", System(1, 2, 3, 0), &withZero, false, 0},
        {"an axis point not in the list", System(1, 2, 4, 1), &withZero, false, 2},
        {"a distance point not in the list, not strict", System(1, 2, 3, 1, {{5, 9, 1.0}}),
         &withZero, false, 0},
        {"a distance point not in the list, strict", System(1, 2, 3, 1, {{5, 0, 1.0}}), &axes, true,
         2},
        {"a distance point in the list, strict", System(1, 2, 3, 1, {{5, 0, 0.0}}), &withFive, true,
         0},
        {"a missing point before the missing distance", System(1, 2, 3, 4), &withFive, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Numbers numbers(c.list ? *c.list : std::vector<unsigned>{});
        // 99 is none of the status codes, so a value left alone can be told from a written one.
        int status = 99;
        EXPECT_EQ(c.system.Check(status, c.list ? &numbers.list : nullptr, c.strict),
                  c.status == 0);
        EXPECT_EQ(status, c.status == 0 ? 99 : c.status); // written only on failure
    }
}

TEST(OvLokalSystem, SetFromPointListTakesTheFirstThreeNumbers) {
    OvLokalSystem system = System(1, 2, 3, 4);
    Numbers three({7, 8, 9, 10});
    EXPECT_TRUE(system.SetFromPointList(&three.list));
    // The origin point follows the first number, 7, and the fourth point, 10, is not used.
    ExpectSameRecord(system, System(7, 8, 9, 7));

    system = System(1, 2, 3, 4);
    Numbers two({7, 8});
    EXPECT_FALSE(system.SetFromPointList(&two.list));
    // Axis point 3 still has its earlier value 3, while the origin point has already become 7.
    ExpectSameRecord(system, System(7, 8, 3, 7));

    system = System(1, 2, 3, 4);
    Numbers none({});
    EXPECT_FALSE(system.SetFromPointList(&none.list));
    EXPECT_FALSE(system.SetFromPointList(nullptr));
    // Neither an empty list nor a null list changes a field.
    ExpectSameRecord(system, System(1, 2, 3, 4));
}

TEST(OvLokalSystem, FixAxisCodeMakesThePlaneContainTheFirstAxis) {
    // Rows are indexed by axis - 1 and columns by plane - 4. Three cells differ from the plane of
    // their column: X with YZ, Y with XZ, and Z with XY.
    const int fixed[3][3] = {
        // plane XY, YZ, XZ
        {4, 4, 6}, // first axis X
        {4, 5, 4}, // first axis Y
        {5, 5, 6}, // first axis Z
    };
    for (int axis = 1; axis <= 3; ++axis) {
        for (int plane = 4; plane <= 6; ++plane) {
            SCOPED_TRACE(testing::Message() << "axis " << axis << ", plane " << plane);
            OvLokalSystem system;
            system.firstAxis = axis;
            system.planeCode = plane;
            system.FixAxisCode();
            EXPECT_EQ(system.firstAxis, axis);
            EXPECT_EQ(system.planeCode, fixed[axis - 1][plane - 4]);
        }
    }
    // An axis code of 0 matches none of the cases, so plane 5 stays, although it would become 4
    // for axis X.
    OvLokalSystem odd;
    odd.firstAxis = 0;
    odd.planeCode = 5;
    odd.FixAxisCode();
    EXPECT_EQ(odd.planeCode, 5);
}

// ---------------------------------------------------------------------------------------------
// Text form

OvLokalSystem Sample() {
    // The values probe the limits of the text form: the largest 32-bit point number, doubles with
    // 17 digits, an exponent of 300, an unused pair between two used ones, and a pair with a
    // single given point.
    OvLokalSystem system = System(101, 4294967295u, 103, 101,
                                  {{101, 103, 12.345678901234567}, {0, 0, 0.0}, {7, 0, -1e-9}});
    system.firstAxis = 3;
    system.planeCode = 6;
    system.origin[0] = 123456.78901234567;
    system.origin[1] = -0.5;
    system.origin[2] = 1e300;
    return system;
}

// The text does not depend on the caller's stream.
TEST(OvLokalSystem, WritesSixLines) {
    // The indentation is state outside the stream, so it is reset here lest an earlier test shift
    // the lines.
    ResetIndent();
    const OvLokalSystem sample = Sample();
    // The 17th digit is rounded away: 123456.78901234567 becomes 123456.7890123457.
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { sample.Write(out); }),
              "3 101 4294967295\n6 103 \n101" + Field(21, "123456.7890123457") + Field(21, "-0.5") +
                  Field(21, "1e+300") + "\n101 103" + Field(21, "12.34567890123457") + "\n0 0" +
                  Field(21, "0") + "\n7 0" + Field(21, "-1e-09"));
}

// A record whose coordinates or distances would not read back is not written: the stream fails.
TEST(OvLokalSystem, WritesOnlyWhatReadsBack) {
    // One record fails by a value that is not finite, the other by a finite one whose magnitude is
    // too large, and they do so in different arrays: the origin and the distances.
    OvLokalSystem notANumber = Sample(), tooLarge = Sample();
    notANumber.origin[1] = std::numeric_limits<double>::quiet_NaN();
    tooLarge.pairs[2].distance = -DBL_MAX;
    for (const OvLokalSystem* system : {&notANumber, &tooLarge})
        ExpectRefused([&](std::ostream& out) { system->Write(out); });
}

// Written into a stream with a German user's number format and read back under a thread locale
// with a decimal comma, in braces or not, the record comes back to 16 significant digits and
// reading goes on behind it.
TEST(OvLokalSystem, RecordsRoundTripWhateverTheLocale) {
    const OvLokalSystem original = Sample();
    OvLokalSystem expected = original;
    // Sample has more digits than the text keeps, so the expected values go through the same
    // rounding before the exact comparison.
    for (double& value : expected.origin)
        value = Printed16(value);
    for (Pair& pair : expected.pairs)
        pair.distance = Printed16(pair.distance);

    for (const bool braces : {false, true}) {
        SCOPED_TRACE(braces ? "in braces" : "as a value");
        ResetIndent();
        std::ostringstream text;
        text.imbue(CommaStreamLocale());
        text << "system ";
        if (braces) text << OpenBlock;
        original.Write(text);
        if (braces) text << CloseBlock;
        // The word behind the record shows that Read gives back the token it looked at; if that
        // were lost, the 7 would not reach file.after.
        text << "\r\nafter 7\r\n";

        OvLokalSystem read;
        KeywordFile file("system", [&](OvReaderObject& object) { read.Read(object); });
        EXPECT_TRUE(file.ParseText(text.str()).empty());
        EXPECT_EQ(file.after, 7);
        ExpectSameRecord(read, expected);
    }
    ResetIndent();
}

TEST(OvLokalSystem, NumbersMayBeIntegersOrRealsButPointsAreIntegers) {
    TestFiles dir;
    OvLokalSystem read;
    KeywordFile file("system", [&](OvReaderObject& object) { read.Read(object); });
    // The 18 values are axis 2, points 1 and 2, plane 4, point 3, origin point 1, the origin (10,
    // 20.5, -3) and three pairs, of which (1, 2, 5) is in use.
    EXPECT_TRUE(file.Parse(dir.Write("system 2 1 2 4 3 1 10 20.5 -3 1 2 5 0 0 0 0 0 0.0")).empty());
    OvLokalSystem expected = System(1, 2, 3, 1, {{1, 2, 5.0}});
    expected.firstAxis = 2;
    expected.origin[0] = 10;
    expected.origin[1] = 20.5;
    expected.origin[2] = -3;
    ExpectSameRecord(read, expected);

    // A real where a point number belongs is thrown, and the record stays as it was.
    const std::vector<Error> errors =
        file.Parse(dir.Write("system 1 1.0 2 4 3 1 0 0 0 0 0 0 0 0 0 0 0 0"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].status, ParserErrorNotSpecifiedToken);
    // The object read is used again on purpose: it still has to hold the record of the successful
    // parse above.
    ExpectSameRecord(read, expected);

    // So is a record that the end of the file cuts short, recorded where the file ends.
    EXPECT_EQ(file.Parse(dir.Write("system 1 7 8 4 9 7\n0 0")),
              (std::vector<Error>{{ParserStatusEOF, 2}}));
    ExpectSameRecord(read, expected);
}

// A record in braces with a token too many is read; the token is recorded and reading goes on
// behind the braces.
TEST(OvLokalSystem, ATokenTooManyInBracesIsRecordedAndReadingGoesOn) {
    TestFiles dir;
    OvLokalSystem read;
    KeywordFile file("system", [&](OvReaderObject& object) { read.Read(object); });
    EXPECT_EQ(file.Parse(dir.Write("system {\n 2 1 2 4 3 1\n 0 0 0\n 1 2 5 0 0 0 0 0 0\n 9\n}\n"
                                   "after 7\n")),
              (std::vector<Error>{{ParserErrorNotSpecifiedToken, 5}}));
    EXPECT_EQ(file.after, 7);
    // The error does not discard the record, whose values had been stored by then.
    EXPECT_EQ(read.firstAxis, 2);
    EXPECT_EQ(read.pairs[0].distance, 5.0);
}

} // namespace
