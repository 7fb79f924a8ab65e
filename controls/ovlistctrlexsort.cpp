// Sorting the report list's rows by a column: only the cells of the rows array move, the
// selection follows by datum and the header shows the arrow.
#include "ovlistctrlex.h"

CListCtrlEx* CListCtrlExDataReference::s_sortList = nullptr;
int CListCtrlExDataReference::s_sortColumn = 0;
BYTE CListCtrlExDataReference::s_sortAscending = 1;

void CListCtrlExDataReference::SetSortParams(CListCtrlEx* list, int column, BYTE ascending) {
    s_sortList = list;
    s_sortColumn = column;
    s_sortAscending = ascending;
}

int CListCtrlExDataReference::CompareTo(const CListCtrlExDataReference& other) const {
    if (!s_sortList) return 0;
    const int r = s_sortList->Compare(s_sortColumn, m_itemData, other.m_itemData);
    // The sign alone: the comparison may answer with any int, and negating INT_MIN overflows.
    const int sign = (r > 0) - (r < 0);
    return s_sortAscending ? sign : -sign;
}

void CListCtrlEx::SortRows(int column, bool ascending) {
    // The selection as the list view has it now, not as it was last taken.
    UpdateSelection(TRUE);
    SelectItems(m_selection, FALSE);
    CListCtrlExDataReference::SetSortParams(this, column, ascending ? 1 : 0);
    m_rows.QuickSort(0, m_rows.GetSize() - 1);
    ForgetRowIndex();
    if (m_hWnd) SetItemCountEx(m_rows.GetSize(), LVSICF_NOSCROLL);
    SelectItems(m_selection, TRUE);
    m_header.SetSortImage(column,
                          ascending ? CHeaderCtrlEx::kAscending : CHeaderCtrlEx::kDescending);
}

void CListCtrlEx::OnColumnClick(NMHDR* header, LRESULT* result) {
    const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
    if (result) *result = 0;
    if (!IsColumnSortable(column)) {
        m_header.SetSortImage(column, CHeaderCtrlEx::kNoArrow);
        ::Beep(1000, 50);
        return;
    }
    const bool ascending = !(m_header.GetSortColumn() == column &&
                             m_header.GetSortDirection() == CHeaderCtrlEx::kAscending);
    SortRows(column, ascending);
}

void CListCtrlEx::OnSortAscending() {
    SortRows(m_currentColumn, true);
}

void CListCtrlEx::OnSortDescending() {
    SortRows(m_currentColumn, false);
}
