/*
 * Checks a keyword-driven text reader by giving it small files and comparing what it stored and
 * which errors it recorded. A test writes a file, binds keywords to variables or to callbacks
 * wrapped in a Link, runs Parse and then looks at the targets, the error list and the current
 * block level. The helper classes act as those callbacks: they receive the reader object as an
 * untyped argument, read on from the shared token stream, and report back through their return
 * value or an exception. Targets and handlers are bound by address, so they have to outlive the
 * parse that writes to them.
 */
#include "ovreader.h"

#include "ovlogger.h"
#include "testfiles.h"
#include "winseam_debug.h"

#include "testreader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Values bound to keywords

struct Values {
    // The starting values are ones no table row reads from a file, so a -1 or "unset" after the
    // parse means that nothing was stored for that keyword.
    int count = -1;
    double scale = -1.0;
    String title = "unset";
};

struct ValueCase {
    const char* name;
    std::string file;
    int count;
    double scale;
    const char* title;
    // Status and line of the errors in the order they were recorded; an empty list means the file
    // has to read without any.
    std::vector<Error> errors;
};

// GoogleTest finds this by argument-dependent lookup and prints the short case name in place of
// the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReaderValues, StoresValuesAndRecordsErrors) {
    const ValueCase& c = GetParam();
    TestFiles dir;
    Values v;
    // Declared after the values it writes to, so it is destroyed before them.
    OvReader reader(dir.Write(c.file));
    reader.AddObject(OvReaderObject("count", &v.count));
    reader.AddObject(OvReaderObject("scale", &v.scale));
    reader.AddObject(OvReaderObject("title", &v.title));
    // The result is 1 for the rows with errors too, so a caller has to look at the error list to
    // learn whether the file was read in full.
    EXPECT_EQ(reader.Parse(false), 1);
    EXPECT_EQ(v.count, c.count);
    EXPECT_DOUBLE_EQ(v.scale, c.scale);
    EXPECT_STREQ(v.title.GetText(), c.title);
    EXPECT_EQ(Errors(reader), c.errors);
    // The count is kept in step with the list that Errors walks, so both are compared with the
    // same expectation.
    EXPECT_EQ(reader.GetErrorCount(), static_cast<int>(c.errors.size()));
}

// Recorded when a token of another kind stands where a value or a keyword was expected; shortened
// because the tables use it so often.
const int kNot = ParserErrorNotSpecifiedToken;

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderValues,
    ::testing::Values(
        ValueCase{"IntegerValue", "count 5\n", 5, -1, "unset", {}},
        ValueCase{"NegativeInteger", "count -12", -12, -1, "unset", {}},
        // An integer expected, a float found: the error stays and reading stops.
        ValueCase{"FloatForInteger", "count 5.5\nscale 2\n", -1, -1, "unset", {{kNot, 1}}},
        ValueCase{"NumbersOfBothKinds", "scale 7 scale 7.5", -1, 7.5, "unset", {}},
        ValueCase{"Exponent", "scale -1.5e-3", -1, -1.5e-3, "unset", {}},
        ValueCase{"QuotedString", "title \"Hello World\"", -1, -1, "Hello World", {}},
        ValueCase{"Utf8String",
                  "title \"M\xC3\xBCller \xE2\x82\xAC\"",
                  -1,
                  -1,
                  "M\xC3\xBCller \xE2\x82\xAC",
                  {}},
        ValueCase{"NumberWhereANameBelongs", "title 5\ncount 1", -1, -1, "unset", {{kNot, 1}}},
        ValueCase{"UnterminatedString",
                  "count 1\ntitle \"abc\ncount 2",
                  1,
                  -1,
                  "unset",
                  {{ParserErrorUnterminatedString, 2}}},
        ValueCase{"InvalidNumber", "count 12abc", -1, -1, "unset", {{ParserErrorInvalidNumber, 1}}},
        ValueCase{"MalformedLine", "count 5\nscale @@\ntitle \"x\"", 5, -1, "unset", {{kNot, 2}}},
        ValueCase{"Crlf", "count 5\r\nscale 2.5\r\ntitle \"t\"\r\n", 5, 2.5, "t", {}},
        ValueCase{"Comments", "; header\ncount 5 ; five\n! bang\nscale 2!x\n;", 5, 2, "unset", {}},
        ValueCase{"EmptyFile", "", -1, -1, "unset", {}},
        ValueCase{"OnlyCommentsAndBlanks", "  \n; c\n\t\r\n", -1, -1, "unset", {}},
        // The file ends where a value was expected: no error, what was read stays.
        ValueCase{"EndsBeforeAnInteger", "count 5\ncount", 5, -1, "unset", {}},
        ValueCase{"EndsBeforeANumber", "count 5\nscale", 5, -1, "unset", {}},
        ValueCase{"EndsBeforeAString", "count 5\ntitle", 5, -1, "unset", {}},
        ValueCase{"TruncatedLastString",
                  "count 5\ntitle \"ab",
                  5,
                  -1,
                  "unset",
                  {{ParserErrorUnterminatedString, 2}}},
        // Without a catch-all object a stray value is an error where it stands.
        ValueCase{"StrayValue", "count 5\n17\nscale 2", 5, -1, "unset", {{kNot, 2}}},
        ValueCase{"StrayValueAtTheEnd", "count 5\n17", 5, -1, "unset", {{kNot, 2}}},
        ValueCase{"KeywordsAreCaseSensitive", "Count 9\ncount 4\nSCALE 3", 4, -1, "unset", {}},
        ValueCase{"UnknownKeywordValueDropped", "other 3 count 5 other \"x\"", 5, -1, "unset", {}},
        // A brace that closes no block ends the reading with an error where it stands.
        ValueCase{"StrayBlockClose", "count 5\n} count 6", 5, -1, "unset", {{kNot, 2}}},
        ValueCase{"ValueInBraces", "count { 5 }\nscale 2", 5, 2, "unset", {}},
        ValueCase{"StringInBraces", "title {\"t\"} count 1", 1, -1, "t", {}},
        // A block that holds more than its value: recorded, skipped up to its brace, and
        // reading goes on behind it.
        ValueCase{"ValueInBracesWithATokenTooMany",
                  "count { 5 6 { 7 } }\nscale 2",
                  5,
                  2,
                  "unset",
                  {{kNot, 1}}},
        // What follows a block is read like any token: here a value without a keyword.
        ValueCase{"StrayValueBehindABlock", "count { 5 } 17\nscale 2", 5, -1, "unset", {{kNot, 1}}},
        ValueCase{
            "EndsInsideTheBraces", "count 5\ncount {", 5, -1, "unset", {{ParserStatusEOF, 2}}},
        ValueCase{
            "EndsBeforeTheClosingBrace", "count { 5\n", 5, -1, "unset", {{ParserStatusEOF, 1}}}),
    [](const auto& p) { return std::string(p.param.name); });

