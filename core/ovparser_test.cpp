/*
 * Drives the OvParser scanner over text and compares tokens, values, status codes and locale
 * effects with fixed expectations. Table cases go through ScanAll, which runs a new parser up to
 * the end of the input or the first throw and hands back copies of what it saw; tests that need
 * single steps hold a stream and a parser themselves. A token becomes current through NextToken,
 * so the tests of OvParserStream begin with Start, which reads the first one. Floating-point
 * values are measured against strtod in the "C" locale. The last group checks that the locale
 * guard acts on the calling thread and gives back the locale it found.
 */
#include "ovparser.h"

#include "testlocale.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Owns its text, because the parser's token text lives in a line buffer that the next line
// overwrites. Tokens kept across lines would otherwise all point at later input.
struct Token {
    int kind;
    std::string text;
    int intValue;
    double number;
};

// The value -1 can mean "no throw" because the parser's named statuses start at 0. Tokens read
// before a throw stay in the list, but the refused token is found in thrownText instead.
struct ScanResult {
    std::vector<Token> tokens; // up to and including the end of file
    int thrown = -1;           // status of the first throw, -1 for none
    int thrownLine = 0;
    std::string thrownText; // text of the current token at the throw
};

// Copies the current token out of the parser, so the result stays valid after the parser has moved
// on or has been destroyed.
Token Current(const OvParser& parser) {
    const OvParserToken& t = parser.GetToken();
    return {t.GetKind(), t.GetText(), t.GetInt(), t.GetNumber()};
}

// Reads tokens until the end of the input or the first throw.
ScanResult ScanAll(const std::string& input,
                   const std::function<void(OvParser&)>& configure = nullptr) {
    std::istringstream in(input);
    OvParser parser;
    // The character classes must be set before the first read, since they decide how the line is
    // split into tokens.
    if (configure) configure(parser);
    ScanResult result;
    try {
        // The bound ends the test even if the parser never reports the end of the input. An input
        // with 1000 tokens or more would stop here without an end-of-file token, so the cases have
        // to stay below that.
        for (int i = 0; i < 1000; ++i) {
            parser.NextToken(in);
            result.tokens.push_back(Current(parser));
            if (parser.GetToken().GetKind() == eOvTokenEOF) break;
        }
    } catch (const OvParserStatus& status) {
        // The parser is declared outside the try block so that its current token can still be read
        // here, after the throw.
        result.thrown = status.GetStatus();
        result.thrownLine = status.GetLine();
        result.thrownText = parser.GetToken().GetText();
    }
    return result;
}

// The name becomes part of the GoogleTest test name, so it has to be unique within the suite and
// consist of letters and digits.
struct TokenCase {
    const char* name;
    std::string input;
    std::vector<Token> expected; // without the final end-of-file token
};

// Only kind and text are compared for words, identifiers, strings and braces;
// numbers compare their values too.
Token Ident(const char* t) {
    return {eOvTokenIdent, t, 0, 0};
}
// The expected text is what stands between the quotes; the quotes themselves are not part of the
// token.
Token Str(const char* t) {
    return {eOvTokenString, t, 0, 0};
}
// Expected for text that is neither identifier nor number, such as a lone sign or a run of high
// bytes.
Token Word(const char* t) {
    return {eOvTokenWord, t, 0, 0};
}
// Expects the same value as int and as double, which holds while the number fits an int. Larger
// integers, where the two differ, have their own test in IntegerRange.
Token Int(const char* t, int v) {
    return {eOvTokenInt, t, v, static_cast<double>(v)};
}
// The int value 0 is a filler: the comparison looks at intValue for integer tokens only.
Token Float(const char* t, double v) {
    return {eOvTokenFloat, t, 0, v};
}
// A brace token carries a single blank as its text, not the brace character, so the kind alone
// tells an opening brace from a closing one.
Token Open() {
    return {eOvTokenBlockOpen, " ", 0, 0};
}
Token Close() {
    return {eOvTokenBlockClose, " ", 0, 0};
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TokenCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.name;
}

class TokenSequence : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenSequence, GivesTheExpectedTokens) {
    const TokenCase& c = GetParam();
    ScanResult r = ScanAll(c.input);
    ASSERT_EQ(r.thrown, -1) << "status " << r.thrown << " at " << r.thrownText;
    // The extra token is the end of file, which the tables leave out. The check has to be fatal,
    // because the loop below indexes r.tokens by the expected count.
    ASSERT_EQ(r.tokens.size(), c.expected.size() + 1);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const Token& want = c.expected[i];
        const Token& got = r.tokens[i];
        EXPECT_EQ(got.kind, want.kind) << "token " << i;
        EXPECT_EQ(got.text, want.text) << "token " << i;
        if (want.kind == eOvTokenInt) {
            EXPECT_EQ(got.intValue, want.intValue) << "token " << i;
        }
        // Integers are checked as doubles too, since a caller may ask for the number of an integer
        // token. The comparison is exact: the scanner must give the very double that the literal
        // in the table gives.
        if (want.kind == eOvTokenInt || want.kind == eOvTokenFloat) {
            EXPECT_EQ(got.number, want.number) << "token " << i;
        }
    }
    EXPECT_EQ(r.tokens.back().kind, eOvTokenEOF);
    EXPECT_STREQ(r.tokens.back().text.c_str(), " ");
}

