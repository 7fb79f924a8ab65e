// User-interface services of the Windows stand-in: string resources, resource
// identifiers and types, message boxes, and the headless window layer.
//
// Message boxes never block: the seam in winseam_dialogs.h records every box and
// answers it from a script, then the UI driver's queue (windriver.h); without
// an answer a box returns its default button (MB_DEFBUTTON1 to MB_DEFBUTTON3
// of its button set; a default beyond the set is the first button) and its
// text goes to the debugger output.
//
// Windows are objects in a tree behind handles: class, procedure, styles, id,
// text (UTF-16), parent and ordered children, rectangle in pixels, enabled and
// visible state, the owner thread and a count of repaints. Every window
// procedure is a wide one: the A functions convert texts at the call (WM_SETTEXT,
// WM_GETTEXT, EM_REPLACESEL) and CREATESTRUCT is always the wide record. A
// window belongs to the thread that created it; SendMessage from another thread
// waits until the owner's loop (GetMessage, PeekMessage, a modal loop, a wait
// of winbase.h) has run it, and gives 0 when the owner has ended. Only the
// owner may destroy a window, and a thread that ends takes its windows with
// it, without messages. A handle of a destroyed window is refused by every
// call (FALSE, 0 or null with ERROR_INVALID_WINDOW_HANDLE).
// Focus is per thread. Input arrives only as messages (the UI driver posts
// them); there is no screen, no mouse capture and no z-order: siblings keep
// their creation order, which is also the tab order. Painting happens when a
// window is invalid and its thread's queue is empty (GetMessage, PeekMessage
// and the pump of winseam_messages.h), or at once through UpdateWindow.
// Non-client sizes are fixed (GetSystemMetrics): a caption is 19 pixels high,
// a dialog frame 3 pixels wide, a border 1 and a client edge 2.
// Built-in classes: "#32770" (dialogs), "Button", "Edit" (single line),
// "Static", "ComboBox", the common controls of commctrl.h ("msctls_updown32",
// "SysListView32", "SysHeader32", "ToolbarWindow32") and the generic "AfxWnd"
// and "AfxFrameOrView" (DefWindowProc); RegisterClass adds more. Class names compare without
// regard to ASCII case.
// Timers fire from the message loop of their thread against the timer clock:
// real time, or the manual clock of winseam_messages.h. A due timer gives one WM_TIMER
// however long it was overdue.
// Keyboard state is per thread and follows the key messages its loops take
// from the queue (GetKeyState below).
// Menus are objects behind handles, made empty or from a module's menu
// table; TrackPopupMenu never waits: the seam of winseam_menus.h records the
// menu and answers it (a command or none).
// Not here: menu bars of windows, carets, scroll bars, the clipboard,
// keyboard layouts (TranslateMessage makes characters of Enter, Escape, Tab
// and Backspace only), hooks, window properties and extra window bytes beyond
// GWLP_USERDATA and the dialog words.
#pragma once

#include "tchar.h"
#include "windef.h"

