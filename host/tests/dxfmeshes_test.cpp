// Meshes, extended data, registered applications and preview icons as a DXF file holds them:
// what the reader keeps, what it refuses with its line, and what it says it left out or
// repaired.
#include "drawingfile.h"
#include "dxfgroups.h"
#include "dxfread.h"

#include "dbmodel.h"
#include "dbsymtb.h"
#include "drawingtools.h"
#include "session.h"
#include "tempdir.h"
#include "testdxf.h"
#include "testresbuf.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A drawing with a polyface mesh (an invisible edge), a polygon mesh closed in N, a line with
// extended data, a registered application and a block with a preview icon; one group per line
// ("CODE VALUE").
const char* const kDrawing = R"(0 SECTION
2 TABLES
0 TABLE
2 APPID
70 2
0 APPID
2 ACAD
70 0
0 APPID
2 OVRASCOPE
70 0
0 ENDTAB
0 TABLE
2 BLOCK_RECORD
70 1
0 BLOCK_RECORD
2 TREE
310 28000000
310 0A0B
0 ENDTAB
0 ENDSEC
0 SECTION
2 BLOCKS
0 BLOCK
8 0
2 TREE
70 0
10 0.0
20 0.0
30 0.0
0 ENDBLK
8 0
0 ENDSEC
0 SECTION
2 ENTITIES
0 POLYLINE
8 0
66 1
10 0.0
20 0.0
30 0.0
70 64
71 3
72 1
0 VERTEX
8 0
10 0.0
20 0.0
30 0.0
70 192
0 VERTEX
8 0
10 4.0
20 0.0
30 1.0
70 192
0 VERTEX
8 0
10 0.0
20 4.0
30 2.0
70 192
0 VERTEX
8 0
10 0.0
20 0.0
30 0.0
70 128
71 1
72 -2
73 3
74 0
0 SEQEND
8 0
0 POLYLINE
8 0
66 1
10 0.0
20 0.0
30 0.0
70 48
71 2
72 2
73 0
74 0
75 0
0 VERTEX
8 0
10 1.0
20 1.0
30 0.0
70 64
0 VERTEX
8 0
10 2.0
20 1.0
30 0.0
70 64
0 VERTEX
8 0
10 1.0
20 2.0
30 0.5
70 64
0 VERTEX
8 0
10 2.0
20 2.0
30 0.5
70 64
0 SEQEND
8 0
0 LINE
8 0
10 0.0
20 0.0
30 0.0
11 1.0
21 1.0
31 0.0
1001 OVRASCOPE
1000 Punkt 17
1002 {
1070 -5
1071 100000
1040 2.5
1011 4.0
1021 5.0
1031 6.0
1002 }
0 ENDSEC
0 EOF
)";

// Applies the changes in order, each to the text the earlier ones left, and each to the first
// match only. A match may begin anywhere, not just at the start of a line, so the text to find has
// to be long enough to hit the intended group. Text that is not found fails the test by name, but
// the remaining changes are still made.
std::string Changed(std::vector<std::pair<std::string, std::string>> changes) {
    std::string groups = kDrawing;
    for (const auto& [find, by] : changes) {
        const size_t pos = groups.find(find);
        EXPECT_NE(pos, std::string::npos) << find;
        if (pos != std::string::npos) groups.replace(pos, find.size(), by);
    }
    return groups;
}

// The line of the marked group ('>' before it, taken out): its code line.
size_t MarkedLine(std::string& groups) {
    // The text must hold a mark: without one, find gives npos and erase throws std::out_of_range.
    // kDrawing itself has no '>', so the first one found is the one a change put in.
    const size_t pos = groups.find('>');
    groups.erase(pos, 1);
    size_t line = 1;
    for (size_t i = 0; i < pos; ++i)
        line += groups[i] == '\n' ? 2 : 0;
    return line;
}

// The head of the polygon mesh, and the same marked.
const std::string kGridHead = "0 POLYLINE\n8 0\n66 1\n10 0.0\n20 0.0\n30 0.0\n70 48";
// The head runs as far as "70 48" because the polyface mesh begins with the same groups and
// differs only in its flags, 64. A shorter text would mark the wrong polyline.
const std::string kMarkedGridHead = ">" + kGridHead;

class DxfMeshes : public ::testing::Test {
protected:
    // Runs after each test, so a test must have released its result buffers and let go of opened
    // objects by the time its body ends.
    void TearDown() override {
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
        EXPECT_EQ(dbmodel::LiveResultBufferCount(), 0);
    }
};

