// The rich-edit control: one character format, and pages of its text laid out and drawn by the
// layer's metrics rule (richedit.h).
#include "richedit.h"
#include "gdiimpl.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <cstring>

namespace {

using winimpl::Window;

// The character format: the font as a LOGFONT whose height is in twips.
struct RichEditState : winimpl::ControlState {
    // Until a font or format message arrives, the format is the stock GUI font. Its pixel height
    // becomes twips at 96 pixels per inch, 15 twips a pixel, so 16 pixels are stored as 240. This
    // record is therefore not a valid GDI font until FormatRange rescales lfHeight.
    LOGFONTW font = [] {
        LOGFONTW f = winimpl::FontRecord(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        f.lfHeight = MulDiv(winimpl::MetricsOf(f).charHeight, 1440, 96);
        return f;
    }();
};

RichEditState& State(Window& w) {
    return winimpl::ControlOf<RichEditState>(w);
}

// Replaces the whole format, not just the face and size: bold, italic and the character set come
// from the new font too. A null handle selects the stock system font.
void SetFontMessage(HWND edit, HFONT font) {
    LOGFONTW f = winimpl::FontRecord(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    f.lfHeight = MulDiv(winimpl::MetricsOf(f).charHeight, 1440, 96);
    winimpl::With(edit, [&](Window& w) { State(w).font = f; });
}

// Fields that dwMask doesn't name keep their old value, so a caller can change the face without
// touching the size.
template <class Char> void ApplyFormat(LOGFONTW& f, const CharFormatT<Char>& cf) {
    // The mask says whether to touch the field and the effect bit says what to set. Italic in the
    // mask with its bit clear turns italic off.
    auto effect = [&](DWORD mask, DWORD bit, BYTE& field) {
        if (cf.dwMask & mask) field = (cf.dwEffects & bit) ? 1 : 0;
    };
    effect(CFM_ITALIC, CFE_ITALIC, f.lfItalic);
    effect(CFM_UNDERLINE, CFE_UNDERLINE, f.lfUnderline);
    effect(CFM_STRIKEOUT, CFE_STRIKEOUT, f.lfStrikeOut);
    if (cf.dwMask & CFM_BOLD) f.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    if (cf.dwMask & CFM_SIZE) f.lfHeight = cf.yHeight;
    if (cf.dwMask & CFM_CHARSET) f.lfCharSet = cf.bCharSet;
    if (cf.dwMask & CFM_FACE) {
        f.lfPitchAndFamily = cf.bPitchAndFamily;
        // The search stops at LF_FACESIZE, so a name that fills the array without a terminator is
        // not read past its end.
        const size_t n =
            std::find(cf.szFaceName, cf.szFaceName + LF_FACESIZE, Char(0)) - cf.szFaceName;
        if constexpr (sizeof(Char) == 2)
            winimpl::CopyText(std::u16string_view(cf.szFaceName, n), f.lfFaceName, LF_FACESIZE);
        else
            winimpl::CopyText(winimpl::Utf8ToUtf16(std::string_view(cf.szFaceName, n)),
                              f.lfFaceName, LF_FACESIZE);
    }
}

// The inverse of ApplyFormat. The caller's cbSize is saved across the memset, and its dwMask is
// overwritten because every listed field is reported.
template <class Char> void FillFormat(const LOGFONTW& f, CharFormatT<Char>& cf) {
    const UINT size = cf.cbSize;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = size;
    cf.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_CHARSET;
    // Weight is reduced to one bit here: 600 reads back as not bold, 700 and above as bold.
    cf.dwEffects = (f.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (f.lfItalic ? CFE_ITALIC : 0) |
                   (f.lfUnderline ? CFE_UNDERLINE : 0) | (f.lfStrikeOut ? CFE_STRIKEOUT : 0) |
                   CFE_AUTOCOLOR;
    cf.yHeight = f.lfHeight;
    cf.bCharSet = f.lfCharSet;
    cf.bPitchAndFamily = f.lfPitchAndFamily;
    if constexpr (sizeof(Char) == 2)
        winimpl::CopyText(f.lfFaceName, cf.szFaceName, LF_FACESIZE);
    else
        winimpl::CopyText(winimpl::Utf16ToUtf8(f.lfFaceName), cf.szFaceName, LF_FACESIZE);
}

LRESULT CharFormat(HWND edit, LPARAM lParam, bool set) {
    if (!lParam) return FALSE;
    // Only cbSize is read before the layout is known. It is the first field in both forms, whose
    // sizes differ through the width of the face name.
    const UINT size = *reinterpret_cast<const UINT*>(lParam);
    bool ok = false;
    winimpl::With(edit, [&](Window& w) {
        LOGFONTW& f = State(w).font;
        if (size == sizeof(CHARFORMATW)) {
            auto* cf = reinterpret_cast<CHARFORMATW*>(lParam);
            set ? ApplyFormat(f, *cf) : FillFormat(f, *cf);
            ok = true;
        } else if (size == sizeof(CHARFORMATA)) {
            auto* cf = reinterpret_cast<CHARFORMATA*>(lParam);
            set ? ApplyFormat(f, *cf) : FillFormat(f, *cf);
            ok = true;
        }
    });
    // Stays FALSE unless the callback ran and the size matched one of the two layouts.
    return ok ? TRUE : FALSE;
}

bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The end of the line that starts at `start`: after the last blank that lets the line fit
// `width`, after its line break, or (a word wider than the line) after the characters that
// fit, at least one.
size_t LineEnd(const winimpl::FontMetrics& m, std::u16string_view text, size_t start, int width) {
    // `fits` is the end of the characters that fit and `blank` the position after the last blank.
    // `blanks` holds the width of blanks not yet charged to `used`.
    size_t fits = start, blank = 0;
    int used = 0, blanks = 0;
    for (size_t i = start; i < text.size(); ++i) {
        // A break ends the line whatever its width. CR LF counts as one break, so the next line
        // starts two units on, not at the LF.
        if (IsBreak(text[i]))
            return i + 1 + (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n');
        if (text[i] == u' ') {
            blank = i + 1;
            blanks += winimpl::CharWidth(m, u' '); // room only when a word follows
            continue;
        }
        used += blanks + winimpl::CharWidth(m, text[i]);
        blanks = 0;
        // With 600 pixels, "alpha beta gamma" uses 570; the blank and "d" make 627, so the line
        // ends after the blank, at 17. Without a blank it ends at `fits`. The minimum of start + 1
        // keeps FormatRange's loop advancing when not even one character fits.
        if (used > width) return blank > start ? blank : std::max(fits, start + 1);
        fits = i + 1;
    }
    return text.size();
}

// The line without its blanks and line break at the end.
std::u16string_view Shown(std::u16string_view line) {
    while (!line.empty() && (line.back() == u' ' || IsBreak(line.back())))
        line.remove_suffix(1);
    return line;
}

LRESULT FormatRange(HWND edit, BOOL render, FORMATRANGE* range) {
    if (!range) return 0;
    std::u16string text;
    LOGFONTW font{};
    // The text and format are copied out, and the layout below works on these copies.
    winimpl::With(edit, [&](Window& w) {
        text = w.text;
        font = State(w).font;
    });
    const int dpiX = GetDeviceCaps(range->hdc, LOGPIXELSX),
              dpiY = GetDeviceCaps(range->hdc, LOGPIXELSY);
    // Leaves before rc is changed, and before dpiY is used as a divisor.
    if (dpiX <= 0 || dpiY <= 0) return 0;
    const long size = static_cast<long>(text.size());
    const long first = std::clamp<long>(range->chrg.cpMin, 0, size);
    // A negative cpMax means the end of the text. One below cpMin is raised to it, which gives an
    // empty range.
    const long last =
        range->chrg.cpMax < 0 ? size : std::clamp<long>(range->chrg.cpMax, first, size);
    const RECT box{MulDiv(range->rc.left, dpiX, 1440), MulDiv(range->rc.top, dpiY, 1440),
                   MulDiv(range->rc.right, dpiX, 1440), MulDiv(range->rc.bottom, dpiY, 1440)};
    // A negative lfHeight asks for a character height. The minimum of 1 matters because 0 would
    // select a default size. At 600 dots per inch, 180 twips give -75.
    font.lfHeight = -std::max(1, MulDiv(std::abs(font.lfHeight), dpiY, 1440));
    const winimpl::FontMetrics m = winimpl::MetricsOf(font);
    // Cut at the end only, so positions in `all` are still positions in the whole text and `at`
    // can be returned as it is.
    const std::u16string_view all = std::u16string_view(text).substr(0, static_cast<size_t>(last));
    HFONT drawn = render ? CreateFontIndirectW(&font) : nullptr;
    HGDIOBJ old = drawn ? SelectObject(range->hdc, drawn) : nullptr;
    size_t at = static_cast<size_t>(first);
    int y = box.top;
    // Only whole lines are placed. With lines of 90 pixels, a box of 125 takes one and leaves the
    // rest for the next call.
    while (at < all.size() && y + m.height <= box.bottom) {
        const size_t end = LineEnd(m, all, at, box.right - box.left);
        const std::u16string_view line = Shown(all.substr(at, end - at));
        RECT cell{box.left, y, box.right, y + m.height};
        // An empty line draws nothing but still moves y down below.
        if (render && !line.empty())
            DrawTextW(range->hdc, line.data(), static_cast<int>(line.size()), &cell,
                      DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
        at = end;
        y += m.height;
    }
    // The font must be deselected first, since GDI objects should not be deleted while selected
    // into a context.
    if (old) SelectObject(range->hdc, old);
    if (drawn) DeleteObject(drawn);
    // Measured from the original top in twips: two lines of 90 pixels at 600 dots per inch add
    // 432. If no line fitted, bottom equals top.
    range->rc.bottom = range->rc.top + MulDiv(y - box.top, 1440, dpiY);
    return static_cast<LRESULT>(at);
}

} // namespace

namespace winimpl {

LRESULT CALLBACK RichEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        SetFontMessage(edit, reinterpret_cast<HFONT>(wParam));
        return DefWindowProcW(edit, message, wParam, lParam);
    case EM_SETCHARFORMAT:
        return CharFormat(edit, lParam, true);
    case EM_GETCHARFORMAT:
        return CharFormat(edit, lParam, false);
    case EM_FORMATRANGE:
        return FormatRange(edit, static_cast<BOOL>(wParam), reinterpret_cast<FORMATRANGE*>(lParam));
    // Nothing is drawn, but BeginPaint validates the update region; without it WM_PAINT would keep
    // coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(edit, &ps);
        EndPaint(edit, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(edit, message, wParam, lParam);
    }
}

// The 8-bit form: character indices are bytes of the UTF-8 text.
LRESULT FormatRangeAnsi(HWND edit, WPARAM wParam, LPARAM lParam) {
    auto* range = reinterpret_cast<FORMATRANGE*>(lParam);
    std::u16string text;
    bool richEdit = false;
    With(edit, [&](Window& w) {
        text = w.text;
        richEdit = w.classProc == RichEditProc;
    });
    // Other classes use the number for messages of their own.
    if (!range || !richEdit) return SendMessageW(edit, EM_FORMATRANGE, wParam, lParam);
    const std::string utf8 = Utf16ToUtf8(text);
    // UTF-16 units before a byte index, and bytes before a unit index.
    auto units = [&](LONG bytes) {
        // Negative values pass unchanged, so -1 still means the end of the text.
        if (bytes < 0) return bytes;
        const size_t n = std::min<size_t>(static_cast<size_t>(bytes), utf8.size());
        // Converts the prefix and counts its units: in "Grüße Welt und mehr", byte 17 is unit 15,
        // as ü and ß take two bytes each.
        return static_cast<LONG>(Utf8ToUtf16(std::string_view(utf8).substr(0, n)).size());
    };
    // The converted indices go into a copy, so the caller's chrg keeps its byte values; only rc is
    // copied back.
    FORMATRANGE wide = *range;
    wide.chrg = {units(range->chrg.cpMin), units(range->chrg.cpMax)};
    const LRESULT at = SendMessageW(edit, EM_FORMATRANGE, wParam, reinterpret_cast<LPARAM>(&wide));
    range->rc = wide.rc;
    return static_cast<LRESULT>(
        Utf16ToUtf8(std::u16string_view(text).substr(0, static_cast<size_t>(at))).size());
}

} // namespace winimpl
