// Stand-in for the part of the Windows API that the system calls, written for
// Linux. It offers the names and behaviour the system relies on; it is no
// complete Windows: what is not declared here does not exist.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef char CHAR;
typedef char16_t WCHAR;  // wide text is UTF-16 on every platform of the system
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const WCHAR* LPCWSTR;
typedef WCHAR* LPWSTR;
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A point in time as the system clock delivers it (UTC for GetSystemTime).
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

// The current time in UTC.
void GetSystemTime(LPSYSTEMTIME time);

// The debugger output. Here it goes to standard error when the environment
// variable OV_TRACE is set and nowhere otherwise; tests capture it through
// the seam in winseam.h.
void OutputDebugStringA(LPCSTR text);
