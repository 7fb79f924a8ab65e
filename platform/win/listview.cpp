// The list view's messages: columns (mirrored in its header), geometry, hit
// tests, scrolling, texts asked of the parent, and the mouse and the keys as
// the real control takes them (commctrl.h).
#include "gdiimpl.h"
#include "winlistview.h"
#include "wintext.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace winimpl::lv {

// Turns each message sent to a list view into changes of its stored state, notifications to its
// parent and repaints. Messages come in at the procedure at the end, which offers those of the
// LVM_ range to the row table, then to the view and column table, and handles the WM_ ones itself.
// Rows are not stored here: only their count and states are, and texts and images are asked of the
// parent when needed. Geometry is computed afresh from the window, its font and its state on each
// request, so a stored size cannot go stale. State is touched in short locked steps, and messages
// go out between those steps, so a handler in the parent may change the list before the next step
// reads it.
ListState& StateOf(Window& w) {
    return ControlOf<ListState>(w);
}

// Counts whole rows only, and at least 1 so that paging still moves in a very low list. With a
// client height of 100, a header of 22 and rows of 20, 78 / 20 gives 3.
int Geometry::PerPage() const {
    return std::max(1, static_cast<int>((client.bottom - headerHeight) / rowHeight));
}

// Rounds up so that a row cut off at the bottom counts too: 78 pixels under the header with rows
// of 20 give (78 + 19) / 20 = 4, one more than PerPage. A client area lower than the header gives
// 0.
int Geometry::Visible() const {
    const int height = std::max<int>(0, client.bottom - headerHeight);
    return (height + rowHeight - 1) / rowHeight;
}

// Takes a snapshot under the lock and measures the font after releasing it. The result does not
// follow later changes, so code that scrolls or resizes must fetch a new one. A dead handle leaves
// the zero defaults, but still gets row and header heights from the default font.
Geometry GeometryOf(HWND list) {
    Geometry g;
    HFONT font = nullptr;
    DWORD style = 0;
    With(list, [&](Window& w) {
        const ListState& s = StateOf(w);
        g.client = ClientRectOf(w);
        g.top = s.top;
        g.scrollX = s.scrollX;
        g.count = s.count;
        for (const Column& c : s.columns)
            g.totalWidth += c.width;
        font = w.font;
        style = w.style;
    });
    const int cell =
        MetricsOf(FontRecord(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))))
            .height;
    // Both heights follow the font: a cell 16 high gives rows of 20 and a header of 22. A height
    // of 0 is how the rest of the code knows that the header is switched off by style.
    g.rowHeight = cell + 4;
    g.headerHeight = (style & LVS_NOCOLUMNHEADER) ? 0 : cell + 6;
    return g;
}

// Pure arithmetic on the snapshot, with no check of the row: rows above the first one shown get a
// top smaller than the header's height. For row 7 with row 5 on top, a header of 22 and rows of
// 20, the top is 22 + 2 * 20 = 62.
RECT ItemRect(const Geometry& g, const std::vector<Column>& columns, int row, int code) {
    const int left = -g.scrollX;
    const int top = g.headerHeight + (row - g.top) * g.rowHeight;
    RECT r{left, top, left + g.totalWidth, top + g.rowHeight};
    const int first = columns.empty() ? 0 : columns.front().width;
    // An icon rectangle is empty, with no width, while label and select bounds cover the first
    // column only. Any other code keeps the full row across all columns.
    if (code == LVIR_ICON) r.right = left;
    if (code == LVIR_LABEL || code == LVIR_SELECTBOUNDS) r.right = left + first;
    return r;
}

// The header must be the first member of the notification structure, because the parent gets only
// its address and casts it back to the larger type. The call returns after the parent has handled
// it, so fields that the parent filled in can be read at once. Without a parent nothing is sent
// and the result is 0.
LRESULT Notify(HWND list, UINT code, NMHDR& header) {
    HWND parent = GetParent(list);
    header = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), code};
    return parent
               ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header))
               : 0;
}

