/*
 * Checks the id and pair operations against fixed inputs: ordering and normalizing, column output,
 * debug tracing and reading. The writing tests build the expected text with their own padding
 * helper and compare whole strings, so a stray blank or line end fails. The reading tests write
 * text to a file, register the callbacks of an Arrays object with an OvReader, run Parse, and then
 * compare both the values stored and the errors recorded. One test feeds the writers' output back
 * through the readers.
 */
#include "ovidarray.h"

#include "testreader.h"

#include "testfiles.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ovreader.h"
#include "ovwriter.h"
#include "winseam_debug.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Pairs

TEST(OvIdPair, NormalizePutsTheSmallerIdFirst) {
    // The last case needs an unsigned comparison: taken as signed, 4294967295 would be -1, already
    // below 0, and the ids would not be exchanged.
    const struct {
        unsigned first, second, normalFirst, normalSecond;
    } cases[] = {{7, 3, 3, 7}, {3, 7, 3, 7}, {5, 5, 5, 5}, {4294967295u, 0, 0, 4294967295u}};
    for (const auto& c : cases) {
        OvIdPair pair(c.first, c.second);
        pair.Normalize();
        EXPECT_EQ(pair, OvIdPair(c.normalFirst, c.normalSecond)) << c.first << "," << c.second;
    }
}

TEST(OvIdPair, OrderByFirstThenSecond) {
    // The second id counts only when the first ids are equal: {0, 4294967295} is less than {1, 0}.
    // {7, 3} and {3, 7} differ because comparing does not normalize.
    const struct {
        OvIdPair a, b;
        bool equal, less, lessEqual;
    } cases[] = {
        {{3, 7}, {3, 8}, false, true, true},           {{3, 7}, {4, 0}, false, true, true},
        {{3, 7}, {3, 7}, true, false, true},           {{3, 8}, {3, 7}, false, false, false},
        {{4, 0}, {3, 7}, false, false, false},         {{7, 3}, {3, 7}, false, false, false},
        {{0, 4294967295u}, {1, 0}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.first << "," << c.a.second << ") vs ("
                                        << c.b.first << "," << c.b.second << ")");
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a <= c.b, c.lessEqual);
    }
}

TEST(OvIdPair, CopiesAndSwaps) {
    OvIdPair a(1, 2);
    // Copied before a is assigned, so b must still hold (1, 2) afterwards.
    const OvIdPair b(a);
    a = OvIdPair(9, 8);
    EXPECT_EQ(b, OvIdPair(1, 2));
    EXPECT_EQ(a, OvIdPair(9, 8));
    unsigned x = 1, y = 4294967295u;
    SwapIds(x, y);
    EXPECT_EQ(x, 4294967295u);
    EXPECT_EQ(y, 1u);
}

TEST(OvIdPairArray, NormalizeAllAndFind) {
    TOvArray<OvIdPair> pairs;
    pairs.Add(OvIdPair(7, 3));
    pairs.Add(OvIdPair(1, 2));
    pairs.Add(OvIdPair(9, 0));
    NormalizeAll(pairs);
    EXPECT_EQ(*pairs.GetAt(0), OvIdPair(3, 7));
    EXPECT_EQ(*pairs.GetAt(1), OvIdPair(1, 2));
    EXPECT_EQ(*pairs.GetAt(2), OvIdPair(0, 9));
    // Normalizing changed the stored pair from (9, 0) to (0, 9), so a search has to use the
    // normalized order; the order first added is no longer found.
    EXPECT_EQ(pairs.Find(OvIdPair(0, 9)), 2);
    EXPECT_EQ(pairs.Find(OvIdPair(9, 0)), -1);
    pairs.RemoveAt(0);
    EXPECT_EQ(*pairs.GetAt(0), OvIdPair(1, 2));
}

// ---------------------------------------------------------------------------------------------
// Writing

std::string Left10(unsigned id) {
    // Ten-digit ids such as 4294967295 get no padding. The size test keeps the unsigned
    // subtraction from wrapping if the text were ever longer than 10.
    std::string text = std::to_string(id);
    return text + std::string(text.size() < 10 ? 10 - text.size() : 0, ' ');
}

// Consecutive ids from first. The addition is unsigned, so a run that passes 4294967295 goes on at
// 0.
TOvArray<unsigned int> Ids(int n, unsigned first = 1) {
    TOvArray<unsigned int> ids;
    for (int i = 0; i < n; ++i)
        ids.Add(first + static_cast<unsigned>(i));
    return ids;
}

