#include "ovfileversion.h"

#include <cstring>
#include <new>

const TCHAR szCompanyName[] = _T("CompanyName");
const TCHAR szFileDescription[] = _T("FileDescription");
const TCHAR szFileVersion[] = _T("FileVersion");
const TCHAR szInternalName[] = _T("InternalName");
const TCHAR szLegalCopyright[] = _T("LegalCopyright");
const TCHAR szOriginalFilename[] = _T("OriginalFilename");
const TCHAR szProductName[] = _T("ProductName");
const TCHAR szProductVersion[] = _T("ProductVersion");

namespace {

CString FixedVersion(DWORD mostSignificant, DWORD leastSignificant) {
    CString text;
    text.Format(_T("%u,%u,%u,%u"), HIWORD(mostSignificant), LOWORD(mostSignificant),
                HIWORD(leastSignificant), LOWORD(leastSignificant));
    return text;
}

} // namespace

CFileVersion::CFileVersion()
    : m_lpVersionData(nullptr), m_dwLangCharset(0), m_lpTranslation(nullptr), m_uTranslationSize(0),
      m_dwDataSize(0) {}

CFileVersion::CFileVersion(LPCTSTR path) : CFileVersion() {
    Open(path);
}

CFileVersion::CFileVersion(const CFileVersion& other) : CFileVersion() {
    *this = other;
}

CFileVersion& CFileVersion::operator=(const CFileVersion& other) {
    if (this == &other) return *this;
    Close();
    if (!other.m_lpVersionData) return *this;
    m_lpVersionData = new (std::nothrow) BYTE[other.m_dwDataSize];
    if (!m_lpVersionData) return *this;
    std::memcpy(m_lpVersionData, other.m_lpVersionData, other.m_dwDataSize);
    m_dwDataSize = other.m_dwDataSize;
    m_dwLangCharset = other.m_dwLangCharset;
    m_uTranslationSize = other.m_uTranslationSize;
    // The translation points into the block: into this object's own copy.
    m_lpTranslation = other.m_lpTranslation
                          ? m_lpVersionData + (static_cast<const BYTE*>(other.m_lpTranslation) -
                                               other.m_lpVersionData)
                          : nullptr;
    return *this;
}

CFileVersion::~CFileVersion() {
    Close();
}

int CFileVersion::Open(LPCTSTR path) {
    Close();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(path, &handle);
    if (size == 0) return 0;
    m_lpVersionData = new (std::nothrow) BYTE[size];
    m_dwDataSize = size;
    UINT length = 0;
    if (!m_lpVersionData || !GetFileVersionInfo(path, handle, size, m_lpVersionData) ||
        !VerQueryValue(m_lpVersionData, _T("\\VarFileInfo\\Translation"), &m_lpTranslation,
                       &length) ||
        length < 2 * sizeof(WORD)) {
        Close();
        return 0;
    }
    m_uTranslationSize = length;
    WORD pair[2];
    std::memcpy(pair, m_lpTranslation, sizeof pair);
    m_dwLangCharset = MAKELONG(pair[1], pair[0]); // language in the high word
    return 1;
}

void CFileVersion::Close() {
    delete[] m_lpVersionData;
    m_lpVersionData = nullptr;
    m_dwDataSize = 0;
    m_dwLangCharset = 0;
    m_lpTranslation = nullptr;
    m_uTranslationSize = 0;
}

CString CFileVersion::QueryValue(LPCTSTR name, DWORD languageCodePage) {
    if (!m_lpVersionData) return CString();
    CString path;
    path.Format(_T("\\StringFileInfo\\%08lx\\%s"),
                languageCodePage ? languageCodePage : m_dwLangCharset, name);
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(m_lpVersionData, path, &value, &length) || !value) return CString();
    return CString(static_cast<LPCTSTR>(value));
}

CString CFileVersion::GetCompanyName() {
    return QueryValue(szCompanyName);
}
CString CFileVersion::GetFileDescription() {
    return QueryValue(szFileDescription);
}
CString CFileVersion::GetFileVersion() {
    return QueryValue(szFileVersion);
}
CString CFileVersion::GetInternalName() {
    return QueryValue(szInternalName);
}
CString CFileVersion::GetLegalCopyright() {
    return QueryValue(szLegalCopyright);
}
CString CFileVersion::GetOriginalFilename() {
    return QueryValue(szOriginalFilename);
}
CString CFileVersion::GetProductName() {
    return QueryValue(szProductName);
}
CString CFileVersion::GetProductVersion() {
    return QueryValue(szProductVersion);
}

int CFileVersion::GetFixedInfo(VS_FIXEDFILEINFO& info) {
    LPVOID fixed = nullptr;
    UINT length = 0;
    if (!m_lpVersionData || !VerQueryValue(m_lpVersionData, _T("\\"), &fixed, &length) ||
        length < sizeof info)
        return 0;
    std::memcpy(&info, fixed, sizeof info);
    return 1;
}

CString CFileVersion::GetFixedFileVersion() {
    VS_FIXEDFILEINFO info;
    return GetFixedInfo(info) ? FixedVersion(info.dwFileVersionMS, info.dwFileVersionLS)
                              : CString();
}

CString CFileVersion::GetFixedProductVersion() {
    VS_FIXEDFILEINFO info;
    return GetFixedInfo(info) ? FixedVersion(info.dwProductVersionMS, info.dwProductVersionLS)
                              : CString();
}

CString CFileVersion::GetLanguage(LCTYPE item) {
    if (!m_lpVersionData || !m_lpTranslation) return CString();
    WORD pair[2];
    std::memcpy(pair, m_lpTranslation, sizeof pair);
    TCHAR text[250] = {};
    if (GetLocaleInfo(MAKELCID(pair[0] | 0x400, SORT_DEFAULT), item, text, 250)) return text;
    switch (GetLastError()) {
    case ERROR_INVALID_PARAMETER:
        return _T("ERROR_INVALID_PARAMETER");
    case ERROR_INSUFFICIENT_BUFFER:
        return _T("ERROR_INSUFFICIENT_BUFFER");
    case ERROR_INVALID_FLAGS:
        return _T("ERROR_INVALID_FLAGS");
    default:
        return CString();
    }
}