// The bool target is read with the integer syntax; -1 counts as true because only zero gives
// false.
TEST(Reader, BooleanTargetIsTrueForAnyNonZeroInteger) {
    struct Case {
        const char* value;
        bool expected;
    } cases[] = {{"1", true}, {"7", true}, {"-1", true}, {"0", false}};
    TestFiles dir;
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so a reader that stores nothing fails the
        // check in both directions.
        bool flag = !c.expected;
        OvReader reader(dir.Write(std::string("flag ") + c.value));
        reader.AddObject(OvReaderObject("flag", &flag));
        reader.Parse(false);
        EXPECT_EQ(flag, c.expected) << c.value;
        EXPECT_EQ(reader.GetErrorCount(), 0);
    }
}

// A longer keyword is cut when the object is made, but the word it is compared with is not. A
// 35-character keyword is therefore found in a file only by its first 29 characters, not by its
// own full spelling.
TEST(Reader, KeywordsAreKeptAndMatchedUpTo29Characters) {
    const std::string longWord = "abcdefghijklmnopqrstuvwxyzABCDEFGHI"; // 35 characters
    const std::string kept = longWord.substr(0, 29);
    // The cast picks the constructor for an int target; the null target does no harm because this
    // object only answers keyword questions and never takes part in a parse.
    OvReaderObject object(longWord.c_str(), static_cast<int*>(nullptr));
    EXPECT_EQ(std::string(object.GetKeyword()), kept);
    EXPECT_TRUE(object.IsKeyword(kept.c_str()));
    EXPECT_FALSE(object.IsKeyword(longWord.c_str()));
    // A null word is a permitted argument and matches nothing.
    EXPECT_FALSE(object.IsKeyword(nullptr));

    struct Case {
        std::string word;
        // Bound to the 35-character word, the target gets 5 from the 29-character spelling; the
        // full spelling and the 28-character one both leave it at -1, so neither a longer word nor
        // a mere prefix matches.
        int expected;
    } cases[] = {{kept, 5}, {longWord, -1}, {kept.substr(0, 28), -1}};
    TestFiles dir;
    for (const Case& c : cases) {
        int value = -1;
        OvReader reader(dir.Write(c.word + " 5"));
        reader.AddObject(OvReaderObject(longWord.c_str(), &value));
        reader.Parse(false);
        EXPECT_EQ(value, c.expected) << c.word;
    }
}

TEST(Reader, MissingFileOrDirectoryGivesAStreamError) {
    TestFiles dir;
    // The second name is the directory itself, which exists but cannot be read as a file; it has
    // to end in the same status as a name that does not exist.
    for (const String& name :
         {String((dir.Path() / "missing.txt").c_str()), String(dir.Path().c_str())}) {
        int count = -1;
        OvReader reader(name);
        reader.AddObject(OvReaderObject("count", &count));
        reader.Parse(false);
        // An ASSERT, because the next lines dereference the first entry of the list, which would
        // be null if nothing had been recorded.
        ASSERT_EQ(reader.GetErrorCount(), 1) << name.GetText();
        EXPECT_EQ(reader.GetErrorList().First()->GetStatus(), ParserErrorStream);
        EXPECT_STREQ(reader.GetErrorList().First()->GetStatusName(), "ParserErrorStream");
        EXPECT_STREQ(reader.GetFileName().GetText(), name.GetText());
    }
    // A reader whose first file could not be opened is still usable: Open reports another missing
    // file with false and then succeeds on one that exists.
    OvReader reader(String((dir.Path() / "missing.txt").c_str()));
    EXPECT_FALSE(reader.Open(String((dir.Path() / "other.txt").c_str())));
    EXPECT_TRUE(reader.Open(dir.Write("count 3")));
}

TEST(Reader, ATooLongLineKeepsWhatWasReadBefore) {
    TestFiles dir;
    int count = -1;
    OvReader reader(dir.Write("count 1\n" + std::string(20000, 'x') + "\ncount 2\n"));
    reader.AddObject(OvReaderObject("count", &count));
    reader.Parse(false);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(reader.GetErrorCount(), 1);
}

// ---------------------------------------------------------------------------
// Unknown blocks

