// The version resource of a file: its string values per language and code
// page, its fixed information and its language. Texts and paths are of the
// build's width (wide in the first module, 8-bit in the second); both modules
// export the class. Without a loaded version resource every getter gives ""
// (or 0). Copies are deep: each object owns its own block. An object belongs
// to one thread at a time.
#pragma once

#include "afx.h"
#include "ovexport.h"

class OV_EXPORT CFileVersion {
public:
    CFileVersion();
    explicit CFileVersion(LPCTSTR path); // then Open
    CFileVersion(const CFileVersion& other);
    CFileVersion& operator=(const CFileVersion& other);
    ~CFileVersion(); // Close

    // Loads the file's version resource and its first translation; 1 on
    // success. On failure (no resource, no translation) nothing stays loaded
    // and the result is 0. A block loaded before is closed first.
    int Open(LPCTSTR path);
    void Close();
    bool IsValidVersion() const { return m_lpVersionData != nullptr; }

    // The string value `name` of the language and code page (0: the loaded
    // translation); "" when there is none.
    CString QueryValue(LPCTSTR name, DWORD languageCodePage = 0);
    CString GetCompanyName();
    CString GetFileDescription();
    CString GetFileVersion();
    CString GetInternalName();
    CString GetLegalCopyright();
    CString GetOriginalFilename();
    CString GetProductName();
    CString GetProductVersion();

    // Copies the fixed information; 0 without one.
    int GetFixedInfo(VS_FIXEDFILEINFO& info);
    // "major,minor,build,revision" of the fixed versions; "" without one.
    CString GetFixedFileVersion();
    CString GetFixedProductVersion();

    // A locale item (LOCALE_SNATIVELANGNAME and the like) of the translation's
    // language; "" without a translation. When the locale does not know the
    // language or item, the name of the error ("ERROR_INVALID_PARAMETER",
    // "ERROR_INSUFFICIENT_BUFFER", "ERROR_INVALID_FLAGS"), "" for any other.
    CString GetLanguage(LCTYPE item);

private:
    BYTE* m_lpVersionData;
    DWORD m_dwLangCharset; // language << 16 | code page of the first translation
    LPVOID m_lpTranslation;
    UINT m_uTranslationSize;
    DWORD m_dwDataSize; // bytes of the block, for copies
};

// The names of the string values. The second module exports them as texts.
#if defined(UNICODE)
extern const TCHAR szCompanyName[];
extern const TCHAR szFileDescription[];
extern const TCHAR szFileVersion[];
extern const TCHAR szInternalName[];
extern const TCHAR szLegalCopyright[];
extern const TCHAR szOriginalFilename[];
extern const TCHAR szProductName[];
extern const TCHAR szProductVersion[];
#else
extern OV_EXPORT const TCHAR szCompanyName[];
extern OV_EXPORT const TCHAR szFileDescription[];
extern OV_EXPORT const TCHAR szFileVersion[];
extern OV_EXPORT const TCHAR szInternalName[];
extern OV_EXPORT const TCHAR szLegalCopyright[];
extern OV_EXPORT const TCHAR szOriginalFilename[];
extern OV_EXPORT const TCHAR szProductName[];
extern OV_EXPORT const TCHAR szProductVersion[];
#endif
