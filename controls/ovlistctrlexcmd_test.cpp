/*
 * Drives the list's context menu, deletion, common-controls check and spreadsheet export through a
 * real dialog, with simulated clicks and keys. The winseam objects take the system's part: they
 * give scripted answers for menus, message boxes, the shell and the library version, and keep
 * records that the tests compare. A script has to exist, with its answer queued, before the click,
 * key or Show that needs it, because the menu or box runs inside that call. The outcome of the
 * common-controls check belongs to the process, not to a list, so tests must clear it or they
 * would inherit an earlier result.
 */
#include "ovlistctrlex.h"

#include "ovlanguage.h"
#include "scopedenv.h"
#include "tempdir.h"
#include "testlistctrl.h"
#include "windriver.h"
#include "winseam_dialogs.h"
#include "winseam_menus.h"
#include "winseam_modules.h"
#include "winseam_registry.h"
#include "winseam_shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace testlist;
namespace fs = std::filesystem;

// Compared as a whole with the text of the box, so the line breaks and the quotation mark at the
// end count too.
const std::string kGermanWarning =
    "Auf Ihrem System sind einige Systemdateien veraltet, OVRASCOPE ben\u00f6tigt aktuellere "
    "Versionen.\nUm aktuellere Systemdateien zu erhalten, installieren Sie am besten den "
    "Microsoft Internet Explorer 5.x oder h\u00f6her.\n\nSie finden eine aktuelle Version des "
    "Internet Explorers auf der VARN Installations CD.\n\nWenn Sie diese Meldung Ignorieren, "
    "versucht OVRASCOPE 10 weiterzulaufen. Vermutlich wird es aber abst\u00fcrzen.\"";
// Matched as a prefix; a second search in the English test covers a sentence further on.
const std::string kEnglishWarningStart = "On your system some system files became outdated";
// Has to stay equal to the literal in WarnOfOldCommonControls, which is used when the string table
// yields an empty text.
const std::string kFallbackWarning = "Some System DLL\u00b4s are outdated. Please contact VARN AG";

// The commands of the context menu, with the first-use check forgotten before and after.
class ListCommands : public ListDialogTest {
protected:
    // Without the reset a list would find Passed or Failed from an earlier test, and the expected
    // boxes and library calls would not come.
    void SetUp() override {
        ListDialogTest::SetUp();
        CListCtrlEx::ForgetCommonControlsCheck();
    }
    void TearDown() override {
        ListDialogTest::TearDown();
        CListCtrlEx::ForgetCommonControlsCheck();
    }
    // A list with Name (sortable), Note (not sortable) and Aktiv (a check cell), and the rows
    // named, each with the note "n".
    TestList& Make(const std::string& names = "P0 P1 P2 P3 P4") {
        // Called before Show in these tests, so columns and rows are in place when the dialog sets
        // the list up.
        TestList& list = New(kOwnerDataDialog);
        // The false at the end of Note is what makes IsColumnSortable refuse column 1, and with it
        // greys the two sort commands there.
        list.columns = {{"Name"}, {"Note", LVCFMT_LEFT, 60, 't', false}, {"Aktiv", 0, 40, 'c'}};
        list.AddRows(names, {"n", ""});
        return list;
    }
    // The items of a menu as "id text" lines, "-" for a separator, "(grey)" after a greyed one.
    static std::vector<std::string> Items(const winseam::MenuRecord& menu) {
        std::vector<std::string> items;
        for (const auto& item : menu.items) {
            if (item.separator) {
                items.push_back("-");
                continue;
            }
            // The suffixes are part of the compared text, so an entry that is greyed or checked
            // unexpectedly fails the comparison as well.
            items.push_back(std::to_string(item.id) + " " + item.text +
                            (item.greyed ? " (grey)" : "") + (item.checked ? " (checked)" : ""));
        }
        return items;
    }
    // googletest builds a new fixture object for each test, so entries last through the turns of a
    // loop but not into the next test. That is why loops that depend on the language write its
    // code in each turn.
    winseam::RegistryInMemory m_registry;
};

