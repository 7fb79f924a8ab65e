/*
 * Checks the test seams of the shell, the beep, window creation and the dialogs by making ordinary
 * Win32 and MFC calls and reading back what was recorded or answered. Seam objects live on the
 * stack: they must exist before the call they are to catch, and the default returns when their
 * scope ends. The dialog test also fills the driver's queue of answers, which has to happen before
 * a dialog is shown because the call returns only once the dialog is answered or cancelled.
 */
#include "afxdlgs.h"
#include "windows.h"
#include "windriver.h"
#include "winseam_debug.h"
#include "winseam_dialogs.h"
#include "winseam_messages.h"
#include "winseam_shell.h"

#include <gtest/gtest.h>

namespace {

TEST(Seams, ShellExecuteIsRecordedAndRunsNothing) {
    winseam::ShellScript shell(33);
    const HINSTANCE result = ShellExecuteW(nullptr, u"open", u"https://example.invalid/x y",
                                           nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(result), 33);
    // The narrow form must land in the same list as the wide one, and its null verb is expected as
    // an empty text.
    ShellExecuteA(nullptr, nullptr, "Excel", "/tmp/a b.csv", nullptr, SW_SHOWNORMAL);
    ASSERT_EQ(shell.Calls().size(), 2u);
    EXPECT_EQ(shell.Calls()[0].verb, "open");
    EXPECT_EQ(shell.Calls()[0].file, "https://example.invalid/x y");
    EXPECT_EQ(shell.Calls()[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(shell.Calls()[1].verb, "");
    EXPECT_EQ(shell.Calls()[1].parameters, "/tmp/a b.csv");
}

TEST(Seams, LiveWindowsCountsWhatIsMadeUntilItIsDestroyed) {
    // The count covers every thread, so the test compares with a starting value and not with zero.
    const int before = winseam::LiveWindows();
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    CreateWindowExW(0, u"BUTTON", u"", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(winseam::LiveWindows(), before + 2);
    DestroyWindow(parent); // with its child
    EXPECT_EQ(winseam::LiveWindows(), before);
}

TEST(Seams, AWindowOfAClassThatCannotBeMadeIsRefusedWithoutAMessage) {
    const int before = winseam::LiveWindows();
    {
        winseam::WindowCreationFailure failure(u"toolbarwindow32");
        // Clears the error first, so that the code read below can only come from the refused
        // creation. The seam was given the class name in lower case and must still match.
        SetLastError(0);
        EXPECT_EQ(CreateWindowExW(0, u"ToolbarWindow32", u"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_EQ(winseam::LiveWindows(), before);
        HWND other = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        EXPECT_NE(other, nullptr);
        DestroyWindow(other);
    }
    HWND bar = CreateWindowExW(0, u"ToolbarWindow32", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    EXPECT_NE(bar, nullptr);
    DestroyWindow(bar);
}

TEST(Seams, BeepsAreRecorded) {
    winseam::BeepLog beeps;
    EXPECT_TRUE(Beep(1000, 100));
    ASSERT_EQ(beeps.Beeps().size(), 1u);
    EXPECT_EQ(beeps.Beeps()[0].frequency, 1000u);
    EXPECT_EQ(beeps.Beeps()[0].duration, 100u);
}

TEST(Seams, TheDriversAnswersComeAfterTheScriptsAndUnansweredDialogsCancel) {
    winseam::DebugCapture debug;
    windriver::AnswerNextFileDialog("/tmp/b.txt");
    windriver::CancelNextFileDialog();
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), _T("/tmp/b.txt"));
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.DoModal(), IDCANCEL); // nobody answers
    EXPECT_NE(debug.Text().find("FileDialog open"), std::string::npos);

    windriver::AnswerNextMessageBox(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"L\u00f6schen?", u"Frage", MB_YESNO), IDNO);
    // The queue is empty again by now; a box with Yes and No is then expected to give IDYES.
    EXPECT_EQ(MessageBoxW(nullptr, u"L\u00f6schen?", u"Frage", MB_YESNO), IDYES);
    // This script holds no answer, so the box goes on to the driver's queue and gets IDCANCEL, yet
    // the script still records it.
    winseam::MessageBoxScript script;
    windriver::AnswerNextMessageBox(IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].answer, IDCANCEL);
}

} // namespace
