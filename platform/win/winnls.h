// Text conversion, locale information and date and time formats. This machine
// has only the C and POSIX locales, so the user's locale comes from a small
// built-in table keyed by LC_ALL, else LANG ("de_DE.UTF-8" and the like):
// German (Germany, Austria, Switzerland), English (United States, United
// Kingdom) and French (France). A name that is not in the table falls back to
// the first entry of its language, anything else (C, POSIX, unset) to English
// (United States). The process locale is never changed.
// Not here: code pages other than UTF-8, locale items beyond those listed,
// calendars, number and currency formatting, and the user's own overrides.
#pragma once

#include "tchar.h"
#include "windef.h"

// Text conversion between UTF-16 and 8-bit text. Only CP_UTF8 is known, with
// flags 0 and no default character (as Windows demands for UTF-8). A length of
// -1 means NUL-terminated: the terminator is converted too and counted in the
// result. An output size of 0 asks for the size needed. The result is the
// number of units written, or 0 on failure (unknown code page, bad argument,
// output too small; on failure nothing is written). Invalid input (a lone
// surrogate, a bad UTF-8 sequence) becomes U+FFFD. No last-error code is kept.
constexpr UINT CP_UTF8 = 65001;
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multi,
                        int multiSize, LPCSTR defaultChar, LPBOOL usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multi, int multiLength, LPWSTR wide,
                        int wideSize);

typedef DWORD LCTYPE;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_SNATIVELANGNAME = 0x00000004; // "Deutsch", "English", "français"
constexpr LCTYPE LOCALE_SLIST = 0x0000000C;           // list separator
constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;        // decimal character

// A locale item as text: LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT are
// the user's locale; an explicit identifier must name a language of the table
// (sublanguage 0 or 1 picks the language's first entry) with sort id 0,
// otherwise 0 and ERROR_INVALID_PARAMETER. Items other than those above give
// ERROR_INVALID_FLAGS. A size of 0 asks for the size needed (terminator
// included); a buffer too small gives ERROR_INSUFFICIENT_BUFFER and nothing is
// written. Returns the characters written including the terminator.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size);
inline int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR data, int size) {
    return GetLocaleInfoW(locale, type, data, size);
}
inline int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR data, int size) {
    return GetLocaleInfoA(locale, type, data, size);
}

// A date or a time in the locale's short format, or in the given picture
// (d dd M MM y yy yyyy; h hh H HH m mm s ss t tt; 'quoted' text; any other
// character as it stands). A null date or time means the current local time
// (GetLocalTime). Flags 0 or DATE_SHORTDATE for dates, 0 for times; other
// flags give ERROR_INVALID_FLAGS, an impossible date or time
// ERROR_INVALID_PARAMETER. Sizes and results as for GetLocaleInfoW.
constexpr DWORD DATE_SHORTDATE = 0x00000001;
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out,
                   int size);
int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out,
                   int size);
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out,
                   int size);
int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out,
                   int size);
inline int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format,
                         LPWSTR out, int size) {
    return GetDateFormatW(locale, flags, date, format, out, size);
}
inline int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out,
                         int size) {
    return GetDateFormatA(locale, flags, date, format, out, size);
}
inline int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format,
                         LPWSTR out, int size) {
    return GetTimeFormatW(locale, flags, time, format, out, size);
}
inline int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out,
                         int size) {
    return GetTimeFormatA(locale, flags, time, format, out, size);
}