namespace {

// Holds the table lock while `f` runs, so `f` must not send messages; callers copy out what they
// need and act on it afterwards. For a dead handle `f` does not run and the result is zero, false
// or empty.
template <class F> auto WithList(HWND list, F&& f) {
    return winimpl::WithControl<ListState>(list, std::forward<F>(f));
}

bool AnsiParent(HWND list) {
    return WithList(list, [](ListState& s) { return s.ansiParent; });
}

// Asks the parent in its width for what `mask` names of a cell (LVIF_TEXT: at
// most `size` - 1 units of its text; LVIF_IMAGE: its image, 0 unless given).
// A text the parent leaves as none is empty.
std::u16string Ask(HWND list, int row, int column, UINT mask, int size, int* image) {
    // A size of 0 or less becomes 1, which leaves room for the terminator alone. Requests for an
    // image only rely on this, as they may carry no text size.
    size = std::max(size, 1);
    std::u16string text;
    if (AnsiParent(list)) {
        // One UTF-16 unit needs at most three UTF-8 bytes, so the buffer is sized in bytes for the
        // worst case: 260 units give 781 bytes, of which 780 are offered to the parent.
        std::string buffer(static_cast<size_t>(size) * 3 + 1, '\0');
        NMLVDISPINFOA nm{};
        nm.item = {mask, row, column, 0, 0, buffer.data(), static_cast<int>(buffer.size()) - 1,
                   0,    0,   0};
        Notify(list, LVN_GETDISPINFOA, nm.hdr);
        if (image) *image = nm.item.iImage;
        const char* given = nm.item.pszText;
        // The parent may write into the buffer or point pszText at a text of its own, so the
        // pointer is read back after the call. The callback value is a marker and not an address,
        // so it must not be read as text. The copy is made here, before the buffer goes out of
        // scope.
        if (given && given != LPSTR_TEXTCALLBACKA) text = Utf8ToUtf16(given);
    } else {
        std::u16string buffer(static_cast<size_t>(size), u'\0');
        NMLVDISPINFOW nm{};
        nm.item = {mask, row, column, 0, 0, buffer.data(), size, 0, 0, 0};
        Notify(list, LVN_GETDISPINFOW, nm.hdr);
        if (image) *image = nm.item.iImage;
        const WCHAR* given = nm.item.pszText;
        if (given && given != LPSTR_TEXTCALLBACKW) text = given;
    }
    // A parent that supplied its own pointer is not bound by the buffer, so the limit is applied
    // again: with a size of 4, "abcd" becomes "abc".
    if (text.size() >= static_cast<size_t>(size)) text.resize(static_cast<size_t>(size - 1));
    return text;
}

bool HasRow(HWND list, int row) {
    return WithList(list, [&](ListState& s) { return row >= 0 && row < s.count; });
}

} // namespace

// The row is checked first, so the parent is not asked about rows beyond the count, for which it
// may have no data.
std::u16string CellText(HWND list, int row, int column, int size) {
    return HasRow(list, row) ? Ask(list, row, column, LVIF_TEXT, size, nullptr) : std::u16string();
}

namespace {

// ---- columns, mirrored in the header's items

HWND HeaderOf(HWND list) {
    return WithList(list, [](ListState& s) { return s.header; });
}

// Brings one header item in line with the stored column, which must already have been changed. The
// column is copied under the lock and sent after its release. An index outside the columns does
// nothing.
void MirrorColumn(HWND list, int index, bool insert) {
    Column c;
    if (!WithList(list, [&](ListState& s) {
            if (index < 0 || index >= static_cast<int>(s.columns.size())) return false;
            c = s.columns[static_cast<size_t>(index)];
            return true;
        }))
        return;
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.cxy = c.width;
    // The justification bits have the same values in the LVCFMT_ and HDF_ sets, so they carry over
    // unchanged; other column format bits are masked off.
    item.fmt = (c.format & LVCFMT_JUSTIFYMASK) | HDF_STRING;
    // Points into the local copy, which lives until the header has handled the message, even if
    // the stored columns change meanwhile.
    item.pszText = c.text.data();
    if (HWND header = HeaderOf(list)) {
        // An item that the header's owner made owner-drawn stays so.
        HDITEMW old{};
        old.mask = HDI_FORMAT;
        if (!insert && SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index),
                                    reinterpret_cast<LPARAM>(&old)))
            item.fmt |= old.fmt & HDF_OWNERDRAW;
        SendMessageW(header, insert ? HDM_INSERTITEMW : HDM_SETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
    }
    InvalidateAll(list);
}

template <class COLUMN> std::u16string TextIn(const COLUMN& c) {
    if constexpr (std::is_same_v<COLUMN, LVCOLUMNA>)
        return Utf8ToUtf16(c.pszText ? c.pszText : "");
    else
        return c.pszText ? c.pszText : u"";
}

// Only fields named in the mask are taken over. The others keep what `to` had: the defaults for a
// new column, the earlier values for an existing one. A negative width is stored as 0.
template <class COLUMN> void ApplyColumn(Column& to, const COLUMN& from) {
    if (from.mask & LVCF_FMT) to.format = from.fmt;
    if (from.mask & LVCF_WIDTH) to.width = std::max(0, from.cx);
    if (from.mask & LVCF_TEXT) to.text = TextIn(from);
    if (from.mask & LVCF_SUBITEM) to.subItem = from.iSubItem;
}

template <class COLUMN> LRESULT InsertColumn(HWND list, WPARAM index, const COLUMN* column) {
    if (!column) return -1;
    const int at = WithList(list, [&](ListState& s) {
        const int n = static_cast<int>(s.columns.size());
        // A negative index appends and one past the end is cut to the end: with 3 columns, -1 and
        // 10 both give position 3, while 1 pushes the old columns 1 and 2 to the right.
        const int pos = static_cast<int>(index) < 0 ? n : std::min(static_cast<int>(index), n);
        Column c;
        // Set before the caller's fields are applied, so a column given without LVCF_SUBITEM shows
        // the subitem of its own position. Columns moved by the insertion keep the subitem they
        // had.
        c.subItem = pos;
        ApplyColumn(c, *column);
        s.columns.insert(s.columns.begin() + pos, c);
        return pos;
    });
    MirrorColumn(list, at, true);
    return at;
}

