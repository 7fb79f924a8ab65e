// The one text metrics rule of the layer (see wingdi.h).
#include "gdiimpl.h"

#include <algorithm>
#include <string_view>

namespace winimpl {

// Derives every figure from one character height with whole-number arithmetic, so the same font
// gives the same layout everywhere. Height 0 means 11: line height 13, descent 2, ascent 11,
// average width 6.
FontMetrics MetricsOf(const LOGFONTW& font) {
    int h = 11;
    if (font.lfHeight < 0) h = -font.lfHeight;
    // A positive height is that of the whole line, so the leading is taken off first: 12 gives 10,
    // and 10 + 10 / 5 is 12 again.
    if (font.lfHeight > 0) h = font.lfHeight - font.lfHeight / 6;
    h = std::max(h, 1);
    FontMetrics m{};
    m.charHeight = h;
    m.height = h + h / 5;
    m.descent = h / 4;
    // Taken as the remainder, so ascent and descent add up to the height despite rounding.
    m.ascent = m.height - m.descent;
    m.internalLeading = h / 5;
    m.averageWidth = (h + 1) / 2 + (font.lfWeight >= FW_SEMIBOLD ? 1 : 0);
    m.fixedPitch = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    m.maxWidth = m.fixedPitch ? m.averageWidth : m.averageWidth * 3 / 2;
    return m;
}

namespace {

enum class Kind : unsigned char { Average, Narrow, Wide };

// The kind of every character below 128; every other one is average.
struct Kinds {
    Kind ascii[128] = {};
    constexpr Kinds() {
        for (char c : std::string_view(" .,;:'!|ijltfI()[]"))
            ascii[static_cast<unsigned char>(c)] = Kind::Narrow;
        for (char c : std::string_view("mwMW@%"))
            ascii[static_cast<unsigned char>(c)] = Kind::Wide;
    }
};
constexpr Kinds kKinds;

} // namespace

int CharWidth(const FontMetrics& m, char32_t ch) {
    if (m.fixedPitch || ch >= 128) return m.averageWidth;
    switch (kKinds.ascii[ch]) {
    case Kind::Narrow:
        // Half the average, rounded up, so it stays at least 1: an average of 6 gives 3, and a
        // wide character gets 9.
        return (m.averageWidth + 1) / 2;
    case Kind::Wide:
        return m.averageWidth * 3 / 2;
    default:
        return m.averageWidth;
    }
}

int TextWidth(const FontMetrics& m, std::u16string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        // The bounds test comes before the look at the next unit, so a lone high surrogate at the
        // end is measured by itself.
        const bool pair = ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) {
            // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600: one character and one width
            // for two units.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        width += CharWidth(m, ch);
    }
    return width;
}

} // namespace winimpl
