// The group lines of an ASCII DXF file, split and checked before anything else sees them.
//
// A DXF file is a sequence of groups of two lines each: a group code (an integer) and a value
// whose type the code fixes (text, real, 16, 32 or 64-bit integer; booleans are 16-bit). The reader
// splits the text at LF or CRLF, counts lines from 1 and checks each group: the code must be one
// that DXF defines, a real must parse whole with std::from_chars and be finite, an integer must
// parse whole and fit its type (a table's count of entries may be 32 bits wide, as other
// programs write it for a table of more than 32767 entries), no line may be longer than
// dxflib's line buffer and none may hold a NUL byte (which would end a C string there). Every
// failure is a DxfError that names the line; nothing is ever read past one.
//
// The groups come from a text in memory or straight from a file, a block at a time, so that a
// file of any size is read with a block's memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cadsim {

// A damaged or unreadable drawing file: the message and the line it concerns (0 for the file
// as a whole).
class DxfError : public std::runtime_error {
public:
    DxfError(size_t line, const std::string& message) : std::runtime_error(message), m_line(line) {}
    size_t line() const { return m_line; }

private:
    size_t m_line;
};

enum class DxfType { Text, Real, Int16, Int32, Int64 };

// The value type of a group code; false for a code that DXF does not define.
bool DxfTypeOf(int code, DxfType& type);

// The longest line dxflib reads whole (it loops on a longer one).
constexpr size_t kDxfMaxLine = 1023;
// A file is read this many bytes at a time, many lines and at least the longest one.
constexpr size_t kDxfBlockSize = 1 << 16;
static_assert(kDxfBlockSize >= kDxfMaxLine + 2);

struct DxfGroup {
    int code = 0;
    std::string_view value; // the value line without its line end
    size_t line = 0;        // the line of the group code, from 1

    // The value of a checked real or integer group (0 for a text).
    double Real() const;
    long long Integer() const;
    // The value without the blanks around it (names of sections, entities and subclasses).
    std::string_view Word() const;
    bool Is(int c, std::string_view word) const { return code == c && Word() == word; }
};

class DxfGroupReader {
public:
    // Reads the groups of the text.
    explicit DxfGroupReader(std::string_view text) : m_text(text) {}
    // Reads the groups of the file from where it stands to its end, `blockSize` bytes at a
    // time (at least kDxfMaxLine + 2); the file stays the caller's. A group's value then stays
    // valid only until the next call of Next.
    explicit DxfGroupReader(std::FILE* file, size_t blockSize = kDxfBlockSize);
    DxfGroupReader(const DxfGroupReader&) = delete;
    DxfGroupReader& operator=(const DxfGroupReader&) = delete;

    // The next group; false at the end of the text. DxfError for a code line without a value
    // line, a code that is not a number or that DXF does not define, a value that does not
    // parse as its type, a line longer than kDxfMaxLine and a line with a NUL byte; from a file
    // also for a failed read (line 0).
    bool Next(DxfGroup& group);
    // The lines read so far.
    size_t Lines() const { return m_line; }

private:
    bool NextLine(std::string_view& line);
    size_t Refill();

    std::string_view m_text; // from a file: what the block holds
    size_t m_pos = 0;
    size_t m_line = 0;
    std::FILE* m_file = nullptr;
    std::string m_block;
    bool m_inTable = false; // in a TABLE record, whose count may pass 16 bits
};

// A text of the file as a message shows it: its first 40 bytes, printable ASCII as it stands and
// every other byte as \xNN, so that no byte of a file reaches the terminal as a control.
std::string ShownDxfText(std::string_view text);

// The value of a real or integer text, whole and finite; false for anything else.
bool ParseDxfReal(std::string_view text, double& value);
bool ParseDxfInteger(std::string_view text, long long& value);

} // namespace cadsim
