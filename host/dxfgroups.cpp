/*
 * Turns DXF text into checked groups. Next takes two lines from NextLine, parses the first as a
 * group code, looks its type up in a table and tests the second against that type. NextLine cuts
 * lines out of m_text, which is either the caller's whole text or the filled part of m_block; for
 * a file, Refill slides the unfinished line to the front and reads more behind it. Lines and
 * values are views into that storage, so a refill overwrites what earlier views showed.
 */
#include "dxfgroups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace cadsim {
namespace {

// Both ends are inclusive, so a single code such as 105 has first equal to last. The ranges in the
// table must not overlap, as the first match wins.
struct CodeRange {
    int first;
    int last;
    DxfType type;
};

// The group codes of DXF and the types of their values.
constexpr CodeRange kCodes[] = {
    {0, 9, DxfType::Text},        {10, 59, DxfType::Real},     {60, 79, DxfType::Int16},
    {90, 99, DxfType::Int32},     {100, 102, DxfType::Text},   {105, 105, DxfType::Text},
    {110, 149, DxfType::Real},    {160, 169, DxfType::Int64},  {170, 179, DxfType::Int16},
    {210, 239, DxfType::Real},    {270, 299, DxfType::Int16},  {300, 369, DxfType::Text},
    {370, 389, DxfType::Int16},   {390, 399, DxfType::Text},   {400, 409, DxfType::Int16},
    {410, 419, DxfType::Text},    {420, 429, DxfType::Int32},  {430, 439, DxfType::Text},
    {440, 459, DxfType::Int32},   {460, 469, DxfType::Real},   {470, 481, DxfType::Text},
    {999, 1009, DxfType::Text},   {1010, 1059, DxfType::Real}, {1060, 1070, DxfType::Int16},
    {1071, 1071, DxfType::Int32},
};

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Quoted(std::string_view text) {
    return "\"" + ShownDxfText(text) + "\"";
}

// A 64-bit value needs no test, since parsing into a long long has already rejected overflow. For
// Int16, 32767 passes and 32768 does not.
bool FitsType(long long value, DxfType type) {
    switch (type) {
    case DxfType::Int16:
        return value >= std::numeric_limits<int16_t>::min() &&
               value <= std::numeric_limits<int16_t>::max();
    case DxfType::Int32:
        return value >= std::numeric_limits<int32_t>::min() &&
               value <= std::numeric_limits<int32_t>::max();
    default:
        return true;
    }
}

DxfError LineTooLong(size_t line) {
    return DxfError(line, "the line is longer than " + std::to_string(kDxfMaxLine) + " characters");
}

const char* TypeName(DxfType type) {
    switch (type) {
    case DxfType::Real:
        return "a finite number";
    case DxfType::Int16:
        return "a 16-bit integer";
    case DxfType::Int32:
        return "a 32-bit integer";
    case DxfType::Int64:
        return "a 64-bit integer";
    case DxfType::Text:
        break;
    }
    return "a text";
}

} // namespace