// Resource identifiers are integers here; a name is an integer in a pointer.
inline LPWSTR MAKEINTRESOURCEW(UINT id) {
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
inline LPSTR MAKEINTRESOURCEA(UINT id) {
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(const void* name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}
#if defined(UNICODE)
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#else
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

// Resource types (the numbers Windows gives them; RT_TOOLBAR is MFC's).
constexpr UINT OV_RT_CURSOR = 1;
constexpr UINT OV_RT_BITMAP = 2;
constexpr UINT OV_RT_MENU = 4;
constexpr UINT OV_RT_DIALOG = 5;
constexpr UINT OV_RT_STRING = 6;
constexpr UINT OV_RT_GROUP_CURSOR = 12;
constexpr UINT OV_RT_VERSION = 16;
constexpr UINT OV_RT_TOOLBAR = 241;
#define RT_CURSOR MAKEINTRESOURCE(OV_RT_CURSOR)
#define RT_BITMAP MAKEINTRESOURCE(OV_RT_BITMAP)
#define RT_MENU MAKEINTRESOURCE(OV_RT_MENU)
#define RT_DIALOG MAKEINTRESOURCE(OV_RT_DIALOG)
#define RT_STRING MAKEINTRESOURCE(OV_RT_STRING)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(OV_RT_GROUP_CURSOR)
#define RT_VERSION MAKEINTRESOURCE(OV_RT_VERSION)
#define RT_TOOLBAR MAKEINTRESOURCE(OV_RT_TOOLBAR)

// Copies string `id` of the module's string table (exactly that module: no
// search) into the buffer, cut to `size` - 1 characters and terminated; the
// 8-bit form gives UTF-8 and never cuts a character in two. Returns the
// characters copied without terminator; 0 when the module has no such string,
// when it is empty (as on Windows), or when `size` is below 1.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
inline int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
    return LoadStringW(module, id, buffer, size);
}
inline int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    return LoadStringA(module, id, buffer, size);
}

// Menu item flags, as resource tables use them.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// Message box types: a button set, an icon and the default button.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x0006;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Shows a message box (a null caption reads "Error", a null text as empty)
// and returns the button chosen. The owner window is not used.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(owner, text, caption, type);
}
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxA(owner, text, caption, type);
}

// ---------------------------------------------------------------------------
// Messages

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_NOTIFYFORMAT = 0x0055;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MOUSELAST = 0x020D;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// WM_SIZE kinds, WM_NCHITTEST results, WM_SYSCOMMAND commands, mouse key flags.
constexpr UINT SIZE_RESTORED = 0;
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

// Scroll codes of WM_HSCROLL and WM_VSCROLL.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

// Virtual keys.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
// '0' to '9' and 'A' to 'Z' are their own virtual keys.
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;

// The state of a key as the calling thread's loops last took its messages
// from the queue: the high bit (a negative value) while it is down, the low
// bit toggled by every press (on after an odd number of presses). VK_SHIFT
// and VK_CONTROL also follow their left and right keys. 0 for a key never
// pressed and for a key outside 0 to 255.
SHORT GetKeyState(int key);

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Dialog styles.
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;

// Edit styles, messages and notifications.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;

// Button styles, messages, notifications and states.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_LEFTTEXT = 0x0020;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;
constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

// Static styles and notifications.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_SIMPLE = 0x000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_ETCHEDHORZ = 0x0010;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_SUNKEN = 0x1000;
constexpr UINT STN_CLICKED = 0;

// The combo box ("ComboBox"), as a drop-down list (CBS_DROPDOWNLIST; every
// combo box here is one): its entries, the selected one (also its window
// text), item data, the heights of the selection field and the entries, the
// width of the drop-down part and whether it is dropped. A click drops it
// down (CBN_DROPDOWN) or closes it again (CBN_SELENDCANCEL, CBN_CLOSEUP); a
// chosen entry closes it with CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE; the
// arrow keys of a closed one select the next or previous entry (CBN_SELCHANGE),
// Enter and Escape close a dropped one; losing the focus closes it
// (CBN_SELENDCANCEL, CBN_CLOSEUP) before CBN_KILLFOCUS. CB_SETCURSEL
// notifies nothing. The A forms of the messages with texts are converted by
// SendMessageA. Not here: the edit of the other styles, sorting (CBS_SORT),
// owner drawing and the list's own window.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153; // wParam -1: the selection field, 0: the entries
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
constexpr LRESULT CB_ERR = -1;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

// Dialog codes of WM_GETDLGCODE, and the dialog messages.
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_WANTMESSAGE = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_CTLCOLOR kinds (the MFC message WM_CTLCOLOR carries one of them).
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// A notification's header (WM_NOTIFY's lParam).
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

