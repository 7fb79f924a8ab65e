/*
 * Checks locale items and date and time formats through the public functions, wide and narrow,
 * against texts written out in full. The user's locale is set by an object that lasts for a scope,
 * so each case starts without the one before. One test goes without it and changes the
 * environment, which it puts back at the end. The default formats run against a fixed clock, while
 * pictures and refused input use dates given in the test.
 */
#include "windows.h"
#include "winseam_system.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Turns a failure into text with its error code, so one comparison covers both results: an unknown
// locale reads "error 87" and an unknown item "error 1004".
std::string Item(LCID locale, LCTYPE type) {
    WCHAR text[64];
    if (!GetLocaleInfoW(locale, type, text, 64)) return "error " + std::to_string(GetLastError());
    return winimpl::Utf16ToUtf8(text);
}

TEST(LocaleInfo, TheUsersLocaleComesFromTheBuiltInTable) {
    // The cases take each way through the lookup: exact matches, a known language with an unlisted
    // territory (de_LU), and names that end at the English fallback, the empty one among them.
    const struct {
        const char* name;
        // In UTF-8. The French literal is split after \xA7 because a hex escape takes in every hex
        // digit that follows, and the "a" of "ais" is one.
        const char* nativeName;
        const char* list;
        const char* decimal;
    } cases[] = {
        {"de_DE.UTF-8", "Deutsch", ";", ","},
        {"de_CH.UTF-8", "Deutsch", ";", "."},
        {"de_LU.UTF-8", "Deutsch", ";", ","},
        {"en_US.UTF-8", "English", ",", "."},
        {"en_GB", "English", ",", "."},
        {"fr_FR.UTF-8@euro",
         "fran\xC3\xA7"
         "ais",
         ";", ","},
        {"C", "English", ",", "."},
        {"POSIX", "English", ",", "."},
        {"", "English", ",", "."},
        {"ja_JP.UTF-8", "English", ",", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one turn of the loop, so its destructor clears the name before the next case
        // sets its own.
        winseam::UserLocale user(c.name);
        EXPECT_EQ(Item(LOCALE_USER_DEFAULT, LOCALE_SNATIVELANGNAME), c.nativeName);
        EXPECT_EQ(Item(LOCALE_USER_DEFAULT, LOCALE_SLIST), c.list);
        // The system default must resolve like the user's, and LOCALE_NOUSEROVERRIDE must not
        // change the item.
        EXPECT_EQ(Item(LOCALE_SYSTEM_DEFAULT | 0, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE),
                  c.decimal);
    }
}

TEST(LocaleInfo, WithoutTheSeamLcAllThenLangDecide) {
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedLang = std::getenv("LANG");
    // Copied at once, since setenv may invalidate the pointers from getenv. Afterwards the
    // pointers only tell whether a variable was set at all.
    const std::string all = savedAll ? savedAll : "", lang = savedLang ? savedLang : "";
    setenv("LANG", "de_DE.UTF-8", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(Item(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), ",");
    // LANG still says German here, so the point as decimal sign shows that LC_ALL wins.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(Item(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), ".");
    // A variable that was not set before is removed and not left empty. The checks above are
    // EXPECT, so a failure still gets to this point.
    savedAll ? setenv("LC_ALL", all.c_str(), 1) : unsetenv("LC_ALL");
    savedLang ? setenv("LANG", lang.c_str(), 1) : unsetenv("LANG");
}

TEST(LocaleInfo, ExplicitLanguageIdsAreLookedUpAndUnknownOnesRefused) {
    // An English user, so German and French answers below can only come from the ids.
    winseam::UserLocale user("en_US.UTF-8");
    EXPECT_EQ(Item(0x0407, LOCALE_SNATIVELANGNAME), "Deutsch");
    EXPECT_EQ(Item(0x0807, LOCALE_SDECIMAL), ".");
    // German with the neutral sublanguage is 0x0007, which is not in the table itself and falls to
    // the first German entry.
    EXPECT_EQ(Item(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), SORT_DEFAULT), LOCALE_SLIST),
              ";");
    EXPECT_EQ(Item(0x040C, LOCALE_SNATIVELANGNAME), "fran\xC3\xA7"
                                                    "ais");
    EXPECT_EQ(Item(0x0413, LOCALE_SNATIVELANGNAME), "error 87");  // Dutch is not in the table
    EXPECT_EQ(Item(0x0C09, LOCALE_SNATIVELANGNAME), "error 87");  // nor is Australia
    EXPECT_EQ(Item(0x10407, LOCALE_SNATIVELANGNAME), "error 87"); // a sort order of its own
    EXPECT_EQ(Item(0x0407, 0x1001), "error 1004");
}

