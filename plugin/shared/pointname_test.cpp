/*
 * Checks splitting and stepping of names through UTF-8 strings, so that the same tables serve a
 * narrow and a wide CString. Two tables hold chosen names with their expected parts and
 * neighbours; the last test compares the digit-string stepping with ordinary integer arithmetic
 * over a whole range of numbers and widths.
 */
#include "pointname.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Names are given and compared as UTF-8, whatever the width of the build's CString.
CString Name(const std::string& utf8) {
    return CString(CStringA(utf8.c_str()));
}

std::string Utf8(const CString& name) {
    return std::string(CStringA(name).GetString());
}

// Thirty digits are more than a 64-bit integer holds, so the rows built from this pass only when
// the number is stepped as text.
const std::string kThirtyNines(30, '9');

TEST(PointName, TheNumberIsTheTrailingRunOfDigitsOfTheTrimmedName) {
    const struct {
        const char* name;
        const char* prefix;
        const char* number;
    } cases[] = {
        {"P12", "P", "12"},    {"A1B007", "A1B", "007"}, {"100", "", "100"},
        {"Pkt", "Pkt", ""},    {"K-1", "K-", "1"},       {"P 12", "P ", "12"},
        {"  P7\t ", "P", "7"}, {"1.5", "1.", "5"},       {"Straße9", "Straße", "9"},
        {"", "", ""},          {"   ", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NameParts parts = SplitNameNumber(Name(c.name));
        EXPECT_EQ(Utf8(parts.prefix), c.prefix);
        EXPECT_EQ(Utf8(parts.number), c.number);
    }
}

TEST(PointName, NamesAdvanceAndStepBackKeepingEveryCharacterAndTheWidth) {
    const struct {
        std::string name;
        std::string next;
        std::string previous;
    } cases[] = {
        {"P007", "P008", "P006"},
        {"P99", "P100", "P98"},
        {"Pkt", "Pkt1", "Pkt0"},
        {"A9", "A10", "A8"},
        {"07", "08", "06"},
        {"1", "2", "0"},
        {"P1", "P2", "P0"},
        {"P0", "P1", "P0"},
        {"P00", "P01", "P00"},
        {"P010", "P011", "P009"},
        {"P100", "P101", "P099"},
        {"P9", "P10", "P8"},
        {"A1B007", "A1B008", "A1B006"},
        {"K-1", "K-2", "K-0"},
        {"P 12", "P 13", "P 11"},
        {" P7 ", "P8", "P6"},
        {"", "1", "0"},
        {"P" + kThirtyNines, "P1" + std::string(30, '0'), "P" + std::string(29, '9') + "8"},
        {"P1" + std::string(30, '0'), "P1" + std::string(29, '0') + "1", "P0" + kThirtyNines},
        {"Pünkt7", "Pünkt8", "Pünkt6"},
        {"Straße9", "Straße10", "Straße8"},
        {"Łódź", "Łódź1", "Łódź0"},
        {"Höhe10", "Höhe11", "Höhe09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(IncrementName(Name(c.name))), c.next);
        EXPECT_EQ(Utf8(DecrementName(Name(c.name))), c.previous);
    }
}

// Against numbers as a computer counts them: every number up to 1100 with leading zeros to the
// widths 1 to 4 steps to the number one greater or smaller with zeros to the width of its digits,
// which grows when needed.
TEST(PointName, SteppingAgreesWithCountingInEveryWidth) {
    // The width is a minimum: padded(7, 3) gives Q007, padded(1000, 3) gives Q1000.
    auto padded = [](unsigned long value, int width) {
        char text[32];
        std::snprintf(text, sizeof text, "Q%0*lu", width, value);
        return std::string(text);
    };
    for (int width = 1; width <= 4; ++width) {
        // The range crosses 9, 99 and 999, so carries and borrows through several digits occur,
        // with and without leading zeros.
        for (unsigned long n = 0; n <= 1100; ++n) {
            const std::string name = padded(n, width);
            // The width really printed, less the Q. For 1000 at width 3 it is 4, so the number
            // before is expected as Q0999, not Q999.
            const int digits = static_cast<int>(name.size()) - 1;
            SCOPED_TRACE(name);
            ASSERT_EQ(Utf8(IncrementName(Name(name))), padded(n + 1, digits));
            // Zero is kept apart because n - 1 would wrap around in an unsigned type.
            ASSERT_EQ(Utf8(DecrementName(Name(name))), padded(n ? n - 1 : 0, digits));
        }
    }
}

} // namespace
