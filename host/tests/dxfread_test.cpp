// A drawing file is read a block at a time (dxfgroups.h). Wherever the first block ends, in a
// group code, in a value, between a carriage return and its line feed, in a line that is too
// long, or where the file is cut, the file opens as its text does: the same drawing, or the same
// fault on the same line.
#include "dxfgroups.h"
#include "dxfread.h"
#include "dxfwrite.h"

#include "ezdxfcheck.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using cadsim::kDxfBlockSize;
using cadsim::kDxfMaxLine;

using Groups = std::vector<std::pair<int, std::string>>;

std::string Text(const Groups& groups, const std::string& lineEnd) {
    std::string text;
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + lineEnd + value + lineEnd;
    return text;
}

// A header section of exactly `bytes` bytes (at least 64), filled with comments.
Groups Filler(size_t bytes, const std::string& lineEnd) {
    Groups groups = {{0, "SECTION"}, {2, "HEADER"}};
    const Groups end = {{0, "ENDSEC"}};
    bytes -= Text(groups, lineEnd).size() + Text(end, lineEnd).size();
    const size_t frame = 3 + 2 * lineEnd.size(); // "999" and both line ends
    while (bytes > 0) {
        const size_t rest = bytes - frame;
        const size_t value = rest > 1000 + frame + 1 ? 1000 : rest;
        groups.emplace_back(999, std::string(value, 'c'));
        bytes -= frame + value;
    }
    groups.insert(groups.end(), end.begin(), end.end());
    return groups;
}

// A small drawing: a line, a text whose value is as long as dxflib reads, a circle.
Groups Drawing() {
    return {{0, "SECTION"},
            {2, "ENTITIES"},
            {0, "LINE"},
            {8, "0"},
            {10, "1.5"},
            {20, "2.0"},
            {30, "0.0"},
            {11, "4.0"},
            {21, "5.0"},
            {31, "0.0"},
            {0, "TEXT"},
            {8, "0"},
            {10, "1.0"},
            {20, "1.0"},
            {30, "0.0"},
            {40, "2.5"},
            {1, std::string(kDxfMaxLine, 'T')},
            {0, "CIRCLE"},
            {8, "0"},
            {10, "3.0"},
            {20, "3.0"},
            {30, "0.0"},
            {40, "0.5"},
            {0, "ENDSEC"},
            {0, "EOF"}};
}

// The drawing as the host saves it, or the fault with its line.
std::string Outcome(const std::function<cadsim::DxfDrawing()>& read) {
    try {
        const cadsim::DxfDrawing drawing = read();
        char* saved = nullptr;
        size_t size = 0;
        FILE* file = open_memstream(&saved, &size);
        const int error = cadsim::WriteDxf(*drawing.database, file);
        std::fclose(file);
        std::string text(saved, size);
        std::free(saved);
        return error ? "a failed save" : "a drawing of " + std::to_string(size) + " bytes\n" + text;
    } catch (const cadsim::DxfError& e) {
        return "line " + std::to_string(e.line()) + ": " + e.what();
    }
}

// The places near a line end, where a block's end or a cut can fall differently: within 8
// bytes of a line feed. Within a long line, one place is like the next.
bool NearALineEnd(const std::string& text, size_t pos) {
    const size_t from = pos < 8 ? 0 : pos - 8;
    return text.find('\n', from) <= pos + 8;
}

class FileAndText : public ::testing::Test {
protected:
    // Both outcomes of the text: opened as a file, and as a text.
    std::pair<std::string, std::string> Read(const std::string& text) {
        const std::string path = dir.WriteFile("drawing.dxf", text);
        return {Outcome([&] { return cadsim::ReadDxfFile(path); }),
                Outcome([&] { return cadsim::ReadDxfText(text); })};
    }

    TempDir dir;
};