TEST(LocaleInfo, SizesCountTheTerminator) {
    // "Deutsch" has 7 letters and a terminator, so 8 is the smallest size that works and 7 below
    // is one short.
    EXPECT_EQ(GetLocaleInfoW(0x0407, LOCALE_SNATIVELANGNAME, nullptr, 0), 8);
    WCHAR wide[8];
    EXPECT_EQ(GetLocaleInfoW(0x0407, LOCALE_SNATIVELANGNAME, wide, 7), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(GetLocaleInfoW(0x0407, LOCALE_SNATIVELANGNAME, wide, 8), 8);
    char narrow[16];
    EXPECT_EQ(GetLocaleInfoA(0x040C, LOCALE_SNATIVELANGNAME, narrow, 16), 10); // UTF-8 bytes
    EXPECT_EQ(std::string(narrow), "fran\xC3\xA7"
                                   "ais");
}

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

TEST(DateAndTime, TheUsersShortFormatsShowTheLocalTime) {
    // 31 December 2026, 23:04:05 UTC is already 1 January in Berlin.
    winseam::FixedClock clock(At(2026, 12, 31, 23, 4, 5), 60);
    const struct {
        const char* locale;
        const char* date;
        const char* time;
    } cases[] = {
        {"de_DE.UTF-8", "01.01.2027", "00:04:05"},
        {"en_US.UTF-8", "1/1/2027", "12:04:05 AM"},
        {"en_GB.UTF-8", "01/01/2027", "00:04:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        winseam::UserLocale user(c.locale);
        WCHAR date[32], time[32];
        // No time and no picture are given, so the clock's local time and the locale's own format
        // are used. ASSERT stops the test before an unfilled buffer is read.
        ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, date, 32), 0);
        ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, 32), 0);
        EXPECT_EQ(winimpl::Utf16ToUtf8(date), c.date);
        EXPECT_EQ(winimpl::Utf16ToUtf8(time), c.time);
        char narrow[32];
        // DATE_SHORTDATE must give the same text as no flags, here through the narrow function.
        ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, narrow, 32),
                  0);
        EXPECT_EQ(std::string(narrow), c.date);
    }
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    // The same moment read both ways: still the 31st in UTC, already 2027 in local time.
    EXPECT_EQ(utc.wDay, 31);
    EXPECT_EQ(local.wYear, 2027);
    EXPECT_EQ(local.wDayOfWeek, 5); // a Friday
}

TEST(DateAndTime, PicturesAndInvalidInput) {
    const SYSTEMTIME t = At(2024, 2, 29, 13, 7, 9);
    WCHAR out[64];
    // Covers single and double letters, quoted text whose "d" must not become a day, and doubled
    // quotes around a real field.
    ASSERT_GT(GetDateFormatW(0x0409, 0, &t, u"yy-M-d 'day' ''d''", out, 64), 0);
    EXPECT_EQ(winimpl::Utf16ToUtf8(out), "24-2-29 day '29'");
    // 13 o'clock shows as 01 with "hh" and as 13 with "H", and a single "t" keeps just the first
    // letter of PM.
    ASSERT_GT(GetTimeFormatW(0x0409, 0, &t, u"hh.mm.ss t|H", out, 64), 0);
    EXPECT_EQ(winimpl::Utf16ToUtf8(out), "01.07.09 P|13");

    // 2023 is not a leap year, so 29 February is refused, although the same day in 2024 passed
    // above.
    const SYSTEMTIME noLeapDay = At(2023, 2, 29, 0, 0, 0);
    EXPECT_EQ(GetDateFormatW(0x0407, 0, &noLeapDay, nullptr, out, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    const SYSTEMTIME badHour = At(2024, 1, 1, 24, 0, 0);
    EXPECT_EQ(GetTimeFormatW(0x0407, 0, &badHour, nullptr, out, 64), 0);
    // The date is valid, so the error must come from the flag: 0 and DATE_SHORTDATE are the ones
    // accepted.
    EXPECT_EQ(GetDateFormatW(0x0407, 2, &t, nullptr, out, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
    EXPECT_EQ(GetDateFormatW(0x0413, 0, &t, nullptr, out, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Size 0 asks only for the length: "29.02.2024" has 10 characters, and the terminator makes
    // 11.
    EXPECT_EQ(GetDateFormatW(0x0407, 0, &t, nullptr, nullptr, 0), 11);
}

} // namespace
