/*
 * Checks String and SubString through their public interface, with GoogleTest assertions. Much of
 * the checking is driven by tables: a loop builds a fresh String per row, runs one operation and
 * compares text, length or result with the row's expected values, with SCOPED_TRACE naming the row
 * where several checks follow. Stores are observed indirectly, by comparing text pointers and by
 * appending until the pointer moves. Three pieces of global state are involved: the shared empty
 * store, which must stay untouched, and String::NumberFormat and the error handler, which the
 * tests that change them put back afterwards.
 */
#include "ovstring.h"

#include "testlocale.h"

#include <gtest/gtest.h>

#include <iomanip>

#include <clocale>
#include <cstring>
#include <functional>
#include <limits>
#include <locale.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copies by Length() rather than up to the NUL, so a wrong length or a NUL inside the text shows
// up in the comparison.
std::string Str(const String& s) {
    return std::string(s.GetText(), s.Length());
}
// A view's text is followed by the rest of its String, not by a NUL, so the length has to bound
// the copy: Mid(2, 3) of "abcdefg" points at "cdefg" but yields "cde".
std::string Str(const SubString& v) {
    return std::string(v.GetText(), v.Length());
}

// Address of the shared empty text. Comparing a String's GetText() with it tells whether the
// String still uses the static store or has one of its own, which the length alone can't show.
const char* SharedText() {
    return ovEmptyStringRep.Text();
}

// Used after operations on empty Strings and nil views. A stray write through the shared store
// would change the text or length of every empty String in the program.
bool SharedStoreIntact() {
    return ovEmptyStringRep.length == 0 && ovEmptyStringRep.capacity == 1 &&
           ovEmptyStringRep.Text()[0] == '\0';
}

// The capacity of a String's store, seen from outside: appending keeps the
// store (and so the text pointer) exactly while the new length still fits.
// It appends to s.
int CapacityOf(String& s) {
    // Kept for comparison only; once the String has grown, this pointer may no longer be
    // dereferenced.
    const char* text = s.GetText();
    int fits = s.Length();
    // With capacity 6 and length 0, six appends keep the pointer and raise fits to 6; the seventh
    // moves the text and 6 is returned. The String is left one character longer than its former
    // capacity.
    for (;;) {
        s += 'x';
        if (s.GetText() != text) return fits;
        fits = s.Length();
    }
}

// ---- store management ----

TEST(StringStore, EmptyStringsShareTheStaticStore) {
    String a;
    // A null text counts as an empty one and ends up on the shared store as well.
    String b(static_cast<const char*>(nullptr));
    String c("");
    String d(a);
    for (const String* s : {&a, &b, &c, &d}) {
        EXPECT_EQ(s->Length(), 0);
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(s->GetText(), SharedText());
    }
    EXPECT_TRUE(SharedStoreIntact());
}

// A count of zero is not the same as String(): it allocates the smallest block, 16 bytes, hence
// capacity 6. CapacityOf comes last because it appends to s.
TEST(StringStore, CharCountZeroHasAStoreOfItsOwn) {
    String s('x', 0);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_NE(s.GetText(), SharedText());
    EXPECT_EQ(CapacityOf(s), 6);
}

// Lengths sit on both sides of each step. Length 54 plus 10 bytes of overhead fills a 64-byte
// block; 55 needs 65 bytes, so the block doubles to 128 and the capacity is 118. Length 119 needs
// 129 bytes and gets 256 - 10 = 246.
TEST(StringStore, CapacityFollowsTheDoublingRule) {
    const struct {
        int length;
        int capacity;
    } cases[] = {{1, 6}, {6, 6}, {7, 22}, {22, 22}, {23, 54}, {54, 54}, {55, 118}, {119, 246}};
    for (const auto& c : cases) {
        String repeated('a', c.length);
        EXPECT_EQ(CapacityOf(repeated), c.capacity) << "length " << c.length;
        // The temporary std::string lives until the end of this declaration, long enough for the
        // constructor to copy its characters.
        String copied(std::string(c.length, 'b').c_str());
        EXPECT_EQ(CapacityOf(copied), c.capacity) << "length " << c.length;
    }
}

// An assignment keeps the target's store as long as the new text fits, and never gives a larger
// store back for a shorter text.
TEST(StringStore, AssignmentReusesALargeEnoughStore) {
    String s("0123456789"); // capacity 22
    const char* text = s.GetText();
    s = "short";
    EXPECT_EQ(s.GetText(), text);
    // This text has exactly 22 characters and still fits; the next one has 23 and forces a new
    // store.
    s = String("twenty-two characters!");
    EXPECT_EQ(s.GetText(), text);
    s = "twenty-three characters";
    EXPECT_NE(s.GetText(), text);
    EXPECT_EQ(Str(s), "twenty-three characters");
    s = String(); // an empty source leaves the target its own store
    EXPECT_EQ(s.Length(), 0);
    EXPECT_NE(s.GetText(), SharedText());
}

// 100 characters need 110 bytes, so the block becomes 128 bytes and the capacity 118, more than
// was asked for.
TEST(StringStore, ReserveKeepsTheText) {
    String s("abc");
    s.Reserve(100);
    EXPECT_EQ(Str(s), "abc");
    EXPECT_EQ(CapacityOf(s), 118);
    String e;
    // The static store can't be written, so reserving on an empty String must move it to a store
    // of its own even though its length stays 0.
    e.Reserve(10);
    EXPECT_EQ(e.Length(), 0);
    EXPECT_NE(e.GetText(), SharedText());
}

TEST(StringStore, ConstructorsFormatTheirValue) {
    // The default format has a minimum width of 6: 3.14159 becomes "3.142" with one leading blank,
    // while 12345.6789 takes nine characters and is not cut. The smallest int is written as a
    // subtraction because 2147483648 is not an int literal.
    const struct {
        String value;
        const char* expected;
    } cases[] = {
        {String(0), "0"},         {String(-2147483647 - 1), "-2147483648"},
        {String(42), "42"},       {String('q'), "q"},
        {String('z', 3), "zzz"},  {String(3.14159), " 3.142"},
        {String(-0.5), "-0.500"}, {String(12345.6789), "12345.679"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), c.expected);
    // A negative count is an invalid argument, distinct from a count above MaxLength, which throws
    // std::length_error.
    EXPECT_THROW(String('x', -1), std::invalid_argument);
}

// ---- lengths beyond 16 bits ----

