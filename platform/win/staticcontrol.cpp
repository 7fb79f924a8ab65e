// Static texts and frames, and the text painting the controls share. A static
// without SS_NOTIFY is transparent to the mouse (its parent gets the clicks);
// with it a click sends STN_CLICKED.
#include "winwindow.h"

namespace winimpl {

void PaintText(HWND window, UINT ctlColor, UINT format) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    if (!dc) return;
    std::u16string text;
    HFONT font = nullptr;
    With(window, [&](Window& w) {
        text = w.text;
        font = w.font;
    });
    // The control's font first, so that the parent's WM_CTLCOLOR... handler
    // may select another one for the text, as on Windows.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    HWND parent = GetParent(window);
    auto brush = reinterpret_cast<HBRUSH>(parent ? SendMessageW(parent, ctlColor,
                                                                reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(window))
                                                 : 0);
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(
            window, ctlColor, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
    if (!text.empty()) DrawTextW(dc, text.c_str(), -1, &client, format);
    if (old) SelectObject(dc, old);
    EndPaint(window, &ps);
}

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFontMessage(window, message, wParam, result)) return result;
    DWORD style = 0;
    With(window, [&](Window& w) { style = w.style; });
    switch (message) {
    case WM_NCHITTEST:
        return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONUP:
        if (style & SS_NOTIFY) NotifyParent(window, STN_CLICKED);
        return 0;
    case WM_PAINT: {
        const DWORD type = style & SS_TYPEMASK;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
            type == SS_LEFTNOWORDWRAP) {
            UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
            if (type == SS_CENTER) format |= DT_CENTER;
            if (type == SS_RIGHT) format |= DT_RIGHT;
            format |=
                (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) ? DT_SINGLELINE : DT_WORDBREAK;
            PaintText(window, WM_CTLCOLORSTATIC, format);
            return 0;
        }
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(window, &ps);
        RECT client{};
        GetClientRect(window, &client);
        FrameRect(dc, &client, GetSysColorBrush(COLOR_3DSHADOW));
        EndPaint(window, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace winimpl