TEST(Reader, UnknownBlocksAreSkippedWithOneErrorAtTheirOpening) {
    struct Case {
        const char* name;
        std::string file;
        int first, second;
        int errorLine;
    } cases[] = {
        {"Nested", "first 1\nunknown {\n  inner { x 1 { } }\n  y 2\n}\nsecond 2\n", 1, 2, 2},
        {"BraceOnItsOwnLine", "first 1\nunknown\n{\n first 9\n}\nsecond 2", 1, 2, 3},
        {"EndsInsideTheBlock", "first 1\nunknown { a { b 2 }\n", 1, -1, 2},
        {"EndsRightAfterTheBrace", "first 1\nunknown {", 1, -1, 2},
    };
    TestFiles dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case the skipped block holds "first 9"; the expected 1 shows that known
        // keywords inside an unknown block are not acted on.
        int first = -1, second = -1;
        OvReader reader(dir.Write(c.file));
        reader.AddObject(OvReaderObject("first", &first));
        reader.AddObject(OvReaderObject("second", &second));
        reader.Parse(false);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        // Still a single entry when the file ends inside the skipped block, so the missing brace
        // adds no error of its own.
        ASSERT_EQ(reader.GetErrorCount(), 1);
        const OvReaderError* e = reader.GetErrorList().First();
        // A skipped block is recorded with the OK status, so a caller must not take an entry in
        // the list as proof of a failed status, nor an OK status as proof that nothing was left
        // out.
        EXPECT_EQ(e->GetStatus(), ParserStatusOK);
        EXPECT_STREQ(e->GetStatusName(), "ParserStatusOK");
        EXPECT_EQ(e->GetLine(), c.errorLine);
    }
}

// ---------------------------------------------------------------------------
// Blocks read through callbacks

// Reads "outer { a <int> inner { b <int> } c <int> }" with a keyword table of
// its own on every level.
class BlockReader : public LinkHdl {
public:
    // The keywords are added to the object handed in, which puts them in the table of the block
    // being read. This has to happen before Resume, which parses the contents with that table and
    // returns when the block is done.
    int ReadOuter(void* argument) {
        auto* object = static_cast<OvReaderObject*>(argument);
        ++outerCalls;
        object->AddObject(OvReaderObject("a", &a));
        object->AddObject(OvReaderObject("c", &c));
        // "inner" is registered from within the outer callback, so it is known only while the
        // outer block is being read.
        object->AddObject(
            OvReaderObject("inner", Link(this, static_cast<LinkFunc>(&BlockReader::ReadInner))));
        // Taken while the callback runs, because the block's level is gone once the block has been
        // read; the test only compares the pointer afterwards and does not follow it.
        levelInside = object->GetReader()->GetCurrentLevel();
        return object->Resume();
    }
    int ReadInner(void* argument) {
        auto* object = static_cast<OvReaderObject*>(argument);
        object->AddObject(OvReaderObject("b", &b));
        // Resume's result is passed on as the callback's own, so the enclosing parse learns how
        // the block ended.
        return object->Resume();
    }

    int a = -1, b = -1, c = -1, after = -1, outerCalls = 0;
    OvReaderInstance* levelInside = nullptr;
};

TEST(Reader, BlockCallbacksReadTheirContentsWithTheirOwnKeywords) {
    TestFiles dir;
    BlockReader blocks;
    // The line behind the block repeats a, b and c with the value 9. If the block's keywords
    // outlived it, the 9s would replace the expected 1, 2 and 3.
    OvReader reader(dir.Write("outer {\n    a 1\n    inner { b 2 }\n    c 3\n}\n"
                              "a 9 b 9 c 9\nafter 4\n"));
    // Fetched before parsing, so that the level inside the block and the one left at the end can
    // both be compared with it.
    OvReaderInstance* top = reader.GetCurrentLevel();
    reader.AddObject(
        OvReaderObject("outer", Link(&blocks, static_cast<LinkFunc>(&BlockReader::ReadOuter))));
    reader.AddObject(OvReaderObject("after", &blocks.after));
    reader.Parse(false);
    EXPECT_EQ(blocks.outerCalls, 1);
    EXPECT_EQ(blocks.a, 1) << "the block's keywords are unknown outside it";
    EXPECT_EQ(blocks.b, 2);
    EXPECT_EQ(blocks.c, 3);
    EXPECT_EQ(blocks.after, 4);
    EXPECT_NE(blocks.levelInside, top);
    // The level opened for the block has been removed again, and with it the block's keyword
    // table.
    EXPECT_EQ(reader.GetCurrentLevel(), top);
    EXPECT_EQ(reader.GetErrorCount(), 0) << "a file ending after a complete block";
}

TEST(Reader, EndBlockNeverRemovesTheTopLevel) {
    TestFiles dir;
    OvReader reader(dir.Write(""));
    OvReaderInstance* top = reader.GetCurrentLevel();
    reader.BeginBlock();
    EXPECT_NE(reader.GetCurrentLevel(), top);
    reader.EndBlock();
    // One call more than there are open blocks: the surplus call has no effect, and the top level
    // with its keywords stays in place.
    reader.EndBlock();
    EXPECT_EQ(reader.GetCurrentLevel(), top);
}

class Counter : public LinkHdl {
public:
    int Count(void*) { return ++calls; }
    // As an error handler, a result of 1 asks the reader to go on after the error.
    int Continue(void*) {
        ++calls;
        return 1;
    }
    // A result of 0 ends the parse at the error, just as if no handler were set.
    int Stop(void*) {
        ++calls;
        return 0;
    }
    int calls = 0;
};

