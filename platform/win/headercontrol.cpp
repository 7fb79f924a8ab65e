// The header control (commctrl.h): its items, their painting (owner-drawn
// ones through the parent's WM_DRAWITEM) and clicks on them.
#include "commctrl.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <utility>

namespace {

using winimpl::Window;

struct HeaderItem {
    std::u16string text;
    int width = 0;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
};

// `pressed` is the index of the item held down by the mouse, -1 for none. `ansiParent` is settled
// at WM_CREATE and picks the click notification's code.
struct HeaderState : winimpl::ControlState {
    std::vector<HeaderItem> items;
    int pressed = -1;
    bool ansiParent = false;
};

HeaderState& State(Window& w) {
    return winimpl::ControlOf<HeaderState>(w);
}

template <class F> auto WithHeader(HWND header, F&& f) {
    return winimpl::WithControl<HeaderState>(header, std::forward<F>(f));
}

// Touches only the fields named in the mask, so Set leaves the others as they were and Insert
// leaves them at HeaderItem's defaults. A negative width becomes 0, which keeps the running sums
// in ItemRect and ItemAt from going backwards.
template <class ITEM> void Apply(HeaderItem& to, const ITEM& from) {
    if (from.mask & HDI_WIDTH) to.width = std::max(0, from.cxy);
    if (from.mask & HDI_FORMAT) to.format = from.fmt;
    if (from.mask & HDI_LPARAM) to.lParam = from.lParam;
    if (from.mask & HDI_TEXT) {
        // The structure's type decides the encoding: 8-bit text is read as UTF-8. A null text
        // pointer with HDI_TEXT set clears the text.
        if constexpr (std::is_same_v<ITEM, HDITEMA>)
            to.text = winimpl::Utf8ToUtf16(from.pszText ? from.pszText : "");
        else
            to.text = from.pszText ? from.pszText : u"";
    }
}

template <class ITEM> LRESULT Insert(HWND header, WPARAM index, const ITEM* item) {
    if (!item) return -1;
    const LRESULT at = WithHeader(header, [&](HeaderState& s) -> LRESULT {
        // An index past the end appends: with 3 items, index 10 inserts at 3, and 3 is what the
        // caller gets back.
        const size_t pos = std::min<size_t>(index, s.items.size());
        HeaderItem h;
        Apply(h, *item);
        s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(pos), h);
        return static_cast<LRESULT>(pos);
    });
    InvalidateRect(header, nullptr, TRUE);
    return at;
}

template <class ITEM> LRESULT Set(HWND header, WPARAM index, const ITEM* item) {
    // A null item stops here, before Apply would dereference it.
    const bool done = item && WithHeader(header, [&](HeaderState& s) {
                          if (index >= s.items.size()) return false;
                          Apply(s.items[index], *item);
                          return true;
                      });
    if (done) InvalidateRect(header, nullptr, TRUE);
    return done;
}

template <class ITEM> LRESULT Get(HWND header, WPARAM index, ITEM* item) {
    HeaderItem h;
    // The item is copied out first and the caller's structure filled afterwards, so on a bad index
    // that structure stays unchanged.
    if (!item || !WithHeader(header, [&](HeaderState& s) {
            if (index >= s.items.size()) return false;
            h = s.items[index];
            return true;
        }))
        return FALSE;
    if (item->mask & HDI_WIDTH) item->cxy = h.width;
    if (item->mask & HDI_FORMAT) item->fmt = h.format;
    if (item->mask & HDI_LPARAM) item->lParam = h.lParam;
    // Text goes into the buffer the caller supplied, with `cchTextMax` passed as its size; without
    // a buffer the text is skipped and the call still succeeds.
    if ((item->mask & HDI_TEXT) && item->pszText) {
        if constexpr (std::is_same_v<ITEM, HDITEMA>)
            winimpl::CopyText(winimpl::Utf16ToUtf8(h.text), item->pszText, item->cchTextMax);
        else
            winimpl::CopyText(h.text, item->pszText, item->cchTextMax);
    }
    return TRUE;
}

