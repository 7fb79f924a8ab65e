// The module RovaTools as its outside loader drives it: loaded into this process through the
// host's module registry and the SDS face, its exports called, its version check pointed at a
// loopback server, and unloaded.
#include "commands.h"
#include "moduleversioncheck.h"
#include "resource.h"
#include "sdssession.h"
#include "usersystem.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

const std::string kHeader = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

class RovaToolsModule : public ModuleVersionCheck<SdsSession> {
protected:
    std::vector<std::u16string> Commands() const {
        std::vector<std::u16string> names;
        for (const hostcore::CommandInfo& c : hostcore::Commands())
            names.push_back(c.globalName);
        return names;
    }
};

// The conversions under their exported names, bound as the outside loader binds them.
TEST_F(RovaToolsModule, TheExportedConversionsConvertInPlaceUnderARotatedUserSystem) {
    void* module = dlopen(ROVATOOLS_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using InPlace = void (*)(double*);
    using Buffered = const double(&(*)(const double*))[3];
    auto ucsToWcs = reinterpret_cast<InPlace>(dlsym(module, "_Z8UcsToWcsPd"));
    auto wcsToUcs = reinterpret_cast<InPlace>(dlsym(module, "_Z8WcsToUcsPd"));
    auto getInUcs = reinterpret_cast<Buffered>(dlsym(module, "_Z8GetInUcsPKd"));
    auto getAsWcs = reinterpret_cast<Buffered>(dlsym(module, "_Z8GetAsWcsPKd"));
    ASSERT_TRUE(ucsToWcs && wcsToUcs && getInUcs && getAsWcs);
    // Origin (100, 0, 0), x along world y.
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 1, 0), AcGePoint3d(99, 0, 0)));
    double p[3] = {1, 2, 3};
    ucsToWcs(p);
    EXPECT_NEAR(p[0], 98, 1e-12);
    EXPECT_NEAR(p[1], 1, 1e-12);
    EXPECT_NEAR(p[2], 3, 1e-12);
    wcsToUcs(p);
    EXPECT_NEAR(p[0], 1, 1e-12);
    EXPECT_NEAR(p[1], 2, 1e-12);
    const double world[3] = {98, 1, 3};
    const double(&inUcs)[3] = getInUcs(world);
    EXPECT_NEAR(inUcs[0], 1, 1e-12);
    EXPECT_NEAR(inUcs[1], 2, 1e-12);
    const double(&asWcs)[3] = getAsWcs(inUcs);
    EXPECT_NEAR(asWcs[0], 98, 1e-12);
    EXPECT_NEAR(asWcs[1], 1, 1e-12);
    EXPECT_EQ(world[0], 98); // the argument stays

    // A failed conversion leaves the point where it was and says so in the trace.
    hostcore::SetFault("trans-fails", true);
    double q[3] = {4, 5, 6};
    ucsToWcs(q);
    EXPECT_EQ(q[0], 4);
    EXPECT_EQ(q[2], 6);
    EXPECT_EQ(getAsWcs(q)[1], 5);
    const std::vector<std::string> lines = m_trace.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "sds_trans failed (-5001): point left unchanged");
    dlclose(module);
}

TEST_F(RovaToolsModule, TheLoaderStartsTheCheckAndRegistersBothCommands) {
    ExpectTheUnloadEndsAStalledCheck(ROVATOOLS_MODULE, [this] {
        EXPECT_EQ(Commands(), (std::vector<std::u16string>{u"RovaCoordDef", u"RovaPtPick"}));
        // The pick-points command asks for a point; the end of the input ends it and its
        // dialog.
        EXPECT_TRUE(hostcore::RunCommand(u"RovaPtPick"));
        EXPECT_EQ(transcript, "Punkt [Abbrechen]: *Cancel*\n");
        EXPECT_TRUE(windriver::OpenDialogs().empty());
    });
    EXPECT_TRUE(Commands().empty());
}

// Unloading the module while either command waits for a point takes its dialog away at once,
// before the command's loop has ended.
TEST_F(RovaToolsModule, UnloadingDestroysAnOpenDialogFirst) {
    const std::pair<const char16_t*, UINT> commands[] = {{u"RovaCoordDef", IDD_MOVE_DRAWING},
                                                         {u"RovaPtPick", IDD_PICK_POINTS}};
    for (const auto& [command, dialog] : commands) {
        SCOPED_TRACE(dialog);
        ExpectTheUnloadDestroysTheOpenDialogFirst(ROVATOOLS_MODULE, command, dialog);
    }
}

// A newer version's notice, shown on the check's thread, is closed when the module goes.
TEST_F(RovaToolsModule, UnloadingClosesTheNoticeOfANewerVersion) {
    winseam::ResolverScript resolver{{{"versions.test", {"127.0.0.1"}}}};
    LoopbackServer server(kHeader + "1.03\r\nhttp://a.invalid/\r\n"); // newer than 1.02
    PointAt(server.Port());
    std::string error;
    hostcore::Module* module = hostcore::LoadModule(ROVATOOLS_MODULE, error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_NE(windriver::FindDialog(IDD_NEW_VERSION, 10000), nullptr);
    EXPECT_TRUE(hostcore::UnloadModule(module));
    EXPECT_EQ(windriver::FindDialog(IDD_NEW_VERSION), nullptr);
    EXPECT_FALSE(IsMapped(ROVATOOLS_MODULE));
    EXPECT_EQ(m_trace.Lines().back(), "CheckRovaPlankitVersionThread end");
}

// A check that cannot be stopped in time keeps the library's code mapped; its commands go.
TEST_F(RovaToolsModule, ACheckThatCannotBeStoppedInTimeKeepsTheModulesCodeMapped) {
    ExpectACheckPastTheBoundKeepsTheCodeMapped(ROVATOOLS_MODULE);
    EXPECT_TRUE(Commands().empty());
}

} // namespace
