#include "ovlanguage.h"
#include "ovresourcedll.h"

#include "winres.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

HINSTANCE Handle(ULONG_PTR value) {
    return reinterpret_cast<HINSTANCE>(value);
}

class ResourceScopes : public testing::Test {
protected:
    void SetUp() override { AfxSetResourceHandle(Handle(0x100)); }
    void TearDown() override { AfxSetResourceHandle(nullptr); }
};

TEST_F(ResourceScopes, TheDefaultScopeLeavesTheModulesOwnResources) {
    ASSERT_EQ(GetLanguageResourceHandle(), nullptr); // no language module is ever loaded
    {
        CResourceDll scope;
        EXPECT_EQ(AfxGetResourceHandle(), Handle(0x100));
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0x100));
}

TEST_F(ResourceScopes, NestedScopesRestoreInReverseOrder) {
    {
        CTemporaryResourceOverride outer(Handle(0x200));
        EXPECT_EQ(AfxGetResourceHandle(), Handle(0x200));
        {
            CTemporaryResourceOverride inner(Handle(0x300));
            EXPECT_EQ(AfxGetResourceHandle(), Handle(0x300));
            CResourceDll innermost;
            AfxSetResourceHandle(Handle(0x999)); // whatever happens inside
        }
        EXPECT_EQ(AfxGetResourceHandle(), Handle(0x200));
        CTemporaryResourceOverride none(nullptr);
        EXPECT_EQ(AfxGetResourceHandle(), Handle(0x200));
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0x100));
}

TEST_F(ResourceScopes, InstallSavesAndReturnsTheThreadsModuleState) {
    {
        CResourceDll scope;
        AFX_MODULE_STATE* state = scope.Install(Handle(0x400));
        EXPECT_EQ(state, AfxGetModuleState());
        EXPECT_EQ(state->m_hCurrentResourceHandle, Handle(0x400));
    }
    EXPECT_EQ(AfxGetResourceHandle(), Handle(0x100));
}

TEST_F(ResourceScopes, AScopeChangesOnlyItsOwnThread) {
    CTemporaryResourceOverride scope(Handle(0x500));
    HINSTANCE other = Handle(1);
    std::thread([&] { other = AfxGetResourceHandle(); }).join();
    EXPECT_EQ(other, nullptr);
}

TEST_F(ResourceScopes, StringsAreFoundFromInsideAScope) {
    static const char anchor = 0;
    winres::ModuleRegistration module({{{8, u"ROVA plankit"}, {9, u"Page %d"}}},
                                      reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor)));
    CResourceDll scope;
    CString page;
    ASSERT_TRUE(page.LoadString(9));
    CString text;
    text.Format(page, 3);
    EXPECT_EQ(text, CString(_T("Page 3")));
}

} // namespace