// A number token keeps its whole word as text while its value comes from the leading part: "1.2.3"
// is a float of 1.2, "1e" a float of 1.0, "5-" the integer 5, and "--5" the integer 0, since
// nothing after the first sign reads as a number. Comments, braces and quotes end a word without a
// blank before them. The literal with \x9F is split before its "e", because a hex escape takes in
// all hex digits that follow and would swallow the letter.
INSTANTIATE_TEST_SUITE_P(
    Parser, TokenSequence,
    testing::Values(
        TokenCase{"CommentAfterIdentifier", "abc;comment 12\nnext", {Ident("abc"), Ident("next")}},
        TokenCase{"CommentLine", ";whole line 1 2\n x", {Ident("x")}},
        TokenCase{"BangComment", "a !b c\nd", {Ident("a"), Ident("d")}},
        TokenCase{"IdentifierThenOpen", "key{", {Ident("key"), Open()}},
        TokenCase{"IdentifierThenClose", "key}", {Ident("key"), Close()}},
        TokenCase{"IntegerThenClose", "12}", {Int("12", 12), Close()}},
        TokenCase{"Braces", "{}{", {Open(), Close(), Open()}},
        TokenCase{"Exponent",
                  "1e5 1E+5 2.5e-3",
                  {Float("1e5", 1e5), Float("1E+5", 1e5), Float("2.5e-3", 2.5e-3)}},
        TokenCase{"ExponentWithoutDigits", "1e", {Float("1e", 1.0)}},
        TokenCase{"LetterE", "e5 E", {Ident("e5"), Ident("E")}},
        TokenCase{"Signs",
                  "-12 +7 -0.5 +1.5e-3",
                  {Int("-12", -12), Int("+7", 7), Float("-0.5", -0.5), Float("+1.5e-3", 1.5e-3)}},
        TokenCase{"TwoDecimalPoints", "1.2.3", {Float("1.2.3", 1.2)}},
        TokenCase{"LeadingPoint", ".5", {Float(".5", 0.5)}},
        TokenCase{"LeadingZeros", "007", {Int("007", 7)}},
        TokenCase{"LoneSigns", "- +", {Word("-"), Word("+")}},
        TokenCase{"DigitsAfterSigns", "--5 5-", {Int("--5", 0), Int("5-", 5)}},
        TokenCase{"QuotedString", "\"a b  c\" next", {Str("a b  c"), Ident("next")}},
        TokenCase{"EmptyString", "\"\"", {Str("")}},
        TokenCase{"QuoteEndsWord", "a\"b\"c", {Ident("a"), Str("b"), Ident("c")}},
        TokenCase{"CommentInsideString", "\"a;b\" c", {Str("a;b"), Ident("c")}},
        TokenCase{"CarriageReturns",
                  "a\r\n12\r\n\"s\"\r\n1.5\r\n",
                  {Ident("a"), Int("12", 12), Str("s"), Float("1.5", 1.5)}},
        TokenCase{"BlankLines", "\n  \t \n\r\n", {}}, TokenCase{"Empty", "", {}},
        TokenCase{"NoFinalLineEnd", "a\nb", {Ident("a"), Ident("b")}},
        TokenCase{
            "Utf8InString", "\"M\xC3\xBCller \xE2\x82\xAC\"", {Str("M\xC3\xBCller \xE2\x82\xAC")}},
        TokenCase{"Utf8InIdentifier",
                  "Stra\xC3\x9F"
                  "e",
                  {Ident("Stra\xC3\x9F"
                         "e")}},
        TokenCase{"HighBytesOnly", "\xFF\xFE \x80", {Word("\xFF\xFE"), Word("\x80")}},
        TokenCase{"HighByteNumber", "1\xB0", {Int("1\xB0", 1)}}),
    [](const testing::TestParamInfo<TokenCase>& p) { return std::string(p.param.name); });

// Keeps the int and the double apart, because beyond the range of int they no longer agree.
struct IntegerCase {
    const char* text;
    int intValue;
    double number;
};

