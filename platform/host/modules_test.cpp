#include "modules.h"

#include "librarymapped.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// The face of the test's library: it starts, counts its stops and says whether the module's
// code may go.
bool g_mayClose = true;
int g_stops = 0;

class TestFace : public hostcore::ModuleFace {
public:
    bool Start(void*, std::string&) override { return true; }
    void Stop() override { ++g_stops; }
    bool MayClose() const override { return g_mayClose; }
};

TEST(ModuleRegistry, AModuleWhoseCodeStillRunsStaysMappedAfterItsUnload) {
    static const bool registered = [] {
        hostcore::RegisterModuleFace("ov_registry_test_entry", [] {
            return std::unique_ptr<hostcore::ModuleFace>(new TestFace);
        });
        return true;
    }();
    ASSERT_TRUE(registered);
    struct Case {
        bool mayClose;
        bool all; // UnloadAllModules instead of UnloadModule
    };
    for (const Case c :
         {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.mayClose ? "may close" : "code runs") + (c.all ? ", all" : ""));
        g_mayClose = c.mayClose;
        g_stops = 0;
        std::string error;
        hostcore::Module* module = hostcore::LoadModule(OV_REGISTRY_TEST_LIBRARY, error);
        ASSERT_NE(module, nullptr) << error;
        if (c.all)
            hostcore::UnloadAllModules();
        else
            EXPECT_TRUE(hostcore::UnloadModule(module));
        EXPECT_EQ(g_stops, 1);
        EXPECT_TRUE(hostcore::LoadedModules().empty());
        EXPECT_EQ(IsMapped(OV_REGISTRY_TEST_LIBRARY), !c.mayClose);
        if (!c.mayClose) {
            // The library stays for good: take back the mapping the registry kept.
            void* kept = dlopen(OV_REGISTRY_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
            dlclose(kept);
            dlclose(kept);
        }
    }
}

} // namespace
