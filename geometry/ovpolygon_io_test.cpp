/*
 * Checks the text form of polygons and their boxes: what Write and WriteBox put out, and what Read
 * and ReadBox make of well-formed, empty, broken and refused input. Triangle supplies the usual
 * polygon, Written turns it into text, and ReadPolygon feeds text to Read through a keyword file.
 * Most read tests look at three things together: the recorded errors, the polygon afterwards, and
 * whether the keyword behind the data was still reached.
 */
#include "ovpolygon.h"

#include "testlocale.h"
#include "testpoints.h"
#include "testpolygon.h"
#include "testreader.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a format into its list of column codes, so that two formats compare by content and not by
// address.
std::vector<int> CodesOf(const OvPointFormat& format) {
    std::vector<int> codes;
    for (int column = 0; column < format.GetSize(); ++column)
        codes.push_back(format.GetCode(column));
    return codes;
}

// Three vertices with numbers and heights that only some types keep.
OvPolygon Triangle(int type) {
    // The box spans X 0 to 1234567.125, Y -2 to 7 and Z -1 to 3; several tests below rely on these
    // bounds.
    OvPolygon polygon(type);
    polygon.AddVertex(OvPoint(4, 1.5, -2, 0.25));
    polygon.AddVertex(OvPoint(5, 1234567.125, 0, 3));
    polygon.AddVertex(OvPoint(6, 0, 7, -1));
    return polygon;
}

// The text Write gives, written through a stream with a decimal comma.
std::string Written(OvPolygon& polygon) {
    // A writer that followed the stream's locale would put 1,5 here and fail the comparisons with
    // 1.5.
    std::ostringstream out;
    out.imbue(CommaStreamLocale());
    polygon.Write(out);
    return out.str();
}

// Reads the polygon from the value of the keyword "polygon" of the text; the keyword "after"
// behind it shows whether reading went on.
struct ReadResult {
    // The state after one parse. A value of 0 in after means that the keyword behind the data was
    // not reached.
    std::vector<Error> errors;
    int after;
    bool result;
};
ReadResult ReadPolygon(OvPolygon& polygon, const std::string& text) {
    // Stays false when Read throws, since the assignment in the handler is then skipped.
    bool result = false;
    KeywordFile file("polygon", [&](OvReaderObject& o) { result = polygon.Read(o); });
    // Parsing has to finish before after and result are looked at, as the handler fills result
    // during this call.
    const std::vector<Error> errors = file.ParseText(text);
    return {errors, file.after, result};
}

TEST(OvPolygonWrite, WritesTheVerticesInTheColumnsOfTheirType) {
    const std::string x1 = Field(21, "1.5"), y1 = Field(21, "-2"), z1 = Field(21, "0.25");
    const std::string x2 = Field(21, "1234567.125"), y2 = Field(21, "0"), z2 = Field(21, "3");
    const std::string x3 = Field(21, "0"), y3 = Field(21, "7"), z3 = Field(21, "-1");
    const std::string n1 = Field(10, "4"), n2 = Field(10, "5"), n3 = Field(10, "6");
    // Indexed by type. The line breaks stand between vertices, with none behind the last one.
    const std::string expected[4] = {
        x1 + y1 + "\n" + x2 + y2 + "\n" + x3 + y3,
        n1 + x1 + y1 + "\n" + n2 + x2 + y2 + "\n" + n3 + x3 + y3,
        x1 + y1 + z1 + "\n" + x2 + y2 + z2 + "\n" + x3 + y3 + z3,
        n1 + x1 + y1 + z1 + "\n" + n2 + x2 + y2 + z2 + "\n" + n3 + x3 + y3 + z3,
    };
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        OvPolygon polygon = Triangle(type);
        EXPECT_EQ(Written(polygon), expected[type]);
        // The vertex list keeps the type's format.
        EXPECT_EQ(CodesOf(*polygon.GetVertices().GetFormatTable()),
                  CodesOf(*OvPolygon::VertexFormat(type)));
    }
}

TEST(OvPolygonWrite, TheTextDoesNotDependOnTheCallersStream) {
    OvPolygon polygon(1);
    // A value this small would come out as zero in fixed notation with the usual few decimals, so
    // a stream flag leaking into the output would show.
    polygon.AddVertex(OvPoint(4, 1.25e-20, -2, 0));
    polygon.AddVertex(OvPoint(5, 3, 0.5, 0));
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { polygon.Write(out); }),
              Field(10, "4") + Field(21, "1.25e-20") + Field(21, "-2") + "\n" + Field(10, "5") +
                  Field(21, "3") + Field(21, "0.5"));
    // The box follows from the two vertices: X from 1.25e-20 to 3, Y from -2 to 0.5.
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { polygon.WriteBox(out); }),
              Field(21, "1.25e-20") + Field(21, "-2") + "\n" + Field(21, "3") + Field(21, "0.5"));
}

