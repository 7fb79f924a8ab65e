/*
 * Checks the stored language code and the module functions built on it. Tests that depend on the
 * code run in a fixture derived from FreshRegistry and write it with WriteLanguageCode or, for
 * unusual value types, as raw bytes; the fixture also records message boxes, so a failed load is
 * judged by the boxes it showed. The language table and the path building need no fixture. The
 * base name is module-wide and outlives a test, so the tests that set it put the empty name back
 * at the end.
 */
#include "ovlanguage.h"

#include "winseam_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tempdir.h"
#include "testmodule.h"
#include "testregistry.h"

namespace {

constexpr WCHAR kKey[] = u"Software\\VARN AG Varnwerk\\OVRASCOPE 10";
constexpr WCHAR kValue[] = u"IcadRovaLanguage";
// Both failure texts end with this notice. Its last word is split into two literals because a hex
// escape takes every hex digit after it: in one piece, the final e would become part of the
// escape.
constexpr char kNotice[] = "A part of OVRASCOPE 10 will not switch into the desired language.\n"
                           "Ein Teil von OVRASCOPE 10 wird die Sprache nicht umschalten.\n"
                           "Une partie de OVRASCOPE 10 va pas changer dans la langue "
                           "souhait\xC3\xA9"
                           "e";

std::string Utf8(const CString& text) {
    return std::string(CStringA(text).GetString());
}

class Language : public FreshRegistry {
protected:
    winseam::MessageBoxScript m_boxes;
};

TEST_F(Language, TheCodeIsReadFromTheSharedSettingOnEveryCall) {
    EXPECT_EQ(ReadLanguageCode(), CString(_T("")));
    EXPECT_FALSE(HasLanguageCode());
    EXPECT_EQ(WriteLanguageCode(_T("ENG")), 1);
    EXPECT_EQ(ReadLanguageCode(), CString(_T("ENG")));
    EXPECT_TRUE(HasLanguageCode());
    // This write bypasses WriteLanguageCode, so a code remembered from the last write would still
    // give ENG here.
    PutRawValue(kKey, kValue, REG_SZ, WideBytes(u"FRA"));
    EXPECT_EQ(ReadLanguageCode(), CString(_T("FRA")));
    // Two letters are no code for HasLanguageCode, yet not empty: English texts.
    WriteLanguageCode(_T("EN"));
    EXPECT_FALSE(HasLanguageCode());
    EXPECT_FALSE(ReadLanguageCode().IsEmpty());
    WriteLanguageCode(_T(""));
    EXPECT_TRUE(ReadLanguageCode().IsEmpty());
}

TEST_F(Language, OnlyStringValuesCountAsACode) {
    // The type decides, not the bytes: the number's bytes would read as EN and the binary ones as
    // ENG if taken for text. The string of odd size has five bytes, and the last one still counts
    // as the low half of G.
    const struct {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        const TCHAR* code;
    } cases[] = {
        {"a number", REG_DWORD, {'E', 0, 'N', 0}, _T("")},
        {"binary data", REG_BINARY, WideBytes(u"ENG"), _T("")},
        {"a list", REG_MULTI_SZ, WideBytes(u"ENG\0", true), _T("")},
        {"an expandable string", REG_EXPAND_SZ, WideBytes(u"ENG"), _T("ENG")},
        {"a string without terminator", REG_SZ, WideBytes(u"ENG", false), _T("ENG")},
        {"a string of an odd size", REG_SZ, {'E', 0, 'N', 0, 'G'}, _T("ENG")},
        {"an empty value", REG_SZ, {}, _T("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutRawValue(kKey, kValue, c.type, c.bytes);
        EXPECT_EQ(ReadLanguageCode(), CString(c.code));
    }
}

TEST(LanguageTable, HoldsTheThreeLanguagesInOrder) {
    CStringArray prompts, codes;
    // With an entry already present, a size of 3 also proves that the array was emptied first;
    // appending alone would give 4.
    prompts.Add(_T("stale"));
    GetLanguageTable(prompts, codes);
    ASSERT_EQ(prompts.GetSize(), 3);
    ASSERT_EQ(codes.GetSize(), 3);
    EXPECT_EQ(Utf8(prompts[0]), "W\xC3\xA4hlen Sie diesen Eintrag f\xC3\xBCr Deutsch");
    EXPECT_EQ(Utf8(prompts[1]), "For english chose this entry");
    EXPECT_EQ(Utf8(prompts[2]), "Choisissez cette ligne pour le francais");
    EXPECT_EQ(codes[0], CString(_T("")));
    EXPECT_EQ(codes[1], CString(_T("ENG")));
    EXPECT_EQ(codes[2], CString(_T("FRA")));
}

TEST(LanguageDllPath, TheCodeGoesBetweenNameAndExtension) {
    const CString longName(_T('x'), 300);
    // An empty and a null extension both keep the path's own, and an empty and a null code both
    // give no path. The name of 300 characters must give an empty result, not a shortened one.
    const struct {
        CString path;
        const TCHAR* code;
        const TCHAR* extension;
        const TCHAR* expected;
    } cases[] = {
        {_T("C:\\Prog\\tool.dll"), _T("ENG"), _T(".dll"), _T("C:\\Prog\\tool_ENG.dll")},
        {_T("/opt/ovrascope/RovaPlankitV10.so"), _T("FRA"), _T(""),
         _T("/opt/ovrascope/RovaPlankitV10_FRA.so")},
        {_T("/opt/tool.so"), _T("ENG"), nullptr, _T("/opt/tool_ENG.so")},
        {_T("tool"), _T("ENG"), _T(".dll"), _T("tool_ENG.dll")},
        {_T("C:\\Prog\\tool.dll"), _T(""), _T(".dll"), _T("")},
        {_T("C:\\Prog\\tool.dll"), nullptr, _T(".dll"), _T("")},
        {_T("/opt/") + longName + _T(".dll"), _T("ENG"), _T(".dll"), _T("")}, // a name too long
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        EXPECT_EQ(MakeLanguageDllPath(c.path, c.code, c.extension), CString(c.expected));
    }
}

TEST_F(Language, TheFileNameFollowsTheStoredCode) {
    EXPECT_EQ(MakeLanguageDllFileName(_T("/opt/tool.so")), CString(_T("")));
    WriteLanguageCode(_T("ENG"));
    EXPECT_EQ(MakeLanguageDllFileName(_T("/opt/tool.so")), CString(_T("/opt/tool_ENG.dll")));
    SetLanguageDllBaseName(_T("/opt/RovaPlankitV10.so"));
    EXPECT_EQ(GetLanguageDllBaseName(), CString(_T("/opt/RovaPlankitV10.so")));
    SetLanguageDllBaseName(_T(""));
}

TEST_F(Language, AFileWithoutVersionIsRefusedWithOneMessageBox) {
    // Installing is asked for below, so the handle is kept to show that a failed load leaves the
    // current one in place.
    const HINSTANCE before = AfxGetResourceHandle();
    EXPECT_EQ(LoadLanguageDll(_T("/no/such/tool_ENG.dll"), true), 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text,
              std::string("Error Loading Language DLL /no/such/tool_ENG.dll \n"
                          "IsValidVersion() failed\n\n") +
                  kNotice);
    EXPECT_EQ(m_boxes.Boxes()[0].type, MB_OK);
    EXPECT_EQ(GetLanguageResourceHandle(), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(Language, ALanguageModuleIsNeverFoundAndTheSystemTextSaysSo) {
    TestModuleWithVersion module;
    const CString path(module.Path().c_str());
    EXPECT_EQ(LoadLanguageDll(path, true), 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    // The module has a version resource, so the load gets past the version check and fails later
    // with the system's text. That text brings its own CR LF, ahead of the two line feeds that
    // follow the reason in both failures.
    EXPECT_EQ(m_boxes.Boxes()[0].text, "Error Loading Language DLL " + Utf8(path) +
                                           " \nThe specified module could not be found.\r\n\n\n" +
                                           kNotice);
    EXPECT_EQ(GetLanguageResourceHandle(), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

TEST_F(Language, StartingWithoutACodeLoadsNothing) {
    SetLanguageDllBaseName(_T("/opt/tool.so"));
    AFX_EXTENSION_MODULE record;
    EXPECT_EQ(InitLanguageDll(&record, true), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    EXPECT_EQ(record.hResource, nullptr);
    SetLanguageDllBaseName(_T(""));
}

TEST_F(Language, StartingWithACodeTriesTheModuleNamedAfterTheBase) {
    SetLanguageDllBaseName(_T("/opt/tool.so"));
    WriteLanguageCode(_T("ENG"));
    AFX_EXTENSION_MODULE record;
    EXPECT_EQ(InitLanguageDll(&record, true), 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text.find("Error Loading Language DLL /opt/tool_ENG.dll \n"), 0u);
    EXPECT_EQ(record.hResource, nullptr);
    EXPECT_EQ(InitLanguageDll(nullptr, false), 0);
    SetLanguageDllBaseName(_T(""));
}

TEST_F(Language, LanguageModulesAreListedByTheLanguageOfTheirVersion) {
    TempDir dir;
    TestModuleWithVersion module; // German
    const std::string program(CStringA(CString(module.Path().c_str())).GetString());
    // The link gives the module a name that fits the pattern; the language comes from the module
    // behind it, the listed name is the link's own.
    ASSERT_EQ(symlink(program.c_str(), dir.PathOf("tool_ENG.dll").c_str()), 0);
    // Fits the pattern but has no version resource, so two files match and the count must still be
    // 1.
    dir.WriteFile("tool_FRA.dll", "no version here");
    dir.WriteFile("other.txt", "");
    CStringArray languages, files;
    const CString folder(dir.PathOf("").c_str());
    EXPECT_EQ(EnumerateLanguageDlls(languages, files, folder + _T("/tool_*.dll")), 1);
    ASSERT_EQ(languages.GetSize(), 1);
    EXPECT_EQ(Utf8(languages[0]), "Deutsch");
    EXPECT_EQ(files[0], CString(_T("tool_ENG.dll")));
    // The arrays still hold the entry of the first call, so the size 0 below shows that they are
    // emptied even when nothing matches.
    EXPECT_EQ(EnumerateLanguageDlls(languages, files, folder + _T("/*.exe")), 0);
    EXPECT_EQ(languages.GetSize(), 0);
}

TEST(LanguageResourceHandle, ANullHandleReplacesNothing) {
    EXPECT_EQ(SetLanguageResourceHandle(nullptr), nullptr);
    EXPECT_EQ(GetLanguageResourceHandle(), nullptr);
}

} // namespace