TEST_F(ListCommands, TheContextMenuIsInTheUserInterfaceLanguageWithSortingGreyedWhereItCannot) {
    const std::vector<std::string> german = {"3 Spalte aufsteigend sortieren",
                                             "4 Spalte absteigend sortieren",
                                             "-",
                                             "5 Microsoft Excel...",
                                             "6 Drucken",
                                             "-",
                                             "7 L\u00f6schen"};
    const std::vector<std::string> english = {"3 Sort Column ascending",
                                              "4 Sort Column descending",
                                              "-",
                                              "5 Microsoft Excel...",
                                              "6 Print",
                                              "-",
                                              "7 Delete"};
    // Takes the items by value, so the german and english lists stay as they are for the other
    // cases. Positions count the separators: 0 and 1 are the sort commands, 6 is Delete.
    auto grey = [](std::vector<std::string> items, std::vector<size_t> at) {
        for (size_t i : at)
            items[i] += " (grey)";
        return items;
    };
    // Greying follows two independent conditions. Column 1 greys the sort commands, delete mode 0
    // greys Delete; the fifth case has both and so greys 0, 1 and 6. Mode 2 leaves Delete enabled
    // just as mode 1 does.
    const struct {
        const TCHAR* language;
        int column;
        int deleteMode;
        std::vector<std::string> items;
    } cases[] = {
        {_T(""), 0, 1, german},
        {_T("ENG"), 0, 1, english},
        {_T("FR"), 0, 1, english}, // any code but none
        {_T(""), 1, 1, grey(german, {0, 1})},
        {_T("ENG"), 1, 0, grey(english, {0, 1, 6})},
        {_T(""), 0, 2, german},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.deleteMode));
        WriteLanguageCode(c.language);
        TestList& list = Make();
        Show();
        list.SetDeleteMode(c.deleteMode);
        winseam::ContextMenuScript menus;
        ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 2, c.column));
        ASSERT_EQ(menus.Menus().size(), 1u);
        EXPECT_EQ(Items(menus.Menus()[0]), c.items);
        // The right button's flags as they came, so the right button chooses an entry.
        EXPECT_EQ(menus.Menus()[0].flags & TPM_RIGHTBUTTON, UINT{TPM_RIGHTBUTTON});
        // TrackPopupMenu sends the chosen command to the owner, so it must be the list itself for
        // its handlers to run.
        EXPECT_EQ(menus.Menus()[0].owner, list.m_hWnd);
        // The hit test runs before the menu is built; the greying and the sort commands rely on
        // this column.
        EXPECT_EQ(list.GetCurrentColumn(), c.column);
        Close();
    }
}

TEST_F(ListCommands, TheSortCommandsSortTheClickedColumnAndPrintDoesNothingYet) {
    // The rows start unsorted as P2 P0 P4 P1 P3, so both directions visibly change them, while
    // command 6 must leave the order and the header arrow alone.
    const struct {
        UINT command;
        const char* names;
        int arrow;
    } cases[] = {
        {3, "P0 P1 P2 P3 P4", CHeaderCtrlEx::kAscending},
        {4, "P4 P3 P2 P1 P0", CHeaderCtrlEx::kDescending},
        {6, "P2 P0 P4 P1 P3", CHeaderCtrlEx::kNoArrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TestList& list = Make("P2 P0 P4 P1 P3");
        Show();
        winseam::ContextMenuScript menus;
        winseam::MessageBoxScript boxes;
        winseam::ShellScript shell;
        // Queued before the click, since the menu is tracked and answered while the click is still
        // being handled.
        menus.Answer(c.command);
        ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 1, 0));
        ASSERT_EQ(menus.Menus().size(), 1u);
        EXPECT_EQ(menus.Menus()[0].chosen, c.command);
        EXPECT_EQ(list.Names(), c.names);
        EXPECT_EQ(list.Header().GetSortDirection(), c.arrow);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(shell.Calls().empty());
        Close();
    }
}

// ---- deleting

