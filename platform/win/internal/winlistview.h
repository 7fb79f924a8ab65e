// Inside the window layer: the list view's state and what its three files
// share (listviewitems.cpp: rows and their states; listview.cpp: messages,
// geometry and input; listviewpaint.cpp: painting). The state is read and
// changed under the table lock (winwindow.h); notifications and painting run
// outside it.
#pragma once

#include "commctrl.h"
#include "winwindow.h"

#include <map>
#include <string>
#include <vector>

namespace winimpl::lv {

// A set of rows as sorted, disjoint, half-open ranges [first, end): adding,
// removing and finding cost O(log n) in the number of ranges (plus the ranges
// merged or cut), whatever the number of rows.
class RangeSet {
public:
    bool Contains(int row) const;
    // The first row at or after `row` in the set (-1 for none), and the last at
    // or before it.
    int NextAtOrAfter(int row) const;
    int LastAtOrBefore(int row) const;
    void Add(int first, int end);
    void Remove(int first, int end);
    void Clear();
    int Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }

private:
    std::map<int, int> m_ranges; // first -> end
    int m_count = 0;
};

struct Column {
    std::u16string text;
    int format = LVCFMT_LEFT;
    int width = 0;
    int subItem = 0;
};

struct ListState : ControlState {
    int count = 0;
    RangeSet selected;
    std::map<int, UINT> other; // rows with state bits beyond selected and focused
    int focused = -1;
    int mark = -1; // the selection mark: the anchor of Shift selections
    int top = 0;   // the first row shown
    int scrollX = 0;
    std::vector<Column> columns;
    HWND header = nullptr;
    COLORREF back = 0;
    COLORREF text = 0;
    COLORREF textBack = 0;
    DWORD extended = 0;
    bool ansiParent = false; // the parent wants texts in 8 bits
    bool clickPending = false;
    bool rightClickPending = false;
    UINT clickKeys = 0; // MK_ flags of the button down
};

ListState& StateOf(Window& w);

// The geometry of the list's rows (listview.cpp).
struct Geometry {
    RECT client{};
    int headerHeight = 0;
    int rowHeight = 1;
    int top = 0;
    int scrollX = 0;
    int count = 0;
    int totalWidth = 0;
    // Rows that fit whole (at least 1) and rows that show at least in part.
    int PerPage() const;
    int Visible() const;
};
Geometry GeometryOf(HWND list);
// The row's rectangle of an LVIR_ code in client coordinates.
RECT ItemRect(const Geometry& g, const std::vector<Column>& columns, int row, int code);

// Sends the notification to the list's parent, its header filled in.
LRESULT Notify(HWND list, UINT code, NMHDR& header);
// The cell's text as the parent gives it (LVN_GETDISPINFO in its width), at
// most `size` - 1 units; empty for a row outside the list.
std::u16string CellText(HWND list, int row, int column, int size = 260);

// Rows and states (listviewitems.cpp). Each tells the parent what changed
// and invalidates the rows it changed that show.
UINT RowState(const ListState& s, int row);
BOOL SetItemState(HWND list, int row, UINT state, UINT mask);
// The row alone selected and focused, and the mark; -1 clears the selection.
void SelectOnly(HWND list, int row);
// The rows from the mark to `row` selected (with `keep` besides those that
// are), `row` focused; the mark stays (it becomes `row` when there is none).
void SelectToMark(HWND list, int row, bool keep);
// The row toggled, focused and made the mark.
void ToggleRow(HWND list, int row);
// The focus moved to the row alone.
void FocusRow(HWND list, int row);
LRESULT NextItem(HWND list, int start, UINT flags);
void SetItemCount(HWND list, int count, LPARAM flags);

// Painting (listviewpaint.cpp).
void InvalidateRow(HWND list, int row);
void InvalidateAll(HWND list);
void Paint(HWND list);

} // namespace winimpl::lv
