/*
 * Checks how InputLines splits a file descriptor's bytes into lines and how it reports the end, a
 * failed read or an overlong line. ReadAll opens a path, drains the reader into a Read and asks
 * once more to see that the ending repeats. The tests then compare lines, ending and error number.
 */
#include "input.h"

#include "tempdir.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using cadsim::InputLines;
using Got = InputLines::Got;

// The lines of a file as the reader gives them, and how it ended.
struct Read {
    std::vector<std::string> lines;
    Got end;
    int error;
};

Read ReadAll(const std::string& path, size_t maxLine = cadsim::kMaxScriptLine) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A failed open returns this as it stands: Got::Error with error 0, which no expected errno
    // matches.
    Read r{{}, Got::Error, 0};
    if (fd < 0) return r;
    InputLines in(fd, maxLine);
    std::string line;
    for (;;) {
        r.end = in.Next(line);
        if (r.end != Got::Line) break;
        r.lines.push_back(line);
    }
    r.error = in.Errno();
    // What ended the input ends it again.
    EXPECT_EQ(in.Next(line), r.end);
    close(fd);
    return r;
}

TEST(InputLines, LinesEndAtLineFeedsAndTheLastNeedsNone) {
    TempDir dir;
    // The mark's literals are split because a hex escape would swallow a following "a" or "b" as
    // another digit. The zero-byte texts carry explicit lengths, since a plain C string would stop
    // at the zero.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", "", {}},
        {"one line", "a\n", {"a"}},
        {"no line end at the end", "a\nb", {"a", "b"}},
        {"empty lines", "\n\n", {"", ""}},
        {"a carriage return stays", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"a byte-order mark is skipped",
         "\xEF\xBB\xBF"
         "a\n\xEF\xBB\xBF"
         "b",
         {"a", "\xEF\xBB\xBF"
               "b"}},
        {"a byte-order mark alone", "\xEF\xBB\xBF", {""}},
        {"a zero byte is a byte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"a line longer than a read",
         std::string(200000, 'x') + "\ny",
         {std::string(200000, 'x'), "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadAll(dir.WriteFile("in.txt", c.text));
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.end, Got::End);
    }
}

TEST(InputLines, AFailedReadAndALineBeyondTheLimitAreErrors) {
    TempDir dir;
    const Read folder = ReadAll(dir.PathOf(""));
    EXPECT_EQ(folder.end, Got::Error);
    EXPECT_EQ(folder.error, EISDIR);

    // The lines before the long one are read; a line of the limit's length is still a line.
    const Read limit = ReadAll(dir.WriteFile("long.txt", "ab\n" + std::string(10, 'x') + "\n" +
                                                             std::string(11, 'y') + "\nz\n"),
                               10);
    // With a limit of 10, the ten x's pass, the eleven y's end the reading, and "z" is not
    // reached.
    EXPECT_EQ(limit.lines, (std::vector<std::string>{"ab", std::string(10, 'x')}));
    EXPECT_EQ(limit.end, Got::Error);
    EXPECT_EQ(limit.error, EFBIG);

    // This device gives zero bytes without end or line feed, so only the limit of 1048576 stops
    // the read.
    const Read endless = ReadAll("/dev/zero", 1 << 20);
    EXPECT_TRUE(endless.lines.empty());
    EXPECT_EQ(endless.error, EFBIG);
}

} // namespace
