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
typedef char16_t WCHAR; // wide text is UTF-16 on every platform of the system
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

// Text conversion between UTF-16 and 8-bit text. Only CP_UTF8 is known, with
// flags 0 and no default character (as Windows demands for UTF-8). A length of
// -1 means NUL-terminated: the terminator is converted too and counted in the
// result. An output size of 0 asks for the size needed. The result is the
// number of units written, or 0 on failure (unknown code page, bad argument,
// output too small; on failure nothing is written). Invalid input (a lone
// surrogate, a bad UTF-8 sequence) becomes U+FFFD. No last-error code is kept.
constexpr UINT CP_UTF8 = 65001;
typedef BOOL* LPBOOL;
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multi,
                        int multiSize, LPCSTR defaultChar, LPBOOL usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multi, int multiLength, LPWSTR wide,
                        int wideSize);

// Files. Wide paths are taken as UTF-16 and handed to Linux as UTF-8, exactly
// (a path with a lone surrogate names no file); separators are not translated.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
struct SECURITY_ATTRIBUTES; // not supported: pass null
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Creates a file for writing: CREATE_ALWAYS creates or empties it, CREATE_NEW
// fails when it exists. Only GENERIC_WRITE access, FILE_ATTRIBUTE_NORMAL (or
// 0), no security attributes and no template; share modes are not enforced.
// Opening a FIFO that has no reader fails instead of blocking. Returns
// INVALID_HANDLE_VALUE on failure. Nothing can be written through the handle.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                   LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);

// Closes a handle of this layer; FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

// Deletes a file (not a directory); FALSE when that fails.
BOOL DeleteFileW(LPCWSTR fileName);

// Linux has no 8.3 names, and every path can be opened by the 8-bit file
// functions as UTF-8, so the short form of an existing path is the path
// itself. A path that does not exist gives 0. When the buffer (size in
// characters, NUL included) is too small, returns the size needed including
// the NUL and writes nothing; otherwise returns the length written without
// the NUL. The output may be the input buffer.
DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD bufferSize);
