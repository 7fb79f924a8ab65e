// Drawings opened and saved by the real host program: damaged files, kinds the host does not
// model, and saves that must not lose anything.
#include "ezdxfcheck.h"
#include "runcadsim.h"
#include "runprocess.h"
#include "runterminal.h"
#include "slowsave.h"
#include "tempdir.h"
#include "testdxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>

namespace {

// A small sound drawing, one group per line ("CODE VALUE"), turned into DXF's two lines each.
const char* const kSound = R"(0 SECTION
2 HEADER
9 $ACADVER
1 AC1009
0 ENDSEC
0 SECTION
2 TABLES
0 TABLE
2 LTYPE
70 1
0 LTYPE
2 DASHED
70 0
3 Dashed
72 65
73 2
40 0.75
49 0.5
49 -0.25
0 ENDTAB
0 TABLE
2 LAYER
70 1
0 LAYER
2 WALLS
70 0
62 1
6 DASHED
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
0 CIRCLE
8 0
10 0.0
20 0.0
30 0.0
40 1.5
0 ENDBLK
8 0
0 ENDSEC
0 SECTION
2 ENTITIES
0 LINE
8 WALLS
10 1.5
20 2.0
30 0.0
11 4.0
21 5.0
31 0.0
0 LWPOLYLINE
8 0
90 2
70 0
10 0.0
20 0.0
10 1.0
20 1.0
0 INSERT
8 0
2 TREE
10 5.0
20 5.0
30 0.0
0 POLYLINE
8 0
66 1
70 8
10 0.0
20 0.0
30 0.0
0 VERTEX
8 0
10 1.0
20 2.0
30 3.0
70 32
0 VERTEX
8 0
10 4.0
20 5.0
30 6.0
70 32
0 SEQEND
8 0
0 CIRCLE
8 0
10 3.0
20 3.0
30 0.0
40 0.5
210 0.0
220 0.0
230 1.0
0 ENDSEC
0 EOF
)";

// The reported line of a damaged text: the group that starts with '>' (taken out here), its
// code line or its value line.
size_t MarkedLine(std::string& groups, bool valueLine) {
    // Each group becomes two lines of the file, so every line end before the mark counts for two.
    // With the mark on the sixth group, as when a record is put before the TABLES section, five
    // line ends give 1 + 5 * 2 = 11 for the code line and 12 for the value line. Without a mark
    // the result is 0, which is no line, since lines count from 1.
    const size_t pos = groups.find('>');
    if (pos == std::string::npos) return 0;
    // The mark has to go before the text is written out, or the group code would be read as ">10".
    // The position stays valid, because the loop below looks just at what lies before it.
    groups.erase(pos, 1);
    size_t line = 1;
    for (size_t i = 0; i < pos; ++i)
        line += groups[i] == '\n' ? 2 : 0;
    return line + (valueLine ? 1 : 0);
}

