// Message maps: a class's table of {message, code, id, last id, signature,
// member function}, searched up the class chain by OnWndMsg and OnCmdMsg. A
// class declares its map with DECLARE_MESSAGE_MAP() and defines it between
// BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(); the entries
// read like MFC's. The signature is the function that calls the member with
// the message's parameters and tells whether it handled it; a new kind of
// entry brings its own signature (AFX_SIG) and a member of
// AFX_PMSG_FUNCTIONS, and nothing else changes. Included by afxwin.h.
#pragma once

// Builds static tables that tie a message, a code and an id range to a handler. BEGIN_MESSAGE_MAP
// opens a function holding the entry array, the ON_ macros fill it, and END_MESSAGE_MAP closes it
// and returns a map that links the array to the base class's getter. A search starts at the
// virtual GetMessageMap, so at the object's own class, and climbs through pfnGetBaseMap. An entry
// stores its handler in a union and names the function that knows which member of the union to
// read, so the two must be chosen together. The tables are shared by all objects of a class.
struct AFX_MSGMAP_ENTRY;

// What a signature receives: the message and, for commands and
// notifications, the id, the code and the extra record of OnCmdMsg.
struct AFX_MSGCALL {
    // Entries of several messages share a signature (AfxSig_Focus serves WM_SETFOCUS and
    // WM_KILLFOCUS), so the signature alone does not tell which message came; this does.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The id that really came in. A range entry holds just the two ends, so a handler that takes
    // the id has to get it from here.
    UINT nID;
    // Untyped because the record differs by kind of entry: an update handler needs a CCmdUI, a
    // notification handler an NMHDR and a place for the result. Only the signature of that kind
    // knows what to cast it to.
    void* pExtra;
};
// The return value says whether the message was handled and *result carries its answer. They are
// apart because 0 is a valid answer to a handled message. The target comes as a CCmdTarget, so a
// signature for a CWnd member must cast it down, which is valid only for targets that are windows.
typedef BOOL (*AFX_SIG)(CCmdTarget* target, const AFX_MSGMAP_ENTRY& entry, const AFX_MSGCALL& call,
                        LRESULT* result);

// Holds a handler with its real class erased: a member of a derived class is stored as a member of
// CCmdTarget or CWnd. Calling it is valid only on an object of the class that defined the map, or
// of one derived from it, which a search starting at the object's own GetMessageMap ensures. The
// member read must be the one the entry's macro wrote.
union AFX_PMSG_FUNCTIONS {
    // Shared by commands, control notifications and reflected control notifications; the handler
    // learns neither the id nor the code.
    void (CCmdTarget::*pfn_cmd)();
    void (CCmdTarget::*pfn_cmd_range)(UINT);
    void (CCmdTarget::*pfn_cmdui)(CCmdUI*);
    void (CCmdTarget::*pfn_notify)(NMHDR*, LRESULT*);
    // The BOOL lets a handler decline a notification it was found for, which the void of
    // pfn_notify cannot express.
    BOOL (CCmdTarget::*pfn_notify_ex)(UINT, NMHDR*, LRESULT*);
    LRESULT (CWnd::*pfn_message)(WPARAM, LPARAM);
    // Has the same empty parameter list as pfn_cmd but belongs to CWnd. A pointer to a CWnd member
    // does not convert implicitly to one of its base class, so the two stay separate.
    void (CWnd::*pfn_v)();
    // By the convention of WM_CREATE, -1 makes the creation of the window fail and 0 lets it go
    // on.
    int (CWnd::*pfn_create)(LPCREATESTRUCT);
    void (CWnd::*pfn_size)(UINT, int, int);
    void (CWnd::*pfn_timer)(UINT_PTR);
    void (CWnd::*pfn_focus)(CWnd*);
    void (CWnd::*pfn_key)(UINT, UINT, UINT);
    void (CWnd::*pfn_mouse)(UINT, CPoint);
    BOOL (CWnd::*pfn_setcursor)(CWnd*, UINT, UINT);
    void (CWnd::*pfn_scroll)(UINT, UINT, CScrollBar*);
    HBRUSH (CWnd::*pfn_ctlcolor)(CDC*, CWnd*, UINT);
    // One CWnd fewer than pfn_ctlcolor: in a reflected message the control is the object the
    // handler runs on.
    HBRUSH (CWnd::*pfn_ctlcolor_reflect)(CDC*, UINT);
};

