#include "ovfileversion.h"

#include <gtest/gtest.h>

#include "testmodule.h"

namespace {

std::string Utf8(const CString& text) {
    return std::string(CStringA(text).GetString());
}

TEST(FileVersion, AFileWithoutVersionGivesEmptyTextsEverywhere) {
    CFileVersion version(_T("/no/such/file.dll"));
    EXPECT_FALSE(version.IsValidVersion());
    const CString texts[] = {
        version.GetCompanyName(),
        version.GetFileDescription(),
        version.GetFileVersion(),
        version.GetInternalName(),
        version.GetLegalCopyright(),
        version.GetOriginalFilename(),
        version.GetProductName(),
        version.GetProductVersion(),
        version.GetFixedFileVersion(),
        version.GetFixedProductVersion(),
        version.GetLanguage(LOCALE_SNATIVELANGNAME),
        version.QueryValue(_T("CompanyName"), 0x040704B0),
    };
    for (const CString& text : texts)
        EXPECT_TRUE(text.IsEmpty());
    VS_FIXEDFILEINFO info{};
    EXPECT_EQ(version.GetFixedInfo(info), 0);
    TCHAR program[4096];
    GetModuleFileName(nullptr, program, 4096);
    EXPECT_EQ(version.Open(program), 0); // the program itself registered nothing
}

TEST(FileVersion, TheNamedValuesComeFromTheTranslationsStringTable) {
    TestModuleWithVersion module;
    CFileVersion version(module.Path().c_str());
    ASSERT_TRUE(version.IsValidVersion());
    EXPECT_EQ(Utf8(version.GetCompanyName()), "VARN AG Varnwerk");
    EXPECT_EQ(Utf8(version.GetFileDescription()), "ROVA plankit");
    EXPECT_EQ(Utf8(version.GetFileVersion()), "10.0.3.17");
    EXPECT_EQ(Utf8(version.GetInternalName()), "RovaPlankitV10");
    EXPECT_EQ(Utf8(version.GetLegalCopyright()), "\xC2\xA9 VARN AG");
    EXPECT_EQ(Utf8(version.GetOriginalFilename()), "RovaPlankitV10.dll");
    EXPECT_EQ(Utf8(version.GetProductName()), "OVRASCOPE 10");
    EXPECT_EQ(Utf8(version.GetProductVersion()), "10.1.2.0");
    EXPECT_EQ(Utf8(version.QueryValue(_T("ProductName"), 0x040904E4)), "OVRASCOPE 10 (English)");
    EXPECT_TRUE(version.QueryValue(_T("Comments")).IsEmpty());
    EXPECT_TRUE(version.QueryValue(_T("CompanyName"), 0x040904E4).IsEmpty());
    EXPECT_EQ(Utf8(version.QueryValue(szProductName)), "OVRASCOPE 10");
}

TEST(FileVersion, TheValuePathHasTheLanguageAndCodePageInLowerCaseHex) {
    // A code page with letters: the table is registered under 0x040C04E4, and
    // the query must spell it "040c04e4" to find it.
    TestModuleWithVersion module(0x040C, 0x04E4);
    CFileVersion version(module.Path().c_str());
    ASSERT_TRUE(version.IsValidVersion());
    EXPECT_EQ(Utf8(version.GetFileVersion()), "10.0.3.17");
    CString path;
    path.Format(_T("\\StringFileInfo\\%08lx\\%s"), DWORD(0x040C04E4), _T("FileVersion"));
    EXPECT_EQ(Utf8(path), "\\StringFileInfo\\040c04e4\\FileVersion");
}

TEST(FileVersion, FixedVersionsReadAsFourNumbers) {
    TestModuleWithVersion module;
    CFileVersion version(module.Path().c_str());
    EXPECT_EQ(Utf8(version.GetFixedFileVersion()), "10,0,3,17");
    EXPECT_EQ(Utf8(version.GetFixedProductVersion()), "10,1,2,0");
    VS_FIXEDFILEINFO info{};
    ASSERT_EQ(version.GetFixedInfo(info), 1);
    EXPECT_EQ(info.dwSignature, VS_FFI_SIGNATURE);
}

TEST(FileVersion, TheLanguageIsNamedByTheLocaleOrByTheError) {
    const struct {
        WORD language;
        LCTYPE item;
        const char* text;
    } cases[] = {
        {0x0407, LOCALE_SNATIVELANGNAME, "Deutsch"},
        {0x0009, LOCALE_SNATIVELANGNAME, "English"}, // neutral English gets the 0x400 bit
        {0x040C, LOCALE_SLIST, ";"},
        {0x0413, LOCALE_SNATIVELANGNAME, "ERROR_INVALID_PARAMETER"},
        {0x0407, 0x1001, "ERROR_INVALID_FLAGS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestModuleWithVersion module(c.language);
        CFileVersion version(module.Path().c_str());
        EXPECT_EQ(Utf8(version.GetLanguage(c.item)), c.text);
    }
}

TEST(FileVersion, CopiesOwnTheirBlock) {
    TestModuleWithVersion module;
    CFileVersion copy;
    {
        CFileVersion original(module.Path().c_str());
        copy = original;
        const CFileVersion second(original);
        original.Close();
        EXPECT_FALSE(original.IsValidVersion());
    }
    ASSERT_TRUE(copy.IsValidVersion());
    EXPECT_EQ(Utf8(copy.GetProductName()), "OVRASCOPE 10");
    EXPECT_EQ(Utf8(copy.GetLanguage(LOCALE_SNATIVELANGNAME)), "Deutsch");
    copy = copy;
    EXPECT_TRUE(copy.IsValidVersion());
    copy = CFileVersion();
    EXPECT_FALSE(copy.IsValidVersion());
}

} // namespace