TEST(Reader, AnErrorInsideABlockLeavesTheBlockLevel) {
    TestFiles dir;
    Counter handler;
    int count = -1;
    OvReader reader(dir.Write("count { x }\ncount 3\n"));
    OvReaderInstance* top = reader.GetCurrentLevel();
    reader.AddObject(OvReaderObject("count", &count));
    reader.SetErrorHandler(Link(&handler, static_cast<LinkFunc>(&Counter::Continue)));
    // With true, a closing brace that ends no block does not stop the parse.
    reader.Parse(true);
    EXPECT_EQ(reader.GetCurrentLevel(), top);
    EXPECT_EQ(count, 3);
    // The handler was called twice but one entry remains: the end of the file is reported to the
    // handler and then not kept in the list.
    EXPECT_EQ(Errors(reader), (std::vector<Error>{{kNot, 1}}));
    EXPECT_EQ(handler.calls, 2) << "the bad token, then the end where a keyword was expected";
}

// ---------------------------------------------------------------------------
// The catch-all object

struct Token {
    int kind;
    // Left empty for kinds without a text of their own, such as braces and the end of the file.
    std::string text;
    // The defaulted comparison goes member by member and lets EXPECT_EQ compare whole vectors of
    // tokens.
    bool operator==(const Token&) const = default;
};

void PrintTo(const Token& t, std::ostream* os) {
    *os << "{" << t.kind << ", '" << t.text << "'}";
}

// Records every token it is given; a block is read up to its closing brace,
// which the reader then steps past.
class TokenRecorder : public LinkHdl {
public:
    int Record(void* argument) {
        OvReader& reader = *static_cast<OvReaderObject*>(argument)->GetReader();
        // A reference to the parser's current token, not a copy: each Advance below changes what
        // it shows, and the loop condition depends on that.
        const OvParserToken& token = reader.GetParser().GetToken();
        Add(token);
        // The opening brace is already recorded, so the loop begins with an Advance and stops with
        // the closing brace as the current token. The check for the end of the file keeps an
        // unclosed block from looping forever. The first closing brace ends the loop, so the
        // blocks given to it must not be nested.
        if (token.GetKind() == eOvTokenBlockOpen) {
            for (reader.GetParserStream().Advance();
                 token.GetKind() != eOvTokenBlockClose && token.GetKind() != eOvTokenEOF;
                 reader.GetParserStream().Advance())
                Add(token);
        }
        return 1;
    }
    void Add(const OvParserToken& t) {
        // Relies on the order of the token kinds: those up to eOvTokenString carry text, apart
        // from eOvTokenNumber. A float is recorded as "2.5", a brace as "".
        const bool textual = t.GetKind() <= eOvTokenString && t.GetKind() != eOvTokenNumber;
        tokens.push_back({t.GetKind(), textual ? t.GetText() : ""});
    }
    std::vector<Token> tokens;
};

TEST(Reader, CatchAllReceivesEveryTokenWithoutAKeyword) {
    TestFiles dir;
    TokenRecorder recorder;
    // The closing braces are missing from the expected list because Record stops on them, while
    // the end of the file is handed to the catch-all as a last token. A lone "-" arrives as a
    // word, not as a number.
    OvReader reader(dir.Write("5 \"a name\" 2.5 - { 1 2 } { 3 }\n7"));
    reader.AddObject(
        OvReaderObject(Link(&recorder, static_cast<LinkFunc>(&TokenRecorder::Record))));
    reader.Parse(false);
    const std::vector<Token> expected = {
        {eOvTokenInt, "5"},  {eOvTokenString, "a name"}, {eOvTokenFloat, "2.5"},
        {eOvTokenWord, "-"}, {eOvTokenBlockOpen, ""},    {eOvTokenInt, "1"},
        {eOvTokenInt, "2"},  {eOvTokenBlockOpen, ""},    {eOvTokenInt, "3"},
        {eOvTokenInt, "7"},  {eOvTokenEOF, ""}};
    EXPECT_EQ(recorder.tokens, expected);
    EXPECT_EQ(reader.GetErrorCount(), 0);
}

TEST(Reader, BlockCloseEndsTheParseUnlessAskedToContinue) {
    TestFiles dir;
    const String file = dir.Write("1 } 2");
    // With false, reading "1 } 2" stops at the brace and the 2 is never seen; with true, the 2 and
    // the end of the file follow.
    for (bool continueAtBlockEnd : {false, true}) {
        TokenRecorder recorder;
        OvReader reader(file);
        reader.AddObject(
            OvReaderObject(Link(&recorder, static_cast<LinkFunc>(&TokenRecorder::Record))));
        reader.Parse(continueAtBlockEnd);
        std::vector<Token> expected = {{eOvTokenInt, "1"}};
        if (continueAtBlockEnd)
            expected.insert(expected.end(), {{eOvTokenInt, "2"}, {eOvTokenEOF, ""}});
        EXPECT_EQ(recorder.tokens, expected) << continueAtBlockEnd;
        // At the top level the brace closes no block: an error, unless asked to go on.
        const std::vector<Error> errors = {{kNot, 1}};
        EXPECT_EQ(Errors(reader), continueAtBlockEnd ? std::vector<Error>() : errors);
    }
}

