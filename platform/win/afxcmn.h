// MFC's common-control classes (commctrl.h): the rich-edit control
// (richedit.h), the up-down control, the list view and its header. The
// members with texts take the module's width and send the matching A or W
// message. WM_DRAWITEM reflected to a list or a
// header (afxwin.h) runs its DrawItem, which draws nothing by default.
// Not here: the tool bar control class (CToolBar in afxext.h uses the
// window class itself), tool tip and tab controls, and image lists: none can
// be made, so GetImageList gives null and CImageList exists only as the type
// that code drawing images names.
#pragma once

#include "afxwin.h"
#include "commctrl.h"
#include "richedit.h"

// The rich-edit control of richedit.h. Its texts take the module's width.
class CRichEditCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateExW(0, RICHEDIT_CLASSW, u"", style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
    long GetTextLength() const {
        return static_cast<long>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
    }
    BOOL SetDefaultCharFormat(CHARFORMAT& format) {
        return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT,
                                               reinterpret_cast<LPARAM>(&format)));
    }
    // The index of the first character not laid out (richedit.h).
    long FormatRange(FORMATRANGE* range, BOOL display = TRUE) {
        return static_cast<long>(
            ::SendMessage(m_hWnd, EM_FORMATRANGE, display, reinterpret_cast<LPARAM>(range)));
    }
};

class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateExW(0, UPDOWN_CLASSW, u"", style | WS_CHILD, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
    void SetRange(short lower, short upper) {
        ::SendMessageW(m_hWnd, UDM_SETRANGE, 0,
                       MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    }
    void SetRange32(int lower, int upper) {
        ::SendMessageW(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    }
    // MAKELONG(upper, lower)
    DWORD GetRange() const {
        return static_cast<DWORD>(::SendMessageW(m_hWnd, UDM_GETRANGE, 0, 0));
    }
    void GetRange(int& lower, int& upper) const {
        ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                       reinterpret_cast<LPARAM>(&upper));
    }
    // The previous position; positions are kept inside the range.
    int SetPos(int pos) {
        return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETPOS, 0, static_cast<short>(pos)));
    }
    int GetPos() const {
        return static_cast<short>(LOWORD(::SendMessageW(m_hWnd, UDM_GETPOS, 0, 0)));
    }
    int SetPos32(int pos) { return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETPOS32, 0, pos)); }
    int GetPos32(LPBOOL error = nullptr) const {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
    CWnd* SetBuddy(CWnd* buddy) {
        return FromHandle(reinterpret_cast<HWND>(
            ::SendMessageW(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(SafeHwnd(buddy)), 0)));
    }
    CWnd* GetBuddy() const {
        return FromHandle(reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0)));
    }
};

