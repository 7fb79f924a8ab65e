// User-interface services of the Windows stand-in, so far: string resources,
// resource identifiers and types, menu item flags for resource tables, and
// message boxes. Message boxes never block: the seam in winseam.h records
// every box and answers it from a script; without an answer a box returns its
// default button (MB_DEFBUTTON1 to MB_DEFBUTTON3 of its button set; a default
// beyond the set is the first button) and its text goes to the debugger
// output.
// Not here yet: windows, messages, menus, cursors and dialogs (they come with
// the window layer on top of the resource tables of winres.h).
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