TEST(Reader, CatchAllBoundToAValueReadsIt) {
    TestFiles dir;
    double number = 0;
    // An object made from a Link alone gets the reserved keyword, which is what makes it the
    // catch-all.
    OvReaderObject catchAll(Link(nullptr, nullptr));
    EXPECT_STREQ(catchAll.GetKeyword(), "_NOT_DEFINED");
    EXPECT_EQ(catchAll.GetKind(), eOvReaderCallback);
    OvReader reader(dir.Write("2.25"));
    // Giving the reserved keyword by name has the same effect, so a catch-all can also be bound to
    // a variable. 2.25 has an exact binary form, so the plain comparison below is sound.
    reader.AddObject(OvReaderObject("_NOT_DEFINED", &number));
    reader.Parse(false);
    EXPECT_EQ(number, 2.25);
    EXPECT_EQ(reader.GetErrorCount(), 0) << "the number expected at the end is no error";
}

// ---------------------------------------------------------------------------
// OvObject read back

struct ReadObject {
    unsigned number;
    std::string name;
    bool operator==(const ReadObject&) const = default;
};

void PrintTo(const ReadObject& o, std::ostream* os) {
    *os << o.number << " '" << o.name << "'";
}

// Reads objects until the tokenizer throws, as the system's list readers do;
// the object that failed is kept separately.
class ObjectReader : public LinkHdl {
public:
    // The loop has no exit of its own: it ends only when Read throws, which happens at the latest
    // at the end of the file.
    int ReadAll(void* argument) {
        auto* reader = static_cast<OvReaderObject*>(argument);
        for (;;) {
            // The preset number and name show how far a failed Read got. For 7 "P1" 8 9 the second
            // object ends as 8 and "init": its number was stored before the name was found
            // missing.
            OvObject object(99, "init");
            try {
                EXPECT_EQ(object.Read(*reader), 1);
            } catch (const OvParserStatus& status) {
                // Has to be saved here, since the object is destroyed as soon as the exception
                // leaves the loop body.
                failed = {object.GetNumber(), object.GetName().GetText()};
                thrown = status.GetStatus();
                // Passed on so that the reader can record the status or end the parse; swallowing
                // it would add the half-read object to the list and keep the loop going.
                throw;
            }
            objects.push_back({object.GetNumber(), object.GetName().GetText()});
        }
    }
    std::vector<ReadObject> objects;
    ReadObject failed{0, ""};
    int thrown = -1;
};

TEST(Reader, ObjectsReadBackTheirNumberAndName) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<ReadObject> objects;
        ReadObject failed;
        // The status that reached the callback, which can differ from what is recorded: where the
        // file ends before a number or a name, ParserStatusEOF is thrown and the error list stays
        // empty.
        int thrown;
        std::vector<Error> errors;
    } cases[] = {
        {"TwoObjects",
         "   7 \"P1\"\n   8 \"P 2\"\n",
         {{7, "P1"}, {8, "P 2"}},
         {99, "init"},
         ParserStatusEOF,
         {}},
        {"LargestUnsigned",
         "4294967295 \"max\" 0 \"\"",
         {{4294967295u, "max"}, {0, ""}},
         {99, "init"},
         ParserStatusEOF,
         {}},
        {"NameMissing", "7 \"P1\" 8 9", {{7, "P1"}}, {8, "init"}, kNot, {{kNot, 1}}},
        {"NumberMissing", "\"P1\" 7", {}, {99, "init"}, kNot, {{kNot, 1}}},
        {"TruncatedAfterNumber", "7 \"P1\"\n8", {{7, "P1"}}, {8, "init"}, ParserStatusEOF, {}},
        {"TruncatedName",
         "7 \"P1\"\n8 \"P",
         {{7, "P1"}},
         {8, "init"},
         ParserErrorUnterminatedString,
         {{ParserErrorUnterminatedString, 2}}},
        {"FloatForNumber", "7.5 \"P1\"", {}, {99, "init"}, kNot, {{kNot, 1}}},
    };
    TestFiles dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectReader objects;
        OvReader reader(dir.Write(c.file));
        reader.AddObject(
            OvReaderObject(Link(&objects, static_cast<LinkFunc>(&ObjectReader::ReadAll))));
        reader.Parse(false);
        EXPECT_EQ(objects.objects, c.objects);
        EXPECT_EQ(objects.failed, c.failed);
        EXPECT_EQ(objects.thrown, c.thrown);
        EXPECT_EQ(Errors(reader), c.errors);
    }
}

// One object a call, bound to the keyword "obj".
class SingleObjects : public LinkHdl {
public:
    int ReadOne(void* argument) {
        OvObject object;
        // An exception from Read passes straight through to the reader, so the next line adds only
        // objects that were read in full.
        object.Read(*static_cast<OvReaderObject*>(argument));
        objects.push_back({object.GetNumber(), object.GetName().GetText()});
        return 1;
    }
    // The Link holds a pointer to this object, which therefore has to stay alive for as long as
    // the reader may call it.
    Link One() { return Link(this, static_cast<LinkFunc>(&SingleObjects::ReadOne)); }
    std::vector<ReadObject> objects;
};

// After an object in braces the reader goes on with the next keyword.
TEST(Reader, ReadingGoesOnAfterAnObject) {
    const struct {
        const char* file;
        std::vector<ReadObject> objects;
    } cases[] = {
        {"obj { 1 \"a\" } after 7", {{1, "a"}}},
        {"obj { 1 \"a\" } obj { 2 \"b\" }\nafter 7", {{1, "a"}, {2, "b"}}},
    };
    TestFiles dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SingleObjects objects;
        // Ends as 7 only if the word behind the closing brace was still taken as a keyword; if the
        // object's callback consumed too much, it would stay 0.
        int after = 0;
        OvReader reader(dir.Write(c.file));
        reader.AddObject(OvReaderObject("obj", objects.One()));
        reader.AddObject(OvReaderObject("after", &after));
        reader.Parse(false);
        EXPECT_EQ(objects.objects, c.objects);
        EXPECT_EQ(after, 7);
        EXPECT_EQ(Errors(reader), std::vector<Error>{});
    }
}