LRESULT Delete(HWND header, WPARAM index) {
    const bool done = WithHeader(header, [&](HeaderState& s) {
        if (index >= s.items.size()) return false;
        s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(index));
        // Items after the deleted one move down by one, so a remembered index could name a
        // different item. Clearing it means a button release after this sends no click.
        s.pressed = -1;
        return true;
    });
    if (done) InvalidateRect(header, nullptr, TRUE);
    return done;
}

// The item's rectangle in the header's client area; false for an item that is none.
bool ItemRect(HWND header, int index, RECT& rect) {
    RECT client{};
    GetClientRect(header, &client);
    return WithHeader(header, [&](HeaderState& s) {
        if (index < 0 || index >= static_cast<int>(s.items.size())) return false;
        // Positions are not stored: the left edge is the sum of the widths before the item. With
        // widths 50, 80 and 30, item 1 spans 50 to 130.
        int left = 0;
        for (int i = 0; i < index; ++i)
            left += s.items[static_cast<size_t>(i)].width;
        rect = {left, 0, left + s.items[static_cast<size_t>(index)].width, client.bottom};
        return true;
    });
}

// Returns the index of the item under a client point, or -1 above, below, left of or beyond the
// items. The right edge belongs to the next item: with widths 50 and 80, x = 49 gives 0 and x = 50
// gives 1. An item of width 0 is never hit.
int ItemAt(HWND header, POINT p) {
    RECT client{};
    GetClientRect(header, &client);
    if (p.y < 0 || p.y >= client.bottom || p.x < 0) return -1;
    return WithHeader(header, [&](HeaderState& s) {
        int left = 0;
        for (size_t i = 0; i < s.items.size(); ++i) {
            left += s.items[i].width;
            if (p.x < left) return static_cast<int>(i);
        }
        return -1;
    });
}