std::string ShownDxfText(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string shown;
    for (const char c : text.substr(0, kShown)) {
        // Where char is signed, 0xE9 would be negative and print as FFFFFFE9; the cast gives \xE9,
        // which fits the small buffer below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    if (text.size() > kShown) shown += "...";
    return shown;
}

bool DxfTypeOf(int code, DxfType& type) {
    for (const CodeRange& range : kCodes) {
        if (code >= range.first && code <= range.last) {
            type = range.type;
            return true;
        }
    }
    // A code in a gap, such as 80, ends here with type left unchanged.
    return false;
}

bool ParseDxfReal(std::string_view text, double& value) {
    text = Trimmed(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // "1.5x" stops before the end and 1e999 is out of range; "inf" and "nan" do parse, hence the
    // finite test. A failed call may still have written value, so use it only on true.
    return !text.empty() && ec == std::errc() && end == last && std::isfinite(value);
}

bool ParseDxfInteger(std::string_view text, long long& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    return !text.empty() && ec == std::errc() && end == last;
}

double DxfGroup::Real() const {
    double v = 0.0;
    return ParseDxfReal(value, v) ? v : 0.0;
}

long long DxfGroup::Integer() const {
    long long v = 0;
    return ParseDxfInteger(value, v) ? v : 0;
}

std::string_view DxfGroup::Word() const {
    return Trimmed(value);
}

// The minimum holds the longest line with its CR and LF. Refill keeps at most kDxfMaxLine + 1
// bytes, so fread always has room for one more; a request for zero bytes would look like the end
// of the file.
DxfGroupReader::DxfGroupReader(std::FILE* file, size_t blockSize)
    : m_file(file), m_block(std::max(blockSize, kDxfMaxLine + 2), '\0') {}

bool DxfGroupReader::NextLine(std::string_view& line) {
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos && m_file) end = Refill();
    // After a final line end nothing is left, so "0\nEOF\n" gives two lines and no empty third. A
    // last line without LF is still returned.
    if (m_pos >= m_text.size()) return false;
    const size_t stop = end == std::string_view::npos ? m_text.size() : end;
    line = m_text.substr(m_pos, stop - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = stop + 1;
    ++m_line;
    // Refill lets 1024 bytes through because the last may be a CR; without one, the line is caught
    // here.
    if (line.size() > kDxfMaxLine) throw LineTooLong(m_line);
    // dxflib, as any reader of C strings, would end the value there.
    if (line.find('\0') != std::string_view::npos)
        throw DxfError(m_line, "the line holds a NUL byte");
    return true;
}

// Moves the start of a line that the block holds to its front and reads on behind it up to
// the line's end: the position of the end, npos when the file ends first.
size_t DxfGroupReader::Refill() {
    for (;;) {
        // m_pos is one past the text's end after a last line without LF, and a plain subtraction
        // would wrap around.
        const size_t rest = m_pos < m_text.size() ? m_text.size() - m_pos : 0;
        // More than the longest line and its carriage return, and still no line end.
        if (rest > kDxfMaxLine + 1) throw LineTooLong(m_line + 1);
        if (rest > 0) std::memmove(m_block.data(), m_text.data() + m_pos, rest);
        const size_t read = std::fread(m_block.data() + rest, 1, m_block.size() - rest, m_file);
        if (read == 0 && std::ferror(m_file)) throw DxfError(0, "the file cannot be read");
        m_text = std::string_view(m_block.data(), rest + read);
        m_pos = 0;
        if (read == 0) return std::string_view::npos;
        // The kept bytes are known to hold no LF, so the search starts at the new ones.
        const size_t end = m_text.find('\n', rest);
        if (end != std::string_view::npos) return end;
    }
}

bool DxfGroupReader::Next(DxfGroup& group) {
    std::string_view codeLine;
    if (!NextLine(codeLine)) return false;
    group.line = m_line;
    long long code = 0;
    DxfType type = DxfType::Text;
    // The range test comes before the narrowing to int.
    if (!ParseDxfInteger(codeLine, code) || code < 0 || code > 1071)
        throw DxfError(m_line, "a group code is expected, not " + Quoted(codeLine));
    group.code = static_cast<int>(code);
    if (!DxfTypeOf(group.code, type))
        throw DxfError(m_line, "the group code " + std::to_string(code) + " is not one of DXF's");
    // This call may refill the block, after which codeLine is stale; the messages from here on use
    // the parsed number.
    if (!NextLine(group.value))
        throw DxfError(m_line, "the file ends after the group code " + std::to_string(code) +
                                   ", without its value: it is truncated");
    // Any other record start, such as a LAYER, clears the flag, so its own 70 is held to 16 bits.
    if (group.code == 0) m_inTable = group.Word() == "TABLE";
    if (type == DxfType::Text) return true;
    // A table's count of entries (70) is only a hint that no reader since release 13 needs; a
    // table of more than 32767 entries has a count beyond 16 bits in other programs' files.
    if (m_inTable && group.code == 70) type = DxfType::Int32;
    bool ok = false;
    if (type == DxfType::Real) {
        double real = 0.0;
        ok = ParseDxfReal(group.value, real);
    } else {
        long long integer = 0;
        ok = ParseDxfInteger(group.value, integer) && FitsType(integer, type);
    }
    if (!ok)
        throw DxfError(m_line, "the value " + Quoted(group.value) + " of group code " +
                                   std::to_string(code) + " is not " + TypeName(type));
    return true;
}

} // namespace cadsim
