// Window rectangles, the non-client frame, visibility, enabled state and the
// invalid state that drives painting.
#include "gdiimpl.h"
#include "winqueue.h"
#include "winwindow.h"

#include <algorithm>

namespace {

using winimpl::Window;

// Pixel sizes used both for the frame calculation and for the answers of GetSystemMetrics, so a
// program that computes with the metrics gets the same layout.
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kThickFrame = 4;
constexpr int kEdge = 2;
constexpr int kCaption = 19;

// The frame width on each side and the caption height for the styles.
struct NonClient {
    // Counted once per side, so a window's width and height each lose twice this value.
    int side;
    int caption;
};

// The frame kinds exclude each other and the thickest wins, while the two edge styles add to it. A
// captioned window with a client edge has 3 + 2 = 5 on a side; with WS_THICKFRAME added it has 4 +
// 2 = 6.
NonClient NonClientOf(DWORD style, DWORD exStyle) {
    int side = 0;
    if (style & WS_THICKFRAME)
        side = kThickFrame;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        side = kDialogFrame;
    else if (style & WS_BORDER)
        side = kBorder;
    if (exStyle & WS_EX_CLIENTEDGE) side += kEdge;
    if (exStyle & WS_EX_STATICEDGE) side += kBorder;
    // WS_CAPTION consists of the WS_BORDER and WS_DLGFRAME bits, so the whole mask is compared. A
    // test for non-zero would give a caption to a window with a plain border.
    return {side, (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0};
}

LPARAM SizeParam(const RECT& r) {
    // Width goes into the low word and height into the high word, as WM_SIZE expects, so each is
    // cut to 16 bits.
    return MAKELPARAM(static_cast<WORD>(r.right - r.left), static_cast<WORD>(r.bottom - r.top));
}

} // namespace

namespace winimpl {

RECT ClientRectOf(const Window& w) {
    const NonClient nc = NonClientOf(w.style, w.exStyle);
    // A window smaller than its frame gets an empty client area and never a negative one: 30 by 20
    // with a caption gives 24 by 0, since 20 - 6 - 19 is below zero.
    const LONG width = std::max<LONG>(0, w.rect.right - w.rect.left - 2 * nc.side);
    const LONG height = std::max<LONG>(0, w.rect.bottom - w.rect.top - 2 * nc.side - nc.caption);
    return {0, 0, width, height};
}

POINT ClientOriginOnScreen(HWND window) {
    // Held for the whole climb, so that no parent can change or vanish between two steps.
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    POINT origin{0, 0};
    // A child's rectangle is relative to its parent's client area, so the offsets of all levels
    // add up. The climb ends at the first window without WS_CHILD, whose rectangle is in screen
    // coordinates. For an unknown handle the loop does not run and the result is 0, 0.
    for (Window* w = Lookup(window); w; w = (w->style & WS_CHILD) ? Lookup(w->parent) : nullptr) {
        const NonClient nc = NonClientOf(w->style, w->exStyle);
        origin.x += w->rect.left + nc.side;
        origin.y += w->rect.top + nc.side + nc.caption;
    }
    return origin;
}

void InvalidateWindow(HWND window, const RECT* rect, bool erase) {
    DWORD owner = 0;
    With(window, [&](Window& w) {
        // Counted before the redraw check, so requests are counted even while redrawing is off.
        ++w.counts.invalidates;
        if (!w.redraw) return;
        const RECT client = ClientRectOf(w);
        RECT r = rect ? *rect : client;
        // Keeps the area within the client rectangle; a request wholly outside it becomes an empty
        // rectangle.
        IntersectRect(&r, &r, &client);
        // The invalid area is one bounding rectangle, so two distant areas also mark what lies
        // between them. The old rectangle is used only while invalid is set; otherwise it is left
        // over from an earlier paint.
        if (w.invalid)
            UnionRect(&w.invalidRect, &w.invalidRect, &r);
        else
            w.invalidRect = r;
        w.invalid = true;
        w.paintQueued = false;
        // A request to erase stays until BeginPaint or ValidateRect clears it, even if later
        // requests do not ask for it.
        w.erase = w.erase || erase;
        owner = w.thread;
    });
    // The owner stays 0 when the window is unknown or its redrawing is off. A wake is needed only
    // for another thread, as the owner would be the one running this.
    if (owner && owner != GetCurrentThreadId()) WakeAll();
}

} // namespace winimpl

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
    bool moved = false, sized = false, show = false, hide = false;
    RECT rect{};
    // The new state is stored first and the messages go out after it, so a handler that asks for
    // the rectangle already gets the new one. The flags collected here decide which messages are
    // sent.
    if (!winimpl::With(window, [&](Window& w) {
            RECT r = w.rect;
            if (!(flags & SWP_NOMOVE)) {
                // Moves the rectangle with its size kept. This comes before the size, because
                // right and bottom are computed from the new left and top.
                OffsetRect(&r, x - r.left, y - r.top);
                moved = r.left != w.rect.left || r.top != w.rect.top;
            }
            if (!(flags & SWP_NOSIZE)) {
                // A negative size counts as zero.
                r.right = r.left + std::max(0, cx);
                r.bottom = r.top + std::max(0, cy);
                sized = (r.right - r.left) != (w.rect.right - w.rect.left) ||
                        (r.bottom - r.top) != (w.rect.bottom - w.rect.top);
            }
            w.rect = r;
            if (flags & SWP_FRAMECHANGED) ++w.counts.frameChanges;
            // Set only on a real change; showing a window that is visible already does nothing.
            show = (flags & SWP_SHOWWINDOW) && !(w.style & WS_VISIBLE);
            hide = (flags & SWP_HIDEWINDOW) && (w.style & WS_VISIBLE);
            // WM_SIZE reports the client area, not the outer rectangle, so it is taken after the
            // new rectangle is stored.
            rect = winimpl::ClientRectOf(w);
        }))
        return FALSE;
    if (moved) SendMessageW(window, WM_MOVE, 0, 0);
    if (sized) SendMessageW(window, WM_SIZE, SIZE_RESTORED, SizeParam(rect));
    if (show) ShowWindow(window, SW_SHOWNA);
    if (hide) ShowWindow(window, SW_HIDE);
    if (!(flags & SWP_NOREDRAW) && (moved || sized || (flags & SWP_FRAMECHANGED)))
        winimpl::InvalidateWindow(window, nullptr, true);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // Without repaint only the invalidation is dropped; WM_MOVE and WM_SIZE are still sent on a
    // change.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    if (!rect) return FALSE;
    HWND parent = nullptr;
    bool child = false;
    if (!winimpl::With(window, [&](Window& w) {
            *rect = w.rect;
            parent = w.parent;
            child = (w.style & WS_CHILD) != 0;
        }))
        return FALSE;
    // A child's stored rectangle is relative, so the parent's client origin is added. A child at
    // 10 in a captioned window at 100 starts at 100 + 3 + 10 = 113.
    if (child) {
        const POINT origin = winimpl::ClientOriginOnScreen(parent);
        OffsetRect(rect, origin.x, origin.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    if (!rect) return FALSE;
    return winimpl::With(window, [&](Window& w) { *rect = winimpl::ClientRectOf(w); });
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    // The handle is checked here because ClientOriginOnScreen gives 0, 0 for an unknown one, and
    // the point would come back unchanged as a success.
    if (!point || !IsWindow(window)) return FALSE;
    const POINT origin = winimpl::ClientOriginOnScreen(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    if (!point || !IsWindow(window)) return FALSE;
    const POINT origin = winimpl::ClientOriginOnScreen(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
    if (!rect) return FALSE;
    const NonClient nc = NonClientOf(style, exStyle);
    // The reverse of ClientRectOf: a client area of 294 by 175 with WS_CAPTION grows to 300 by
    // 200, with the caption added at the top only.
    InflateRect(rect, nc.side, nc.side);
    rect->top -= nc.caption;
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return 1280;
    case SM_CYSCREEN:
        return 1024;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kThickFrame;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kEdge;
    case SM_CYCAPTION:
        return kCaption;
    default:
        return 0;
    }
}

BOOL ShowWindow(HWND window, int command) {
    bool was = false;
    bool changed = false;
    if (!winimpl::With(window, [&](Window& w) {
            was = (w.style & WS_VISIBLE) != 0;
            // Any command except SW_HIDE shows the window.
            const bool show = command != SW_HIDE;
            changed = was != show;
            if (show)
                w.style |= WS_VISIBLE;
            else
                w.style &= ~WS_VISIBLE;
        }))
        return FALSE;
    // Showing a visible window or hiding a hidden one sends no message and invalidates nothing.
    if (changed) {
        SendMessageW(window, WM_SHOWWINDOW, command != SW_HIDE, 0);
        if (command != SW_HIDE) winimpl::InvalidateWindow(window, nullptr, true);
    }
    // The result is the earlier visibility, so FALSE for a window just shown is no failure.
    return was;
}

BOOL IsWindowVisible(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(winimpl::TableLock());
    Window* w = winimpl::Lookup(window);
    if (!w) return FALSE;
    // A child is visible only if its whole chain of parents is, up to the first window that is no
    // child.
    for (; w; w = (w->style & WS_CHILD) ? winimpl::Lookup(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    bool wasDisabled = false;
    bool changed = false;
    if (!winimpl::With(window, [&](Window& w) {
            wasDisabled = (w.style & WS_DISABLED) != 0;
            // A change is due when a disabled window is to be enabled, or an enabled one to be
            // disabled; in both cases the two values are equal.
            changed = wasDisabled == static_cast<bool>(enable);
            if (enable)
                w.style &= ~WS_DISABLED;
            else
                w.style |= WS_DISABLED;
        }))
        return FALSE;
    if (changed) {
        // The disabled style is already set here, and the focus leaves before WM_ENABLE is sent.
        if (!enable && winimpl::ThreadFocus() == window) SetFocus(nullptr);
        SendMessageW(window, WM_ENABLE, enable, 0);
        winimpl::InvalidateWindow(window, nullptr, true);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    bool enabled = false;
    winimpl::With(window, [&](Window& w) { enabled = !(w.style & WS_DISABLED); });
    return enabled;
}

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (!IsWindow(window)) return FALSE;
    winimpl::InvalidateWindow(window, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, LPCRECT) {
    return winimpl::With(window, [&](Window& w) {
        // The old invalidRect may stay, as InvalidateWindow overwrites it while invalid is false.
        w.invalid = false;
        w.erase = false;
    });
}

BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN, UINT flags) {
    std::vector<HWND> children;
    if (!winimpl::With(window, [&](Window& w) {
            ++w.counts.redraws;
            // A copy of the list, because the painting below runs window procedures that may
            // change the children.
            if (flags & RDW_ALLCHILDREN) children = w.children;
        }))
        return FALSE;
    if (flags & RDW_INVALIDATE) winimpl::InvalidateWindow(window, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE) ValidateRect(window, rect);
    for (HWND child : children)
        RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(window);
        for (HWND child : children)
            UpdateWindow(child);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    bool paint = false;
    if (!winimpl::With(window, [&](Window& w) {
            ++w.counts.updates;
            paint = w.invalid;
        }))
        return FALSE;
    // WM_PAINT is sent directly and does not wait for the message loop. A hidden window is skipped
    // and keeps its invalid state.
    if (paint && IsWindowVisible(window)) SendMessageW(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
    bool invalid = false;
    winimpl::With(window, [&](Window& w) {
        invalid = w.invalid;
        // Reading changes nothing: the area stays invalid until a paint or a validation.
        if (rect) *rect = invalid ? w.invalidRect : RECT{};
    });
    return invalid;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    if (!paint) return nullptr;
    *paint = {};
    bool erase = false;
    if (!winimpl::With(window, [&](Window& w) {
            ++w.counts.paints;
            // With nothing invalid, the whole client area is given for painting.
            paint->rcPaint = w.invalid ? w.invalidRect : winimpl::ClientRectOf(w);
            erase = w.erase;
            // Cleared before WM_ERASEBKGND is sent, so an invalidation made by that handler
            // survives and leads to another paint.
            w.invalid = w.erase = w.paintQueued = false;
        }))
        return nullptr;
    paint->hdc = winimpl::CreateWindowDC(window);
    // An answer of 0 means that the handler did not erase, and fErase then leaves the background
    // to the painter.
    if (erase)
        paint->fErase =
            SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT to, LPCRECT from) {
    if (!to || !from) return FALSE;
    *to = *from;
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left -= dx;
    rect->top -= dy;
    rect->right += dx;
    rect->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT rect) {
    // A null pointer and a rectangle with swapped sides count as empty too.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(LPCRECT rect, POINT point) {
    // Right and bottom lie outside: 0, 0, 10, 10 contains the point 9, 9 but not 10, 10.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL IntersectRect(LPRECT to, LPCRECT a, LPCRECT b) {
    if (!to || !a || !b) return FALSE;
    // Built in a local first, so the target may be one of the sources, as in InvalidateWindow.
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *to = {};
        return FALSE;
    }
    *to = r;
    return TRUE;
}

BOOL UnionRect(LPRECT to, LPCRECT a, LPCRECT b) {
    if (!to || !a || !b) return FALSE;
    // An empty rectangle is left out, since its corner would otherwise stretch the result. Two
    // real ones give their bounding box: 0, 0, 10, 10 and 20, 20, 30, 30 give 0, 0, 30, 30.
    if (IsRectEmpty(a)) {
        *to = *b;
    } else if (IsRectEmpty(b)) {
        *to = *a;
    } else {
        *to = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
               std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(to);
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

namespace winseam {

PaintCounts PaintCountsOf(HWND window) {
    PaintCounts counts;
    // A copy taken at this moment; later paints do not change it.
    winimpl::With(window, [&](Window& w) { counts = w.counts; });
    return counts;
}

} // namespace winseam