// The macros below fill this by position. Swapping two of the UINT fields would still compile and
// silently give wrong tables, so a change of order must be made in the macros too.
struct AFX_MSGMAP_ENTRY {
    // A reflected entry has WM_REFLECT_BASE added here, which keeps it apart from an entry for the
    // plain message in the same table.
    UINT nMessage;
    UINT nCode;
    UINT nID;
    // The range includes both ends. An entry for a single id has nID and nLastID equal; entries
    // that are not chosen by id leave both 0.
    UINT nLastID;
    AFX_SIG pfnSig; // null ends the table
    AFX_PMSG_FUNCTIONS pfn;
};

// A map also keeps the text width of the module that defined it (sizeof
// TCHAR; 0 for the layer's own maps), which a window answers WM_NOTIFYFORMAT
// with, as a window of a class an ANSI module made is an ANSI window.
struct AFX_MSGMAP {
    // A function and not a pointer to the map, as the base map is a local static that exists once
    // its getter has run. The address of the getter is a constant, so no order of initialization
    // between source files matters.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // No count goes with it: a walk ends at the entry whose pfnSig is null.
    const AFX_MSGMAP_ENTRY* lpEntries;
    // 1 where TCHAR is char, 2 where it is a 16-bit character.
    int textWidth;
};
#ifndef OV_MAP_TEXT_WIDTH
// Expanded where END_MESSAGE_MAP stands, so sizeof(TCHAR) is that of the source file defining the
// map, not of the one searching it. A file that wants another value must define the macro before
// this header is included.
#define OV_MAP_TEXT_WIDTH static_cast<int>(sizeof(TCHAR))
#endif

