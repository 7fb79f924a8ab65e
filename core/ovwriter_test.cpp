/*
 * Compares the text of the writers' manipulators with expected strings, with the output of a
 * classic stream and with what the tokenizer reads back from it. Most tests run a table of cases
 * through small lambdas or fresh string streams, so flags and widths do not leak from one case to
 * the next. The indentation level does outlive a stream, and the fixture resets it around each
 * test. Further tests change the stream's or the thread's locale, offer values that must be
 * refused, and check that a caller's settings return.
 */
#include "ovwriter.h"

#include "testlocale.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <locale>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ovparser.h"

namespace {

std::string Right(int width, const std::string& text) {
    // The comparison comes first because the subtraction is unsigned: for a text longer than the
    // width it would wrap to a huge count. Right(4, "7") gives three blanks and the 7.
    return std::string(text.size() < size_t(width) ? width - text.size() : 0, ' ') + text;
}

std::string Left(int width, const std::string& text) {
    return text + std::string(text.size() < size_t(width) ? width - text.size() : 0, ' ');
}

// The level is process-wide, so it is reset before and after each test; a case that leaves a block
// open would otherwise indent the lines of a later test.
class WriterTest : public testing::Test {
protected:
    void SetUp() override { ResetIndent(); }
    void TearDown() override { ResetIndent(); }
    // Runs the lambda on a new stream with default flags and returns its text, so that a width or
    // an adjustment set in one case cannot reach another.
    std::string Write(const std::function<void(std::ostream&)>& write) {
        std::ostringstream os;
        write(os);
        return os.str();
    }
};

struct FieldCase {
    const char* name;
    std::function<void(std::ostream&)> write;
    std::string expected;
};

// The expected strings are built as one blank from the column manipulator plus the padded item. A
// width is a minimum: an overlong item is written whole, and the blank still keeps it apart from
// the field before it.
TEST_F(WriterTest, ColumnsPadWholeItems) {
    // The literal is split because a hexadecimal escape takes in all hex digits that follow, and
    // the "e" would become part of it. Padding counts bytes: the name has 15, with quotes 17, so 7
    // blanks of fill go before it in a column of 24.
    const String utf8Name("M\xC3\xBCller Stra\xC3\x9F"
                          "e");
    const std::string utf8Text = "M\xC3\xBCller Stra\xC3\x9F"
                                 "e";
    const FieldCase cases[] = {
        {"Column4", [](std::ostream& os) { os << Column4 << String("7"); }, " " + Right(4, "7")},
        {"Column10", [](std::ostream& os) { os << Column10 << String("abc"); },
         " " + Right(10, "abc")},
        {"Column21Empty", [](std::ostream& os) { os << Column21 << String(); },
         " " + Right(21, "")},
        {"Column24Quoted", [](std::ostream& os) { os << Column24 << Quoted(String("a b c")); },
         " " + Right(24, "\"a b c\"")},
        {"Column24QuotedUtf8", [&](std::ostream& os) { os << Column24 << Quoted(utf8Name); },
         " " + Right(24, "\"" + utf8Text + "\"")},
        {"Column21LeftQuoted",
         [](std::ostream& os) { os << Column21 << AdjustLeft << Quoted(String("P1")); },
         " " + Left(21, "\"P1\"")},
        {"Overflow", [](std::ostream& os) { os << Column4 << String("overlong"); }, " overlong"},
        {"QuotedOverflow", [](std::ostream& os) { os << Column4 << Quoted(String("abcd")); },
         " \"abcd\""},
        {"WidthForNextItemOnly",
         [](std::ostream& os) { os << Column10 << String("a") << String("b"); },
         " " + Right(10, "a") + "b"},
        {"ColumnResetsLeft", [](std::ostream& os) { os << AdjustLeft << Column10 << String("a"); },
         " " + Right(10, "a")},
        {"ColumnOfAnyWidth", [](std::ostream& os) { Column(os, 7) << String("ab"); },
         " " + Right(7, "ab")},
        {"ColumnOfAnyWidthResetsLeft",
         [](std::ostream& os) { Column(os << AdjustLeft, 3) << CNumber(5); }, " " + Right(3, "5")},
        {"LeftColumn10", [](std::ostream& os) { os << LeftColumn10 << String("ab") << "|"; },
         Left(10, "ab") + "|"},
        {"LeftColumn12", [](std::ostream& os) { os << LeftColumn12 << CNumber(5) << "|"; },
         Left(12, "5") + "|"},
        {"AdjustRightAfterLeft",
         [](std::ostream& os) { os << LeftColumn10 << AdjustRight << String("ab"); },
         Right(10, "ab")},
        {"Column4Number", [](std::ostream& os) { os << Column4 << CNumber(7); }, "    7"},
        {"Column24Double",
         [](std::ostream& os) { os << Precision16 << Column24 << CNumber(1.0 / 3.0); },
         " " + Right(24, "0.3333333333333333")},
        {"Column21Negative", [](std::ostream& os) { os << Column21 << CNumber(-2.5); },
         " " + Right(21, "-2.5")},
        {"Separator", [](std::ostream& os) { os << String("a") << Separator << String("b"); },
         "a; b"},
        {"EmbeddedBlankCounts", [](std::ostream& os) { os << Column10 << String(" x "); },
         " " + Right(10, " x ")},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(Write(c.write), c.expected) << c.name;
}

TEST_F(WriterTest, IndentationAndBlocks) {
    // In the "Braces" case the line end comes between the two braces, while the level is still 1,
    // so the closing brace is indented by four blanks. CloseBlock lowers the level before its line
    // end, and its brace is not.
    const FieldCase cases[] = {
        {"NewLineAtLevel0", [](std::ostream& os) { os << NewLine << "x"; }, "\nx"},
        {"NewLineAtLevel2",
         [](std::ostream& os) {
             IncIndent();
             IncIndent();
             os << NewLine << "x";
         },
         "\n        x"},
        {"CloseBlockAtLevel0", [](std::ostream& os) { os << CloseBlock << NewLine << "x"; },
         "\n}\nx"},
        {"Block",
         [](std::ostream& os) { os << "key " << OpenBlock << "v" << CloseBlock << NewLine; },
         "key {\n    v\n}\n"},
        {"NestedBlocks",
         [](std::ostream& os) {
             os << "a " << OpenBlock << "b " << OpenBlock << "c" << CloseBlock << CloseBlock;
         },
         "a {\n    b {\n        c\n    }\n}"},
        {"Braces",
         [](std::ostream& os) { os << OpenBrace << NewLine << CloseBrace << NewLine << "x"; },
         "{\n    }\nx"},
        {"UnbalancedClosingStaysAt0",
         [](std::ostream& os) {
             // Each of the five calls finds the level at 0 and leaves it there. The OpenBlock that
             // follows must therefore reach level 1 and indent the x by four blanks; a level that
             // had gone negative would leave it without indentation.
             for (int i = 0; i < 5; ++i)
                 os << CloseBlock;
             DecIndent();
             os << CloseBrace << OpenBlock << "x";
         },
         "\n}\n}\n}\n}\n}}{\n    x"},
        {"ResetIndent",
         [](std::ostream& os) {
             for (int i = 0; i < 3; ++i)
                 IncIndent();
             ResetIndent();
             os << NewLine << "x";
         },
         "\nx"},
        {"LevelIsSharedByStreams",
         [](std::ostream& os) {
             // The block is opened on another stream, yet the x on the first one is indented.
             std::ostringstream other;
             other << OpenBlock;
             os << NewLine << "x";
             other << CloseBlock;
         },
         "\n    x"},
    };
    for (const FieldCase& c : cases) {
        // Needed within the loop as well: "NewLineAtLevel2", for one, ends with the level at 2.
        ResetIndent();
        EXPECT_EQ(Write(c.write), c.expected) << c.name;
    }
}

TEST_F(WriterTest, NewLineFlushes) {
    std::stringbuf buffer;
    std::ostream os(&buffer);
    os << "abc" << NewLine;
    EXPECT_EQ(buffer.str(), "abc\n");
}

TEST_F(WriterTest, StringOutputHonoursTheStreamsFill) {
    std::ostringstream os;
    os.fill('*');
    // The blank of Column10 is a character of its own and not fill, so it stays a blank before
    // eight asterisks. The quoted name is three characters wide, which leaves seven asterisks
    // after it.
    os << Column10 << String("ab") << LeftColumn10 << Quoted(String("c"));
    EXPECT_EQ(os.str(), " ********ab\"c\"*******");
}

// One stream setting to compare under: setf clears the bits of the mask and then sets the flags
// within it, so an empty mask leaves the defaults in place.
struct FormatCase {
    const char* name;
    std::ios::fmtflags flags;
    std::ios::fmtflags mask;
    int width;
};

// The "C" locale text of a number is what a classic stream writes for it:
// the stream's own formatting is the reference.
TEST_F(WriterTest, CNumberMatchesAClassicStream) {
    const FormatCase formats[] = {
        {"Default", {}, {}, 0},
        {"Fixed", std::ios::fixed, std::ios::floatfield, 0},
        {"Scientific", std::ios::scientific, std::ios::floatfield, 0},
        {"Hex", std::ios::fixed | std::ios::scientific, std::ios::floatfield, 0},
        {"ShowPos", std::ios::showpos, std::ios::showpos, 0},
        {"ShowPoint", std::ios::showpoint, std::ios::showpoint, 0},
        {"Uppercase", std::ios::uppercase | std::ios::scientific,
         std::ios::uppercase | std::ios::floatfield, 0},
        {"Internal", std::ios::internal | std::ios::showpos,
         std::ios::adjustfield | std::ios::showpos, 30},
        {"Left", std::ios::left, std::ios::adjustfield, 30},
        {"Right", std::ios::right, std::ios::adjustfield, 30},
    };
    // Covers negative zero, the smallest subnormal, the largest double and both infinities. In
    // fixed notation with precision 40 the largest double takes 309 + 1 + 40 = 350 characters, far
    // more than the formatter's first buffer, so the second formatting pass is tested too.
    const double reals[] = {0.0,   -0.0,     1.5,      -1234.567890123456,   1e-300,  1e300,
                            0.1,   1 / 3.0,  1e16,     123456789012345678.0, DBL_MAX, DBL_TRUE_MIN,
                            -1e-5, HUGE_VAL, -HUGE_VAL};
    // 0 is the odd one: the general notation treats it as 1. 17 digits are enough to tell any two
    // doubles apart, and 40 asks for more than a double can distinguish.
    const int precisions[] = {0, 1, 6, 16, 17, 40};
    // The smallest values have no positive counterpart, so code that negated them before
    // formatting would overflow.
    const long long integers[] = {0, 7, -7, INT_MIN, LLONG_MIN, LLONG_MAX};
    const unsigned long long unsignedIntegers[] = {0, 4294967295u, ULLONG_MAX};
    for (const FormatCase& f : formats) {
        // The same settings go to both streams. The asterisk makes padding visible in a failure
        // message, and the "|" written after the number shows that the width was used up by the
        // number alone.
        auto configure = [&](std::ostream& os) {
            os.setf(f.flags, f.mask);
            os.fill('*');
        };
        for (int precision : precisions) {
            for (double value : reals) {
                std::ostringstream mine, reference;
                configure(mine);
                configure(reference);
                mine.precision(precision);
                reference.precision(precision);
                mine << std::setw(f.width) << CNumber(value) << "|";
                reference << std::setw(f.width) << value << "|";
                EXPECT_EQ(mine.str(), reference.str())
                    << f.name << " precision " << precision << " value " << value;
            }
        }
        // Integers do not depend on the precision, so they are compared once per format. With
        // internal adjustment and showpos, 7 must come out as a plus sign, 28 asterisks and the 7.
        for (long long value : integers) {
            std::ostringstream mine, reference;
            configure(mine);
            configure(reference);
            mine << std::setw(f.width) << CNumber(value) << "|";
            reference << std::setw(f.width) << value << "|";
            EXPECT_EQ(mine.str(), reference.str()) << f.name << " " << value;
        }
        for (unsigned long long value : unsignedIntegers) {
            std::ostringstream mine, reference;
            configure(mine);
            configure(reference);
            mine << std::setw(f.width) << CNumber(value) << "|";
            reference << std::setw(f.width) << value << "|";
            EXPECT_EQ(mine.str(), reference.str()) << f.name << " " << value;
        }
    }
}

TEST_F(WriterTest, CNumberIgnoresTheImbuedLocale) {
    std::ostringstream plain;
    plain.imbue(CommaStreamLocale());
    // First proves that the locale really groups digits and writes a decimal comma. Without this
    // the comparison below could pass without testing anything, hence an ASSERT that ends the
    // test.
    plain << Precision16 << 1234567.25 << " " << 4294967295u;
    ASSERT_EQ(plain.str(), "1.234.567,25 4.294.967.295"); // what the fix avoids

    std::ostringstream os;
    os.imbue(CommaStreamLocale());
    // 4294967295 fills its ten characters exactly, and -1234 is one longer than its column of 4;
    // both still have the column's blank in front.
    os << Precision16 << Column24 << CNumber(1234567.25) << Column10 << CNumber(4294967295u)
       << Column4 << CNumber(-1234);
    EXPECT_EQ(os.str(), " " + Right(24, "1234567.25") + " " + Right(10, "4294967295") + " -1234");
}

TEST_F(WriterTest, CNumberIgnoresTheThreadLocale) {
    // A comma locale has to be installed on the system for this test; a null handle skips it
    // instead of failing it.
    locale_t comma = OpenCommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    locale_t before = uselocale(comma);
    std::ostringstream os;
    os << Precision16 << CNumber(-0.5) << " " << CNumber(1.25e-20) << " " << std::fixed
       << std::setprecision(2) << CNumber(1234567.5);
    // The old locale comes back before the other one is freed, since freeing a locale that the
    // thread still uses is undefined. The comparison waits until both are done.
    uselocale(before);
    freelocale(comma);
    EXPECT_EQ(os.str(), "-0.5 1.25e-20 1234567.50");
}

struct Record {
    unsigned number;
    const char* name;
    double value;
    int flag;
};

// Values written with the writers' manipulators read back identically
// through the tokenizer, even from a stream imbued with a comma locale.
TEST_F(WriterTest, RoundTripThroughTheTokenizer) {
    // Sixteen digits do not restore every double, so the values are ones written with at most 16.
    // The numbers above INT_MAX need the cast when they are read. The names include ones that look
    // like numbers, hold separators and braces, are empty or overflow their column, and must all
    // come back as plain strings.
    const Record records[] = {
        {1, "P1", 1234.567890123456, 0},
        {4294967295u, "name with  blanks", -0.000123456789012345, -7},
        {2147483648u,
         "M\xC3\xBCller-Stra\xC3\x9F"
         "e \xE2\x82\xAC",
         1e-300, INT_MIN},
        {0, "", -1.797693134862315e308, INT_MAX},
        {42, "x;y {z} !", 12345678901234.0, 1},
        {7, "a name longer than the column of twenty-one", 9007199254740992.0, -1},
        {8, "tab\tinside", 0.1, 2},
        {9, "-12", -2.0, 3},
        {10, "1e5", 1e16, 4},
    };
    std::stringstream file;
    file.imbue(CommaStreamLocale());
    // The default precision of 6 would turn 1234.567890123456 into 1234.57.
    file << "points " << OpenBlock << Precision16;
    for (size_t i = 0; i < std::size(records); ++i) {
        const Record& r = records[i];
        // OpenBlock has already started a new line, so the first record needs none.
        if (i > 0) file << NewLine;
        // AdjustLeft has to follow Column21, which sets right adjustment itself. It does not last
        // beyond the name, because the next column switches back.
        file << Column10 << CNumber(r.number) << Column21 << AdjustLeft << Quoted(String(r.name))
             << Column24 << CNumber(r.value) << Column21 << CNumber(r.flag);
    }
    file << CloseBlock << NewLine;
    std::string text = file.str();

    std::istringstream in(text);
    OvParser parser;
    OvParserStream stream(in, parser);
    stream.Advance();
    EXPECT_STREQ(stream.Expect(eOvTokenIdent).GetText(), "points");
    stream.Advance();
    stream.Expect(eOvTokenBlockOpen);
    stream.Advance();
    for (const Record& r : records) {
        // No Advance stands between the fields: each getter is expected to yield the next one in
        // the order written, whereas Expect is followed by an Advance in this test.
        SCOPED_TRACE(r.name);
        // The cast brings back numbers above INT_MAX: a result of -1 becomes 4294967295.
        EXPECT_EQ(static_cast<unsigned>(stream.GetInt()), r.number);
        EXPECT_STREQ(stream.GetString(), r.name);
        EXPECT_EQ(stream.GetNumber(), r.value);
        EXPECT_EQ(stream.GetInt(), r.flag);
    }
    stream.Expect(eOvTokenBlockClose);
    stream.Advance();
    // Nothing may follow the closing brace but white space; a leftover token would mean that a
    // field was split in two.
    EXPECT_EQ(stream.GetToken().GetKind(), eOvTokenEOF) << text;
}

// Whether a double reads back is what the tokenizer makes of its 16-digit text: a finite
// number, not a number out of range or a word.
TEST_F(WriterTest, ADoubleReadsBackWhenTheTokenizerReadsItsTextAsAFiniteNumber) {
    // The interesting neighbours are 1.797693134862315e308, whose text is still in range, and the
    // largest double, whose last digits 157 are rounded up to 16 and leave the range.
    const double values[] = {0.0,
                             -0.0,
                             1.5,
                             -1e-300,
                             DBL_MIN,
                             DBL_TRUE_MIN,
                             1e308,
                             1.797693134862315e308,
                             -1.797693134862315e308,
                             DBL_MAX,
                             -DBL_MAX,
                             HUGE_VAL,
                             -HUGE_VAL,
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        std::ostringstream text;
        text << Precision16 << CNumber(value);
        SCOPED_TRACE(text.str());
        std::istringstream in(text.str());
        OvParser parser;
        // Stays false when the tokenizer throws, so a rejected text counts as one that does not
        // read back. An integer token is accepted as well, because 0.0 is written as "0".
        bool finite = false;
        try {
            parser.NextToken(in);
            const int kind = parser.GetToken().GetKind();
            finite = kind == eOvTokenInt || kind == eOvTokenFloat;
        } catch (const OvParserStatus&) {
        }
        EXPECT_EQ(ReadsBack(value), finite);
    }
    // One bad value is enough to refuse the list, while the span over its first element alone
    // passes.
    const double mixed[] = {1.0, DBL_MAX};
    EXPECT_FALSE(ReadsBack(mixed));
    EXPECT_TRUE(ReadsBack(std::span<const double>(mixed, 1)));
    EXPECT_TRUE(ReadsBack(std::span<const double>()));
}

// The tokenizer has no escapes: a name with a double quote, a line feed or a NUL cannot be
// read back, and Quoted fails the stream for it instead of writing it.
TEST_F(WriterTest, QuotedRefusesANameThatDoesNotReadBack) {
    // The last name is given with its length of 5; a view made from the pointer alone would end at
    // the NUL and hold an acceptable name.
    const struct {
        std::string_view name;
        bool readsBack;
    } cases[] = {
        {"", true},
        {"a b", true},
        {"tab\tand cr\r", true},
        {"M\xC3\xBCller ; { } !", true},
        {"say \"hi\"", false},
        {"two\nlines", false},
        {std::string_view("nul\0x", 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(ReadsBackQuoted(c.name), c.readsBack);
        if (c.name.find('\0') != std::string_view::npos) continue; // a String ends at a NUL
        const String name(std::string(c.name).c_str());
        EXPECT_EQ(ReadsBackQuoted(name), c.readsBack);
        std::ostringstream out;
        out << Quoted(name);
        EXPECT_EQ(out.fail(), !c.readsBack);
        // A refused name leaves no text at all, not even the opening quote, because the check runs
        // before the first character is written.
        EXPECT_EQ(out.str(), c.readsBack ? "\"" + std::string(c.name) + "\"" : "");
    }
}

// While a record is written its numbers have 16 significant digits in the shortest form,
// integers in decimal and blanks as fill, whatever the caller's stream says; the caller's
// flags, precision and fill come back afterwards.
TEST_F(WriterTest, RecordNotationHoldsWhileARecordIsWritten) {
    std::ostringstream out;
    SetCallersFlags(out);
    const std::ios::fmtflags flags = out.flags();
    {
        // The inner braces end the scope before the caller's settings are compared, as they come
        // back in the destructor.
        const OvRecordNotation notation(out);
        out << Column10 << CNumber(1.25e-20) << Column4 << CNumber(-5) << ' '
            << CNumber(4294967295u) << ' ' << CNumber(1.0 / 3.0) << Column4 << CNumber(20.0);
    }
    // 1.25e-20 has eight characters, so two blanks fill its column of 10; the caller's fill would
    // have put zeros there.
    EXPECT_EQ(out.str(), " " + Right(10, "1.25e-20") + " " + Right(4, "-5") +
                             " 4294967295 0.3333333333333333 " + Right(4, "20"));
    EXPECT_EQ(out.flags(), flags);
    EXPECT_EQ(out.precision(), 3);
    EXPECT_EQ(out.fill(), '0');
    // Empties the text but keeps the flags, so the next number is written with the restored
    // settings: the plus sign and precision 3 give +0.500, and one '0' of fill brings it to the
    // width of 7.
    out.str("");
    out << std::setw(7) << CNumber(0.5);
    EXPECT_EQ(out.str(), "+0.5000");
}

} // namespace
