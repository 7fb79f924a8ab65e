// The module's init and unload messages as the host sends them: the module loaded into this
// process through the host's module registry, its version check pointed at a loopback server.
#include "arxface.h"
#include "heldresolver.h"
#include "hostsession.h"
#include "librarymapped.h"
#include "loopbackserver.h"
#include "modules.h"
#include "sharedtrace.h"
#include "winseam_debug.h"
#include "winseam_registry.h"
#include "winseam_sockets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace {

class ModuleMessages : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        arxface::Install();
        const char* before = std::getenv("OV_VERSION_SERVER");
        if (before) m_before = before;
    }
    void TearDown() override {
        setenv("OV_VERSION_SERVER", m_before.c_str(), 1);
        HostSession::TearDown();
    }
    void PointAt(int port) {
        setenv("OV_VERSION_SERVER", ("versions.test:" + std::to_string(port)).c_str(), 1);
    }

    winseam::RegistryInMemory m_registry;
    SharedTrace m_trace;
    std::string m_before;
};

TEST_F(ModuleMessages, UnloadingWhileTheServerStallsEndsTheCheckAndTheModuleGoes) {
    winseam::ResolverScript resolver{{{"versions.test", {"127.0.0.1"}}}};
    LoopbackServer server(LoopbackScript{.reply = "", .holdOpen = true, .lifetimeMs = 60000});
    PointAt(server.Port());
    std::string error;
    hostcore::Module* module = hostcore::LoadModule(ROVA_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_TRUE(server.WaitForRequests(1, 10000));
    EXPECT_TRUE(hostcore::UnloadModule(module));
    EXPECT_FALSE(IsMapped(ROVA_MODULE));
    EXPECT_EQ(m_trace.Lines(), (std::vector<std::string>{"CheckRovaPlankitVersionThread start",
                                                         "CheckRovaPlankitVersionThread end"}));
}

TEST_F(ModuleMessages, ACheckThatCannotBeStoppedInTimeKeepsTheModulesCodeMapped) {
    HeldResolver slow({});
    PointAt(80);
    std::string error;
    hostcore::Module* module = hostcore::LoadModule(ROVA_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    slow.WaitUntilAsked();
    EXPECT_TRUE(hostcore::UnloadModule(module));
    EXPECT_TRUE(hostcore::LoadedModules().empty());
    EXPECT_TRUE(IsMapped(ROVA_MODULE));
    slow.Release();
    // The check ends by itself in the code that stayed.
    const std::vector<std::string> check = {
        "CheckRovaPlankitVersionThread start",
        "CheckRovaPlankitVersionThread exception2 No such host is known.",
        "CheckRovaPlankitVersionThread end"};
    EXPECT_EQ(m_trace.Lines(3, 10000), check);
    // Loaded again, the module knows the earlier thread still: its next unload waits for that
    // thread too, and succeeds once both have ended. The first mapping stays for good.
    module = hostcore::LoadModule(ROVA_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(m_trace.Lines(6, 10000).size(), 6u);
    EXPECT_TRUE(hostcore::UnloadModule(module));
    EXPECT_TRUE(IsMapped(ROVA_MODULE));
    const std::vector<std::string> lines = m_trace.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), check);
}

} // namespace