TEST(StringLong, GrowsPast16BitLengths) {
    // 65526 'a', one 'b' and ten 'c' make 65537 characters, one more than 65536, so a length cut
    // to 16 bits would come out as 1.
    String s('a', 65526);
    s += 'b';
    s += String('c', 10);
    ASSERT_EQ(s.Length(), 65537);
    EXPECT_EQ(s.GetAt(65526), 'b');
    EXPECT_EQ(s.LastChar(), 'c');
    // Covers the last 'a', the single 'b' and the first 'c', so an offset error of one in either
    // direction changes the text.
    EXPECT_EQ(Str(s.Mid(65525, 3)), "abc");

    String t = s + s;
    EXPECT_EQ(t.Length(), 131074);
    EXPECT_EQ(t.Count("b"), 2);

    // One character is replaced by 70000, which moves the ten 'c' behind it from index 65527 to
    // 65526 + 70000.
    s.Mid(65526, 1) = String('B', 70000);
    EXPECT_EQ(s.Length(), 65537 - 1 + 70000);
    EXPECT_EQ(s.GetAt(65526 + 69999), 'B');
    EXPECT_EQ(s.GetAt(65526 + 70000), 'c');
}

// Each operation starts from pieces below the 16-bit limit and produces a result above it, so the
// result size has to be computed in wider arithmetic.
TEST(StringLong, ReplaceAllJoinAndReplicateGrowPast16BitLengths) {
    String s('x', 40000);
    EXPECT_EQ(s.ReplaceAll("x", "yz"), 40000);
    EXPECT_EQ(s.Length(), 80000);
    EXPECT_EQ(s.Count("yz"), 40000);

    String parts[3] = {String('a', 30000), String('b', 30000), String('c', 30000)};
    String joined = Join(parts, 3, String("--"));
    // Three pieces of 30000 plus two separators of 2 characters give 90004; there is no separator
    // after the last piece.
    EXPECT_EQ(joined.Length(), 90004);
    EXPECT_EQ(Str(joined.Mid(29999, 4)), "a--b");

    EXPECT_EQ(Replicate(String("0123456789"), 10000).Length(), 100000);
}

// MaxLength + 1 is 0x7FFFFFF7 and still fits an int, so the first case reaches the length check as
// a positive number.
TEST(StringLong, TooLongResultsThrowLengthError) {
    EXPECT_THROW(String('x', String::MaxLength + 1), std::length_error);
    String mega('m', 1 << 20);
    // 2^20 characters times 4096 is 2^32, which would wrap to 0 in 32 bits and pass for an empty
    // result; the product must be checked in a wider type.
    EXPECT_THROW(Replicate(mega, 4096), std::length_error);
    EXPECT_EQ(mega.Length(), 1 << 20);
}

TEST(StringLong, ReadLineAndWordReadPast16BitLengths) {
    std::string line(100000, 'L');
    std::istringstream in(line + "\n" + line + " rest");
    String s;
    // ReadLine also takes the newline, so the extraction that follows starts at the second run of
    // 'L' and stops at the blank before "rest".
    EXPECT_EQ(ReadLine(in, s), 100000);
    EXPECT_EQ(Str(s), line);
    in >> s;
    EXPECT_EQ(Str(s), line);
}

// ---- views ----

struct ViewCase {
    const char* text;
    const char* what;
    // Receives the String by reference, because the view it returns refers to that very object and
    // must not refer to a copy.
    std::function<SubString(String&)> view;
    const char* expected;
    bool nil; // the empty view of the nil string, not of the String itself
};

// An empty view can have two meanings here. Mid(7,0) of a 7-character text is a valid empty range
// at its end, and PartBefore('a') of "abc" is one at its start; both can be assigned through.
// Mid(5,3) would end at 8, past the text, and gives the nil view, as does a failed search.
// Mid(1,INT_MAX) checks that position plus length doesn't wrap into a valid range. A negative
// start searches from the end, so PartAfter('a',-1) of "abcabc" finds the 'a' at index 3.
const ViewCase kViewCases[] = {
    {"abcdefg", "Mid(2,3)", [](String& s) { return s.Mid(2, 3); }, "cde", false},
    {"abcdefg", "Sub(0,7)", [](String& s) { return s.Sub(0, 7); }, "abcdefg", false},
    {"abcdefg", "Mid(7,0)", [](String& s) { return s.Mid(7, 0); }, "", false},
    {"abcdefg", "Mid(5,3)", [](String& s) { return s.Mid(5, 3); }, "", true},
    {"abcdefg", "Mid(-1,2)", [](String& s) { return s.Mid(-1, 2); }, "", true},
    {"abcdefg", "Mid(2,-1)", [](String& s) { return s.Mid(2, -1); }, "", true},
    {"abcdefg", "Mid(1,INT_MAX)", [](String& s) { return s.Mid(1, 2147483647); }, "", true},
    {"abcdefg", "PartBefore(3)", [](String& s) { return s.PartBefore(3); }, "abc", false},
    {"abcdefg", "PartThrough(3)", [](String& s) { return s.PartThrough(3); }, "abcd", false},
    {"abcdefg", "PartAfter(3)", [](String& s) { return s.PartAfter(3); }, "efg", false},
    {"abcdefg", "PartFrom(3)", [](String& s) { return s.PartFrom(3); }, "defg", false},
    {"abcdefg", "PartFrom(8)", [](String& s) { return s.PartFrom(8); }, "", true},
    {"abc", "PartBefore('x')", [](String& s) { return s.PartBefore('x'); }, "", true},
    {"abc", "PartBefore('a')", [](String& s) { return s.PartBefore('a'); }, "", false},
    {"abc", "PartAfter('b')", [](String& s) { return s.PartAfter('b'); }, "c", false},
    {"abc", "PartFrom(\"bc\")", [](String& s) { return s.PartFrom("bc"); }, "bc", false},
    {"abc", "PartThrough('b')", [](String& s) { return s.PartThrough('b'); }, "ab", false},
    {"abc", "PartAt('c')", [](String& s) { return s.PartAt('c'); }, "c", false},
    {"abcabc", "PartAt(\"bc\",-1)", [](String& s) { return s.PartAt("bc", -1); }, "bc", false},
    {"abcabc", "PartAfter('a',-1)", [](String& s) { return s.PartAfter('a', -1); }, "bc", false},
    {"abcabc", "PartBefore(String bc,2)", [](String& s) { return s.PartBefore(String("bc"), 2); },
     "abca", false},
    {"a=b", "PartAfter(SubString =)",
     [](String& s) {
         // The pattern is the "=" in the middle of "x=y". The character after it must not take
         // part in the search, so the view's length has to be honoured.
         static String eq("x=y");
         return s.PartAfter(eq.Mid(1, 1));
     },
     "b", false},
    // A failed search gives the nil view for every form and pattern type.
    {"abc", "PartAt(\"x\")", [](String& s) { return s.PartAt("x"); }, "", true},
    {"abc", "PartThrough(\"x\")", [](String& s) { return s.PartThrough("x"); }, "", true},
    {"abc", "PartThrough('x')", [](String& s) { return s.PartThrough('x'); }, "", true},
    {"abc", "PartAfter(\"x\")", [](String& s) { return s.PartAfter("x"); }, "", true},
    {"abc", "PartAfter('x')", [](String& s) { return s.PartAfter('x'); }, "", true},
    {"abc", "PartFrom('x')", [](String& s) { return s.PartFrom('x'); }, "", true},
    {"abc", "PartThrough(String xy)", [](String& s) { return s.PartThrough(String("xy")); }, "",
     true},
    {"abc", "PartAfter(String xy)", [](String& s) { return s.PartAfter(String("xy")); }, "", true},
    {"abc", "PartAfter(String empty)", [](String& s) { return s.PartAfter(String()); }, "", true},
    {"abc", "PartAfter(nullptr)",
     [](String& s) { return s.PartAfter(static_cast<const char*>(nullptr)); }, "", true},
    {"abc", "PartThrough('a',1)", [](String& s) { return s.PartThrough('a', 1); }, "", true},
    {"", "PartAfter('a') of empty", [](String& s) { return s.PartAfter('a'); }, "", true},
};