template <class COLUMN> LRESULT SetColumn(HWND list, WPARAM index, const COLUMN* column) {
    if (!column || !WithList(list, [&](ListState& s) {
            // The index is unsigned, so a negative value sent by the caller turns into a huge one
            // and fails this same test.
            if (index >= s.columns.size()) return false;
            ApplyColumn(s.columns[index], *column);
            return true;
        }))
        return FALSE;
    MirrorColumn(list, static_cast<int>(index), false);
    return TRUE;
}

template <class COLUMN> LRESULT GetColumn(HWND list, WPARAM index, COLUMN* column) {
    Column c;
    if (!column || !WithList(list, [&](ListState& s) {
            if (index >= s.columns.size()) return false;
            c = s.columns[index];
            return true;
        }))
        return FALSE;
    if (column->mask & LVCF_FMT) column->fmt = c.format;
    if (column->mask & LVCF_WIDTH) column->cx = c.width;
    if (column->mask & LVCF_SUBITEM) column->iSubItem = c.subItem;
    // The text is copied only into a buffer that the caller supplied; without one the other
    // requested fields are still filled in and the call succeeds. The buffer size counts bytes for
    // the 8-bit structure and UTF-16 units for the wide one.
    if ((column->mask & LVCF_TEXT) && column->pszText) {
        if constexpr (std::is_same_v<COLUMN, LVCOLUMNA>)
            CopyText(Utf16ToUtf8(c.text), column->pszText, column->cchTextMax);
        else
            CopyText(c.text, column->pszText, column->cchTextMax);
    }
    return TRUE;
}

LRESULT DeleteColumn(HWND list, WPARAM index) {
    if (!WithList(list, [&](ListState& s) {
            if (index >= s.columns.size()) return false;
            s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(index));
            return true;
        }))
        return FALSE;
    // Removes the same index from the header, which keeps its items and the stored columns
    // numbered alike. Clicks on the header and later column updates depend on that.
    if (HWND header = HeaderOf(list)) SendMessageW(header, HDM_DELETEITEM, index, 0);
    InvalidateAll(list);
    return TRUE;
}

LRESULT SetColumnWidth(HWND list, WPARAM index, LPARAM width) {
    // A negative width is refused here with FALSE, unlike in ApplyColumn, which turns it into 0.
    if (width < 0 || !WithList(list, [&](ListState& s) {
            if (index >= s.columns.size()) return false;
            s.columns[index].width = static_cast<int>(width);
            return true;
        }))
        return FALSE;
    MirrorColumn(list, static_cast<int>(index), false);
    return TRUE;
}

// ---- geometry, hit tests and scrolling

std::vector<Column> ColumnsOf(HWND list) {
    return WithList(list, [](ListState& s) { return s.columns; });
}

LRESULT GetItemRect(HWND list, WPARAM row, RECT* rect) {
    if (!rect || !HasRow(list, static_cast<int>(row))) return FALSE;
    // The caller passes the LVIR_ code in the left field of the rectangle that receives the
    // answer, so it must be read before the rectangle is overwritten.
    const int code = rect->left;
    *rect = ItemRect(GeometryOf(list), ColumnsOf(list), static_cast<int>(row), code);
    return TRUE;
}

// The column under x, -1 for none.
int ColumnAt(const Geometry& g, const std::vector<Column>& columns, int x) {
    // Walks the columns from the scrolled left edge, each covering its left pixel but not its
    // right one. Scrolled by 30 with widths 80, 0 and 50, x = 49 is in column 0, x = 50 in column
    // 2 and x = 100 in none; a column of width 0 cannot be hit.
    int left = -g.scrollX;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (x >= left && x < left + columns[i].width) return static_cast<int>(i);
        left += columns[i].width;
    }
    return -1;
}

// Sorts the point into above, below, left of the rows or among them, in that order, so a point
// over the header counts as above even when it is also too far left. The result is the row or -1,
// which is also left in the structure.
LRESULT HitTest(HWND list, LVHITTESTINFO* info, bool subItem) {
    if (!info) return -1;
    const Geometry g = GeometryOf(list);
    const std::vector<Column> columns = ColumnsOf(list);
    const POINT p = info->pt;
    info->iItem = -1;
    info->iSubItem = -1;
    if (p.y < g.headerHeight) {
        info->flags = LVHT_ABOVE;
    } else if (p.y >= g.client.bottom) {
        info->flags = LVHT_BELOW;
    } else if (p.x < -g.scrollX) {
        info->flags = LVHT_TOLEFT;
    } else {
        // With row 5 on top, a header of 22 and rows of 20, y = 65 gives 5 + 43 / 20 = row 7. The
        // checks before this one ensure that the difference is not negative.
        const int row = g.top + (p.y - g.headerHeight) / g.rowHeight;
        const int column = ColumnAt(g, columns, p.x);
        info->flags = LVHT_NOWHERE;
        if (row < g.count && column >= 0) {
            // Every cell of a row counts as its label. The column is reported only for a subitem
            // test; the plain test gives 0 whichever column was hit.
            info->flags = LVHT_ONITEMLABEL;
            info->iItem = row;
            info->iSubItem = subItem ? column : 0;
        }
    }
    if (p.x >= g.client.right) info->flags |= LVHT_TORIGHT;
    return info->iItem;
}

