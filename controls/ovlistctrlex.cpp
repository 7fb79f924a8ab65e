// The report list's rows, selection copy, columns, first use and its mouse and keys. Row
// drawing is in ovlistctrlexdraw.cpp, sorting in ovlistctrlexsort.cpp, in-place editing in
// ovinplace.cpp.
#include "ovlistctrlex.h"

#include "tchar.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

// Report, owner-drawn with fixed rows, owner data.
constexpr DWORD kListStyles = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA;
// What a re-created list keeps of its template's style, and what it always has.
constexpr DWORD kKeptStyles = 0x4EF70000;
constexpr DWORD kRecreatedStyles = WS_VISIBLE | kListStyles;
// The virtual key code of a letter is its upper-case character, so these match with and without
// Shift.
constexpr UINT kKeyO = 'O', kKeyP = 'P';
// Fitting all columns keeps a column whose new width would not exceed this.
constexpr int kNarrowestFitted = 10;

// Rows hold a datum as DWORD_PTR, the selection copy as a pointer. This cast and the one below
// convert between the two; neither reads what the datum points to.
const void* AsPointer(DWORD_PTR itemData) {
    return reinterpret_cast<const void*>(itemData);
}
DWORD_PTR AsDatum(const void* pointer) {
    return reinterpret_cast<DWORD_PTR>(pointer);
}

// Compares the whole text, so "@C" is a marker and "@Cost" is not. The text must be terminated and
// not null.
bool Is(const TCHAR* text, const TCHAR* marker) {
    return std::basic_string_view<TCHAR>(text) == marker;
}

} // namespace

const TCHAR CListCtrlEx::kCheckCell[] = _T("@C");
const TCHAR CListCtrlEx::kUserCell[] = _T("@U");

// The reflected entries are notifications the list sends to its parent and MFC hands back, so the
// list handles them without code in the dialog. The command numbers must agree with the entries of
// the context menu.
BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
ON_WM_CREATE()
ON_WM_PAINT()
ON_NOTIFY_REFLECT(NM_CLICK, OnListClick)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnListKeyDown)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetDispInfo)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_COMMAND(3, OnSortAscending)
ON_COMMAND(4, OnSortDescending)
ON_WM_RBUTTONDOWN()
ON_COMMAND(5, OnExcelExport)
ON_COMMAND(6, OnPrint)
ON_COMMAND(7, OnDelete)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx() = default;

CListCtrlEx::~CListCtrlEx() = default;

// ---- first use

BOOL CListCtrlEx::PreCreateWindow(CREATESTRUCT& cs) {
    // MFC calls this only for a window it creates itself. A control from a dialog template does
    // not pass here and gets the owner-data style through RecreateWindow instead.
    cs.style |= kListStyles;
    return CListCtrl::PreCreateWindow(cs);
}

void CListCtrlEx::PreSubclassWindow() {
    // MFC calls this while attaching a window, and OnCreate and RecreateWindow call it again by
    // hand; the flag keeps the header from being subclassed twice.
    if (m_headerSubclassed) return;
    // A list being created has no header yet; it is subclassed once the list has made it.
    if (!::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0)) return;
    ModifyStyle(0, kListStyles);
    CListCtrl::PreSubclassWindow();
    SubclassHeader();
}

void CListCtrlEx::SubclassHeader() {
    HWND header = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
    if (header && m_header.SubclassWindow(header)) m_headerSubclassed = 1;
}

int CListCtrlEx::OnCreate(LPCREATESTRUCT cs) {
    if (CListCtrl::OnCreate(cs) == -1) return -1;
    PreSubclassWindow();
    return 0;
}

void CListCtrlEx::PostNcDestroy() {
    // The destruction inside RecreateWindow is not the end of the list: ResetFormats must wait for
    // the final one.
    if (m_recreating) return;
    ResetFormats();
    CListCtrl::PostNcDestroy();
}