TEST_F(DxfMeshes, TheReaderKeepsMeshesExtendedDataApplicationsAndIcons) {
    const cadsim::DxfDrawing drawing = cadsim::ReadDxfText(Dxf(kDrawing));
    EXPECT_TRUE(drawing.skipped.empty());
    EXPECT_TRUE(drawing.lost.empty());
    EXPECT_TRUE(drawing.repairs.empty());
    AcDbDatabase& db = *drawing.database;
    const std::vector<std::string> lines = dbmodel::ListEntities(db);
    // Stops the test here if the count is wrong, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u);
    // Drops the first word of a listed entity and keeps the space after it, which is why the
    // expected texts begin with a space.
    const auto rest = [](const std::string& line) { return line.substr(line.find(' ')); };
    // Vertices flagged 192 (128 + 64) are positions; the one flagged 128 alone is a face record,
    // so it shows up as the face and not as a fourth point. In 1,-2,3,0 the minus sign hides the
    // edge that starts at vertex 2, and the 0 says there is no fourth corner.
    EXPECT_EQ(rest(lines[0]), " polyface *Model_Space 0 0.000000,0.000000,0.000000 "
                              "4.000000,0.000000,1.000000 0.000000,4.000000,2.000000 "
                              "face=1,-2,3,0");
    // The flags 48 are 16 for a polygon mesh plus 32 for closed in N, hence nclosed and nothing
    // about M.
    EXPECT_EQ(rest(lines[1]), " polygonmesh *Model_Space 0 1.000000,1.000000,0.000000 "
                              "2.000000,1.000000,0.000000 1.000000,2.000000,0.500000 "
                              "2.000000,2.000000,0.500000 m=2 n=2 nclosed");

    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.regAppTableId()));
    EXPECT_TRUE(table->has(u"OVRASCOPE"));
    const auto* model = dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(
        dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()))->recordIds().front()));
    // The line is the last entity in the file, so it is the last one in model space.
    const AcDbObject* line = db.objectAt(model->entityIds().back());
    resbuf* xdata = line->xData(u"OVRASCOPE");
    // The three groups 1011, 1021 and 1031 come back as one point under 1011. The value 100000
    // does not fit in 16 bits, so it shows that 1071 is kept as a long integer.
    EXPECT_EQ(ChainText(xdata), "1001 \"OVRASCOPE\"\n1000 \"Punkt 17\"\n1002 \"{\"\n1070 -5\n"
                                "1071 100000\n1040 2.5\n1011 4,5,6\n1002 \"}\"\n");
    // The chain belongs to the caller; left unreleased, it would be counted in TearDown.
    dbmodel::ReleaseResultBuffers(xdata);

    const auto* blocks = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    AcDbObjectId tree;
    ASSERT_EQ(blocks->getAt(u"TREE", tree), Acad::eOk);
    AcDbBlockTableRecord::PreviewIcon icon;
    dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(tree))->getPreviewIcon(icon);
    AcDbBlockTableRecord::PreviewIcon expected;
    // The two 310 groups are joined in file order: four bytes from the first, then two from the
    // second.
    for (const int b : {0x28, 0, 0, 0, 0x0A, 0x0B})
        expected.append(static_cast<Adesk::UInt8>(b));
    EXPECT_EQ(icon, expected);
}