// Integers beyond int keep their exact value as a number; up to UINT_MAX
// the int holds the 32-bit pattern, so unsigned values read back.
TEST(Parser, IntegerRange) {
    // The cases stand on both sides of each limit. 2147483648 is the bit pattern 0x80000000 and so
    // reads as INT_MIN, 4294967295 has all bits set and reads as -1. From 4294967296 on the int
    // stays at INT_MAX, and below INT_MIN it stays at INT_MIN, while the double goes on carrying
    // the value.
    const IntegerCase cases[] = {
        {"2147483647", INT_MAX, 2147483647.0},
        {"-2147483648", INT_MIN, -2147483648.0},
        {"2147483648", INT_MIN, 2147483648.0},
        {"4294967295", -1, 4294967295.0},
        {"4294967296", INT_MAX, 4294967296.0},
        {"-4294967296", INT_MIN, -4294967296.0},
        {"12345678901234567890", INT_MAX, 12345678901234567890.0},
        {"1000000000000000", INT_MAX, 1e15},
    };
    for (const IntegerCase& c : cases) {
        ScanResult r = ScanAll(c.text);
        ASSERT_EQ(r.thrown, -1) << c.text;
        ASSERT_EQ(r.tokens.size(), 2u) << c.text;
        EXPECT_EQ(r.tokens[0].kind, eOvTokenInt) << c.text;
        EXPECT_EQ(r.tokens[0].intValue, c.intValue) << c.text;
        EXPECT_EQ(r.tokens[0].number, c.number) << c.text;
    }
    // Casting the int back to unsigned recovers the number: -1 becomes 4294967295.
    EXPECT_EQ(static_cast<unsigned>(ScanAll("4294967295").tokens[0].intValue), 4294967295u);
}

// The value strtod gives in the "C" locale is the reference for every float: the exact value
// rounded to the nearest double, a number beyond the doubles refused, the longest prefix that
// strtod takes for a word that goes on after the number.
void ExpectStrtodValue(const std::string& word) {
    // The callers loop over thousands of words, so each failure has to name the word it belongs
    // to.
    SCOPED_TRACE(word);
    // Created once on the first call and shared by the later ones. Passing it to strtod_l keeps
    // the reference independent of the locale the thread happens to have.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const double expected = strtod_l(word.c_str(), nullptr, c);
    ScanResult r = ScanAll(word);
    // Overflow makes strtod return an infinity, as for "1e400", and the parser has to throw there.
    // Underflow is no error: "1e-400" gives zero, which is finite and goes on to the comparison
    // below.
    if (!std::isfinite(expected)) {
        EXPECT_EQ(r.thrown, ParserErrorInvalidNumber);
        return;
    }
    ASSERT_EQ(r.thrown, -1);
    ASSERT_EQ(r.tokens.size(), 2u);
    EXPECT_EQ(r.tokens[0].kind, eOvTokenFloat);
    // Bit for bit, so that the sign of a zero counts too.
    EXPECT_EQ(std::bit_cast<uint64_t>(r.tokens[0].number), std::bit_cast<uint64_t>(expected));
}