// Reads two integers, each Get advancing, so the token behind them is current.
class IntPair : public LinkHdl {
public:
    int Read(void* argument) {
        OvReaderObject& object = *static_cast<OvReaderObject*>(argument);
        OvParserStream& in = object.GetParserStream();
        // Each GetInt returns the current value and steps on. In "pair 3 4 after 7" the current
        // token is 4 after the first call and "after" following the second.
        first = in.GetInt();
        second = in.GetInt();
        if (handBack) object.HandBackToken();
        return 1;
    }
    bool handBack = true;
    int first = 0;
    int second = 0;
};

// A callback that reads ahead hands the token behind its values back, and the reader's parse
// loop takes it as the next keyword; without it that keyword is stepped over.
TEST(Reader, HandedBackTokenIsTakenByTheParseLoop) {
    TestFiles dir;
    for (const bool handBack : {true, false}) {
        SCOPED_TRACE(handBack);
        IntPair pair;
        pair.handBack = handBack;
        int after = 0;
        // With the token handed back the loop takes "after" as a keyword and stores 7. Otherwise
        // it steps past "after" and meets the 7 with no keyword in front, so the target stays 0.
        OvReader reader(dir.Write("pair 3 4 after 7"));
        reader.AddObject(
            OvReaderObject("pair", Link(&pair, static_cast<LinkFunc>(&IntPair::Read))));
        reader.AddObject(OvReaderObject("after", &after));
        reader.Parse(false);
        EXPECT_EQ(pair.first, 3);
        EXPECT_EQ(pair.second, 4);
        EXPECT_EQ(after, handBack ? 7 : 0);
    }
    OvReaderObject loose("x", Link());
    loose.HandBackToken(); // belongs to no reader: nothing to mark
    EXPECT_EQ(loose.GetReader(), nullptr);
}

