#include "ovformat.h"

#include "testpoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ovparser.h"
#include "ovpoint.h"
#include "ovwriter.h"

namespace {

std::string WriteLine(const OvPoint& point, const OvPointFormat& format, bool* failed = nullptr) {
    std::ostringstream out;
    WritePointFields(out, point, format);
    if (failed) *failed = out.fail();
    return out.str();
}

// Reads the text's fields into the point; true when every token of the text was taken.
bool ReadLine(const std::string& text, OvPoint& point, const OvPointFormat& format) {
    std::istringstream in(text);
    OvParser parser;
    parser.NextToken(in);
    OvParserStream stream(in, parser);
    ReadPointFields(stream, point, format);
    return parser.GetToken().GetKind() == eOvTokenEOF;
}

// ---------------------------------------------------------------------------------------------
// Format tables

TEST(OvFormatTable, SetFormatGivesEveryColumnTheEmptyUnitPair) {
    const OvPointFormat format = Format({2, 9, 10, 11});
    ASSERT_EQ(format.GetSize(), 4);
    ASSERT_EQ(format.GetUnits().GetSize(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(format.GetUnits().GetAt(column)->first, 0);
        EXPECT_EQ(format.GetUnits().GetAt(column)->second, 0);
    }
    EXPECT_EQ(format.GetCode(0), eOvRWName);
    EXPECT_EQ(format.GetCode(3), eOvRWZ);
    EXPECT_EQ(format.IndexOf(eOvRWX), 1);
    EXPECT_EQ(format.IndexOf(eOvRWNumber), -1);
    for (int column : {4, 5, 256, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(format.GetCode(column), 0) << column;
}

TEST(OvFormatTable, EmptyAndNullCodeLists) {
    const eOvPointRWMask none[] = {eOvRWEnd, eOvRWX};
    const OvPointFormat empty(none);
    EXPECT_EQ(empty.GetSize(), 0);
    const OvPointFormat null(nullptr);
    EXPECT_EQ(null.GetSize(), 0);
    EXPECT_EQ(null.GetUnits().GetSize(), 0);
    const OvPointFormat plain;
    EXPECT_EQ(plain.GetSize(), 0);
    EXPECT_EQ(plain.GetCode(0), 0);
    EXPECT_EQ(plain.IndexOf(eOvRWX), -1);
}

TEST(OvFormatTable, UnitsConvertFromStoredToDisplayUnit) {
    OvPointFormat format = Format({2, 9, 10, 11});
    EXPECT_EQ(format.SetUnits(eOvRWX, eOvMetre, eOvMillimetre), 1);
    EXPECT_EQ(format.GetUnits().GetAt(1)->first, eOvMetre);
    EXPECT_EQ(format.GetUnits().GetAt(1)->second, eOvMillimetre);
    EXPECT_EQ(format.GetUnit(1), eOvMillimetre);
    EXPECT_DOUBLE_EQ(format.Convert(1, 1.5), 1500.0);
    EXPECT_EQ(format.Convert(7, 1.5), 1.5);
    EXPECT_EQ(format.Convert(-1, 1.5), 1.5);
    EXPECT_EQ(format.Convert(0, 1.5), 1.5); // {0, 0}: no conversion
    EXPECT_EQ(format.SetUnits(eOvRWColor, eOvMetre, eOvFoot), -1);

    format.SetUnit(1, eOvCentimetre);
    EXPECT_EQ(format.GetUnit(1), eOvCentimetre);
    EXPECT_DOUBLE_EQ(format.Convert(1, 1.5), 150.0);
    format.SetUnit(2, eOvInch); // stored in "none", which counts as metres
    EXPECT_DOUBLE_EQ(format.Convert(2, 0.0254), 1.0);

    // Columns without a unit pair: ignored, unit 0.
    for (int column : {4, 100, -1, INT_MIN}) {
        format.SetUnit(column, eOvFoot);
        EXPECT_EQ(format.GetUnit(column), 0);
    }
    EXPECT_EQ(format.GetUnits().GetSize(), 4);

    // The first column with the code gets the pair.
    OvPointFormat twice = Format({9, 9});
    EXPECT_EQ(twice.SetUnits(eOvRWX, eOvFoot, eOvInch), 0);
    EXPECT_DOUBLE_EQ(twice.Convert(0, 1.0), 12.0);
    EXPECT_EQ(twice.Convert(1, 1.0), 1.0);
}

TEST(OvFormatTable, ReformattingLeavesNoUnitsOfOldColumns) {
    const OvPointFormat other = Format({1, 2});
    const struct {
        const char* name;
        std::function<void(OvPointFormat&)> reformat;
        int columns;
    } cases[] = {
        {"SetFormat",
         [](OvPointFormat& f) {
             f = Format({12, 13, 14, 15, 16, 17});
         },
         6},
        {"SetFormat longer",
         [](OvPointFormat& f) {
             const eOvPointRWMask codes[] = {eOvRWX, eOvRWY, eOvRWZ, eOvRWDx, eOvRWDy, eOvRWEnd};
             f.SetFormat(codes);
         },
         5},
        {"SetFormat shorter",
         [](OvPointFormat& f) {
             const eOvPointRWMask codes[] = {eOvRWY, eOvRWEnd};
             f.SetFormat(codes);
         },
         1},
        {"Clear", [](OvPointFormat& f) { f.Clear(); }, 0},
        {"assignment", [&](OvPointFormat& f) { f = other; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvPointFormat format = Format({9, 10, 11});
        format.SetUnits(eOvRWX, eOvMetre, eOvMillimetre);
        format.SetUnits(eOvRWY, eOvFoot, eOvInch);
        format.SetUnits(eOvRWZ, eOvMetre, eOvMicrometre);
        c.reformat(format);

        ASSERT_EQ(format.GetSize(), c.columns);
        ASSERT_EQ(format.GetUnits().GetSize(), c.columns);
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(format.GetUnit(column), 0) << column;
            EXPECT_EQ(format.Convert(column, 2.5), 2.5) << column;
        }
    }
}

TEST(OvFormatTable, CopiesTakeTheCodesButNotTheUnits) {
    OvPointFormat source = Format({1, 9});
    source.SetUnits(eOvRWX, eOvMetre, eOvMillimetre);
    OvPointFormat copy(source);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetCode(1), eOvRWX);
    EXPECT_EQ(copy.Convert(1, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(source.Convert(1, 1.0), 1000.0);
    // The copy's own units can then be set.
    copy.SetUnits(eOvRWX, eOvMillimetre, eOvMetre);
    EXPECT_DOUBLE_EQ(copy.Convert(1, 1000.0), 1.0);

    OvPointFormat& self = copy;
    copy = self;
    EXPECT_EQ(copy.GetSize(), 2);
}

TEST(OvUnitPair, ConvertsFromFirstToSecond) {
    EXPECT_DOUBLE_EQ(OvUnitPair(eOvMetre, eOvMillimetre).Convert(1.5), 1500.0);
    EXPECT_DOUBLE_EQ(OvUnitPair(eOvFoot, eOvInch).Convert(1.0), 12.0);
    EXPECT_EQ(OvUnitPair(0, 0).Convert(3.25), 3.25);
}

// ---------------------------------------------------------------------------------------------
// Columns of a format

TEST(OvPointColumns, TheRowsOfTheCodesThatHaveOneInColumnOrder) {
    const std::vector<const OvPointColumn*> columns =
        PointColumnsOf(Format({9, 108, 1, 999, 20, 118, -1}));
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0], FindPointColumn(9));
    EXPECT_EQ(columns[1], FindPointColumn(1));
    EXPECT_EQ(columns[2], FindPointColumn(20));
    EXPECT_EQ(columns[3], FindPointColumn(118));
    EXPECT_TRUE(PointColumnsOf(Format({})).empty());
    EXPECT_TRUE(PointColumnsOf(Format({108, 114, 21})).empty());
}

// ---------------------------------------------------------------------------------------------
// Column titles

TEST(OvPointColumnHeader, TitlesInTheirColumns) {
    std::ostringstream out;
    WritePointColumnHeader(out, Format({1, 2, 9}));
    EXPECT_EQ(out.str(), Field(10, "#") + Field(21, "Name") + Field(21, "   X"));
}

TEST(OvPointColumnHeader, EveryCode) {
    const struct {
        int code;
        std::string expected;
    } cases[] = {
        {1, Field(10, "#")},
        {2, Field(21, "Name")},
        {3, Field(10, "Flag")},
        {4, Field(4, "Code")},
        {5, Field(4, "Code")},
        {6, Field(10, "PP")},
        {7, Field(10, "Photo")},
        {8, Field(10, "Camera")},
        {9, Field(21, "   X")},
        {10, Field(21, "   Y")},
        {11, Field(21, "   Z")},
        {12, Field(24, "  dx")},
        {13, Field(24, "  dy")},
        {14, Field(24, "  dz")},
        {15, Field(24, "  dS")},
        {16, Field(24, "Redu")},
        {17, Field(24, "Redu2")},
        {18, Field(24, "Redu3")},
        {19, Field(10, " Color")},
        {20, ""},
        {105, Field(24, "  Sx")},
        {106, Field(24, "  Sy")},
        {107, Field(24, "  Sz")},
        {116, Field(24, "Residual x")},
        {117, Field(24, "Residual y")},
        {118, Field(24, "Residual z")},
        {21, ""},
        {99, ""},
        {108, ""},
        {114, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        WritePointColumnHeader(out, Format({c.code}));
        EXPECT_EQ(out.str(), c.expected) << "code " << c.code;
    }
}

// ---------------------------------------------------------------------------------------------
// Point fields

struct FieldCase {
    const char* name;
    int code;
    std::function<void(OvPoint&)> set;
    std::string expected;                      // the text written
    std::function<void(const OvPoint&)> check; // the point read back from it
};

OvPoint Made(const std::function<void(OvPoint&)>& set) {
    OvPoint point;
    set(point);
    return point;
}

TEST(OvPointFields, EveryCodeWritesItsTextAndReadsBack) {
    const double third = 1.0 / 3.0;
    const FieldCase cases[] = {
        {"number", 1, [](OvPoint& p) { p.SetNumber(12); }, Field(10, "12"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetNumber(), 12u); }},
        {"largest number", 1, [](OvPoint& p) { p.SetNumber(4294967295u); }, Field(10, "4294967295"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetNumber(), 4294967295u); }},
        {"number above int", 1, [](OvPoint& p) { p.SetNumber(2147483648u); },
         Field(10, "2147483648"), [](const OvPoint& p) { EXPECT_EQ(p.GetNumber(), 2147483648u); }},
        {"name", 2, [](OvPoint& p) { p.SetName("P12"); }, Field(21, "\"P12\"", true),
         [](const OvPoint& p) { EXPECT_STREQ(p.GetName().GetText(), "P12"); }},
        {"name with separators", 2, [](OvPoint& p) { p.SetName("a b;c!{d}\te"); },
         Field(21, "\"a b;c!{d}\te\"", true),
         [](const OvPoint& p) { EXPECT_STREQ(p.GetName().GetText(), "a b;c!{d}\te"); }},
        {"long name", 2, [](OvPoint& p) { p.SetName("A_name_longer_than_21_columns"); },
         " \"A_name_longer_than_21_columns\"",
         [](const OvPoint& p) {
             EXPECT_STREQ(p.GetName().GetText(), "A_name_longer_than_21_columns");
         }},
        {"UTF-8 name", 2, [](OvPoint& p) { p.SetName("Pf\xc3\xa4hl"); },
         Field(21, "\"Pf\xc3\xa4hl\"", true),
         [](const OvPoint& p) { EXPECT_STREQ(p.GetName().GetText(), "Pf\xc3\xa4hl"); }},
        {"empty name", 2, [](OvPoint&) {}, Field(21, "\"\"", true),
         [](const OvPoint& p) { EXPECT_EQ(p.GetName().Length(), 0); }},
        {"flag word", 3, [](OvPoint& p) { p.SetFlagWord(0x41); }, Field(21, "65"),
         [](const OvPoint& p) { EXPECT_EQ(p.OvFlag::Get(), 0x41u); }},
        {"all flags", 3, [](OvPoint& p) { p.SetFlagWord(0xFFFFFFFFu); }, Field(21, "-1"),
         [](const OvPoint& p) { EXPECT_EQ(p.OvFlag::Get(), 0xFFFFFFFFu); }},
        {"mask digits", 4, [](OvPoint& p) { p.SetMask(5); }, Field(4, " 13"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetMask(), 5); }},
        {"mask digits none", 4, [](OvPoint&) {}, Field(4, "  0"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetMask(), 0); }},
        {"mask digits all", 4, [](OvPoint& p) { p.SetMask(7); }, Field(4, "123"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetMask(), 7); }},
        {"mask number", 5, [](OvPoint& p) { p.SetMask(6); }, Field(4, "6"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetMask(), 6); }},
        {"mask number 16 bits", 5, [](OvPoint& p) { p.SetMask(65535); }, Field(4, "65535"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetMask(), 65535); }},
        {"plain name, dropped", 6, [](OvPoint& p) { p.SetName("42"); }, Field(10, "42"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetName().Length(), 0); }},
        {"photo", 7, [](OvPoint& p) { p.SetPhoto(3); }, Field(10, "3"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetPhoto(), 3); }},
        {"photo -1 as unsigned", 7, [](OvPoint& p) { p.SetPhoto(-1); }, Field(10, "4294967295"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetPhoto(), -1); }},
        {"camera", 8, [](OvPoint& p) { p.SetCamera(2); }, Field(10, "2"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetCamera(), 2); }},
        {"largest camera", 8, [](OvPoint& p) { p.SetCamera(-1); }, Field(10, "4294967295"),
         [](const OvPoint& p) { EXPECT_EQ(static_cast<unsigned>(p.GetCamera()), 4294967295u); }},
        {"camera above int", 8, [](OvPoint& p) { p.SetCamera(INT_MIN); }, Field(10, "2147483648"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetCamera(), INT_MIN); }},
        {"X", 9, [](OvPoint& p) { p.SetX(1.5); }, Field(21, "1.5"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetX(), 1.5); }},
        {"Y", 10, [](OvPoint& p) { p.SetY(-2.0); }, Field(21, "-2"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetY(), -2.0); }},
        {"Z", 11, [](OvPoint&) {}, Field(21, "0"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetZ(), 0.0); }},
        {"X third", 9, [&](OvPoint& p) { p.SetX(third); }, Field(21, "0.3333333333333333"),
         [&](const OvPoint& p) { EXPECT_EQ(p.GetX(), Printed16(third)); }},
        {"X integral beyond int", 9, [](OvPoint& p) { p.SetX(3e9); }, Field(21, "3000000000"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetX(), 3e9); }},
        {"Y large", 10, [](OvPoint& p) { p.SetY(-1.234567890123456e300); },
         Field(21, "-1.234567890123456e+300"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetY(), -1.234567890123456e300); }},
        {"Z small", 11, [](OvPoint& p) { p.SetZ(1.25e-7); }, Field(21, "1.25e-07"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetZ(), 1.25e-7); }},
        {"dx", 12, [](OvPoint& p) { p.SetDx(0.125); }, Field(24, "0.125"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDx(), 0.125); }},
        {"dy", 13, [](OvPoint& p) { p.SetDy(-7.0); }, Field(24, "-7"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDy(), -7.0); }},
        {"dz", 14, [](OvPoint& p) { p.SetDz(0.1); }, Field(24, "0.1"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDz(), 0.1); }},
        {"dS, dropped", 15, [](OvPoint& p) { p.SetDeviations(3.0, 4.0, 12.0); }, Field(24, "13"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDx(), 0.0); }},
        // The root of the sum of the squares, to the last digit (hypot differs in it here).
        {"dS as root of squares", 15, [](OvPoint& p) { p.SetDeviations(0.2, 0.3, 0.7); },
         Field(24, "0.787400787401181"), [](const OvPoint& p) { EXPECT_EQ(p.GetDx(), 0.0); }},
        // The sum underflows to 0, but the length does not.
        {"dS of tiny deviations", 15, [](OvPoint& p) { p.SetDeviations(0.0, 3e-170, 4e-170); },
         Field(24, "5e-170"), [](const OvPoint& p) { EXPECT_EQ(p.GetDx(), 0.0); }},
        {"redundancy 1", 16, [](OvPoint& p) { p.SetRedundancy1(0.75); }, Field(24, "0.75"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetRedundancy1(), 0.75); }},
        {"redundancy 2", 17, [](OvPoint& p) { p.SetRedundancy2(2.0); }, Field(24, "2"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetRedundancy2(), 2.0); }},
        {"redundancy 3", 18, [](OvPoint& p) { p.SetRedundancy3(-0.5); }, Field(24, "-0.5"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetRedundancy3(), -0.5); }},
        {"colour", 19, [](OvPoint& p) { p.SetColor(-5); }, Field(21, "-5"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetColor(), -5); }},
        {"skip", 20, [](OvPoint& p) { p.SetNumber(3); }, "",
         [](const OvPoint& p) { EXPECT_EQ(p.GetNumber(), 0u); }},
        {"Sx", 105, [](OvPoint& p) { p.SetDx(0.001); }, Field(24, "0.001"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDx(), 0.001); }},
        {"Sy", 106, [](OvPoint& p) { p.SetDy(2.5); }, Field(24, "2.5"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDy(), 2.5); }},
        {"Sz", 107, [](OvPoint& p) { p.SetDz(-3.0); }, Field(24, "-3"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetDz(), -3.0); }},
        {"residual x", 116, [](OvPoint& p) { p.SetRedundancy1(1e-3); }, Field(24, "0.001"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetRedundancy1(), 1e-3); }},
        {"residual y", 117, [](OvPoint& p) { p.SetRedundancy2(4.0); }, Field(24, "4"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetRedundancy2(), 4.0); }},
        {"residual z", 118, [](OvPoint& p) { p.SetRedundancy3(5.5); }, Field(24, "5.5"),
         [](const OvPoint& p) { EXPECT_EQ(p.GetRedundancy3(), 5.5); }},
        {"list-control column", 108, [](OvPoint& p) { p.SetFlagWord(1); }, "",
         [](const OvPoint& p) { EXPECT_EQ(p.OvFlag::Get(), 0u); }},
        {"unknown code", 99, [](OvPoint& p) { p.SetNumber(3); }, "",
         [](const OvPoint& p) { EXPECT_EQ(p.GetNumber(), 0u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OvPointFormat format = Format({c.code});
        bool failed = true;
        const std::string text = WriteLine(Made(c.set), format, &failed);
        EXPECT_FALSE(failed);
        EXPECT_EQ(text, c.expected);

        OvPoint back;
        EXPECT_TRUE(ReadLine(text, back, format)) << "the field read more or less than its token";
        c.check(back);
    }
}

TEST(OvPointFields, FieldsFollowEachOtherWithTheirOwnAdjustment) {
    // The format of a picked-points file: number, name, X, Y, Z.
    OvPoint point(12, 1.5, -2.0, 0.0);
    point.SetName("P12");
    EXPECT_EQ(WriteLine(point, Format({1, 2, 9, 10, 11})),
              Field(10, "12") + Field(21, "\"P12\"", true) + Field(21, "1.5") + Field(21, "-2") +
                  Field(21, "0"));
    // A field after the left-adjusted name is right-adjusted again.
    EXPECT_EQ(WriteLine(point, Format({2, 1})), Field(21, "\"P12\"", true) + Field(10, "12"));
}

TEST(OvPointFields, DroppedAndSkippedColumnsKeepTheLineAligned) {
    const struct {
        std::vector<int> codes;
        const char* text;
        double x;
    } cases[] = {
        {{6, 9}, " 42 2.5", 2.5},       {{15, 9}, " 13.5 2.5", 2.5},    {{20, 9}, " junk 2.5", 2.5},
        {{20, 9}, " \"a b\" 2.5", 2.5}, {{20, 20, 9}, " { x 2.5", 2.5}, {{99, 9}, " 2.5", 2.5},
    };
    for (const auto& c : cases) {
        OvPoint point;
        EXPECT_TRUE(ReadLine(c.text, point, Format(c.codes))) << c.text;
        EXPECT_EQ(point.GetX(), c.x) << c.text;
    }
}

// Every code that writes a field, in one line. (Code 20 writes nothing and skips a token on
// reading, so it only fits files written by other programs.)
const std::vector<int> kAllCodes = {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12, 13,
                                    14, 15, 16, 17, 18, 19, 105, 106, 107, 116, 117, 118};

TEST(OvPointFields, LinesOfRandomPointsReadBackTo16Digits) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<uint32_t> anyWord;
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    auto anyDouble = [&] { return mantissa(random) * std::pow(10.0, exponent(random)); };

    const OvPointFormat format = Format(kAllCodes);
    std::vector<OvPoint> points;
    std::ostringstream out;
    for (int i = 0; i < 200; ++i) {
        OvPoint p(anyWord(random), anyDouble(), anyDouble(), anyDouble(),
                  static_cast<unsigned short>(anyWord(random) & 7));
        p.SetName(String(static_cast<int>(anyWord(random) % 100000))); // code 6 needs a number
        p.SetFlagWord(anyWord(random));
        p.SetPhoto(static_cast<int>(anyWord(random)));
        p.SetCamera(static_cast<int>(anyWord(random)));
        p.SetDeviations(anyDouble(), anyDouble(), anyDouble());
        p.SetRedundancy1(anyDouble());
        p.SetRedundancy2(anyDouble());
        p.SetRedundancy3(anyDouble());
        p.SetColor(static_cast<int>(anyWord(random)));
        if (i > 0) out << NewLine;
        WritePointFields(out, p, format);
        points.push_back(p);
    }
    ASSERT_FALSE(out.fail());

    std::istringstream in(out.str());
    OvParser parser;
    parser.NextToken(in);
    OvParserStream stream(in, parser);
    for (const OvPoint& p : points) {
        OvPoint back;
        ASSERT_EQ(back.ReadColumns(stream, format), 1);
        EXPECT_EQ(back.GetNumber(), p.GetNumber());
        EXPECT_STREQ(back.GetName().GetText(), p.GetName().GetText());
        EXPECT_EQ(back.OvFlag::Get(), p.OvFlag::Get());
        EXPECT_EQ(back.GetMask(), p.GetMask());
        EXPECT_EQ(back.GetPhoto(), p.GetPhoto());
        EXPECT_EQ(back.GetCamera(), p.GetCamera());
        EXPECT_EQ(back.GetX(), Printed16(p.GetX()));
        EXPECT_EQ(back.GetY(), Printed16(p.GetY()));
        EXPECT_EQ(back.GetZ(), Printed16(p.GetZ()));
        EXPECT_EQ(back.GetDx(), Printed16(p.GetDx()));
        EXPECT_EQ(back.GetDy(), Printed16(p.GetDy()));
        EXPECT_EQ(back.GetDz(), Printed16(p.GetDz()));
        EXPECT_EQ(back.GetRedundancy1(), Printed16(p.GetRedundancy1()));
        EXPECT_EQ(back.GetRedundancy2(), Printed16(p.GetRedundancy2()));
        EXPECT_EQ(back.GetRedundancy3(), Printed16(p.GetRedundancy3()));
        EXPECT_EQ(back.GetColor(), p.GetColor());
    }
    EXPECT_EQ(parser.GetToken().GetKind(), eOvTokenEOF);
}

