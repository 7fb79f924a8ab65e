/*
 * Checks the lookups in registered resource tables, the order in which modules are searched, and
 * the functions for libraries and module file names. The fixture registers two modules with the
 * same ids, so a result shows by its text or handle which module answered. Registrations live in a
 * list shared by the whole process and end with their objects, which keeps one test's modules out
 * of the next. The current resource handle belongs to the thread and is reset separately after
 * each fixture test.
 */
#include "afx.h"
#include "winres.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <thread>

namespace {

// Two modules with colliding ids, as the two builds of the same sources have.
winres::ModuleResources Tables(const char16_t* title) {
    winres::ModuleResources r;
    // Id 20 is present but empty, for the check that such an entry is treated as missing.
    r.strings = {{8, title}, {9, u"Page %d"}, {20, u""}};
    r.dialogs = {{4007,
                  u"ROVA plankit",
                  u"MS Sans Serif",
                  8,
                  0,
                  0,
                  0,
                  0,
                  222,
                  64,
                  {{4020, u"STATIC", u"", 0, 0, 5, 30, 210, 8},
                   {1, u"BUTTON", u"OK", 1, 0, 170, 50, 50, 14}}}};
    r.menus = {{4002,
                {{u"popup",
                  0,
                  MF_POPUP,
                  {{u"Spalte aufsteigend sortieren", 3, 0, {}}, {u"", 0, MF_SEPARATOR, {}}}}}}};
    r.cursors = {{4006, 32, 32, 5, 0, {}, {}}};
    return r;
}

// Members are constructed in the order they are declared, so m_first is registered before
// m_second. The tests of the search order depend on this.
class Resources : public testing::Test {
protected:
    // The handle would otherwise outlive the test and point the next one at a module of this
    // fixture.
    void TearDown() override { AfxSetResourceHandle(nullptr); }

    // The handles are plain numbers used as keys; no module is loaded at these addresses.
    winres::ModuleRegistration m_first{Tables(u"ROVA plankit"),
                                       reinterpret_cast<HINSTANCE>(0x1000)};
    winres::ModuleRegistration m_second{Tables(u"Second"), reinterpret_cast<HINSTANCE>(0x2000)};
    HINSTANCE First() const { return m_first.Handle(); }
    HINSTANCE Second() const { return m_second.Handle(); }
};

TEST_F(Resources, LoadStringReadsExactlyTheGivenModule) {
    WCHAR wide[16];
    EXPECT_EQ(LoadStringW(Second(), 8, wide, 16), 6);
    EXPECT_EQ(std::u16string(wide), u"Second");
    EXPECT_EQ(LoadStringW(Second(), 8, wide, 4), 3); // cut and terminated
    EXPECT_EQ(std::u16string(wide), u"Sec");
    EXPECT_EQ(LoadStringW(Second(), 20, wide, 16), 0); // an empty string counts as none
    // A null handle matches no entry, since RegisterModule refuses null, and LoadStringW does not
    // search the other modules.
    EXPECT_EQ(LoadStringW(nullptr, 8, wide, 16), 0);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(LoadStringW(First(), 8, wide, 0), 0);
}

TEST_F(Resources, The8BitFormNeverCutsACharacterInTwo) {
    winres::ModuleRegistration umlauts({{{1, u"\u00e4\u00f6\u00fc"}}},
                                       reinterpret_cast<HINSTANCE>(0x3000));
    char text[8];
    // Each of the three letters takes two bytes in UTF-8, so 6 bytes and the terminator fit into
    // 8.
    EXPECT_EQ(LoadStringA(umlauts.Handle(), 1, text, 8), 6);
    EXPECT_EQ(std::string(text), "\xC3\xA4\xC3\xB6\xC3\xBC");
    EXPECT_EQ(LoadStringA(umlauts.Handle(), 1, text, 4), 2); // room for 3 bytes: one letter
    EXPECT_EQ(std::string(text), "\xC3\xA4");
}

TEST_F(Resources, TheCurrentModuleIsSearchedFirstThenEveryModuleInOrder) {
    CStringW title;
    ASSERT_TRUE(title.LoadString(8));
    EXPECT_EQ(title, u"ROVA plankit"); // no current handle: the first registered
    AfxSetResourceHandle(Second());
    ASSERT_TRUE(title.LoadString(8));
    EXPECT_EQ(title, u"Second");
    // Both modules have dialog 4007; the current one is asked first and wins, although it was
    // registered second.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4007), MAKEINTRESOURCEW(OV_RT_DIALOG)),
              Second());

