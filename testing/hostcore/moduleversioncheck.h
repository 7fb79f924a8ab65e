// Test helper: a module's online version check as the host loads and unloads the module
// through the core's registry (the test installs the module's face): the check pointed at the
// test's own server or resolver through OV_VERSION_SERVER (restored afterwards), the settings in
// memory, and the trace lines of every thread; and a dialog of the module that is open when the
// module goes. The scenarios hold for either module.
#pragma once

#include "commandline.h"
#include "commands.h"
#include "heldresolver.h"
#include "librarymapped.h"
#include "loopbackserver.h"
#include "modules.h"
#include "sharedtrace.h"
#include "windriver.h"
#include "winseam_registry.h"
#include "winseam_sockets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

template <class Session> class ModuleVersionCheck : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        const char* before = std::getenv("OV_VERSION_SERVER");
        m_had = before != nullptr;
        if (m_had) m_before = before;
    }
    void TearDown() override {
        m_had ? setenv("OV_VERSION_SERVER", m_before.c_str(), 1) : unsetenv("OV_VERSION_SERVER");
        Session::TearDown();
    }
    void PointAt(int port) {
        setenv("OV_VERSION_SERVER", ("versions.test:" + std::to_string(port)).c_str(), 1);
    }

    // The module loaded while its check waits on a server that never answers, `whileLoaded`
    // run, and the module unloaded: the unload wakes the check and waits for its thread, and the
    // module's code goes.
    void ExpectTheUnloadEndsAStalledCheck(const std::string& path,
                                          const std::function<void()>& whileLoaded = {}) {
        winseam::ResolverScript resolver{{{"versions.test", {"127.0.0.1"}}}};
        LoopbackServer server(LoopbackScript{.reply = "", .holdOpen = true, .lifetimeMs = 60000});
        PointAt(server.Port());
        std::string error;
        hostcore::Module* module = hostcore::LoadModule(path, error);
        ASSERT_NE(module, nullptr) << error;
        ASSERT_TRUE(server.WaitForRequests(1, 10000));
        if (whileLoaded) whileLoaded();
        EXPECT_TRUE(hostcore::UnloadModule(module));
        EXPECT_FALSE(IsMapped(path));
        EXPECT_EQ(m_trace.Lines(), (std::vector<std::string>{"CheckRovaPlankitVersionThread start",
                                                             "CheckRovaPlankitVersionThread end"}));
    }

    // The module unloaded while its check waits on a resolver past the unload's bound: the
    // module is gone from the registry but its code stays mapped, and the check ends by itself
    // in it. Loaded again, the module knows the earlier thread still: its next unload waits for
    // that thread too, and succeeds once both have ended. The first mapping stays for good.
    void ExpectACheckPastTheBoundKeepsTheCodeMapped(const std::string& path) {
        HeldResolver slow({});
        PointAt(80);
        std::string error;
        hostcore::Module* module = hostcore::LoadModule(path, error);
        ASSERT_NE(module, nullptr) << error;
        slow.WaitUntilAsked();
        EXPECT_TRUE(hostcore::UnloadModule(module));
        EXPECT_TRUE(hostcore::LoadedModules().empty());
        EXPECT_TRUE(IsMapped(path));
        slow.Release();
        const std::vector<std::string> check = {
            "CheckRovaPlankitVersionThread start",
            "CheckRovaPlankitVersionThread exception2 No such host is known.",
            "CheckRovaPlankitVersionThread end"};
        EXPECT_EQ(m_trace.Lines(3, 10000), check);
        module = hostcore::LoadModule(path, error);
        ASSERT_NE(module, nullptr) << error;
        ASSERT_EQ(m_trace.Lines(6, 10000).size(), 6u);
        EXPECT_TRUE(hostcore::UnloadModule(module));
        EXPECT_TRUE(IsMapped(path));
        const std::vector<std::string> lines = m_trace.Lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), check);
    }

    // The module unloaded while its command waits at its first prompt with the dialog of the
    // template open: the dialog is gone as soon as the unload returns, before the command's loop
    // has ended (the prompt then answers ESC), and the module goes after the command.
    void ExpectTheUnloadDestroysTheOpenDialogFirst(const std::string& path,
                                                   const std::u16string& command,
                                                   UINT dialogTemplate) {
        winseam::ResolverScript resolver{{{"versions.test", {"127.0.0.1"}}}};
        PointAt(1);
        std::string error;
        hostcore::Module* module = hostcore::LoadModule(path, error);
        ASSERT_NE(module, nullptr) << error;
        bool unloaded = false;
        hostcore::SetInputSource([&]() -> hostcore::Answer {
            if (!unloaded) {
                unloaded = true;
                EXPECT_NE(windriver::FindDialog(dialogTemplate), nullptr);
                EXPECT_TRUE(hostcore::UnloadModule(module));
                EXPECT_TRUE(windriver::OpenDialogs().empty());
            }
            return {hostcore::Answer::Escape, {}};
        });
        EXPECT_TRUE(hostcore::RunCommand(command));
        EXPECT_TRUE(unloaded);
        EXPECT_TRUE(hostcore::LoadedModules().empty());
    }

    winseam::RegistryInMemory m_registry;
    SharedTrace m_trace;

private:
    bool m_had = false;
    std::string m_before;
};
