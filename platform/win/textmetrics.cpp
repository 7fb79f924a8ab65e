// The one text metrics rule of the layer (see wingdi.h).
#include "gdiimpl.h"

#include <algorithm>

namespace winimpl {

FontMetrics MetricsOf(const LOGFONTW& font) {
    int h = 11;
    if (font.lfHeight < 0) h = -font.lfHeight;
    if (font.lfHeight > 0) h = font.lfHeight - font.lfHeight / 6;
    h = std::max(h, 1);
    FontMetrics m{};
    m.charHeight = h;
    m.height = h + h / 5;
    m.descent = h / 4;
    m.ascent = m.height - m.descent;
    m.internalLeading = h / 5;
    m.averageWidth = (h + 1) / 2 + (font.lfWeight >= FW_SEMIBOLD ? 1 : 0);
    m.fixedPitch = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    m.maxWidth = m.fixedPitch ? m.averageWidth : m.averageWidth * 3 / 2;
    return m;
}

int CharWidth(const FontMetrics& m, char32_t ch) {
    if (m.fixedPitch) return m.averageWidth;
    constexpr std::u32string_view narrow = U" .,;:'!|ijltfI()[]";
    constexpr std::u32string_view wide = U"mwMW@%";
    if (narrow.find(ch) != std::u32string_view::npos) return (m.averageWidth + 1) / 2;
    if (wide.find(ch) != std::u32string_view::npos) return m.averageWidth * 3 / 2;
    return m.averageWidth;
}

int TextWidth(const FontMetrics& m, std::u16string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        const bool pair = ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        width += CharWidth(m, ch);
    }
    return width;
}

} // namespace winimpl