    // Only this module has id 77, so the search must get past the current module and the rest of
    // the list to find it. A string block holds 16 ids: 77 / 16 + 1 = 5, and block 5 covers ids 64
    // to 79.
    winres::ModuleRegistration other({{{77, u"only here"}}}, reinterpret_cast<HINSTANCE>(0x3000));
    ASSERT_TRUE(title.LoadString(77));
    EXPECT_EQ(title, u"only here");
    EXPECT_EQ(AfxFindStringResourceHandle(77), other.Handle());
    // String resources are looked for by block, as on Windows: 77 is in block 5.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(OV_RT_STRING)),
              other.Handle());
    // Nothing found: the current handle, and an empty string.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(9999), MAKEINTRESOURCEW(OV_RT_MENU)),
              Second());
    // The title still holds the text loaded before, so the next check proves that a failed load
    // clears it.
    EXPECT_FALSE(title.LoadString(9999));
    EXPECT_TRUE(title.IsEmpty());
}

TEST_F(Resources, TablesAreFoundByIdAndGoWithTheirModule) {
    const winres::DialogTemplate* dialog = winres::FindDialog(First(), 4007);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->controls.size(), 2u);
    EXPECT_EQ(dialog->controls[1].text, u"OK");
    const winres::MenuTemplate* menu = winres::FindMenu(First(), 4002);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items[0].items[1].flags, MF_SEPARATOR);
    EXPECT_NE(winres::FindCursor(First(), 4006), nullptr);
    // The group type finds the same entry as FindCursor, because both cursor types share one
    // table.
    EXPECT_TRUE(winres::HasResource(First(), OV_RT_GROUP_CURSOR, 4006));
    EXPECT_EQ(winres::FindToolbar(First(), 4008), nullptr);
    // Tables() leaves the version unset, which is reported as null.
    EXPECT_EQ(winres::FindVersion(First()), nullptr);
    EXPECT_EQ(winres::FindDialog(reinterpret_cast<HINSTANCE>(0x9999), 4007), nullptr);

    const HINSTANCE gone = reinterpret_cast<HINSTANCE>(0x4000);
    {
        // The registration ends with this block, and its strings with it, so the pointer is only
        // tested and not kept.
        winres::ModuleRegistration shortLived({{{5, u"x"}}}, gone);
        EXPECT_NE(winres::FindString(gone, 5), nullptr);
    }
    EXPECT_EQ(winres::FindString(gone, 5), nullptr);
}

TEST_F(Resources, EachThreadHasItsOwnResourceHandle) {
    AfxSetResourceHandle(Second());
    // Starts as a non-null handle, so the null expected below can only come from the worker.
    HINSTANCE seen = First();
    CStringW title;
    std::thread worker([&] {
        seen = AfxGetResourceHandle();
        title.LoadString(8); // a worker finds the module's strings through the search
    });
    // The worker writes to locals of this function, so it must be joined before they are read.
    worker.join();
    EXPECT_EQ(seen, nullptr);
    // The worker has no current handle, so its search starts with the first registered module,
    // while this thread still has the second one set.
    EXPECT_EQ(title, u"ROVA plankit");
    EXPECT_EQ(AfxGetResourceHandle(), Second());
    EXPECT_EQ(AfxGetModuleState()->m_hCurrentResourceHandle, Second());
}

TEST(Modules, NoLibraryButTheStandInsIsEverLoaded) {
    // Cleared so that the first error check cannot pass on a value left by an earlier call.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"shell32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(AfxLoadLibrary("tool_ENG.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1234)));
}

TEST(Modules, TheFileOfAnAddressIsTheProgramOrTheSharedObjectHoldingIt) {
    // Static, so its address lies in the image of the test program and not on the stack.
    static const int anchor = 0;
    WCHAR own[4096], program[4096];
    const DWORD n =
        GetModuleFileNameW(reinterpret_cast<HMODULE>(const_cast<int*>(&anchor)), own, 4096);
    ASSERT_GT(n, 0u);
    // A null handle means the program itself, so both calls must give the same path and length.
    ASSERT_EQ(GetModuleFileNameW(nullptr, program, 4096), n);
    EXPECT_EQ(std::u16string(own), std::u16string(program));
    EXPECT_EQ(own[0], u'/');

    WCHAR small[4];
    // When the path does not fit, the result is the buffer size and not the length needed: 3
    // characters and the terminator are stored, and 4 is returned.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small[3], 0);

    // A stack address belongs to no loaded file, so the lookup must fail.
    int onTheStack = 0;
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&onTheStack), own, 4096), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    // An address in the C library names that library's file.
    void* function = dlsym(RTLD_DEFAULT, "gnu_get_libc_version");
    // The symbol is specific to glibc, so this part of the test needs a program running on that
    // library.
    ASSERT_NE(function, nullptr);
    char libc[4096];
    ASSERT_GT(GetModuleFileNameA(static_cast<HMODULE>(function), libc, 4096), 0u);
    EXPECT_NE(std::string(libc).find("libc"), std::string::npos);
}

} // namespace
