// Sessions through the real host program.
#include "pdfcheck.h"
#include "runcadsim.h"
#include "runprocess.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// One script mixes commands, answers to a prompt, a comment and an action. @entities runs while
// OvCollect waits for a point and does not end its prompt, and the leading underscore of
// _OvCollect still finds the command.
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
    // An invalid point and an unknown command are no script errors: the session goes on, exits
    // with 0 and tells of them on standard output.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The start is compared as a whole because its order matters: the module's init message comes
    // before the first prompt, and the comment line leaves no trace.
    const std::string expected_start = "test module: init\nCommand: OvHello\nhello\n"
                                       "Command: OvCollect\nPunkt [Abbrechen]: 1,2\n"
                                       "point 1.000 2.000 0.000\nPunkt [Abbrechen]: ";
    // If the output is shorter than expected, substr returns what there is and the comparison
    // fails without an exception.
    EXPECT_EQ(r.out.substr(0, expected_start.size()), expected_start) << r.out;
    // These parts are searched for in no fixed order. The keyword Abbrechen ends the collection
    // with -5005 and ESC with -5002, so the two endings can be told apart.
    for (const char* part : {"Invalid point.\n", "point 3.000 4.000 5.000\n",
                             "collect ends with -5005\n", "*Cancel*\ncollect ends with -5002\n",
                             "Unknown command \"nothing\".\n", "test module: unload\n",
                             " line *Model_Space 0 0.000000,0.000000,0.000000 "
                             "40.000000,0.000000,0.000000\n"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

// OvSend queues the text "cancel" and asks for a point. If the script's line were served first,
// 5,5 would be taken as that point.
TEST(CadsimSession, RunsAScriptFileAndServesSentTextFirst) {
    TempDir dir;
    const std::string script = dir.WriteFile("session.txt", "OvSend\n5,5\n");
    const ProcessResult r = Cadsim({"--module", TEST_MODULE, "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    // The "cancel" the command sent answers its prompt before the script's next line.
    EXPECT_NE(r.out.find("Punkt [Abbrechen]: cancel\ncollect ends with -5005\n"), std::string::npos)
        << r.out;
    // The script's 5,5 is still unread when the command has ended, so it arrives at the command
    // prompt and is taken for a command's name.
    EXPECT_NE(r.out.find("Command: 5,5\nUnknown command \"5,5\"."), std::string::npos) << r.out;
}

// The script stops while OvCollect still waits. The host must neither hang nor report an error, so
// the prompt gets the result of ESC and the exit status stays 0.
TEST(CadsimSession, TheEndOfInputAtAPromptCountsAsEsc) {
    const ProcessResult r = Cadsim({"--module", TEST_MODULE}, "OvCollect\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("collect ends with -5002"), std::string::npos) << r.out;
}

// The module gets its unload message first; then the waiting prompt is shown again and answered
// with ESC. The line "collect ends" is printed by the module's own command after that, so the
// module's code has to stay in memory until the command has returned.
TEST(CadsimSession, UnloadingAModuleDuringItsPromptEndsThePromptWithEsc) {
    const ProcessResult r =
        Cadsim({"--module", TEST_MODULE}, "OvCollect\n@unload ovtestmodule.so\nOvHello\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.out.find("test module: unload\nPunkt [Abbrechen]: *Cancel*\ncollect ends with -5002\n"),
        std::string::npos)
        << r.out;
    // The module's commands go with it, so the same name is unknown afterwards.
    EXPECT_NE(r.out.find("Unknown command \"OvHello\"."), std::string::npos) << r.out;
}

// A dialog that a module leaves open goes before the module does, while the module's code is
// still there to run its last messages; afterwards no dialog is open. The transcript shows each
// action as it runs and where the dialog opened and closed.
TEST(CadsimSession, UnloadingAModuleClosesTheDialogsItLeftOpen) {
    // The first @ui show proves that the dialog is open before the unload, the second that it is
    // gone after it.
    const ProcessResult r = Cadsim({"--module", TEST_MODULE},
                                   "OvDialog\n@ui show\n@unload ovtestmodule.so\n@ui show\n");
    EXPECT_EQ(r.status, 2) << r.out; // the last @ui show finds no dialog
    // The whole transcript is compared, as the order is the point: the unload message, then the
    // dialog's own closing message printed by the module, then the host's line that the dialog
    // closed.
    EXPECT_EQ(r.out, "test module: init\n"
                     "Command: OvDialog\n"
                     "dialog \"Testdialog\" 100 opened\n"
                     "Command: @ui show\n"
                     "dialog \"Testdialog\" 100\n"
                     "  1 button \"OK\" enabled default\n"
                     "  101 edit \"\" enabled\n"
                     "Command: @unload ovtestmodule.so\n"
                     "test module: unload\n"
                     "test module: dialog closed\n"
                     "dialog \"Testdialog\" 100 closed\n"
                     "Command: @ui show\n"
                     "Command: \n");
    // The number after <stdin> counts the script's lines from 1; the failing @ui show is the
    // fourth.
    EXPECT_EQ(r.err, "cadsim: <stdin>:4: no dialog is open\n");
}

// A dialog still open when the input ends closes with its module, and the transcript says so.
TEST(CadsimSession, ADialogOpenAtTheEndClosesWithItsModule) {
    // No @unload is given here: the host unloads the module itself when the input ends, and the
    // dialog has to close on that path too.
    const ProcessResult r = Cadsim({"--module", TEST_MODULE}, "OvDialog\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The empty "Command: " line is the prompt at which the input ended; the unloading comes after
    // it.
    EXPECT_EQ(r.out, "test module: init\n"
                     "Command: OvDialog\n"
                     "dialog \"Testdialog\" 100 opened\n"
                     "Command: \n"
                     "test module: unload\n"
                     "test module: dialog closed\n"
                     "dialog \"Testdialog\" 100 closed\n");
}

// "@" and a letter start an action, "@" and a digit, a sign, "." or "<" are typed: at the point
// prompt a point relative to the last one.
TEST(CadsimSession, RelativePointsAreTypedAtThePointPrompt) {
    // Each point builds on the one before. From 15,5 the polar @2<90 goes two units up to 15,7,
    // and @-1<180 goes a negative distance to the left, which is one unit to the right, from x =
    // 16 to 17. A relative point without a z keeps the last one, so z stays 1 after @1,1,1.
    const ProcessResult r =
        Cadsim({"--module", TEST_MODULE}, "OvCollect\n5,5\n@10,0\n@2<90\n@1,1,1\n@-1<180\n@.5,+1\n"
                                          "<esc>\n@10,0\n");
    // The last @10,0 comes at the command prompt. It counts as typed text there too, so it is an
    // unknown command and not a bad action, which would end with 2.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "test module: init\n"
                     "Command: OvCollect\n"
                     "Punkt [Abbrechen]: 5,5\n"
                     "point 5.000 5.000 0.000\n"
                     "Punkt [Abbrechen]: @10,0\n"
                     "point 15.000 5.000 0.000\n"
                     "Punkt [Abbrechen]: @2<90\n"
                     "point 15.000 7.000 0.000\n"
                     "Punkt [Abbrechen]: @1,1,1\n"
                     "point 16.000 8.000 1.000\n"
                     "Punkt [Abbrechen]: @-1<180\n"
                     "point 17.000 8.000 1.000\n"
                     "Punkt [Abbrechen]: @.5,+1\n"
                     "point 17.500 9.000 1.000\n"
                     "Punkt [Abbrechen]: *Cancel*\n"
                     "collect ends with -5002\n"
                     "Command: @10,0\n"
                     "Unknown command \"@10,0\".\n"
                     "Command: \n"
                     "test module: unload\n");
}

// The Esc key typed on a terminal reaches a script as the byte 27 on a line; any such line is
// ESC, as <esc> is.
TEST(CadsimSession, TheEscByteOnALineIsEsc) {
    // The byte alone, after a point already typed, and at the start of an arrow key's sequence.
    for (const char* line : {"\x1b", "1,2\x1b", "\x1b[A"}) {
        SCOPED_TRACE(line);
        const ProcessResult r =
            Cadsim({"--module", TEST_MODULE}, std::string("OvCollect\n") + line + "\n");
        EXPECT_EQ(r.status, 0) << r.err;
        // All three lines give the same transcript: the point 1,2 in front of the byte is dropped
        // and not taken, and the line itself is not echoed.
        EXPECT_EQ(r.out, "test module: init\n"
                         "Command: OvCollect\n"
                         "Punkt [Abbrechen]: *Cancel*\n"
                         "collect ends with -5002\n"
                         "Command: \n"
                         "test module: unload\n");
    }
}

// A name with blanks is given in double quotes; `@ui set` types the rest of its line as it
// stands, quotes and all.
TEST(CadsimSession, NamesWithBlanksAreGivenInQuotes) {
    // The layer's quotes only hold its name together and are not part of it. The text of @add text
    // and of @ui set is the rest of the line, so there the quotes belong to the value.
    const ProcessResult r =
        Cadsim({"--module", TEST_MODULE}, "@layer \"00 SHEET\" freeze\n"
                                          "@add point \"00 SHEET\" 1,2\n"
                                          "@add text \"00 SHEET\" 3,4 \"Haus  Nr. 5\"\n"
                                          "OvDialog\n"
                                          "@ui set 101 \"a  b\" c\n"
                                          "@ui show\n"
                                          "@entities\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // @entities puts the text between quotes as it stands, hence the doubled quotes; @ui show
    // writes a backslash before each quote inside a value. The edit is focused because @ui set
    // typed into it.
    for (const char* part : {" point *Model_Space 00 SHEET 1.000000,2.000000,0.000000\n",
                             " text *Model_Space 00 SHEET 3.000000,4.000000,0.000000 "
                             "\"\"Haus  Nr. 5\"\"\n",
                             "  101 edit \"\\\"a  b\\\" c\" enabled focused\n"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(CadsimSession, ScriptErrorsSayWhatIsWrongAndExitWithTwo) {
    const struct {
        const char* input;
        std::string message;
    } cases[] = {
        {"@layer \"00 SHEET off\n", "usage: @layer NAME on|off|freeze|thaw|lock|unlock"},
        {"@layer \"00 off\n", "the name \"00 opens a quote that is not closed"},
        {"@layer \"\" off\n", "a name is not empty"},
        {"@frob\n", "no action \"@frob\" (cadsim --help lists them)"},
        {"@\n", "no action \"@\" (cadsim --help lists them)"},
        {"@ 10,0\n", "no action \"@\" (cadsim --help lists them)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ProcessResult r = Cadsim({}, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "cadsim: <stdin>:1: " + c.message + "\n");
    }
}

// The script's bytes reach the terminal only as printable text (in errors and in the
// transcript's action lines), and a long value is cut.
TEST(CadsimSession, ErrorsShowTheScriptsBytesAsPrintableTextAndCutLongValues) {
    // 1 MiB in one word, to show that a message does not grow with its input.
    const std::string longName(1 << 20, 'a');
    // Control bytes appear as \x and two hex digits. The valid UTF-8 pair C3 A4 passes unchanged,
    // but the lone byte FF is no UTF-8 and is escaped. The long name is cut after 80 characters,
    // the @ and 79 letters, and "..." follows.
    const struct {
        std::string input;
        // Empty where a row leaves standard output unchecked.
        std::string out;
        std::string err;
    } cases[] = {
        {"@\x1b[2J\x07\n", "Command: @\\x1B[2J\\x07\nCommand: \n",
         "cadsim: <stdin>:1: no action \"@\\x1B[2J\\x07\" (cadsim --help lists them)\n"},
        {"@layer Geb\xC3\xA4ude purple\xFF\n",
         "Command: @layer Geb\xC3\xA4ude purple\\xFF\nCommand: \n",
         "cadsim: <stdin>:1: a layer is on, off, freeze, thaw, lock or unlock, not "
         "\"purple\\xFF\"\n"},
        {"@" + longName + "\n", "",
         "cadsim: <stdin>:1: no action \"@" + std::string(79, 'a') +
             "...\" (cadsim --help lists them)\n"},
    };
    for (const auto& c : cases) {
        // Cut to 20 characters, or a failure would print the whole megabyte.
        SCOPED_TRACE(c.input.substr(0, 20));
        const ProcessResult r = Cadsim({}, c.input);
        EXPECT_EQ(r.status, 2);
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out);
        }
        EXPECT_EQ(r.err, c.err);
    }
}

// With a host fault on, a change of the drawing that fails names the fault; every other fault
// leaves the change to work.
TEST(CadsimSession, ChangesThatAFaultMakesFailNameTheFault) {
    // Runs every change with every fault of the list, 4 times 14 sessions, so it catches both a
    // fault that goes unnamed and one that breaks a change it should not touch.
    const struct {
        const char* action;
        const char* failure;
        // The faults that make this change fail. A change that names the layer Neu also has to
        // create it, so add-record-fails stops it as well; the layers 0 and Gebaeude exist already
        // and are not affected.
        std::vector<std::string> faults;
    } changes[] = {
        {"@add point 0 1,2", "cannot add the point", {"no-block-table", "append-fails"}},
        {"@add point Neu 1,2",
         "cannot add the point",
         {"no-block-table", "append-fails", "add-record-fails"}},
        {"@layer Gebaeude lock", "cannot change the layer \"Gebaeude\"", {"layer-open"}},
        {"@layer Neu lock", "cannot change the layer \"Neu\"", {"layer-open", "add-record-fails"}},
    };
    // Asked for once, before the loops, as the text is the same for every pair.
    const ProcessResult names = Cadsim({"--help"});
    for (const auto& change : changes) {
        for (const char* fault :
             {"no-database", "no-block-table", "no-model-space", "entity-open", "layer-open",
              "null-layer-id", "refuse-transform", "append-fails", "add-record-fails",
              "no-iterator", "trans-fails", "no-document", "no-drawing-view", "ssadd-fails"}) {
            SCOPED_TRACE(std::string(change.action) + " with " + fault);
            // Fatal, because a name the host does not know would fail in the @fault line and say
            // nothing about the change.
            ASSERT_NE(names.out.find(fault), std::string::npos) << "a fault of the host";
            const ProcessResult r =
                Cadsim({}, "@fault " + std::string(fault) + " on\n" + change.action + "\n");
            const bool fails =
                std::find(change.faults.begin(), change.faults.end(), fault) != change.faults.end();
            EXPECT_EQ(r.status, fails ? 2 : 0);
            EXPECT_EQ(r.err, fails ? "cadsim: <stdin>:2: " + std::string(change.failure) +
                                         ": the host's fault \"" + fault + "\" is on\n"
                                   : "");
        }
    }
}

// A typed text longer than what one pump of the message queue takes is typed whole before the
// next action, which then types into the emptied edit.
TEST(CadsimSession, ALongTypedTextEndsBeforeTheNextAction) {
    // Without waiting for the first text to be typed whole, the rest of its 350000 letters would
    // land behind or between the letters of abc.
    const ProcessResult r =
        Cadsim({"--module", TEST_MODULE}, "OvDialog\n@ui set 101 " + std::string(350000, 'x') +
                                              "\n@ui set 101 abc\n@ui show\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // On a failure only the last 300 characters are shown. The type is given to std::min because
    // its two arguments differ in type, a size and an int.
    EXPECT_NE(r.out.find("  101 edit \"abc\" enabled focused\n"), std::string::npos)
        << r.out.substr(r.out.size() - std::min<size_t>(r.out.size(), 300));
}

// The module is the file named: a name without a slash is a file in the current folder, not a
// library the dynamic loader searches; the same file is loaded once, under any of its names.
TEST(CadsimSession, AModuleIsTheFileItsArgumentNames) {
    TempDir dir;
    const std::filesystem::path module(TEST_MODULE);
    const std::string link = dir.PathOf("link.so");
    // The link has another path but leads to the same file, so comparing the names alone would not
    // find the double load.
    std::filesystem::create_symlink(module, link);
    const struct {
        const char* what;
        std::vector<std::string> modules;
        // The folder the host starts in; empty stands for the test's temporary folder.
        std::string cwd;
        int status;
        std::string err;
    } cases[] = {
        {"a name in the current folder", {module.filename().string()}, module.parent_path(), 0, ""},
        {"a system library by its name",
         {"libm.so.6"},
         dir.PathOf(""),
         2,
         "cadsim: cannot load the module \"libm.so.6\": No such file or directory\n"},
        {"the same file twice",
         {TEST_MODULE, TEST_MODULE},
         "",
         2,
         std::string("cadsim: cannot load the module \"") + TEST_MODULE +
             "\": the file is loaded already as \"" + TEST_MODULE + "\"\n"},
        {"the same file through a link",
         {TEST_MODULE, link},
         "",
         2,
         "cadsim: cannot load the module \"" + link + "\": the file is loaded already as \"" +
             TEST_MODULE + "\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // env -C changes the folder before it starts the host, so CADSIM and TEST_MODULE have to
        // be absolute paths; a relative one would be looked up from the new folder.
        std::vector<std::string> argv = {"/usr/bin/env", "-C",
                                         c.cwd.empty() ? dir.PathOf("") : c.cwd, CADSIM};
        // One --module for each entry in order, so the second entry is the one refused.
        for (const std::string& m : c.modules)
            argv.insert(argv.end(), {"--module", m});
        const ProcessResult r = RunProcess(argv, "OvHello\n");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, c.err);
        // A refused second module leaves nothing loaded: the first got its unload message.
        if (c.status == 0) {
            EXPECT_NE(r.out.find("Command: OvHello\nhello\n"), std::string::npos) << r.out;
        } else if (c.modules.size() == 2) {
            // OvHello does not run: the second module is refused before the script starts, and the
            // first is unloaded in good order.
            EXPECT_EQ(r.out, "test module: init\ntest module: unload\n");
        }
    }
}

// A script that cannot be read ends the session as a script error does: nothing is saved.
TEST(CadsimSession, AScriptThatCannotBeReadEndsTheSessionWithTwo) {
    // The three scripts fail at different points: a folder can be named but not read, /dev/zero
    // never ends a line, and the last file does not exist.
    TempDir dir;
    const std::string save = dir.PathOf("out.dxf");
    const struct {
        std::string script;
        std::string err;
    } cases[] = {
        {dir.PathOf(""),
         "cadsim: cannot read the script \"" + dir.PathOf("") + "\": Is a directory\n"},
        {"/dev/zero", "cadsim: cannot read the script \"/dev/zero\": line 1 is longer than "
                      "134217728 bytes\n"},
        {dir.PathOf("none.txt"), "cadsim: cannot read the script \"" + dir.PathOf("none.txt") +
                                     "\": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // --save is given so that a session that wrongly went on to its normal end would leave a
        // file behind.
        const ProcessResult r = Cadsim({"--script", c.script, "--save", save});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        // The drawing is not written, neither whole nor empty.
        EXPECT_FALSE(std::filesystem::exists(save));
    }
}

// A script may start with the byte-order mark some editors write.
TEST(CadsimSession, AByteOrderMarkAtTheStartOfAScriptIsSkipped) {
    TempDir dir;
    // The bytes EF BB BF are the mark in UTF-8. If they were kept, the first command's name would
    // start with them and be unknown. The second OvHello shows that the lines after the first are
    // read as usual, CRLF ends included.
    const std::string script = dir.WriteFile("bom.txt", "\xEF\xBB\xBFOvHello\r\nOvHello\r\n");
    const ProcessResult r = Cadsim({"--module", TEST_MODULE, "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "test module: init\n"
                     "Command: OvHello\n"
                     "hello\n"
                     "Command: OvHello\n"
                     "hello\n"
                     "Command: \n"
                     "test module: unload\n");
}

// A list, a combo box, a context menu and a toolbar of a module, driven by the script's actions
// as a user would drive them; the module prints what its controls tell it.
TEST(CadsimSession, ListsMenusCombosAndToolbarsAreDrivenByTheScript) {
    // The answer to the context menu is given before the right click that opens it, because the
    // menu needs its answer as soon as it is shown. The script then selects with the keyboard,
    // chooses in the combo box and looks at the result before it closes the dialog.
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
    // Compared as one piece, so the order of the messages counts: a double click reports a plain
    // click first. The right click selects row 3, and End with shift extends the selection to row
    // 4, which takes the focus until the combo box gets it. @ui show also lists the last menu with
    // its answer and its entries, greyed ones included.
    EXPECT_NE(r.out.find("Command: @ui cell 200 1 0\n"
                         "test module: click 1 0 (1 selected)\n"
                         "Command: @ui dblclick 200 2 1\n"
                         "test module: click 2 1 (1 selected)\n"
                         "test module: double click 2 1 (1 selected)\n"
                         "Command: @ui header 200 1\n"
                         "test module: column 1\n"
                         "Command: @answer menu 7\n"
                         "Command: @ui rclick 200 3 0\n"
                         "test module: right click 3 0 (1 selected)\n"
                         "test module: delete\n"
                         "Command: @ui key End shift\n"
                         "Command: @ui choose 201 beta\n"
                         "test module: chose beta\n"
                         "Command: @ui show\n"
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
                         "Command: @ui close\n"
                         "test module: list closed\n"
                         "dialog \"Liste\" 101 closed\n"),
              std::string::npos)
        << r.out;
    // The toolbar's identifier is shown with its place, and each button with its id, its state and
    // two texts.
    EXPECT_NE(r.out.find("toolbar \"Test\" 59392 top\n"
                         "  40001 enabled \"Punkte\" \"Punkte selektieren\"\n"),
              std::string::npos)
        << r.out;
    // Printed by the module when its button 40001 is pressed.
    EXPECT_NE(r.out.find("test module: toolbar\n"), std::string::npos) << r.out;
}

// The print dialog is answered by the script (an unanswered one is cancelled); what is printed
// goes to the print folder.
TEST(CadsimSession, AModulePrintsThroughThePrintDialogIntoThePrintFolder) {
    // The three OvPrint commands meet the answers ok and cancel and then no answer at all.
    TempDir dir;
    const ProcessResult r =
        Cadsim({"--module", TEST_MODULE, "--print-folder", dir.PathOf("")},
               "@answer print ok\nOvPrint\n@answer print cancel\nOvPrint\nOvPrint\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The module prints 0 for a print that went through and 1 for a cancelled one. The third
    // command gets 1 as well, which shows that a dialog without an answer does not wait.
    const std::string told = "test module: print 0\nCommand: @answer print cancel\nCommand: "
                             "OvPrint\ntest module: print 1\nCommand: OvPrint\ntest module: "
                             "print 1\n";
    EXPECT_NE(r.out.find(told), std::string::npos) << r.out;
    EXPECT_EQ(PdfPages(dir.PathOf("print-1.pdf")), 1);
    const std::vector<std::string> pages = PdfPageTexts(dir.PathOf("print-1.pdf"));
    // Fatal, as the next check reads pages[0] and must not do so with an empty list.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("printed"), std::string::npos) << pages[0];
    // The two cancelled prints leave no file.
    EXPECT_FALSE(std::filesystem::exists(dir.PathOf("print-2.pdf")));
}

// A file that cannot grow past 1 KiB (the shell's file size limit) cannot hold the PDF: the
// print fails, standard error says so and the exit status is 1; no broken file stays.
TEST(CadsimSession, APrintThatCannotBeWrittenIsToldAndEndsWithOne) {
    // The shell sets the limit and then replaces itself with the host, which inherits it: two
    // blocks of 512 bytes. XFSZ is ignored, and that passes through exec too; otherwise the signal
    // would kill the host at the first write past the limit, and it could not report the error.
    TempDir dir;
    const ProcessResult r =
        RunProcess({"/bin/sh", "-c", "ulimit -f 2; trap '' XFSZ; exec \"$0\" \"$@\"", CADSIM,
                    "--module", TEST_MODULE, "--print-folder", dir.PathOf("")},
                   "@answer print ok\nOvPrint\n");
    // The failed print ends with 1 and not with 2, the status of script errors and bad arguments.
    EXPECT_EQ(r.status, 1) << r.err;
    // The start and the system's reason at the end are checked apart, leaving open what stands
    // between them.
    const std::string told = "cadsim: Printing to " + dir.PathOf("print-1.pdf") + " failed: ";
    EXPECT_EQ(r.err.substr(0, told.size()), told) << r.err;
    EXPECT_NE(r.err.find("File too large\n"), std::string::npos) << r.err;
    // The module hears of the failure as well: 2, next to 0 for printed and 1 for cancelled.
    EXPECT_NE(r.out.find("test module: print 2\n"), std::string::npos) << r.out;
    // The part of the PDF that did fit has been removed again.
    EXPECT_TRUE(dir.IsEmpty());
}

// Each message is only a part of the output, since the rest can hold a path or the loader's own
// words.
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
        {{"--drawing", ""}, "", "cadsim: --drawing names no file: its value is empty"},
        {{"--drawing"}, "", "cadsim: --drawing without its file (cadsim --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The last two rows differ: an empty value after --drawing and no value at all get
        // messages of their own.
        const ProcessResult r = Cadsim(c.args, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The help lists the actions, names the host's failures and tells where a dialog's control
// ids are seen.
TEST(CadsimSession, HelpListsTheActionsTheFaultsAndWhereControlIdsAreSeen) {
    const ProcessResult r = Cadsim({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* action :
         {"@entities", "@layer", "@add", "@ucs", "@fault", "@unload", "@save", "@plot", "@toolbar"})
        EXPECT_NE(r.out.find("\n  " + std::string(action) + " "), std::string::npos) << action;
    for (const char* usage : {"cell ID ROW COL", "menu ID|cancel"})
        EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
    // The end of the help is fixed word for word, so a fault added to the host or put in another
    // order has to be changed here too.
    const std::string tail =
        "The host's failures that @fault switches on and off:\n"
        "  no-database, no-block-table, no-model-space, entity-open, layer-open, null-layer-id,\n"
        "  refuse-transform, append-fails, add-record-fails, no-iterator, trans-fails, "
        "regapp-fails,\n"
        "  no-viewports, no-document, no-drawing-view, no-view, ssadd-fails\n"
        "\n"
        "The controls are named by their ids: @ui show lists the topmost dialog's controls, each\n"
        "line with the control's id first (\"-\" for a control without one).\n";
    // Fatal, because the sizes are unsigned: with a shorter output the subtraction below would
    // wrap round to a huge position and substr would throw.
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

} // namespace