// The type of an image list; none exists here, so every pointer to one is
// null and Draw draws nothing (FALSE).
class CImageList {
public:
    BOOL Draw(CDC*, int, POINT, UINT) { return FALSE; }
    HGDIOBJ GetSafeHandle() const { return nullptr; }
};

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const {
        return static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
    }
    // FALSE for an item that is none.
    BOOL GetItem(int index, HDITEM* item) const {
        return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETITEM, static_cast<WPARAM>(index),
                                               reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int index, HDITEM* item) {
        return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_SETITEM, static_cast<WPARAM>(index),
                                               reinterpret_cast<LPARAM>(item)));
    }
    // The new item's index, -1 on failure.
    int InsertItem(int index, HDITEM* item) {
        return static_cast<int>(::SendMessage(m_hWnd, HDM_INSERTITEM, static_cast<WPARAM>(index),
                                              reinterpret_cast<LPARAM>(item)));
    }
    BOOL DeleteItem(int index) {
        return static_cast<BOOL>(
            ::SendMessageW(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(index), 0));
    }
    BOOL GetItemRect(int index, LPRECT rect) const {
        return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                                                reinterpret_cast<LPARAM>(rect)));
    }
    // Draws an owner-drawn item; nothing by default.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateExW(0, WC_LISTVIEWW, u"", style | WS_CHILD, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateExW(exStyle, WC_LISTVIEWW, u"", style | WS_CHILD, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }

    // Rows (owner data: only their count).
    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT, 0, 0)); }
    void SetItemCount(int count) { Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0); }
    BOOL SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL) {
        return static_cast<BOOL>(Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), flags));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(Send(LVM_DELETEALLITEMS, 0, 0)); }
    // The next row after `start` (-1: from the first) with the LVNI_ states; -1 for none.
    int GetNextItem(int start, int flags) const {
        return static_cast<int>(
            Send(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(Send(LVM_GETSELECTEDCOUNT, 0, 0)); }
    int GetSelectionMark() const { return static_cast<int>(Send(LVM_GETSELECTIONMARK, 0, 0)); }
    int SetSelectionMark(int row) { return static_cast<int>(Send(LVM_SETSELECTIONMARK, 0, row)); }
    // Row -1 changes every row; FALSE for a row that is none.
    BOOL SetItemState(int row, UINT state, UINT mask) {
        LVITEMW item{};
        item.state = state;
        item.stateMask = mask;
        return static_cast<BOOL>(
            Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    }
    UINT GetItemState(int row, UINT mask) const {
        return static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
    }
    BOOL GetItem(LVITEM* item) const {
        return static_cast<BOOL>(
            ::SendMessage(m_hWnd, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    // The cell's text cut to `length` - 1 characters; its length.
    int GetItemText(int row, int column, LPTSTR text, int length) const {
        LVITEM item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = length;
        return static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMTEXT, static_cast<WPARAM>(row),
                                              reinterpret_cast<LPARAM>(&item)));
    }
    CString GetItemText(int row, int column) const {
        TCHAR text[1024] = {};
        GetItemText(row, column, text, 1024);
        return CString(text);
    }
    BOOL Update(int row) {
        return static_cast<BOOL>(Send(LVM_UPDATE, static_cast<WPARAM>(row), 0));
    }
    BOOL RedrawItems(int first, int last) {
        return static_cast<BOOL>(Send(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
    }

    // Geometry.
    BOOL GetItemRect(int row, LPRECT rect, UINT code) const {
        if (rect) rect->left = static_cast<LONG>(code);
        return static_cast<BOOL>(
            Send(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(rect)));
    }
    int HitTest(LVHITTESTINFO* info) const {
        return static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    int HitTest(CPoint point, UINT* flags = nullptr) const {
        LVHITTESTINFO info{};
        info.pt = point;
        const int row = HitTest(&info);
        if (flags) *flags = info.flags;
        return row;
    }
    int SubItemHitTest(LVHITTESTINFO* info) {
        return static_cast<int>(Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    BOOL EnsureVisible(int row, BOOL partialOk) {
        return static_cast<BOOL>(Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOk));
    }
    BOOL Scroll(CSize size) {
        return static_cast<BOOL>(Send(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
    }
    int GetTopIndex() const { return static_cast<int>(Send(LVM_GETTOPINDEX, 0, 0)); }
    int GetCountPerPage() const { return static_cast<int>(Send(LVM_GETCOUNTPERPAGE, 0, 0)); }
    // The text's width in the list's font, in pixels.
    int GetStringWidth(LPCTSTR text) const {
        return static_cast<int>(
            ::SendMessage(m_hWnd, LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(text)));
    }

    // Columns.
    int InsertColumn(int index, const LVCOLUMN* column) {
        return static_cast<int>(::SendMessage(m_hWnd, LVM_INSERTCOLUMN, static_cast<WPARAM>(index),
                                              reinterpret_cast<LPARAM>(column)));
    }
    int InsertColumn(int index, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1) {
        LVCOLUMN column{};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = const_cast<LPTSTR>(heading);
        column.fmt = format;
        if (width != -1) {
            column.mask |= LVCF_WIDTH;
            column.cx = width;
        }
        if (subItem != -1) {
            column.mask |= LVCF_SUBITEM;
            column.iSubItem = subItem;
        }
        return InsertColumn(index, &column);
    }
    // FALSE when there is no such column.
    BOOL DeleteColumn(int index) {
        return static_cast<BOOL>(Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index), 0));
    }
    BOOL GetColumn(int index, LVCOLUMN* column) const {
        return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETCOLUMN, static_cast<WPARAM>(index),
                                               reinterpret_cast<LPARAM>(column)));
    }
    BOOL SetColumn(int index, const LVCOLUMN* column) {
        return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETCOLUMN, static_cast<WPARAM>(index),
                                               reinterpret_cast<LPARAM>(column)));
    }
    int GetColumnWidth(int index) const {
        return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
    }
    BOOL SetColumnWidth(int index, int width) {
        return static_cast<BOOL>(Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), width));
    }
    // The header's own object when it has one of that class, else a wrapper
    // that the list keeps (it owns nothing); null without a header.
    CHeaderCtrl* GetHeaderCtrl() const;

    // Colours and styles.
    COLORREF GetBkColor() const { return static_cast<COLORREF>(Send(LVM_GETBKCOLOR, 0, 0)); }
    BOOL SetBkColor(COLORREF colour) {
        return static_cast<BOOL>(Send(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)));
    }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(Send(LVM_GETTEXTCOLOR, 0, 0)); }
    BOOL SetTextColor(COLORREF colour) {
        return static_cast<BOOL>(Send(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colour)));
    }
    DWORD GetExtendedStyle() const {
        return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    }
    DWORD SetExtendedStyle(DWORD style) {
        return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    // Always null: no image list exists here.
    CImageList* GetImageList(int which) const {
        Send(LVM_GETIMAGELIST, static_cast<WPARAM>(which), 0);
        return nullptr;
    }

    // Draws a row of an owner-drawn list; nothing by default.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    mutable CHeaderCtrl m_headerWrapper;
};