TEST_F(ListCommands, DeletingAsksByModeAndReachesEverySelectedRowOnce) {
    // An empty log is expected for two reasons: the question was answered No, or the mode is
    // neither 1 nor 2. Mode 3 shows that an unknown mode deletes nothing, rather than deleting
    // without a question.
    const struct {
        int mode;
        int answer; // to the question, 0: none is asked
        std::vector<std::string> log;
    } cases[] = {
        {1, IDYES, {"delete P1", "delete P3", "delete P4"}},
        {1, IDNO, {}},
        {2, 0, {"delete P1", "delete P3", "delete P4"}},
        {0, 0, {}},
        {3, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.answer));
        WriteLanguageCode(_T(""));
        TestList& list = Make();
        Show();
        list.SetDeleteMode(c.mode);
        // The plain click selects row 1 alone and the two Ctrl clicks add rows 3 and 4. The last
        // one also makes row 4 the current row, which is checked below when nothing is deleted.
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 1, 0));
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 3, 0, windriver::Modifier::Ctrl));
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 4, 0, windriver::Modifier::Ctrl));
        // Empties the log of what setting up and clicking left there, so the later Take returns
        // just the deletions.
        list.Take();
        winseam::MessageBoxScript boxes;
        if (c.answer) boxes.Answer(c.answer);
        // The key does not pass through the menu, where mode 0 greys the entry, so here it is
        // OnDelete's own test of the mode that has to hold.
        ASSERT_TRUE(windriver::PressKey(Dialog(), "Delete"));
        ASSERT_EQ(boxes.Boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.Boxes()[0].text, "Selektierte Daten l\u00f6schen?");
            EXPECT_EQ(boxes.Boxes()[0].type, UINT{MB_YESNO | MB_ICONQUESTION});
        }
        EXPECT_EQ(list.Take(), c.log);
        const bool deleted = !c.log.empty();
        // Not deleting leaves rows and selection as they were.
        EXPECT_EQ(list.GetSelectedCount(), deleted ? 0u : 3u);
        EXPECT_EQ(list.GetSelectionCopy().GetSize(), deleted ? 0 : 3);
        EXPECT_EQ(list.GetCurrentRow(), deleted ? -1 : 4);
        // Five rows even after a deletion: the test list logs the call and keeps its rows, so the
        // log is the evidence of what was deleted.
        EXPECT_EQ(list.GetRowCount(), 5);
        Close();
    }
}

TEST_F(ListCommands, TheDeleteCommandAsksInEnglishForAnEnglishUser) {
    WriteLanguageCode(_T("ENG"));
    TestList& list = Make();
    Show();
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    // No delete mode is set in this test; the question expected below relies on the list starting
    // in mode 1.
    list.Take();
    winseam::MessageBoxScript boxes;
    boxes.Answer(IDYES);
    winseam::ContextMenuScript menus;
    menus.Answer(7);
    ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 0, 0));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Delete Selected Data?");
    EXPECT_EQ(list.Take(), (std::vector<std::string>{"delete P0"}));
}

// ---- the common-controls check

