#include "sendcommand.h"

#include "hostprompts.h"
#include "hostsession.h"
#include "hostwindows.h"
#include "rxmfcapi.h"
#include "winseam_messages.h"
#include "winseam_shell.h"

#include <gtest/gtest.h>

namespace {

// The host's windows on this thread for the test.
class HostWithWindows : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        hostcore::CreateHostWindows();
        hostcore::ResetHostWindowCounts();
    }
    void TearDown() override {
        hostcore::DestroyHostWindows();
        HostSession::TearDown();
    }
};

TEST_F(HostWithWindows, SentTextReachesTheCommandLineAndTheHostIsWokenUp) {
    winseam::BeepLog beeps;
    SendCommandToHost(_T("cancel"));
    winseam::PumpMessages();
    ASSERT_TRUE(hostcore::HasQueuedInput());
    EXPECT_EQ(hostcore::NextAnswer().text, u"cancel");
    const hostcore::HostWindowCounts counts = hostcore::GetHostWindowCounts();
    EXPECT_EQ(counts.frameFocus, 1);
    EXPECT_EQ(counts.viewMouseMoves, 1);
    EXPECT_TRUE(beeps.Beeps().empty());
}

TEST_F(HostWithWindows, AHostThatCannotTakeTheTextBeeps) {
    for (const char* fault : {"no-document", "no-drawing-view"}) {
        SCOPED_TRACE(fault);
        winseam::BeepLog beeps;
        hostcore::SetFault(fault, true);
        SendCommandToHost(_T("cancel"));
        hostcore::SetFault(fault, false);
        ASSERT_EQ(beeps.Beeps().size(), 1u);
        EXPECT_EQ(beeps.Beeps()[0].frequency, 1000u);
        EXPECT_EQ(beeps.Beeps()[0].duration, 100u);
        hostcore::ClearQueue();
    }
}

TEST_F(HostWithWindows, TheHostsMainWindowAndItsFocus) {
    EXPECT_EQ(GetHostMainWindow(), adsw_acadMainWnd());
    EXPECT_NE(GetHostMainWindow(), nullptr);
    FocusHostFrame();
    EXPECT_EQ(hostcore::GetHostWindowCounts().frameFocus, 0); // posted, not yet delivered
    winseam::PumpMessages();
    EXPECT_EQ(hostcore::GetHostWindowCounts().frameFocus, 1);
}

TEST_F(HostSession, WithoutHostWindowsThereIsNoMainWindowToFocus) {
    EXPECT_EQ(GetHostMainWindow(), nullptr);
    hostcore::ResetHostWindowCounts();
    FocusHostFrame();
    winseam::PumpMessages();
    EXPECT_EQ(hostcore::GetHostWindowCounts().frameFocus, 0);
}

TEST_F(HostWithWindows, CharactersPostedToTheCommandLineBecomeInput) {
    CWnd* line = acedGetAcadTextCmdLine();
    ASSERT_NE(line, nullptr);
    line->PostMessage(WM_CHAR, 27, 0);
    for (const char16_t c : std::u16string(u"_Go\r"))
        line->PostMessage(WM_CHAR, c, 0);
    winseam::PumpMessages();
    EXPECT_EQ(hostcore::NextAnswer().kind, hostcore::Answer::Escape);
    EXPECT_EQ(hostcore::NextAnswer().text, u"_Go");
}

} // namespace