void LayoutHeader(HWND list) {
    const Geometry g = GeometryOf(list);
    HWND header = HeaderOf(list);
    if (!header) return;
    // The header moves left with the columns and grows by the same amount, so its right end stays
    // at the edge of the list: a client width of 300 scrolled by 40 gives x = -40 and a width of
    // 340.
    SetWindowPos(header, nullptr, -g.scrollX, 0, g.client.right + g.scrollX, g.headerHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(header, g.headerHeight ? SW_SHOWNA : SW_HIDE);
}

// Moves the first row shown and the horizontal position; true when it moved.
bool ScrollTo(HWND list, int top, int x) {
    const Geometry g = GeometryOf(list);
    // The last page stays full: 50 rows with 12 per page allow 38 as the highest first row, and a
    // list that fits on one page stays at 0. Callers may therefore pass positions out of range and
    // leave the limits to this function.
    const int lastTop = std::max(0, g.count - g.PerPage());
    const int maxX = std::max(0, g.totalWidth - static_cast<int>(g.client.right));
    top = std::clamp(top, 0, lastTop);
    x = std::clamp(x, 0, maxX);
    if (top == g.top && x == g.scrollX) return false;
    WithList(list, [&](ListState& s) {
        s.top = top;
        s.scrollX = x;
        return 0;
    });
    // Vertical scrolling leaves the header where it is, so it is laid out again only for a
    // horizontal move.
    if (x != g.scrollX) LayoutHeader(list);
    InvalidateAll(list);
    return true;
}

LRESULT Scroll(HWND list, int dx, int dy) {
    const Geometry g = GeometryOf(list);
    // The vertical distance comes in pixels but the list moves by whole rows, rounded toward zero:
    // with rows of 20, 50 moves two rows and 19 none. The horizontal distance is used pixel by
    // pixel.
    ScrollTo(list, g.top + dy / g.rowHeight, g.scrollX + dx);
    return TRUE;
}

// Scrolls no further than needed. With row 10 on top and 5 per page, row 17 makes 17 - 5 + 1 = 13
// the first row, so 17 becomes the last whole one. A row cut off at the bottom counts as not
// visible and is scrolled up.
LRESULT EnsureVisible(HWND list, int row) {
    const Geometry g = GeometryOf(list);
    if (row < 0 || row >= g.count) return FALSE;
    if (row < g.top)
        ScrollTo(list, row, g.scrollX);
    else if (row >= g.top + g.PerPage())
        ScrollTo(list, row - g.PerPage() + 1, g.scrollX);
    return TRUE;
}

void OnScroll(HWND list, UINT message, WPARAM wParam) {
    const Geometry g = GeometryOf(list);
    const bool vertical = message == WM_VSCROLL;
    // Vertical positions count rows and horizontal ones pixels, so a line is one row or 8 pixels,
    // and a page is the whole rows that fit or the client width.
    const int line = vertical ? 1 : 8;
    const int page = vertical ? g.PerPage() : static_cast<int>(g.client.right);
    const int now = vertical ? g.top : g.scrollX;
    int to = now;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        to = now - line;
        break;
    case SB_LINEDOWN:
        to = now + line;
        break;
    case SB_PAGEUP:
        to = now - page;
        break;
    case SB_PAGEDOWN:
        to = now + page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        to = HIWORD(wParam);
        break;
    case SB_TOP:
        to = 0;
        break;
    case SB_BOTTOM:
        // Deliberately beyond the last valid position; ScrollTo cuts it down to the end.
        to = vertical ? g.count : g.totalWidth;
        break;
    default:
        return;
    }
    ScrollTo(list, vertical ? to : g.top, vertical ? g.scrollX : to);
}

// ---- items' texts and states

template <class ITEM> LRESULT CopyOut(const std::u16string& text, ITEM* item) {
    if (!item->pszText || item->cchTextMax < 1) return 0;
    if constexpr (std::is_same_v<ITEM, LVITEMA>)
        return CopyText(Utf16ToUtf8(text), item->pszText, item->cchTextMax);
    else
        return CopyText(text, item->pszText, item->cchTextMax);
}

template <class ITEM> LRESULT GetItemText(HWND list, WPARAM row, ITEM* item) {
    if (!item || !item->pszText || item->cchTextMax < 1) return 0;
    // The size counts bytes for the 8-bit structure, yet it can be passed on as units, since each
    // unit takes at least one byte in UTF-8. With room for 4, "äöü" is fetched whole and then cut
    // to the 2 bytes of "ä", because a third byte would split a character.
    return CopyOut(CellText(list, static_cast<int>(row), item->iSubItem, item->cchTextMax), item);
}