TEST(Parser, FloatsHaveTheValueStrtodGives) {
    // Words at the places where rounding is decided. 2.4703282292062327e-324 lies just below half
    // the smallest double and becomes 0, while the same number ending in 8 rounds up to 4.9e-324.
    // 1.7976931348623158e308 still rounds down to the largest double, and ending in 9 it overflows
    // and must be refused. 9007199254740993.0 is a tie between two doubles and goes to the even
    // one, ...992; the tiny fraction added in the next word tips it to ...994. A word added here
    // needs a point or an exponent, since a float token is expected.
    const char* const words[] = {"1.5",
                                 "-0.0",
                                 "0.0",
                                 "+1.5e-3",
                                 "-.5",
                                 "5.",
                                 ".5",
                                 "1.2.3",
                                 "1e5",
                                 "1E+05",
                                 "1e",
                                 "1e+",
                                 "1e5e3",
                                 "1e5.5",
                                 "1..5",
                                 "1.e5",
                                 "1e-400",
                                 "-1e-400",
                                 "1e400",
                                 "-1e400",
                                 "4.9e-324",
                                 "2.4703282292062327e-324",
                                 "2.4703282292062328e-324",
                                 "2.2250738585072011e-308",
                                 "0.1000000000000000055511151231257827021181583404541015625",
                                 "179769313486231580793728971405301e276",
                                 "1.7976931348623158e308",
                                 "1.7976931348623159e308",
                                 "00000000000000000000001.5",
                                 "123456789012345678901234567890.5",
                                 "9007199254740993.0",
                                 "9007199254740993.00000000001",
                                 "--5.0",
                                 "+-5.5",
                                 "-+5.5",
                                 "++1.5",
                                 "1.5\xc3\xa4",
                                 "\v1.5",
                                 "\f-2.5",
                                 "1.5\v",
                                 "0.000000000000000000000000000000000000001e39",
                                 "1e-5",
                                 "-1.797693134862315e+308"};
    for (const char* word : words)
        ExpectStrtodValue(word);

    // Doubles of every magnitude, as the writers and other programs print them.
    std::mt19937_64 random(1201);
    // The generator has a fixed seed, so a word that fails comes back on the next run.
    for (int i = 0; i < 20000; ++i) {
        // Taking 64 random bits as a double spreads the values over all exponents, including the
        // subnormal ones. Some patterns are infinities or NaN, which the next line drops.
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        // The longest text comes from "%.1f" on a value near the largest double: a sign, 309
        // digits, the point and one decimal, which is 312 characters and the terminator.
        char text[400];
        const char* const formats[] = {"%.17g", "%.16g", "%.3e", "%.1f", "%.25g"};
        std::snprintf(text, sizeof text, formats[i % 5], value);
        // The %g formats can print a whole number without point or exponent. The parser reads that
        // as an integer token, so the float check would fail on the kind.
        if (std::strpbrk(text, ".e")) ExpectStrtodValue(text);
    }
    // Coordinates and deviations as files hold them: up to 19 digits around the point, at the
    // edges of an exact mantissa (2^53) and of an exact power of ten (10^22).
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-26, 26);
    for (int i = 0; i < 60000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        // The values stay below 10^27 in magnitude, so even "%.6f" needs fewer than 40 characters.
        // For tiny negative values that format prints "-0.000000", which exercises the sign of
        // zero.
        char text[64];
        const char* const formats[] = {"%.16g", "%.15g", "%.17g", "%.19g", "%.6f", "%.12e"};
        std::snprintf(text, sizeof text, formats[i % 6], value);
        if (std::strpbrk(text, ".e")) ExpectStrtodValue(text);
    }
    // 9007199254740993 is the first whole number a double cannot hold, and 1e22 is the largest
    // power of ten it holds exactly; 1e23 is already rounded. Each limit appears with neighbours
    // on its other side, and both appear together, as in 9007199254740992e22.
    const char* const edges[] = {"9007199254740992.0",
                                 "9007199254740993.0",
                                 "9007199254740992e22",
                                 "9007199254740993e-22",
                                 "1e22",
                                 "1e23",
                                 "1e-22",
                                 "1e-23",
                                 "0.9007199254740993",
                                 "1234567890123456789.5",
                                 "123456789012345678.9",
                                 "0.0000000000000000000001",
                                 "4.503599627370497e15",
                                 "1e+0",
                                 "1.e-0",
                                 "0.e5"};
    for (const char* word : edges)
        ExpectStrtodValue(word);
}

// The line counts from 1 and belongs to the token that failed. The text is what the parser holds
// as its current token after the throw.
struct ErrorCase {
    const char* name;
    std::string input;
    int status;
    int line;
    std::string tokenText;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ParserError : public testing::TestWithParam<ErrorCase> {};

// All three checks are non-fatal, so a wrong status still shows which line and text came with it.
TEST_P(ParserError, ThrowsItsStatus) {
    const ErrorCase& c = GetParam();
    ScanResult r = ScanAll(c.input);
    EXPECT_EQ(r.thrown, c.status);
    EXPECT_EQ(r.thrownLine, c.line);
    EXPECT_EQ(r.thrownText, c.tokenText);
}

// "12abc", "_name" and "-inf" have letters after a first character that is none, and they are
// refused as invalid numbers. An unterminated string reports its text without the opening quote
// and keeps a trailing carriage return. The integer of 400 nines is refused like a float, because
// its value must also fit a double.
INSTANTIATE_TEST_SUITE_P(
    Parser, ParserError,
    testing::Values(
        ErrorCase{"DigitsThenLetters", "12abc", ParserErrorInvalidNumber, 1, "12abc"},
        ErrorCase{"HexNumber", "a\n0x1F", ParserErrorInvalidNumber, 2, "0x1F"},
        // Beyond the range of a double: would otherwise read as infinity.
        ErrorCase{"FloatBeyondDouble", "1 1e400", ParserErrorInvalidNumber, 1, "1e400"},
        ErrorCase{"NegativeFloatBeyondDouble", "-1.8e308", ParserErrorInvalidNumber, 1, "-1.8e308"},
        ErrorCase{"IntegerBeyondDouble", std::string(400, '9'), ParserErrorInvalidNumber, 1,
                  std::string(400, '9')},
        ErrorCase{"Underscore", "_name", ParserErrorInvalidNumber, 1, "_name"},
        ErrorCase{"MinusIdentifier", "-inf", ParserErrorInvalidNumber, 1, "-inf"},
        ErrorCase{"HighByteThenLetter", "\xC3\xA4x", ParserErrorInvalidNumber, 1, "\xC3\xA4x"},
        ErrorCase{"UnterminatedString", "a\n\"open end", ParserErrorUnterminatedString, 2,
                  "open end"},
        ErrorCase{"UnterminatedStringCr", "\"x\r", ParserErrorUnterminatedString, 1, "x\r"},
        // Reading the line already overwrote the buffer the last token was in.
        ErrorCase{"LineTooLong", "a\n" + std::string(9000, 'x'), ParserErrorStream, 2, ""}),
    [](const testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.name); });