// Replaces the window by a new one in the same place. Id, parent, styles and rectangle are read
// first, since they are gone once the old window is destroyed. When Create fails, m_hWnd stays
// null, and RecreateAsOwnerData stops on that.
void CListCtrlEx::RecreateWindow() {
    const UINT id = static_cast<UINT>(GetDlgCtrlID());
    CWnd* parent = GetParent();
    const DWORD exStyle = GetExStyle();
    const DWORD style = (GetStyle() & kKeptStyles) | kRecreatedStyles;
    CRect rect;
    GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but a child window is created in its parent's client
    // coordinates.
    if (parent) parent->ScreenToClient(&rect);
    if (m_headerSubclassed) m_header.UnsubclassWindow();
    m_recreating = 1;
    DestroyWindow();
    m_recreating = 0;
    if (!Create(style, rect, parent, id)) return;
    ModifyStyleEx(0, exStyle);
    // A flag still set from the old window kept PreSubclassWindow idle during Create; it is
    // cleared so that the next call attaches m_header to the new header.
    m_headerSubclassed = 0;
    PreSubclassWindow();
}

void CListCtrlEx::RecreateAsOwnerData() {
    if (m_initialised || m_unusable) return;
    if (!CheckCommonControlsVersion()) {
        m_unusable = true;
        if (m_hWnd) EnableWindow(FALSE);
        return;
    }
    // Leaves m_initialised at 0, so the first-use pass is tried again once there is a window.
    if (!m_hWnd) return;
    if (GetStyle() & LVS_OWNERDATA)
        ModifyStyle(0, LVS_REPORT);
    else
        RecreateWindow();
    if (!m_hWnd) return; // the list could not be made again
    // Must be set before Refill, which calls this method first: with the flag still 0 the two
    // would call each other without end.
    m_initialised = 1;
    InsertColumns();
    Refill();
}

// ---- columns and rows

int CListCtrlEx::InsertColumns() {
    m_columnCount = 0;
    PreInsertColumns();
    // The loop has no limit of its own, so an override of GetUserHeaderText must return 0 for some
    // column. One that leaves format and width alone gets a left-aligned column of width 0.
    for (int column = 0;; ++column) {
        CString title;
        int format = LVCFMT_LEFT, width = 0;
        if (!GetUserHeaderText(title, format, width, column)) break;
        InsertColumn(column, title.GetString(), format, width, column);
        ++m_columnCount;
    }
    return m_columnCount;
}

// Reordering the rows only marks the lookup invalid; FindRow calls this when a row is next wanted.
void CListCtrlEx::IndexRows() {
    m_rowOf.clear();
    m_rowOf.reserve(static_cast<size_t>(m_rows.GetSize()));
    for (int row = 0; row < m_rows.GetSize(); ++row)
        m_rowOf.emplace(GetItemDataAt(row), row); // the first row of a datum stays
    m_rowIndexValid = true;
}