// WM_NOTIFYFORMAT: a control asks its parent (NF_QUERY) in which text width
// it wants notifications that carry texts; the parent answers NFR_ANSI or
// NFR_UNICODE (DefWindowProc: NFR_UNICODE, every procedure here being wide;
// an MFC window answers the width of the module that made its class).
constexpr UINT NF_QUERY = 3;
constexpr UINT NF_REQUERY = 4;
constexpr LRESULT NFR_ANSI = 1;
constexpr LRESULT NFR_UNICODE = 2;

// WM_STYLECHANGING (the new styles may be changed by the window) and
// WM_STYLECHANGED; wParam is GWL_STYLE or GWL_EXSTYLE.
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};
typedef STYLESTRUCT* LPSTYLESTRUCT;

// Owner drawing: WM_DRAWITEM goes to the control's parent (wParam the
// control's id) with what to draw.
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODT_HEADER = 100;
constexpr UINT ODT_TAB = 101;
constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// ---------------------------------------------------------------------------
// Window classes and windows

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef WORD ATOM;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
typedef WNDCLASSW WNDCLASS;

// Registers a class; 0 (ERROR_CLASS_ALREADY_EXISTS) when the name is taken,
// 0 (ERROR_INVALID_PARAMETER) without a name or procedure. The class extra
// bytes are not supported and ignored.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
inline ATOM RegisterClass(const WNDCLASSW* windowClass) {
    return RegisterClassW(windowClass);
}
// Fills the record of a registered class; FALSE when there is none.
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* windowClass);

// The create record every window procedure receives with WM_NCCREATE and
// WM_CREATE (always the wide one, see above).
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;

// Creates a window of a registered class: position and size in pixels, in
// the parent's client coordinates for a child (WS_CHILD needs a parent); the
// menu argument of a child is its id. The procedure gets WM_NCCREATE and
// WM_CREATE; FALSE or -1 from them destroys the window again. Null (with
// ERROR_CANNOT_FIND_WND_CLASS or ERROR_INVALID_WINDOW_HANDLE for a dead
// parent) when nothing was made. CW_USEDEFAULT gives 0.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
inline HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu,
                           HINSTANCE instance, LPVOID param) {
    return CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                           instance, param);
}
inline HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu,
                           HINSTANCE instance, LPVOID param) {
    return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                           instance, param);
}

// Destroys a window and its children: WM_DESTROY to the window and then its
// children, WM_NCDESTROY to the children first. Focus inside it goes to none.
// FALSE for a dead handle or when called from a thread that does not own it
// (ERROR_ACCESS_DENIED).
BOOL DestroyWindow(HWND window);
// Whether the handle names a live window.
BOOL IsWindow(HWND window);
// The class name, cut to `size` - 1 characters; 0 for a dead handle.
int GetClassNameW(HWND window, LPWSTR name, int size);
int GetClassNameA(HWND window, LPSTR name, int size);
inline int GetClassName(HWND window, LPWSTR name, int size) {
    return GetClassNameW(window, name, size);
}
inline int GetClassName(HWND window, LPSTR name, int size) {
    return GetClassNameA(window, name, size);
}
// The thread that owns the window (0 for a dead handle).
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);

// Window words. GWL_STYLE and GWL_EXSTYLE send WM_STYLECHANGING (the window
// may change the new bits, as a list view keeps LVS_OWNERDATA), set the bits
// it leaves and send WM_STYLECHANGED; no frame is recomputed (use SetWindowPos
// with SWP_FRAMECHANGED). GWL_ID sets the id,
// GWLP_WNDPROC the procedure (subclassing; the old one is returned),
// GWLP_USERDATA a word for the owner. Dialogs also keep DWLP_MSGRESULT,
// DWLP_DLGPROC and DWLP_USER. Unknown indexes give 0 (ERROR_INVALID_INDEX).
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_ID = GWLP_ID;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
inline LONG_PTR GetWindowLongPtr(HWND window, int index) {
    return GetWindowLongPtrW(window, index);
}
inline LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    return SetWindowLongPtrW(window, index, value);
}
inline LONG GetWindowLong(HWND window, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(window, index));
}
inline LONG SetWindowLong(HWND window, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
}