// Behind a value in braces the handed-back token is the block's brace; any other token there
// is recorded, the rest of the block is skipped and reading goes on behind it. Without braces
// the token is read as the next keyword, or recorded as a value without one. A value that the
// end of the file cuts short is recorded as well; one that has not begun is not.
TEST(Reader, HandedBackTokensAreReadOrRecordedButNeverDropped) {
    const int kEnd = ParserStatusEOF;
    // In "pair { 3 4 after 7 } after 8" the handed-back "after" stands inside the braces, so it is
    // recorded and skipped with the rest, and the target gets the 8 from behind the block. In
    // "pair 3 4 5 after 7" there are no braces to skip to: the 5 is an error that ends the
    // reading, and the target stays 0.
    const struct {
        const char* file;
        int after;
        std::vector<Error> errors;
    } cases[] = {
        {"pair { 3 4 } after 7", 7, {}},
        {"pair {\n 3 4\n}\nafter 7", 7, {}},
        {"pair { 3 4 5 } after 7", 7, {{kNot, 1}}},
        {"pair {\n 3 4\n 5 { 6 } \"x\"\n}\nafter 7", 7, {{kNot, 3}}},
        {"pair { 3 4 after 7 } after 8", 8, {{kNot, 1}}},
        {"pair 3 4 5 after 7", 0, {{kNot, 1}}},
        {"pair { 3 4 5\n", 0, {{kNot, 1}}},
        {"pair 3", 0, {{kEnd, 1}}},
        {"pair { 3 4", 0, {{kEnd, 1}}},
        {"pair {", 0, {{kEnd, 1}}},
        {"after 7 pair", 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The callback reads two integers whatever the file holds; in the short files GetInt
        // throws and HandBackToken is not reached.
        KeywordFile file("pair", [](OvReaderObject& object) {
            OvParserStream& in = object.GetParserStream();
            in.GetInt();
            in.GetInt();
            object.HandBackToken();
        });
        EXPECT_EQ(file.ParseText(c.file), c.errors);
        EXPECT_EQ(file.after, c.after);
    }
}

// An error that the handler does not go on after ends the reading of the whole file, also
// when it stands inside a block whose callback parses on.
TEST(Reader, AnErrorInsideABlockEndsTheWholeParse) {
    TestFiles dir;
    BlockReader blocks;
    OvReader reader(dir.Write("outer {\n a x\n c 3\n}\nafter 4\n"));
    reader.AddObject(
        OvReaderObject("outer", Link(&blocks, static_cast<LinkFunc>(&BlockReader::ReadOuter))));
    reader.AddObject(OvReaderObject("after", &blocks.after));
    reader.Parse(false);
    EXPECT_EQ(Errors(reader), (std::vector<Error>{{kNot, 2}}));
    EXPECT_EQ(blocks.c, -1);
    EXPECT_EQ(blocks.after, -1);
}

TEST(Reader, ObjectOutsideAReaderThrowsAStreamError) {
    OvReaderObject loose("x", Link());
    OvObject object(1, "one");
    try {
        object.Read(loose);
        // Needed because a Read that returned normally would otherwise let the test pass without
        // having checked a status.
        ADD_FAILURE() << "no exception";
    } catch (const OvParserStatus& status) {
        EXPECT_EQ(status.GetStatus(), ParserErrorStream);
    }
    // Read failed before it stored anything, so the object keeps the number it was built with.
    EXPECT_EQ(object.GetNumber(), 1u);
    // Without a reader there is no block to parse and no table to add to, so these calls answer
    // with 0 and null instead of throwing.
    EXPECT_EQ(loose.Resume(), 0);
    EXPECT_EQ(loose.AddObject(OvReaderObject("y", Link())), nullptr);
}

// ---------------------------------------------------------------------------
// Handlers

TEST(Reader, ErrorHandlerDecidesWhetherParsingGoesOn) {
    struct Case {
        LinkFunc handler;
        int scale;
        int calls;
    } cases[] = {{nullptr, -1, 0},
                 {static_cast<LinkFunc>(&Counter::Stop), -1, 1},
                 // Going on, the handler also hears of the end of the file
                 // where a keyword was expected; that entry is then dropped.
                 {static_cast<LinkFunc>(&Counter::Continue), 2, 2}};
    TestFiles dir;
    for (const Case& c : cases) {
        Counter counter;
        double scale = -1;
        int count = -1;
        OvReader reader(dir.Write("count 5.5\nscale 2\n"));
        reader.AddObject(OvReaderObject("count", &count));
        reader.AddObject(OvReaderObject("scale", &scale));
        reader.SetErrorHandler(Link(&counter, c.handler));
        reader.Parse(false);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(counter.calls, c.calls);
        // The list is the same in all three cases; the handler decides how far the file is read,
        // not whether the error is recorded.
        EXPECT_EQ(Errors(reader), (std::vector<Error>{{kNot, 1}}));
    }
}

TEST(Reader, AStreamErrorEndsTheParseEvenWhenTheHandlerGoesOn) {
    TestFiles dir;
    Counter counter;
    OvReader reader(String((dir.Path() / "missing").c_str()));
    reader.SetErrorHandler(Link(&counter, static_cast<LinkFunc>(&Counter::Continue)));
    reader.Parse(false);
    // One call although the handler returns 1: with no file open there is nothing to go on with,
    // and the same error must not be reported again and again.
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(reader.GetErrorCount(), 1);
}

// Reads the value of an unknown keyword itself.
class UnknownKeywords : public LinkHdl {
public:
    int Handle(void* argument) {
        // This handler is given the reader itself, not an OvReaderObject as the keyword callbacks
        // are; a cast to the wrong one would compile without complaint.
        OvReader& reader = *static_cast<OvReader*>(argument);
        // Copied into a string before the Advance, which replaces the current token.
        keywords.push_back(reader.GetParser().GetToken().GetText());
        reader.GetParserStream().Advance();
        // Peeking leaves the value as the current token, so the parse loop steps from it to the
        // next keyword. Reading with a call that advances would put the loop one token further on.
        values.push_back(reader.GetParserStream().PeekInt());
        return result;
    }
    int result = 1;
    std::vector<std::string> keywords;
    std::vector<int> values;
};

TEST(Reader, UnknownKeywordHandlerIsAskedWhenNotStrict) {
    TestFiles dir;
    const String file = dir.Write("mystery 3\ncount 5\nriddle 4\n");
    for (int result : {1, 0}) {
        UnknownKeywords handler;
        handler.result = result;
        int count = -1;
        OvReader reader(file);
        // In strict mode, used by the other tests, an unknown keyword is passed over; this setting
        // sends it to the handler instead.
        reader.SetStrict(false);
        reader.AddObject(OvReaderObject("count", &count));
        reader.SetUnknownKeywordHandler(
            Link(&handler, static_cast<LinkFunc>(&UnknownKeywords::Handle)));
        reader.Parse(false);
        if (result) {
            EXPECT_EQ(handler.keywords, (std::vector<std::string>{"mystery", "riddle"}));
            EXPECT_EQ(handler.values, (std::vector<int>{3, 4}));
            EXPECT_EQ(count, 5);
        } else {
            EXPECT_EQ(handler.keywords, (std::vector<std::string>{"mystery"}));
            EXPECT_EQ(count, -1);
        }
        EXPECT_EQ(reader.GetErrorCount(), 0);
    }
    // Without a handler a non-strict reader stops at the first unknown keyword.
    int count = -1;
    OvReader reader(file);
    reader.SetStrict(false);
    reader.AddObject(OvReaderObject("count", &count));
    reader.Parse(false);
    EXPECT_EQ(count, -1);
}

// ---------------------------------------------------------------------------
// Objects, copies and the destroy callback

class DestroyCounter : public LinkHdl {
public:
    int Destroyed(void* argument) {
        // Only the address is kept, to be compared later; the object is being destroyed and must
        // not be used after this call.
        last = static_cast<OvReaderObject*>(argument);
        return ++count;
    }
    int count = 0;
    OvReaderObject* last = nullptr;
};

TEST(Reader, ObjectsAreCopiedAndTheirDestroyCallbackRunsWithTheReader) {
    TestFiles dir;
    DestroyCounter destroyed;
    // The callback runs for each object that carries it, copies included, so the count below
    // follows the lifetime of every copy.
    const Link onDestroy(&destroyed, static_cast<LinkFunc>(&DestroyCounter::Destroyed));
    OvReaderObject* stored = nullptr;
    {
        OvReader reader(dir.Write(""));
        {
            OvReaderObject original(Link(), onDestroy);
            EXPECT_EQ(original.GetKind(), eOvReaderCallbacks);
            EXPECT_STREQ(original.GetKeyword(), "");
            stored = reader.AddObject(original);
            // AddObject stores a copy and returns it. The copy belongs to the reader and knows it,
            // while the caller's object stays without one.
            EXPECT_NE(stored, &original);
            EXPECT_EQ(stored->GetReader(), &reader);
            EXPECT_EQ(original.GetReader(), nullptr);
        }
        EXPECT_EQ(destroyed.count, 1) << "the caller's object";
        // Copying a stored object also copies its link to the reader. Declared after the reader,
        // this copy is destroyed first, which makes the reader's own object the third and last.
        OvReaderObject copy(*stored);
        EXPECT_EQ(copy.GetReader(), &reader);
        EXPECT_EQ(copy.GetKind(), eOvReaderCallbacks);
    }
    EXPECT_EQ(destroyed.count, 3) << "the copy, then the reader's own object";
    // The pointer no longer refers to a live object here; its address is compared and nothing
    // more.
    EXPECT_EQ(destroyed.last, stored);
}

TEST(Reader, LevelCopiesCopyTheirObjects) {
    int value = 0;
    OvReaderInstance level;
    // Stores a copy, so the temporary may go at the end of the statement.
    level.GetObjects().AddCopy(OvReaderObject("v", &value));
    OvReaderInstance copy(level);
    ASSERT_EQ(copy.GetObjects().Count(), 1);
    // The copied level owns objects of its own. Sharing them would leave one level with dangling
    // pointers once the other was destroyed.
    EXPECT_NE(copy.GetObjects().First(), level.GetObjects().First());
    EXPECT_NE(copy.Find("v"), nullptr);
    EXPECT_EQ(copy.Find("w"), nullptr);
}

// ---------------------------------------------------------------------------
// The error list for callers and the log

TEST(Reader, ErrorsCanBeTakenOverByTheCaller) {
    TestFiles dir;
    // Declared outside the block so that it outlives the reader: the entries have to stay usable
    // after the reader that recorded them is gone.
    OvReaderErrorList kept;
    {
        Counter counter;
        int count = -1;
        OvReader reader(dir.Write("count 1.5\ncount x\ncount 3"));
        reader.AddObject(OvReaderObject("count", &count));
        reader.SetErrorHandler(Link(&counter, static_cast<LinkFunc>(&Counter::Continue)));
        reader.Parse(false);
        EXPECT_EQ(count, 3);
        // Moves the entries instead of copying them, so the reader's list is empty afterwards and
        // the new list is responsible for them.
        reader.GetErrorList().MoveTo(&kept);
        EXPECT_EQ(reader.GetErrorCount(), 0);
    }
    std::vector<Error> errors;
    for (const OvReaderError* e = kept.First(); e; e = e->GetNext())
        errors.push_back({e->GetStatus(), e->GetLine()});
    EXPECT_EQ(errors, (std::vector<Error>{{kNot, 1}, {kNot, 2}}));
    OvReaderError copy(*kept.First());
    EXPECT_EQ(copy.GetLine(), 1);
    EXPECT_EQ(copy.GetStatus(), kNot);
}

TEST(Reader, ReportErrorsLogsTheCountAndOneLinePerError) {
    TestFiles dir;
    // The file name contains printf directives on purpose. They have to appear unchanged in the
    // report, which shows that the name is not treated as a format string.
    const String file = dir.Write("count 12abc\ncount 3\ntitle \"x", "odd %s %d name.txt");
    Counter counter;
    int count = -1;
    OvReader reader(file);
    reader.AddObject(OvReaderObject("count", &count));
    reader.SetErrorHandler(Link(&counter, static_cast<LinkFunc>(&Counter::Continue)));
    reader.Parse(false);
    ASSERT_EQ(reader.GetErrorCount(), 2);

    OvMasterLogger master;
    // Reduces a log line to its message, so that the comparison below can be exact.
    master.SetTemplate("$mesg");
    class Lines : public OvLogger {
    public:
        Lines() : OvLogger(3) {}
        // Puts the level in front of the text, so one string comparison checks both: the report is
        // expected at level 2.
        int Write(int level, const String& text) override {
            lines.push_back(std::to_string(level) + ":" + text.GetText());
            return 1;
        }
        std::vector<std::string> lines;
    } lines;
    OvApplicationLogger::SetMasterLogger(&master);
    // Logged while no logger is registered. The exact comparison further down fails if this
    // message is kept and delivered to the logger that registers next.
    OvLog(9, "messages queued before go to no logger");
    master.Register(&lines);
    {
        winseam::DebugCapture capture;
        ReportErrors(&reader);
        const std::string head = std::string(" 2 Read Error(s) in ") + file.GetText() + ":";
        const std::vector<std::string> expected = {
            "2:" + head, "2: - Line: 000001, Status: ParserErrorInvalidNumber",
            "2: - Line: 000003, Status: ParserErrorUnterminatedString"};
        EXPECT_EQ(lines.lines, expected);
        EXPECT_EQ(capture.Text(), head + " - Line: 000001, Status: ParserErrorInvalidNumber" +
                                      " - Line: 000003, Status: ParserErrorUnterminatedString");
    }
    // The master logger is a local variable, so the global pointer to it has to be cleared before
    // the test returns.
    OvApplicationLogger::SetMasterLogger(nullptr);

    winseam::DebugCapture capture;
    // No object is bound here, so "count" is an unknown keyword whose value is dropped without an
    // error.
    OvReader clean(dir.Write("count 1"));
    clean.Parse(false);
    ReportErrors(&clean);
    // A null reader is accepted and, like one without errors, produces no output at all, not even
    // the line with the count.
    ReportErrors(nullptr);
    EXPECT_EQ(capture.Calls(), 0);
}

} // namespace
