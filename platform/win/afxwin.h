// The root header of MFC's window classes, over the window layer of
// winuser.h: the foundation (afx.h), the collections (afxcoll.h), GDI
// (afxgdi.h), message maps (afxmsg.h), CObject and CCmdTarget, CWnd with its
// permanent map and subclassing, dialogs with data exchange, the edit, button
// and static controls, the combo box, menus, frames and views as far as a
// host needs them (with docking of control bars, afxext.h), threads and the
// application object, and the wait cursor.
//
// Message flow: every window an MFC object owns runs AfxWndProc, which calls
// the object's WindowProc: OnWndMsg searches the message maps up the class
// chain, and what no map handles goes to DefWindowProc, the procedure the
// window had before (its class's). WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR... of
// a control are offered to the control's own map first as reflected messages
// (OnChildNotify), then to the parent's map through OnCmdMsg. A message that a
// loop of this layer takes from a queue goes through PreTranslateMessage of
// its window and each ancestor up to the top-level window first; a dialog's
// PreTranslateMessage runs the dialog manager's keys (IsDialogMessage).
//
// Texts: the members that take or give TCHAR texts are inline and pick the
// width of the module that includes this header; every virtual operation is
// width-free, so both widths share the objects. CREATESTRUCT is always wide.
// Temporary objects (FromHandle of a window that no object owns) live until
// their window is destroyed. The main window belongs to the calling thread's
// CWinThread (m_pMainWnd); without an application object AfxGetApp is null.
// WM_DRAWITEM is reflected to the control it names (DRAWITEMSTRUCT's
// hwndItem), whose DrawItem draws it (combo boxes, list views and headers). A menu's wrapper that
// FromHandle gives out lives until the menu is destroyed. Not here: run-time classes and
// serialisation, documents and document templates, menu bars of frames, dock bars as windows and
// floating, OLE, print preview, the property sheets, and every window class that no caller
// uses.
#pragma once

#include "afx.h"
#include "afxcoll.h"
#include "afxgdi.h"
#include "afxres.h"
#include "commctrl.h"
#include "winres.h"

#define afx_msg
#define AFX_CDECL

// A message box captioned with the running program's name (MFC takes the
// application's name). The help id is not used. The string-id form loads the
// text as CString::LoadString does (an empty text when none is found).
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

struct AFX_MSGMAP;
struct AFX_CMDHANDLERINFO;
class CCmdUI;
class CWnd;
class CScrollBar;

// Command codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CObject {
public:
    CObject() = default;
    virtual ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

class CCmdTarget : public CObject {
public:
    // Runs the handler of a command (nCode CN_COMMAND or a control
    // notification), of an update (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or
    // of a notification (MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) from
    // the message maps; with a handler info only tells whether one exists.
    // FALSE when no map has one.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of a command's user interface, as an update handler sets it.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetTextW(LPCWSTR text);
    void SetText(LPCTSTR text) { SetTextW(CStringW(text).GetString()); }
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks the target's update handler; with `disableIfNoHandler` a command
    // without an update handler is enabled exactly when it has a handler.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    BOOL m_bEnabled = TRUE; // as the handler left it
    int m_nCheck = 0;
};

struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // Destroys a window the object still owns.
    ~CWnd() override;

    // The object that owns the window; null when none does.
    static CWnd* FromHandlePermanent(HWND window);
    // The owning object, else a temporary one; null for a null handle.
    static CWnd* FromHandle(HWND window);
    static CWnd* GetFocus();
    static const MSG* GetCurrentMessage();
    // Makes the object own a window that no object owns; FALSE otherwise.
    BOOL Attach(HWND window);
    HWND Detach();
    // Owns the window and runs AfxWndProc in it (PreSubclassWindow first);
    // FALSE for a dead window or one already owned.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Gives the window its procedure back and lets go of it.
    HWND UnsubclassWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Creation with PreCreateWindow; the window is owned and subclassed from
    // its first message on. A null class is "AfxWnd".
    BOOL CreateExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                   int cx, int cy, HWND parent, HMENU menu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id, LPVOID param = nullptr) {
        const CStringW cls(className), name(windowName);
        return CreateExW(exStyle, className ? cls.GetString() : nullptr, name.GetString(), style,
                         rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         SafeHwnd(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                         param);
    }
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id) {
        return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
    }
    virtual BOOL DestroyWindow();

    // Texts of the module's width.
    void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
    int GetWindowText(LPTSTR text, int size) const { return ::GetWindowText(m_hWnd, text, size); }
    void GetWindowText(CString& text) const {
        const int n = ::GetWindowTextLength(m_hWnd);
        ::GetWindowText(m_hWnd, text.GetBufferSetLength(n), n + 1);
        text.ReleaseBuffer();
    }
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString& text) const {
        CWnd* item = GetDlgItem(id);
        text.Empty();
        if (item) item->GetWindowText(text);
        return text.GetLength();
    }
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK) {
        return ::MessageBox(m_hWnd, text, caption, type);
    }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessage(m_hWnd, message, wParam, lParam);
    }

    // The tree.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLong(m_hWnd, GWL_ID, id)); }
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, SafeHwnd(control), previous));
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

    // State and styles. ModifyStyle changes the bits and, with flags, calls
    // SetWindowPos with them (SWP_FRAMECHANGED recomputes the frame); TRUE
    // when the bits changed.
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

    // Geometry.
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE) {
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                   repaint);
    }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
        return ::SetWindowPos(m_hWnd, SafeHwnd(after), x, y, cx, cy, flags);
    }

    // Painting.
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, rect, static_cast<HRGN>(region), flags);
    }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void SetRedraw(BOOL redraw = TRUE) { ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw, 0); }
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    // The message path.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offers the message to the window and its ancestors up to `stop` (or to
    // the top-level window) while none takes it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    HWND m_hWnd = nullptr;

protected:
    virtual void PreSubclassWindow() {}
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PostNcDestroy() {}
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control's reflected notification; the default runs ReflectChildNotify.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The default handling of the message being handled now.
    LRESULT Default();

    // Handlers that message maps name; each gives the default handling.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);

    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    // The handle of a window object that may be null.
    static HWND SafeHwnd(const CWnd* window) { return window ? window->m_hWnd : nullptr; }

    WNDPROC m_pfnSuper = nullptr; // the procedure the window had before

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct AfxWindowHooks;
};

// The procedure of every window an object owns.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CScrollBar : public CWnd {};

class CStatic : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                UINT id = winres::IDC_STATIC) {
        return CreateEx(0, TEXT("STATIC"), text, style | WS_CHILD, rect, parent, id);
    }
};

class CButton : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, TEXT("BUTTON"), text, style | WS_CHILD, rect, parent, id);
    }
    // The check state; SetCheck sends no notification.
    int GetCheck() const { return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { ::SendMessageW(m_hWnd, BM_SETCHECK, check, 0); }
    UINT GetState() const { return static_cast<UINT>(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
    void SetState(BOOL pushed) { ::SendMessageW(m_hWnd, BM_SETSTATE, pushed, 0); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) {
        ::SendMessageW(m_hWnd, BM_SETSTYLE, style, redraw);
    }
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, TEXT("EDIT"), nullptr, style | WS_CHILD, rect, parent, id);
    }
    DWORD GetSel() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, EM_GETSEL, 0, 0)); }
    void GetSel(int& start, int& end) const;
    // Selects; unless `noScroll` the caret is scrolled into view.
    void SetSel(DWORD selection, BOOL noScroll = FALSE) {
        SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)),
               noScroll);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) {
        ::SendMessage(m_hWnd, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) {
        return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_SETREADONLY, readOnly, 0));
    }
    void LimitText(int chars = 0) { ::SendMessageW(m_hWnd, EM_LIMITTEXT, chars, 0); }
    void SetLimitText(UINT chars) { ::SendMessageW(m_hWnd, EM_SETLIMITTEXT, chars, 0); }
    UINT GetLimitText() const {
        return static_cast<UINT>(::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0));
    }
};

