#include "ovpointline.h"

#include <algorithm>
#include <charconv>

namespace {

// More than any number takes: "-1.797693134862315e+308" has 23 characters, an integer at
// most 20.
constexpr size_t kLongestNumber = 24;

// The text of a number field: to_chars with 16 significant digits in the general form is
// printf's "%.16g" in the "C" locale, exponent form ("1e-07", "-1e+16") and "-0" included.
std::string_view NumberText(const OvPointValue& value, char (&buffer)[kLongestNumber + 8]) {
    char* end = buffer;
    switch (value.kind) {
    case eOvValueReal:
        end = std::to_chars(buffer, buffer + sizeof buffer, value.real, std::chars_format::general,
                            16)
                  .ptr;
        break;
    case eOvValueSigned:
    case eOvValueUnsigned: // both held in a long long
        end = std::to_chars(buffer, buffer + sizeof buffer, value.integer).ptr;
        break;
    default:
        break;
    }
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

bool IsNumber(const OvPointValue& value) {
    return value.kind == eOvValueReal || value.kind == eOvValueSigned ||
           value.kind == eOvValueUnsigned;
}

// One blank, then the text padded to the width: on the right for a left-adjusted field.
void AppendField(std::string& text, int width, bool left, std::string_view field,
                 std::string_view before = {}, std::string_view after = {}) {
    const size_t length = before.size() + field.size() + after.size();
    const size_t padding = length < static_cast<size_t>(width) ? width - length : 0;
    text += ' ';
    if (!left) text.append(padding, ' ');
    text.append(before).append(field).append(after);
    if (left) text.append(padding, ' ');
}

} // namespace

OvPointLineWriter::OvPointLineWriter(const OvPointFormat& format) {
    for (const OvPointColumn* entry : PointColumnsOf(format))
        if (entry->value) m_columns.push_back(entry);
}

bool OvPointLineWriter::CanWrite(const OvPoint& point, size_t longest) const {
    size_t bound = 0; // at least the line's length
    for (const OvPointColumn* column : m_columns) {
        const OvPointValue value = column->value(point);
        if (!IsWritable(value)) return false;
        const size_t length = IsNumber(value) ? kLongestNumber : value.text.size() + 2;
        bound += 1 + std::max(length, static_cast<size_t>(column->width));
    }
    if (bound <= longest) return true;
    std::string line;
    Append(line, point);
    return line.size() <= longest;
}

bool OvPointLineWriter::Append(std::string& text, const OvPoint& point) const {
    char buffer[kLongestNumber + 8];
    for (const OvPointColumn* column : m_columns) {
        const OvPointValue value = column->value(point);
        if (!IsWritable(value)) return false;
        switch (value.kind) {
        case eOvValueQuoted:
            AppendField(text, column->width, true, value.text, "\"", "\"");
            break;
        case eOvValueText:
        case eOvValueWord:
            AppendField(text, column->width, false, value.text);
            break;
        default:
            AppendField(text, column->width, false, NumberText(value, buffer));
            break;
        }
    }
    return true;
}