TEST_F(ListCommands, TheLibraryVersionIsMajorAndMinorOrZeroWhenItCannotBeHad) {
    using Fault = winseam::CommonControlsAnswer::Fault;
    // The major number sits in the high word and the minor in the low one: 5.82 gives 5 << 16 =
    // 0x50000 plus 82 = 0x52. The minor is a whole number, not a decimal fraction, so 6.10 ends in
    // 0x0A and ranks above 6.9.
    const struct {
        const char* what;
        DWORD major, minor;
        Fault fault;
        DWORD version;
    } cases[] = {
        {"5.82", 5, 82, Fault::None, 0x50052},
        {"4.72", 4, 72, Fault::None, 0x40048},
        {"6.10", 6, 10, Fault::None, 0x6000A},
        {"no library", 0, 0, Fault::MissingLibrary, 0},
        {"no function", 0, 0, Fault::MissingFunction, 0},
        {"failed call", 0, 0, Fault::FailedCall, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = c.fault == Fault::None
                          ? std::make_unique<winseam::CommonControlsAnswer>(c.major, c.minor)
                          : std::make_unique<winseam::CommonControlsAnswer>(c.fault);
        EXPECT_EQ(GetDllVersion(_T("comctl32.dll")), c.version);
        // Checked after the failures too: a library that loads but lacks the function, or whose
        // call fails, must still be released.
        EXPECT_EQ(winseam::LoadedLibraries(), 0);
    }
    EXPECT_EQ(GetDllVersion(_T("missing.dll")), 0u);
}

TEST_F(ListCommands, ARecentLibraryIsCheckedOnceAProcessWithoutAWord) {
    // 5.0 gives exactly 0x50000, the least version accepted, so this also pins the comparison as
    // "at least" and not "above".
    winseam::CommonControlsAnswer recent(5, 0);
    winseam::MessageBoxScript boxes;
    Make();
    Show();
    Close();
    Make();
    Show();
    EXPECT_TRUE(boxes.Boxes().empty());
    // Two lists were shown, yet the library was asked once; the second list used the stored
    // result.
    EXPECT_EQ(recent.Calls(), 1);
    EXPECT_GT(List().GetItemCount(), 0);
}

// Abort and Retry leave every list of the process unusable, with one report; Retry asks the
// library once more first. Ignore sets the list up as usual. The process goes on in each case.
TEST_F(ListCommands, AnOldLibraryIsReportedOnceAndOnlyIgnoreLetsTheListsBeUsed) {
    // Retry costs a second call, which finds 4.72 again and so fails. Ignore passes without
    // another look at the library.
    const struct {
        int answer;
        int calls;
        bool usable;
    } cases[] = {{IDABORT, 1, false}, {IDRETRY, 2, false}, {IDIGNORE, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Needed in each turn, or the Failed result of the Abort case would decide the cases after
        // it.
        CListCtrlEx::ForgetCommonControlsCheck();
        WriteLanguageCode(_T(""));
        winseam::CommonControlsAnswer old(4, 72);
        winseam::MessageBoxScript boxes;
        boxes.Answer(c.answer);
        // The second list must get the first one's outcome from the stored result; the box and
        // call counts after this loop cover both lists.
        for (int list = 0; list < 2; ++list) {
            SCOPED_TRACE(list);
            TestList& l = Make();
            Show();
            EXPECT_EQ(l.ColumnCount(), c.usable ? 3 : 0);
            EXPECT_EQ(l.GetRowCount(), c.usable ? 5 : 0);
            EXPECT_EQ(l.GetItemCount(), c.usable ? 5 : 0);
            EXPECT_EQ(l.IsWindowEnabled() != FALSE, c.usable);
            Close();
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, kGermanWarning);
        EXPECT_EQ(boxes.Boxes()[0].type, UINT{MB_ABORTRETRYIGNORE | MB_ICONWARNING});
        EXPECT_EQ(old.Calls(), c.calls);
    }
}

TEST_F(ListCommands, RetryFindsALibraryThatWasUpdatedMeanwhile) {
    // A library that cannot be loaded counts as version 0, which is below the least version and
    // brings up the warning.
    auto answer = std::make_unique<winseam::CommonControlsAnswer>(
        winseam::CommonControlsAnswer::Fault::MissingLibrary);
    // Runs while the warning is up, between the two version queries of the check, so the first
    // sees no library and the second a recent one.
    winseam::SetMessageBoxHandler([&answer](const winseam::MessageBoxRecord&) {
        answer.reset(); // the library reports 5.82 again
        return IDRETRY;
    });
    TestList& list = Make();
    Show();
    // The handler holds a reference to the local answer, so it has to be removed before that
    // variable goes out of scope.
    winseam::SetMessageBoxHandler({});
    EXPECT_EQ(list.GetRowCount(), 5);
    // Retry's success is stored as Passed, so this call returns 1 without querying or warning
    // again.
    EXPECT_EQ(CListCtrlEx::CheckCommonControlsVersion(), 1);
}

TEST_F(ListCommands, TheWarningIsInEnglishForAnEnglishUser) {
    WriteLanguageCode(_T("ENG"));
    winseam::CommonControlsAnswer old(4, 0);
    winseam::MessageBoxScript boxes;
    boxes.Answer(IDIGNORE);
    Make();
    Show();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // rfind with position 0 can match at the start only, so a result of 0 means the text begins
    // with the expected words.
    EXPECT_EQ(boxes.Boxes()[0].text.rfind(kEnglishWarningStart, 0), 0u);
    EXPECT_NE(boxes.Boxes()[0].text.find("But the chances are good that it will crash."),
              std::string::npos);
}

// Without the library's strings (no module registered them) the fixed text is shown.
TEST(CommonControlsCheck, WithoutTheStringsTheFixedTextIsShown) {
    // This test does without the fixture, so it brings its own registry and clears the check
    // itself, before and after.
    winseam::RegistryInMemory registry;
    CListCtrlEx::ForgetCommonControlsCheck();
    winseam::CommonControlsAnswer old(4, 0);
    winseam::MessageBoxScript boxes;
    boxes.Answer(IDIGNORE);
    EXPECT_EQ(CListCtrlEx::CheckCommonControlsVersion(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kFallbackWarning);
    CListCtrlEx::ForgetCommonControlsCheck();
}

// ---- opening the rows in the spreadsheet program

mode_t ModeOf(const fs::path& path) {
    struct stat s {};
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
    // path that cannot be read gives 0, which differs from the modes expected below, so a missing
    // file fails the comparison.
    return ::stat(path.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

TEST_F(ListCommands, TheExcelCommandWritesTheRowsIntoAFolderOfTheirOwnAndHandsThemToTheShell) {
    TempDir tmp;
    ScopedEnvironment env;
    // Points the temporary folder at this test's own directory, where the export then makes its
    // private folder.
    env.Set("TMP", tmp.PathOf("").c_str());
    winseam::UserLocale user("de_DE.UTF-8");
    TestList& list = Make("P.1 P2");
    // Row 1 is P2 and column 2 is Aktiv; this is the 1 in the last line of the expected file.
    list.rows[1].checked[2] = true;
    Show();
    winseam::ShellScript shell;
    winseam::MessageBoxScript boxes;
    winseam::ContextMenuScript menus;
    menus.Answer(5);
    ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 0, 0));
    ASSERT_EQ(shell.Calls().size(), 1u);
    // Kept as a copy, since it is compared again after the second export has added a record.
    const winseam::ShellRecord call = shell.Calls()[0];
    const fs::path file = call.file;
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.parameters, ""); // the file alone: the desktop's program for CSV files
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_EQ(file.filename(), "Rovaplankit.csv");
    // Two levels up from the file: the export's own folder lies directly in the temporary one.
    EXPECT_EQ(file.parent_path().parent_path(), tmp.Path());
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    // A heading line comes first, a semicolon follows the last value of a line as well, and lines
    // end in CR LF.
    EXPECT_EQ(ReadText(file), "Name;Note;Aktiv;\r\nP.1;n;0;\r\nP2;n;1;\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());

    // A second export makes a folder of its own; the first file stays as it was.
    menus.Answer(5);
    ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 0, 0));
    ASSERT_EQ(shell.Calls().size(), 2u);
    EXPECT_NE(shell.Calls()[1].file, call.file);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(ListCommands, TheExcelCommandReportsAFileItCouldNotWriteOrOpen) {
    // ShellExecute reports success with a value above 32, so 42 would pass and both SE_ERR codes
    // fail. In the first case the shell is not reached: no private folder can be made, and the
    // export reports that and returns.
    const struct {
        const char* what;
        bool folderExists;
        int shellResult;
        int shellCalls;
        const char* text;
    } cases[] = {
        {"no temporary folder", false, 42, 0, "Die Liste konnte nicht in die Datei"},
        {"no program", true, SE_ERR_NOASSOC, 1, "konnte nicht ge\u00f6ffnet werden"},
        {"not started", true, SE_ERR_FNF, 1, "konnte nicht ge\u00f6ffnet werden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLanguageCode(_T(""));
        TempDir tmp;
        ScopedEnvironment env;
        // The path "gone" is not created, so a folder cannot be made inside it.
        env.Set("TMP", c.folderExists ? tmp.PathOf("").c_str() : tmp.PathOf("gone").c_str());
        Make();
        Show();
        winseam::ShellScript shell(c.shellResult);
        winseam::MessageBoxScript boxes;
        winseam::ContextMenuScript menus;
        menus.Answer(5);
        ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 0, 0));
        EXPECT_EQ(static_cast<int>(shell.Calls().size()), c.shellCalls);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // Only a part of the message is looked for; the text is printed when it is absent.
        EXPECT_NE(boxes.Boxes()[0].text.find(c.text), std::string::npos) << boxes.Boxes()[0].text;
        Close();
    }
}

} // namespace