// Data exchange between a dialog's members and its controls.
class CUserException {}; // thrown by CDataExchange::Fail, caught by UpdateData

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control of the id (its handle); a missing control fails the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Gives the focus to the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Binds a member control to the dialog's control of the id (SubclassWindow,
// so PreSubclassWindow runs) the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Texts: loading sets the control's text only when it differs; saving reads
// it. Numbers are written with "%d" and "%.15g" and read back in the C form;
// a text that is no number shows "Please enter an integer." or "Please
// enter a number." and fails the exchange (the member stays).
void DDX_Text(CDataExchange* dx, int id, CStringW& value);
void DDX_Text(CDataExchange* dx, int id, CStringA& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr)
        : m_nIDHelp(templateId), m_pParentWnd(parent) {}

    // A modeless dialog of the template, found through the current resource
    // handle first and then in every registered module; FALSE when there is
    // none or it could not be made.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Runs the dialog modally on the calling thread (its parent, or the
    // thread's main window, disabled meanwhile); the EndDialog result, -1 when
    // the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
    // Runs DoDataExchange; FALSE when it failed.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
    void GotoDlgCtrl(CWnd* control) {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(SafeHwnd(control)), 1);
    }
    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp = 0; // the template id
    CWnd* m_pParentWnd = nullptr;
    INT_PTR m_nModalResult = -1;

protected:
    // UpdateData(FALSE); TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;
    friend void DDX_Control(CDataExchange*, int, CWnd&);

private:
    HWND CreateFromTemplate(bool visible, HWND parent);
};

// A drop-down list (winuser.h). The texts are the module's width.
class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, TEXT("COMBOBOX"), nullptr, style | WS_CHILD, rect, parent, id);
    }
    // The new entry's index, CB_ERR for a dead window.
    int AddString(LPCTSTR text) {
        return static_cast<int>(
            ::SendMessage(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, LPCTSTR text) {
        return static_cast<int>(::SendMessage(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                              reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) {
        return static_cast<int>(::SendMessageW(m_hWnd, CB_DELETESTRING, index, 0));
    }
    void ResetContent() { ::SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0); }
    int GetCount() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)); }
    // CB_ERR when nothing is selected.
    int GetCurSel() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)); }
    // -1 selects nothing; CB_ERR for an index outside the entries.
    int SetCurSel(int index) {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
    }
    void GetLBText(int index, CString& text) const {
        const int n =
            static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
        text.Empty();
        if (n < 0) return;
        ::SendMessage(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(text.GetBufferSetLength(n)));
        text.ReleaseBuffer(n);
    }
    int GetLBTextLen(int index) const {
        return static_cast<int>(
            ::SendMessage(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    }
    int FindStringExact(int start, LPCTSTR text) const {
        return static_cast<int>(::SendMessage(m_hWnd, CB_FINDSTRINGEXACT,
                                              static_cast<WPARAM>(start),
                                              reinterpret_cast<LPARAM>(text)));
    }
    int SelectString(int start, LPCTSTR text) {
        return static_cast<int>(::SendMessage(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(start),
                                              reinterpret_cast<LPARAM>(text)));
    }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(
            ::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(::SendMessageW(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index),
                                               static_cast<LPARAM>(data)));
    }
    // Index -1: the selection field; 0: the entries.
    int SetItemHeight(int index, UINT height) {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
    }
    int GetItemHeight(int index) const {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
    }
    int SetDroppedWidth(UINT width) {
        return static_cast<int>(::SendMessageW(m_hWnd, CB_SETDROPPEDWIDTH, width, 0));
    }
    int GetDroppedWidth() const {
        return static_cast<int>(::SendMessageW(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0));
    }
    void ShowDropDown(BOOL show = TRUE) { ::SendMessageW(m_hWnd, CB_SHOWDROPDOWN, show, 0); }
    BOOL GetDroppedState() const {
        return static_cast<BOOL>(::SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0));
    }

    // Draws an entry of an owner-drawn combo box; nothing by default.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A menu behind an HMENU (winuser.h). The object destroys the menu it holds
