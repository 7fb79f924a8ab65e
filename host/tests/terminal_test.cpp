// Interactive sessions of the real host program at a terminal (a pseudo-terminal): the
// terminal echoes what is typed, "^C" and "^[" included, and the session answers as a user
// expects.
#include "runterminal.h"
#include "slowsave.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A session of cadsim with the test module at a terminal, in the folder `cwd`.
std::vector<std::string> Command(const std::vector<std::string>& more = {}) {
    std::vector<std::string> argv = {CADSIM, "--module", TEST_MODULE};
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
}

// Types each line after the prompt before it has shown, then ends the input.
std::string Typed(TerminalSession& s,
                  const std::vector<std::pair<std::string, std::string>>& steps) {
    for (const auto& [prompt, keys] : steps) {
        EXPECT_TRUE(s.WaitFor(prompt)) << prompt << "\n" << s.Output();
        s.Type(keys);
    }
    EXPECT_EQ(s.Wait(), 0) << s.Output();
    return s.Output();
}

// At a terminal a typo is told and the session goes on; the drawing is saved at the end.
TEST(Terminal, AnActionThatCannotRunIsToldAndTheSessionGoesOn) {
    TempDir dir;
    const std::string save = dir.PathOf("out.dxf");
    TerminalSession s(Command({"--save", save}));
    ASSERT_TRUE(s.Started());
    EXPECT_EQ(Typed(s, {{"Command: ", "@layer Gebaeude purple\r"},
                        {"Command: ", "@frob\r"},
                        {"Command: ", "# a note\r"},
                        {"Command: ", "OvHello\r"},
                        {"Command: ", "\x04"}}),
              "test module: init\n"
              "Command: @layer Gebaeude purple\n"
              "cadsim: a layer is on, off, freeze, thaw, lock or unlock, not \"purple\"\n"
              "Command: @frob\n"
              "cadsim: no action \"@frob\" (cadsim --help lists them)\n"
              "Command: # a note\n"
              "Command: OvHello\n"
              "hello\n"
              "Command: \n"
              "test module: unload\n");
    EXPECT_NE(ReadText(save).find("EOF"), std::string::npos);
}

// Ctrl-C cancels a prompt as ESC does; a second one in a row with no command running ends the
// session as the end of input does, and the modules get their unload message.
TEST(Terminal, CtrlCCancelsThePromptAndASecondOneEndsTheSession) {
    TerminalSession s(Command());
    ASSERT_TRUE(s.Started());
    EXPECT_EQ(Typed(s, {{"Command: ", "\x03"},
                        {"Command: ", "OvCollect\r"},
                        {"Punkt [Abbrechen]: ", "\x03"},
                        {"Command: ", "\x03"}}),
              "test module: init\n"
              "Command: ^C*Cancel*\n"
              "Command: OvCollect\n"
              "Punkt [Abbrechen]: ^C*Cancel*\n"
              "collect ends with -5002\n"
              "Command: ^C\n"
              "test module: unload\n");
}

// The Esc key is ESC; after an action the waiting prompt comes back once, also when the action
// printed nothing (the terminal's echo ended the line).
TEST(Terminal, TheEscKeyIsEscAndAPromptComesBackOnceAfterAnAction) {
    TerminalSession s(Command());
    ASSERT_TRUE(s.Started());
    EXPECT_EQ(Typed(s, {{"Command: ", "OvDialog\r"},
                        {"Command: ", "OvCollect\r"},
                        {"Punkt [Abbrechen]: ", "@ui show\r"},
                        {"Punkt [Abbrechen]: ", "@layer X off\r"},
                        {"Punkt [Abbrechen]: ", "@10,0\r"},
                        {"Punkt [Abbrechen]: ", "\x1b\r"},
                        {"Command: ", "\x04"}}),
              "test module: init\n"
              "Command: OvDialog\n"
              "dialog \"Testdialog\" 100 opened\n"
              "Command: OvCollect\n"
              "Punkt [Abbrechen]: @ui show\n"
              "dialog \"Testdialog\" 100\n"
              "  1 button \"OK\" enabled default\n"
              "  101 edit \"\" enabled\n"
              "Punkt [Abbrechen]: @layer X off\n"
              "Punkt [Abbrechen]: @10,0\n"
              "point 10.000 0.000 0.000\n"
              "Punkt [Abbrechen]: ^[\n"
              "*Cancel*\n"
              "collect ends with -5002\n"
              "Command: \n"
              "test module: unload\n"
              "test module: dialog closed\n"
              "dialog \"Testdialog\" 100 closed\n");
}

// Ctrl-C during a save waits until the save has finished; it then cancels the prompt.
// The Ctrl-C must reach cadsim while the save runs: when the save's temporary file is gone
// already just after it was typed, the save may have ended first on a busy machine, and the
// session is run again.
TEST(Terminal, CtrlCDuringASaveLetsTheSaveFinish) {
    TempDir dir;
    const std::string drawing = dir.WriteFile("big.dxf", ManyLinesDrawing());
    const std::string save = dir.PathOf("out.dxf");
    bool landed = false;
    for (int attempt = 0; attempt < 5 && !landed; ++attempt) {
        SCOPED_TRACE(attempt);
        std::filesystem::remove(save);
        TerminalSession s({CADSIM, "--drawing", drawing});
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitFor("Command: ")) << s.Output();
        s.Type("@save " + save + "\r");
        ASSERT_TRUE(WaitForSaveToStart(save));
        s.Type("\x03");
        landed = TemporaryFilesOf(save) > 0;
        EXPECT_TRUE(s.WaitFor("*Cancel*\nCommand: ")) << s.Output();
        s.Type("\x03");
        EXPECT_EQ(s.Wait(), 0) << s.Output();
        EXPECT_EQ(TemporaryFilesOf(save), 0);
        const std::string saved = ReadText(save);
        EXPECT_EQ(saved.substr(saved.size() - 4), "EOF\n");
        if (landed) {
            EXPECT_EQ(s.Output(),
                      "Command: @save " + save + "\n^CCommand: *Cancel*\nCommand: ^C\n");
        }
    }
    EXPECT_TRUE(landed) << "the save ended before the Ctrl-C in every attempt";
}

} // namespace
