// The module's init and unload messages as the host sends them: the module loaded into this
// process through the host's module registry, its version check pointed at a loopback server.
#include "arxface.h"
#include "commands.h"
#include "hostsession.h"
#include "hostwindows.h"
#include "moduleversioncheck.h"
#include "resource.h"
#include "windriver.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

namespace {

class ModuleMessages : public ModuleVersionCheck<HostSession> {
protected:
    void SetUp() override {
        ModuleVersionCheck<HostSession>::SetUp();
        arxface::Install();
    }
    // The module loaded and unloaded, its check refused at once by a port of this machine;
    // `whileLoaded` runs in between.
    void LoadAndUnload(const std::function<void()>& whileLoaded) {
        winseam::ResolverScript resolver{{{"versions.test", {"127.0.0.1"}}}};
        PointAt(1);
        std::string error;
        hostcore::Module* module = hostcore::LoadModule(ROVA_MODULE, error);
        ASSERT_NE(module, nullptr) << error;
        whileLoaded();
        EXPECT_TRUE(hostcore::UnloadModule(module));
    }
};

TEST_F(ModuleMessages, UnloadingWhileTheServerStallsEndsTheCheckAndTheModuleGoes) {
    ExpectTheUnloadEndsAStalledCheck(ROVA_MODULE);
}

TEST_F(ModuleMessages, ACheckThatCannotBeStoppedInTimeKeepsTheModulesCodeMapped) {
    ExpectACheckPastTheBoundKeepsTheCodeMapped(ROVA_MODULE);
}

// The toolbar lives from the init message to the unload message, docked at the top of the
// host's frame.
TEST_F(ModuleMessages, TheToolbarIsDockedFromTheInitMessageToTheUnload) {
    hostcore::CreateHostWindows();
    LoadAndUnload([] {
        EXPECT_EQ(windriver::ToolbarSnapshot().rfind("toolbar \"ROVA plankit\" 59392 top\n", 0), 0u)
            << windriver::ToolbarSnapshot();
    });
    EXPECT_EQ(windriver::ToolbarSnapshot(), "(no toolbar)\n");
    EXPECT_EQ(transcript, "");
    hostcore::DestroyHostWindows();
}

// A host without windows: the init message alerts that the toolbar cannot be made and the
// commands stay; the unload then has no toolbar to take away.
TEST_F(ModuleMessages, AToolbarThatCouldNotBeMadeLeavesTheUnloadNothingToDo) {
    const int windows = winseam::LiveWindows();
    LoadAndUnload([this] {
        EXPECT_EQ(transcript, "** Alert: Impossible to create ROVA plankit toolbar.\n");
        EXPECT_EQ(windriver::ToolbarSnapshot(), "(no toolbar)\n");
        answers = {u"RovaPlantool"};
        hostcore::RunCommandLoop();
        EXPECT_NE(transcript.find("ROVA plankit \n"), std::string::npos) << transcript;
        transcript.clear();
    });
    EXPECT_EQ(transcript, "");
    EXPECT_EQ(winseam::LiveWindows(), windows);
}

// Unloading the module while either command waits for a point takes its dialog away at once,
// before the command's loop has ended.
TEST_F(ModuleMessages, TheUnloadMessageDestroysAnOpenDialogFirst) {
    const std::pair<const char16_t*, UINT> commands[] = {{u"RovaCoordDef", IDD_MOVE_DRAWING},
                                                         {u"RovaPtPick", IDD_PICK_POINTS}};
    for (const auto& [command, dialog] : commands) {
        SCOPED_TRACE(dialog);
        ExpectTheUnloadDestroysTheOpenDialogFirst(ROVA_MODULE, command, dialog);
    }
}

} // namespace