// A stream whose locale has a decimal comma and digit grouping.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(OvPointFields, NumbersAreWrittenInTheCLocaleWhateverTheStreams) {
    OvPoint point(1234567, 1234567.5, -0.25, 0.0);
    point.SetColor(-1234567);
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    point.WriteColumns(out, Format({1, 9, 10, 19}));
    EXPECT_EQ(out.str(), Field(10, "1234567") + Field(21, "1234567.5") + Field(21, "-0.25") +
                             Field(21, "-1234567"));
}

TEST(OvPointFields, WritingUsesSixteenDigitsAndGivesTheCallersPrecisionBack) {
    std::ostringstream out;
    out.precision(3);
    OvPoint point(1, 2.0 / 3.0, 0.0, 0.0);
    WritePointFields(out, point, Format({9}));
    EXPECT_EQ(out.str(), Field(21, "0.6666666666666666"));
    EXPECT_EQ(out.precision(), 3);
}

TEST(OvPointFields, ValuesTheFileCannotHoldFailTheStream) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        int code;
        std::function<void(OvPoint&)> set;
    } cases[] = {
        {"quote in name", 2, [](OvPoint& p) { p.SetName("a\"b"); }},
        {"line feed in name", 2, [](OvPoint& p) { p.SetName("a\nb"); }},
        {"empty plain name", 6, [](OvPoint&) {}},
        {"plain name with blank", 6, [](OvPoint& p) { p.SetName("1 2"); }},
        {"plain name with tab", 6, [](OvPoint& p) { p.SetName("1\t2"); }},
        {"plain name with comment", 6, [](OvPoint& p) { p.SetName("1;2"); }},
        {"plain name with quote", 6, [](OvPoint& p) { p.SetName("\"1"); }},
        {"plain name with brace", 6, [](OvPoint& p) { p.SetName("1}"); }},
        {"plain name with line feed", 6, [](OvPoint& p) { p.SetName("1\n"); }},
        {"NaN X", 9, [&](OvPoint& p) { p.SetX(nan); }},
        {"infinite Y", 10, [&](OvPoint& p) { p.SetY(inf); }},
        {"minus infinite Z", 11, [&](OvPoint& p) { p.SetZ(-inf); }},
        {"NaN dx", 12, [&](OvPoint& p) { p.SetDx(nan); }},
        {"infinite dy", 13, [&](OvPoint& p) { p.SetDy(inf); }},
        {"NaN dz", 14, [&](OvPoint& p) { p.SetDz(nan); }},
        {"dS overflowing", 15, [](OvPoint& p) { p.SetDeviations(1.5e308, 1.5e308, 0.0); }},
        // Its 16-digit text would read back as infinity.
        {"largest double X", 9, [](OvPoint& p) { p.SetX(std::numeric_limits<double>::max()); }},
        {"minus largest double dz", 14,
         [](OvPoint& p) { p.SetDz(-std::numeric_limits<double>::max()); }},
        {"NaN redundancy 1", 16, [&](OvPoint& p) { p.SetRedundancy1(nan); }},
        {"NaN redundancy 2", 17, [&](OvPoint& p) { p.SetRedundancy2(nan); }},
        {"NaN redundancy 3", 18, [&](OvPoint& p) { p.SetRedundancy3(nan); }},
        {"NaN Sx", 105, [&](OvPoint& p) { p.SetDx(nan); }},
        {"NaN Sy", 106, [&](OvPoint& p) { p.SetDy(nan); }},
        {"NaN Sz", 107, [&](OvPoint& p) { p.SetDz(nan); }},
        {"NaN residual x", 116, [&](OvPoint& p) { p.SetRedundancy1(nan); }},
        {"NaN residual y", 117, [&](OvPoint& p) { p.SetRedundancy2(nan); }},
        {"infinite residual z", 118, [&](OvPoint& p) { p.SetRedundancy3(-inf); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool failed = false;
        const std::string text = WriteLine(Made(c.set), Format({c.code}), &failed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(text, "");
    }
    // The same values in columns that do not write them are fine.
    bool failed = true;
    OvPoint point(1, nan, 0.0, 0.0);
    point.SetName("a\"b");
    WriteLine(point, Format({1, 10}), &failed);
    EXPECT_FALSE(failed);
    // Large but finite values are written: dS of 1e200 does not overflow on the way.
    point.SetDeviations(1e200, 1e200, 0.0);
    point.SetX(1.797693134862315e308);
    EXPECT_NE(WriteLine(point, Format({9, 15}), &failed), "");
    EXPECT_FALSE(failed);
}

TEST(OvPointFields, ReadingStopsAtATokenThatDoesNotFit) {
    const struct {
        const char* name;
        std::vector<int> codes;
        const char* text;
        int status;
        unsigned number; // read before the failure
        double x;
    } cases[] = {
        {"number where a name belongs", {1, 2}, " 12 13", ParserErrorNotSpecifiedToken, 12, 0.0},
        {"name where a number belongs", {1, 9}, " 12 \"P\"", ParserErrorNotSpecifiedToken, 12, 0.0},
        {"identifier where X belongs", {9}, " abc", ParserErrorNotSpecifiedToken, 0, 0.0},
        {"float where an integer belongs",
         {9, 1},
         " 2.5 1.5",
         ParserErrorNotSpecifiedToken,
         0,
         2.5},
        {"bad number", {1, 9}, " 7 12abc", ParserErrorInvalidNumber, 7, 0.0},
        {"unterminated name", {1, 2}, " 7 \"P12", ParserErrorUnterminatedString, 7, 0.0},
        {"truncated line, number", {1, 9, 10}, " 5 1.5", ParserErrorNotSpecifiedToken, 5, 1.5},
        {"truncated line, integer", {9, 1}, " 1.5", ParserStatusEOF, 0, 1.5},
        {"truncated line, name", {9, 2}, " 1.5\r\n", ParserStatusEOF, 0, 1.5},
        {"dropped column needs a number", {6, 9}, " P12 1.5", ParserErrorNotSpecifiedToken, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvPoint point;
        try {
            ReadLine(c.text, point, Format(c.codes));
            ADD_FAILURE() << "nothing thrown";
        } catch (const OvParserStatus& status) {
            EXPECT_EQ(status.GetStatus(), c.status);
        }
        EXPECT_EQ(point.GetNumber(), c.number);
        EXPECT_EQ(point.GetX(), c.x);
    }
}

TEST(OvPointFields, ReadingAnEmptyFormatReadsNothing) {
    OvPoint point;
    std::istringstream in(" 12");
    OvParser parser;
    parser.NextToken(in);
    OvParserStream stream(in, parser);
    EXPECT_EQ(point.ReadColumns(stream, OvPointFormat()), 1);
    EXPECT_EQ(parser.GetToken().GetKind(), eOvTokenInt);
    std::ostringstream out;
    EXPECT_EQ(&point.WriteColumns(out, OvPointFormat()), &out);
    EXPECT_EQ(out.str(), "");
}

} // namespace
