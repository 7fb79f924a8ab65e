// The in-place editors, and how the report list starts them and takes their end.
#include "ovinplace.h"

#include "ovlistctrlex.h"

#include <algorithm>

namespace {

// Tells the list's parent that the edit of the cell ended, as the list itself would: the
// sender is the list, the text null when the edit was cancelled.
void NotifyEditEnd(CWnd& editor, int row, int column, DWORD_PTR itemData, CString* text) {
    CWnd* list = editor.GetParent();
    CWnd* parent = list ? list->GetParent() : nullptr;
    if (!parent) return;
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = list->m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(editor.GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = text ? text->GetBuffer() : nullptr;
    info.item.cchTextMax = text ? text->GetLength() : 0;
    info.item.lParam = static_cast<LPARAM>(itemData);
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(&info));
    if (text) text->ReleaseBuffer();
}

bool IsKeyDown(const MSG* msg, std::initializer_list<WPARAM> keys) {
    return msg && msg->message == WM_KEYDOWN &&
           std::find(keys.begin(), keys.end(), msg->wParam) != keys.end();
}

BOOL DispatchAtOnce(MSG* msg) {
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    return TRUE;
}

} // namespace

// ---- the edit

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
ON_WM_CREATE()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit(int row, int column, const CString& text, DWORD_PTR itemData)
    : m_row(row), m_column(column), m_initialText(text), m_itemData(itemData) {}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT cs) {
    if (CEdit::OnCreate(cs) == -1) return -1;
    if (CWnd* list = GetParent()) SetFont(list->GetFont());
    SetWindowText(m_initialText);
    SetFocus();
    SetSel(0, -1);
    return 0;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* msg) {
    if (IsKeyDown(msg, {VK_RETURN, VK_DELETE, VK_ESCAPE}) ||
        (msg && msg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL)))
        return DispatchAtOnce(msg);
    return CEdit::PreTranslateMessage(msg);
}

void CInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        if (ch == VK_ESCAPE) m_cancelled = 1;
        // Ends the edit: the object is gone when SetFocus returns.
        if (CWnd* list = GetParent()) list->SetFocus();
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
    FitToText();
}

void CInPlaceEdit::FitToText() {
    CWnd* list = GetParent();
    if (!list) return;
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(list->GetFont());
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    CRect rect;
    GetWindowRect(&rect);
    list->ScreenToClient(&rect);
    if (width + 5 <= rect.Width()) return;
    CRect client;
    list->GetClientRect(&client);
    rect.right = std::min(rect.left + width + 5, client.right);
    MoveWindow(&rect);
}

void CInPlaceEdit::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    CString text;
    GetWindowText(text);
    NotifyEditEnd(*this, m_row, m_column, m_itemData, m_cancelled ? nullptr : &text);
    DestroyWindow(); // deletes the object
}

void CInPlaceEdit::OnNcDestroy() {
    const bool deleteWithWindow = m_deleteWithWindow;
    CEdit::OnNcDestroy();
    if (deleteWithWindow) delete this;
}

// ---- the drop-down list

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
ON_WM_CREATE()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_NCDESTROY()
ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(int row, int column, DWORD_PTR itemData, const CStringList* choices,
                           int selected)
    : m_row(row), m_column(column), m_selected(selected), m_itemData(itemData) {
    if (!choices) return;
    for (POSITION at = choices->GetHeadPosition(); at;)
        m_choices.AddTail(choices->GetNext(at));
}

int CInPlaceList::OnCreate(LPCREATESTRUCT cs) {
    if (CComboBox::OnCreate(cs) == -1) return -1;
    if (CWnd* list = GetParent()) SetFont(list->GetFont());
    for (POSITION at = m_choices.GetHeadPosition(); at;)
        AddString(m_choices.GetNext(at));
    SetCurSel(m_selected);
    SetFocus();
    return 0;
}

BOOL CInPlaceList::PreTranslateMessage(MSG* msg) {
    if (!IsKeyDown(msg, {VK_RETURN, VK_ESCAPE})) return CComboBox::PreTranslateMessage(msg);
    // An open drop-down part closes on the key itself, which ends the edit before the
    // key's character comes: Escape has to count from its key on.
    if (msg->wParam == VK_ESCAPE) m_cancelled = 1;
    return DispatchAtOnce(msg);
}

void CInPlaceList::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        if (ch == VK_ESCAPE) m_cancelled = 1;
        if (CWnd* list = GetParent()) list->SetFocus();
        return;
    }
    CComboBox::OnChar(ch, repeat, flags);
}

