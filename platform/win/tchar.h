// Text characters per build target. A target that defines UNICODE or _UNICODE
// (the first module) gets TCHAR = WCHAR and u"..." literals from _T; any other
// target (the second module) gets TCHAR = char, 8-bit text in the system code
// page, which here is UTF-8. The platform library itself is built once and
// never uses TCHAR: it offers both forms, and the headers pick one by TCHAR.
// The path splitter lives here too, because the name <stdlib.h> belongs to the
// C library on this platform.
// Not here: the _tcs... string function family (the system's code uses CString
// and the few functions below) and the unchecked _splitpath forms.
#pragma once

#include "windef.h"

#if defined(UNICODE) || defined(_UNICODE)
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
typedef WCHAR TCHAR;
#define OV_TEXT(text) u##text
#else
typedef char TCHAR;
#define OV_TEXT(text) text
#endif
#define _T(text) OV_TEXT(text)
#define _TEXT(text) OV_TEXT(text)
#define TEXT(text) OV_TEXT(text)

typedef TCHAR _TCHAR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;

// Sizes of the path parts, terminator included.
constexpr size_t _MAX_PATH = 260;
constexpr size_t _MAX_DRIVE = 3;
constexpr size_t _MAX_DIR = 256;
constexpr size_t _MAX_FNAME = 256;
constexpr size_t _MAX_EXT = 256;

typedef int errno_t;

// Splits a path into drive ("C:" when the path starts with a letter and a
// colon, else empty), directory (up to and including the last '\' or '/'),
// file name and extension (from the last '.' of the name on). Each output may
// be null (with size 0) when the caller does not want that part. A null path,
// or an output without room for its part and terminator, gives EINVAL or
// ERANGE and leaves every output empty; 0 on success. The 8-bit form works
// on bytes.
errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveSize, WCHAR* dir, size_t dirSize,
                      WCHAR* fname, size_t fnameSize, WCHAR* ext, size_t extSize);
errno_t _splitpath_s(const char* path, char* drive, size_t driveSize, char* dir, size_t dirSize,
                     char* fname, size_t fnameSize, char* ext, size_t extSize);

inline errno_t _tsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveSize, WCHAR* dir,
                             size_t dirSize, WCHAR* fname, size_t fnameSize, WCHAR* ext,
                             size_t extSize) {
    return _wsplitpath_s(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}
inline errno_t _tsplitpath_s(const char* path, char* drive, size_t driveSize, char* dir,
                             size_t dirSize, char* fname, size_t fnameSize, char* ext,
                             size_t extSize) {
    return _splitpath_s(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}

// The leading whole number of a text as the C runtime reads it: blanks
// (space, tab, line breaks) skipped, an optional sign, decimal digits up to
// the first other character. 0 for a null or empty text and for a text
// without digits; a number beyond the 32-bit range gives the nearest end of
// it (LONG_MAX or LONG_MIN of Windows), as the runtime does.
// The 8-bit form is _tstol's in a target of 8-bit texts (atol there).
long _wtol(const WCHAR* text);
namespace winimpl {
long LeadingNumberA(const char* text);
} // namespace winimpl
inline long _tstol(const WCHAR* text) {
    return _wtol(text);
}
inline long _tstol(const char* text) {
    return winimpl::LeadingNumberA(text);
}
