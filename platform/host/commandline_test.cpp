#include "commandline.h"

#include "commands.h"
#include "hostsession.h"
#include "hostwindows.h"
#include "prompts.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The user's side of a session: each step answers or runs an action while the prompt waits.
class CommandLine : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        hostcore::SetInputSource([this]() -> hostcore::Answer {
            if (steps.empty()) return {hostcore::Answer::End, {}};
            const std::function<hostcore::Answer()> step = steps.front();
            steps.pop_front();
            return step();
        });
    }
    void TearDown() override {
        hostcore::SetEchoInput(true);
        HostSession::TearDown();
    }
    // A line that runs an action, which prints `printed`.
    static std::function<hostcore::Answer()> Action(std::u16string line, std::u16string printed) {
        return [=]() -> hostcore::Answer {
            hostcore::EchoAction(line);
            if (!printed.empty()) hostcore::Print(u"\n" + printed);
            return {hostcore::Answer::Retry, {}};
        };
    }
    static std::function<hostcore::Answer()> Typed(std::u16string text) {
        return [=]() -> hostcore::Answer { return {hostcore::Answer::Text, text}; };
    }
    static std::function<hostcore::Answer()> Esc() {
        return []() -> hostcore::Answer { return {hostcore::Answer::Escape, {}}; };
    }
    int Point() {
        double p[3];
        std::u16string keyword;
        return hostcore::PromptPoint(u"Punkt", p, keyword);
    }

    std::deque<std::function<hostcore::Answer()>> steps;
};

// In a script the action's line follows the prompt as an answer would; on a terminal the
// terminal shows it. Either way the waiting prompt comes back once, right after the action.
TEST_F(CommandLine, APromptComesBackOnceAfterAnActionThatRanWhileItWaited) {
    const struct {
        const char* what;
        bool echo;
        const char* transcript;
    } cases[] = {
        {"script", true,
         "Punkt: @entities\nlisting\nPunkt: @ucs world\nPunkt: @fault x on\nPunkt: 1,2\n"},
        {"terminal", false, "Punkt: listing\nPunkt: Punkt: Punkt: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        hostcore::SetEchoInput(c.echo);
        steps = {Action(u"@entities", u"listing\n"), Action(u"@ucs world", u""),
                 Action(u"@fault x on", u""), Typed(u"1,2")};
        EXPECT_EQ(Point(), RTNORM);
        EXPECT_EQ(transcript, c.transcript);
    }
}

// ESC shows "*Cancel*" also on a terminal, whose own echo does not show the key as such.
TEST_F(CommandLine, EscPrintsCancelWithOrWithoutEcho) {
    for (const bool echo : {true, false}) {
        SCOPED_TRACE(echo ? "script" : "terminal");
        transcript.clear();
        hostcore::SetEchoInput(echo);
        steps = {Esc()};
        EXPECT_EQ(Point(), RTCAN);
        EXPECT_EQ(transcript, "Punkt: *Cancel*\n");
    }
}

// The end of input ends the prompt's line also on a terminal, where Ctrl-D shows nothing.
TEST_F(CommandLine, TheEndOfInputEndsThePromptsLine) {
    for (const bool echo : {true, false}) {
        SCOPED_TRACE(echo ? "script" : "terminal");
        transcript.clear();
        hostcore::SetEchoInput(echo);
        hostcore::RunCommandLoop();
        hostcore::Print(u"\nunloaded\n");
        EXPECT_EQ(transcript, "Command: \nunloaded\n");
    }
}

// What the idle hook prints (the host program's news of a dialog) comes before the prompt it
// runs for, or has the prompt shown again after it.
TEST_F(CommandLine, TheIdleHookRunsBeforeAPromptIsShown) {
    int runs = 0;
    hostcore::SetIdleHook([&runs] {
        if (++runs == 1) hostcore::Print(u"\nnews\n");
    });
    steps = {Typed(u"1,2")};
    EXPECT_EQ(Point(), RTNORM);
    hostcore::SetIdleHook(nullptr);
    EXPECT_EQ(transcript, "news\nPunkt: 1,2\n");
}

// A button that cancels what runs and then starts a command: the two ESC it posts to the
// command-line window reach the waiting prompt and the command line before the command name it
// sends, although the host takes posted characters only when its idle pump runs; characters
// posted after the text come after it.
TEST_F(CommandLine, PostedCharactersAndSentTextAreServedInTheOrderTheyCame) {
    hostcore::CreateHostWindows();
    hostcore::SetIdleHook([] { winseam::PumpMessages(); });
    CWnd* line = hostcore::CommandLineWindow();
    ASSERT_NE(line, nullptr);
    steps = {[line]() -> hostcore::Answer {
        line->PostMessage(WM_CHAR, 27, 0);
        line->PostMessage(WM_CHAR, 27, 0);
        hostcore::SendToCommandLine(u"_Go\n");
        for (const char16_t c : std::u16string(u"typed\r"))
            line->PostMessage(WM_CHAR, c, 0);
        return {hostcore::Answer::Retry, {}};
    }};
    EXPECT_EQ(Point(), RTCAN);
    EXPECT_EQ(transcript, "Punkt: *Cancel*\n");
    EXPECT_EQ(hostcore::NextAnswer().kind, hostcore::Answer::Escape);
    EXPECT_EQ(hostcore::NextAnswer().text, u"_Go");
    EXPECT_EQ(hostcore::NextAnswer().text, u"typed");
    EXPECT_FALSE(hostcore::HasQueuedInput());
    hostcore::SetIdleHook(nullptr);
    hostcore::DestroyHostWindows();
}

} // namespace