// The states come from the list, the text and the image from the parent in
// one request; owner data keep no lParam (0).
template <class ITEM> LRESULT GetItem(HWND list, ITEM* item) {
    if (!item || !HasRow(list, item->iItem)) return FALSE;
    if (item->mask & LVIF_STATE)
        item->state = WithList(list, [&](ListState& s) { return RowState(s, item->iItem); }) &
                      item->stateMask;
    if (item->mask & LVIF_PARAM) item->lParam = 0;
    const UINT asked = item->mask & (LVIF_TEXT | LVIF_IMAGE);
    if (!asked) return TRUE;
    int image = 0;
    const std::u16string text =
        Ask(list, item->iItem, item->iSubItem, asked, item->cchTextMax, &image);
    if (item->mask & LVIF_TEXT) CopyOut(text, item);
    if (item->mask & LVIF_IMAGE) item->iImage = image;
    return TRUE;
}

template <class CHAR> LRESULT StringWidth(HWND list, const CHAR* text) {
    if (!text) return 0;
    HFONT font = nullptr;
    // Uses the list's font with the same fallback as GeometryOf, so a measured width matches the
    // font that sets the row height.
    With(list, [&](Window& w) { font = w.font; });
    std::u16string wide;
    if constexpr (std::is_same_v<CHAR, char>)
        wide = Utf8ToUtf16(text);
    else
        wide = text;
    return TextWidth(
        MetricsOf(FontRecord(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))),
        wide);
}

// ---- the mouse and the keys

int RowAt(HWND list, LPARAM point, int* column) {
    LVHITTESTINFO info{};
    // The coordinates are signed 16-bit values: a low word of 0xFFFF is x = -1, a point left of
    // the list, and not 65535.
    info.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    HitTest(list, &info, true);
    if (column) *column = info.iSubItem;
    return info.iItem;
}

void TakeFocus(HWND list) {
    if (GetFocus() != list) SetFocus(list);
}

void SelectByMouse(HWND list, int row, UINT keys) {
    const bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
    if (row < 0) {
        // A click beside the rows clears the selection, but with Shift or Ctrl held it leaves the
        // selection alone.
        if (!shift && !ctrl) SelectOnly(list, -1);
        return;
    }
    // Shift is tested first, so Shift with Ctrl extends from the mark and keeps the other selected
    // rows, while Ctrl alone toggles just this row.
    if (shift)
        SelectToMark(list, row, ctrl);
    else if (ctrl)
        ToggleRow(list, row);
    else
        SelectOnly(list, row);
    EnsureVisible(list, row);
}

UINT KeyFlags(UINT keys) {
    // The two flag sets use different bits (MK_CONTROL is 8, LVKF_CONTROL is 2), so they are
    // translated one by one.
    return ((keys & MK_SHIFT) ? LVKF_SHIFT : 0u) | ((keys & MK_CONTROL) ? LVKF_CONTROL : 0u);
}

// Hit-tests the point itself, so the reported cell is the one under the mouse at this moment,
// which for a release may differ from the cell that was pressed. Beside the rows the notification
// is still sent, with item and subitem -1.
void SendActivate(HWND list, UINT code, LPARAM point, UINT keys) {
    NMITEMACTIVATE nm{};
    nm.iItem = RowAt(list, point, &nm.iSubItem);
    if (nm.iItem < 0) nm.iSubItem = -1;
    nm.ptAction = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    nm.uKeyFlags = KeyFlags(keys);
    Notify(list, code, nm.hdr);
}

void OnButtonDown(HWND list, bool right, WPARAM keys, LPARAM point) {
    // Focus comes first, so the parent hears of the focus before the selection changes, and the
    // row is looked up only after the parent has had its say.
    TakeFocus(list);
    const int row = RowAt(list, point, nullptr);
    if (right) {
        const bool selected =
            row >= 0 && WithList(list, [&](ListState& s) { return s.selected.Contains(row); });
        // A right click on a selected row keeps the whole selection, so a command can apply to all
        // of it. On another row it selects that row alone, and beside the rows it clears the
        // selection.
        if (selected)
            FocusRow(list, row);
        else
            SelectOnly(list, row);
    } else {
        SelectByMouse(list, row, static_cast<UINT>(keys));
    }
    // Remembers the press, because the click is reported only on release and with the keys held at
    // the press. Both buttons share one field for the keys, so the latest press decides them.
    WithList(list, [&](ListState& s) {
        (right ? s.rightClickPending : s.clickPending) = true;
        s.clickKeys = static_cast<UINT>(keys);
        return 0;
    });
}

void OnButtonUp(HWND list, bool right, LPARAM point) {
    UINT keys = 0;
    const bool pending = WithList(list, [&](ListState& s) {
        keys = s.clickKeys;
        // Reads and clears the flag in one step, so a press gives at most one click and a release
        // without a press on the list gives none.
        return std::exchange(right ? s.rightClickPending : s.clickPending, false);
    });
    if (pending) SendActivate(list, right ? NM_RCLICK : NM_CLICK, point, keys);
}

