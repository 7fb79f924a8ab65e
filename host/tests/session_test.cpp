// Sessions through the real host program.
#include "runcadsim.h"
#include "runprocess.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(CadsimSession, RunsAScriptFromStandardInputWithAModule) {
    const ProcessResult r = Cadsim({"--module", TEST_MODULE}, "OvHello\n"
                                                              "# a comment\n"
                                                              "OvCollect\n"
                                                              "1,2\n"
                                                              "@entities\n"
                                                              "bad point\n"
                                                              "3,4,5\n"
                                                              "Abbrechen\n"
                                                              "_OvCollect\n"
                                                              "<esc>\n"
                                                              "nothing\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string expected_start = "test module: init\nCommand: OvHello\nhello\n"
                                       "Command: OvCollect\nPunkt [Abbrechen]: 1,2\n"
                                       "point 1.000 2.000 0.000\nPunkt [Abbrechen]: ";
    EXPECT_EQ(r.out.substr(0, expected_start.size()), expected_start) << r.out;
    for (const char* part : {"Invalid point.\n", "point 3.000 4.000 5.000\n",
                             "collect ends with -5005\n", "*Cancel*\ncollect ends with -5002\n",
                             "Unknown command \"nothing\".\n", "test module: unload\n",
                             " line *Model_Space 0 0.000000,0.000000,0.000000 "
                             "40.000000,0.000000,0.000000\n"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(CadsimSession, RunsAScriptFileAndServesSentTextFirst) {
    TempDir dir;
    const std::string script = dir.WriteFile("session.txt", "OvSend\n5,5\n");
    const ProcessResult r = Cadsim({"--module", TEST_MODULE, "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    // The "cancel" the command sent answers its prompt before the script's next line.
    EXPECT_NE(r.out.find("Punkt [Abbrechen]: cancel\ncollect ends with -5005\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Command: 5,5\nUnknown command \"5,5\"."), std::string::npos) << r.out;
}

TEST(CadsimSession, TheEndOfInputAtAPromptCountsAsEsc) {
    const ProcessResult r = Cadsim({"--module", TEST_MODULE}, "OvCollect\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("collect ends with -5002"), std::string::npos) << r.out;
}

TEST(CadsimSession, UnloadingAModuleDuringItsPromptEndsThePromptWithEsc) {
    const ProcessResult r =
        Cadsim({"--module", TEST_MODULE}, "OvCollect\n@unload ovtestmodule.so\nOvHello\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.out.find("test module: unload\nPunkt [Abbrechen]: *Cancel*\ncollect ends with -5002\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Unknown command \"OvHello\"."), std::string::npos) << r.out;
}

// A dialog that a module leaves open goes before the module does, while the module's code is
// still there to run its last messages; afterwards no dialog is open.
TEST(CadsimSession, UnloadingAModuleClosesTheDialogsItLeftOpen) {
    const ProcessResult r = Cadsim({"--module", TEST_MODULE},
                                   "OvDialog\n@ui show\n@unload ovtestmodule.so\n@ui show\n");
    EXPECT_EQ(r.status, 2) << r.out; // the last @ui show finds no dialog
    EXPECT_NE(r.out.find("dialog \"Testdialog\" 100"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("test module: unload\ntest module: dialog closed\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("no dialog is open"), std::string::npos) << r.err;
}

// A list, a combo box, a context menu and a toolbar of a module, driven by the script's actions
// as a user would drive them; the module prints what its controls tell it.
TEST(CadsimSession, ListsMenusCombosAndToolbarsAreDrivenByTheScript) {
    const ProcessResult r = Cadsim({"--module", TEST_MODULE}, "OvList\n"
                                                              "@ui cell 200 1 0\n"
                                                              "@ui dblclick 200 2 1\n"
                                                              "@ui header 200 1\n"
                                                              "@answer menu 7\n"
                                                              "@ui rclick 200 3 0\n"
                                                              "@ui key End shift\n"
                                                              "@ui choose 201 beta\n"
                                                              "@ui show\n"
                                                              "@ui close\n"
                                                              "OvToolbar\n"
                                                              "@toolbar show\n"
                                                              "@toolbar 40001\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("test module: click 1 0 (1 selected)\n"
                         "test module: click 2 1 (1 selected)\n"
                         "test module: double click 2 1 (1 selected)\n"
                         "test module: column 1\n"
                         "test module: right click 3 0 (1 selected)\n"
                         "test module: delete\n"
                         "test module: chose beta\n"
                         "dialog \"Liste\" 101\n"
                         "  200 list \"\" enabled\n"
                         "    header \"Nr\" \"Name\"\n"
                         "    row 0 \"0.0\" \"0.1\"\n"
                         "    row 1 \"1.0\" \"1.1\"\n"
                         "    row 2 \"2.0\" \"2.1\"\n"
                         "    row 3 selected \"3.0\" \"3.1\"\n"
                         "    row 4 selected focused \"4.0\" \"4.1\"\n"
                         "  201 combo \"beta\" enabled focused\n"
                         "    entries \"alpha\" \"beta\"\n"
                         "  1 button \"OK\" enabled\n"
                         "  menu -> 7\n"
                         "    3 \"Sortieren\" greyed\n"
                         "    ---\n"
                         "    7 \"L\u00f6schen\"\n"
                         "test module: list closed\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("toolbar \"Test\" 59392 top\n"
                         "  40001 enabled \"Punkte\" \"Punkte selektieren\"\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("test module: toolbar\n"), std::string::npos) << r.out;
}

TEST(CadsimSession, ScriptErrorsAndBadArgumentsExitWithTwo) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        const char* message;
    } cases[] = {
        {{}, "@nothing\n", "cadsim: <stdin>:1: no action \"@nothing\""},
        {{}, "\n@layer X melt\n", "cadsim: <stdin>:2: a layer is on, off"},
        {{"--module", "/nonexistent/module.so"}, "", "cannot load the module"},
        {{"--module", CADSIM}, "", "cannot load the module"},
        {{"--script", "/nonexistent/script"}, "", "cannot read the script"},
        {{"--frobnicate"}, "", "unknown argument \"--frobnicate\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = Cadsim(c.args, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CadsimSession, HelpListsTheActions) {
    const ProcessResult r = Cadsim({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* action : {"@entities", "@layer", "@add", "@ucs", "@fault", "@unload", "@save",
                               "@plot", "@toolbar", "cell ID ROW COL", "menu ID|cancel"})
        EXPECT_NE(r.out.find(action), std::string::npos) << action;
}

} // namespace