// Texts. GetWindowText copies at most `size` - 1 characters and terminates
// (0 for a dead handle or a size below 1); the A forms give UTF-8 and never
// cut a character in two. Both send WM_SETTEXT / WM_GETTEXT to the window.
BOOL SetWindowTextW(HWND window, LPCWSTR text);
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextW(HWND window, LPWSTR text, int size);
int GetWindowTextA(HWND window, LPSTR text, int size);
int GetWindowTextLengthW(HWND window);
int GetWindowTextLengthA(HWND window);
inline BOOL SetWindowText(HWND window, LPCWSTR text) {
    return SetWindowTextW(window, text);
}
inline BOOL SetWindowText(HWND window, LPCSTR text) {
    return SetWindowTextA(window, text);
}
inline int GetWindowTextLength(HWND window) {
#if defined(UNICODE)
    return GetWindowTextLengthW(window);
#else
    return GetWindowTextLengthA(window);
#endif
}
inline int GetWindowText(HWND window, LPWSTR text, int size) {
    return GetWindowTextW(window, text, size);
}
inline int GetWindowText(HWND window, LPSTR text, int size) {
    return GetWindowTextA(window, text, size);
}

// The tree. GetParent gives the parent of a child and the owner of a popup.
// GetWindow walks the children in order.
HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND newParent);
BOOL IsChild(HWND parent, HWND window);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND window, UINT command);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);

// State. EnableWindow returns nonzero when the window was disabled before; a
// window that loses its enabled state loses the focus too. ShowWindow returns
// nonzero when the window was visible before. IsWindowVisible needs the
// window and every ancestor visible.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);

// Geometry. Top-level windows are placed in screen coordinates, children in
// their parent's client coordinates. SWP_FRAMECHANGED is counted (winseam_drawing.h).
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);
// Adds the non-client parts that the styles give to a client rectangle.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// Painting (no pixels: invalid state and counts, see winseam_drawing.h). A null
// rectangle means the whole client area.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND window, LPCRECT rect);
BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags);
BOOL UpdateWindow(HWND window);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;
// BeginPaint validates the window, sends WM_ERASEBKGND when an erase is due,
// and gives a device context of the client area; EndPaint releases it.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A device context of the client area (null window: the screen); each must be
// released.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);

// Focus, per thread: WM_KILLFOCUS to the old window (wParam the new one),
// then WM_SETFOCUS to the new (wParam the old). SetFocus returns the old
// focus; null for a window of another thread, disabled or dead (nothing
// changes then). SetFocus(null) takes the focus away.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);

// ---------------------------------------------------------------------------
// Messages and the queue

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// Calls the window procedure on the owner thread (see above); 0 for a dead
// handle. The A form converts the texts of WM_SETTEXT, WM_GETTEXT,
// EM_REPLACESEL and the combo box's messages (CB_ADDSTRING, CB_INSERTSTRING,
// CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETLBTEXT and CB_GETLBTEXTLEN, the
// length in UTF-8 bytes); the common controls have A messages of their own.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
#if defined(UNICODE)
    return SendMessageW(window, message, wParam, lParam);
#else
    return SendMessageA(window, message, wParam, lParam);
#endif
}
// Queues a message for the window's thread; null window: the calling thread.
// FALSE for a dead handle or a thread that has ended.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam);
}
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for a posted message of the calling thread (a window and its
// children when `window` is given, messages in [first, last] when the range
// is not 0, 0), running sent messages, timers and paints meanwhile. FALSE for
// WM_QUIT, else TRUE.
BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last);
inline BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last) {
    return GetMessageW(msg, window, first, last);
}
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
// The same without waiting: FALSE when nothing is there.
BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
inline BOOL PeekMessage(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    return PeekMessageW(msg, window, first, last, remove);
}
// Posts the WM_CHAR of a WM_KEYDOWN of Enter, Escape, Tab or Backspace;
// TRUE when it did.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of the message's window (a timer procedure for
// a WM_TIMER that carries one); 0 for a dead handle.
LRESULT DispatchMessageW(const MSG* msg);
inline LRESULT DispatchMessage(const MSG* msg) {
    return DispatchMessageW(msg);
}
// The screen position and time of the last message taken from the queue.
DWORD GetMessagePos();
LONG GetMessageTime();
// Whether the calling thread is inside a SendMessage of another thread.
BOOL InSendMessage();