TEST_F(FileAndText, TheSameOutcomeWhereverTheFirstBlockEnds) {
    const size_t textGroup = 16; // the long text value in Drawing()
    const struct {
        const char* name;
        size_t group; // the group changed
        std::string value;
        bool valueLine; // the line of the fault: the group's value or its code
        const char* message;
    } cases[] = {
        {"sound", 0, "SECTION", false, nullptr},
        {"a value one character too long", textGroup, std::string(kDxfMaxLine + 1, 'T'), true,
         "the line is longer than 1023 characters"},
        {"a real with letters", 22, "0.5x", true, "is not a finite number"},
        {"an integer for a word", 4, "1.5.5", true, "is not a finite number"},
    };
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        for (const auto& c : cases) {
            Groups drawing = Drawing();
            drawing[c.group].second = c.value;
            const std::string text = Text(drawing, lineEnd);
            // The first block ends `into` bytes into the drawing.
            for (size_t into = 1; into <= text.size(); ++into) {
                if (!NearALineEnd(text, into)) continue;
                SCOPED_TRACE(std::string(c.name) + (lineEnd.size() == 2 ? ", CRLF" : ", LF") +
                             ", the block ends " + std::to_string(into) + " bytes in");
                const Groups filler = Filler(kDxfBlockSize - into, lineEnd);
                const auto [file, asText] = Read(Text(filler, lineEnd) + text);
                ASSERT_EQ(file, asText);
                if (!c.message) {
                    ASSERT_EQ(file.rfind("a drawing", 0), 0u) << file;
                    continue;
                }
                const size_t line = 2 * (filler.size() + c.group) + (c.valueLine ? 2 : 1);
                ASSERT_EQ(file.rfind("line " + std::to_string(line) + ": ", 0), 0u) << file;
                ASSERT_NE(file.find(c.message), std::string::npos) << file;
            }
        }
    }
}

TEST_F(FileAndText, AFileCutAnywhereFailsAsItsTextDoes) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        const std::string drawing = Text(Drawing(), lineEnd);
        const std::string text = Text(Filler(kDxfBlockSize - 100, lineEnd), lineEnd) + drawing;
        for (size_t cut = kDxfBlockSize - 110; cut < text.size(); ++cut) {
            if (!NearALineEnd(text, cut)) continue;
            SCOPED_TRACE((lineEnd.size() == 2 ? "CRLF, cut at " : "LF, cut at ") +
                         std::to_string(cut));
            const auto [file, asText] = Read(text.substr(0, cut));
            ASSERT_EQ(file, asText);
        }
        // The last line needs no line end.
        const auto [file, asText] = Read(text.substr(0, text.size() - lineEnd.size()));
        EXPECT_EQ(file, asText);
        EXPECT_EQ(file.rfind("a drawing", 0), 0u) << file;
    }
}

TEST_F(FileAndText, ALineLongerThanABlockIsRefusedWithItsLine) {
    for (const size_t before : {size_t{64}, kDxfBlockSize / 2, kDxfBlockSize - 3}) {
        SCOPED_TRACE("the line starts after " + std::to_string(before) + " bytes");
        Groups groups = Filler(before, "\n");
        groups.pop_back(); // the header goes on
        groups.emplace_back(999, std::string(kDxfBlockSize + 10, 'c'));
        const size_t line = 2 * groups.size();
        groups.emplace_back(0, "ENDSEC");
        const Groups drawing = Drawing();
        groups.insert(groups.end(), drawing.begin(), drawing.end());
        const auto [file, asText] = Read(Text(groups, "\n"));
        EXPECT_EQ(file, asText);
        EXPECT_EQ(file,
                  "line " + std::to_string(line) + ": the line is longer than 1023 characters");
    }
}

// With the smallest block, a block ends in nearly every record of a drawing of other programs:
// the file still opens as its text does.
TEST_F(FileAndText, TheSmallestBlockReadsDrawingsOfOtherProgramsAsTheirText) {
    for (const char* name : {"cp1251", "cp936", "properties", "stray-endsec", "special"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.PathOf(std::string(name) + ".dxf");
        ASSERT_EQ(MakeEzdxfCase(name, path).status, 0);
        const std::string text = ReadText(path);
        const std::string file = Outcome([&] { return cadsim::ReadDxfFile(path, 0); });
        EXPECT_EQ(file, Outcome([&] { return cadsim::ReadDxfText(text); }));
        EXPECT_EQ(file.rfind("a drawing", 0), 0u) << file.substr(0, 200);
    }
}

} // namespace