// Repeats the selection of a press but sets no pending click, so the release that follows a double
// click reports nothing more. With Ctrl held, the first press toggles the row and this toggles it
// back.
void OnDoubleClick(HWND list, WPARAM keys, LPARAM point) {
    TakeFocus(list);
    SelectByMouse(list, RowAt(list, point, nullptr), static_cast<UINT>(keys));
    SendActivate(list, NM_DBLCLK, point, static_cast<UINT>(keys));
}

// The row a navigation key moves the focus to; -1 for other keys.
int KeyTarget(HWND list, UINT key) {
    const Geometry g = GeometryOf(list);
    // Besides meaning that there is nowhere to go, this keeps the final clamp valid, as its upper
    // bound would be -1 for an empty list.
    if (g.count == 0) return -1;
    const int focus = WithList(list, [](ListState& s) { return s.focused; });
    const int from = std::max(focus, 0);
    const int page = g.PerPage();
    int to = -1;
    switch (key) {
    case VK_UP:
        to = focus < 0 ? 0 : from - 1;
        break;
    case VK_DOWN:
        to = focus < 0 ? 0 : from + 1;
        break;
    case VK_PRIOR:
        // Page keys go to the edge of the visible page first and move by a page only from there.
        // With row 20 on top, 10 rows per page and the focus on 25, Page Up goes to 20 and then to
        // 10, while Page Down goes to 29 and then to 39.
        to = from > g.top ? g.top : from - page;
        break;
    case VK_NEXT:
        to = from < g.top + page - 1 ? g.top + page - 1 : from + page;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = g.count - 1;
        break;
    default:
        return -1;
    }
    return std::clamp(to, 0, g.count - 1);
}