// The procedure behind a window: the class's, or whatever subclassed it.
LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    return CallWindowProcW(proc, window, message, wParam, lParam);
}
// The default processing: texts, WM_CLOSE destroys, WM_SETCURSOR asks the
// parent and then sets the class cursor, WM_NCHITTEST gives HTCLIENT,
// WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE, WM_CTLCOLOR... give the window
// colours, WM_SETREDRAW keeps the flag.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Timers: WM_TIMER to the window (or the timer procedure) once the interval
// has passed on the timer clock. SetTimer returns the id (with a null window
// a new one), 0 for a dead handle; setting an existing id restarts it.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// ---------------------------------------------------------------------------
// Dialogs

// Dialog base units are fixed: 6 x 13 pixels, so a dialog unit is 1.5 pixels
// across and 13/8 pixels down (rounded to the nearest pixel).
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// The default procedure of the dialog class: asks the dialog procedure
// first (DWLP_DLGPROC; its result in DWLP_MSGRESULT), then handles WM_CLOSE
// as IDCANCEL, DM_GETDEFID and DM_SETDEFID, WM_NEXTDLGCTL, and the rest as
// DefWindowProc.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(dialog, message, wParam, lParam);
}
// Dialogs from the resource tables of a module (exactly that module), as
// windriver.h and the MFC layer describe them; the name is an integer
// resource. CreateDialogParam returns the modeless dialog (null when there is
// no such template or a control class is unknown); DialogBoxParam runs it
// modally and returns its EndDialog result, -1 when it could not be made.
HWND CreateDialogParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
inline HWND CreateDialogParam(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc,
                              LPARAM param) {
    return CreateDialogParamW(module, name, parent, proc, param);
}
inline INT_PTR DialogBoxParam(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc,
                              LPARAM param) {
    return DialogBoxParamW(module, name, parent, proc, param);
}

// Keyboard handling of a dialog for a message of it or one of its
// descendants: Enter clicks the focused push button or the default one
// (nothing when that is disabled; IDOK when there is no such button), Escape
// sends IDCANCEL, Tab moves the focus to the next tab stop (edits get their
// text selected); every other message of the dialog is dispatched. FALSE for
// messages of other windows.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
inline BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    return IsDialogMessageW(dialog, msg);
}
// Ends a dialog: the result is kept, the dialog hidden, and the modal loop
// (if any) returns it. FALSE for a handle that is no dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
inline BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) {
    return SetDlgItemTextW(dialog, id, text);
}
inline BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    return SetDlgItemTextA(dialog, id, text);
}
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
inline UINT GetDlgItemText(HWND dialog, int id, LPWSTR text, int size) {
    return GetDlgItemTextW(dialog, id, text, size);
}
inline UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size) {
    return GetDlgItemTextA(dialog, id, text, size);
}
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Colours, cursors and simple drawing

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
// The colours of a light classic scheme; 0 for an unknown index.
COLORREF GetSysColor(int index);
// A brush of a system colour, owned by the system (deleting it does nothing).
HBRUSH GetSysColorBrush(int index);

