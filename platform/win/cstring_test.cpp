/*
 * Pins down how CString formats, converts, searches, trims, compares and lends out its buffer, and
 * how CStringArrayT treats indexes outside the list. Formatting cases sit in tables that run in a
 * loop under SCOPED_TRACE, so a failure names its row. Most 16-bit results go through Utf8 and are
 * compared as UTF-8 bytes. Diagnostics from Format are checked by a DebugCapture, which has to
 * exist before the faulty call.
 */
#include "afxcoll.h"
#include "afxstr.h"
#include "winseam_debug.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

#include "testlocale.h"

namespace {

// Lets expected texts be written as byte escapes, independent of the encoding of the source.
std::string Utf8(const CStringW& s) {
    return winimpl::Utf16ToUtf8(s.GetString());
}

// The arguments differ in number and type from row to row, so each row carries a captureless
// lambda that makes the call; `format` is handed in so that the same text also labels the failure.
struct FormatCase {
    const char* format;
    std::string expected;
    CStringA (*run)(const char* format);
};

TEST(CStringFormat, PrintfConversionsGiveWhatPrintfGives) {
    const FormatCase cases[] = {
        {"%d|%5d|%-5d|%05d", "-42|   42|42   |00042",
         [](const char* f) {
             CStringA s;
             s.Format(f, -42, 42, 42, 42);
             return s;
         }},
        {"%u %x %X %o", "4294967295 ffffffff FF 17",
         [](const char* f) {
             CStringA s;
             // The -1 is an int of 32 bits, so %u and %x must show 32 bits of ones and not 64.
             s.Format(f, -1, -1, 255u, 15);
             return s;
         }},
        {"%08lx", "040704b0",
         [](const char* f) {
             CStringA s;
             s.Format(f, DWORD(0x040704B0));
             return s;
         }},
        {"%0*d|%.*f|%*s", "007|1.2346|   ab",
         [](const char* f) {
             CStringA s;
             // Each '*' takes its argument just before the value: 3 is the width for 7, 4 the
             // precision for 1.23456, and 5 the width for "ab".
             s.Format(f, 3, 7, 4, 1.23456, 5, "ab");
             return s;
         }},
        {"%.3f %e %g %%", "1.500 1.000000e+06 0.25 %",
         [](const char* f) {
             CStringA s;
             s.Format(f, 1.5, 1e6, 0.25f);
             return s;
         }},
        {"%lld %I64d %hd %c", "9000000000 -9000000000 -1 x",
         [](const char* f) {
             CStringA s;
             // %hd looks at the low 16 bits only: 65535 is 0xFFFF, its top bit is set, and it
             // prints as -1.
             s.Format(f, 9000000000LL, -9000000000LL, 65535, 'x');
             return s;
         }},
        {"[%-4s][%.2s][%s]", "[ab  ][ab][(null)]",
         [](const char* f) {
             CStringA s;
             // The precision cuts "abc" to two characters, and a null text prints as "(null)".
             s.Format(f, "ab", "abc", static_cast<const char*>(nullptr));
             return s;
         }},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(std::string(c.run(c.format).GetString()), c.expected);
    }
}

TEST(CStringFormat, TextsOfEitherWidthAndCStringsAreConverted) {
    CStringW wide;
    const CStringA narrow("M\xC3\xA4hne");
    // Both %s and %S follow the type of the argument, so a 16-bit CString, an 8-bit literal and an
    // 8-bit CString mix in one call.
    wide.Format(u"%s %S %s|%c", CStringW(u"\u00c4rger"), "\xC3\xBC", narrow, u'\u00df');
    EXPECT_EQ(Utf8(wide), "\xC3\x84rger \xC3\xBC M\xC3\xA4hne|\xC3\x9F");

    CStringA back;
    // The opposite direction: 16-bit arguments end up in an 8-bit string.
    back.Format("%s+%s", wide, u"\u00e9");
    EXPECT_EQ(std::string(back.GetString()), Utf8(wide) + "+\xC3\xA9");
}

TEST(CStringFormat, AMissingOrMismatchedArgumentWritesNothingAndIsTraced) {
    winseam::DebugCapture trace;
    CStringA s;
    // A wrong argument is still used up: %d rejects 1.5, %s rejects 7, and %f finds nothing left.
    // That makes three messages, while the literal a, b and c remain.
    s.Format("a%db%sc%f", 1.5, 7);
    EXPECT_EQ(std::string(s.GetString()), "abc");
    EXPECT_EQ(trace.Calls(), 3);
    EXPECT_NE(trace.Text().find("CString::Format"), std::string::npos);

    trace.Clear();
    // %n is an unknown conversion, while q is read as a length modifier, which leaves %q without a
    // conversion at the end of the text.
    s.Format("%n%q");
    EXPECT_GE(trace.Calls(), 1);
}

TEST(CStringFormat, NumbersFollowTheThreadsLocaleAsOnWindows) {
    const locale_t comma = OpenCommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // The old locale is put back before `comma` is freed, since a locale still in use must not be
    // freed, and before the check, so later tests are unaffected.
    const locale_t previous = uselocale(comma);
    CStringW s;
    s.Format(u"%.2f", 2.5);
    uselocale(previous);
    freelocale(comma);
    EXPECT_EQ(Utf8(s), "2,50");
}

TEST(CStringFormat, AppendFormatAppends) {
    CStringW s(u"2\u00bdD Transformation");
    s.AppendFormat(u"\nVerschiebung um %.3f %.3f %.3f", 1.0, -2.0, 0.5);
    // The literal is split after \xBD because the D that follows is a hex digit and would be read
    // into the escape.
    EXPECT_EQ(Utf8(s), "2\xC2\xBD"
                       "D Transformation\nVerschiebung um 1.000 -2.000 0.500");
}

TEST(CStringFormatMessage, EscapesAreResolvedAndInsertsKept) {
    // %0 ends the text, so "ignored" disappears. In the row with "% x", one of the two blanks
    // before the x is plain text and the other comes from the escaped blank.
    const struct {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"Drehung %% um 5\u00b0", "Drehung % um 5\xC2\xB0"},
        {u"a%nb", "a\r\nb"},
        {u"line\nnext", "line\nnext"},
        {u"tab%tend%0ignored", "tab\tend"},
        {u"%1 and %2!d! stay", "%1 and %2!d! stay"},
        {u"%. %! % x", ". !  x"},
        {u"trailing %", "trailing %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        CStringW s;
        s.FormatMessage(c.in);
        EXPECT_EQ(Utf8(s), c.out);
    }
}

TEST(CStringText, WidthsConvertBothWays) {
    const CStringA narrow("Gr\xC3\xBC\xC3\x9F"
                          "e \xF0\x9F\x98\x80");
    const CStringW wide(narrow);
    EXPECT_EQ(wide.GetLength(), 8); // the emoji takes two UTF-16 units
    EXPECT_EQ(std::string(CStringA(wide).GetString()), std::string(narrow.GetString()));
    // The cast selects the 8-bit constructor, so this covers null on the converting path.
    EXPECT_EQ(CStringW(static_cast<const char*>(nullptr)).GetLength(), 0);
}

TEST(CStringText, PartsAndSearchesStayInsideTheText) {
    const CStringW s(u"P0012");
    EXPECT_EQ(s.Left(1), u"P");
    EXPECT_EQ(s.Left(99), u"P0012");
    EXPECT_EQ(s.Left(-1), u"");
    EXPECT_EQ(s.Right(3), u"012");
    EXPECT_EQ(s.Right(9), u"P0012");
    EXPECT_EQ(s.Mid(1), u"0012");
    EXPECT_EQ(s.Mid(9), u"");
    EXPECT_EQ(s.Mid(-2, 3), u"P00");
    EXPECT_EQ(s.Find(u'0'), 1);
    // The result stays -1 although zeros exist at 1 and 2, because the search begins at 3.
    EXPECT_EQ(s.Find(u'0', 3), -1);
    EXPECT_EQ(s.Find(u"12"), 3);
    EXPECT_EQ(s.Find(u""), -1);
    EXPECT_EQ(s.Find(u'P', 7), -1);
    EXPECT_EQ(s.ReverseFind(u'0'), 2);
    EXPECT_EQ(s.FindOneOf(u"21"), 3);
    EXPECT_EQ(s.GetAt(9), 0);
    EXPECT_EQ(s[0], u'P');
}

TEST(CStringText, TrimmingAndCaseChangeKnowLatinLetters) {
    CStringW w(u" \t\u00e4\u00f6\u00fc\u00df stra\u00dfe \u0142\r\n");
    // Trim returns the string itself, so MakeUpper changes w and not a copy. The sharp s has no
    // capital in a single unit here and is expected to stay.
    w.Trim().MakeUpper();
    EXPECT_EQ(Utf8(w), "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F STRA\xC3\x9F"
                       "E \xC5\x81");
    CStringA a("\xC3\x84rger XYZ \xFF");
    a.MakeLower();
    EXPECT_EQ(std::string(a.GetString()), "\xC3\xA4rger xyz \xFF"); // a stray byte stays
    CStringW t(u"xxNamexx");
    EXPECT_EQ(t.Trim(u'x'), u"Name");
    CStringW u(u"-+a+-");
    // Only the left end is cut, and it stops at the a; the same characters on the right remain.
    EXPECT_EQ(u.TrimLeft(u"+-"), u"a+-");
}

TEST(CStringText, ComparisonIsOrdinalOrWithoutCase) {
    EXPECT_LT(CStringA("a").Compare("b"), 0);
    EXPECT_GT(CStringA("\xC3\xA4").Compare("z"), 0); // bytes compare unsigned
    EXPECT_EQ(CStringW(u"Stra\u00dfe").CompareNoCase(u"STRA\u00dfE"), 0);
    // The two letters differ in their second byte, 0xA4 against 0x84, so folding ASCII letters
    // alone would not make them equal.
    EXPECT_EQ(CStringA("\xC3\xA4"
                       "b")
                  .CompareNoCase("\xC3\x84"
                                 "B"),
              0);
    EXPECT_TRUE(CStringW(u"abc") == u"abc");
    EXPECT_TRUE(u"abc" == CStringW(u"abc"));
    EXPECT_TRUE(CStringW(u"a") < CStringW(u"b"));
    EXPECT_TRUE(CStringW(u"a") != u"b");
}

TEST(CStringText, BuffersCanBeWrittenAndReleased) {
    CStringW s(u"abc");
    // The length is 10 from here on; the zero written at p[4] is what lets ReleaseBuffer find the
    // new length of 4.
    WCHAR* p = s.GetBuffer(10);
    p[3] = u'd';
    p[4] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"abcd");
    // The pointer is fetched again because the earlier one need not survive a change of length.
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(p[2], 0);
    s.ReleaseBuffer(1);
    EXPECT_EQ(s, u"a");
    s += u'b';
    s += "c";
    EXPECT_EQ(u"<" + s + u">", u"<abc>");
}

TEST(CStringArray, OutsideIndexesNeverTouchForeignMemory) {
    CStringArrayT<CStringW> list;
    EXPECT_EQ(list.Add(u"a"), 0);
    EXPECT_EQ(list.Add(CStringW(u"b")), 1);
    // The list is now a, x, x, b; removing 9 from index 1 then takes the three that exist and
    // leaves a.
    list.InsertAt(1, u"x", 2);
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[2], u"x");
    list.RemoveAt(1, 9);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(5), u"");
    list.SetAt(-1, u"ignored");
    list.RemoveAt(3);
    list.InsertAt(7, u"ignored");
    EXPECT_EQ(list.GetSize(), 1);
    // Reading by reference has no element to give back, so it throws, whereas GetAt returns an
    // empty text.
    EXPECT_THROW(list.ElementAt(1), std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
}

} // namespace
