// The report list's row drawing: the highlight across all columns, check cells as check
// boxes, "@U" cells by the derived class, the draw callback before every text cell, texts
// with an ellipsis, and the end of keyboard navigation.
#include "ovlistctrlex.h"

#include "tchar.h"

#include <string_view>

namespace {

// Column 0: not clipped to the text rectangle; the other columns are, with their
// justification.
constexpr UINT kFirstColumnFormat =
    DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER | DT_END_ELLIPSIS;
constexpr UINT kCellFormat = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS;
constexpr int kTextLength = 256;

// The context keeps a copy of the region, so it goes at once.
void ClipTo(CDC& dc, const CRect& rect) {
    CRgn region;
    if (region.CreateRectRgnIndirect(&rect)) dc.SelectClipRgn(&region);
}

UINT Justification(int format) {
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

bool Is(const TCHAR* text, const TCHAR* marker) {
    return std::basic_string_view<TCHAR>(text) == marker;
}

void Fill(CDC& dc, const CRect& rect, COLORREF colour) {
    CBrush brush(colour);
    dc.FillRect(&rect, &brush);
}

} // namespace

void CListCtrlEx::DrawCell(CDC& dc, const CRect& cell, const CRect& text, int row, int column,
                           const CString& value, UINT format, LPDRAWITEMSTRUCT item) {
    if (Is(value.GetString(), kUserCell)) {
        OnDrawUserCell(&dc, cell, row, column, item);
    } else if (Is(value.GetString(), kCheckCell)) {
        CRect box(cell);
        dc.DrawFrameControl(&box, DFC_BUTTON,
                            DFCS_BUTTONCHECK | (IsChecked(row, column, item) ? DFCS_CHECKED : 0));
    } else {
        DrawUserCell(&dc, text, row, column, item);
        CRect rect(text);
        dc.DrawText(value, &rect, format);
    }
}

void CListCtrlEx::DrawUserCell(CDC* dc, const CRect& rect, int row, int column,
                               LPDRAWITEMSTRUCT item) {
    CListCtrlExCellInfo info{dc,       this,       GetItemDataAt(row), rect.left,
                             rect.top, rect.right, rect.bottom,        row,
                             column,   item};
    m_drawCallback.Call(&info);
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item ? CDC::FromHandle(item->hDC) : nullptr;
    if (!dc) return;
    const int row = static_cast<int>(item->itemID);
    const int saved = dc->SaveDC();

    LVITEM state{};
    state.mask = LVIF_IMAGE | LVIF_STATE;
    state.iItem = row;
    state.stateMask = 0xFFFF;
    GetItem(&state);
    const bool focus = ::GetFocus() == m_hWnd;
    const bool highlighted =
        (state.state & LVIS_DROPHILITED) ||
        ((state.state & LVIS_SELECTED) && (focus || (GetStyle() & LVS_SHOWSELALWAYS)));

    CRect bounds, label, icon;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    GetItemRect(row, &label, LVIR_LABEL);
    GetItemRect(row, &icon, LVIR_ICON);
    TCHAR first[kTextLength] = {};
    CListCtrl::GetItemText(row, 0, first, kTextLength);

    const int blank = dc->GetTextExtent(_T(" "), 1).cx;
    const int offset = 2 * blank;
    m_charWidth = 3 * blank;

    const CRect highlight(label.left, bounds.top, bounds.right, bounds.bottom);
    if (highlighted) {
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        Fill(*dc, highlight, GetSysColor(COLOR_HIGHLIGHT));
    } else {
        Fill(*dc, highlight, GetBkColor());
    }

    CRect cell(bounds);
    cell.right = cell.left + GetColumnWidth(0);
    ClipTo(*dc, cell);
    if (state.state & LVIS_STATEIMAGEMASK) {
        if (CImageList* images = GetImageList(LVSIL_STATE))
            images->Draw(dc, static_cast<int>((state.state & LVIS_STATEIMAGEMASK) >> 12) - 1,
                         cell.TopLeft(), ILD_TRANSPARENT);
    }
    if (CImageList* images = GetImageList(LVSIL_SMALL))
        images->Draw(dc, state.iImage, icon.TopLeft(),
                     ILD_TRANSPARENT | (state.state & LVIS_OVERLAYMASK) |
                         (highlighted ? ILD_BLEND50 : 0));
    label.left += offset / 2;
    label.right -= offset;
    DrawCell(*dc, cell, label, row, 0, first, kFirstColumnFormat, item);

    CRect clip(bounds);
    clip.right = std::max(clip.right, highlight.right);
    ClipTo(*dc, clip);
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    for (int c = 1; GetColumn(c, &column); ++c) {
        cell.left = cell.right;
        cell.right = cell.left + column.cx;
        TCHAR text[kTextLength] = {};
        CListCtrl::GetItemText(row, c, text, kTextLength);
        if (!text[0]) continue;
        CRect inner(cell);
        inner.left += offset;
        inner.right -= offset;
        DrawCell(*dc, cell, inner, row, c, text, kCellFormat | Justification(column.fmt), item);
    }

    if ((state.state & LVIS_FOCUSED) && focus) dc->DrawFocusRect(&highlight);
    dc->RestoreDC(saved);
    FinishKeyboardNavigation();
}

void CListCtrlEx::FinishKeyboardNavigation() {
    if (!m_keyboardNavigation) return;
    if (m_painting) {
        if (m_selectionTakenInPaint) return;
        m_selectionTakenInPaint = true;
    }
    UpdateSelection(TRUE);
    if (m_selection.IsEmpty()) return;
    const void* const* datum =
        m_selection.GetAt(m_navigatingUpwards ? 0 : m_selection.GetSize() - 1);
    m_currentRow = datum ? FindRow(reinterpret_cast<DWORD_PTR>(*datum)) : -1;
}