void CInPlaceList::OnCloseUp() {
    // Only while the list box has the focus: closing up as it loses it ends the edit anyway.
    if (::GetFocus() != m_hWnd) return;
    if (CWnd* list = GetParent()) list->SetFocus();
}

void CInPlaceList::OnKillFocus(CWnd* next) {
    CComboBox::OnKillFocus(next);
    CString text;
    GetWindowText(text);
    NotifyEditEnd(*this, m_row, m_column, m_itemData, m_cancelled ? nullptr : &text);
    PostMessage(WM_CLOSE); // destroyed once the notification is handled
}

void CInPlaceList::OnNcDestroy() {
    const bool deleteWithWindow = m_deleteWithWindow;
    CComboBox::OnNcDestroy();
    if (deleteWithWindow) delete this;
}

// ---- how the list starts an edit and takes its end

void CListCtrlEx::EditCurrentCell() {
    if (!m_editMode || m_currentRow < 0 || m_currentRow >= m_rows.GetSize()) return;
    switch (GetEditType(m_currentRow, m_currentColumn)) {
    case 1:
        EditCellText();
        break;
    case 2:
        EditCellList();
        break;
    default:
        break;
    }
}

bool CListCtrlEx::EditorRect(int minWidth, CRect& rect) {
    if (!m_hWnd || m_currentRow < 0 || m_currentRow >= m_rows.GetSize()) return false;
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || m_currentColumn < 0 || m_currentColumn >= header->GetItemCount()) return false;
    const int width = GetColumnWidth(m_currentColumn);
    if (width < minWidth) return false;
    int x = 0;
    for (int column = 0; column < m_currentColumn; ++column)
        x += GetColumnWidth(column);
    CRect bounds, client;
    GetItemRect(m_currentRow, &bounds, LVIR_BOUNDS);
    GetClientRect(&client);
    if (bounds.left + x < 0 || bounds.left + x > client.right) {
        Scroll(CSize(bounds.left + x, 0));
        // Where the scroll put the row: near the right end it may scroll less than asked.
        GetItemRect(m_currentRow, &bounds, LVIR_BOUNDS);
    }
    rect.SetRect(bounds.left + x + 4, bounds.top, 0, bounds.bottom);
    rect.right = std::min<LONG>(rect.left + width - 3, client.right);
    return true;
}

CInPlaceEdit* CListCtrlEx::EditCellText() {
    CRect rect;
    if (!EditorRect(5, rect)) return nullptr;
    LVCOLUMN column{};
    column.mask = LVCF_FMT;
    GetColumn(m_currentColumn, &column);
    DWORD justify = ES_LEFT;
    if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) justify = ES_RIGHT;
    if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) justify = ES_CENTER;
    auto* edit = new CInPlaceEdit(m_currentRow, m_currentColumn,
                                  CListCtrl::GetItemText(m_currentRow, m_currentColumn),
                                  GetItemDataAt(m_currentRow));
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | justify, rect, this,
                      kEditorId)) {
        delete edit;
        return nullptr;
    }
    edit->DeleteWithWindow();
    return edit;
}

CInPlaceList* CListCtrlEx::EditCellList() {
    CRect rect;
    if (!EditorRect(10, rect)) return nullptr;
    const int height = rect.Height();
    rect.bottom += 5 * height; // room for the drop-down part
    auto* list = new CInPlaceList(m_currentRow, m_currentColumn, GetItemDataAt(m_currentRow));
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST |
                          CBS_DISABLENOSCROLL,
                      rect, this, kEditorId)) {
        delete list;
        return nullptr;
    }
    list->DeleteWithWindow();
    list->SetItemHeight(-1, static_cast<UINT>(height));
    list->SetDroppedWidth(static_cast<UINT>(GetColumnWidth(m_currentColumn)));
    FillEditList(m_currentRow, m_currentColumn, list);
    return list;
}

void CListCtrlEx::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    if (result) *result = 0;
    // The edit lands on the row of the datum it began on: the rows may have been sorted or
    // the datum's row removed while the editor was open.
    const auto itemData = static_cast<DWORD_PTR>(info->item.lParam);
    int row = info->item.iItem;
    if (GetItemDataAt(row) != itemData) row = FindRow(itemData);
    if (row < 0) return;
    SetUserItemText(row, info->item.iSubItem, info->item.pszText);
}
