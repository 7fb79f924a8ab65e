#include "dxftext.h"

#include <cstdint>
#include <cstdio>

namespace cadsim {
namespace {

void AppendCodePoint(std::u16string& out, uint32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The number of continuation bytes after a lead byte; -1 for a byte that cannot lead.
int ContinuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead >> 5) == 0x06) return 1;
    if ((lead >> 4) == 0x0E) return 2;
    if ((lead >> 3) == 0x1E) return 3;
    return -1;
}

// Strict UTF-8 (no overlong forms, no surrogates); false for anything else.
bool DecodeUtf8(std::string_view text, std::u16string& out) {
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = ContinuationBytes(lead);
        if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) return false;
        uint32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        AppendCodePoint(out, c);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The character of an escape \U+XXXX at position i; -1 when there is none.
int EscapeAt(const std::u16string& text, size_t i) {
    if (text.size() - i < 7 || text[i] != u'\\' || (text[i + 1] != u'U' && text[i + 1] != u'u') ||
        text[i + 2] != u'+')
        return -1;
    int value = 0;
    for (size_t k = 3; k < 7; ++k) {
        const int digit = HexDigit(text[i + k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The control character of a caret pair ^X at position i (^@ to ^_, and ^? for DEL), a caret
// for "^ "; -1 for any other caret, which stays as it is.
int CaretAt(const std::u16string& text, size_t i) {
    if (text[i] != u'^' || i + 1 >= text.size()) return -1;
    const char16_t next = text[i + 1];
    if (next >= u'@' && next <= u'_') return next - u'@';
    if (next == u'?') return 0x7F;
    if (next == u' ') return u'^';
    return -1;
}

std::u16string ResolveEscapes(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const int escaped = EscapeAt(text, i); escaped >= 0) {
            out.push_back(static_cast<char16_t>(escaped));
            i += 6;
        } else if (const int control = CaretAt(text, i); control >= 0) {
            out.push_back(static_cast<char16_t>(control));
            i += 1;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

bool DecodeDxfText(std::string_view text, const DxfCodePage* codePage, std::u16string& out) {
    std::u16string decoded;
    if (codePage) {
        if (!codePage->Decode(text, decoded)) {
            out.clear();
            return false;
        }
    } else if (!DecodeUtf8(text, decoded)) {
        static const DxfCodePage cp1252("ANSI_1252");
        decoded.clear();
        cp1252.Decode(text, decoded);
    }
    out = decoded.find_first_of(u"\\^") == std::u16string::npos ? std::move(decoded)
                                                                : ResolveEscapes(decoded);
    return true;
}

std::u16string DecodeDxfText(std::string_view text) {
    std::u16string out;
    DecodeDxfText(text, nullptr, out);
    return out;
}

std::string EncodeDxfText(const std::u16string& text, const DxfCodePage& codePage) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A backslash that would read as the start of an escape is escaped itself.
        const bool escapeLike = c == u'\\' && EscapeAt(text, i) >= 0;
        // A surrogate pair is one character.
        const size_t length = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() &&
                                      text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000
                                  ? 2
                                  : 1;
        if (c == u'^') {
            out += "^ "; // a caret alone would read as the start of a caret pair
        } else if (((c >= 0x20 && c < 0x7F) || c == u'\t') && !escapeLike) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7F) {
            out.push_back('^');
            out.push_back(c == 0x7F ? '?' : static_cast<char>(c + 0x40));
        } else if (escapeLike ||
                   !codePage.Encode(std::u16string_view(text).substr(i, length), out)) {
            for (size_t k = 0; k < length; ++k) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\U+%04X",
                              static_cast<unsigned>(text[i + k]));
                out += escape;
            }
        }
        i += length - 1;
    }
    return out;
}

namespace {

// The character of a control code %%c, %%d, %%p or %%% at position i; 0 when there is none.
char16_t ControlCodeAt(const std::u16string& text, size_t i) {
    if (text.size() - i < 3 || text[i] != u'%' || text[i + 1] != u'%') return 0;
    switch (text[i + 2]) {
    case u'c':
    case u'C':
        return u'\u00D8';
    case u'd':
    case u'D':
        return u'\u00B0';
    case u'p':
    case u'P':
        return u'\u00B1';
    case u'%':
        return u'%';
    default:
        return 0;
    }
}

// The characters of a multibyte escape \M+nXXXX at position i, appended; false when there is
// none or its bytes are no character of its code page.
bool MultibyteEscapeAt(const std::u16string& text, size_t i, std::u16string& out) {
    if (text.size() - i < 8 || text[i] != u'\\' || (text[i + 1] != u'M' && text[i + 1] != u'm') ||
        text[i + 2] != u'+' || text[i + 3] > 0x7F)
        return false;
    const DxfCodePage* page = DxfCodePage::OfMultibyteEscape(static_cast<char>(text[i + 3]));
    if (!page) return false;
    int value = 0;
    for (size_t k = 4; k < 8; ++k) {
        const int digit = HexDigit(text[i + k]);
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
    return page->Decode(std::string_view(bytes, 2), out);
}

} // namespace

std::u16string DisplayedDxfText(const std::u16string& text) {
    if (text.find_first_of(u"%\\") == std::u16string::npos) return text;
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const char16_t c = ControlCodeAt(text, i)) {
            shown.push_back(c);
            i += 2;
        } else if (MultibyteEscapeAt(text, i, shown)) {
            i += 7;
        } else {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

} // namespace cadsim
