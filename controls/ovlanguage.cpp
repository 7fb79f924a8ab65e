#include "ovlanguage.h"
#include "ovfileversion.h"
#include "ovregistry.h"

#include "afxwin.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr WCHAR kLanguageKey[] = u"Software\\VARN AG Varnwerk\\OVRASCOPE 10";
constexpr WCHAR kLanguageValue[] = u"IcadRovaLanguage";

constexpr const TCHAR* kNotice =
    _T("A part of OVRASCOPE 10 will not switch into the desired language.\n")
    _T("Ein Teil von OVRASCOPE 10 wird die Sprache nicht umschalten.\n")
    _T("Une partie de OVRASCOPE 10 va pas changer dans la langue souhait\u00e9e");

struct LanguageRow {
    const TCHAR* prompt;
    const TCHAR* code;
};
constexpr LanguageRow kLanguages[] = {
    {_T("W\u00e4hlen Sie diesen Eintrag f\u00fcr Deutsch"), _T("")},
    {_T("For english chose this entry"), _T("ENG")},
    {_T("Choisissez cette ligne pour le francais"), _T("FRA")},
};

HINSTANCE g_languageResource = nullptr;
HINSTANCE g_loadedLanguageModule = nullptr;
CString& BaseName() {
    static CString name;
    return name;
}

// The folder part of a search pattern, with its separator.
CString FolderOf(LPCTSTR pattern) {
    const CString text(pattern);
    const int slash = std::max(text.ReverseFind('/'), text.ReverseFind('\\'));
    return text.Left(slash + 1);
}

} // namespace

CString ReadLanguageCode() {
    CRegistry registry(HKEY_CURRENT_USER);
    CRegistryValue value;
    CString code;
    if (registry.ReadValue(kLanguageKey, kLanguageValue, value) &&
        (value.GetType() == REG_SZ || value.GetType() == REG_EXPAND_SZ))
        value.GetCString(code);
    return code;
}

int WriteLanguageCode(LPCTSTR code) {
    CRegistry registry(HKEY_CURRENT_USER);
    registry.WriteString(kLanguageKey, kLanguageValue, CStringW(code));
    return 1;
}

bool HasLanguageCode() {
    return ReadLanguageCode().GetLength() >= 3;
}

bool UsesGermanTexts() {
    return ReadLanguageCode().IsEmpty();
}

void GetLanguageTable(CStringArray& prompts, CStringArray& codes) {
    prompts.RemoveAll();
    codes.RemoveAll();
    for (const LanguageRow& row : kLanguages) {
        prompts.Add(row.prompt);
        codes.Add(row.code);
    }
}

CString MakeLanguageDllPath(LPCTSTR path, LPCTSTR code, LPCTSTR extension) {
    if (!code || !*code) return CString();
    TCHAR drive[_MAX_PATH], folder[_MAX_PATH], name[_MAX_PATH], ownExtension[_MAX_PATH];
    if (_tsplitpath_s(path ? path : _T(""), drive, _MAX_PATH, folder, _MAX_PATH, name, _MAX_PATH,
                      ownExtension, _MAX_PATH) != 0)
        return CString();
    return CString(drive) + folder + name + _T("_") + code +
           (extension && *extension ? extension : ownExtension);
}

CString MakeLanguageDllFileName(LPCTSTR basePath) {
    return MakeLanguageDllPath(basePath, ReadLanguageCode(), _T(".dll"));
}

void SetLanguageDllBaseName(LPCTSTR path) {
    BaseName() = path;
}

CString GetLanguageDllBaseName() {
    return BaseName();
}

int EnumerateLanguageDlls(CStringArray& languages, CStringArray& fileNames, LPCTSTR pattern) {
    languages.RemoveAll();
    fileNames.RemoveAll();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(CStringW(pattern), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    // The search gives names without folder; the version is read from the
    // file in the pattern's folder.
    const CString folder = FolderOf(pattern);
    int count = 0;
    do {
        const CString fileName(found.cFileName);
        CFileVersion version(folder + fileName);
        if (!version.IsValidVersion()) continue;
        languages.Add(version.GetLanguage(LOCALE_SNATIVELANGNAME));
        fileNames.Add(fileName);
        ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

int LoadLanguageDll(LPCTSTR path, bool install) {
    CString message;
    CFileVersion version(path);
    if (!version.IsValidVersion()) {
        message.Format(_T("Error Loading Language DLL %s \nIsValidVersion() failed\n\n%s"), path,
                       kNotice);
        AfxMessageBox(message, MB_OK);
        return 0;
    }
    g_loadedLanguageModule = AfxLoadLibrary(path);
    if (!g_loadedLanguageModule) {
        WCHAR text[512] = {};
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           GetLastError(), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                           static_cast<DWORD>(std::size(text)), nullptr);
        const CString reason = length ? CString(text) : CString(_T("Unknown Windows Error"));
        message.Format(_T("Error Loading Language DLL %s \n%s\n\n%s"), path, reason, kNotice);
        AfxMessageBox(message, MB_OK);
        return 0;
    }
    g_languageResource = g_loadedLanguageModule;
    if (install) AfxSetResourceHandle(g_loadedLanguageModule);
    return 1;
}

int InitLanguageDll(AFX_EXTENSION_MODULE* module, bool install) {
    const CString name = MakeLanguageDllFileName(GetLanguageDllBaseName());
    if (!name.IsEmpty() && HasLanguageCode()) {
        if (!LoadLanguageDll(name, install)) return 0;
        if (module) module->hResource = g_languageResource;
        return 1;
    }
    if (g_loadedLanguageModule) AfxSetResourceHandle(g_loadedLanguageModule);
    return 0;
}

HINSTANCE SetLanguageResourceHandle(HINSTANCE resource) {
    if (resource) g_languageResource = resource;
    return resource;
}

HINSTANCE GetLanguageResourceHandle() {
    return g_languageResource;
}