TEST(OvIdArray, WriteTenToALineAndALineEndAtTheEnd) {
    // A full last line gives two line ends: with 10 ids the tenth ends its line and the closing
    // NewLine adds an empty one. With 11 the closing NewLine ends the line of the eleventh.
    const struct {
        int count;
        const char* lines; // 'v' a value, '|' a NewLine
    } cases[] = {{0, "|"},
                 {1, "v|"},
                 {10, "vvvvvvvvvv||"},
                 {11, "vvvvvvvvvv|v|"},
                 {20, "vvvvvvvvvv|vvvvvvvvvv||"}};
    for (const auto& c : cases) {
        std::string expected;
        // Restarts at 1 for each case to match the ids that Ids(count) produces.
        unsigned next = 1;
        for (const char* p = c.lines; *p; ++p)
            expected += *p == '|' ? std::string("\n") : Left10(next++) + " ";
        std::ostringstream out;
        out << Ids(c.count);
        EXPECT_EQ(out.str(), expected) << c.count << " ids";
    }
    // The largest id fills all 10 columns, so the blank after it is the only thing separating it
    // from a following id.
    std::ostringstream out;
    Write(out, Ids(1, 4294967295u));
    EXPECT_EQ(out.str(), "4294967295 \n");
}

TEST(OvIdArray, TheTextDoesNotDependOnTheCallersStream) {
    TOvArray<OvIdPair> pairs;
    pairs.Add(OvIdPair(12, 4294967295u));
    EXPECT_EQ(WrittenWhateverTheFlags([](std::ostream& out) { Write(out, Ids(2, 12)); }),
              Left10(12) + " " + Left10(13) + " \n");
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { Write(out, pairs); }),
              Left10(12) + " " + Left10(4294967295u) + "  \n");
}

TEST(OvIdArray, WritePairsFiveToALine) {
    TOvArray<OvIdPair> pairs;
    // Six pairs go one past a full line, so the text has the break after the fifth pair and the
    // closing line end after the sixth.
    for (unsigned i = 1; i <= 6; ++i)
        pairs.Add(OvIdPair(i, 100 * i));
    std::string expected;
    for (unsigned i = 1; i <= 6; ++i) {
        expected += Left10(i) + " " + Left10(100 * i) + "  ";
        if (i == 5) expected += "\n";
    }
    expected += "\n";
    std::ostringstream out;
    out << pairs;
    EXPECT_EQ(out.str(), expected);

    std::ostringstream none;
    Write(none, TOvArray<OvIdPair>());
    EXPECT_EQ(none.str(), "\n");
}

TEST(OvIdArray, WritingNoPairsLeavesNoWidthBehind) {
    // The indent level is not tied to the stream. It is put back before the check, so later tests
    // start from the level they expect.
    IncIndent();
    std::ostringstream out;
    out << TOvArray<OvIdPair>() << "x";
    DecIndent();
    // The four blanks are the indent alone; a column width still pending would add padding to the
    // output.
    EXPECT_EQ(out.str(), "\n    x");
}

// ---------------------------------------------------------------------------------------------
// Debug dump

TEST(OvIdPairArray, DebugDumpTracesTheTitleAndOneCallAPair) {
    winseam::DebugCapture capture;
    DebugDump(TOvArray<OvIdPair>(), nullptr);
    EXPECT_EQ(capture.Calls(), 0);

    TOvArray<OvIdPair> pairs;
    pairs.Add(OvIdPair(3, 7));
    pairs.Add(OvIdPair(4294967295u, 0));
    // The title holds conversion specifiers on purpose. DebugDump passes it as an argument to
    // "%s", so it must come out unchanged; used as the format itself, it would make the trace call
    // look for arguments that were not passed.
    DebugDump(pairs, "pairs %s %d %n");
    // One call for the title and one for each of the two pairs.
    EXPECT_EQ(capture.Calls(), 3);
    EXPECT_EQ(capture.Text(), "pairs %s %d %n 3 7 4294967295 0");
}

// ---------------------------------------------------------------------------------------------
// Reading

// Reader callbacks that fill an array each.
struct Arrays : LinkHdl {
    int ReadIds(void* object) { return ReadValues(ids, *static_cast<OvReaderObject*>(object)); }
    int ReadPairs(void* object) { return ReadValues(pairs, *static_cast<OvReaderObject*>(object)); }
    // The link is bound to this object, so the Arrays must outlive the Parse call that runs the
    // callback.
    Link IdsLink() { return Link(this, static_cast<LinkFunc>(&Arrays::ReadIds)); }
    Link PairsLink() { return Link(this, static_cast<LinkFunc>(&Arrays::ReadPairs)); }

    std::vector<unsigned> IdValues() const {
        std::vector<unsigned> values;
        for (int i = 0; i < ids.GetSize(); ++i)
            values.push_back(*ids.GetAt(i));
        return values;
    }
    // Flattens the pairs in order, (1, 2) and (3, 4) giving 1, 2, 3, 4, so that one values field
    // in ReadCase serves ids and pairs alike.
    std::vector<unsigned> PairValues() const {
        std::vector<unsigned> values;
        for (int i = 0; i < pairs.GetSize(); ++i) {
            values.push_back(pairs.GetAt(i)->first);
            values.push_back(pairs.GetAt(i)->second);
        }
        return values;
    }

    TOvArray<unsigned int> ids;
    TOvArray<OvIdPair> pairs;
};

const int kNot = ParserErrorNotSpecifiedToken;

// The pairs flag chooses which callback reads the file. Each expected error is a code and the line
// it is recorded on.
struct ReadCase {
    const char* name;
    std::string file;
    bool pairs;
    std::vector<unsigned> values; // ids, or first and second of each pair
    std::vector<Error> errors;
};