// A refused word counts as read: it stays current as an identifier, takes token number 1, and the
// next call goes on behind it. A caller can therefore report the error and continue with the same
// parser.
TEST(Parser, ContinuesAfterAnInvalidNumber) {
    std::istringstream in("12abc next");
    OvParser parser;
    EXPECT_THROW(parser.NextToken(in), OvParserStatus);
    EXPECT_EQ(parser.GetToken().GetKind(), eOvTokenIdent);
    parser.NextToken(in);
    EXPECT_STREQ(parser.GetToken().GetText(), "next");
    EXPECT_EQ(parser.GetStatus().GetTokenNumber(), 2);
}

TEST(Parser, LongestLineFitsTheBuffer) {
    // One byte of the buffer goes to the terminating zero, so this is the longest line that fits.
    // The 7 behind it shows that the line end was consumed and the next line starts cleanly.
    std::string longest(OvParser::LineBufferSize - 1, 'x');
    ScanResult r = ScanAll(longest + "\n7");
    ASSERT_EQ(r.thrown, -1);
    ASSERT_EQ(r.tokens.size(), 3u);
    EXPECT_EQ(r.tokens[0].text, longest);
    EXPECT_EQ(r.tokens[1].intValue, 7);
}

// Reading on at the end is allowed and does not throw; the state stays as it is, so a loop may
// test for the end after any call.
TEST(Parser, EndOfFileStaysCurrent) {
    std::istringstream in("last");
    OvParser parser;
    parser.NextToken(in);
    for (int i = 0; i < 3; ++i) {
        parser.NextToken(in);
        EXPECT_EQ(parser.GetToken().GetKind(), eOvTokenEOF);
        EXPECT_STREQ(parser.GetToken().GetText(), " ");
        EXPECT_EQ(parser.GetStatus().GetStatus(), ParserStatusEOF);
    }
    // The end-of-file token is not counted, however often it is read.
    EXPECT_EQ(parser.GetStatus().GetTokenNumber(), 1);
}

TEST(Parser, FailedStreamIsAStreamError) {
    // A file that cannot be opened leaves the stream in a failed state before anything is read.
    // This must not look like an empty file, which would give an end-of-file token.
    std::ifstream missing("/nonexistent/dir/file.txt");
    OvParser parser;
    try {
        parser.NextToken(missing);
        FAIL() << "no throw";
    } catch (const OvParserStatus& status) {
        EXPECT_EQ(status.GetStatus(), ParserErrorStream);
        EXPECT_STREQ(status.GetStatusName(), "ParserErrorStream");
    }
    // It keeps failing rather than pretending the file ended.
    EXPECT_THROW(parser.NextToken(missing), OvParserStatus);
}

TEST(Parser, CountsLinesAndTokens) {
    std::istringstream in("a b\n\n c {\n}");
    OvParser parser;
    const int lines[] = {1, 1, 3, 3, 4};
    for (int i = 0; i < 5; ++i) {
        parser.NextToken(in);
        EXPECT_EQ(parser.GetStatus().GetLine(), lines[i]);
        EXPECT_EQ(parser.GetStatus().GetTokenNumber(), i + 1);
    }
}

// The decimal comma is turned into a point in the token text as well, so "1,5" has the text "1.5".
// The value of "-2,25e1" is -2.25 times 10.
TEST(Parser, DecimalComma) {
    auto comma = [](OvParser& p) { p.SetDecimalChar(','); };
    ScanResult r = ScanAll("1,5 -2,25e1 3", comma);
    ASSERT_EQ(r.tokens.size(), 4u);
    EXPECT_EQ(r.tokens[0].kind, eOvTokenFloat);
    EXPECT_EQ(r.tokens[0].number, 1.5);
    EXPECT_EQ(r.tokens[0].text, "1.5");
    EXPECT_EQ(r.tokens[1].number, -22.5);
    EXPECT_EQ(r.tokens[2].intValue, 3);

    // A comma that separated words loses that role when it becomes the
    // decimal character.
    ScanResult separated = ScanAll("1,5", [](OvParser& p) { p.SetWhitespaceChar(',', true); });
    // As white space the comma splits the text into 1 and 5, and the end of file is the third
    // token.
    ASSERT_EQ(separated.tokens.size(), 3u);
    ScanResult joined = ScanAll("1,5", [](OvParser& p) {
        p.SetWhitespaceChar(',', true);
        p.SetDecimalChar(',');
    });
    ASSERT_EQ(joined.tokens.size(), 2u);
    EXPECT_EQ(joined.tokens[0].number, 1.5);

    // With the comma as decimal character a point is an ordinary character.
    ScanResult point = ScanAll("1.5", comma);
    // The point no longer makes the word a float, so it is an integer whose value ends before the
    // point.
    EXPECT_EQ(point.tokens[0].kind, eOvTokenInt);
    EXPECT_EQ(point.tokens[0].intValue, 1);
}