// Reference for the tests that damage kSound: they change a few groups of it and expect a refusal
// or a report, which means something only if the unchanged text opens with status 0 and an empty
// standard error.
TEST(DrawingFiles, ASoundDrawingOpensWithEveryEntity) {
    TempDir dir;
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
        const std::string path = dir.WriteFile("sound.dxf", Dxf(kSound, lineEnd));
        const ProcessResult r = Cadsim({"--drawing", path}, "@entities\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The word after the kind is the entity's owner: the model space, or the block that holds
        // it. The circle in TREE is therefore listed under its block, apart from the INSERT that
        // refers to it. The leading handle is left out of the expected text, so each part starts
        // with the blank after it.
        for (const char* part :
             {" line *Model_Space WALLS 1.500000,2.000000,0.000000 4.000000,5.000000,0.000000\n",
              " polyline *Model_Space 0 0.000000,0.000000,0.000000 1.000000,1.000000,0.000000\n",
              " insert *Model_Space 0 5.000000,5.000000,0.000000 block=TREE\n",
              " polyline3d *Model_Space 0 1.000000,2.000000,3.000000 4.000000,5.000000,6.000000\n",
              " circle *Model_Space 0 3.000000,3.000000,0.000000 r=0.5\n",
              " circle TREE 0 0.000000,0.000000,0.000000 r=1.5\n"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part << r.out;
    }
}

TEST(DrawingFiles, DamagedDrawingsAreRefusedWithTheirLineBeforeTheSessionStarts) {
    // Which of the group's two lines the message has to name. A value that cannot be read is
    // reported at its value line; a fault in the structure, such as a record in the wrong place or
    // a count that does not fit, mostly at the code line of the group or record concerned.
    enum Line { Code, Value };
    const struct {
        const char* name;
        // Each pair replaces the first place where its text occurs, in the text as the earlier
        // pairs left it. The texts are as long as it takes to hit the right place: "0 CIRCLE\n8
        // 0\n10 3.0" means the circle in model space, because the one in the block TREE comes
        // first but has its centre at 0.
        std::vector<std::pair<const char*, const char*>> changes; // '>' marks the reported group
        Line line;
        const char* message;
    } cases[] = {
        {"a value that does not parse whole",
         {{"10 1.5", ">10 1.5abc"}},
         Value,
         "the value \"1.5abc\" of group code 10 is not a finite number"},
        {"a word for a number", {{"20 2.0", ">20 xyz"}}, Value, "\"xyz\" of group code 20 is not"},
        {"a number beyond a double",
         {{"11 4.0", ">11 1e999"}},
         Value,
         "\"1e999\" of group code 11"},
        {"a coordinate that is not a number",
         {{"21 5.0", ">21 nan"}},
         Value,
         "not a finite number"},
        {"an infinite radius", {{"40 0.5", ">40 inf"}}, Value, "is not a finite number"},
        {"a decimal comma", {{"40 1.5", ">40 1,5"}}, Value, "is not a finite number"},
        {"an integer beyond its range", {{"70 8", ">70 99999"}}, Value, "not a 16-bit integer"},
        {"a group code that is not a number",
         {{"62 1", ">abc 1"}},
         Code,
         "a group code is expected, not \"abc\""},
        {"a group code DXF does not have", {{"62 1", ">85 1"}}, Code, "the group code 85 is not"},
        {"a huge vertex count",
         {{"90 2", ">90 2000000000"}},
         Code,
         "gives 2000000000 vertices, more than the 2 the file holds for it"},
        {"a negative vertex count",
         {{"90 2", ">90 -5"}},
         Code,
         "the LWPOLYLINE gives a negative count of vertices (-5)"},
        {"fewer vertices counted than given",
         {{"90 2", ">90 1"}},
         Code,
         "gives 1 vertices but holds 2"},
        {"a huge dash count",
         {{"73 2", ">73 32000"}},
         Code,
         "the LTYPE gives 32000 dashes, more than the 2 the file holds for it"},
        {"a line longer than dxflib reads",
         {{"3 Dashed", ">3 LONG"}},
         Value,
         "the line is longer than 1023 characters"},
        {"a colour beyond the colour indexes",
         {{"0 LINE\n8 WALLS", ">0 LINE\n8 WALLS\n62 300"}},
         Code,
         "the colour 300 is not a colour index"},
        {"a layer colour beyond the colour indexes",
         {{"0 LAYER\n2 WALLS\n70 0\n62 1", ">0 LAYER\n2 WALLS\n70 0\n62 300"}},
         Code,
         "the colour 300 of the layer \"WALLS\" is not a layer colour"},
        {"a layer defined twice",
         {{"0 ENDTAB\n0 ENDSEC", ">0 LAYER\n2 walls\n62 3\n0 ENDTAB\n0 ENDSEC"}},
         Code,
         "the layer \"walls\" is defined twice"},
        {"an extrusion direction without length",
         {{"0 CIRCLE\n8 0\n10 3.0", ">0 CIRCLE\n8 0\n10 3.0"}, {"230 1.0", "230 0.0"}},
         Code,
         "the extrusion direction has no length"},
        {"a negative radius",
         {{"0 CIRCLE\n8 0\n10 3.0", ">0 CIRCLE\n8 0\n10 3.0"}, {"40 0.5", "40 -0.5"}},
         Code,
         "the circle's radius is negative"},
        {"a NUL byte in a value",
         {{"2 WALLS\n70 0", ">2 WA\x01LLS\n70 0"}},
         Value,
         "the line holds a NUL byte"},
        {"a record in the header",
         {{"1 AC1009\n0 ENDSEC", "1 AC1009\n>0 CIRCLE\n8 0\n40 1.0\n0 ENDSEC"}},
         Code,
         "a CIRCLE in the HEADER section, which holds only variables"},
        {"a record outside any section",
         {{"0 SECTION\n2 TABLES", ">0 INSERT\n0 SECTION\n2 TABLES"}},
         Code,
         "an INSERT outside any section"},
        {"a byte that the drawing's code page does not have",
         {{"1 AC1009", "1 AC1009\n9 $DWGCODEPAGE\n3 ANSI_936"},
          {"2 WALLS\n70 0", ">2 WALLS\x81\n70 0"}},
         Value,
         "the text \"WALLS\\x81\" does not decode in the drawing's code page ANSI_936"},
        {"a code page the host cannot decode",
         {{"1 AC1009", "1 AC1009\n9 $DWGCODEPAGE\n3 DOS850"},
          {"2 WALLS\n70 0", ">2 W\xC4LLS\n70 0"}},
         Value,
         "the text \"W\\xC4LLS\" is in the drawing's code page DOS850, which the host cannot "
         "decode"},
        {"a block that is never defined",
         {{"0 INSERT\n8 0\n2 TREE", ">0 INSERT\n8 0\n2 SHRUB"}},
         Code,
         "names the block \"SHRUB\", which the file does not define"},
        {"a block that contains itself",
         {{"40 1.5\n0 ENDBLK", "40 1.5\n>0 INSERT\n8 0\n2 TREE\n10 0.0\n20 0.0\n0 ENDBLK"}},
         Code,
         "the block reference makes its block contain itself"},
        {"a vertex outside a polyline",
         {{"0 SEQEND\n8 0\n", "0 SEQEND\n8 0\n>0 VERTEX\n8 0\n"}},
         Code,
         "a VERTEX outside a polyline or block reference"},
        {"a polyline without its end",
         {{"0 POLYLINE", ">0 POLYLINE"}, {"0 SEQEND\n8 0\n", ""}},
         Code,
         "the sequence of the entity that starts here has no SEQEND"},
        {"a block without its end",
         {{"0 BLOCK", ">0 BLOCK"}, {"0 ENDBLK\n8 0\n", ""}},
         Code,
         "the block that starts here has no end"},
        {"a section without its end",
         {{"0 SECTION\n2 ENTITIES", ">0 SECTION\n2 ENTITIES"}, {"0 ENDSEC\n0 EOF", "0 EOF"}},
         Code,
         "the section ENTITIES that starts here has no ENDSEC"},
        {"a file without its end",
         {{"0 ENDSEC\n0 EOF", ">0 ENDSEC"}},
         Value,
         "the file ends without \"0 EOF\" (the end of a drawing): it is truncated"},
        {"a text that is no drawing",
         {{"0 SECTION\n2 HEADER", ">0 LINE\n2 HEADER"}},
         Code,
         "this is not a DXF drawing: it does not start with a section"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that the damage of one does not reach the next.
        std::string groups = kSound;
        for (const auto& [find, by] : c.changes) {
            // A text that is no longer in kSound stops the test here; replace() with npos as its
            // position would throw, and an undamaged drawing would open and fail with a misleading
            // message.
            const size_t pos = groups.find(find);
            ASSERT_NE(pos, std::string::npos) << find;
            groups.replace(pos, std::string(find).size(), by);
        }
        // The long line is put in here to keep the table readable. Its 1024 characters are one
        // more than the 1023 that the message allows, so the case sits right at the limit.
        const size_t longLine = groups.find("LONG");
        if (longLine != std::string::npos) groups.replace(longLine, 4, std::string(1024, 'x'));
        // Taken after all the changes, because groups added before the mark move it down: the two
        // groups that set $DWGCODEPAGE put the damaged layer name four lines further on than in
        // kSound.
        const size_t line = MarkedLine(groups, c.line == Value);
        // A NUL byte cannot stand in the table's texts: \x01 stands for it.
        std::replace(groups.begin(), groups.end(), '\x01', '\0');
        const std::string path = dir.WriteFile("damaged.dxf", Dxf(groups));
        const ProcessResult r = Cadsim({"--drawing", path}, "@entities\n");
        // Status 2 together with an empty standard output means that the drawing was refused
        // before the @entities of the input was run; a session that had started would have printed
        // something.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "") << "the session started";
        // The path and the line are compared exactly at the start of the message, so a right
        // reason with a wrong line fails here. The reason is then searched for as a part, since
        // many rows give just a piece of it.
        const std::string expected =
            "cadsim: cannot open the drawing " + path + ":" + std::to_string(line) + ": ";
        EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The line of the n-th (from 1) line of the text that is `value`.
size_t LineOf(const std::string& text, const std::string& value, int n = 1) {
    // Lines count from 1, and 0 means that there are fewer than n such lines. getline splits at
    // the line feed alone, so the carriage return of a CRLF file is taken off before comparing,
    // and a NUL byte inside a line is kept, which the search for "A\0B" below relies on.
    std::istringstream in(text);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // n goes down just on a line that matches, because && does not evaluate its right side
        // otherwise. With n = 2 the first match leaves 1 and the second one returns.
        if (line == value && --n == 0) return number;
    }
    return 0;
}

// Drawings as other programs write them open with what they hold; what the reader repaired
// and what it left out is said on standard error, once per drawing and kind.
TEST(DrawingFiles, DrawingsOfOtherProgramsOpenAndSayWhatWasRepaired) {
    TempDir dir;
    // The names do double duty: MakeEzdxfCase takes them to choose the drawing, and they name the
    // file it writes. An empty list of messages is a demand too: such a drawing has to open in
    // silence, including circles and arcs of radius 0, which are kept and not repaired.
    const struct {
        const char* name;
        std::vector<std::string> shown; // in the listing
        // What standard error says after "cadsim: FILE" (a line number then first), whole.
        std::vector<std::string> said;
    } cases[] = {
        {"cp1251",
         {" line *Model_Space Слой 0.000000,0.000000,0.000000 10.000000,5.000000,0.000000\n",
          " text *Model_Space Слой 1.000000,1.000000,0.000000 \"Текст\"\n"},
         {}},
        {"cp936",
         {" text *Model_Space 图层 1.000000,1.000000,0.000000 \"中文文字\"\n",
          " insert *Model_Space 图层 5.000000,5.000000,0.000000 block=树\n",
          " circle 树 0 0.000000,0.000000,0.000000 r=1\n"},
         {}},
        {"radius0",
         {" circle *Model_Space 0 1.000000,2.000000,0.000000 r=0\n",
          " arc *Model_Space 0 3.000000,4.000000,0.000000 r=0 3.000000,4.000000,0.000000 "
          "3.000000,4.000000,0.000000\n"},
         {}},
        {"layer-repairs",
         {" line *Model_Space Schraffur "},
         {": read 1 layer of colour 0 as colour 7",
          ": read 1 layer of linetype BYLAYER or BYBLOCK as CONTINUOUS"}},
        {"stray-endsec",
         {" line *Model_Space 0 "},
         {":ENDSEC: left out an ENDSEC outside any section"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.PathOf(std::string(c.name) + ".dxf");
        const ProcessResult made = MakeEzdxfCase(c.name, path);
        // Without the file, cadsim would refuse a missing drawing and hide the real cause, so a
        // failure of the generator ends the test with its own output.
        ASSERT_EQ(made.status, 0) << made.err;
        const ProcessResult r = Cadsim({"--drawing", path}, "@entities\n");
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& part : c.shown)
            EXPECT_NE(r.out.find(part), std::string::npos) << part << r.out;
        std::string said;
        // Taken by value, because the ENDSEC entry is rewritten with a line number that is known
        // only once the file exists. The other entries are used as they stand.
        for (std::string line : c.said) {
            // The stray ENDSEC is the second of the file; its record starts a line before.
            if (line.rfind(":ENDSEC", 0) == 0)
                line.replace(0, 7, ":" + std::to_string(LineOf(ReadText(path), "ENDSEC", 2) - 1));
            // An entry brings its own colon, so both forms come out of one expression: "cadsim:
            // FILE:12: left out ..." with a line and "cadsim: FILE: read 1 layer ..." without one.
            said += "cadsim: " + path + line + "\n";
        }
        // Compared whole, so a message that is repeated, out of order or not expected fails as
        // well as one that is missing.
        EXPECT_EQ(r.err, said);
    }
}

// More layers and blocks than a 16-bit count of a table's entries holds, as ezdxf writes them:
// the drawing opens with every one, and what it saves opens again alike.
TEST(DrawingFiles, TablesOfMoreThan32767EntriesOpenAndSaveWhole) {
    TempDir dir;
    const std::string path = dir.PathOf("many.dxf"), saved = dir.PathOf("saved.dxf");
    // 33000 lies just above 32767, the largest signed 16-bit number, so a count held in 16 bits
    // would overflow or turn negative.
    ASSERT_EQ(MakeEzdxfCase("many", path, {33000}).status, 0);
    const ProcessResult r = Cadsim({"--drawing", path, "--save", saved}, "@entities\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const ProcessResult again = Cadsim({"--drawing", saved}, "@entities\n");
    EXPECT_EQ(again.status, 0) << again.err;
    // The listings are compared whole, so the saved file has to give the same entities in the same
    // order, with the same handles, layers and coordinates, as the drawing it was made from.
    EXPECT_EQ(again.out, r.out);
    for (const std::string& out : {r.out, again.out}) {
        // The names count from 0, so 32999 is the last of the 33000. Looking for the last one
        // shows that the tables were not cut off at 32767, and the second search shows that the
        // block has its content and not just its name.
        EXPECT_NE(out.find(" insert *Model_Space Schicht 32999 32999.000000,0.000000,0.000000 "
                           "block=Block 32999\n"),
                  std::string::npos);
        EXPECT_NE(out.find(" line Block 32999 Schicht 32999 "), std::string::npos);
    }
    // "0", ezdxf's "Defpoints" and the 33000.
    EXPECT_NE(ReadText(saved).find("\nLAYER\n  5\n2\n100\nAcDbSymbolTable\n 70\n33002\n"),
              std::string::npos);
}

TEST(DrawingFiles, ANulByteInAValueRefusesTheDrawingWithItsLine) {
    TempDir dir;
    const std::string path = dir.PathOf("nul.dxf");
    ASSERT_EQ(MakeEzdxfCase("nul", path).status, 0);
    const ProcessResult r = Cadsim({"--drawing", path}, "@entities\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The length 3 is given because a string made from the plain literal would end at the NUL byte
    // and hold just "A". LineOf finds the value's line, which is the one that the message names,
    // and the whole of standard error is compared.
    EXPECT_EQ(r.err, "cadsim: cannot open the drawing " + path + ":" +
                         std::to_string(LineOf(ReadText(path), std::string("A\0B", 3))) +
                         ": the line holds a NUL byte\n");
}

TEST(DrawingFiles, FilesThatAreNoDrawingsAreRefused) {
    TempDir dir;
    // Ends with the group code 0, then EOF and a line end. Taking off the last four characters
    // leaves the code without its value, for the truncated file below.
    const std::string sound = Dxf(kSound);
    const struct {
        const char* name;
        std::string path;
        const char* message;
    } cases[] = {
        {"a missing file", dir.PathOf("missing.dxf"), ": No such file or directory"},
        {"a folder", dir.PathOf(""), ": it is a folder"},
        {"an empty file", dir.WriteFile("empty.dxf", ""), ": the file is empty"},
        {"a text", dir.WriteFile("text.dxf", "hello world\n"),
         ":1: this is not a DXF drawing: a group code is expected, not \"hello world\""},
        {"a binary DXF file",
         dir.WriteFile("binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a", 21)),
         ":1: a binary DXF file"},
        {"a file cut after a group code",
         dir.WriteFile("cut.dxf", sound.substr(0, sound.size() - 4)),
         ": the file ends after the group code 0, without its value: it is truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = Cadsim({"--drawing", c.path}, "@entities\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 looks at the very start and nowhere else, so the message has to
        // begin with this text and the path. What follows differs by case: a line number or
        // directly the reason.
        EXPECT_EQ(r.err.rfind("cadsim: cannot open the drawing " + c.path, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A file's bytes reach the terminal only as printable text: control bytes, such as those of an
// escape sequence, are shown as \xNN in every message that quotes the file.
TEST(DrawingFiles, MessagesShowTheBytesOfTheFileAsPrintableText) {
    TempDir dir;
    // The first two rows damage the structure and are refused with 2. In the third the odd bytes
    // are just the name of an unknown kind, so the drawing opens, the entity is skipped and the
    // status is 0. The literal is split after \x9b because the C of CIRCLE is a hexadecimal digit
    // and would be read as part of the escape.
    const struct {
        const char* name;
        const char* find;
        const char* by;
        int status;
        const char* message;
    } cases[] = {
        {"a group code", "62 1", "\x1b[2J 1", 2, "a group code is expected, not \"\\x1B[2J\""},
        {"a record outside any section", "0 SECTION\n2 TABLES",
         "0 \x1b]0;x\x07\n0 SECTION\n2 TABLES", 2, "a \\x1B]0;x\\x07 outside any section"},
        {"a kind the host does not model", "0 CIRCLE\n8 0\n10 3.0",
         "0 \x9b"
         "CIRCLE\n8 0\n10 3.0",
         0, "skipped 1 entity of kind \\x9BCIRCLE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string groups = kSound;
        const size_t pos = groups.find(c.find);
        ASSERT_NE(pos, std::string::npos);
        groups.replace(pos, std::string(c.find).size(), c.by);
        const std::string path = dir.WriteFile("bytes.dxf", Dxf(groups));
        const ProcessResult r = Cadsim({"--drawing", path});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Holds for the whole output, not just the quoted part. Bytes from 0x80 up fail whether
        // char is signed or not: as negative numbers they are below 0x20, as positive ones above
        // 0x7E. The line feed is the one control byte let through.
        for (const char byte : r.err)
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << r.err;
    }
}

TEST(DrawingFiles, KindsTheHostDoesNotModelAreReportedOnceEachAndNotSavedBack) {
    TempDir dir;
    const std::string drawing = dir.PathOf("ezdxf.dxf");
    const ProcessResult made = MakeEzdxfDrawing(drawing, false, true);
    ASSERT_EQ(made.status, 0) << made.err;
    // Makes sure that the drawing really has CRLF line ends; otherwise the test would pass without
    // covering them for a drawing written by ezdxf.
    ASSERT_NE(ReadText(drawing).find("\r\n"), std::string::npos);
    const std::string copy = dir.PathOf("copy.dxf");
    const ProcessResult r = Cadsim({"--drawing", drawing, "--save", copy}, "@entities\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The count in the message is part of what is expected: one line for each kind, with the
    // number of entities skipped. Skipping does not fail the run, so the status above is 0
    // although the drawing lost entities, and saving under another name is allowed.
    for (const char* kind : {"ATTDEF", "ATTRIB", "ELLIPSE", "HATCH", "MTEXT", "SPLINE"})
        EXPECT_NE(r.err.find("cadsim: " + drawing + ": skipped 1 entity of kind " + kind + "\n"),
                  std::string::npos)
            << kind << "\n"
            << r.err;
    for (const char* part : {" text *Model_Space Gebaeude ", " polyline3d *Model_Space 0 ",
                             " insert *Model_Space 0 ", " line *Paper_Space 0 ", " circle Baum 0 "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << r.out;

    // The copy holds only what the host models, and opens without a report.
    const ProcessResult again = Cadsim({"--drawing", copy}, "@entities\n");
    EXPECT_EQ(again.status, 0);
    // The stronger check of the copy: had one of the skipped kinds been written, opening it would
    // report that kind again. The search for HATCH below looks at the file itself.
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(ReadText(copy).find("  0\nHATCH\n"), std::string::npos);
}

TEST(DrawingFiles, ADrawingThatLostEntitiesIsNotSavedOverItsFile) {
    TempDir dir;
    const std::string drawing = dir.PathOf("ezdxf.dxf");
    ASSERT_EQ(MakeEzdxfDrawing(drawing).status, 0);
    const std::string original = ReadText(drawing);
    // A second spelling of the same file. Comparing the two paths as texts would take it for
    // another file and let the save go ahead; the refusal has to see that both lead to one file.
    const std::string other = dir.PathOf("sub/../ezdxf.dxf");
    // The folder has to exist, since the system resolves "sub/.." by going through it; without it
    // the path would lead nowhere and the save would fail for a different reason.
    std::filesystem::create_directory(dir.PathOf("sub"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--drawing", drawing, "--save", drawing},
          std::vector<std::string>{"--drawing", drawing, "--save", other}}) {
        const ProcessResult r = Cadsim(args);
        // 1 and not 2: the drawing opened and the session ran, and what failed was the save at its
        // end. 2 is the status when the program does not get that far or is used wrongly.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("save the drawing under another name"), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(drawing), original);
    }
    // The same rule reached through the command in the session instead of the option. Here too the
    // failed save shows in the exit status, and the file keeps its text.
    const ProcessResult during = Cadsim({"--drawing", drawing}, "@save " + drawing + "\n");
    EXPECT_EQ(during.status, 1);
    EXPECT_NE(during.err.find("cadsim: cannot save the drawing as \"" + drawing + "\": opening"),
              std::string::npos)
        << during.err;
    EXPECT_EQ(ReadText(drawing), original);
}

// What a round trip would drop of the modelled entities is said once per property, and such a
// drawing is not saved over its own file either.
TEST(DrawingFiles, PropertiesThatTheHostDoesNotKeepAreSaidAndNotSavedBack) {
    TempDir dir;
    const std::string path = dir.PathOf("properties.dxf");
    ASSERT_EQ(MakeEzdxfCase("properties", path).status, 0);
    const std::string original = ReadText(path);
    const ProcessResult r = Cadsim({"--drawing", path, "--save", path});
    EXPECT_EQ(r.status, 1);
    const std::string said = "cadsim: " + path + ": ";
    // Everything before the failed save is compared whole, which fixes the order of the reports
    // and that each comes once. If the save had not failed, find() would give npos and substr the
    // whole text, so the comparison still works and the check after it fails.
    EXPECT_EQ(r.err.substr(0, r.err.find("cadsim: cannot save")),
              said + "left out the extended data of 1 entity\n" + said +
                  "left out the oblique angle of 1 text\n" + said +
                  "left out the thickness of 1 entity\n" + said +
                  "left out the widths of 1 polyline\n");
    EXPECT_NE(r.err.find("left entities or their properties out"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(path), original);
}

TEST(DrawingFiles, ASoundDrawingIsSavedOverItsFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("sound.dxf", Dxf(kSound));
    // Counterpart of the two tests above: nothing was left out on opening, so saving over the
    // drawing's own file is allowed. The added point makes the new file differ from the old one,
    // and finding it again proves that the file was replaced and not just left alone.
    const ProcessResult r = Cadsim({"--drawing", path, "--save", path}, "@add point 0 7,8,9\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const ProcessResult again = Cadsim({"--drawing", path}, "@entities\n");
    EXPECT_NE(again.out.find(" point *Model_Space 0 7.000000,8.000000,9.000000"), std::string::npos)
        << again.out;
}

// Makes the text that is too long once it is written. 150 signs of three UTF-8 bytes are 450
// bytes, which would fit; written as escapes of seven characters they are 1050, more than the 1023
// of a line. A count of 0 or less gives an empty text.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(DrawingFiles, AFailedSaveSaysWhyAndLeavesTheEarlierFileWhole) {
    TempDir dir;
    const std::string earlier = dir.WriteFile("earlier.dxf", "the earlier file\n");
    // A folder with the name of a drawing: the temporary file can be created beside it, and the
    // failure comes at the last step, when it should take the folder's place.
    std::filesystem::create_directory(dir.PathOf("folder.dxf"));
    const struct {
        const char* name;
        // The whole command line, because two cases need a shell to set the file size limit first.
        // The words after the -c script become its $0 and $1, here the host and the file to save;
        // exec puts the host in the shell's place, so its status and messages are what the test
        // sees.
        std::vector<std::string> argv;
        const char* message;
        std::string input;
    } cases[] = {
        {"a folder that does not exist",
         {CADSIM, "--save", dir.PathOf("none/x.dxf")},
         "cannot create a file in the folder: No such file or directory",
         ""},
        {"a folder in the file's place",
         {CADSIM, "--save", dir.PathOf("folder.dxf")},
         "cannot replace the file: Is a directory",
         ""},
        // The file size limit makes every write past a few blocks fail, as a full disk does.
        {"a write that fails",
         {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" --save \"$1\"", CADSIM, earlier},
         "cannot write: File too large",
         ""},
        // Its signal, which would end the program at once, is ignored: the write fails instead.
        {"a write past the file size limit",
         {"/bin/sh", "-c", "ulimit -f 8; exec \"$0\" --save \"$1\"", CADSIM, earlier},
         "cannot write: File too large",
         ""},
        // A character that the code page does not have is written as a seven-character escape.
        {"a text longer than a line of DXF",
         {CADSIM, "--save", earlier},
         "cannot write: a text of the drawing is longer than the 1023 characters of a DXF line",
         "@add text 0 1,1 " + Repeated("\xE2\x88\x91", 150) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = RunProcess(c.argv, c.input);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("cadsim: cannot save the drawing as \""), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Checked after the cases that do not write to this file too; it has to keep its first
        // text through the whole loop, since it is not written again in between.
        EXPECT_EQ(ReadText(earlier), "the earlier file\n");
        // No temporary file is left behind.
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
            ++entries;
        // The two are earlier.dxf and folder.dxf. A temporary file left by one case would be
        // counted in all the later ones as well.
        EXPECT_EQ(entries, 2u);
    }
}

// A save through a symbolic link replaces the file the link points to, in that file's folder,
// through a chain of links and to a file that is not there yet; the links stay as they were.
TEST(DrawingFiles, ASaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directory(dir.PathOf("plans"));
    const struct {
        const char* what;
        // Names are relative to the test's folder, and so is what a relative link points to, since
        // the system resolves it from the folder that holds the link. That the links lead from one
        // folder into another matters: the temporary file and the new drawing belong in plans, not
        // beside the link.
        std::vector<std::pair<std::string, std::string>> links; // name, what it points to
        std::string target;
    } cases[] = {
        {"a relative link", {{"site.dxf", "plans/site.dxf"}}, "plans/site.dxf"},
        {"a chain of links",
         {{"site.dxf", "chain.dxf"}, {"chain.dxf", "plans/site.dxf"}},
         "plans/site.dxf"},
        {"an absolute link", {{"site.dxf", dir.PathOf("plans/site.dxf")}}, "plans/site.dxf"},
        {"a link to a file not there yet", {{"site.dxf", "plans/new.dxf"}}, "plans/new.dxf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, as create_symlink throws when the name is taken.
        // remove() takes away a link itself and not the file it points to, and a name that is not
        // there is no error.
        for (const char* name : {"site.dxf", "chain.dxf", "plans/site.dxf", "plans/new.dxf"})
            fs::remove(dir.PathOf(name));
        dir.WriteFile("plans/site.dxf", "the earlier file\n");
        // A link may be made before the file it points to exists, so the order in the table is
        // free: in the chain, site.dxf is created while chain.dxf is still missing.
        for (const auto& [name, to] : c.links)
            fs::create_symlink(to, dir.PathOf(name));
        // Both ways to save run on the same links, the option first. The second one finds what the
        // first wrote, so for the file that is not there yet the option creates it and the command
        // replaces it.
        for (const bool during : {false, true}) {
            SCOPED_TRACE(during ? "@save" : "--save");
            const std::string link = dir.PathOf("site.dxf");
            const ProcessResult r =
                during ? Cadsim({}, "@save " + link + "\n") : Cadsim({"--save", link});
            EXPECT_EQ(r.status, 0) << r.err;
            // A new file renamed onto the link's own name would put an ordinary file in the link's
            // place and leave the target as it was. Reading the link back shows that it is still
            // one and points where it did.
            for (const auto& [name, to] : c.links)
                EXPECT_EQ(fs::read_symlink(dir.PathOf(name)).string(), to) << name;
            const std::string saved = ReadText(dir.PathOf(c.target));
            ASSERT_GT(saved.size(), 4u);
            // The end of a complete DXF file, which the earlier text does not have, so this shows
            // both that the target was replaced and that it was written to its end. The size is
            // asserted first because the subtraction would wrap round for a shorter file.
            EXPECT_EQ(saved.substr(saved.size() - 4), "EOF\n");
            for (const char* folder : {"", "plans"})
                for (const auto& entry : fs::directory_iterator(dir.PathOf(folder)))
                    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        }
    }
}

TEST(DrawingFiles, ALoopOfLinksIsNoPlaceToSave) {
    TempDir dir;
    // Each link names the other, so following them does not reach a file. The save has to give up
    // after a fixed number of steps, and the message says that number, 40, together with the link
    // it began from.
    std::filesystem::create_symlink("b.dxf", dir.PathOf("a.dxf"));
    std::filesystem::create_symlink("a.dxf", dir.PathOf("b.dxf"));
    const ProcessResult r = Cadsim({"--save", dir.PathOf("a.dxf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "cadsim: cannot save the drawing as \"" + dir.PathOf("a.dxf") +
                         "\": more than 40 symbolic links lead from \"" + dir.PathOf("a.dxf") +
                         "\"\n");
}

// A signal that ends the program during a save leaves the earlier file whole and no temporary
// file behind.
TEST(DrawingFiles, ASaveEndedByASignalLeavesNoTemporaryFile) {
    TempDir dir;
    // Large, so that writing it takes long enough for the signal to arrive while the save is still
    // going on.
    const std::string drawing = dir.WriteFile("big.dxf", ManyLinesDrawing());
    const std::string save = dir.PathOf("out.dxf");
    const std::string script = dir.WriteFile("save.txt", "@save " + save + "\n");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Written again for each signal, so that every round starts with a known earlier file,
        // whatever the round before did to it.
        dir.WriteFile("out.dxf", "the earlier file\n");
        // The commands come from a script, so although there is a terminal the session is not an
        // interactive one. That matters for SIGINT, which in an interactive session is held until
        // a save is finished and would not end the program here.
        TerminalSession s({CADSIM, "--drawing", drawing, "--script", script});
        ASSERT_TRUE(s.Started());
        // A signal sent before the temporary file exists would end the program with nothing to
        // clean up, and the checks below would pass without testing anything.
        ASSERT_TRUE(WaitForSaveToStart(save)) << s.Output();
        kill(s.Pid(), signal);
        // The usual way to give an end by a signal as a status: 130 for SIGINT, which is 2, and
        // 143 for SIGTERM, which is 15. An ordinary exit after a finished save would give 0.
        EXPECT_EQ(s.Wait(), 128 + signal) << s.Output();
        EXPECT_EQ(TemporaryFilesOf(save), 0);
        EXPECT_EQ(ReadText(save), "the earlier file\n");
    }
}

// A text rotated by 1e308 degrees opens, but its rotation cannot be written back.
TEST(DrawingFiles, ADrawingThatCannotBeWrittenBackIsNotSaved) {
    TempDir dir;
    const std::string path = dir.PathOf("rotation.dxf");
    // 1e308 is still a finite double, so the reader has no reason to refuse it, unlike the 1e999
    // among the damaged drawings. The trouble shows only when the drawing is written.
    ASSERT_EQ(MakeEzdxfCase("text-rotation", path).status, 0);
    const std::string saved = dir.WriteFile("saved.dxf", "the earlier file\n");
    const ProcessResult r = Cadsim({"--drawing", path, "--save", saved}, "@entities\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(" text *Model_Space 0 1.000000,1.000000,0.000000 \"gedreht\""),
              std::string::npos)
        << r.out;
    // Standard error is compared whole, so opening the drawing has to be silent and the failed
    // save is all that is said. The listing above shows that the text was read and the session ran
    // before the save was tried.
    EXPECT_EQ(r.err, "cadsim: cannot save the drawing as \"" + saved +
                         "\": cannot write: the drawing holds a number that is not finite\n");
    EXPECT_EQ(ReadText(saved), "the earlier file\n");
}

// A picture is written as a drawing is saved: a failure names the system's reason, leaves the
// earlier picture whole and no temporary file behind, and the session goes on to end with 1.
TEST(DrawingFiles, APictureThatCannotBeWrittenLeavesTheEarlierOneAndEndsWithOne) {
    TempDir dir;
    for (const char* name : {"view.png", "view.svg", "view.pdf"}) {
        SCOPED_TRACE(name);
        const std::string earlier = dir.WriteFile(name, "the earlier picture\n");
        // Built anew for each format, because the paths contain the picture's name. In the first
        // case the folder is missing and the earlier picture is not touched; in the second it is
        // the very file that the failed write was meant to replace.
        const struct {
            const char* name;
            std::vector<std::string> argv;
            std::string input;
            const char* message;
        } cases[] = {
            {"a folder that does not exist",
             {CADSIM},
             "@plot " + dir.PathOf("none/") + name + "\n@entities\n",
             "cannot create a file in the folder: No such file or directory"},
            // The file size limit makes every write past a few blocks fail, as a full disk does.
            {"a write that fails",
             {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\"", CADSIM},
             "@plot " + earlier + "\n@entities\n",
             "cannot write: File too large"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The shell of the second case reads its script from the argument and not from
            // standard input, so the commands are still there for the host that exec puts in its
            // place.
            const ProcessResult r = RunProcess(c.argv, c.input);
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find("cadsim: cannot draw the picture \""), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            // @entities comes after the failed @plot, so its listing shows that the failure did
            // not end the session, although it does decide the exit status.
            EXPECT_NE(r.out.find(" point *Model_Space "), std::string::npos)
                << "the session went on";
            EXPECT_EQ(ReadText(earlier), "the earlier picture\n");
        }
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    // The three are the earlier pictures, one for each format. Counting once at the end is enough,
    // because a file left behind in any round would still be there.
    EXPECT_EQ(entries, 3u) << "a temporary file was left behind";
}

// A picture of more pieces than cadsim's limit is not drawn; what a picture leaves out is said.
TEST(DrawingFiles, APictureBeyondThePieceLimitIsNotDrawnAndWhatOneLeavesOutIsSaid) {
    TempDir dir;
    const std::string nested = dir.PathOf("nested.dxf"), deep = dir.PathOf("deep.dxf");
    // Fourteen levels with four references each multiply to 4^14 = 268435456 pieces, the number in
    // the message, from a small file. The depth stays below the 16 that are drawn, so it is the
    // count that stops this picture.
    ASSERT_EQ(MakeEzdxfCase("nested", nested, {14, 4}).status, 0);
    // Seventeen levels with one reference each: one deeper than 16, but no multiplication, so the
    // small limit of 10 given below is enough and what is left out is the one innermost reference.
    ASSERT_EQ(MakeEzdxfCase("nested", deep, {17, 1}).status, 0);
    const std::string view = dir.PathOf("view.png");
    const ProcessResult r = Cadsim({"--drawing", nested}, "@plot " + view + "\n@entities\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "cadsim: cannot draw the picture \"" + view +
                         "\": it would draw 268435456 pieces, more than the limit of 20000000 "
                         "(cadsim --plot-limit)\n");
    EXPECT_NE(r.out.find(" insert *Model_Space "), std::string::npos) << "the session went on";
    // Has to come before the second run, which writes a picture under the same name.
    EXPECT_FALSE(std::filesystem::exists(view));
    const ProcessResult small =
        Cadsim({"--drawing", deep, "--plot-limit", "10"}, "@plot " + view + "\n");
    // Leaving out a part is said on standard error but is no failure: the picture is written and
    // the status is 0, while a picture over the limit is not drawn and gives 1.
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.err,
              "cadsim: " + view + ": left out 1 block reference nested deeper than 16\n");
    EXPECT_TRUE(std::filesystem::exists(view));
}

TEST(DrawingFiles, SaveAndPlotNeedTheirKindOfFile) {
    // Wrong use, so 2 and not the 1 of a save or picture that was tried and failed. The first row
    // is refused among the arguments, the others when the session runs the command. The extension
    // is enough to refuse them, so no file is needed at these paths.
    const struct {
        std::vector<std::string> args;
        std::string input;
        const char* message;
    } cases[] = {
        {{"--save", "/tmp/drawing.dwg"}, "", "cadsim: --save writes a .dxf file"},
        {{}, "@save /tmp/drawing.dwg\n", "a drawing is saved as a .dxf file"},
        {{}, "@save\n", "usage: @save FILE.dxf"},
        {{}, "@plot /tmp/drawing.gif\n", "a picture is a .png, .svg or .pdf file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = Cadsim(c.args, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