TEST(OvPolygonWrite, AnUnknownTypeWritesWithTheCurrentFormat) {
    // For type 9 there is no format to set, so Write uses the one the list already has, which
    // holds no columns. Three vertices leave two line breaks.
    OvPolygon polygon = Triangle(9);
    EXPECT_EQ(OvPolygon::VertexFormat(9), nullptr);
    EXPECT_EQ(Written(polygon), "\n\n"); // no columns: only the line breaks
    EXPECT_EQ(polygon.GetVertices().GetFormatTable()->GetSize(), 0);
}

TEST(OvPolygonRead, ReadsWhatWasWrittenAndGoesOnBehindTheBlock) {
    // Types 0 and 2 do not hold the numbers, types 0 and 1 not the heights.
    const std::vector<Vertex> expected[4] = {
        {{0, 1.5, -2, 0}, {0, 1234567.125, 0, 0}, {0, 0, 7, 0}},
        {{4, 1.5, -2, 0}, {5, 1234567.125, 0, 0}, {6, 0, 7, 0}},
        {{0, 1.5, -2, 0.25}, {0, 1234567.125, 0, 3}, {0, 0, 7, -1}},
        {{4, 1.5, -2, 0.25}, {5, 1234567.125, 0, 3}, {6, 0, 7, -1}},
    };
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        OvPolygon written = Triangle(type);
        OvPolygon read(type);
        // The closing brace is no number and comes where a fourth vertex would begin, so it ends
        // the data without an error. Read hands it back, which lets the file go on to the keyword
        // after.
        const ReadResult r = ReadPolygon(read, "polygon {\n" + Written(written) + "\n}\nafter 7\n");
        EXPECT_TRUE(r.result);
        EXPECT_EQ(r.errors, std::vector<Error>{});
        EXPECT_EQ(r.after, 7);
        EXPECT_EQ(VerticesOf(read), expected[type]);
        EXPECT_EQ(read.GetBoxMin().GetX(), 0.0);
        EXPECT_EQ(read.GetBoxMax().GetX(), 1234567.125);
        EXPECT_EQ(read.GetBoxMin().GetY(), -2.0);
    }
}

// The points (5, 1) and (2, 4) are neither the min nor the max corner. The rectangle spans X 2 to
// 5 and Y 1 to 4, starts at (2, 1), and the numbers 8 and 9 give way to 1 to 4.
TEST(OvPolygonRead, TwoPointsStandForARectangle) {
    OvPolygon polygon(1);
    const ReadResult r = ReadPolygon(polygon, "polygon {\n 8 5 1\n 9 2 4\n}\nafter 7\n");
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.after, 7);
    EXPECT_EQ(VerticesOf(polygon),
              (std::vector<Vertex>{{1, 2, 1, 0}, {2, 5, 1, 0}, {3, 5, 4, 0}, {4, 2, 4, 0}}));
}

TEST(OvPolygonRead, ReplacesTheVerticesAndAnEmptyBlockKeepsTheBox) {
    OvPolygon polygon = Triangle(0);
    // Three points, because two would be taken for a rectangle. The text has CR LF line ends,
    // which must not disturb the reading.
    ReadResult r = ReadPolygon(polygon, "polygon {\r\n 0 0\r\n 1 0\r\n 1 1\r\n}\r\nafter 7\r\n");
    EXPECT_EQ(r.after, 7);
    EXPECT_EQ(VerticesOf(polygon), (std::vector<Vertex>{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}}));
    EXPECT_EQ(polygon.GetArea(), 0.5);

    r = ReadPolygon(polygon, "polygon { }\nafter 8\n");
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.errors, std::vector<Error>{});
    EXPECT_EQ(r.after, 8);
    EXPECT_TRUE(polygon.GetVertices().IsEmpty());
    // The box is the one of the points read before, X 0 to 1. It no longer reaches 1234567.125,
    // because a read starts the box at its first point.
    EXPECT_EQ(polygon.GetBoxMax().GetX(), 1.0);
}

TEST(OvPolygonRead, TheDataMayBeAPlainValueOrEndTheFile) {
    OvPolygon polygon(0);
    // Without braces the word after ends the data: it comes where a vertex would begin.
    ReadResult r = ReadPolygon(polygon, "polygon 0 0\n 2 0\n 2 2\nafter 7\n");
    EXPECT_EQ(r.errors, std::vector<Error>{});
    EXPECT_EQ(r.after, 7);
    EXPECT_EQ(polygon.GetVertices().Count(), 3);

    // The file ends right behind a complete vertex, which is a regular end and no error. The four
    // points form a square of side 2.
    r = ReadPolygon(polygon, "polygon 0 0\n 2 0\n 2 2\n 0 2");
    EXPECT_EQ(r.errors, std::vector<Error>{});
    EXPECT_EQ(polygon.GetArea(), 4.0);
}