// The token counts in this test include the end of file, so "a;b" read as one identifier gives 2.
TEST(Parser, CharacterClassesCanBeChanged) {
    ScanResult hash = ScanAll("a #b\nc", [](OvParser& p) { p.SetCommentChar('#', true); });
    ASSERT_EQ(hash.tokens.size(), 3u);
    EXPECT_EQ(hash.tokens[1].text, "c");

    ScanResult noSemicolon = ScanAll("a;b", [](OvParser& p) { p.SetCommentChar(';', false); });
    ASSERT_EQ(noSemicolon.tokens.size(), 2u);
    EXPECT_EQ(noSemicolon.tokens[0].text, "a;b");

    // A blank made a comment character starts a comment instead of separating.
    ScanResult blank = ScanAll("a b", [](OvParser& p) { p.SetCommentChar(' ', true); });
    ASSERT_EQ(blank.tokens.size(), 2u);

    ScanResult noBlank = ScanAll("a b", [](OvParser& p) { p.SetWhitespaceChar(' ', false); });
    ASSERT_EQ(noBlank.tokens.size(), 2u);
    EXPECT_EQ(noBlank.tokens[0].text, "a b");

    // A high byte as white space goes through the table like any other.
    ScanResult high = ScanAll("a\xA0"
                              "b",
                              [](OvParser& p) { p.SetWhitespaceChar('\xA0', true); });
    // The literal is split because "b" is a hex digit and would otherwise become part of the
    // escape \xA0.
    ASSERT_EQ(high.tokens.size(), 3u);
}

// eOvTokenNumber accepts integers and floats, while eOvTokenInt refuses 7.5. A quoted "7" is a
// string and no number. At the end of the input the specific kinds in the table, eOvTokenEOF among
// them, throw ParserStatusEOF, and eOvTokenNumber throws ParserErrorNotSpecifiedToken.
TEST(Parser, ExpectChecksTheKind) {
    struct Case {
        const char* input;
        int kind;
        int thrown; // -1: passes
    } cases[] = {
        {"7", eOvTokenNumber, -1},
        {"7.5", eOvTokenNumber, -1},
        {"abc", eOvTokenNumber, ParserErrorNotSpecifiedToken},
        {"\"7\"", eOvTokenNumber, ParserErrorNotSpecifiedToken},
        {"7", eOvTokenInt, -1},
        {"7.5", eOvTokenInt, ParserErrorNotSpecifiedToken},
        {"\"s\"", eOvTokenString, -1},
        {"{", eOvTokenBlockOpen, -1},
        {"", eOvTokenInt, ParserStatusEOF},
        {"", eOvTokenEOF, ParserStatusEOF},
        {"", eOvTokenNumber, ParserErrorNotSpecifiedToken},
    };
    // Every case gets its own stream and parser, so a status left by one throw cannot reach the
    // next case.
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        OvParser parser;
        parser.NextToken(in);
        int thrown = -1;
        try {
            parser.Expect(c.kind);
        } catch (const OvParserStatus& status) {
            thrown = status.GetStatus();
        }
        EXPECT_EQ(thrown, c.thrown) << c.input << " as kind " << c.kind;
    }
}

// The Peek functions read the current token and can be repeated; it takes NextToken to move on.
// PeekNumber also accepts an integer token and gives 42.0 for 42.
TEST(Parser, PeekDoesNotAdvance) {
    std::istringstream in("42 2.5 \"s\"");
    OvParser parser;
    parser.NextToken(in);
    EXPECT_EQ(parser.PeekInt(), 42);
    EXPECT_EQ(parser.PeekNumber(), 42.0);
    EXPECT_EQ(parser.PeekInt(), 42);
    parser.NextToken(in);
    EXPECT_EQ(parser.PeekNumber(), 2.5);
    parser.NextToken(in);
    EXPECT_STREQ(parser.PeekString(), "s");
}

// The words "b c" are already in the parser's line buffer when SkipLine is called. It drops them
// there, and the next read fetches a new line.
TEST(Parser, SkipLineDropsTheRest) {
    std::istringstream in("a b c\nd");
    OvParser parser;
    parser.NextToken(in);
    parser.SkipLine();
    parser.NextToken(in);
    EXPECT_STREQ(parser.GetToken().GetText(), "d");
}

TEST(Parser, SkipLineAfterSavedDelimiter) {
    // The brace after "a" waits to be put back; skipping the line drops it.
    std::istringstream in("a{\nb");
    OvParser parser;
    parser.NextToken(in);
    parser.SkipLine();
    parser.NextToken(in);
    EXPECT_STREQ(parser.GetToken().GetText(), "b");
}