TEST_F(DxfMeshes, AMeshThatDoesNotHoldWhatItGivesIsRefusedWithItsLine) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes; // '>' marks the group
        const char* message;
        // Set for the icon data cases, where the reader reports the line of the bad value and not
        // that of its group code.
        bool valueLine = false; // the fault is on the group's value line
    } cases[] = {
        {"a polygon mesh short of a vertex",
         {{kGridHead, kMarkedGridHead}, {"0 VERTEX\n8 0\n10 2.0\n20 2.0\n30 0.5\n70 64\n", ""}},
         "the polygon mesh of 2 x 2 vertices holds 3"},
        {"a polygon mesh of no size",
         {{"70 48\n71 2", "70 48\n71 0"}, {kGridHead, kMarkedGridHead}},
         "the polygon mesh's size 0 x 2 is not one (1 or more each way)"},
        {"a negative density",
         {{"70 48\n71 2\n72 2\n73 0", "70 48\n71 2\n72 2\n73 -1"}, {kGridHead, kMarkedGridHead}},
         "the polygon mesh's surface densities -1 x 0 are negative"},
        {"a surface of no kind",
         {{"75 0", "75 7"}, {kGridHead, kMarkedGridHead}},
         "the polygon mesh's surface type 7 is not one (0, 5, 6 or 8)"},
        {"a face naming a vertex the mesh lacks",
         {{"70 128\n71 1\n72 -2\n73 3", "70 128\n71 1\n72 -2\n73 4"},
          {"0 VERTEX\n8 0\n10 0.0\n20 0.0\n30 0.0\n70 128",
           ">0 VERTEX\n8 0\n10 0.0\n20 0.0\n30 0.0\n70 128"}},
         "the face names vertex 4 of a polyface mesh of 3"},
        {"a polyface mesh that gives more vertices than it holds",
         {{"0 POLYLINE", ">0 POLYLINE"}, {"71 3\n72 1", "71 4\n72 1"}},
         "the polyface mesh gives 4 vertices and 1 faces but holds 3 and 1"},
        {"a face record in a 3D polyline",
         {{"70 64\n71 3", "70 8\n71 3"},
          {"0 VERTEX\n8 0\n10 0.0\n20 0.0\n30 0.0\n70 128",
           ">0 VERTEX\n8 0\n10 0.0\n20 0.0\n30 0.0\n70 128"}},
         "a face record in a polyline that is no polyface mesh"},
        {"an icon that is not hexadecimal",
         {{"310 0A0B", ">310 0A0G"}},
         "the preview icon's data \"0A0G\" is not hexadecimal",
         true},
        {"an icon of half a byte",
         {{"310 0A0B", ">310 0A0"}},
         "the preview icon's data \"0A0\" is not hexadecimal",
         true},
        {"an application without a name",
         {{"0 APPID\n2 OVRASCOPE", ">0 APPID\n2 "}},
         "a registered application has no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string groups = Changed(c.changes);
        // This has to come before the text is read, because it also takes the mark out of the
        // groups.
        const size_t line = MarkedLine(groups) + (c.valueLine ? 1 : 0);
        try {
            cadsim::ReadDxfText(Dxf(groups));
            // Reached only when the reader accepts the broken drawing without throwing.
            ADD_FAILURE() << "read";
        } catch (const cadsim::DxfError& e) {
            EXPECT_EQ(e.line(), line);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Checked in each case as well as in TearDown, so that an object left open by a refused
        // read is reported under the name of its case.
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
    }
}

TEST_F(DxfMeshes, WhatTheReaderLeavesOutOrRepairsIsSaid) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes;
        // Counts by kind of thing left out; an empty map means that nothing was.
        std::map<std::string, size_t> lost;
        std::vector<std::string> repairs;
    } cases[] = {
        {"a binary chunk", {{"1070 -5", "1070 -5\n1004 0A0B"}}, {{"the extended data", 1}}, {}},
        {"a point without its Y", {{"1021 5.0\n", ""}}, {{"the extended data", 1}}, {}},
        {"a brace that is none", {{"1002 }", "1002 ]"}}, {{"the extended data", 1}}, {}},
        {"extended data on a vertex",
         {{"30 1.0\n70 192", "30 1.0\n70 192\n1001 OVRASCOPE\n1000 x"}},
         {{"the extended data", 1}},
         {}},
        {"an icon of a block the file does not define",
         {{"2 TREE\n310", "2 SHRUB\n310"}},
         {{"the preview icon", 1}},
         {}},
        {"an application the table lacks",
         {{"0 APPID\n2 OVRASCOPE\n70 0\n", ""}},
         {},
         {"registered 1 application that extended data names but the APPID table does not "
          "define"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These drawings are read to the end: a DxfError here would fail the test.
        const cadsim::DxfDrawing drawing = cadsim::ReadDxfText(Dxf(Changed(c.changes)));
        // The whole map is compared, so a loss the case does not expect fails too. Renaming TREE
        // to SHRUB touches only the block record, as the block's own name is not followed by a 310
        // group, and its two 310 groups count as one lost icon.
        EXPECT_EQ(drawing.lost, c.lost);
        std::vector<std::string> repairs;
        for (const cadsim::DxfNote& note : drawing.repairs)
            repairs.push_back(note.text);
        EXPECT_EQ(repairs, c.repairs);
    }
}

// Opening the file says what it left out, and such a drawing is not saved over its file.
TEST_F(DxfMeshes, AnIconLeftOutIsSaidWhenTheDrawingOpens) {
    TempDir dir;
    const std::string path =
        dir.WriteFile("icons.dxf", Dxf(Changed({{"2 TREE\n310", "2 SHRUB\n310"}})));
    std::string error;
    std::vector<std::string> notes;
    // Without an opened drawing the checks below would mean nothing, so the test stops here and
    // prints the error.
    ASSERT_TRUE(cadsim::OpenDrawing(path, error, notes)) << error;
    EXPECT_EQ(notes, (std::vector<std::string>{path + ": left out the preview icon of 1 block"}));
    // Saving to the path the drawing was opened from must fail, as the file still holds the icon
    // that the drawing lacks.
    EXPECT_FALSE(cadsim::SaveDrawing(path, error));
    // The opened drawing outlives the call that opened it, so both places are reset before
    // TearDown counts and before another test runs.
    cadsim::ForgetOpenedDrawing();
    hostcore::SetDrawing(nullptr);
}

} // namespace