int CListCtrlEx::Refill() {
    RecreateAsOwnerData();
    if (m_unusable) return 0;
    PreRefill();
    m_selection.RemoveAll();
    m_rows.RemoveAll();
    m_rowOf.clear();
    m_rowIndexValid = true;
    for (DWORD_PTR datum = GetFirstItemData(); datum; datum = GetNextItemData(datum)) {
        // Runs before the row is added, so the size is the new row's index. The data A, B, A give
        // three rows and the lookup A to 0, B to 1, because emplace keeps an existing entry.
        m_rowOf.emplace(datum, m_rows.GetSize());
        m_rows.Add(CListCtrlExDataReference(datum));
    }
    // The list view learns only the number of rows; it asks for their texts through OnGetDispInfo.
    if (m_hWnd) SetItemCountEx(m_rows.GetSize(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    return m_rows.GetSize();
}

void CListCtrlEx::Refresh(BOOL reinsertColumns) {
    if (!m_hWnd) return;
    // The argument means unlock: FALSE takes the lock, TRUE releases it. The release also repaints
    // the whole list.
    LockRedraw(FALSE);
    if (reinsertColumns) {
        // Deleting column 0 moves the others down by one, so this repeats until no column is left
        // and the call fails.
        while (DeleteColumn(0)) {
        }
        InsertColumns();
    }
    Refill();
    LockRedraw(TRUE);
}

int CListCtrlEx::AddItem(DWORD_PTR itemData) {
    if (!itemData || m_unusable) return 0;
    // An invalid lookup is left alone: IndexRows will build it from m_rows, which then holds this
    // row too.
    if (m_rowIndexValid) m_rowOf.emplace(itemData, m_rows.GetSize());
    m_rows.Add(CListCtrlExDataReference(itemData));
    if (m_hWnd) SetItemCountEx(m_rows.GetSize(), LVSICF_NOINVALIDATEALL);
    return 1;
}

int CListCtrlEx::RemoveItem(DWORD_PTR itemData) {
    const int row = FindRow(itemData);
    if (row < 0) return 0;
    m_rows.RemoveAt(row);
    // The rows behind moved up by one; the datum's next row (if any) becomes its first.
    m_rowOf.erase(itemData);
    // FindRow above has made the lookup valid, which these steps rely on. Removing A from A, B, A,
    // C leaves B, A, C: B goes from 1 to 0, A is entered anew with 1, C goes from 3 to 2.
    for (int later = row; later < m_rows.GetSize(); ++later) {
        const DWORD_PTR datum = GetItemDataAt(later);
        auto it = m_rowOf.find(datum);
        if (it == m_rowOf.end())
            m_rowOf.emplace(datum, later);
        else if (it->second == later + 1)
            it->second = later;
    }
    // Taken out of the copy without a call of OnItemSelected, so the owner is not told of a
    // deselection here.
    const int copied = m_selection.Find(AsPointer(itemData));
    if (copied >= 0) m_selection.RemoveAt(copied);
    if (m_hWnd) SetItemCountEx(m_rows.GetSize(), LVSICF_NOSCROLL);
    return 1;
}

int CListCtrlEx::UpdateItem(DWORD_PTR itemData) {
    const int row = FindRow(itemData);
    if (row < 0)
        AddItem(itemData);
    else if (m_hWnd)
        Update(row);
    return 1;
}

int CListCtrlEx::FindRow(DWORD_PTR itemData) {
    if (!itemData) return -1;
    if (!m_rowIndexValid) IndexRows();
    const auto it = m_rowOf.find(itemData);
    return it == m_rowOf.end() ? -1 : it->second;
}

DWORD_PTR CListCtrlEx::GetItemDataAt(int row) const {
    const CListCtrlExDataReference* reference = m_rows.GetAt(row);
    return reference ? reference->GetItemData() : 0;
}

// ---- selection

void CListCtrlEx::SelectRow(int row, BOOL select) {
    if (row < 0 || row >= m_rows.GetSize() || !m_hWnd) return;
    if (select)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else
        SetItemState(row, 0, LVIS_SELECTED);
    m_currentRow = select ? row : -1;
    EnsureVisible(row, FALSE);
    // Comes after SetItemState because it reads the selection back from the list view.
    UpdateSelection(TRUE);
}

void CListCtrlEx::SelectItem(DWORD_PTR itemData, BOOL select) {
    const int row = FindRow(itemData);
    if (row >= 0) SelectRow(row, select);
}

void CListCtrlEx::SelectItems(const TOvArray<const void*>& itemData, BOOL select) {
    if (itemData.IsEmpty() || !m_hWnd) return;
    int row = -1;
    for (int i = 0; i < itemData.GetSize(); ++i) {
        const void* const* datum = itemData.GetAt(i);
        row = datum ? FindRow(AsDatum(*datum)) : -1;
        // The selection copy is not taken here, so the next UpdateSelection with notification
        // reports these changes.
        if (row >= 0) SetItemState(row, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    m_currentRow = row;
}

std::vector<int> CListCtrlEx::SelectedRows() const {
    std::vector<int> rows;
    if (!m_hWnd) return rows;
    // None or all are told by the count alone, without a question for each row.
    const int count = static_cast<int>(GetSelectedCount());
    if (count <= 0) return rows;
    if (count == m_rows.GetSize()) {
        rows.resize(static_cast<size_t>(count));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

std::vector<const void*> CListCtrlEx::DataOfRows(const std::vector<int>& rows) const {
    std::vector<const void*> data;
    data.reserve(rows.size());
    for (int row : rows)
        if (const DWORD_PTR datum = GetItemDataAt(row)) data.push_back(AsPointer(datum));
    return data;
}

// Asks the list view and not the selection copy, so the result is current even when
// UpdateSelection has not run yet.
int CListCtrlEx::GetSelectedItemData(TOvArray<const void*>& itemData) {
    itemData.RemoveAll();
    for (const void* datum : DataOfRows(SelectedRows()))
        itemData.Add(datum);
    return itemData.GetSize();
}

namespace {

// What changed between the selection copy and the selection now, matched by datum (a datum
// held twice matches twice): the data of the copy not selected now, in the copy's order, and
// the newly selected ones, in row order.
struct SelectionChange {
    std::vector<const void*> deselected;
    std::vector<const void*> selected;
};

std::vector<const void*> Values(const TOvArray<const void*>& array) {
    std::vector<const void*> values;
    values.reserve(static_cast<size_t>(array.GetSize()));
    for (int i = 0; i < array.GetSize(); ++i) {
        if (const void* const* value = array.GetAt(i)) values.push_back(*value);
    }
    return values;
}

SelectionChange ChangeBetween(const std::vector<const void*>& before,
                              const std::vector<const void*>& now) {
    // Counts each datum on both sides and uses the counts up. With A, A, B before and A, C now,
    // the first A is matched, the second A and B are deselected and C is selected. A datum missing
    // on the other side gets the count 0 from operator[].
    std::unordered_map<const void*, int> inBefore, inNow;
    for (const void* d : before)
        ++inBefore[d];
    for (const void* d : now)
        ++inNow[d];
    SelectionChange change;
    // The first occurrences in the copy are the ones matched by the selection now.
    for (const void* d : before) {
        int& matched = inNow[d];
        if (matched > 0)
            --matched;
        else
            change.deselected.push_back(d);
    }
    for (const void* d : now) {
        int& left = inBefore[d];
        if (left > 0)
            --left;
        else
            change.selected.push_back(d);
    }
    return change;
}

} // namespace

// The order counts: after a sort the copy A, B differs from the selection B, A. UpdateSelection
// then finds no datum to report but still stores the new order.
bool CListCtrlEx::SelectionCopyIs(const std::vector<const void*>& data) const {
    if (static_cast<size_t>(m_selection.GetSize()) != data.size()) return false;
    for (size_t i = 0; i < data.size(); ++i) {
        const void* const* copied = m_selection.GetAt(static_cast<int>(i));
        if (!copied || *copied != data[i]) return false;
    }
    return true;
}

void CListCtrlEx::SetSelectionCopy(const std::vector<const void*>& data) {
    if (static_cast<size_t>(m_selection.GetSize()) != data.size()) {
        m_selection.RemoveAll();
        for (const void* datum : data)
            m_selection.Add(datum);
        return;
    }
    // As many as before: the cells take the new data in place.
    for (size_t i = 0; i < data.size(); ++i)
        if (const void** copied = m_selection.GetAt(static_cast<int>(i))) *copied = data[i];
}

void CListCtrlEx::UpdateSelection(BOOL notify) {
    const std::vector<const void*> now = DataOfRows(SelectedRows());
    if (SelectionCopyIs(now)) return; // nothing changed
    // Without notification the copy is stored all the same, so these changes are not reported
    // later either. With it, the handlers run before the copy is replaced and still see the old
    // one through GetSelectionCopy.
    if (notify) {
        const SelectionChange change = ChangeBetween(Values(m_selection), now);
        const auto tell = [this](const std::vector<const void*>& data, int state) {
            // Two data give two calls with batch 0; three give three calls with batch 1 and then
            // one with datum 0 and batch 2.
            const bool batch = data.size() > 2;
            for (const void* d : data)
                OnItemSelected(AsDatum(d), state, batch ? 1 : 0);
            if (batch) OnItemSelected(0, state, 2);
        };
        tell(change.deselected, 1);
        tell(change.selected, 0);
    }
    SetSelectionCopy(now);
}

// ---- cells and columns

int CListCtrlEx::HitTestCell(CPoint point, int& row, int& column) {
    if (!m_hWnd || HitTest(point) < 0) return 0;
    LVHITTESTINFO info{};
    info.pt = point;
    if (SubItemHitTest(&info) < 0) return 0;
    row = info.iItem;
    column = info.iSubItem;
    return 1;
}

int CListCtrlEx::HitTestMessagePos() {
    const DWORD position = ::GetMessagePos();
    // The casts to short keep the sign: on a monitor left of the primary one x is negative, and
    // 0xFFF6 must become -10, not 65526.
    CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
    ScreenToClient(&point);
    return HitTestCell(point, m_currentRow, m_currentColumn);
}

int CListCtrlEx::GetColumnWidthInChars(int column, int min, int max) const {
    const bool writing = column >= 0 && column < static_cast<int>(m_writingWidths.size());
    const int width =
        writing ? m_writingWidths[static_cast<size_t>(column)] : GetColumnWidth(column);
    // 100 pixels at 6 a character give 16, the fraction dropped. The maximum is applied last, so
    // it wins over a larger minimum.
    int chars = width / (m_charWidth ? m_charWidth : 6);
    if (min && chars < min) chars = min;
    if (max && chars > max) chars = max;
    return chars;
}

void CListCtrlEx::FitAllColumns(int difference, bool shrink) {
    // FitColumns has ruled out a column count of 0 before this division. A difference of 17 over 4
    // columns gives a share of 4 and a rest of 1, so the last column changes by 5 in all.
    const int share = difference / m_columnCount;
    const int rest = difference - m_columnCount * share;
    const auto change = [&](int column, int by) {
        const int width = GetColumnWidth(column);
        if (!shrink)
            SetColumnWidth(column, width + by);
        else if (width - by > kNarrowestFitted)
            SetColumnWidth(column, width - by);
    };
    LockRedraw(FALSE);
    for (int column = 0; column < m_columnCount; ++column)
        change(column, share);
    if (rest) change(m_columnCount - 1, rest);
    LockRedraw(TRUE);
}

void CListCtrlEx::FitColumns(int column) {
    if (!m_hWnd || m_columnCount == 0) return;
    CRect client;
    GetClientRect(&client);
    int total = 0;
    for (int c = 0; c < m_columnCount; ++c)
        total += GetColumnWidth(c);
    const int width = client.Width();
    if (total == width) return;
    const bool shrink = total > width;
    const int difference = shrink ? total - width : width - total;
    if (column == -1) return FitAllColumns(difference, shrink);
    const int old = GetColumnWidth(column);
    // With 80 pixels too many, a column of 100 becomes 20, while one of 80 would end at 0 and
    // keeps its width.
    if (!shrink)
        SetColumnWidth(column, old + difference);
    else if (old - difference >= 1)
        SetColumnWidth(column, old - difference);
}

void CListCtrlEx::AutoSizeColumn(int column) {
    if (!m_hWnd) return;
    int widest = 0;
    for (int row = 0; row < m_rows.GetSize(); ++row) {
        // Cleared for every row, so an override that writes nothing is measured as an empty text
        // and not as the row before. Without rows the column becomes 16 pixels wide.
        TCHAR text[256] = {};
        GetUserItemText(text, 256, GetItemDataAt(row), 0, column);
        widest = std::max(widest, GetStringWidth(text));
    }
    SetColumnWidth(column, widest + 16);
}

void CListCtrlEx::LockRedraw(BOOL unlock) {
    if (!unlock) {
        // Only the step from 0 to 1 turns redrawing off. The lock is counted without a window too,
        // which keeps the pairs balanced.
        if (m_redrawLocks++ < 1 && m_hWnd) SetRedraw(FALSE);
        return;
    }
    if (--m_redrawLocks >= 1) return;
    // An unlock without a lock takes the counter to -1; setting it to 0 lets the next lock work as
    // the first one again.
    m_redrawLocks = 0;
    if (!m_hWnd) return;
    SetRedraw(TRUE);
    Invalidate(TRUE);
}

void CListCtrlEx::InvalidateSelection() {
    if (!m_hWnd) return;
    const auto invalidate = [this](int row) {
        CRect bounds, label;
        if (!GetItemRect(row, &bounds, LVIR_BOUNDS) || !GetItemRect(row, &label, LVIR_LABEL))
            return;
        bounds.left = label.left;
        InvalidateRect(&bounds);
    };
    invalidate(GetNextItem(-1, LVNI_FOCUSED));
    if (!(GetStyle() & LVS_SHOWSELALWAYS)) {
        for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = GetNextItem(row, LVNI_SELECTED))
            invalidate(row);
    }
    UpdateWindow();
}

void CListCtrlEx::Redraw(BOOL keepBackground) {
    if (!m_hWnd) return;
    Invalidate(!keepBackground);
    UpdateWindow();
}

int CListCtrlEx::GetItemText(int row, int column, LPTSTR text, int length) {
    const int result = CListCtrl::GetItemText(row, column, text, length);
    if (!text || length < 1 || text[0] != _T('@')) return result;
    // The digit and its terminator need two characters. The result stays the list view's length, 2
    // for "@C", although the text now has one character.
    if (Is(text, kCheckCell) && length >= 2) {
        text[0] = IsChecked(row, column, nullptr) ? _T('1') : _T('0');
        text[1] = 0;
    } else if (Is(text, kUserCell)) {
        text[0] = 0;
    }
    return result;
}

// ---- messages

void CListCtrlEx::OnPaint() {
    // Every row drawn during keyboard navigation takes the selection; within one paint the
    // rows after the first would find the same one, so it is taken once a paint.
    m_painting = true;
    m_selectionTakenInPaint = false;
    // The control's own painting asks for the rows from inside this call, so DrawItem runs while
    // m_painting is set.
    Default();
    m_painting = false;
}

// Returning TRUE ends the handling of the key before the dialog sees it. The message loop then
// skips its own translation and dispatch, so both are done here; without the translation no
// character messages would follow.
BOOL CListCtrlEx::PreTranslateMessage(MSG* msg) {
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)) {
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void CListCtrlEx::OnListClick(NMHDR*, LRESULT* result) {
    // Kept before HitTestMessagePos overwrites the current cell; the comparison at the end needs
    // the cell of the click before.
    const int oldRow = m_currentRow, oldColumn = m_currentColumn;
    m_keyboardNavigation = 0;
    const bool hit = HitTestMessagePos() != 0;
    // A click on no cell leaves no current cell behind for this click.
    if (!hit) m_currentRow = -1;
    bool selectionClick = true;
    if (hit) {
        TCHAR text[256] = {};
        // Calls the base class on purpose: the list's own GetItemText would turn "@C" into "1" or
        // "0" and the marker would be lost.
        CListCtrl::GetItemText(m_currentRow, m_currentColumn, text, 256);
        if (Is(text, kCheckCell)) {
            // A click that toggled a check is no selection click: the selection copy is still
            // taken, but neither OnItemSelected nor the click callback is called.
            selectionClick = ToggleCheck(m_currentRow, m_currentColumn) == 0;
            CRect bounds;
            if (GetItemRect(m_currentRow, &bounds, LVIR_BOUNDS)) InvalidateRect(&bounds);
        }
    }
    UpdateSelection(selectionClick);
    // A click on no cell comes here too, with the current row -1, so a callback must expect
    // GetCurrentItemData to give 0.
    if (selectionClick && m_currentRow <= m_rows.GetSize()) m_clickCallback.Call(this);
    // Clicking row 3, column 1 twice starts the editor; clicking column 1 and then column 2 of
    // that row only moves the current cell.
    if (hit && oldRow != -1 && oldRow == m_currentRow && oldColumn == m_currentColumn)
        EditCurrentCell();
    if (result) *result = 0;
}

void CListCtrlEx::OnListKeyDown(NMHDR* header, LRESULT* result) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
    if (result) *result = 0;
    switch (key->wVKey) {
    // PreTranslateMessage keeps Tab from the dialog, so the list passes the focus on itself,
    // backwards while Shift is down.
    case VK_TAB: {
        CWnd* parent = GetParent();
        CWnd* next =
            parent ? parent->GetNextDlgTabItem(this, ::GetKeyState(VK_SHIFT) < 0) : nullptr;
        if (next) next->SetFocus();
        return;
    }
    case VK_PRIOR:
    case VK_UP:
    case VK_HOME:
        // Only the direction is noted here; the control moves the focused row itself, and the
        // selection is taken when the rows are drawn.
        m_keyboardNavigation = 1;
        m_navigatingUpwards = 1;
        return;
    case VK_NEXT:
    case VK_DOWN:
    case VK_END:
        m_keyboardNavigation = 1;
        m_navigatingUpwards = 0;
        return;
    case VK_DELETE:
        OnDelete();
        return;
    case kKeyO:
        FitColumns(-1);
        return;
    case kKeyP:
        FitColumns(m_currentColumn);
        return;
    case VK_F2:
        EditCurrentCell();
        return;
    default:
        return;
    }
}

void CListCtrlEx::OnGetDispInfo(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    LVITEM& item = info->item;
    if (result) *result = 0;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax < 1) return;
    item.pszText[0] = 0;
    // The rows change before the list view is told their new number, so it may ask for a row that
    // is already gone.
    if (item.iItem < 0 || item.iItem >= m_rows.GetSize()) return; // an empty text
    GetUserItemText(item.pszText, item.cchTextMax, GetItemDataAt(item.iItem), item.iItem,
                    item.iSubItem);
}

void CListCtrlEx::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Taking the focus first means that another window holding it, such as an in-place editor,
    // loses it before the cells move.
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CListCtrlEx::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnVScroll(code, pos, bar);
}
