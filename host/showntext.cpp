#include "showntext.h"

#include <cstdio>

namespace cadsim {
namespace {

// The length of the valid UTF-8 sequence at `pos` (1 to 4) with its code point; 0 when the
// bytes there are no such sequence (a stray byte, an overlong form, a surrogate, past U+10FFFF).
size_t Utf8Sequence(std::string_view text, size_t pos, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Controls, line and paragraph separators, the marks that reorder a terminal's text and the
// byte-order mark.
bool IsShownAsBytes(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void AppendBytes(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
        out += escape;
    }
}

} // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        const size_t length = Utf8Sequence(text, pos, code);
        const size_t taken = length ? length : 1;
        if (length && !IsShownAsBytes(code))
            out.append(text.substr(pos, taken));
        else
            AppendBytes(out, text.substr(pos, taken));
        pos += taken;
    }
    return out;
}

std::string ShownText(std::string_view text) {
    if (text.size() <= kShownLength) return PrintableText(text);
    size_t end = 0;
    for (;;) {
        char32_t code = 0;
        const size_t length = Utf8Sequence(text, end, code);
        const size_t taken = length ? length : 1;
        if (end + taken > kShownLength) break;
        end += taken;
    }
    return PrintableText(text.substr(0, end)) + "...";
}

std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

} // namespace cadsim
