// The signatures of the message-map entries: each calls its member with the
// message's parameters.
#include "afxwin.h"

namespace {

// The cast is unchecked: an entry whose handler is a CWnd member may only be dispatched to a
// target that really is a CWnd. The command, update and notify signatures call through the
// CCmdTarget itself and don't need this.
CWnd* Wnd(CCmdTarget* target) {
    return static_cast<CWnd*>(target);
}

} // namespace

// The result pointer is unnamed because the handler returns nothing. TRUE alone tells the caller
// that the message was handled, and the caller's result keeps its value.
BOOL AfxSig_Cmd(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL&, LRESULT*) {
    (t->*e.pfn.pfn_cmd)();
    return TRUE;
}

BOOL AfxSig_CmdRange(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    (t->*e.pfn.pfn_cmd_range)(c.nID);
    return TRUE;
}

// pExtra must point to a CCmdUI here, since the void pointer carries no type to check. The handler
// reports back by changing that object.
BOOL AfxSig_CmdUI(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    (t->*e.pfn.pfn_cmdui)(static_cast<CCmdUI*>(c.pExtra));
    return TRUE;
}

BOOL AfxSig_Notify(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (t->*e.pfn.pfn_notify)(n->pNMHDR, n->pResult);
    return TRUE;
}

// Unlike AfxSig_Notify, the handler's own BOOL is returned, so a handler can run and still report
// the notification as not handled.
BOOL AfxSig_NotifyEx(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (t->*e.pfn.pfn_notify_ex)(c.nID, n->pNMHDR, n->pResult);
}

BOOL AfxSig_Message(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT* r) {
    *r = (Wnd(t)->*e.pfn.pfn_message)(c.wParam, c.lParam);
    return TRUE;
}

BOOL AfxSig_v(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL&, LRESULT*) {
    (Wnd(t)->*e.pfn.pfn_v)();
    return TRUE;
}

// The handler's int becomes the message result, and for WM_CREATE a result of -1 makes the window
// creation fail.
BOOL AfxSig_Create(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT* r) {
    *r = (Wnd(t)->*e.pfn.pfn_create)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
    return TRUE;
}

// The low word is the width and the high word the height: lParam 0x02580320 gives cx 800 and cy
// 600.
BOOL AfxSig_Size(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    (Wnd(t)->*e.pfn.pfn_size)(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam),
                              GET_Y_LPARAM(c.lParam));
    return TRUE;
}

BOOL AfxSig_Timer(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    (Wnd(t)->*e.pfn.pfn_timer)(c.wParam);
    return TRUE;
}

// wParam names the other window in the focus change. It may be null, and FromHandle then gives
// null, so handlers must accept a null pointer.
BOOL AfxSig_Focus(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    (Wnd(t)->*e.pfn.pfn_focus)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));
    return TRUE;
}

// Splits lParam into repeat count and flags: 0x00210003 gives repeat 3 and flags 0x21.
BOOL AfxSig_Key(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    const auto l = static_cast<DWORD_PTR>(c.lParam);
    (Wnd(t)->*e.pfn.pfn_key)(static_cast<UINT>(c.wParam), LOWORD(l), HIWORD(l));
    return TRUE;
}

// The coordinates are signed 16-bit values, because a captured mouse can be left of or above the
// client area: lParam 0xFFF60005 is the point (5, -10). LOWORD and HIWORD would turn -10 into
// 65526.
BOOL AfxSig_Mouse(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    (Wnd(t)->*e.pfn.pfn_mouse)(static_cast<UINT>(c.wParam),
                               CPoint(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)));
    return TRUE;
}

// The low word is the hit-test code and the high word the mouse message: 0x02000001 gives hit test
// 1 and message 0x0200.
BOOL AfxSig_SetCursor(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT* r) {
    const auto l = static_cast<DWORD_PTR>(c.lParam);
    *r = (Wnd(t)->*e.pfn.pfn_setcursor)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),
                                        LOWORD(l), HIWORD(l));
    return TRUE;
}

BOOL AfxSig_Scroll(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT*) {
    // As in MFC the sender comes as a scroll bar whatever control it is (an
    // up-down control, say); the handler casts it to what it knows it is.
    auto* bar = reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)));
    (Wnd(t)->*e.pfn.pfn_scroll)(LOWORD(c.wParam), HIWORD(c.wParam), bar);
    return TRUE;
}

// The parent's WM_CTLCOLOR: the kind travels in nID.
BOOL AfxSig_CtlColor(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c, LRESULT* r) {
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(c.wParam));
    // Here lParam is the control's window, while the handler runs on the parent. A null brush
    // still counts as handled and gives result 0.
    CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam));
    *r = reinterpret_cast<LRESULT>((Wnd(t)->*e.pfn.pfn_ctlcolor)(dc, control, c.nID));
    return TRUE;
}

// The control's reflected WM_CTLCOLOR handles the message only with a brush.
BOOL AfxSig_CtlColorReflect(CCmdTarget* t, const AFX_MSGMAP_ENTRY& e, const AFX_MSGCALL& c,
                            LRESULT* r) {
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(c.wParam));
    HBRUSH brush = (Wnd(t)->*e.pfn.pfn_ctlcolor_reflect)(dc, c.nID);
    // Without a brush the result stays untouched and FALSE lets the message go on as unhandled.
    if (!brush) return FALSE;
    *r = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}