// AdvanceToken, unlike a plain move to the next token, looks at the push-back flag first. If the
// flag is set it clears it and leaves the token 1 current; the call after that reads 2.
TEST(Parser, PushBackTakesTheTokenAgain) {
    std::istringstream in("1 2");
    OvParser parser;
    AdvanceToken(in, parser);
    parser.SetPushBack(true);
    EXPECT_TRUE(parser.IsPushBack());
    AdvanceToken(in, parser);
    EXPECT_FALSE(parser.IsPushBack());
    EXPECT_EQ(parser.GetToken().GetInt(), 1);
    AdvanceToken(in, parser);
    EXPECT_EQ(parser.GetToken().GetInt(), 2);
}

TEST(Parser, StatusNames) {
    // The order ties each name to its status number, 0 to 5, so a status inserted in the middle
    // has to be inserted here too.
    const char* names[] = {"ParserStatusOK",           "ParserStatusEOF",
                           "ParserErrorStream",        "ParserErrorUnterminatedString",
                           "ParserErrorInvalidNumber", "ParserErrorNotSpecifiedToken"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(OvParserStatus::GetStatusName(i), names[i]);
    // Numbers outside the table on either side get a fallback text, so an unknown status can still
    // be printed.
    EXPECT_STREQ(OvParserStatus::GetStatusName(6), "ParserStatus??");
    EXPECT_STREQ(OvParserStatus::GetStatusName(-1), "ParserStatus??");
    OvParserStatus fresh;
    EXPECT_EQ(fresh.GetLine(), 0);
    EXPECT_EQ(fresh.GetTokenNumber(), 0);
    EXPECT_STREQ(fresh.GetStatusName(), "ParserStatusOK");
}

// The stream is built from the input and the parser and therefore has to be declared after them:
// members are constructed in the order of declaration.
class ParserStreamTest : public testing::Test {
protected:
    // The stream's operations work on the current token, so the first one has to be read before
    // any of them is called.
    void Start(const std::string& text) {
        in.str(text);
        parser.NextToken(in);
    }
    std::istringstream in;
    OvParser parser;
    OvParserStream stream{in, parser};
};

// A Get function returns the current token's value and then advances, so successive calls walk
// through the line. GetNumber takes the integer 7 as 7.0.
TEST_F(ParserStreamTest, GetOperationsAdvance) {
    Start("5 2.5 7 \"name\" abc");
    EXPECT_EQ(stream.GetInt(), 5);
    EXPECT_EQ(stream.GetNumber(), 2.5);
    EXPECT_EQ(stream.GetNumber(), 7.0);
    EXPECT_STREQ(stream.GetString(), "name");
    // GetToken returns the token that was current before its own advance, so "abc" arrives here
    // although the parser already stands at the end.
    OvParserToken token = stream.GetToken();
    EXPECT_EQ(token.GetKind(), eOvTokenIdent);
    EXPECT_STREQ(token.GetText(), "abc");
    EXPECT_EQ(stream.GetToken().GetKind(), eOvTokenEOF);
}

// GetString advances after taking the text, and here that reads the second line into the buffer.
// The returned pointer must therefore not point into that buffer.
TEST_F(ParserStreamTest, GetStringOutlivesTheLine) {
    Start("\"first\"\n\"second\"");
    const char* first = stream.GetString();
    EXPECT_STREQ(parser.GetToken().GetText(), "second");
    EXPECT_STREQ(first, "first");
}

// The kind is checked on the current token and the result is the one after it. The check comes
// first, so a mismatch leaves "x" current.
TEST_F(ParserStreamTest, ExpectAndAdvanceReturnsTheNextToken) {
    Start("1 x");
    const OvParserToken& next = stream.ExpectAndAdvance(eOvTokenInt);
    EXPECT_STREQ(next.GetText(), "x");
    EXPECT_THROW(stream.ExpectAndAdvance(eOvTokenInt), OvParserStatus);
    EXPECT_EQ(parser.GetStatus().GetStatus(), ParserErrorNotSpecifiedToken);
    EXPECT_STREQ(parser.GetToken().GetText(), "x"); // a failed check does not advance
}

// Advance uses up the push-back and keeps 1 current, so GetInt still returns it and then moves on
// to 2.
TEST_F(ParserStreamTest, PushBackIsHonoured) {
    Start("1 2");
    parser.SetPushBack(true);
    stream.Advance();
    EXPECT_EQ(stream.PeekInt(), 1);
    EXPECT_EQ(stream.GetInt(), 1);
    EXPECT_EQ(stream.PeekInt(), 2);
}

// Because a refused Get leaves the token in place, a caller may try another kind next. Expect
// returns the current token without advancing.
TEST_F(ParserStreamTest, WrongKindThrowsWithoutAdvancing) {
    Start("abc 1");
    EXPECT_THROW(stream.GetInt(), OvParserStatus);
    EXPECT_THROW(stream.GetNumber(), OvParserStatus);
    EXPECT_THROW(stream.GetString(), OvParserStatus);
    EXPECT_STREQ(stream.Expect(eOvTokenIdent).GetText(), "abc");
}

// --- Locale ---------------------------------------------------------------

std::string ProcessLocaleName() {
    // A null name asks for the locale without setting it. The result is copied into a string,
    // since a later setlocale call may overwrite the buffer.
    const char* name = std::setlocale(LC_ALL, nullptr);
    return name ? name : "";
}

// Two parsers are nested so that both entering and leaving are checked while another one is alive.
TEST(ParserLocale, ProcessLocaleIsNeverChanged) {
    std::string before = ProcessLocaleName();
    {
        OvParser outer;
        EXPECT_EQ(ProcessLocaleName(), before);
        OvParser inner;
        EXPECT_EQ(ProcessLocaleName(), before);
    }
    EXPECT_EQ(ProcessLocaleName(), before);
}

TEST(ParserLocale, ThreadLocaleIsCWhileAParserExists) {
    // uselocale with a zero handle only reports the thread's locale, so the checks themselves
    // change nothing.
    locale_t before = uselocale(static_cast<locale_t>(0));
    {
        OvParser parser;
        EXPECT_EQ(uselocale(static_cast<locale_t>(0)), OvCLocale::CLocale());
        EXPECT_STREQ(localeconv()->decimal_point, ".");
    }
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);
}

