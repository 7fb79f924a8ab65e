/*
 * Runs tables of texts through the two number readers and checks the user's decimal character
 * under several locales. The tables fix where a number ends as much as its value.
 */
#include "ovnumberread.h"

#include "testlocale.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(NumberRead, ALeadingNumberTakesOnlyTheCharactersOfTheGrammar) {
    const struct {
        const char* text;
        char decimal;
        double value;
        size_t length;
        bool whole;
    } cases[] = {
        {"12", '.', 12, 2, true},
        {"12abc", '.', 12, 2, true},
        {"-7", '.', -7, 2, true},
        {"+7", '.', 7, 2, true},
        {"2600100.6", '.', 2600100.6, 9, false},
        {"2600100,6", ',', 2600100.6, 9, false},
        {"2600100.6", ',', 2600100.6, 9, false}, // "." marks decimals too
        {"2600100,6", '.', 2600100, 7, true},    // "," is no mark in this locale
        {".5", '.', 0.5, 2, false},
        {"5.", '.', 5, 2, false},
        {"1e3", '.', 1000, 3, false},
        {"1E-2x", '.', 0.01, 4, false},
        {"1e", '.', 1, 1, true}, // a letter no digit follows ends the number before it
        {"1e+", '.', 1, 1, true},
        {"1.5e", '.', 1.5, 3, false},
        {"", '.', 0, 0, false},
        {"abc", '.', 0, 0, false},
        {".", '.', 0, 0, false},
        {"-", '.', 0, 0, false},
        {"+.e5", '.', 0, 0, false},
        {" 12", '.', 0, 0, false}, // no blank before it
        {"nan", '.', 0, 0, false},
        {"inf", '.', 0, 0, false},
        {"infinity", '.', 0, 0, false},
        {"0x10", '.', 0, 1, true},
        {"1e999", '.', 0, 0, false}, // beyond a double: no number
        {"-1e999", '.', 0, 0, false},
        {"1.000.000", '.', 1, 5, false},
    };
    // Values are compared exactly, which holds because from_chars and the compiler both round to
    // the nearest double. A length of 0 goes with value 0 and whole false.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.decimal);
        const OvTypedNumber n = ReadLeadingNumber(c.text, c.decimal);
        EXPECT_EQ(n.length, c.length);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.whole, c.whole);
    }
}

TEST(NumberRead, AWholeNumberIsTheTextAndNothingElse) {
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"12.5", true, 12.5}, {"12,5", true, 12.5}, {"12.5m", false, 0}, {"", false, 0},
        {"1e400", false, 0},  {"-0", true, -0.0},   {"1,5,", false, 0},
    };
    // The comma is the mark throughout, and "." works beside it. "1,5," is refused because the
    // number ends after 3 of its 4 characters, and "12.5m" after 4 of 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // -99 is no expected value in the table, so finding it again proves that a refused text
        // leaves the caller's variable alone.
        double value = -99;
        EXPECT_EQ(ReadWholeNumber(c.text, ',', value), c.read);
        EXPECT_EQ(value, c.read ? c.value : -99);
    }
}

// The decimal character comes from the layer's locale data, whatever the thread's C locale is.
TEST(NumberRead, TheUserDecimalCharacterComesFromTheLocaleData) {
    const struct {
        const char* locale;
        char decimal;
    } cases[] = {
        {"de_DE.UTF-8", ','}, {"de_CH.UTF-8", '.'}, {"en_US.UTF-8", '.'}, {"fr_FR.UTF-8", ','}};
    // The thread's C locale uses a comma throughout, so the cases that expect "." would fail if
    // the character were taken from there.
    ScopedCommaLocale comma;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The user locale is set for one pass of the loop.
        winseam::UserLocale user(c.locale);
        EXPECT_EQ(UserDecimalCharacter(), c.decimal);
    }
}

} // namespace