void OnKey(HWND list, WPARAM key) {
    NMLVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(key);
    // The parent hears of every key before the list acts, and its answer is not used. The focus
    // and the row count are read afterwards, so changes made by its handler count.
    Notify(list, LVN_KEYDOWN, nm.hdr);
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    if (key == VK_SPACE) {
        const int focus = WithList(list, [](ListState& s) { return s.focused; });
        // Ctrl with the space bar can switch a row off again, while the space bar alone only sets
        // the selected state of the focused row.
        if (ctrl)
            ToggleRow(list, focus);
        else if (focus >= 0)
            SetItemState(list, focus, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    const int to = KeyTarget(list, static_cast<UINT>(key));
    if (to < 0) return;
    // Same rules as for the mouse, except that Ctrl alone moves only the focus. The selection
    // stays as it is, so the user can reach a distant row and toggle it with Ctrl and the space
    // bar.
    if (shift)
        SelectToMark(list, to, ctrl);
    else if (ctrl)
        FocusRow(list, to);
    else
        SelectOnly(list, to);
    EnsureVisible(list, to);
}

void OnCreate(HWND list) {
    const bool ansi = WantsAnsi(GetParent(list), list);
    HWND header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, list,
                                  nullptr, nullptr, nullptr);
    // Asking for the format and creating the header both send messages, so they are done before
    // the lock is taken and only their results are stored here. The header starts with no size;
    // LayoutHeader below places it and needs the handle stored first.
    WithList(list, [&](ListState& s) {
        s.ansiParent = ansi;
        s.header = header;
        s.back = GetSysColor(COLOR_WINDOW);
        s.text = GetSysColor(COLOR_WINDOWTEXT);
        s.textBack = GetSysColor(COLOR_WINDOW);
        return 0;
    });
    LayoutHeader(list);
}

// The header's click is the list's column click.
LRESULT OnNotify(HWND list, const NMHDR* header) {
    if (!header || (header->code != HDN_ITEMCLICKW && header->code != HDN_ITEMCLICKA)) return 0;
    if (GetWindowLong(list, GWL_STYLE) & LVS_NOSORTHEADER) return 0;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    // The cast relies on the code check above, since only then is the record an NMHEADER. The
    // number is the column's position in the header, not the subitem stored for it; the row is -1
    // because no row is involved.
    nm.iSubItem = reinterpret_cast<const NMHEADERW*>(header)->iItem;
    Notify(list, LVN_COLUMNCLICK, nm.hdr);
    return 0;
}

// The owner-data style is the list's for its lifetime.
void OnStyleChanging(WPARAM which, LPARAM change) {
    auto* s = reinterpret_cast<STYLESTRUCT*>(change);
    if (which != static_cast<WPARAM>(GWL_STYLE) || !s) return;
    // Runs before the new style takes effect, so changing the record changes what is applied: the
    // owner-data bit is copied from the old style and all other bits go through as requested.
    s->styleNew = (s->styleNew & ~LVS_OWNERDATA) | (s->styleOld & LVS_OWNERDATA);
}

LRESULT SetColour(HWND list, COLORREF ListState::*field, LPARAM colour) {
    // The member pointer selects one of the three colours, so a single function serves all three
    // messages. The lock is released before the repaint is requested.
    WithList(list, [&](ListState& s) {
        s.*field = static_cast<COLORREF>(colour);
        return 0;
    });
    InvalidateAll(list);
    return TRUE;
}

LRESULT GetColour(HWND list, COLORREF ListState::*field) {
    return WithList(list, [&](ListState& s) { return static_cast<LRESULT>(s.*field); });
}

// The list's messages of its rows; false for a message that is none of them.
bool OnItemMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The lambda lets each case return its result directly, while a message of no case is marked
    // by setting `message` to 0. That works because the procedure passes in only numbers from
    // LVM_FIRST up. The parameter is a copy, so the caller can still try its own table.
    result = [&]() -> LRESULT {
        switch (message) {
        case LVM_GETITEMCOUNT:
            return WithList(list, [](ListState& s) { return static_cast<LRESULT>(s.count); });
        case LVM_SETITEMCOUNT:
            SetItemCount(list, static_cast<int>(wParam), lParam);
            return TRUE;
        case LVM_DELETEALLITEMS:
            SetItemCount(list, 0, 0);
            return TRUE;
        case LVM_SETITEMSTATE: {
            // One message serves both text widths, as the state fields lie at the same place in
            // the 8-bit and the wide structure.
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            return item ? SetItemState(list, static_cast<int>(wParam), item->state, item->stateMask)
                        : FALSE;
        }
        case LVM_GETITEMSTATE:
            return WithList(list, [&](ListState& s) -> LRESULT {
                const int row = static_cast<int>(wParam);
                return row >= 0 && row < s.count ? RowState(s, row) & static_cast<UINT>(lParam) : 0;
            });
        case LVM_GETNEXTITEM:
            return NextItem(list, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
        case LVM_GETSELECTEDCOUNT:
            return WithList(list,
                            [](ListState& s) { return static_cast<LRESULT>(s.selected.Count()); });
        case LVM_GETSELECTIONMARK:
            return WithList(list, [](ListState& s) { return static_cast<LRESULT>(s.mark); });
        case LVM_SETSELECTIONMARK:
            return WithList(list, [&](ListState& s) {
                // Gives back the old mark, as the message requires. Only the anchor for later
                // Shift selections changes, not the selection.
                return static_cast<LRESULT>(std::exchange(s.mark, static_cast<int>(lParam)));
            });
        case LVM_GETITEMTEXTW:
            return GetItemText(list, wParam, reinterpret_cast<LVITEMW*>(lParam));
        case LVM_GETITEMTEXTA:
            return GetItemText(list, wParam, reinterpret_cast<LVITEMA*>(lParam));
        case LVM_GETITEMW:
            return GetItem(list, reinterpret_cast<LVITEMW*>(lParam));
        case LVM_GETITEMA:
            return GetItem(list, reinterpret_cast<LVITEMA*>(lParam));
        case LVM_UPDATE:
        case LVM_REDRAWITEMS:
            if (!HasRow(list, static_cast<int>(wParam))) return FALSE;
            // The last row is included: LVM_REDRAWITEMS from 2 to 4 invalidates three rows, while
            // LVM_UPDATE invalidates just the one named. A last row before the first invalidates
            // nothing and still gives TRUE.
            for (int row = static_cast<int>(wParam);
                 row <=
                 (message == LVM_UPDATE ? static_cast<int>(wParam) : static_cast<int>(lParam));
                 ++row)
                InvalidateRow(list, row);
            return TRUE;
        default:
            message = 0;
            return 0;
        }
    }();
    return message != 0;
}

// The list's messages of its view and columns, then of its rows; false for a
// message that is none of them.
bool OnListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (OnItemMessage(list, message, wParam, lParam, result)) return true;
    result = [&]() -> LRESULT {
        switch (message) {
        case LVM_INSERTCOLUMNW:
            return InsertColumn(list, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_INSERTCOLUMNA:
            return InsertColumn(list, wParam, reinterpret_cast<const LVCOLUMNA*>(lParam));
        case LVM_SETCOLUMNW:
            return SetColumn(list, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
        case LVM_SETCOLUMNA:
            return SetColumn(list, wParam, reinterpret_cast<const LVCOLUMNA*>(lParam));
        case LVM_GETCOLUMNW:
            return GetColumn(list, wParam, reinterpret_cast<LVCOLUMNW*>(lParam));
        case LVM_GETCOLUMNA:
            return GetColumn(list, wParam, reinterpret_cast<LVCOLUMNA*>(lParam));
        case LVM_DELETECOLUMN:
            return DeleteColumn(list, wParam);
        case LVM_GETCOLUMNWIDTH: {
            LVCOLUMNW c{};
            c.mask = LVCF_WIDTH;
            // An index outside the columns gives 0, the same answer as for a column of width 0.
            return GetColumn(list, wParam, &c) ? c.cx : 0;
        }
        case LVM_SETCOLUMNWIDTH:
            return SetColumnWidth(list, wParam, lParam);
        case LVM_GETHEADER:
            return reinterpret_cast<LRESULT>(HeaderOf(list));
        case LVM_GETITEMRECT:
            return GetItemRect(list, wParam, reinterpret_cast<RECT*>(lParam));
        case LVM_HITTEST:
            return HitTest(list, reinterpret_cast<LVHITTESTINFO*>(lParam), false);
        case LVM_SUBITEMHITTEST:
            return HitTest(list, reinterpret_cast<LVHITTESTINFO*>(lParam), true);
        case LVM_ENSUREVISIBLE:
            return EnsureVisible(list, static_cast<int>(wParam));
        case LVM_SCROLL:
            return Scroll(list, static_cast<int>(wParam), static_cast<int>(lParam));
        case LVM_GETTOPINDEX:
            return WithList(list, [](ListState& s) { return static_cast<LRESULT>(s.top); });
        case LVM_GETCOUNTPERPAGE:
            return GeometryOf(list).PerPage();
        case LVM_GETSTRINGWIDTHW:
            return StringWidth(list, reinterpret_cast<LPCWSTR>(lParam));
        case LVM_GETSTRINGWIDTHA:
            return StringWidth(list, reinterpret_cast<LPCSTR>(lParam));
        case LVM_GETIMAGELIST:
            return 0;
        case LVM_GETBKCOLOR:
            return GetColour(list, &ListState::back);
        case LVM_SETBKCOLOR:
            return SetColour(list, &ListState::back, lParam);
        case LVM_GETTEXTCOLOR:
            return GetColour(list, &ListState::text);
        case LVM_SETTEXTCOLOR:
            return SetColour(list, &ListState::text, lParam);
        case LVM_GETTEXTBKCOLOR:
            return GetColour(list, &ListState::textBack);
        case LVM_SETTEXTBKCOLOR:
            return SetColour(list, &ListState::textBack, lParam);
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return WithList(list, [](ListState& s) { return static_cast<LRESULT>(s.extended); });
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return WithList(list, [&](ListState& s) {
                // A mask of 0 means all bits. With old bits 0x21, a mask of 0x20 and a value of 0
                // leave 0x01, whereas a mask of 0 and a value of 0x20 leave exactly 0x20. The
                // result is the earlier set.
                const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
                const DWORD old = s.extended;
                s.extended = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
                return static_cast<LRESULT>(old);
            });
        default:
            message = 0;
            return 0;
        }
    }();
    return message != 0;
}

} // namespace

LRESULT Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A number in this range that neither table knows falls through to the switch and ends in the
    // default procedure.
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100 &&
        OnListMessage(list, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        OnCreate(list);
        return 0;
    case WM_SETFONT:
        // The font is stored first because the header's height is computed from it; the header
        // then gets the same font before it is laid out. lParam says whether to repaint at once.
        HandleFontMessage(list, message, wParam, result);
        if (HWND header = HeaderOf(list)) SendMessageW(header, WM_SETFONT, wParam, lParam);
        LayoutHeader(list);
        if (lParam) InvalidateAll(list);
        return 0;
    case WM_GETFONT: // without a font of its own, the one it lays out and paints with
        HandleFontMessage(list, message, wParam, result);
        return result ? result : reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT));
    case WM_SIZE:
        LayoutHeader(list);
        // Scrolls to the current position only to have it limited again. With 50 rows and row 40
        // on top, growing from 10 to 20 rows per page makes 30 the highest first row, so the view
        // moves back and leaves no gap below the last row.
        ScrollTo(list, GeometryOf(list).top, GeometryOf(list).scrollX);
        return 0;
    case WM_GETDLGCODE:
        // Claims arrow keys and characters from the dialog's own keyboard handling; Tab and Enter
        // are not claimed, so they keep their meaning in the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFYFORMAT:
        // The parent sends this when its own width has changed, so the list asks it again and
        // stores the answer, which decides the form of later text requests. Other format queries
        // are answered with Unicode.
        if (lParam == NF_REQUERY) {
            const bool ansi = WantsAnsi(GetParent(list), list);
            WithList(list, [&](ListState& s) { s.ansiParent = ansi; });
            return ansi ? NFR_ANSI : NFR_UNICODE;
        }
        return NFR_UNICODE;
    case WM_NOTIFY:
        return OnNotify(list, reinterpret_cast<const NMHDR*>(lParam));
    case WM_STYLECHANGING:
        OnStyleChanging(wParam, lParam);
        return 0;
    case WM_STYLECHANGED:
        // The header may just have been switched on or off by its style bit, which changes its
        // height and the place of every row.
        LayoutHeader(list);
        InvalidateAll(list);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(list, message == WM_RBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(list, message == WM_RBUTTONUP, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(list, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        OnKey(list, wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        NMHDR nm{};
        Notify(list, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, nm);
        InvalidateAll(list);
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScroll(list, message, wParam);
        return 0;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(list, &client);
        // Made anew for each erase because the colour can change at any time, and deleted right
        // after use. Returning 1 tells the system that the background is done.
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetColour(list, &ListState::back)));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_PAINT:
        Paint(list);
        return 0;
    default:
        return DefWindowProcW(list, message, wParam, lParam);
    }
}

} // namespace winimpl::lv

namespace winimpl {

LRESULT CALLBACK ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    return lv::Proc(list, message, wParam, lParam);
}

} // namespace winimpl