TEST(OvPolygonRead, FaultsAreRecordedAndTheVerticesBeforeThemStay) {
    OvPolygon polygon(0);
    ReadResult r = ReadPolygon(polygon, "polygon {\n 1 2\n 3 4\n 5 7\n 7 \"oops\n}\nafter 7\n");
    EXPECT_EQ(r.errors, (std::vector<Error>{{ParserErrorUnterminatedString, 5}}));
    EXPECT_EQ(r.after, 0);
    EXPECT_EQ(VerticesOf(polygon), (std::vector<Vertex>{{0, 1, 2, 0}, {0, 3, 4, 0}, {0, 5, 7, 0}}));

    // A vertex cut short by the end of the file is not taken.
    r = ReadPolygon(polygon, "polygon 0 0\n 1 0\n 1 1\n 0");
    EXPECT_EQ(r.errors, (std::vector<Error>{{ParserStatusEOF, 4}}));
    EXPECT_EQ(polygon.GetVertices().Count(), 3);

    // Nor one cut short by a token that is no number; a token where a vertex would begin ends
    // the data.
    OvPolygon numbered(1);
    // Type 1 takes three values a vertex, so "4 0" still lacks its Y when the word after comes.
    // The same word one value group earlier would have been a regular end.
    r = ReadPolygon(numbered, "polygon 1 0 0 2 1 0 3 1 1 4 0 after 7");
    EXPECT_EQ(r.errors, (std::vector<Error>{{ParserErrorNotSpecifiedToken, 1}}));
    EXPECT_EQ(VerticesOf(numbered),
              (std::vector<Vertex>{{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 0}}));
}

// Read returns before it empties the vertex list, so both the three vertices and the box survive.
TEST(OvPolygonRead, AnUnknownTypeIsRefusedAndKeepsItsVertices) {
    OvPolygon polygon = Triangle(4);
    const ReadResult r = ReadPolygon(polygon, "polygon {\n 0 0\n 1 0\n 1 1\n}\n");
    EXPECT_FALSE(r.result);
    EXPECT_EQ(polygon.GetVertices().Count(), 3);
    EXPECT_EQ(polygon.GetBoxMax().GetX(), 1234567.125);
}

TEST(OvPolygonBox, IsWrittenAndReadAsTwoXYCorners) {
    // Type 3 has number and Z columns, yet the box is written as X and Y only.
    OvPolygon polygon = Triangle(3);
    std::ostringstream out;
    out.imbue(CommaStreamLocale());
    EXPECT_EQ(&polygon.WriteBox(out), &out);
    EXPECT_EQ(out.str(),
              Field(21, "0") + Field(21, "-2") + "\n" + Field(21, "1234567.125") + Field(21, "7"));

    bool result = false;
    KeywordFile file("box", [&](OvReaderObject& o) { result = polygon.ReadBox(o); });
    // The two corners may be spread over lines. Only the box changes here; ReadBox does not touch
    // the vertices.
    EXPECT_EQ(file.ParseText("box -1.5 2\n 3 4.25\nafter 7\n"), std::vector<Error>{});
    EXPECT_TRUE(result);
    EXPECT_EQ(file.after, 7);
    EXPECT_EQ(polygon.GetBoxMin().GetX(), -1.5);
    EXPECT_EQ(polygon.GetBoxMax().GetY(), 4.25);
    // Z is no column of the box and stays.
    EXPECT_EQ(polygon.GetBoxMin().GetZ(), -1.0);
    EXPECT_EQ(polygon.GetBoxMax().GetZ(), 3.0);
}

TEST(OvPolygonBox, AMalformedCornerLeavesTheBoxAsItWas) {
    OvPolygon polygon = Triangle(0);
    KeywordFile file("box", [&](OvReaderObject& o) { polygon.ReadBox(o); });
    // The first corner, 1 2, is complete and the second breaks off at the string. ReadBox fills
    // local copies and assigns them after both succeed, so the min corner keeps its X of 0 and
    // does not become 1.
    EXPECT_EQ(file.ParseText("box 1 2 3 \"x\"\nafter 7\n"),
              (std::vector<Error>{{ParserErrorNotSpecifiedToken, 1}}));
    EXPECT_EQ(polygon.GetBoxMin().GetX(), 0.0);
    EXPECT_EQ(polygon.GetBoxMax().GetY(), 7.0);
}

} // namespace
