/*
 * Checks the point list through the text it writes, the points it reads back and the errors it
 * records. The file cases fill a list, write it by a set of column codes, read it into a second
 * list and compare texts, because 16 digits need not restore a double bit for bit. Faulty input
 * runs through a table pairing the file's text with the surviving points and the expected errors.
 * The searches, the debug trace and format copying work on lists built in memory. A format passed
 * to ReadFile or WriteFile stays in the list, so a later plain Write uses it.
 */
#include "ovpointlist.h"

#include "testfiles.h"
#include "testpoints.h"

#include "testreader.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ovobserver.h"
#include "ovparser.h"
#include "ovreader.h"
#include "ovwriter.h"
#include "winseam_debug.h"

namespace {

namespace fs = std::filesystem;

// Coordinates default to 0 so that a case about numbers or names need not state them; the photo,
// camera and deviations stay as the constructor leaves them.
OvPoint Named(unsigned number, const char* name, double x = 0, double y = 0, double z = 0) {
    OvPoint p(number, x, y, z);
    p.SetName(name);
    return p;
}

// Follows the links from First through Next, so comparing the result checks the order and the
// count of the points as well as their numbers.
std::vector<unsigned> Numbers(const OvPointList& list) {
    std::vector<unsigned> numbers;
    for (const OvPoint* p = list.First(); p; p = list.Next(p))
        numbers.push_back(p->GetNumber());
    return numbers;
}

std::vector<std::string> Names(const OvPointList& list) {
    std::vector<std::string> names;
    for (const OvPoint* p = list.First(); p; p = list.Next(p))
        names.push_back(p->GetName().GetText());
    return names;
}

// Three points with edge values in every field. Names must be numbers where code 6 (the
// unquoted name, read back as a dropped number) is in the format.
std::vector<OvPoint> EdgePoints(bool numericNames) {
    // All three points exist from the start with a fresh point's values, and the setters below
    // replace some of them. A field without a setter call, such as the flag word of the third
    // point, therefore takes part with its default.
    std::vector<OvPoint> points(3);
    points[0] = OvPoint(12, 1.5, -2.0, 0.0, 7);
    points[0].SetName(numericNames ? "12" : "P12");
    points[0].SetFlagWord(0x41);
    points[0].SetPhoto(3);
    points[0].SetCamera(2);
    // The components 3, 4 and 12 have the exact length 13, since 9 + 16 + 144 = 169.
    points[0].SetDeviations(3.0, 4.0, 12.0);
    points[0].SetRedundancy1(0.75);
    points[0].SetRedundancy2(-0.5);
    points[0].SetRedundancy3(2.0);
    points[0].SetColor(-5);

    points[1] = OvPoint(4294967295u, 1.0 / 3.0, -1.234567890123456e300, 1.25e-7, 5);
    // Outside quotes a semicolon or an exclamation mark starts a comment and a blank ends a word,
    // so this name comes back whole only if the quotes protect it. The hex escape ends at the h,
    // which is no hex digit. The numeric form has a sign and a decimal point but is still a single
    // number token.
    points[1].SetName(numericNames ? "-7.5" : "a b;c!{d}\tP\xc3\xa4hl");
    points[1].SetFlagWord(0xFFFFFFFFu);
    points[1].SetPhoto(-1);  // written 4294967295
    points[1].SetCamera(-1); // written 4294967295
    points[1].SetDeviations(0.1, -7.0, 1e-300);
    points[1].SetRedundancy1(std::acos(-1.0));
    points[1].SetRedundancy2(1e21);
    points[1].SetRedundancy3(-2.0 / 3.0);
    points[1].SetColor(INT_MIN);

    // With 16 significant digits these coordinates print without a decimal point or exponent, 1e15
    // as 1000000000000000. A coordinate column must therefore accept whole numbers beyond the
    // range of int.
    points[2] = OvPoint(2147483648u, 3e9, 1e15, -4294967296.0, 0); // integral, beyond int
    points[2].SetName(numericNames ? "0" : "");
    points[2].SetPhoto(INT_MIN); // written 2147483648
    points[2].SetCamera(INT_MAX);
    // The first value has more digits than are written: it goes out as 123456789.1234568, so the
    // number read back can differ from this one while its text stays the same.
    points[2].SetDeviations(123456789.123456789, 0.0, -0.001);
    points[2].SetColor(INT_MAX);
    return points;
}

// ---------------------------------------------------------------------------------------------
// Writing and reading back by a table of formats

// A format and the codes whose fields read back as written: the others are written for people
// and read back as a dropped value.
struct FormatCase {
    const char* name;
    std::vector<int> codes;
    bool numericNames;
    // Left empty when every code of the row reads back; the test then uses codes in its place. A
    // row with dropped columns must list the remaining codes here, in the order they are to be
    // written.
    std::vector<int> kept = {};
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of the raw bytes of the struct. It has to stay in the same namespace as
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class PointFileFormats : public ::testing::TestWithParam<FormatCase> {};

// Written, read back and written again, the fields that read back give the same text; the
// fields of dropped columns stay as a fresh point has them.
TEST_P(PointFileFormats, ReadBackWhatWasWritten) {
    const FormatCase& c = GetParam();
    const std::vector<int>& kept = c.kept.empty() ? c.codes : c.kept;
    TestFiles dir;
    OvPointList list;
    for (const OvPoint& p : EdgePoints(c.numericNames))
        list.AddCopy(p);
    // Three files follow from here: the default one holds all columns of the original list,
    // again.txt the kept columns of the list read back, and kept.txt the same columns of the
    // original. Comparing the last two leaves dropped columns out, which would differ by design.
    ASSERT_EQ(list.WriteFile(dir.File(), Format(c.codes)), 1);

    OvPointList back;
    OvReaderErrorList errors;
    ASSERT_EQ(back.ReadFile(dir.File(), Format(c.codes), &errors), 3);
    EXPECT_EQ(Errors(errors), std::vector<Error>{});
    ASSERT_EQ(back.WriteFile(dir.File("again.txt"), Format(kept)), 1);
    ASSERT_EQ(list.WriteFile(dir.File("kept.txt"), Format(kept)), 1);
    EXPECT_EQ(ReadText(dir.File("again.txt")), ReadText(dir.File("kept.txt")));
    // Without dropped columns the rewritten file must also equal the very first one, so a
    // difference between writing all codes and writing the kept ones cannot hide.
    if (c.kept.empty()) {
        EXPECT_EQ(ReadText(dir.File("again.txt")), ReadText(dir.File()));
    }
    // A dropped column leaves its field as a fresh point has it, unless another column holds it.
    auto has = [&](int code) {
        return std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
    };
    for (const OvPoint* b = back.First(); b; b = back.Next(b)) {
        // Codes 6 and 2 both concern the name. In DroppedColumns only 6 is present, so the name
        // must stay empty although the file held one; in EveryCodeWithAField code 2 fills it and
        // the check is skipped.
        if (has(6) && !has(2)) {
            EXPECT_EQ(b->GetName().Length(), 0);
        }
        // The same rule for the deviations: 15 alone must not touch Dx, but 12 or 105 in the
        // format may set it, so a row with either is left out.
        if (has(15) && !has(12) && !has(105)) {
            EXPECT_EQ(b->GetDx(), 0.0);
        }
    }
}

// The last argument turns the row's name into the test's name, which GoogleTest requires to be
// unique and made of letters and digits. A row that contains code 6 needs numericNames set,
// because that column is read back as a number.
INSTANTIATE_TEST_SUITE_P(
    Codes, PointFileFormats,
    ::testing::Values(FormatCase{"PickedPoints", {1, 2, 9, 10, 11}, false},
                      // The pick-points dialog's format: numbers, photos and cameras stay 0.
                      FormatCase{"NameXYZ", {2, 9, 10, 11}, false},
                      FormatCase{"IntegerFields", {1, 3, 4, 7, 8, 19}, false},
                      FormatCase{"MaskAsNumber", {5, 2, 1}, false},
                      FormatCase{"DeviationsAndRedundancies", {12, 13, 14, 15, 16, 17, 18}, false},
                      FormatCase{"SigmasAndResiduals", {105, 106, 107, 116, 117, 118}, false},
                      // 6 and 15 are read as one number each and dropped.
                      FormatCase{"DroppedColumns", {6, 9, 15, 10}, true, {9, 10}},
                      // Codes without a field write and read nothing, wherever they stand.
                      FormatCase{"ListControlColumns", {108, 1, 109, 114, 2, 99, 9}, false},
                      FormatCase{"EveryCodeWithAField",
                                 {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12, 13,
                                  14, 15, 16, 17, 18, 19, 105, 106, 107, 116, 117, 118},
                                 true,
                                 {1,  2,  3,  4,  5,  7,   8,   9,   10,  11,  12, 13,
                                  14, 16, 17, 18, 19, 105, 106, 107, 116, 117, 118}}),
    [](const auto& p) { return std::string(p.param.name); });

// The second point shows that a width is a minimum. Its number fills all 10 columns, and its name
// takes 29 characters with the quotes, more than the 21 of its column, so it follows the
// separating blank without padding or cutting. The doubles show both notations: 1e-7 becomes
// 1e-07, while -3e9 is written out in full.
TEST(PointFile, LinesAreWrittenFieldByFieldWithoutALastLineBreak) {
    TestFiles dir;
    OvPointList list;
    list.AddCopy(Named(12, "P12", 1.5, -2.0, 0.0));
    list.AddCopy(Named(4294967295u, "Long name beyond 21 columns", 0.1, 1e-7, -3e9));
    ASSERT_EQ(list.WriteFile(dir.File(), Format({1, 2, 9, 10, 11})), 1);
    EXPECT_EQ(ReadText(dir.File()), Field(10, "12") + Field(21, "\"P12\"", true) +
                                        Field(21, "1.5") + Field(21, "-2") + Field(21, "0") + "\n" +
                                        Field(10, "4294967295") +
                                        " \"Long name beyond 21 columns\"" + Field(21, "0.1") +
                                        Field(21, "1e-07") + Field(21, "-3000000000"));

    // The list's format is the one given, and Write gives the same text, whatever the caller's
    // stream says.
    EXPECT_EQ(list.GetFormatTable()->GetSize(), 5);
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { out << list; }),
              ReadText(dir.File()));
}