// The second guard starts while the first has already switched to the C locale. If it simply put
// back what it found, the thread would stay in the C locale after this order of destruction.
TEST(ParserLocale, GuardsDestroyedOutOfOrderRestoreTheOriginal) {
    locale_t before = uselocale(static_cast<locale_t>(0));
    auto first = std::make_unique<OvCLocale>();
    auto second = std::make_unique<OvCLocale>();
    first.reset();
    second.reset();
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);
}

// A new thread begins with the global locale. The guard held by the parent thread must not show
// there, which a process-wide switch would do. The result is read after join, so no lock is
// needed.
TEST(ParserLocale, OtherThreadsAreUntouched) {
    OvCLocale guard;
    locale_t seen = nullptr;
    std::thread other([&] { seen = uselocale(static_cast<locale_t>(0)); });
    other.join();
    EXPECT_EQ(seen, LC_GLOBAL_LOCALE);
}

TEST(ParserLocale, GuardDestroyedOnAnotherThreadChangesNothingThere) {
    locale_t before = uselocale(static_cast<locale_t>(0));
    auto guard = std::make_unique<OvCLocale>();
    locale_t seen = nullptr;
    std::thread other([&] {
        OvCLocale own;
        guard.reset(); // not this thread's guard: leaves this thread's locale alone
        seen = uselocale(static_cast<locale_t>(0));
    });
    other.join();
    EXPECT_EQ(seen, OvCLocale::CLocale());
    // The guard ended on the other thread and could not restore this one, so the locale is put
    // back by hand for the tests that follow.
    uselocale(before);
}

// A guard asked for a name like this one leaves the thread's locale alone, so the test does not
// depend on which locales are installed.
TEST(ParserLocale, OtherNamesSwitchNothing) {
    locale_t before = uselocale(static_cast<locale_t>(0));
    {
        OvCLocale guard(LC_ALL, "de_DE.UTF-8");
        EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);
    }
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), before);
}

TEST(ParserLocale, ReadsCNumbersUnderACommaLocale) {
    locale_t comma = OpenCommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::string processLocale = ProcessLocaleName();
    // The comma locale is set before the parser is created, so the parser's own switch to the C
    // locale has something to override. The line inside the block then undoes that switch, which
    // leaves the scanner to read "1.5" correctly without help from the thread locale.
    locale_t before = uselocale(comma);
    {
        std::istringstream in("1.5 -2.25e1 Abc 1,5");
        OvParser parser;
        uselocale(comma); // run the scanner itself under the comma locale
        parser.NextToken(in);
        EXPECT_EQ(parser.GetToken().GetNumber(), 1.5);
        parser.NextToken(in);
        EXPECT_EQ(parser.GetToken().GetNumber(), -22.5);
        parser.NextToken(in);
        EXPECT_EQ(parser.GetToken().GetKind(), eOvTokenIdent);
        parser.NextToken(in);
        // The comma is no decimal character here even though the locale says so: "1,5" is an
        // integer word with the value 1.
        EXPECT_EQ(parser.GetToken().GetKind(), eOvTokenInt);
        EXPECT_EQ(parser.GetToken().GetInt(), 1);
        EXPECT_EQ(ProcessLocaleName(), processLocale);
    }
    // The locale must be out of use before it is freed, so the previous one is restored first.
    uselocale(before);
    freelocale(comma);
}

} // namespace