// The text is compared before the assignment, since assigning through a view changes the String it
// refers to.
TEST(StringView, RangesAndPatternForms) {
    for (const ViewCase& c : kViewCases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.what);
        String s(c.text);
        SubString v = c.view(s);
        EXPECT_EQ(Str(v), c.expected);
        // Assigning through the view shows whose view it is: the nil view
        // ignores it, a view of s rewrites s.
        v = "Z";
        if (c.nil) {
            // A nil view reads from the shared empty text both before and after an ignored
            // assignment.
            EXPECT_EQ(v.GetText(), SharedText());
            EXPECT_EQ(Str(s), c.text);
        } else {
            // One 'Z' replaces the viewed characters: for Mid(2,3) of "abcdefg" the length becomes
            // 7 + 1 - 3 = 5. No source text contains a 'Z', so finding one proves that s itself
            // was rewritten.
            EXPECT_EQ(s.Length(), static_cast<int>(std::strlen(c.text)) + 1 -
                                      static_cast<int>(std::strlen(c.expected)));
            EXPECT_NE(Str(s).find('Z'), std::string::npos);
        }
        EXPECT_TRUE(SharedStoreIntact());
    }
}

// Rows cover growing, shrinking, equal size, insertion at both ends and complete removal. The
// 31-character row turns a 6-character text into one of 34, so the store has to be replaced while
// the prefix "ab" and the tail "f" survive. The rows with an empty text check that assigning to a
// String on the shared store gives it its own.
TEST(StringView, AssignReplacesTheRange) {
    const struct {
        const char* text;
        int pos, len;
        const char* assigned;
        const char* expected;
    } cases[] = {
        {"abc", 1, 1, "XYZ", "aXYZc"},
        {"abc", 1, 1, "", "ac"},
        {"abc", 1, 1, "Q", "aQc"},
        {"abc", 0, 0, ">", ">abc"},
        {"abc", 3, 0, "<", "abc<"},
        {"abcdef", 0, 6, "", ""},
        {"abcdef", 2, 3, "0123456789012345678901234567890", "ab0123456789012345678901234567890f"},
        {"", 0, 0, "abc", "abc"},
        {"", 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String s(c.text);
        s.Mid(c.pos, c.len) = c.assigned;
        EXPECT_EQ(Str(s), c.expected);
        String t(c.text);
        // Passing the length explicitly must give the same result as operator=, which takes the
        // text up to its NUL.
        t.Mid(c.pos, c.len).Assign(c.assigned, static_cast<int>(std::strlen(c.assigned)));
        EXPECT_EQ(Str(t), c.expected);
    }
    EXPECT_TRUE(SharedStoreIntact());
    // A newly made empty String would expose characters written into the shared store by the rows
    // above.
    EXPECT_EQ(Str(String()), "");
}

// An explicit length takes just the first characters, here "XY" of "XYZ". A null text counts as
// empty, so assigning it removes the viewed range.
TEST(StringView, AssignWithExplicitLengthAndNullText) {
    String s("abc");
    s.Mid(1, 1).Assign("XYZ", 2);
    EXPECT_EQ(Str(s), "aXYc");
    s.Mid(0, 1).Assign(nullptr, -1);
    EXPECT_EQ(Str(s), "XYc");
}

// The range is checked against the current length, not the one at the time the view was made.
// Position 5 lies beyond "ab", so the view reads as empty and ignores assignments. The view of
// range 0 to 2 overlaps the shorter text "a", so it shrinks to that one character and still
// replaces it.
TEST(StringView, ViewThatOutlivedAShrinkTouchesNothing) {
    String s("abcdefgh");
    SubString v = s.Mid(5, 3);
    s = "ab";
    EXPECT_EQ(v.Length(), 0);
    v = "xyz";
    EXPECT_EQ(Str(s), "ab");
    SubString partly = s.Mid(0, 2);
    s = "a";
    EXPECT_EQ(Str(partly), "a");
    partly = "XY";
    EXPECT_EQ(Str(s), "XY");
}

TEST(StringView, StreamOutputWritesTheRange) {
    String s("hello world");
    std::ostringstream out;
    // Neither the valid empty view nor the nil view of the failed search adds anything to the
    // output.
    out << s.Mid(6, 5) << '|' << s.Mid(0, 0) << s.PartAt('x');
    EXPECT_EQ(out.str(), std::string("world|"));

    // The range is written character by character; a width set before it is
    // used up there and does not pad the next item.
    std::ostringstream padded;
    padded << std::setw(10) << s.Mid(0, 3) << '|' << 5;
    EXPECT_EQ(padded.str(), "hel|5");
}

// ---- a String together with views of itself ----

TEST(StringAlias, SelfReferencesGiveTheRightText) {
    // In these rows the source text lies in the store being changed, so it must be read or copied
    // before it is overwritten. In "grow in place", replacing "01" by "567" shifts the tail right
    // by one; reading the source at its old position after the shift would give "456". In "view =
    // view (right)" the 7-character result exceeds capacity 6, so the source also has to outlast
    // the old store. Erase(s.Mid) uses the view's text "ab" as a pattern and removes its first
    // match, at 0, not the viewed range.
    const struct {
        const char* what;
        const char* text;
        std::function<void(String&)> op;
        const char* expected;
    } cases[] = {
        {"s = s.Mid(1,3)", "abcdef", [](String& s) { s = s.Mid(1, 3); }, "bcd"},
        {"s = s.PartFrom(2)", "abcdef", [](String& s) { s = s.PartFrom(2); }, "cdef"},
        {"s = s", "abc", [](String& s) { s = s; }, "abc"},
        {"s += s (fits)", "abc", [](String& s) { s += s; }, "abcabc"},
        {"s += s (grows)", "abcdef", [](String& s) { s += s; }, "abcdefabcdef"},
        {"s = s + s", "xy", [](String& s) { s = s + s; }, "xyxy"},
        {"StringConcat(s,s,s)", "ab", [](String& s) { StringConcat(s, s, s); }, "abab"},
        {"StringConcat(x,s,s)", "cd", [](String& s) { StringConcat(String("ab"), s, s); }, "abcd"},
        {"view = view (left)", "abcdef", [](String& s) { s.Mid(0, 1) = s.Mid(2, 3); }, "cdebcdef"},
        {"view = view (right)", "abcdef", [](String& s) { s.Mid(4, 2) = s.Mid(0, 3); }, "abcdabc"},
        {"view = view (shrink)", "abcdef", [](String& s) { s.Mid(0, 4) = s.Mid(4, 1); }, "eef"},
        {"view = view (grow in place)", "0123456789", [](String& s) { s.Mid(0, 2) = s.Mid(5, 3); },
         "56723456789"},
        {"view = view (shrink in place)", "0123456789",
         [](String& s) { s.Mid(0, 4) = s.Mid(6, 2); }, "67456789"},
        {"view = view (behind)", "0123456789", [](String& s) { s.Mid(6, 1) = s.Mid(2, 3); },
         "012345234789"},
        {"view = view (same)", "abcdef",
         [](String& s) {
             // Assigning one view to another copies text into the String; it doesn't make the left
             // view refer to another range.
             SubString v = s.Mid(1, 2);
             v = v;
         },
         "abcdef"},
        {"view = s", "abc", [](String& s) { s.Mid(1, 1) = s; }, "aabcc"},
        {"ReplaceAll own text", "abab",
         [](String& s) { s.ReplaceAll(s.GetText(), 2, s.GetText() + 1, 3); }, "babbab"},
        {"FormatArgs(s, s)", "<%1>", [](String& s) { s.FormatArgs(s, s); }, "<<%1>>"},
        {"Erase(s.Mid)", "abcabc", [](String& s) { s.Erase(s.Mid(3, 2)); }, "cabc"},
        {"Split into itself", "a,b",
         [](String& s) {
             // The source is also the first result slot. Storing "a" there overwrites "a,b", so
             // Split must not depend on the source afterwards to find "b".
             String parts[2] = {s, s};
             Split(parts[0], parts, 2, String(","));
             s = parts[0] + parts[1];
         },
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        String s(c.text);
        c.op(s);
        EXPECT_EQ(Str(s), c.expected);
    }
}

// ---- search ----

TEST(StringSearch, SearchCharAndSearchText) {
    // For a negative start, the last character of a match may lie at index length + start at most:
    // in "xxabxab" with length 7, -1 allows index 6 and finds 5, while -2 allows index 5 and finds
    // 2. A length of 6 cuts off the final 'b', so the second "ab" no longer matches. Length 99 is
    // clamped to the text, and a pattern length of -1 means up to the NUL.
    const struct {
        const char* text;
        int start, length;
        const char* pattern; // one character: SearchChar; else SearchText
        int patternLength;
        int expected;
    } cases[] = {
        {"aba", -1, 3, "a", 1, 2},
        {"aba", 0, 3, "a", 1, 0},
        {"aba", 1, 3, "a", 1, 2},
        {"aba", -2, 3, "a", 1, 0},
        {"aba", -4, 3, "a", 1, -1},
        {"aba", 0, 0, "a", 1, -1},
        {"aba", 0, 99, "b", 1, 1},
        {"aba", 5, 3, "a", 1, -1},
        {"xxabxab", 0, 7, "ab", 2, 2},
        {"xxabxab", -1, 7, "ab", 2, 5},
        {"xxabxab", -2, 7, "ab", 2, 2},
        {"xxabxab", 3, 7, "ab", 2, 5},
        {"xxabxab", 0, 6, "ab", 2, 2},
        {"xxabxab", 3, 6, "ab", 2, -1},
        {"xxabxab", 0, 7, "ab", 0, -1},
        {"xxabxab", 0, 7, "abxab", -1, 2},
        {"xxabxab", 0, 7, "xxabxabx", -1, -1},
        {"", 0, 0, "ab", 2, -1},
    };
    for (const auto& c : cases) {
        String s(c.text);
        int got = (c.patternLength == 1)
                      ? s.SearchChar(c.start, c.length, c.pattern[0])
                      : s.SearchText(c.start, c.length, c.pattern, c.patternLength);
        EXPECT_EQ(got, c.expected) << c.text << " " << c.start << " " << c.pattern;
        // A one-character pattern must give the same index through both search functions.
        if (c.patternLength == 1) {
            EXPECT_EQ(s.SearchText(c.start, c.length, c.pattern, 1), c.expected);
        }
    }
}

// The result is the length of the match, not its position, and -1 otherwise. A negative start
// fixes the end of the match: -2 on "abcdef" puts the last character at index 4, so "de" matches.
// With exact set, the pattern must also use up the text on its other side: "def" from 3 reaches
// the end, but "ef" at the end leaves "abcd" in front and fails. An empty pattern never matches.
TEST(StringSearch, MatchAt) {
    const struct {
        const char* text;
        int start;
        bool exact;
        const char* pattern;
        int expected;
    } cases[] = {
        {"abcdef", 0, false, "abc", 3},  {"abcdef", 1, false, "bcd", 3},
        {"abcdef", 1, false, "bce", -1}, {"abcdef", 0, true, "abc", -1},
        {"abcdef", 3, true, "def", 3},   {"abcdef", -1, false, "ef", 2},
        {"abcdef", -2, false, "de", 2},  {"abcdef", -1, true, "ef", -1},
        {"abc", -1, true, "abc", 3},     {"abc", -1, false, "abcd", -1},
        {"abcdef", 6, false, "", -1},    {"abcdef", 6, false, "f", -1},
        {"abcdef", 5, false, "fg", -1},  {"", 0, false, "a", -1},
        {"abc", 0, false, "", -1},
    };
    for (const auto& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.MatchAt(c.start, s.Length(), c.exact, c.pattern, -1), c.expected)
            << c.text << " " << c.start << " " << c.pattern;
    }
}

// Count moves on by one character after a match, so overlapping matches count: "aa" occurs in
// "aaaa" at 0, 1 and 2. An empty or null pattern counts 0.
TEST(StringSearch, FindAndCount) {
    String s("aaaa");
    EXPECT_EQ(s.Count("aa"), 3);
    EXPECT_EQ(s.Count(String("aaa")), 2);
    EXPECT_EQ(s.Count('a'), 4);
    EXPECT_EQ(s.Count(""), 0);
    EXPECT_EQ(s.Count(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(String().Count("a"), 0);
    String t("xaax");
    // The view covers "aa" of "xaax"; searching up to the NUL instead would look for "aax" and
    // count 0.
    EXPECT_EQ(s.Count(t.Mid(1, 2)), 3);
    EXPECT_EQ(String("abcabc").Find("ca"), 2);
    EXPECT_EQ(String("abcabc").Find("bc", 2), 4);
    EXPECT_EQ(String("abcabc").Find("bc", -1), 4);
    EXPECT_EQ(String("abcabc").Find("zz"), -1);
    // Positions count bytes, not characters. Each accented letter takes two bytes in UTF-8, so the
    // second one starts at index 3. Its lead byte has the high bit set and must still compare
    // equal.
    EXPECT_EQ(String("\xC3\xA9t\xC3\xA9").SearchChar(1, 5, '\xC3'), 3);
}

// ---- comparison ----

int Sign(int v) {
    // Reduces a result to -1, 0 or 1, because the comparison functions return differences of
    // varying size.
    return (v > 0) - (v < 0);
}

// The sign has to agree across the argument types. Case folding covers ASCII letters alone: '['
// and '{' stay different, and so do the bytes E9 and C9. As signed values, bytes from 80 hex up
// are negative, which puts E9 below 'e' and 'z' above E9.
TEST(StringCompare, ExactAndCaseFolding) {
    const struct {
        const char* a;
        const char* b;
        int exact;  // sign of Compare(String, String)
        int noCase; // sign of CompareNoCase
    } cases[] = {
        {"abc", "abc", 0, 0}, {"Abc", "aBC", -1, 0},  {"abc", "abcd", -1, -1},
        {"abd", "abc", 1, 1}, {"", "", 0, 0},         {"", "a", -1, -1},
        {"a[", "A{", 1, -1},  {"\xE9", "\xC9", 1, 1}, {"\xE9", "e", -1, -1},
        {"z", "\xE9", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        String a(c.a), b(c.b);
        EXPECT_EQ(Sign(Compare(a, b)), c.exact);
        EXPECT_EQ(Sign(Compare(a, c.b)), c.exact);
        EXPECT_EQ(Sign(Compare(a, b.Mid(0, b.Length()))), c.exact);
        EXPECT_EQ(Sign(Compare(a.Mid(0, a.Length()), b)), c.exact);
        EXPECT_EQ(Sign(Compare(a.Mid(0, a.Length()), b.Mid(0, b.Length()))), c.exact);
        EXPECT_EQ(Sign(Compare(a.Mid(0, a.Length()), c.b)), c.exact);
        EXPECT_EQ(Sign(CompareCStrings(c.a, c.b)), c.exact);
        EXPECT_EQ(Sign(CompareNoCase(a, b)), c.noCase);
        EXPECT_EQ(a != b, c.exact != 0);
        EXPECT_EQ(a != c.b, c.exact != 0);
    }
}

// Pins the actual values, which differ between overloads. Where one text is a prefix of the other,
// two Strings, or a String and a view, give the length difference, as 2 - 4 = -2. A view against a
// C text gives -1 when the view ends first, but the view's next character, 'c', when the C text
// does. A null text compares as an empty one.
TEST(StringCompare, ResultValuesAndNullTexts) {
    EXPECT_EQ(Compare(String("abc"), String("abd")), 'c' - 'd');
    EXPECT_EQ(Compare(String("ab"), String("abcd").Mid(0, 4)), -2);
    EXPECT_EQ(CompareNoCase(String("abc"), String("ABCDE")), -2);
    EXPECT_EQ(Compare(String(), static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Compare(String("a"), static_cast<const char*>(nullptr)), 1);
    String s("abc");
    EXPECT_EQ(Compare(s.Mid(0, 3), static_cast<const char*>(nullptr)), 3);
    EXPECT_EQ(Compare(s.Mid(0, 2), "abc"), -1);
    EXPECT_EQ(Compare(s.Mid(0, 3), "ab"), 'c');
    EXPECT_EQ(CompareCStrings("", nullptr), 0);
    EXPECT_EQ(CompareCStrings("x", nullptr), 1);
}

// ---- changing a String ----

TEST(StringChange, ReplaceAll) {
    // Matches are taken from left to right without overlap, so "aa" is replaced twice in "aaaa"
    // although Count finds it three times. Inserted text is not searched again; otherwise
    // replacing "a" by "aa" would never end. The long rows have shrinking and growing results,
    // with unchanged text before, between and behind the matches.
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        int count;
        const char* expected;
    } cases[] = {
        {"ababab", "ab", "x", 3, "xxx"},
        {"aaaa", "aa", "a", 2, "aa"},
        {"aaa", "a", "aa", 3, "aaaaaa"},
        {"abc", "", "x", 0, "abc"},
        {"", "a", "x", 0, ""},
        {"ab", "abc", "x", 0, "ab"},
        {"abc", "x", "y", 0, "abc"},
        {"a.b.c", ".", "", 2, "abc"},
        {"a long text before the one match: X", "X", "YY", 1,
         "a long text before the one match: YY"},
        {"X then a long text behind the first match and X", "X", "", 2,
         " then a long text behind the first match and "},
        {"0123456789012345678901234567890 X 0123456789 X", "X", "a longer replacement", 2,
         "0123456789012345678901234567890 a longer replacement 0123456789 a longer replacement"},
        {"x", "x", "a somewhat longer replacement text", 1, "a somewhat longer replacement text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String s(c.text);
        EXPECT_EQ(s.ReplaceAll(c.pattern, c.replacement), c.count);
        EXPECT_EQ(Str(s), c.expected);
    }
    String s("a-b");
    // The lengths limit both texts to one character, so "-" is replaced by "+" and the 'x' and 'y'
    // play no part.
    EXPECT_EQ(s.ReplaceAll("-x", 1, "+y", 1), 1);
    EXPECT_EQ(Str(s), "a+b");
}

// A range that doesn't lie wholly inside the text erases nothing rather than being cut to fit:
// Erase(7,2) of eight characters leaves all eight. Erasing by pattern removes a single match, the
// last one when the start is -1.
TEST(StringChange, Erase) {
    const struct {
        const char* what;
        std::function<void(String&)> op;
        const char* expected;
    } cases[] = {
        {"Erase(1,2)", [](String& s) { s.Erase(1, 2); }, "adabcd"},
        {"Erase(0,8)", [](String& s) { s.Erase(0, 8); }, ""},
        {"Erase(7,2)", [](String& s) { s.Erase(7, 2); }, "abcdabcd"},
        {"Erase(-1,2)", [](String& s) { s.Erase(-1, 2); }, "abcdabcd"},
        {"Erase(2,0)", [](String& s) { s.Erase(2, 0); }, "abcdabcd"},
        {"Erase(\"cd\")", [](String& s) { s.Erase("cd"); }, "ababcd"},
        {"Erase(\"cd\",-1)", [](String& s) { s.Erase("cd", -1); }, "abcdab"},
        {"Erase(String bc,2)", [](String& s) { s.Erase(String("bc"), 2); }, "abcdad"},
        {"Erase('d')", [](String& s) { s.Erase('d'); }, "abcabcd"},
        {"Erase('x')", [](String& s) { s.Erase('x'); }, "abcdabcd"},
        {"Erase(\"\")", [](String& s) { s.Erase(""); }, "abcdabcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        String s("abcdabcd");
        c.op(s);
        EXPECT_EQ(Str(s), c.expected);
    }
}

// Case changes affect ASCII letters and leave the bytes of accented letters alone. For Capitalize,
// a digit or an apostrophe continues a word, giving "1abc" and "O'neil", while a hyphen or a
// non-ASCII byte ends it, giving "X-Ray" and a capital T between two accented letters. Reverse
// works byte by byte, so the two bytes of a UTF-8 letter swap places.
TEST(StringChange, CaseAndOrder) {
    const struct {
        const char* text;
        const char* upcase;
        const char* downcase;
        const char* capitalized;
        const char* reversed;
    } cases[] = {
        {"hello world1 x-ray", "HELLO WORLD1 X-RAY", "hello world1 x-ray", "Hello World1 X-Ray",
         "yar-x 1dlrow olleh"},
        {"O'NEIL McDONALD", "O'NEIL MCDONALD", "o'neil mcdonald", "O'neil Mcdonald",
         "DLANODcM LIEN'O"},
        {"1abc ABC", "1ABC ABC", "1abc abc", "1abc Abc", "CBA cba1"},
        {"\xC3\xA9t\xC3\xA9 abc", "\xC3\xA9T\xC3\xA9 ABC", "\xC3\xA9t\xC3\xA9 abc",
         "\xC3\xA9T\xC3\xA9 Abc", "cba \xA9\xC3t\xA9\xC3"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // These calls return a reference to the temporary, which lives until the end of the
        // statement; Str copies the text before then.
        EXPECT_EQ(Str(String(c.text).Upcase()), c.upcase);
        EXPECT_EQ(Str(String(c.text).Downcase()), c.downcase);
        EXPECT_EQ(Str(String(c.text).Capitalize()), c.capitalized);
        EXPECT_EQ(Str(String(c.text).Reverse()), c.reversed);
    }
    // The empty row ran all four changes on the shared store, and none of them may have written to
    // it.
    EXPECT_TRUE(SharedStoreIntact());
}

// ---- splitting and building ----

std::vector<std::string> Pieces(const String* results, int n) {
    // Takes just the n entries the splitter reported, so unused result slots don't enter the
    // comparison.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Str(results[i]));
    return out;
}

// Split treats the separator as a whole text and keeps empty pieces, except the one after a final
// separator: "a,,b," gives "a", "" and "b". SplitTokens treats each character of its last argument
// as a delimiter and skips runs of them, so it yields no empty pieces. Both stop after n pieces
// and drop the rest of the text.
TEST(StringSplit, SplitAndSplitTokens) {
    using V = std::vector<std::string>;
    const struct {
        bool tokens;
        const char* text;
        const char* separator;
        int n;
        V expected;
    } cases[] = {
        {false, "a,,b,", ",", 8, V{"a", "", "b"}},
        {false, ",a", ",", 8, V{"", "a"}},
        {false, "a--b--c", "--", 8, V{"a", "b", "c"}},
        {false, "a,b,c,d", ",", 2, V{"a", "b"}},
        {false, "abc", ",", 8, V{"abc"}},
        {false, "", ",", 8, V{}},
        {false, "a,b", ",", 0, V{}},
        {true, ",a,,b,", ",", 8, V{"a", "b"}},
        {true, " x\t y  z ", " \t", 8, V{"x", "y", "z"}},
        {true, "x y z w v", " ", 4, V{"x", "y", "z", "w"}},
        {true, ",,,", ",", 8, V{}},
        {true, "abc", "", 8, V{"abc"}},
        {true, "\xC3\xA9 \xC3\xA0", " ", 8, V{"\xC3\xA9", "\xC3\xA0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // There are eight slots, so n in a row must not exceed 8.
        String results[8];
        int n = c.tokens ? SplitTokens(String(c.text), results, c.n, String(c.separator))
                         : Split(String(c.text), results, c.n, String(c.separator));
        EXPECT_EQ(Pieces(results, n), c.expected);
    }
}

// Tokenizing keeps no state between calls, so threads do not disturb each
// other's pieces.
TEST(StringSplit, SplitTokensOnSeveralThreads) {
    std::vector<std::thread> threads;
    // Each thread writes its own element, and the vector is not resized while they run, so no lock
    // is needed. The outcome is asserted on the main thread after the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it; failures is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([t, &failures] {
            std::string word(1, static_cast<char>('a' + t));
            // Thread 0 gets "a aa  aaa", thread 1 "b bb  bbb" and so on. Different lengths and
            // letters make a piece taken from another position or another thread recognisable, and
            // the double blank must not add a piece.
            String text((word + " " + word + word + "  " + word + word + word).c_str());
            for (int i = 0; i < 2000; ++i) {
                String pieces[4];
                int n = SplitTokens(text, pieces, 4, String(" "));
                if (n != 3 || pieces[0].Length() != 1 || pieces[1].Length() != 2 ||
                    pieces[2].Length() != 3 || pieces[2].FirstChar() != word[0])
                    ++failures[t];
            }
        });
    }
    // All threads must be joined before failures is read, and before the vector of threads is
    // destroyed.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// Join keeps the place of an empty piece, so both separators appear around it. CommonPrefix
// compares from the same index in both texts. CommonSuffix counts its offset from each end and
// then runs to the left: at -4, "abcdef" and "abcxef" both have 'c', which gives "abc". Starts and
// offsets outside the texts, and an offset of 0, give an empty result.
TEST(StringSplit, JoinReplicateAndCommonParts) {
    String parts[3] = {String("a"), String(), String("c")};
    EXPECT_EQ(Str(Join(parts, 3, String(", "))), "a, , c");
    EXPECT_EQ(Str(Join(parts, 1, String(", "))), "a");
    EXPECT_EQ(Str(Join(parts, 0, String(", "))), "");
    EXPECT_EQ(Str(Replicate(String("ab"), 3)), "ababab");
    EXPECT_EQ(Str(Replicate(String("ab"), 0)), "");
    EXPECT_THROW(Replicate(String("ab"), -1), std::invalid_argument);

    const struct {
        const char* x;
        const char* y;
        int start;
        const char* prefix;
        int offset;
        const char* suffix;
    } cases[] = {
        {"abcdef", "abcxef", 0, "abc", -1, "ef"},
        {"abcdef", "abcxef", 1, "bc", -3, ""},
        {"abcdef", "abcxef", 4, "ef", -4, "abc"},
        {"abc", "abc", 0, "abc", -1, "abc"},
        {"abc", "xbc", 0, "", -1, "bc"},
        {"ab", "xxab", 0, "", -1, "ab"},
        {"abc", "", 0, "", -1, ""},
        {"abc", "abc", 5, "", 0, ""},
        {"abc", "abc", -1, "", -9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        EXPECT_EQ(Str(CommonPrefix(String(c.x), String(c.y), c.start)), c.prefix);
        EXPECT_EQ(Str(CommonSuffix(String(c.x), String(c.y), c.offset)), c.suffix);
    }
    // The offset is taken from the end of each text separately, so 'c' meets 'd' here and nothing
    // matches, although both texts contain "abc".
    EXPECT_EQ(Str(CommonSuffix(String("xabc"), String("yabcd"), -1)), "");
    EXPECT_EQ(Str(CommonSuffix(String("xabcd"), String("yabcd"), -2)), "abc");
}

// ---- formatting ----

TEST(StringFormat, FormatArgs) {
    // Arguments are put in one number at a time, from 1 upwards. A "%2" that argument 1 brings in
    // is therefore still replaced, but a "%1" brought in by argument 2 comes too late and stays.
    // Within a pass, inserted text is not searched again: "%%1" with "11%%" becomes "%11%%" after
    // one replacement, although that holds a new "%1". The count includes replacements by empty
    // text, and "%6" is left alone.
    const struct {
        const char* format;
        std::vector<const char*> args;
        int count;
        const char* expected;
    } cases[] = {
        {"%1-%2-%1", {"x", "y"}, 3, "x-y-x"},
        {"no placeholders", {"x"}, 0, "no placeholders"},
        {"%5%4%3%2%1", {"1", "2", "3", "4", "5"}, 5, "54321"},
        {"[%1]", {"a%2b", "Y"}, 2, "[aYb]"}, // a %2 brought in by argument 1
        {"%1", {"<%1>"}, 1, "<%1>"},         // argument holding its own placeholder
        {"%1%1", {"%1%1"}, 2, "%1%1%1%1"},
        {"%%1", {"11%%"}, 1, "%11%%"}, // would form new placeholders forever
        {"%2", {"", "%1"}, 1, "%1"},   // pass 1 is over when %1 appears
        {"%1 %6 %", {"a"}, 1, "a %6 %"},
        {"%1", {}, 1, ""},
        {"", {"x"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Arguments a row doesn't supply stay empty, so their placeholders vanish from the result
        // but still count.
        String a[5];
        for (size_t i = 0; i < c.args.size(); ++i)
            a[i] = c.args[i];
        // The old text must be discarded; the result is built from the format, not appended.
        String s("previous text");
        EXPECT_EQ(s.FormatArgs(String(c.format), a[0], a[1], a[2], a[3], a[4]), c.count);
        EXPECT_EQ(Str(s), c.expected);
    }
}

// Built during static initialisation, possibly before this library's own
// objects: the global format must already be in place.
const String earlyNumber(2.5);

// The number was formatted before main ran, so its text shows which format was in force at that
// moment, whatever later tests assign.
TEST(StringNumberFormatEarly, IsSetBeforeOtherStaticObjects) {
    EXPECT_EQ(Str(earlyNumber), " 2.500");
}

// For tests that change the global number format. TearDown runs after a failed assertion too, so
// the default is back before another test formats a double.
class StringNumberFormat : public ::testing::Test {
protected:
    void TearDown() override { String::NumberFormat = "%6.3f"; }
};

// Text around the conversion is kept, and "%%" yields a percent sign without counting as a
// conversion. In "x=%-8.2fend" the value is left-aligned in eight columns, which puts four blanks
// between "1.50" and "end".
TEST_F(StringNumberFormat, FormatsWithTheGlobalFormat) {
    EXPECT_EQ(Str(String::NumberFormat), "%6.3f");
    const struct {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"%6.3f", 3.14159, " 3.142"},  {"%.1e", 12345.0, "1.2e+04"},
        {"%g%%", 0.25, "0.25%"},       {"x=%-8.2fend", 1.5, "x=1.50    end"},
        {"%+08.2f", -2.5, "-0002.50"}, {"%5.1f", std::numeric_limits<double>::infinity(), "  inf"},
        {"%lf", 0.5, "0.500000"},
    };
    for (const auto& c : cases) {
        String::NumberFormat = c.format;
        EXPECT_EQ(Str(String(c.value)), c.expected) << c.format;
    }
}

// The result length can come from the width, from the value or from the literal text. 1e300 with
// "%f" has 301 digits, a point and six decimals, 308 in all; 5000 'y' plus "0.000000" make 5008.
TEST_F(StringNumberFormat, TextsLongerThanTheBufferAreKeptWhole) {
    String::NumberFormat = "%200.3f";
    String wide(1.5);
    EXPECT_EQ(wide.Length(), 200);
    EXPECT_EQ(Str(wide.PartFrom(195)), "1.500");
    String::NumberFormat = "%f";
    String huge(1e300);
    EXPECT_EQ(huge.Length(), 301 + 7);
    EXPECT_EQ(Str(huge.PartFrom(huge.Length() - 7)), ".000000");
    String::NumberFormat = String('y', 5000) + String("%f");
    EXPECT_EQ(String(0.0).Length(), 5008);
}

// The format is checked when a double is converted, not when NumberFormat is assigned. Rejected
// are formats that read another type of argument, such as "%s" or "%Lf", an additional one, as
// "%*f" and "%f %f" do, or none, and those ending in a lone '%'.
TEST_F(StringNumberFormat, FormatsNotTakingOneDoubleAreRejected) {
    for (const char* format : {"%s", "%d", "%n", "%*f", "%f %f", "plain", "%", "%lf%", "%Lf"}) {
        String::NumberFormat = format;
        EXPECT_THROW(String(1.0), std::invalid_argument) << format;
    }
}

// Formatting runs under its own "C" locale and gives the thread its locale
// back; where a decimal-comma locale is installed, the thread runs under it
// and the point must still appear.
TEST_F(StringNumberFormat, KeepsTheThreadLocaleAndWritesADecimalPoint) {
    locale_t mine = OpenCommaLocale();
    bool comma = mine != static_cast<locale_t>(0);
    // Without a comma locale the test runs under a copy of the global one. It then still has a
    // handle of its own to compare after the conversion and to free.
    if (!comma) mine = duplocale(LC_GLOBAL_LOCALE);
    ASSERT_NE(mine, static_cast<locale_t>(0));
    locale_t previous = uselocale(mine);
    String s(3.14159);
    // uselocale with a zero handle changes nothing and returns the thread's current locale, which
    // must be the very handle installed above.
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), mine);
    // The former locale has to be back before the handle is freed, as a locale still in use by a
    // thread must not be freed.
    uselocale(previous);
    freelocale(mine);
    EXPECT_EQ(Str(s), " 3.142");
    // A null argument just queries the process-wide locale. It is still "C", the value a program
    // starts with, so the conversion must not have gone through setlocale.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

// ---- checked accessors ----

class StringChecked : public ::testing::Test {
protected:
    // The handler is a plain function pointer without an object, so the recorded messages have to
    // live in static storage.
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Record(const char* message) { Messages().push_back(message); }
    void SetUp() override {
        // The list outlives each test object, so messages from an earlier test are dropped before
        // the handler is installed.
        Messages().clear();
        previous = String::SetErrorHandler(&Record);
    }
    void TearDown() override { String::SetErrorHandler(previous); }
    String::ErrorHandler previous = nullptr;
};

// A bad index reports the misuse and yields NUL instead of stopping the operation.
TEST_F(StringChecked, IndexesAreChecked) {
    const struct {
        const char* text;
        int index;
        bool valid;
    } cases[] = {
        {"abc", 0, true},        {"abc", 2, true}, {"abc", 3, false}, {"abc", -1, false},
        {"abc", 1000000, false}, {"", 0, false},   {"", -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.index));
        Messages().clear();
        String s(c.text);
        // The const reference selects the const operator[], which returns a reference that can't
        // be written through.
        const String& cs = s;
        // c.text is indexed for valid rows only, so the test itself never reads outside the
        // literal.
        char expected = c.valid ? c.text[c.index] : '\0';
        EXPECT_EQ(s.GetAt(c.index), expected);
        EXPECT_EQ(cs[c.index], expected);
        EXPECT_EQ(s[c.index], expected);
        s[c.index] = 'Z'; // through a bad index this reaches a throwaway char
        // The 'Z' written through a bad index must not be seen by the next bad access, so the
        // throwaway character has to read as NUL again each time.
        EXPECT_EQ(s[c.index], c.valid ? 'Z' : '\0');
        if (!c.valid) {
            EXPECT_EQ(Str(s), c.text);
        }
        // A bad row makes five accesses: GetAt, the const operator[] and three uses of the
        // non-const one. Each must report exactly once.
        EXPECT_EQ(Messages(), std::vector<std::string>(c.valid ? 0 : 5, "invalid index"));
        // For the empty rows, the write through the bad index must not have landed in the shared
        // store.
        EXPECT_TRUE(SharedStoreIntact());
    }
}

// On an empty String both calls count as a bad index, so each reports one message and returns NUL.
TEST_F(StringChecked, FirstAndLastChar) {
    String s("xyz");
    EXPECT_EQ(s.FirstChar(), 'x');
    EXPECT_EQ(s.LastChar(), 'z');
    EXPECT_TRUE(Messages().empty());
    String empty;
    EXPECT_EQ(empty.FirstChar(), '\0');
    EXPECT_EQ(empty.LastChar(), '\0');
    EXPECT_EQ(Messages(), std::vector<std::string>(2, "invalid index"));
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_TRUE(empty.IsEmpty());
}

// A view points straight into its String's store, here two characters in, without copying.
// Building a String from it copies the characters, and building one from the nil view allocates
// nothing.
TEST_F(StringChecked, SubStringAccessAndCopy) {
    String s("abcdef");
    SubString v = s.Mid(2, 3);
    EXPECT_EQ(v.Length(), 3);
    EXPECT_EQ(v.GetText(), s.GetText() + 2);
    String copy(v);
    EXPECT_EQ(Str(copy), "cde");
    EXPECT_NE(copy.GetText(), v.GetText());
    String fromNil(s.Mid(9, 1));
    EXPECT_EQ(fromNil.GetText(), SharedText());
}

// Passing a null handler selects the default of doing nothing. The former handler is kept and put
// back, since this test has no fixture to do it.
TEST(StringCheckedDefault, ErrorDoesNothingByDefault) {
    String::ErrorHandler previous = String::SetErrorHandler(nullptr);
    String::Error("invalid index");
    String s("a");
    EXPECT_EQ(s.GetAt(7), '\0');
    EXPECT_EQ(Str(s), "a");
    String::SetErrorHandler(previous);
}

// ---- streams ----

TEST(StringStream, ReadWord) {
    // Reading a word also consumes the one whitespace character that ends it, so "\r\n" behind a
    // word leaves "\n". Reaching the end after at least one character sets eof but not fail. If
    // skipping blanks hits the end, the old text stays. With skipws off, a leading blank ends the
    // word at once: the String becomes empty, fail is set and the blank is gone.
    const struct {
        const char* input;
        bool skipws;
        const char* word;
        bool fail, eof;
        const char* rest;
    } cases[] = {
        {"  hello world", true, "hello", false, false, "world"},
        {"hello", true, "hello", false, true, ""},
        {"\r\n\tname\r\n", true, "name", false, false, "\n"},
        {"   ", true, "old", true, true, ""},
        {"", true, "old", true, true, ""},
        {" x", false, "", true, false, "x"},
        {"\xC3\xA9l\xC3\xA8ve next", true, "\xC3\xA9l\xC3\xA8ve", false, false, "next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        if (!c.skipws) in >> std::noskipws;
        String s("old");
        in >> s;
        EXPECT_EQ(in.fail(), c.fail);
        EXPECT_EQ(in.eof(), c.eof);
        EXPECT_EQ(Str(s), c.word);
        in.clear();
        // Stream buffer iterators read the raw characters, so blanks left in the input are seen
        // too. The extra parentheses keep the line from being parsed as a function declaration.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest);
    }
}

// A stream that has already failed must not clear or overwrite the target.
TEST(StringStream, ReadWordFromAFailedStreamLeavesTheString) {
    std::istringstream in("word");
    in.setstate(std::ios::failbit);
    String s("old");
    in >> s;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(Str(s), "old");
}

// The count is the length of the stored line and includes the terminator when it is kept: "a;"
// counts 2. An empty line and an exhausted input both return 0, and only eof tells them apart.
// Unlike std::getline, ReadLine leaves fail unset when nothing could be read.
TEST(StringStream, ReadLine) {
    struct Case {
        const char* input;
        char terminator;
        bool discard;
        const char* line;
        int count;
        bool eof;
    };
    // The table stores pointers into this string, so it must exist before the table and outlive
    // it.
    static const std::string longLine(500, 'w');
    const Case cases[] = {
        {"first\nsecond", '\n', true, "first", 5, false},
        {"first\nsecond", '\n', false, "first\n", 6, false},
        {"no end", '\n', true, "no end", 6, true},
        {"", '\n', true, "", 0, true},
        {"\n", '\n', true, "", 0, false},
        {"a;b", ';', false, "a;", 2, false},
        {longLine.c_str(), '\n', true, longLine.c_str(), 500, true},
    };
    for (const auto& c : cases) {
        std::string input = c.input;
        SCOPED_TRACE(input.substr(0, 20));
        std::istringstream in(input);
        String s("old");
        EXPECT_EQ(ReadLine(in, s, c.terminator, c.discard), c.count);
        EXPECT_EQ(Str(s), c.line);
        EXPECT_EQ(in.eof(), c.eof);
        EXPECT_FALSE(in.fail());
    }
}

// The last newline is consumed without looking further, so eof isn't set after "two". It takes a
// third call, which returns 0, to reach the end; a loop that checks eof beforehand sees one more,
// empty line.
TEST(StringStream, ReadLineDefaultsDiscardTheLineEnd) {
    std::istringstream in("one\ntwo\n");
    String s;
    EXPECT_EQ(ReadLine(in, s), 3);
    EXPECT_EQ(Str(s), "one");
    EXPECT_EQ(ReadLine(in, s), 3);
    EXPECT_EQ(Str(s), "two");
    EXPECT_EQ(ReadLine(in, s), 0);
    EXPECT_TRUE(in.eof());
}

} // namespace