TEST(PointFile, LinesFollowTheWritersIndentation) {
    OvPointList list;
    list.AddCopy(Named(1, "A"));
    list.AddCopy(Named(2, "B"));
    list.SetFormat(Format({1}));
    // The indentation belongs to neither the list nor the stream, so it would carry over into
    // later output unless DecIndent takes it back. It is written after a line break, not before
    // the first point: the second line starts with four blanks, the first with none.
    IncIndent();
    std::ostringstream out;
    list.Write(out);
    DecIndent();
    EXPECT_EQ(out.str(), Field(10, "1") + "\n    " + Field(10, "2"));
}

// The file starts with old contents to show that an empty list still replaces it. Returning early
// because there is nothing to write would leave the old points in place.
TEST(PointFile, AnEmptyListWritesAnEmptyFile) {
    TestFiles dir;
    const String file = dir.Write("old contents");
    OvPointList list;
    EXPECT_EQ(list.WriteFile(file, Format({1, 2, 9, 10, 11})), 1);
    EXPECT_TRUE(fs::exists(file.GetText()));
    EXPECT_EQ(ReadText(file), "");
}

// The three lines begin with a word, a quoted string and a number, and each is passed over before
// the point number is read. The skipped "a b" must not end up as the name of the second point.
TEST(PointFile, CodeTwentySkipsOneTokenOfAnyKind) {
    TestFiles dir;
    const String file = dir.Write("word 1 2.5\n\"a b\" 2 3.5\n7 3 4.5\n");
    OvPointList list;
    OvReaderErrorList errors;
    ASSERT_EQ(list.ReadFile(file, Format({20, 1, 9}), &errors), 3);
    EXPECT_EQ(Errors(errors), std::vector<Error>{});
    EXPECT_EQ(Numbers(list), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(list.GetAt(1)->GetX(), 3.5);
    EXPECT_EQ(list.GetAt(1)->GetName().Length(), 0);
}

// ---------------------------------------------------------------------------------------------
// Values the file cannot hold

TEST(PointFile, ValuesTheFormatCannotHoldAreRefusedAndTheFileKept) {
    // Two rows fail although every stored value is finite. The deviations of 1.5e308 have a length
    // of about 2.1e308, beyond the largest double. -DBL_MAX rounds at 16 digits to
    // -1.797693134862316e308, which lies outside the range of double and would read back as an
    // infinity.
    const struct {
        const char* name;
        std::vector<int> codes;
        std::function<void(OvPoint&)> spoil;
    } cases[] = {
        {"double quote in a name", {1, 2}, [](OvPoint& p) { p.SetName("say \"hi\""); }},
        {"line feed in a name", {2, 9}, [](OvPoint& p) { p.SetName("two\nlines"); }},
        {"unquoted name of two words", {6, 9}, [](OvPoint& p) { p.SetName("two words"); }},
        {"NaN", {1, 9, 10, 11}, [](OvPoint& p) { p.SetY(std::nan("")); }},
        {"infinity", {1, 12}, [](OvPoint& p) { p.SetDx(-HUGE_VAL); }},
        {"infinite length", {1, 15}, [](OvPoint& p) { p.SetDeviations(1.5e308, 1.5e308, 0); }},
        {"largest double", {1, 9}, [](OvPoint& p) { p.SetX(-DBL_MAX); }},
        // The tokenizer could not read the line back: it and every later point would be lost.
        {"line too long to read back", {1, 2}, [](OvPoint& p) { p.SetName(String('n', 9000)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles dir;
        const String file = dir.Write("1 \"kept\" 1 2 3");
        OvPointList list;
        // The bad point stands between two good ones. A writer that opened the file first and
        // checked while writing would already have replaced the old text with this point's line.
        list.AddCopy(Named(1, "good", 1, 2, 3));
        OvPoint bad = Named(2, "bad", 4, 5, 6);
        c.spoil(bad);
        list.AddCopy(bad);
        list.AddCopy(Named(3, "after", 7, 8, 9));
        EXPECT_EQ(list.WriteFile(file, Format(c.codes)), 0);
        EXPECT_EQ(ReadText(file), "1 \"kept\" 1 2 3");

        // Written to a stream, the text stops before the bad point and the stream fails.
        std::ostringstream out;
        // No format is passed here: the list still has the codes from the WriteFile call above,
        // even though that call returned 0.
        list.Write(out);
        EXPECT_TRUE(out.fail());
        const std::string text = out.str();
        // One line feed means that the good point and the break after it were written and nothing
        // of a later line followed. All three points would have given at least two.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

// The longest line written is one the tokenizer still reads back whole, with
// room left for a carriage return.
TEST(PointFile, LongestWritableLineReadsBack) {
    // " " + number in 10 + " " + quoted name: 14 characters around the name.
    const int longest = OvParser::LineBufferSize - 2 - 14;
    for (int length : {longest, longest + 1}) {
        SCOPED_TRACE(length);
        TestFiles dir;
        OvPointList list;
        list.AddCopy(Named(1, std::string(length, 'n').c_str(), 0, 0, 0));
        // The second point gives the long line a line break, which the insertion below looks for,
        // and shows through the count of 2 that reading goes on after a line of the greatest
        // length.
        list.AddCopy(Named(2, "next", 0, 0, 0));
        const int written = list.WriteFile(dir.File(), Format({1, 2}));
        if (length > longest) {
            EXPECT_EQ(written, 0);
            continue;
        }
        ASSERT_EQ(written, 1);
        std::string crlf = ReadText(dir.File());
        // Turns the first line's ending into a carriage return and line feed, which makes the
        // longest line one character longer than it was written.
        crlf.insert(crlf.find('\n'), "\r");
        OvPointList back;
        OvReaderErrorList errors;
        EXPECT_EQ(back.ReadFile(dir.Write(crlf, "crlf.txt"), Format({1, 2}), &errors), 2);
        EXPECT_TRUE(Errors(errors).empty());
        EXPECT_EQ(back.First()->GetName().Length(), length);
    }
}

// Whatever a file gives a quoted name, a carriage return inside the quotes among it, is written
// again and reads back as it was.
TEST(PointFile, QuotedNamesWithCarriageReturnsReadBackAsWritten) {
    TestFiles dir;
    const OvPointFormat format = Format({1, 2, 9});
    OvPointList list;
    // Carriage returns inside the quotes belong to the name, while the one before the first line
    // feed is part of the line ending. The input is not padded to the column widths, so the
    // comparison at the end is between two written files and not with this text.
    ASSERT_EQ(list.ReadFile(dir.Write(" 1 \"T0\r\r\r -x\" 1e-07\r\n 2 \"ab\r\" 2\n"), format), 2);
    EXPECT_STREQ(list.First()->GetName().GetText(), "T0\r\r\r -x");
    EXPECT_STREQ(list.Last()->GetName().GetText(), "ab\r");
    ASSERT_EQ(list.WriteFile(dir.File("again.txt"), format), 1);
    OvPointList back;
    ASSERT_EQ(back.ReadFile(dir.File("again.txt"), format), 2);
    EXPECT_STREQ(back.First()->GetName().GetText(), "T0\r\r\r -x");
    ASSERT_EQ(back.WriteFile(dir.File("twice.txt"), format), 1);
    EXPECT_EQ(ReadText(dir.File("twice.txt")), ReadText(dir.File("again.txt")));
}

// Missing directories are not created on the way. The device /dev/full can be opened but refuses
// the data, so the last check covers a failure that appears only once buffered text is flushed; it
// is skipped on systems without that device.
TEST(PointFile, WriteFileReportsFilesThatCannotBeWritten) {
    TestFiles dir;
    OvPointList list;
    list.AddCopy(Named(1, "A", 1, 2, 3));
    const OvPointFormat format = Format({1, 2, 9, 10, 11});
    EXPECT_EQ(list.WriteFile(dir.File("missing/dir/points.txt"), format), 0);
    EXPECT_FALSE(fs::exists(dir.File("missing").GetText()));
    EXPECT_EQ(list.WriteFile(dir.File(""), format), 0); // the directory itself
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(list.WriteFile("/dev/full", format), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Reading robustly

struct ReadCase {
    const char* name;
    std::string file;
    // The numbers of the points expected in the list, in file order; their count is also the
    // expected return value, as the list starts empty.
    std::vector<unsigned> numbers;
    // Pairs of a status code and the line it is recorded for, counted from 1. An empty list means
    // that the read must be free of errors.
    std::vector<Error> errors;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PointFileReading : public ::testing::TestWithParam<ReadCase> {};

// All rows share one format: number, quoted name and three coordinates, so a point is complete
// after five tokens.
TEST_P(PointFileReading, KeepsThePointsOfCompleteLinesAndRecordsFaults) {
    const ReadCase& c = GetParam();
    TestFiles dir;
    OvPointList list;
    OvReaderErrorList errors;
    const int count = list.ReadFile(dir.Write(c.file), Format({1, 2, 9, 10, 11}), &errors);
    EXPECT_EQ(count, static_cast<int>(c.numbers.size()));
    EXPECT_EQ(Numbers(list), c.numbers);
    EXPECT_EQ(Errors(errors), c.errors);
}

const int kEOF = ParserStatusEOF;
const int kNot = ParserErrorNotSpecifiedToken;
// Ends with a line feed while the second line does not, so that rows can append to either and
// choose how the file ends.
const std::string kLine1 = "1 \"A\" 1 2 3\n";
const std::string kLine2 = "2 \"B\" 4 5 6";

INSTANTIATE_TEST_SUITE_P(
    Files, PointFileReading,
    ::testing::Values(
        ReadCase{"TwoLines", kLine1 + kLine2, {1, 2}, {}},
        ReadCase{"LastLineBreak", kLine1 + kLine2 + "\n\n", {1, 2}, {}},
        ReadCase{"Crlf", "1 \"A\" 1 2 3\r\n2 \"B\" 4 5 6\r\n", {1, 2}, {}},
        ReadCase{
            "Comments", "; points\n1 \"A\" 1 2 3 ; first\n! skip\n" + kLine2 + "!", {1, 2}, {}},
        ReadCase{"FieldsOverLines", "1\n\"A\"\n1 2\n3 2 \"B\" 4 5 6", {1, 2}, {}},
        ReadCase{"EmptyFile", "", {}, {}},
        ReadCase{"OnlyBlanksAndComments", "  \n; c\n\t\r\n", {}, {}},
        ReadCase{"LargestNumber", "4294967295 \"A\" 1 2 3", {4294967295u}, {}},
        // A token of the wrong kind stops the reading where it stands.
        ReadCase{"NumberWhereANameBelongs", kLine1 + "2 7 4 5 6\n3 \"C\" 7 8 9", {1}, {{kNot, 2}}},
        ReadCase{
            "WordWhereANumberBelongs", kLine1 + "2 \"B\" x 5 6\n3 \"C\" 7 8 9", {1}, {{kNot, 2}}},
        ReadCase{"FloatForThePointNumber", "1.5 \"A\" 1 2 3", {}, {{kNot, 1}}},
        ReadCase{"WordForThePointNumber", "P1 \"A\" 1 2 3", {}, {{kNot, 1}}},
        ReadCase{"OnlyAWord", "junk\n", {}, {{kNot, 1}}},
        ReadCase{"StrayBrace", kLine1 + "}", {1}, {{kNot, 2}}},
        ReadCase{"InvalidNumberInALine",
                 kLine1 + "2 \"B\" 4 5x 6",
                 {1},
                 {{ParserErrorInvalidNumber, 2}}},
        ReadCase{"UnterminatedName",
                 kLine1 + "2 \"B 4 5 6\n3 \"C\" 7 8 9",
                 {1},
                 {{ParserErrorUnterminatedString, 2}}},
        // A whole line followed by a token the scanner rejects is kept.
        ReadCase{"InvalidNumberAfterAWholeLine",
                 kLine1 + kLine2 + "\n3x \"C\" 7 8 9",
                 {1, 2},
                 {{ParserErrorInvalidNumber, 3}}},
        ReadCase{"UnterminatedStringAfterAWholeLine",
                 kLine1 + "\"C",
                 {1},
                 {{ParserErrorUnterminatedString, 2}}},
        ReadCase{"TooLongLineAfterAWholeLine",
                 kLine1 + std::string(9000, '7'),
                 {1},
                 {{ParserErrorStream, 2}}},
        // A last line cut short is an error; the lines before it stay.
        ReadCase{"CutBeforeANumber", kLine1 + "2 \"B\" 4 5", {1}, {{kEOF, 2}}},
        ReadCase{"CutBeforeAName", kLine1 + "2", {1}, {{kEOF, 2}}},
        ReadCase{"CutWithALineBreak", kLine1 + "2 \"B\" 4\n", {1}, {{kEOF, 2}}},
        ReadCase{"CutFollowedByComments", kLine1 + "2 \"B\"\n; end\n", {1}, {{kEOF, 3}}},
        ReadCase{"CutInsideTheName", kLine1 + "2 \"B", {1}, {{ParserErrorUnterminatedString, 2}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Cameras and photos are returned as int, so values from 2147483648 up appear negative; the cast
// back to unsigned restores them, -1 becoming 4294967295. Each line repeats one value in all three
// columns.
TEST(PointFile, NumbersAndCamerasUpToTheLargestUnsignedComeBackAsWritten) {
    const unsigned values[] = {0u, 1u, 2147483647u, 2147483648u, 4000000000u, 4294967295u};
    TestFiles dir;
    std::string text;
    for (unsigned v : values)
        text += std::to_string(v) + " " + std::to_string(v) + " " + std::to_string(v) + "\n";
    OvPointList list;
    OvReaderErrorList errors;
    ASSERT_EQ(list.ReadFile(dir.Write(text), Format({1, 8, 7}), &errors), 6);
    EXPECT_EQ(errors.Count(), 0);
    int i = 0;
    for (const OvPoint* p = list.First(); p; p = list.Next(p), ++i) {
        EXPECT_EQ(p->GetNumber(), values[i]);
        EXPECT_EQ(static_cast<unsigned>(p->GetCamera()), values[i]);
        EXPECT_EQ(static_cast<unsigned>(p->GetPhoto()), values[i]);
    }
}

TEST(PointFile, AMissingFileIsAStreamErrorAndKeepsThePoints) {
    TestFiles dir;
    OvPointList list;
    list.AddCopy(Named(7, "old"));
    OvReaderErrorList errors;
    errors.AddTail(new OvReaderError(OvParserStatus())); // the caller's earlier entry goes
    // The result is the number of points in the list, here the old one, and not a success flag. A
    // failed read shows only in the errors, whose line is 0 because no line was read.
    EXPECT_EQ(list.ReadFile(dir.File("missing.txt"), Format({1, 2}), &errors), 1);
    EXPECT_EQ(Numbers(list), std::vector<unsigned>{7});
    EXPECT_EQ(Errors(errors), (std::vector<Error>{{ParserErrorStream, 0}}));
}

TEST(PointFile, ReadErrorsGoToTheLogAndTheDebugTrace) {
    TestFiles dir;
    // The file name contains conversion specifiers and must appear unchanged in the trace, which
    // fails if the name is ever used as part of a format string.
    const String file = dir.Write(kLine1 + "2 \"B\" x 5 6", "odd %s %d name.txt");
    winseam::DebugCapture capture;
    OvPointList list;
    EXPECT_EQ(list.ReadFile(file, Format({1, 2, 9, 10, 11})), 1);
    EXPECT_EQ(capture.Text(), std::string(" 1 Read Error(s) in ") + file.GetText() + ":" +
                                  " - Line: 000002, Status: ParserErrorNotSpecifiedToken");

    capture.Clear();
    EXPECT_EQ(list.ReadFile(dir.Write(kLine2, "clean.txt"), Format({1, 2, 9, 10, 11})), 2);
    // A read without faults must trace nothing at all, not even a line with a count of 0.
    EXPECT_EQ(capture.Calls(), 0);
}

TEST(PointFile, ReadingAppendsWithOneInsertNotificationAPoint) {
    class Counter : public LinkHdl {
    public:
        int OnMessage(void* message) {
            const auto* m = static_cast<const OvNotifyMessage*>(message);
            // Other kinds of message are passed over, so the count stays exact if reading also
            // sends those.
            if (m->GetCode() == OvNotifyInserted) ++inserted;
            return 0;
        }
        int inserted = 0;
    } counter;
    TestFiles dir;
    OvPointList list;
    list.AddCopy(Named(9, "old"));
    // Attached after the old point was added, so that point is not counted and two insertions are
    // expected for a list of three. Being declared last, the observer is destroyed before the list
    // and the handler it refers to.
    OvObserver observer(&list, Link(&counter, static_cast<LinkFunc>(&Counter::OnMessage)));
    EXPECT_EQ(list.ReadFile(dir.Write(kLine1 + kLine2), Format({1, 2, 9, 10, 11})), 3);
    EXPECT_EQ(Numbers(list), (std::vector<unsigned>{9, 1, 2}));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"old", "A", "B"}));
    EXPECT_EQ(counter.inserted, 2);
}

TEST(PointFile, TheFileConstructorReadsWithTheFormat) {
    TestFiles dir;
    const OvPointList list(dir.Write(kLine1 + kLine2), Format({1, 2, 9, 10, 11}));
    ASSERT_EQ(Numbers(list), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(list.GetAt(1)->GetZ(), 6.0);
    // Positions in the format count from 0, so the Z column, last of the five codes, is at 4.
    EXPECT_EQ(list.GetFormatTable()->IndexOf(eOvRWZ), 4);
}

// The fault needs a token to be recorded at: an empty file or one with only a comment reads
// without error even though the format has no column to fill.
TEST(PointFile, AFormatThatReadsNothingCannotTakeAFile) {
    const struct {
        std::vector<int> codes;
        std::string file;
        std::vector<Error> errors;
    } cases[] = {
        {{}, kLine1, {{kNot, 1}}},
        {{108, 99}, kLine1, {{kNot, 1}}},
        {{108}, "", {}},
        {{}, "; only a comment\n", {}},
    };
    for (const auto& c : cases) {
        TestFiles dir;
        OvPointList list;
        OvReaderErrorList errors;
        EXPECT_EQ(list.ReadFile(dir.Write(c.file), Format(c.codes), &errors), 0);
        EXPECT_EQ(Errors(errors), c.errors);
    }
}

TEST(PointFile, AHundredThousandPointsReadBackAsWritten) {
    // The fixed seed makes the engine's numbers repeat from run to run, so a failure can be
    // reproduced with the same library.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<uint32_t> anyWord;
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    const std::vector<int> codes = {1, 2, 7, 8, 9, 10, 11, 12, 13, 14};
    const int n = 100000;
    OvPointList list;
    for (int i = 0; i < n; ++i) {
        OvPoint p(anyWord(random), coordinate(random), coordinate(random), coordinate(random));
        p.SetName(("P" + std::to_string(i)).c_str());
        p.SetPhoto(static_cast<int>(anyWord(random)));
        p.SetCamera(static_cast<int>(anyWord(random)));
        // The three components cover different notations: the first is at most 0.001 in size and
        // often needs an exponent, the second is an ordinary coordinate, and the third runs from 1
        // down to 0.00001 through many fractions without a finite decimal form.
        p.SetDeviations(coordinate(random) * 1e-9, coordinate(random), 1.0 / (i + 1));
        list.AddCopy(p);
    }
    TestFiles dir;
    ASSERT_EQ(list.WriteFile(dir.File(), Format(codes)), 1);

    OvPointList back;
    OvReaderErrorList errors;
    ASSERT_EQ(back.ReadFile(dir.File(), Format(codes), &errors), n);
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_EQ(back.WriteFile(dir.File("again.txt"), Format(codes)), 1);
    // Compares inside EXPECT_TRUE so that a mismatch does not print both texts, each a hundred
    // thousand lines long.
    EXPECT_TRUE(ReadText(dir.File("again.txt")) == ReadText(dir.File()));
}

// ---------------------------------------------------------------------------------------------
// Searching

class PointListSearch : public ::testing::Test {
protected:
    // (number, photo): (5, 1), (3, 0), (5, 2), (7, 0), (5, 3)
    void SetUp() override {
        const int points[][2] = {{5, 1}, {3, 0}, {5, 2}, {7, 0}, {5, 3}};
        for (const auto& p : points) {
            OvPoint point(p[0], p[0], 0, 0);
            point.SetPhoto(p[1]);
            list.AddCopy(point);
        }
    }
    OvPoint* At(int index) const { return list.GetAt(index); }
    OvPointList list;
};

// Results are compared as pointers, so the very element at that position must be returned and not
// an equal one. For number 5 with photo 2 from index 3, the forward pass sees (7, 0) and (5, 3),
// then the backward pass reaches (5, 2) at index 2. Photo 0 in a request matches any photo, which
// is why the point (5, 3) satisfies 5/0.
TEST_F(PointListSearch, FindByNumberAndPhoto) {
    const struct {
        unsigned number;
        int photo;
        int start; // -1: none
        int found; // -1: null
    } cases[] = {
        {5, 0, -1, 0}, {5, 2, -1, 2},  {5, 3, -1, 4}, {5, 4, -1, -1},
        {7, 0, -1, 3}, {9, 0, -1, -1}, {3, 0, 1, 1}, // the start point itself
        {5, 2, 3, 2}, // forward finds nothing after 7 with photo 2; backward finds it
        {5, 1, 4, 0}, // backward pass from the last point to the first
        {5, 0, 3, 4}, // forward first: the later 5 wins over the earlier ones
        {3, 3, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << "/" << c.photo << " from " << c.start);
        OvPoint* found = list.FindByNumber(c.number, c.photo, c.start < 0 ? nullptr : At(c.start));
        EXPECT_EQ(found, c.found < 0 ? nullptr : At(c.found));
    }
    // The template's search by number alone is still there, and the list positions too.
    EXPECT_EQ(list.FindByNumber(5), At(0));
    EXPECT_EQ(list.IndexOf(At(3)), 3);
}

TEST_F(PointListSearch, FindByNumberFromAPointOfAnotherListFindsNothing) {
    OvPointList other;
    // The foreign point has the wanted number itself, so a search that examined the start point
    // before checking that it belongs to the list would return it.
    OvPoint* stranger = other.AddCopy(OvPoint(5));
    EXPECT_EQ(list.FindByNumber(5, 0, stranger), nullptr);
}

// Looking for 4 passes 1 and 3 and gives up at 5; looking for 9 meets no larger number and runs
// off the end. Both give null.
TEST(PointListFindSorted, StopsAtTheFirstLargerNumber) {
    OvPointList list;
    for (unsigned n : {1u, 3u, 5u})
        list.AddCopy(OvPoint(n));
    EXPECT_EQ(list.FindSorted(4), nullptr);
    EXPECT_EQ(list.FindSorted(5), list.GetAt(2));
    EXPECT_EQ(list.FindSorted(1), list.GetAt(0));
    EXPECT_EQ(list.FindSorted(9), nullptr);
    // An unsorted list shows the early stop: 1 stands behind the larger 6.
    OvPointList unsorted;
    unsorted.AddCopy(OvPoint(6));
    unsorted.AddCopy(OvPoint(1));
    EXPECT_EQ(unsorted.FindSorted(1), nullptr);
    EXPECT_EQ(OvPointList().FindSorted(1), nullptr);
}

TEST(PointListFindNearest, TheEarliestOfTheNearestWins) {
    OvPointList list;
    list.AddCopy(OvPoint(1, 10, 0, 0));
    list.AddCopy(OvPoint(2, 1, 2, 2));   // distance 3
    list.AddCopy(OvPoint(3, -2, 2, -1)); // distance 3 as well
    list.AddCopy(OvPoint(4, 0, 0, 5));
    double distance = -1;
    EXPECT_EQ(list.FindNearest(OvPoint(0), &distance), list.GetAt(1));
    EXPECT_DOUBLE_EQ(distance, 3.0);
    // The point at x = 10 is 0.5 away and wins here, and a null pointer for the distance is
    // accepted.
    EXPECT_EQ(list.FindNearest(OvPoint(0, 10, 0, 0.5), nullptr), list.GetAt(0));
    EXPECT_EQ(list.FindNearest(OvPoint(0, 10, 0, 0), &distance), list.GetAt(0));
    EXPECT_EQ(distance, 0.0);

    // A distance cannot be negative, so -1 still standing afterwards proves that the empty list
    // wrote nothing.
    distance = -1;
    EXPECT_EQ(OvPointList().FindNearest(OvPoint(0), &distance), nullptr);
    EXPECT_EQ(distance, -1);
}

// ---------------------------------------------------------------------------------------------
// Debug dump

TEST(PointListDebugDump, TitleCountAndNumbersFortyToALine) {
    OvPointList list;
    for (unsigned n = 1; n <= 45; ++n)
        list.AddCopy(OvPoint(n));
    winseam::DebugCapture capture;
    list.DebugDump("Title with %s and %d");
    std::string forty;
    for (int n = 1; n <= 40; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%3d ", n);
        forty += number;
    }
    // The calls are the title, the count, the first forty numbers and the remaining five. The
    // title's percent signs must come through as plain text.
    EXPECT_EQ(capture.Calls(), 4);
    EXPECT_EQ(capture.Text(),
              "Title with %s and %d" + std::string("Count() 45") + forty + " 41  42  43  44  45 ");

    capture.Clear();
    OvPointList big;
    big.AddCopy(OvPoint(4294967295u));
    big.DebugDump(nullptr);
    // The trace calls are joined without a separator: the count 1 is followed directly by
    // 4294967295, which is wider than the minimum of three columns and so has no padding.
    EXPECT_EQ(capture.Text(), "Count() 14294967295 ");

    capture.Clear();
    OvPointList().DebugDump(nullptr);
    EXPECT_EQ(capture.Calls(), 1);
    EXPECT_EQ(capture.Text(), "Count() 0");
}

// ---------------------------------------------------------------------------------------------
// Format

TEST(PointListFormat, SetFormatCopiesTheCodes) {
    OvPointList list;
    EXPECT_EQ(list.GetFormatTable()->GetSize(), 0);
    OvPointFormat format = Format({2, 9, 10, 11});
    OvPointFormat* own = list.SetFormat(format);
    EXPECT_EQ(own, list.GetFormatTable());
    format = Format({1}); // the list keeps its own copy
    EXPECT_EQ(own->GetSize(), 4);
    EXPECT_EQ(own->GetCode(0), eOvRWName);
    EXPECT_EQ(own->IndexOf(eOvRWX), 1);
    // Copying the format onto itself must keep its four codes; clearing the target before copying
    // would empty the source too.
    EXPECT_EQ(list.SetFormat(*own), own); // onto itself
    EXPECT_EQ(own->GetSize(), 4);
}

} // namespace
