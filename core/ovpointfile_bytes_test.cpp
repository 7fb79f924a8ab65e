// The bytes of point files, pinned down: every column code written for points with edge values
// is compared with golden files kept beside the tests, and random doubles of every magnitude
// are compared with what printf writes for them. Whatever way the writer formats its numbers,
// the files it writes stay the same.
#include "ovpointlist.h"

#include "testfiles.h"
#include "testlocale.h"
#include "testpoints.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ovwriter.h"

namespace {

// Every code that writes a field, except the unquoted name (6), which only holds one word; the
// codes that write nothing (20 skips a token on reading, 108 is a list-control column, 99 is no
// code) stand between them.
const std::vector<int> kQuotedCodes = {1,   20, 2,  3,  4,  5,  7,   8,  9,   10,  11,  12,  13, 14,
                                       108, 15, 16, 17, 18, 19, 105, 99, 106, 107, 116, 117, 118};
// Every code that writes a field.
const std::vector<int> kEveryCode = {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12, 13,
                                     14, 15, 16, 17, 18, 19, 105, 106, 107, 116, 117, 118};

// A point whose every field has a value at an edge of what the file holds.
struct EdgePoint {
    unsigned number;
    const char* name;     // for the quoted column
    const char* wordName; // one word, for the unquoted column
    unsigned flags;
    int photo, camera;
    unsigned short mask;
    double x, y, z;
    double dx, dy, dz;
    double redundancy1, redundancy2, redundancy3;
    int color;
};

const double kThird = 1.0 / 3.0;
const double kLargestWritable = 1.797693134862315e308;
const double kSmallestSubnormal = 4.9406564584124654e-324;

const EdgePoint kEdgePoints[] = {
    {12, "P12", "12", 0x41, 3, 2, 7, 1.5, -2.0, 0.0, 3.0, 4.0, 12.0, 0.75, -0.5, 2.0, -5},
    {0, "", "0", 0, 0, 0, 0, 0.0, -0.0, -0.0, 0.0, -0.0, 0.0, -0.0, 0.0, -0.0, 0},
    {4294967295u, "a b;c!{d}\tP\xc3\xa4hl", "P\xc3\xa4hl", 0xFFFFFFFFu, -1, -1, 65535, kThird,
     -1.234567890123456e300, 1.25e-7, 0.1, -7.0, 1e-300, M_PI, 1e21, -2.0 / 3.0, INT_MIN},
    {2147483648u, "Long name beyond twenty-one columns", "-7.5", 0x80000000u, INT_MIN, INT_MAX, 8,
     3e9, 1e15, -4294967296.0, 123456789.123456789, 0.0, -0.001, 1e16, 9007199254740993.0,
     123456789012345678.0, INT_MAX},
    {2147483647u, "\xe6\x97\xa5\xe6\x9c\xac \xe8\xaa\x9e", "1e5", 0x7FFFFFFFu, INT_MAX, INT_MIN, 3,
     kLargestWritable, -kLargestWritable, DBL_MIN, 1e-7, 1e-5, 1e-4, 1e-3, 99999999999999.99,
     0.30000000000000004, 1},
    {1, "  blanks around  ", "x", 1, 1, 1, 1, kSmallestSubnormal, -kSmallestSubnormal, 5e-321,
     1e200, 1e200, 0.0, 1e100, -1e-100, 1e-10, -1},
    {77, "nineteen characters", "P-1", 0x10, 17, 5, 6, 1e22, 9.999999999999999e22, 1e23, 0.0,
     3e-170, 4e-170, 2.5e-308, 0.5, 5.0, 16777215},
    {78, "twenty characters..", "#7", 0x20, 18, 6, 5, 0.2, 0.3, 0.7, 0.2, 0.3, 0.7, 123.456,
     -654.321, 1e-6, 256},
    {79, "semicolon; and ! bang", "\xc3\xa4", 0x40, 19, 7, 4, -123456.789, 65536.0, 0.0625,
     1.7976931348623157e154, 1e-160, 1e160, 9.5367431640625e-7, 1048576.0, -0.0001, -256},
};

OvPoint Made(const EdgePoint& e, bool wordName) {
    OvPoint p(e.number, e.x, e.y, e.z, e.mask);
    p.SetName(wordName ? e.wordName : e.name);
    p.SetFlagWord(e.flags);
    p.SetPhoto(e.photo);
    p.SetCamera(e.camera);
    p.SetDeviations(e.dx, e.dy, e.dz);
    p.SetRedundancy1(e.redundancy1);
    p.SetRedundancy2(e.redundancy2);
    p.SetRedundancy3(e.redundancy3);
    p.SetColor(e.color);
    return p;
}

void Fill(OvPointList& list, bool wordNames) {
    for (const EdgePoint& e : kEdgePoints)
        list.AddCopy(Made(e, wordNames));
}

std::string Golden(const char* name) {
    return ReadText(std::filesystem::path(OV_CORE_TESTDATA) / name);
}

struct GoldenCase {
    const char* name;
    const char* file; // in the test data folder
    std::vector<int> codes;
    bool wordNames;
    int indent; // levels of the writer's indentation while writing
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class PointFileBytes : public ::testing::TestWithParam<GoldenCase> {};

// The file, and the same text written to a stream, whatever the thread's and the stream's
// locale.
TEST_P(PointFileBytes, AreThoseOfTheGoldenFile) {
    const GoldenCase& c = GetParam();
    const std::string golden = Golden(c.file);
    ASSERT_FALSE(golden.empty()) << c.file;
    OvPointList list;
    Fill(list, c.wordNames);
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal-comma locale" : "C locale");
        ScopedCommaLocale* scope = comma ? new ScopedCommaLocale : nullptr;
        for (int i = 0; i < c.indent; ++i)
            IncIndent();
        TestFiles dir;
        const int written = list.WriteFile(dir.File(), Format(c.codes));
        std::ostringstream out;
        if (comma) out.imbue(CommaStreamLocale());
        list.Write(out);
        for (int i = 0; i < c.indent; ++i)
            DecIndent();
        delete scope;

        EXPECT_EQ(written, 1);
        EXPECT_EQ(ReadText(dir.File()), golden);
        EXPECT_FALSE(out.fail());
        EXPECT_EQ(out.str(), golden);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PointFileBytes,
    ::testing::Values(GoldenCase{"EveryCodeWithQuotedNames", "every_code_quoted.txt", kQuotedCodes,
                                 false, 0},
                      GoldenCase{"EveryCode", "every_code.txt", kEveryCode, true, 0},
                      GoldenCase{"IndentedLines", "indented.txt", {1, 2, 9, 15, 19}, false, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// A double of any exponent from the bits of the generator, which the standard fixes for a seed;
// none that the file cannot hold (not finite, or beyond the largest writable magnitude).
double AnyDouble(std::mt19937_64& random) {
    for (;;) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value) && std::fabs(value) <= kLargestWritable) return value;
    }
}

// printf's text of the field: one blank, then the value in the width.
std::string Printf(const char* format, int width, auto value) {
    char text[64];
    std::snprintf(text, sizeof text, format, width, value);
    return std::string(" ") + text;
}

// The reference is printf in the "C" locale: "%*.16g" for doubles, "%*u" and "%*d" for the
// integer columns, each after one blank.
TEST(PointFileBytesOfRandomValues, AreThoseThatPrintfWrites) {
    std::mt19937_64 random(1707);
    const std::vector<int> codes = {1, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 3, 7, 8, 105, 118};
    OvPointList list;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        OvPoint p(static_cast<unsigned>(random()), AnyDouble(random), AnyDouble(random),
                  AnyDouble(random));
        // Every fourth point has values of a surveyor's magnitude, the others any magnitude.
        if (i % 4 == 0)
            p.SetXYZ((i - 1000) * 1234.5678, std::ldexp(static_cast<double>(random() >> 11), -33),
                     -std::ldexp(static_cast<double>(random() >> 11), -50));
        p.SetDeviations(AnyDouble(random), AnyDouble(random), AnyDouble(random));
        p.SetRedundancy1(AnyDouble(random));
        p.SetRedundancy2(AnyDouble(random));
        p.SetRedundancy3(AnyDouble(random));
        p.SetColor(static_cast<int>(random()));
        p.SetFlagWord(static_cast<unsigned>(random()));
        p.SetPhoto(static_cast<int>(random()));
        p.SetCamera(static_cast<int>(random()));
        list.AddCopy(p);

        if (i > 0) expected += "\n";
        expected += Printf("%*u", 10, p.GetNumber());
        for (double v : {p.GetX(), p.GetY(), p.GetZ()})
            expected += Printf("%*.16g", 21, v);
        for (double v : {p.GetDx(), p.GetDy(), p.GetDz(), p.GetRedundancy1(), p.GetRedundancy2(),
                         p.GetRedundancy3()})
            expected += Printf("%*.16g", 24, v);
        expected += Printf("%*d", 21, p.GetColor());
        expected += Printf("%*d", 21, static_cast<int>(p.OvFlag::Get()));
        expected += Printf("%*u", 10, static_cast<unsigned>(p.GetPhoto()));
        expected += Printf("%*u", 10, static_cast<unsigned>(p.GetCamera()));
        expected += Printf("%*.16g", 24, p.GetDx());
        expected += Printf("%*.16g", 24, p.GetRedundancy3());
    }
    TestFiles dir;
    ASSERT_EQ(list.WriteFile(dir.File(), Format(codes)), 1);
    EXPECT_EQ(ReadText(dir.File()), expected);
}

} // namespace
