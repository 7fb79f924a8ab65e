// The list view's painting: only the rows that show and that the paint
// covers, each through the parent's WM_DRAWITEM (LVS_OWNERDRAWFIXED) or as
// the cells' texts.
#include "winlistview.h"

#include <algorithm>

namespace winimpl::lv {

namespace {

// Copied once per paint, so a parent that changes the columns while handling WM_DRAWITEM does not
// disturb the loop in Paint. Row states are left out and read row by row.
struct PaintInfo {
    Geometry geometry;
    std::vector<Column> columns;
    DWORD style = 0;
    UINT id = 0;
    HFONT font = nullptr;
    COLORREF text = 0;
};

PaintInfo InfoOf(HWND list) {
    PaintInfo info;
    info.geometry = GeometryOf(list);
    With(list, [&](Window& w) {
        info.columns = StateOf(w).columns;
        info.text = StateOf(w).text;
        info.style = w.style;
        info.id = w.id;
        info.font = w.font;
    });
    return info;
}

// Read afresh for each row, as drawing an earlier one may have run parent code that changed the
// selection.
UINT StateNow(HWND list, int row) {
    UINT state = 0;
    With(list, [&](Window& w) { state = RowState(StateOf(w), row); });
    return state;
}

void DrawOwnerRow(HWND list, const PaintInfo& info, HDC dc, int row, bool focus) {
    const UINT state = StateNow(list, row);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = info.id;
    item.itemID = static_cast<UINT>(row);
    item.itemAction = ODA_DRAWENTIRE;
    // The selection is passed on whether or not the list has the keyboard focus. The focus mark is
    // passed only when it has.
    item.itemState = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                     ((state & LVIS_FOCUSED) && focus ? ODS_FOCUS : 0);
    item.hwndItem = list;
    item.hDC = dc;
    item.rcItem = ItemRect(info.geometry, info.columns, row, LVIR_BOUNDS);
    if (HWND parent = GetParent(list))
        SendMessageW(parent, WM_DRAWITEM, info.id, reinterpret_cast<LPARAM>(&item));
}

UINT Justify(int format) {
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

void DrawTextRow(HWND list, const PaintInfo& info, HDC dc, int row, bool focus) {
    const UINT state = StateNow(list, row);
    const RECT bounds = ItemRect(info.geometry, info.columns, row, LVIR_BOUNDS);
    // A drop target is always highlighted. A selected row loses its highlight with the keyboard
    // focus, unless the style has LVS_SHOWSELALWAYS.
    const bool lit = (state & LVIS_DROPHILITED) ||
                     ((state & LVIS_SELECTED) && (focus || (info.style & LVS_SHOWSELALWAYS)));
    if (lit) FillRect(dc, &bounds, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Set for each row, since the row before may have left the highlight colour in the DC.
    SetTextColor(dc, lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : info.text);
    SetBkMode(dc, TRANSPARENT);
    RECT cell = bounds;
    for (size_t c = 0; c < info.columns.size(); ++c) {
        cell.right = cell.left + info.columns[c].width;
        const std::u16string text = CellText(list, row, static_cast<int>(c));
        // A column 100 wide starting at 0 has its text between 2 and 98, and the next cell starts
        // at 100.
        RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
        if (!text.empty())
            DrawTextW(dc, text.c_str(), -1, &inner,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                          Justify(info.columns[c].format));
        cell.left = cell.right;
    }
    // Comes last because DrawFocusRect inverts what is already drawn, so a later fill or text
    // would spoil it.
    if ((state & LVIS_FOCUSED) && focus) DrawFocusRect(dc, &bounds);
}

} // namespace

void InvalidateRow(HWND list, int row) {
    const Geometry g = GeometryOf(list);
    if (row < g.top || row >= g.top + g.Visible()) return;
    // Without columns only top and bottom are of use. The sides are set to the full client width,
    // so the space right of the last column is repainted too.
    RECT r = ItemRect(g, {}, row, LVIR_BOUNDS);
    r.left = 0;
    r.right = g.client.right;
    InvalidateRect(list, &r, TRUE);
}

void InvalidateAll(HWND list) {
    InvalidateRect(list, nullptr, TRUE);
}

void Paint(HWND list) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(list, &ps);
    if (!dc) return;
    const PaintInfo info = InfoOf(list);
    const Geometry& g = info.geometry;
    // The font the rows are laid out with (GeometryOf).
    HGDIOBJ oldFont = SelectObject(dc, info.font ? info.font : GetStockObject(DEFAULT_GUI_FONT));
    const bool focus = GetFocus() == list;
    // With top row 5, header 20, row height 16 and a paint from y 60, (60 - 20) / 16 = 2 gives row
    // 7. A paint starting in the header gives a negative offset, which the maximum lifts back to
    // the top row.
    const int first =
        std::max(g.top, g.top + static_cast<int>(ps.rcPaint.top - g.headerHeight) / g.rowHeight);
    const int end = std::min(g.count, g.top + g.Visible());
    for (int row = first; row < end; ++row) {
        const RECT r = ItemRect(g, info.columns, row, LVIR_BOUNDS);
        // Rows run downwards, so none after this one can touch the painted area.
        if (r.top >= ps.rcPaint.bottom) break;
        if (info.style & LVS_OWNERDRAWFIXED)
            DrawOwnerRow(list, info, dc, row, focus);
        else
            DrawTextRow(list, info, dc, row, focus);
    }
    // The old font must be back before EndPaint gives up the DC.
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(list, &ps);
}

} // namespace winimpl::lv
