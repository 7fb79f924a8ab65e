#include "ovplanelist.h"

#include "testfiles.h"
#include "testreader.h"

#include "winseam_debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PlaneValues {
    unsigned number;
    std::string name;
    double nx, ny, nz, d;
    bool operator==(const PlaneValues&) const = default;
};

void PrintTo(const PlaneValues& p, std::ostream* os) {
    *os << "{" << p.number << " \"" << p.name << "\" " << p.nx << " " << p.ny << " " << p.nz << " "
        << p.d << "}";
}

std::vector<PlaneValues> Values(const OvPlaneList& list) {
    std::vector<PlaneValues> values;
    for (const OvPlane* p = list.First(); p; p = p->GetNext())
        values.push_back({p->GetNumber(), p->GetName().GetText(), p->GetNx(), p->GetNy(),
                          p->GetNz(), p->GetD()});
    return values;
}

const PlaneValues E1{1, "E1", 0, 0, 1, -5};
const PlaneValues E2{2, "E2", 1, 0, 0, 0};
const PlaneValues E3{3, "Dach Süd", 0, -0.6, 0.8, 12.5};

TEST(OvPlaneList, ReadsTheBlocksInFileOrder) {
    TestFiles dir;
    OvPlaneList list(dir.Write("{ 1 \"E1\" 0 0 1 -5 }\n{ 2 \"E2\" 1 0 0 0 }\n"));
    EXPECT_EQ(Values(list), (std::vector<PlaneValues>{E1, E2}));
}

// Reading goes on after every block, whatever lies between the blocks and behind the last.
TEST(OvPlaneList, ReadingGoesOnAfterEachBlock) {
    const char* texts[] = {
        "{1 \"E1\" 0 0 1 -5}{2 \"E2\" 1 0 0 0}{3 \"Dach Süd\" 0 -0.6 0.8 12.5}",
        "; planes\r\n{\r\n 1 \"E1\"\r\n 0 0 1\r\n -5\r\n}\r\n! next\r\n{ 2 \"E2\" 1.0 0.0 0 0.0 "
        "}\r\n\r\n{ 3 \"Dach Süd\" 0 -6e-1 0.8 1.25e1 } ; the roof\r\n\r\n",
        "   {\t1 \"E1\" 0 0 1 -5 }   { 2 \"E2\"\n1 0 0\n0\n}\n{ 3 \"Dach Süd\" 0 -0.6 0.8 12.5\n}\n"
        "; trailing comment\n\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TestFiles dir;
        const String file = dir.Write(text);
        OvPlaneList list(file);
        EXPECT_EQ(Values(list), (std::vector<PlaneValues>{E1, E2, E3}));
        // A second read appends the planes again and reports a whole file.
        EXPECT_EQ(list.Read(file), 1);
        EXPECT_EQ(list.Count(), 6);
    }
}

TEST(OvPlaneList, AnEmptyFileIsAWholeFileWithoutPlanes) {
    TestFiles dir;
    for (const char* text : {"", "\n\n", "; nothing but a comment\r\n"}) {
        SCOPED_TRACE(text);
        OvPlaneList list(dir.Write(text));
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.Read(dir.File()), 1);
    }
}

// A fault stops the reading, keeps the planes read before it and gives 0; the errors reach
// the logger.
TEST(OvPlaneList, FaultsAreReportedAndKeepThePlanesReadBefore) {
    struct Case {
        const char* name;
        const char* text; // null: no file
        std::vector<PlaneValues> planes;
        Error error;
    };
    const Case cases[] = {
        {"no file", nullptr, {}, {ParserErrorStream, 0}},
        {"a number between blocks",
         "{ 1 \"E1\" 0 0 1 -5 }\n5\n{ 2 \"E2\" 1 0 0 0 }",
         {E1},
         {ParserErrorNotSpecifiedToken, 2}},
        {"a record with a value too many",
         "{ 1 \"E1\" 0 0 1 -5 }\n{ 2 \"E2\" 1 0 0 0 9 }\n{ 3 \"Dach Süd\" 0 -0.6 0.8 12.5 }",
         {E1, E2},
         {ParserErrorNotSpecifiedToken, 2}},
        {"a stray brace",
         "{ 1 \"E1\" 0 0 1 -5 }\n}\n{ 2 \"E2\" 1 0 0 0 }\n{ 3 \"Dach Süd\" 0 -0.6 0.8 12.5 }",
         {E1},
         {ParserErrorNotSpecifiedToken, 2}},
        {"a name without quotes", "{ 1 E1 0 0 1 -5 }", {}, {ParserErrorNotSpecifiedToken, 1}},
        {"an invalid number",
         "{ 1 \"E1\" 0 0 1 -5 }\n{ 2 \"E2\" 1 0 0x0 0 }",
         {E1},
         {ParserErrorInvalidNumber, 2}},
        {"an unterminated name", "{ 1 \"E1 0 0 1 -5 }", {}, {ParserErrorUnterminatedString, 1}},
        {"a block cut short", "{ 1 \"E1\" 0 0 1 -5 }\n{ 2 \"E2\"\n1 0", {E1}, {ParserStatusEOF, 3}},
        {"a block without its brace",
         "{ 1 \"E1\" 0 0 1 -5 }\n{ 2 \"E2\" 1 0 0 0\n",
         {E1, E2},
         {ParserStatusEOF, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles dir;
        const String file = c.text ? dir.Write(c.text) : dir.File("missing.txt");
        winseam::DebugCapture capture;
        OvPlaneList list(file);
        EXPECT_EQ(Values(list), c.planes);
        EXPECT_NE(capture.Text().find(std::string(" 1 Read Error(s) in ") + file.GetText()),
                  std::string::npos);
        EXPECT_NE(capture.Text().find(std::string(" - Line: ") +
                                      (c.error.line < 10 ? "00000" : "0000") +
                                      std::to_string(c.error.line) +
                                      ", Status: " + OvParserStatus::GetStatusName(c.error.status)),
                  std::string::npos)
            << capture.Text();
        EXPECT_EQ(list.Read(file), 0);
    }
}

TEST(OvPlaneList, FlaggedPlanesAreCountedAndFound) {
    TestFiles dir;
    OvPlaneList list(dir.Write("{1 \"a\" 0 0 1 0} {2 \"b\" 0 0 1 1} {3 \"c\" 0 0 1 2}"));
    EXPECT_EQ(list.CountFlagged(), 0);
    EXPECT_EQ(list.FirstFlagged(), nullptr);
    OvPlane* second = list.First()->GetNext();
    OvPlane* third = second->GetNext();
    third->Set(OvPlane::MarkFlag);
    second->Set(1 | 4); // other bits do not mark a plane
    EXPECT_EQ(list.CountFlagged(), 1);
    EXPECT_EQ(list.FirstFlagged(), third);
    second->Set(OvPlane::MarkFlag);
    EXPECT_EQ(list.CountFlagged(), 2);
    EXPECT_EQ(list.FirstFlagged(), second);
}

} // namespace