TEST(OvIdArrayRead, IntegersUntilTheDataEnds) {
    const ReadCase cases[] = {
        {"ids", "1 2 3\n4294967295\r\n; comment\n", false, {1, 2, 3, 4294967295u}, {}},
        {"no ids", "", false, {}, {}},
        {"id then a word", "1 2 x 3", false, {1, 2}, {{kNot, 1}}},
        {"id then a float", "1\n2.5 3", false, {1}, {{kNot, 2}}},
        {"id then a bad number", "1 2\n3x", false, {1, 2}, {{ParserErrorInvalidNumber, 2}}},
        {"pairs", "1 2 3 4\n5 6", true, {1, 2, 3, 4, 5, 6}, {}},
        {"no pairs", "; nothing\n", true, {}, {}},
        {"second id cut off", "1 2\n3", true, {1, 2}, {{ParserStatusEOF, 2}}},
        {"second id a word", "1 2 3 x", true, {1, 2}, {{kNot, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles dir;
        const String file = dir.Write(c.file);
        Arrays arrays;
        OvReader reader(file);
        // Registered without a keyword, so the callback reads the file from its first token.
        reader.AddObject(OvReaderObject(c.pairs ? arrays.PairsLink() : arrays.IdsLink()));
        // The result is 1 even for the cases with errors; only the error list tells them apart.
        EXPECT_EQ(reader.Parse(false), 1);
        EXPECT_EQ(c.pairs ? arrays.PairValues() : arrays.IdValues(), c.values);
        EXPECT_EQ(Errors(reader), c.errors);
    }
}

TEST(OvIdArrayRead, ABlockOfIdsEndsAtItsBraceAndTheFileGoesOn) {
    TestFiles dir;
    // Reading "pairs" and "count" afterwards depends on each callback leaving the closing brace as
    // the current token for the reader.
    const String file = dir.Write("ids {\n    1 2 3\n}\npairs { 4 5 6 7 }\ncount 9\n");
    Arrays arrays;
    int count = 0;
    OvReader reader(file);
    reader.AddObject(OvReaderObject("ids", arrays.IdsLink()));
    reader.AddObject(OvReaderObject("pairs", arrays.PairsLink()));
    reader.AddObject(OvReaderObject("count", &count));
    reader.Parse(false);
    EXPECT_EQ(arrays.IdValues(), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(arrays.PairValues(), (std::vector<unsigned>{4, 5, 6, 7}));
    EXPECT_EQ(count, 9);
    EXPECT_EQ(Errors(reader), std::vector<Error>{});
}

TEST(OvIdArrayRead, APairCutOffByTheBlockEndIsAnError) {
    TestFiles dir;
    // The 6 becomes a first id and the brace follows. That is not the end of the file, so
    // ReadValues goes on to ask for an integer, which fails on the brace: the error is kNot, not
    // ParserStatusEOF, and only (4, 5) is stored.
    const String file = dir.Write("pairs { 4 5 6 }\n");
    Arrays arrays;
    OvReader reader(file);
    reader.AddObject(OvReaderObject("pairs", arrays.PairsLink()));
    reader.Parse(false);
    EXPECT_EQ(arrays.PairValues(), (std::vector<unsigned>{4, 5}));
    EXPECT_EQ(Errors(reader), (std::vector<Error>{{kNot, 1}}));
}

TEST(OvIdArrayRead, WhatWasWrittenReadsBack) {
    // The first 16 ids run up to 4294967295 and the other 7 are 0 to 6, so both ends of the range
    // are written and read. They spread over three lines.
    TOvArray<unsigned int> ids = Ids(23, 4294967280u); // wraps past the largest id
    TOvArray<OvIdPair> pairs;
    // Runs from (4294967295, 0) to (4294967284, 11), in lines of 5, 5 and 2 pairs.
    for (unsigned i = 0; i < 12; ++i)
        pairs.Add(OvIdPair(4294967295u - i, i));
    std::ostringstream text;
    text << "ids " << OpenBlock << ids << CloseBlock << NewLine;
    text << "pairs " << OpenBlock << pairs << CloseBlock;
    TestFiles dir;
    const String file = dir.Write(text.str());

    Arrays arrays;
    OvReader reader(file);
    reader.AddObject(OvReaderObject("ids", arrays.IdsLink()));
    reader.AddObject(OvReaderObject("pairs", arrays.PairsLink()));
    reader.Parse(false);
    EXPECT_EQ(Errors(reader), std::vector<Error>{});
    // ASSERT stops the test on a size mismatch, before the loop below could dereference an element
    // that was not read.
    ASSERT_EQ(arrays.ids.GetSize(), ids.GetSize());
    for (int i = 0; i < ids.GetSize(); ++i)
        EXPECT_EQ(*arrays.ids.GetAt(i), *ids.GetAt(i));
    ASSERT_EQ(arrays.pairs.GetSize(), pairs.GetSize());
    for (int i = 0; i < pairs.GetSize(); ++i)
        EXPECT_EQ(*arrays.pairs.GetAt(i), *pairs.GetAt(i));
}

} // namespace
