// Basic types of the Windows stand-in: the integer, text and handle types that
// every other header of this folder and the system's code use. Wide text is
// UTF-16 (WCHAR is char16_t on every platform of the system). Handles are
// opaque pointers; what stands behind one is told where it is made. Window
// and GDI handles are serial numbers that are never reused, so a handle of a
// destroyed object is recognised as such and never dereferenced.
// Not here: the pointer-size macros and every type that no caller needs; the
// calling-convention macros exist and are empty.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef short SHORT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int INT;
typedef uint32_t UINT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef char CHAR;
typedef char16_t WCHAR; // wide text is UTF-16 on every platform of the system
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const WCHAR* LPCWSTR;
typedef WCHAR* LPWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Handle types that must not be mixed up, each a distinct opaque pointer.
#define OV_DECLARE_HANDLE(name)                                                                    \
    struct name##__;                                                                               \
    typedef name##__* name
OV_DECLARE_HANDLE(HINSTANCE); // a module: the address of an object of its own
OV_DECLARE_HANDLE(HWND);      // a window (windows come with the window layer)
OV_DECLARE_HANDLE(HKEY);      // an open registry key
OV_DECLARE_HANDLE(HDC);       // a device context
OV_DECLARE_HANDLE(HFONT);     // GDI objects
OV_DECLARE_HANDLE(HBRUSH);
OV_DECLARE_HANDLE(HPEN);
OV_DECLARE_HANDLE(HBITMAP);
OV_DECLARE_HANDLE(HPALETTE);
OV_DECLARE_HANDLE(HRGN);
OV_DECLARE_HANDLE(HICON);
OV_DECLARE_HANDLE(HMENU);
#undef OV_DECLARE_HANDLE
typedef HINSTANCE HMODULE;
typedef HKEY* PHKEY;
typedef HICON HCURSOR;
typedef void* HGDIOBJ; // any of the GDI object handles

#define CALLBACK
#define WINAPI
#define PASCAL

// A function a library exports, as GetProcAddress gives it; a pointer to a
// function without result or parameters, which the compiler lets code cast
// to the function's real type without a warning.
typedef void(WINAPI* FARPROC)();

// Message parameters and results.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

constexpr DWORD MAX_PATH = 260;

constexpr WORD LOWORD(DWORD_PTR value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD_PTR value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(DWORD_PTR value) {
    return static_cast<BYTE>(value & 0xFF);
}
constexpr BYTE HIBYTE(DWORD_PTR value) {
    return static_cast<BYTE>((value >> 8) & 0xFF);
}
constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (high << 8));
}
constexpr DWORD MAKELONG(WORD low, WORD high) {
    return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return MAKELONG(low, high);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(MAKELONG(low, high));
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high) {
    return static_cast<LRESULT>(MAKELONG(low, high));
}
// Signed coordinates packed into a message parameter.
constexpr int GET_X_LPARAM(LPARAM value) {
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value)));
}
constexpr int GET_Y_LPARAM(LPARAM value) {
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value)));
}

// Colours: 0x00BBGGRR.
typedef DWORD COLORREF;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Geometry in pixels (y grows downwards; right and bottom are exclusive).
struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// Language and locale identifiers: a LANGID is the primary language in its
// low 10 bits and the sublanguage above; an LCID adds a sort id above that.
typedef WORD LANGID;
typedef DWORD LCID;
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_GERMAN = 0x07;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_FRENCH = 0x0C;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SORT_DEFAULT = 0x0;
constexpr LANGID MAKELANGID(WORD primary, WORD sub) {
    return static_cast<LANGID>((sub << 10) | primary);
}
constexpr WORD PRIMARYLANGID(LANGID id) {
    return static_cast<WORD>(id & 0x3FF);
}
constexpr WORD SUBLANGID(LANGID id) {
    return static_cast<WORD>(id >> 10);
}
constexpr LCID MAKELCID(LANGID language, WORD sort) {
    return (static_cast<DWORD>(sort) << 16) | language;
}
constexpr LANGID LANGIDFROMLCID(LCID lcid) {
    return static_cast<LANGID>(lcid & 0xFFFF);
}

// A point in time as the system clock delivers it.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// 100-nanosecond intervals since 1601 in two halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
typedef FILETIME* PFILETIME;