// Standard cursors (LoadCursor with a null module).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
// A cursor: a standard one for a null module, else the module's cursor
// resource of that id (exactly that module). Loading one cursor twice gives
// the same handle. Null (ERROR_RESOURCE_NAME_NOT_FOUND) when there is none.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
inline HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name) {
    return LoadCursorW(module, name);
}
inline HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
    return LoadCursorA(module, name);
}
// The mouse position in screen coordinates: one process-wide value that the
// UI driver sets before it posts mouse messages; posted messages carry it.
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(LPPOINT point);
// The shown cursor is one process-wide value (see winseam_drawing.h for what a test
// reads); SetCursor returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Text drawing flags of DrawText.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
// Draws (records) a text in a rectangle: the text is cut with "..." where
// DT_END_ELLIPSIS asks and it does not fit; DT_CALCRECT only measures (the
// rectangle's right and bottom are set). Returns the text height; 0 for a
// dead device context. A count of -1 takes the text up to its terminator.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
inline int DrawText(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    return DrawTextW(dc, text, count, rect, format);
}
inline int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    return DrawTextA(dc, text, count, rect, format);
}
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);
// Draws (records) a frame control: a check box (DFC_BUTTON with
// DFCS_BUTTONCHECK, checked with DFCS_CHECKED) or another kind, its type and
// state kept as they are given. FALSE for a dead device context or a null
// rectangle.
constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_MENU = 2;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONRADIO = 0x0004;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_FLAT = 0x4000;
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush);
BOOL DrawFocusRect(HDC dc, LPCRECT rect);

// Rectangle helpers.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT to, LPCRECT from);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL IsRectEmpty(LPCRECT rect);
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL IntersectRect(LPRECT to, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT to, LPCRECT a, LPCRECT b);
BOOL EqualRect(LPCRECT a, LPCRECT b);

// ---------------------------------------------------------------------------
// Menus

// Item flags beyond the resource tables' (MF_STRING ... MF_SEPARATOR above):
// how an item is named (by its command id, searched through the popups too,
// or by its position) and the states.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;

// A menu bar (CreateMenu) or popup (CreatePopupMenu), empty; every menu is
// counted (winseam_menus.h) until DestroyMenu, which destroys its popups too.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// A menu made from the module's menu table (exactly that module), its popups
// as menus of their own; null (ERROR_RESOURCE_NAME_NOT_FOUND) when the module
// has no such menu.
HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
HMENU LoadMenuA(HINSTANCE module, LPCSTR name);
inline HMENU LoadMenu(HINSTANCE module, LPCWSTR name) {
    return LoadMenuW(module, name);
}
inline HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
    return LoadMenuA(module, name);
}
// FALSE for a handle that is no live menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// The popup at a position; null when there is none.
HMENU GetSubMenu(HMENU menu, int position);
// -1 for a dead handle.
int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 (as UINT) for a popup, a separator's 0,
// and -1 for a position or menu that is none.
UINT GetMenuItemID(HMENU menu, int position);
// The item's MF_ flags (a popup has its item count in the second byte);
// -1 (as UINT) for an item that is none.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the item's text (cut to `size` - 1 and terminated); its length with
// a null buffer; 0 for an item that is none.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int size, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
inline int GetMenuString(HMENU menu, UINT item, LPWSTR text, int size, UINT flags) {
    return GetMenuStringW(menu, item, text, size, flags);
}
inline int GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags) {
    return GetMenuStringA(menu, item, text, size, flags);
}
// Appends a command (the id), a separator or a popup (MF_POPUP, the id being
// the popup's handle, which the menu then owns). FALSE for a dead menu.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text) {
    return AppendMenuW(menu, flags, id, text);
}
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    return AppendMenuA(menu, flags, id, text);
}
// Set MF_GRAYED / MF_DISABLED, or MF_CHECKED, of an item; the state before
// (its enabled or checked bits), -1 (as DWORD) when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);

// Shows a popup at a screen point and lets the user choose; here the seam of
// winseam_menus.h records it and answers at once with a command or none (a
// greyed or missing command is none). With TPM_RETURNCMD the result is the
// command (0 for none); otherwise WM_COMMAND (the id, code 0) is posted to
// the owner unless TPM_NONOTIFY, and the result is TRUE. FALSE (0) for a
// dead menu or owner.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