// when it goes, unless detached; GetSubMenu and FromHandle give wrappers that
// live until their menu is destroyed. Texts are the module's width.
class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // From the module that holds the menu (the resource search of afx.h).
    BOOL LoadMenu(UINT id) {
        return Attach(
            ::LoadMenuW(AfxFindResourceHandle(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(OV_RT_MENU)),
                        MAKEINTRESOURCEW(id)));
    }
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, CString& text, UINT flags) const {
        const int n = ::GetMenuString(m_hMenu, item, static_cast<LPTSTR>(nullptr), 0, flags);
        ::GetMenuString(m_hMenu, item, text.GetBufferSetLength(n), n + 1, flags);
        text.ReleaseBuffer(n);
        return n;
    }
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) {
        return ::AppendMenu(m_hMenu, flags, id, text);
    }
    UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
    UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr) {
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr,
                                rect);
    }

    HMENU m_hMenu = nullptr;
};

class CView;
class CControlBar;

// A main frame: a top-level window of class "AfxFrameOrView" that routes
// commands to its active view first. Frames and views delete themselves when
// their window is destroyed (create them with new).
class CFrameWnd : public CWnd {
public:
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = RECT{0, 0, 800, 600}, CWnd* parent = nullptr) {
        const CStringW cls(className ? CStringW(className) : CStringW(u"AfxFrameOrView"));
        const CStringW name(title);
        return CreateExW(0, cls.GetString(), name.GetString(), style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent), nullptr);
    }
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view) { m_pViewActive = view; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Docking of control bars (afxext.h): the sides (CBRS_ALIGN_...) bars may
    // dock at; a bar docks at a side of the frame (AFX_IDW_DOCKBAR_TOP ...,
    // 0 for its own alignment; the rectangle is not used) that both allow,
    // laid along it in the client area; nothing for a null bar.
    void EnableDocking(DWORD dockStyle);
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);

protected:
    void PostNcDestroy() override;
    // TTN_NEEDTEXT of a command: the text after the first "\n" of the
    // command's string resource (all of it when there is no "\n").
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;
    CView* m_pViewActive = nullptr;
    DWORD m_dwDockStyle = 0;
};

// A view: a child window that paints through OnDraw.
class CView : public CWnd {
public:
    BOOL Create(CWnd* parent, UINT id, const RECT& rect) {
        return CreateExW(0, u"AfxFrameOrView", u"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
    virtual void OnDraw(CDC* dc) = 0;

protected:
    afx_msg void OnPaint();
    void PostNcDestroy() override;
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;
};

// Threads. AfxBeginThread starts the procedure on a new thread with a
// CWinThread of its own; when the procedure returns, the object deletes
// itself (closing m_hThread) unless m_bAutoDelete was cleared. To wait for a
// thread: start it CREATE_SUSPENDED, clear m_bAutoDelete, ResumeThread, then
// WaitForSingleObject(m_hThread, timeout) and delete the object.
typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
public:
    CWinThread() = default;
    CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}
    // Closes the thread handle.
    ~CWinThread() override;
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0,
                      LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0,
                           LPSECURITY_ATTRIBUTES security = nullptr);
// The calling thread's CWinThread (the application object on the thread that
// made it); null on other threads.
CWinThread* AfxGetThread();
// The calling thread's main window; null when it has none.
CWnd* AfxGetMainWnd();

class CPrintDialog;

// The application object: at most one, and it is the CWinThread of the thread
// that constructs it. It keeps the printer selection (a device mode and
// device names, freed with the object).
class CWinApp : public CWinThread {
public:
    CWinApp();
    ~CWinApp() override;
    HCURSOR LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }
    // A cursor of the module that holds it (the resource search of afx.h).
    HCURSOR LoadCursor(UINT id) const;
    virtual void DoWaitCursor(int delta);
    // Runs the print dialog with the application's printer selection (the
    // default printer's, fetched the first time) and keeps what it chose;
    // the dialog's result (IDCANCEL for a null dialog).
    INT_PTR DoPrintDialog(CPrintDialog* dialog);

    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    UINT m_nNumPreviewPages = 0;
};

CWinApp* AfxGetApp();

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

#include "afxmsg.h"
