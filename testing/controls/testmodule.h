// Test helper: the test program registers itself as a module whose resource
// tables carry a version resource (German, Unicode code page, file version
// 10.0.3.17), so that version queries of the program's file find data.
#pragma once

#include "tchar.h"
#include "windows.h"
#include "winres.h"

#include <string>

inline winres::VersionResource TestVersion(WORD language = 0x0407, WORD codePage = 0x04B0) {
    winres::VersionResource v{};
    v.fixed.dwSignature = VS_FFI_SIGNATURE;
    v.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    v.fixed.dwFileVersionMS = MAKELONG(0, 10);
    v.fixed.dwFileVersionLS = MAKELONG(17, 3);
    v.fixed.dwProductVersionMS = MAKELONG(1, 10);
    v.fixed.dwProductVersionLS = MAKELONG(0, 2);
    v.fixed.dwFileOS = VOS_NT_WINDOWS32;
    v.fixed.dwFileType = VFT_DLL;
    v.translations = {{language, codePage}};
    v.stringTables = {{MAKELONG(codePage, language),
                       {{u"CompanyName", u"VARN AG Varnwerk"},
                        {u"FileDescription", u"ROVA plankit"},
                        {u"FileVersion", u"10.0.3.17"},
                        {u"InternalName", u"RovaPlankitV10"},
                        {u"LegalCopyright", u"\u00a9 VARN AG"},
                        {u"OriginalFilename", u"RovaPlankitV10.dll"},
                        {u"ProductName", u"OVRASCOPE 10"},
                        {u"ProductVersion", u"10.1.2.0"}}},
                      {0x040904E4, {{u"ProductName", u"OVRASCOPE 10 (English)"}}}};
    return v;
}

class TestModuleWithVersion {
public:
    explicit TestModuleWithVersion(WORD language = 0x0407, WORD codePage = 0x04B0)
        : m_registration(Tables(language, codePage), Anchor()) {}

    HINSTANCE Handle() const { return m_registration.Handle(); }
    // The program's file, in the build's width.
    std::basic_string<TCHAR> Path() const {
        TCHAR path[4096] = {};
        GetModuleFileName(Handle(), path, 4096);
        return path;
    }

private:
    // An address inside the program (not on the stack), so its file can be named.
    static HINSTANCE Anchor() {
        static const char anchor = 0;
        return reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor));
    }
    static winres::ModuleResources Tables(WORD language, WORD codePage) {
        winres::ModuleResources r;
        r.version = TestVersion(language, codePage);
        return r;
    }

    winres::ModuleRegistration m_registration;
};