// The signatures.
BOOL AfxSig_Cmd(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_CmdRange(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_CmdUI(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Notify(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_NotifyEx(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Message(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_v(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Create(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
// WM_SIZE packs the client size into lParam, width in the low word and height in the high one:
// 0x00C80140 is 320 by 200.
BOOL AfxSig_Size(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Timer(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Focus(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Key(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
// The halves of lParam are signed coordinates. With the mouse captured, a point left of the client
// area has a negative x: a low word of 0xFFFB is -5, not 65531.
BOOL AfxSig_Mouse(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_SetCursor(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_Scroll(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
// The handler's brush is the answer to the message, and its UINT tells the kind of control, as one
// WM_CTLCOLOR stands for all kinds.
BOOL AfxSig_CtlColor(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);
BOOL AfxSig_CtlColorReflect(CCmdTarget*, const AFX_MSGMAP_ENTRY&, const AFX_MSGCALL&, LRESULT*);

// MFC's own messages: the WM_CTLCOLOR of every kind, and the reflected ones.
constexpr UINT WM_CTLCOLOR = 0x0019;
// Added to the message a control gets back from its parent: WM_NOTIFY (0x004E) becomes 0xBC4E,
// WM_COMMAND (0x0111) becomes 0xBD11 and WM_CTLCOLOR becomes 0xBC19. The sums lie in the WM_APP
// range (0x8000 to 0xBFFF), so a program's own messages there must keep clear of them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Both getters are needed. The virtual one finds the map of the object's real class; the static
// one names the map of one given class, which the link to the base needs, as a virtual call would
// lead back to the most derived map. The macro leaves the access at protected for whatever follows
// it in the class.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                           \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entries stand inside a member function of theClass, so they may name its private and
// protected handlers. ThisClass lets the entry macros do so without being given the class; a map
// with no entries leaves it unused, hence maybe_unused. The array's brace stays open until
// END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                                       \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the closing entry with a null pfnSig, without which a walk would run off the array; it also
// gives a map with no entries one element to point to. If baseClass declares no map of its own,
// the name GetThisMessageMap resolves to that of its nearest ancestor with one. The map is static,
// so the returned address stays valid.
#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, nullptr, {}                                                                    \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0],   \
                                          OV_MAP_TEXT_WIDTH};                                      \
    return &messageMap;                                                                            \
    }

// The cast checks as well as converts. It picks the overload with exactly these parameters, and a
// handler with others does not compile. It also turns a pointer to a member of ThisClass into one
// of CCmdTarget or CWnd, so a CWnd entry in the map of a class not derived from CWnd fails to
// compile too.
#define OV_PMSG(member, type, fn)                                                                  \
    { .member = static_cast<type>(&ThisClass::fn) }

// Commands and control notifications (tried in the parent after the control).
#define ON_COMMAND(id, fn)                                                                         \
    {WM_COMMAND,                                                                                   \
     CN_COMMAND,                                                                                   \
     static_cast<WORD>(id),                                                                        \
     static_cast<WORD>(id),                                                                        \
     &AfxSig_Cmd,                                                                                  \
     OV_PMSG(pfn_cmd, void(CCmdTarget::*)(), fn)},
// One handler for all ids from first to last, told by its UINT which one came. The ids are cut to
// 16 bits, as WM_COMMAND carries them: an id written as -1 is stored as 0xFFFF.
#define ON_COMMAND_RANGE(first, last, fn)                                                          \
    {WM_COMMAND,                                                                                   \
     CN_COMMAND,                                                                                   \
     static_cast<WORD>(first),                                                                     \
     static_cast<WORD>(last),                                                                      \
     &AfxSig_CmdRange,                                                                             \
     OV_PMSG(pfn_cmd_range, void(CCmdTarget::*)(UINT), fn)},
// Not a message Windows sends: the entry borrows WM_COMMAND and is told from a real command by its
// code. That code keeps the full UINT width; with MFC's value of -1 it is 0xFFFFFFFF, which no
// 16-bit notification code can equal.
#define ON_UPDATE_COMMAND_UI(id, fn)                                                               \
    {WM_COMMAND,                                                                                   \
     static_cast<UINT>(CN_UPDATE_COMMAND_UI),                                                      \
     static_cast<WORD>(id),                                                                        \
     static_cast<WORD>(id),                                                                        \
     &AfxSig_CmdUI,                                                                                \
     OV_PMSG(pfn_cmdui, void(CCmdTarget::*)(CCmdUI*), fn)},
// Differs from ON_COMMAND just in the code, so one control id can have several entries, one for
// each notification.
#define ON_CONTROL(code, id, fn)                                                                   \
    {WM_COMMAND,                                                                                   \
     static_cast<WORD>(code),                                                                      \
     static_cast<WORD>(id),                                                                        \
     static_cast<WORD>(id),                                                                        \
     &AfxSig_Cmd,                                                                                  \
     OV_PMSG(pfn_cmd, void(CCmdTarget::*)(), fn)},
// BN_CLICKED is 0, which is also the high word of wParam for a menu choice, so a menu item with
// the button's id sends the same code and id.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
// An edit control sends EN_UPDATE before it draws the changed text and EN_CHANGE after.
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
// A static control sends this only if it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// Notification codes are mostly negative and are cut to 16 bits here: NM_CLICK, -2, is stored as
// 0xFFFE. A code compared with the entry must be cut the same way, or the two never match.
#define ON_NOTIFY(code, id, fn)                                                                    \
    {WM_NOTIFY,                                                                                    \
     static_cast<WORD>(code),                                                                      \
     static_cast<WORD>(id),                                                                        \
     static_cast<WORD>(id),                                                                        \
     &AfxSig_Notify,                                                                               \
     OV_PMSG(pfn_notify, void(CCmdTarget::*)(NMHDR*, LRESULT*), fn)},
#define ON_NOTIFY_EX_RANGE(code, first, last, fn)                                                  \
    {WM_NOTIFY,                                                                                    \
     static_cast<WORD>(code),                                                                      \
     static_cast<WORD>(first),                                                                     \
     static_cast<WORD>(last),                                                                      \
     &AfxSig_NotifyEx,                                                                             \
     OV_PMSG(pfn_notify_ex, BOOL(CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn)},

// Reflected notifications (tried in the control before its parent).
#define ON_NOTIFY_REFLECT(code, fn)                                                                \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                  \
     static_cast<WORD>(code),                                                                      \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_Notify,                                                                               \
     OV_PMSG(pfn_notify, void(CCmdTarget::*)(NMHDR*, LRESULT*), fn)},
// The ids are 0 because the control handles its own notification, so there is no other control to
// tell apart.
#define ON_CONTROL_REFLECT(code, fn)                                                               \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                 \
     static_cast<WORD>(code),                                                                      \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_Cmd,                                                                                  \
     OV_PMSG(pfn_cmd, void(CCmdTarget::*)(), fn)},
// Takes no handler name: the class must have a CtlColor that fits the type, its own or inherited.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {WM_REFLECT_BASE + WM_CTLCOLOR,                                                                \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_CtlColorReflect,                                                                      \
     OV_PMSG(pfn_ctlcolor_reflect, HBRUSH(CWnd::*)(CDC*, UINT), CtlColor)},

// Window messages.
#define ON_MESSAGE(message, fn)                                                                    \
    {message, 0, 0, 0, &AfxSig_Message, OV_PMSG(pfn_message, LRESULT(CWnd::*)(WPARAM, LPARAM), fn)},
// For messages whose handler needs neither parameters nor a way to answer.
#define OV_ON_V(message, fn) {message, 0, 0, 0, &AfxSig_v, OV_PMSG(pfn_v, void(CWnd::*)(), fn)},
#define ON_WM_CREATE()                                                                             \
    {WM_CREATE,                                                                                    \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_Create,                                                                               \
     OV_PMSG(pfn_create, int(CWnd::*)(LPCREATESTRUCT), OnCreate)},
#define ON_WM_DESTROY() OV_ON_V(WM_DESTROY, OnDestroy)
// WM_DESTROY comes while the child windows still exist; WM_NCDESTROY comes after they are gone and
// is the last message a window gets.
#define ON_WM_NCDESTROY() OV_ON_V(WM_NCDESTROY, OnNcDestroy)
#define ON_WM_CLOSE() OV_ON_V(WM_CLOSE, OnClose)
// The handler must validate the update region, as BeginPaint does, or Windows keeps sending
// WM_PAINT.
#define ON_WM_PAINT() OV_ON_V(WM_PAINT, OnPaint)
#define ON_WM_SIZE()                                                                               \
    {WM_SIZE, 0, 0, 0, &AfxSig_Size, OV_PMSG(pfn_size, void(CWnd::*)(UINT, int, int), OnSize)},
#define ON_WM_TIMER()                                                                              \
    {WM_TIMER, 0, 0, 0, &AfxSig_Timer, OV_PMSG(pfn_timer, void(CWnd::*)(UINT_PTR), OnTimer)},
#define ON_WM_SETFOCUS()                                                                           \
    {WM_SETFOCUS, 0, 0, 0, &AfxSig_Focus, OV_PMSG(pfn_focus, void(CWnd::*)(CWnd*), OnSetFocus)},
#define ON_WM_KILLFOCUS()                                                                          \
    {WM_KILLFOCUS, 0, 0, 0, &AfxSig_Focus, OV_PMSG(pfn_focus, void(CWnd::*)(CWnd*), OnKillFocus)},
// The first UINT is a character code for WM_CHAR but a virtual key code for WM_KEYDOWN and
// WM_KEYUP.
#define OV_ON_KEY(message, fn)                                                                     \
    {message, 0, 0, 0, &AfxSig_Key, OV_PMSG(pfn_key, void(CWnd::*)(UINT, UINT, UINT), fn)},
#define ON_WM_CHAR() OV_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() OV_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() OV_ON_KEY(WM_KEYUP, OnKeyUp)
#define OV_ON_MOUSE(message, fn)                                                                   \
    {message, 0, 0, 0, &AfxSig_Mouse, OV_PMSG(pfn_mouse, void(CWnd::*)(UINT, CPoint), fn)},
#define ON_WM_LBUTTONDOWN() OV_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() OV_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_RBUTTONDOWN() OV_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_MOUSEMOVE() OV_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_SETCURSOR()                                                                          \
    {WM_SETCURSOR,                                                                                 \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_SetCursor,                                                                            \
     OV_PMSG(pfn_setcursor, BOOL(CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)},
// For the window's own scroll bar lParam is null, so there is no control for the CScrollBar
// pointer to name.
#define ON_WM_HSCROLL()                                                                            \
    {WM_HSCROLL,                                                                                   \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_Scroll,                                                                               \
     OV_PMSG(pfn_scroll, void(CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)},
#define ON_WM_VSCROLL()                                                                            \
    {WM_VSCROLL,                                                                                   \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_Scroll,                                                                               \
     OV_PMSG(pfn_scroll, void(CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)},
// Win32 sends a separate message for each kind, WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC, so this
// entry can match only once those have been turned into WM_CTLCOLOR.
#define ON_WM_CTLCOLOR()                                                                           \
    {WM_CTLCOLOR,                                                                                  \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     &AfxSig_CtlColor,                                                                             \
     OV_PMSG(pfn_ctlcolor, HBRUSH(CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)},
