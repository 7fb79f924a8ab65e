// Sorting the report list's rows by a column: only the cells of the rows array move, the
// selection follows by datum and the header shows the arrow.
#include "ovlistctrlex.h"

#include <cmath>

#include "ovsort.h"

#include <vector>

CListCtrlEx* CListCtrlExDataReference::s_sortList = nullptr;
int CListCtrlExDataReference::s_sortColumn = 0;
BYTE CListCtrlExDataReference::s_sortAscending = 1;

void CListCtrlExDataReference::SetSortParams(CListCtrlEx* list, int column, BYTE ascending) {
    s_sortList = list;
    s_sortColumn = column;
    s_sortAscending = ascending;
}

int CListCtrlExDataReference::CompareData(DWORD_PTR a, DWORD_PTR b) {
    if (!s_sortList) return 0;
    const int r = s_sortList->Compare(s_sortColumn, a, b);
    // The sign alone: the comparison may answer with any int, and negating INT_MIN overflows.
    const int sign = (r > 0) - (r < 0);
    return s_sortAscending ? sign : -sign;
}

namespace {

// A row being sorted: the row it came from and its sort key (the rows' data lie beside).
struct SortedRow {
    double key;
    int from;
};

// Sorts the rows by `atMost` and gives the number of its calls.
template <class AtMost> long long SortCounted(std::vector<SortedRow>& rows, const AtMost& atMost) {
    long long comparisons = 0;
    OvQuickSort(rows.data(), 0, static_cast<int>(rows.size()) - 1,
                [&](const SortedRow& a, const SortedRow& b) {
                    ++comparisons;
                    return atMost(a, b);
                });
    return comparisons;
}

} // namespace

void CListCtrlEx::SortRows(int column, bool ascending) {
    // The selection as the list view has it now, not as it was last taken.
    UpdateSelection(TRUE);
    const std::vector<int> selectedBefore = SelectedRows();
    const int count = m_rows.GetSize();
    const bool all = static_cast<int>(selectedBefore.size()) == count;
    // The rows array's order by the rows array's sort, on the data side by side: each
    // comparison then reads its data at once, not through the row objects. When every row
    // has a key, the keys are compared: the same order as Compare gives, with one call a row
    // instead of one a comparison.
    std::vector<DWORD_PTR> data(static_cast<size_t>(count));
    std::vector<SortedRow> sorted(static_cast<size_t>(count));
    bool keyed = true;
    for (int row = 0; row < count; ++row) {
        const size_t i = static_cast<size_t>(row);
        data[i] = GetItemDataAt(row);
        sorted[i] = {0.0, row};
        keyed = keyed && GetSortKey(column, data[i], sorted[i].key) && !std::isnan(sorted[i].key);
    }
    CListCtrlExDataReference::SetSortParams(this, column, ascending ? 1 : 0);
    long long comparisons = 0;
    if (keyed && ascending) {
        comparisons = SortCounted(
            sorted, [](const SortedRow& a, const SortedRow& b) { return a.key <= b.key; });
    } else if (keyed) {
        comparisons = SortCounted(
            sorted, [](const SortedRow& a, const SortedRow& b) { return a.key >= b.key; });
    } else {
        // The row comparison of the data themselves (as CompareData does with the parameters
        // just set), asked of this list directly.
        comparisons = SortCounted(sorted, [&](const SortedRow& a, const SortedRow& b) {
            const int r = Compare(column, data[static_cast<size_t>(a.from)],
                                  data[static_cast<size_t>(b.from)]);
            return ascending ? r < 1 : r > -1;
        });
    }
    m_sortComparisons = comparisons;
    for (int row = 0; row < count; ++row)
        if (CListCtrlExDataReference* reference = m_rows.GetAt(row))
            *reference = CListCtrlExDataReference(
                data[static_cast<size_t>(sorted[static_cast<size_t>(row)].from)]);
    ForgetRowIndex();

    // The selected rows stay selected at their new places; the selection copy, taken just
    // before, is left as it is, and the current row is the row of its last datum.
    std::vector<char> wasSelected(static_cast<size_t>(count), 0);
    for (int row : selectedBefore)
        wasSelected[static_cast<size_t>(row)] = 1;
    const int lastSelected = selectedBefore.empty() ? -1 : selectedBefore.back();
    std::vector<int> selectedAfter;
    selectedAfter.reserve(selectedBefore.size());
    for (int row = 0; row < count; ++row) {
        const int from = sorted[static_cast<size_t>(row)].from;
        if (!wasSelected[static_cast<size_t>(from)]) continue;
        selectedAfter.push_back(row);
        if (from == lastSelected) m_currentRow = row;
    }
    if (m_hWnd && !all)
        for (int row : selectedBefore)
            SetItemState(row, 0, LVIS_SELECTED);
    if (m_hWnd) SetItemCountEx(count, LVSICF_NOSCROLL);
    if (m_hWnd && !all)
        for (int row : selectedAfter)
            SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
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