void NotifyClick(HWND header, int item) {
    HWND parent = GetParent(header);
    if (!parent) return;
    // The flag is read out first, so the message is sent outside the state access and the parent's
    // handler can send messages back to the header.
    const bool ansi = WithHeader(header, [](HeaderState& s) { return s.ansiParent; });
    NMHEADERW nm{};
    nm.hdr = {header, static_cast<UINT_PTR>(GetDlgCtrlID(header)),
              ansi ? HDN_ITEMCLICKA : HDN_ITEMCLICKW};
    nm.iItem = item;
    SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void SetPressed(HWND header, int item) {
    // The exchange stores the new index and yields the old one, so a repaint is requested only
    // when the pressed item changes.
    if (WithHeader(header, [&](HeaderState& s) { return std::exchange(s.pressed, item); }) != item)
        InvalidateRect(header, nullptr, TRUE);
}

void PaintItem(HWND header, HDC dc, int index, const HeaderItem& item, int pressed) {
    RECT r{};
    // The rectangle comes from the live items while `item` is a copy made by Paint. If a parent's
    // draw handler removed items meanwhile, an index that no longer exists is skipped.
    if (!ItemRect(header, index, r)) return;
    // An owner-drawn item gets no face, frame or text from the header: the parent receives the
    // full rectangle, and the item's lParam as `itemData`.
    if (item.format & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_HEADER;
        d.CtlID = static_cast<UINT>(GetDlgCtrlID(header));
        d.itemID = static_cast<UINT>(index);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = index == pressed ? ODS_SELECTED : 0;
        d.hwndItem = header;
        d.hDC = dc;
        d.rcItem = r;
        d.itemData = static_cast<ULONG_PTR>(item.lParam);
        if (HWND parent = GetParent(header))
            SendMessageW(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        return;
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
    RECT inner{r.left + 6, r.top, r.right - 6, r.bottom};
    // Moving the text one pixel right and down is the only sign of a pressed item here; face and
    // frame stay the same.
    if (index == pressed) OffsetRect(&inner, 1, 1);
    // Centre is tested before right, so it wins if both bits are set; left is what remains when
    // neither is.
    const UINT justify = (item.format & HDF_CENTER)  ? DT_CENTER
                         : (item.format & HDF_RIGHT) ? DT_RIGHT
                                                     : DT_LEFT;
    if (!item.text.empty())
        DrawTextW(dc, item.text.c_str(), -1, &inner,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | justify);
}

void Paint(HWND header) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(header, &ps);
    if (!dc) return;
    HFONT font = nullptr;
    std::vector<HeaderItem> items;
    int pressed = -1;
    // Font, items and pressed index are copied in one access and drawn from afterwards, because
    // owner-drawn items send WM_DRAWITEM to the parent in the middle of the loop.
    winimpl::With(header, [&](Window& w) {
        font = w.font;
        items = State(w).items;
        pressed = State(w).pressed;
    });
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < items.size(); ++i)
        PaintItem(header, dc, static_cast<int>(i), items[i], pressed);
    // The previous font goes back before EndPaint gives up the device context. `old` is null when
    // the window has no font of its own.
    if (old) SelectObject(dc, old);
    EndPaint(header, &ps);
}

LRESULT HitTest(HWND header, HDHITTESTINFO* info) {
    if (!info) return -1;
    info->iItem = ItemAt(header, info->pt);
    info->flags = info->iItem < 0 ? HHT_NOWHERE : HHT_ONHEADER;
    return info->iItem;
}

POINT PointOf(LPARAM lParam) {
    // The macros extract signed coordinates, so a point left of or above the header comes out
    // negative and ItemAt rejects it.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

} // namespace

namespace winimpl {

LRESULT CALLBACK HeaderProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFontMessage(header, message, wParam, result)) return result;
    switch (message) {
    case WM_CREATE: {
        // The parent's preference is asked for before the window's state is entered, then kept for
        // the life of the control.
        const bool ansi = WantsAnsi(GetParent(header), header);
        With(header, [&](Window& w) { State(w).ansiParent = ansi; });
        return 0;
    }
    case HDM_GETITEMCOUNT:
        return WithHeader(header,
                          [](HeaderState& s) { return static_cast<LRESULT>(s.items.size()); });
    case HDM_INSERTITEMW:
        return Insert(header, wParam, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_INSERTITEMA:
        return Insert(header, wParam, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_SETITEMW:
        return Set(header, wParam, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_SETITEMA:
        return Set(header, wParam, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_GETITEMW:
        return Get(header, wParam, reinterpret_cast<HDITEMW*>(lParam));
    case HDM_GETITEMA:
        return Get(header, wParam, reinterpret_cast<HDITEMA*>(lParam));
    case HDM_DELETEITEM:
        return Delete(header, wParam);
    case HDM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        return rect && ItemRect(header, static_cast<int>(wParam), *rect);
    }
    case HDM_HITTEST:
        return HitTest(header, reinterpret_cast<HDHITTESTINFO*>(lParam));
    case WM_LBUTTONDOWN:
        SetPressed(header, ItemAt(header, PointOf(lParam)));
        return 0;
    case WM_LBUTTONUP: {
        // Read before SetPressed clears it. A click needs press and release on the same item:
        // pressing item 1 and releasing over item 2 only restores the look. The parent is notified
        // last, when the header is already back to its unpressed state.
        const int pressed = WithHeader(header, [](HeaderState& s) { return s.pressed; });
        SetPressed(header, -1);
        if (pressed >= 0 && pressed == ItemAt(header, PointOf(lParam)))
            NotifyClick(header, pressed);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(header, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    case WM_PAINT:
        Paint(header);
        return 0;
    default:
        return DefWindowProcW(header, message, wParam, lParam);
    }
}

} // namespace winimpl
