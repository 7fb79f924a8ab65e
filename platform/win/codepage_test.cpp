/*
 * Tests the two conversion calls through their public interface. Tables of small cases cover
 * well-formed and ill-formed text, further tests cover short buffers and refused arguments, and a
 * last test compares every code point except NUL and the surrogates with iconv in both directions.
 * The helpers `ToUtf8` and `ToUtf16` make the usual pair of calls, one for the size and one for
 * the data, and expect both to return the same number.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <bit>

#include <string>
#include <vector>

namespace {

using Bytes = std::string;
using Wide = std::u16string;

Bytes ToUtf8(const Wide& wide, int length) {
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), length, nullptr, 0, nullptr, nullptr);
    // The filler is neither zero nor part of an expected result, so an element the call failed to
    // write, the terminator included, shows up in the comparison.
    Bytes out(static_cast<size_t>(needed), '\x7F');
    EXPECT_EQ(
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), length, out.data(), needed, nullptr, nullptr),
        needed);
    return out;
}

Wide ToUtf16(const Bytes& multi, int length) {
    const int needed = MultiByteToWideChar(CP_UTF8, 0, multi.c_str(), length, nullptr, 0);
    Wide out(static_cast<size_t>(needed), u'\x7F');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, multi.c_str(), length, out.data(), needed), needed);
    return out;
}

struct WideCase {
    const char* what;
    Wide input;
    int length; // -1: NUL-terminated
    Bytes expected;
};

// Expected values that contain a NUL are built with an explicit length, since construction from a
// plain literal stops at the first NUL. With length -1 the terminator counts as output: "abc"
// gives 4 bytes. Some literals are split because a hex escape takes in every hex digit after it,
// so a following "a" would be read as part of the number.
const WideCase kWideCases[] = {
    {"ascii with terminator", u"abc", -1, Bytes("abc\0", 4)},
    {"counted, no terminator", u"abc", 2, "ab"},
    {"two-byte letter", u"\u00e4", -1, Bytes("\xC3\xA4\0", 3)},
    {"three-byte euro signs", u"\u20ac\u20ac", -1, Bytes("\xE2\x82\xAC\xE2\x82\xAC\0", 7)},
    {"surrogate pair", u"\U0001F600", -1, Bytes("\xF0\x9F\x98\x80\0", 5)},
    {"lone high surrogate", Wide{0xD800, u'a'}, -1,
     Bytes("\xEF\xBF\xBD"
           "a\0",
           5)},
    {"lone low surrogate", Wide{0xDC00}, -1, Bytes("\xEF\xBF\xBD\0", 4)},
    {"reversed pair", Wide{0xDE00, 0xD83D}, -1, Bytes("\xEF\xBF\xBD\xEF\xBF\xBD\0", 7)},
    {"pair cut by the count", Wide{0xD83D, 0xDE00}, 1, "\xEF\xBF\xBD"},
    {"embedded NUL counted", Wide{u'a', 0, u'b'}, 3, Bytes("a\0b", 3)},
};

TEST(WideCharToMultiByte, ConvertsWithReplacementForLoneSurrogates) {
    for (const WideCase& c : kWideCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToUtf8(c.input, c.length), c.expected);
    }
}

struct MultiCase {
    const char* what;
    Bytes input;
    int length;
    Wide expected;
};

// The number of U+FFFD shows where decoding resumes. E0 80 80 gives three: 80 is below the A0 that
// E0 requires, so the lead fails alone and each 80 is then a stray byte. E2 82 followed by "x"
// gives only one, since 82 was a valid continuation before the sequence broke off. The lengths
// count UTF-16 units with the terminator, so a surrogate pair gives 3.
const MultiCase kMultiCases[] = {
    {"ascii with terminator", "abc", -1, Wide(u"abc", 4)},
    {"counted, no terminator", "abc", 2, u"ab"},
    {"umlaut gives one character",
     "a\xC3\xA4"
     "b",
     -1, Wide(u"a\u00e4b", 4)},
    {"euro", "\xE2\x82\xAC", -1, Wide(u"\u20ac", 2)},
    {"four bytes give a pair", "\xF0\x9F\x98\x80", -1, Wide(u"\U0001F600", 3)},
    {"stray continuation",
     "\x80"
     "a",
     -1, Wide(u"\uFFFDa", 3)},
    {"invalid lead bytes", "\xC0\xC1\xF5\xFF", -1, Wide(u"\uFFFD\uFFFD\uFFFD\uFFFD", 5)},
    {"overlong two bytes", "\xC0\xAF", -1, Wide(u"\uFFFD\uFFFD", 3)},
    {"overlong three bytes", "\xE0\x80\x80", -1, Wide(u"\uFFFD\uFFFD\uFFFD", 4)},
    {"encoded surrogate", "\xED\xA0\x80", -1, Wide(u"\uFFFD\uFFFD\uFFFD", 4)},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", -1, Wide(u"\uFFFD\uFFFD\uFFFD\uFFFD", 5)},
    {"cut sequence, then text", "\xE2\x82x", -1, Wide(u"\uFFFDx", 3)},
    {"cut sequence before NUL", "\xF0\x9F\x98", -1, Wide(u"\uFFFD", 2)},
    {"cut by the count", "\xC3\xA4", 1, u"\uFFFD"},
    {"largest code point", "\xF4\x8F\xBF\xBF", -1, Wide(u"\U0010FFFF", 3)},
};

TEST(MultiByteToWideChar, ConvertsWithReplacementForBadUtf8) {
    for (const MultiCase& c : kMultiCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToUtf16(c.input, c.length), c.expected);
    }
}

TEST(WideCharToMultiByte, TooSmallBufferFailsAndWritesNothing) {
    char buffer[8] = "xxxxxxx";
    // The euro sign takes three bytes and the terminator a fourth, so size 3 is one short and size
    // 4 fits exactly.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20ac", -1, buffer, 3, nullptr, nullptr), 0);
    EXPECT_STREQ(buffer, "xxxxxxx");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20ac", -1, buffer, 4, nullptr, nullptr), 4);
    EXPECT_STREQ(buffer, "\xE2\x82\xAC");
}

TEST(MultiByteToWideChar, TooSmallBufferFailsAndWritesNothing) {
    WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
    // One code point beyond U+FFFF needs two units, plus one for the terminator; size 2 would hold
    // the pair but not the NUL.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", -1, buffer, 2), 0);
    EXPECT_EQ(buffer[0], u'x');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", -1, buffer, 3), 3);
    EXPECT_EQ(Wide(buffer, 3), Wide(u"\U0001F600", 3));
}

TEST(CodePageConversion, BadCallsFail) {
    char multi[16];
    WCHAR wide[16];
    BOOL used = FALSE;
    // Each call in this test breaks a single rule and is otherwise valid, so a result other than 0
    // points at the one check that did not work.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a", -1, multi, 16, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 1, u"a", -1, multi, 16, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, multi, 16, "?", nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, multi, 16, nullptr, &used), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, multi, 16, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 0, multi, 16, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -2, multi, 16, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, multi, -1, nullptr, nullptr), 0);
    // A null buffer fails here because the size is 16; with size 0 it would be a request for the
    // needed size.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, nullptr, 16, nullptr, nullptr), 0);

    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, wide, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 8, "a", -1, wide, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, wide, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", -5, wide, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", -1, wide, -1), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", -1, nullptr, 16), 0);
}

// The C library's iconv serves as an independent reference over every code point.
template <class From, class To>
std::basic_string<To> Iconv(const char* to, const char* from, const std::basic_string<From>& in) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Allows four output bytes per input element plus four spare elements. That covers both
    // directions: a UTF-16 unit needs at most three bytes of UTF-8, and a UTF-8 byte at most one
    // two-byte unit.
    std::basic_string<To> out(in.size() * 4 / sizeof(To) + 4, To());
    // iconv takes a pointer to non-const `char` for its input, hence the casts. It moves both
    // pointers and lowers both counts as it works, so it is given local copies.
    char* inPtr = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
    size_t inLeft = in.size() * sizeof(From);
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(To);
    EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
    iconv_close(cd);
    // `outLeft` is in bytes and the string size in elements. One euro sign going to UTF-8 starts
    // with 8 bytes, leaves 5 and is cut to 3.
    out.resize(out.size() - outLeft / sizeof(To));
    return out;
}

TEST(CodePageConversion, EveryCodePointMatchesIconvBothWays) {
    Wide all;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters and have no valid UTF-8 form, so they could not make the
        // round trip.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c < 0x10000) {
            all.push_back(static_cast<WCHAR>(c));
        } else {
            // The pair is computed here rather than by the code under test. For U+10FFFF the
            // offset 0xFFFFF gives DBFF and DFFF.
            all.push_back(static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10)));
            all.push_back(static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    // `WCHAR` units are in the machine's byte order, so the name must state it; plain "UTF-16"
    // could bring in a byte order mark.
    const char* utf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    const Bytes reference = Iconv<WCHAR, char>("UTF-8", utf16, all);
    // The length is passed explicitly, so neither side has a terminator and the strings compare
    // directly.
    const Bytes utf8 = ToUtf8(all, static_cast<int>(all.size()));
    // Comparing inside `EXPECT_TRUE` keeps a failure from printing strings of several megabytes.
    EXPECT_TRUE(utf8 == reference);
    const Wide back = ToUtf16(utf8, static_cast<int>(utf8.size()));
    EXPECT_TRUE(back == all);
    // The extra parentheses are required: without them the preprocessor would split the macro
    // argument at the comma between the template arguments.
    EXPECT_TRUE(back == (Iconv<char, WCHAR>(utf16, "UTF-8", reference)));
}

} // namespace
