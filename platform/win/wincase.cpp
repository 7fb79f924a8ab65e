/*
 * Changes the case of text and compares text by fixed tables, without a locale, for ASCII, Latin-1
 * and Latin Extended-A; other characters pass through unchanged. UpperCase and LowerCase map one
 * code point, MakeUpper and MakeLower run them over a string in place, and CompareNoCase folds
 * copies of both texts before CompareUnits orders them. The mappings keep the length of a text, in
 * UTF-16 units as in UTF-8 bytes.
 */
#include "wincase.h"

namespace {

// Pairs of Latin Extended-A in which the upper case has the even code point
// (or the odd one for the ranges marked so).
struct PairRange {
    char32_t first, last;
    bool upperIsOdd;
};
// Both bounds are inclusive. U+0130, U+0131, U+0138, U+0149 and U+017F are in no range and so keep
// their value; U+0178 is left out because its partner is U+00FF.
constexpr PairRange kPairs[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},
};

bool IsUpperOfPair(char32_t c, bool upperIsOdd) {
    return ((c & 1) != 0) == upperIsOdd;
}

template <class Map> void MapUtf8(std::string& text, Map map) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            text[i] = static_cast<char>(map(lead));
            continue;
        }
        // Only two-byte sequences up to U+017F can change (lead bytes C2 to C5).
        if (lead < 0xC2 || lead > 0xC5 || i + 1 >= text.size()) continue;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((next & 0xC0) != 0x80) continue;
        // For example C3 A9 gives (3 << 6) | 0x29 = 0xE9; upper case makes it 0xC9, written back
        // as C3 89.
        const char32_t c = map(((lead & 0x1F) << 6) | (next & 0x3F));
        text[i] = static_cast<char>(0xC0 | (c >> 6));
        text[i + 1] = static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
}

template <class Char>
int CompareUnits(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    using Unit = std::make_unsigned_t<Char>;
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Plain char may be signed; without the cast a UTF-8 byte from 0x80 up could sort before
        // ASCII.
        const Unit x = static_cast<Unit>(a[i]), y = static_cast<Unit>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

namespace winimpl {

char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    for (const PairRange& r : kPairs)
        if (c >= r.first && c <= r.last && !IsUpperOfPair(c, r.upperIsOdd)) return c - 1;
    return c;
}

char32_t LowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    for (const PairRange& r : kPairs)
        if (c >= r.first && c <= r.last && IsUpperOfPair(c, r.upperIsOdd)) return c + 1;
    return c;
}

void MakeUpper(std::u16string& text) {
    for (char16_t& u : text)
        u = static_cast<char16_t>(UpperCase(u));
}
void MakeLower(std::u16string& text) {
    for (char16_t& u : text)
        u = static_cast<char16_t>(LowerCase(u));
}
void MakeUpper(std::string& text) {
    MapUtf8(text, UpperCase);
}
void MakeLower(std::string& text) {
    MapUtf8(text, LowerCase);
}

int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
    return CompareUnits(a, b);
}

int CompareOrdinal(std::string_view a, std::string_view b) {
    return CompareUnits(a, b);
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    std::u16string x(a), y(b);
    // Folding to upper case also decides the order: "a" becomes 0x41 and sorts before "_" (0x5F),
    // which lower case 0x61 would not.
    MakeUpper(x);
    MakeUpper(y);
    return CompareUnits<char16_t>(x, y);
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::string x(a), y(b);
    MakeUpper(x);
    MakeUpper(y);
    return CompareUnits<char>(x, y);
}

} // namespace winimpl
