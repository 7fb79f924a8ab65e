#include "ovheaderctrlex.h"

#include "tchar.h"

BEGIN_MESSAGE_MAP(CHeaderCtrlEx, CHeaderCtrl)
END_MESSAGE_MAP()

int CHeaderCtrlEx::SetSortImage(int column, int direction) {
    const int previous = m_sortColumn;
    m_sortColumn = column;
    m_sortDirection = direction;
    if (!m_hWnd) return previous;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (GetItem(column, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, &item);
    }
    Invalidate();
    return previous;
}

void CHeaderCtrlEx::DeleteAllItems() {
    while (m_hWnd && DeleteItem(0)) {
    }
}

namespace {

// The sort arrow at the right end of an item whose right and bottom edges are r and b, for
// an offset o of two blanks: light sides in the 3D highlight colour, the dark side in the
// shadow colour.
void DrawArrow(CDC& dc, int r, int b, int o, int direction) {
    if (direction != CHeaderCtrlEx::kAscending && direction != CHeaderCtrlEx::kDescending) return;
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
    CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    CPen* old = dc.SelectObject(&light);
    if (direction == CHeaderCtrlEx::kAscending) {
        dc.MoveTo(r - 2 * o, o - 1);
        dc.LineTo(r - 3 * o / 2, b - o);
        dc.LineTo(r - 5 * o / 2 - 2, b - o);
        dc.MoveTo(r - 5 * o / 2 - 1, b - o - 1);
        dc.SelectObject(&dark);
        dc.LineTo(r - 2 * o, o - 2);
    } else {
        dc.MoveTo(r - 3 * o / 2, o - 1);
        dc.LineTo(r - 2 * o - 1, b - o + 1);
        dc.MoveTo(r - 2 * o - 1, b - o);
        dc.SelectObject(&dark);
        dc.LineTo(r - 5 * o / 2 - 1, o - 1);
        dc.LineTo(r - 3 * o / 2, o - 1);
    }
    dc.SelectObject(old); // the pens are deleted next, so none may stay selected
}

} // namespace

void CHeaderCtrlEx::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item ? CDC::FromHandle(item->hDC) : nullptr;
    if (!dc) return;
    const CRect whole(item->rcItem);
    CRect label(whole);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&label);
    CBrush face(GetSysColor(COLOR_3DFACE));
    dc->FillRect(&label, &face);
    const int offset = dc->GetTextExtent(_T(" "), 1).cx * 2;

    TCHAR text[256] = {};
    HDITEM header{};
    header.mask = HDI_TEXT | HDI_FORMAT;
    header.pszText = text;
    header.cchTextMax = 255;
    GetItem(static_cast<int>(item->itemID), &header);
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_VCENTER | DT_END_ELLIPSIS;
    if (header.fmt & HDF_CENTER)
        format |= DT_CENTER;
    else if (header.fmt & HDF_RIGHT)
        format |= DT_RIGHT;

    if (item->itemState == ODS_SELECTED) { // pressed
        label.OffsetRect(1, 0);
        label.top += 2;
    }
    const bool sorted = static_cast<int>(item->itemID) == m_sortColumn;
    if (sorted) label.right -= 3 * offset;
    label.left += offset;
    label.right -= offset;
    if (label.Width() > 0) dc->DrawText(text, -1, &label, format);
    if (sorted) DrawArrow(*dc, whole.right, whole.bottom, offset, m_sortDirection);
    dc->RestoreDC(saved);
}
