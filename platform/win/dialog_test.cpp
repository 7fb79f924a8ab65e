/*
 * Drives one small dialog template through MFC classes and a driver that acts as a user would, and
 * checks notifications, layout, snapshots, data exchange and modal running. LoggingDialog writes
 * what its message map and overrides receive into the fixture's log; the tests act, then compare
 * and empty that log with Take. An entry left over from an earlier step would fail the next full
 * comparison, which is why several tests call Take once after Create. One test runs its dialog on
 * a worker thread and reads the log only after that thread has ended.
 */
#include "afxcmn.h"
#include "afxwin.h"
#include "testwindows.h"
#include "windriver.h"
#include "winseam_debug.h"
#include "winseam_dialogs.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr UINT kDialog = 300;
constexpr UINT kEdit = 100, kBox = 101, kSpin = 102, kLabel = 103, kLocked = 104, kNumber = 105;

// The order of the controls is part of the tests: it gives the tab order and the order of the
// snapshot. The tab stops are 100, 101, 104, 105, Cancel and OK, so the edit gets the first focus.
// Cancel stands before OK, so the default button must be found by its style and not by its place.
winres::DialogTemplate SmallDialog() {
    using winres::DialogControl;
    winres::DialogTemplate t;
    t.id = kDialog;
    t.title = u"Kleiner Dialog";
    t.fontFace = u"MS Sans Serif";
    t.fontPointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 100;
    t.controls = {
        DialogControl{winres::IDC_STATIC, u"STATIC", u"Name:", WS_VISIBLE, 0, 5, 5, 40, 8},
        DialogControl{kEdit, u"EDIT", u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0,
                      50, 5, 60, 14},
        DialogControl{kBox, u"BUTTON", u"Skalieren", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
                      5, 25, 80, 10},
        DialogControl{kSpin, u"msctls_updown32", u"", WS_VISIBLE | UDS_ARROWKEYS, 0, 115, 5, 10,
                      14},
        DialogControl{kLabel, u"STATIC", u"Static", WS_VISIBLE, 0, 5, 40, 100, 8},
        DialogControl{kLocked, u"EDIT", u"fest", WS_VISIBLE | WS_TABSTOP | ES_READONLY, 0, 5, 55,
                      60, 14},
        DialogControl{kNumber, u"EDIT", u"", WS_VISIBLE | WS_TABSTOP, 0, 70, 55, 30, 14},
        DialogControl{IDCANCEL, u"BUTTON", u"Abbrechen", WS_VISIBLE | WS_TABSTOP, 0, 90, 80, 50,
                      14},
        DialogControl{IDOK, u"BUTTON", u"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 145,
                      80, 50, 14},
    };
    return t;
}

// Logs every notification of its controls, as a dialog's message map sees them.
class LoggingDialog : public CDialog {
public:
    explicit LoggingDialog(NotificationLog& log) : CDialog(kDialog), m_log(log) {}
    CString m_name = _T("start");
    int m_number = 0;
    int m_initCalls = 0;
    bool m_deleteOnNcDestroy = false;

protected:
    // CDialog::OnInitDialog runs the data exchange, so the notifications of the first texts are
    // logged before init.
    BOOL OnInitDialog() override {
        ++m_initCalls;
        CDialog::OnInitDialog();
        m_log.Add("init");
        return TRUE;
    }
    // Runs in both directions: UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads them
    // back. DDX_Control attaches m_spin on the first run only.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kSpin, m_spin);
        DDX_Text(dx, kEdit, m_name);
        DDX_Text(dx, kNumber, m_number);
    }
    void OnOK() override {
        m_log.Add("OnOK");
        CDialog::OnOK();
    }
    void OnCancel() override {
        m_log.Add("OnCancel");
        CDialog::OnCancel();
    }
    // The last call the window makes on its object, so the object may delete itself here. Nothing
    // may touch a member after the delete; the log belongs to the fixture and outlives the dialog.
    void PostNcDestroy() override {
        m_log.Add("PostNcDestroy");
        if (m_deleteOnNcDestroy) delete this;
    }
    afx_msg void OnEditFocus() { m_log.Add("EN_SETFOCUS"); }
    afx_msg void OnEditKillFocus() { m_log.Add("EN_KILLFOCUS"); }
    afx_msg void OnEditUpdate() { m_log.Add("EN_UPDATE"); }
    afx_msg void OnEditChange() { m_log.Add("EN_CHANGE " + Text(kEdit)); }
    // An automatic check box has changed its state before it notifies, so the logged value is the
    // new one.
    afx_msg void OnBox() { m_log.Add("BN_CLICKED " + std::to_string(IsDlgButtonChecked(kBox))); }
    // A result of 0 lets the up-down control go on with the change; a nonzero one would stop it.
    afx_msg void OnDelta(NMHDR* header, LRESULT* result) {
        auto* nm = reinterpret_cast<NMUPDOWN*>(header);
        m_log.Add("UDN_DELTAPOS " + std::to_string(nm->iDelta));
        *result = 0;
    }
    afx_msg void OnVScroll(UINT code, UINT, CScrollBar*) {
        m_log.Add("WM_VSCROLL " + std::to_string(code));
    }
    DECLARE_MESSAGE_MAP()

private:
    std::string Text(int id) {
        CString text;
        GetDlgItemText(id, text);
        return std::string(CStringA(text).GetString());
    }
    NotificationLog& m_log;
    CSpinButtonCtrl m_spin;
};

// Only kEdit has its EN_ codes mapped: changes in kNumber, such as the 0 written at the start,
// leave no trace in the log.
BEGIN_MESSAGE_MAP(LoggingDialog, CDialog)
ON_EN_SETFOCUS(kEdit, OnEditFocus)
ON_EN_KILLFOCUS(kEdit, OnEditKillFocus)
ON_EN_UPDATE(kEdit, OnEditUpdate)
ON_EN_CHANGE(kEdit, OnEditChange)
ON_BN_CLICKED(kBox, OnBox)
ON_NOTIFY(UDN_DELTAPOS, kSpin, OnDelta)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test {
protected:
    Dialogs() : m_module({SmallDialog()}) {}
    NotificationLog m_log;
    TestResources m_module;
};

TEST_F(Dialogs, ADialogDrivenAsAUserWouldNotifiesInTheOrderOfRealControls) {
    LoggingDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    HWND found = windriver::FindDialog("Kleiner Dialog");
    ASSERT_EQ(found, dialog.m_hWnd);
    EXPECT_EQ(windriver::FindDialog(kDialog), found);
    // The initial text comes from DDX (EN_UPDATE, EN_CHANGE), then the first
    // tab stop gets the focus.
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"EN_UPDATE", "EN_CHANGE start", "init", "EN_SETFOCUS"}));

    // The edit already has the focus, so no EN_SETFOCUS is logged. The first character replaces
    // the whole old text: the first change reads 1, not start1.
    ASSERT_TRUE(windriver::SetText(found, kEdit, "12"));
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"EN_UPDATE", "EN_CHANGE 1", "EN_UPDATE", "EN_CHANGE 12"}));
    ASSERT_TRUE(windriver::Click(found, kBox));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"EN_KILLFOCUS", "BN_CLICKED 1"}));
    ASSERT_TRUE(windriver::Check(found, kBox, true)); // already: nothing happens
    EXPECT_TRUE(m_log.Take().empty());
    // A step of 1 reports a delta of -1, then the scroll codes 4 (SB_THUMBPOSITION) and 8
    // (SB_ENDSCROLL). There is no focus entry, as the edit has already lost the focus to the box.
    ASSERT_TRUE(windriver::Spin(found, kSpin, 1));
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"UDN_DELTAPOS -1", "WM_VSCROLL 4", "WM_VSCROLL 8"}));
    ASSERT_TRUE(windriver::SetText(found, kEdit, ""));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"EN_SETFOCUS", "EN_UPDATE", "EN_CHANGE "}));
    // OnOK reads the controls back, so m_name takes the empty text; kNumber still holds 0 and does
    // not stop the exchange.
    ASSERT_TRUE(windriver::PressEnter(found));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"OnOK"}));
    EXPECT_EQ(dialog.m_name, _T(""));
    EXPECT_FALSE(dialog.IsWindowVisible()); // ended, not destroyed
    EXPECT_EQ(windriver::FindDialog(kDialog), nullptr);
    // The ended dialog is only hidden and its edit still has the focus, hence EN_KILLFOCUS at the
    // destruction.
    dialog.DestroyWindow();
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"EN_KILLFOCUS", "PostNcDestroy"}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// Counts the paints of the edit it subclasses.
class CountingEdit : public CEdit {
public:
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) ++paints;
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

// A pump of the queue takes at most 100000 messages: a longer text is still typed whole before
// the action returns, so none of it lands in the next one; and the edit is painted once for a
// text, not once per character.
TEST_F(Dialogs, ALongTextIsTypedWholeBeforeTheNextActionAndPaintedOnce) {
    CDialog dialog(kDialog);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    // Works off the paints of showing the dialog before the counter is attached.
    winseam::PumpMessages();
    CountingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kEdit, &dialog));
    // A limit of 0 lifts the default limit of the edit, which is far below 150000 characters.
    edit.SetLimitText(0);
    const size_t length = 150000;
    ASSERT_TRUE(windriver::SetText(dialog.m_hWnd, kEdit, std::string(length, 'a')));
    EXPECT_EQ(static_cast<size_t>(edit.GetWindowTextLength()), length);
    EXPECT_EQ(edit.paints, 1);
    ASSERT_TRUE(windriver::SetText(dialog.m_hWnd, kEdit, "xyz"));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text.Left(3), _T("xyz"));
    EXPECT_EQ(edit.paints, 2);
    edit.UnsubclassWindow();
    dialog.DestroyWindow();
}

// Counts the characters its window receives.
class CharacterLog : public CWnd {
public:
    std::vector<WPARAM> chars;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR) chars.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The dialog keeps the characters of Enter, Escape and Tab from a control that does not want
// characters; one that does (an edit) gets them, as when it translated the key itself.
TEST_F(Dialogs, AControlThatWantsCharactersGetsThoseOfEnterEscapeAndTab) {
    CDialog dialog(kDialog);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    // Both lists end with x: an ordinary character reaches the button too, so the missing ones
    // were held back by the dialog and not lost in posting.
    const struct {
        UINT id;
        std::vector<WPARAM> received;
    } cases[] = {{kEdit, {u'\r', 27, u'\t', u'x'}}, {IDCANCEL, {u'x'}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CharacterLog control;
        ASSERT_TRUE(control.SubclassDlgItem(c.id, &dialog));
        // Posted, not sent: only messages taken from the queue pass the dialog's keyboard
        // handling. 27 is Escape.
        for (WPARAM ch : {WPARAM{u'\r'}, WPARAM{27}, WPARAM{u'\t'}, WPARAM{u'x'}})
            control.PostMessage(WM_CHAR, ch, 1);
        winseam::PumpMessages();
        EXPECT_EQ(control.chars, c.received);
        EXPECT_TRUE(dialog.IsWindowVisible());
        control.UnsubclassWindow();
    }
    dialog.DestroyWindow();
}

TEST_F(Dialogs, ControlsArePlacedWithTheFixedDialogBaseUnits) {
    LoggingDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    CRect rect;
    dialog.GetClientRect(&rect);
    // The template's 200 x 100 units give (200 * 6 + 2) / 4 = 300 and (100 * 13 + 4) / 8 = 163
    // pixels. The frame lies outside this area.
    EXPECT_EQ(rect, CRect(0, 0, 300, 163));
    dialog.GetDlgItem(kEdit)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    // The edit stands at 50, 5 with the size 60 x 14: 302 / 4 = 75, 69 / 8 = 8, 362 / 4 = 90 and
    // 186 / 8 = 23, all rounded down.
    EXPECT_EQ(rect, CRect(75, 8, 75 + 90, 8 + 23));
    dialog.DestroyWindow();
}

TEST_F(Dialogs, EnterEscapeAndTheCloseBoxEndTheDialogAsTheirButtons) {
    const struct {
        const char* key;
        windriver::Result (*press)(HWND);
        const char* handler;
    } cases[] = {{"enter", &windriver::PressEnter, "OnOK"},
                 {"escape", &windriver::PressEscape, "OnCancel"},
                 {"close box", &windriver::PressClose, "OnCancel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new dialog for each case, since the key press ends it. The Take after Create also
        // drops the PostNcDestroy of the previous round.
        LoggingDialog dialog(m_log);
        ASSERT_TRUE(dialog.Create(kDialog));
        m_log.Take();
        ASSERT_TRUE(c.press(dialog.m_hWnd));
        EXPECT_EQ(m_log.Take(), std::vector<std::string>{c.handler});
        dialog.DestroyWindow();
    }
}

TEST_F(Dialogs, EnterOnADisabledDefaultButtonDoesNothing) {
    LoggingDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_log.Take();
    // The focus is in the edit, so Enter goes to the default button, which is disabled and takes
    // no press.
    ASSERT_TRUE(windriver::PressEnter(dialog.m_hWnd));
    EXPECT_TRUE(m_log.Take().empty());
    // Enter on a focused push button presses that one.
    ASSERT_TRUE(windriver::Focus(dialog.m_hWnd, IDCANCEL));
    ASSERT_TRUE(windriver::PressEnter(dialog.m_hWnd));
    // Moving the focus away from the edit has logged EN_KILLFOCUS before, so only the last entry
    // is compared.
    EXPECT_EQ(m_log.Take().back(), "OnCancel");
    dialog.DestroyWindow();
}

TEST_F(Dialogs, TheDriverSaysWhyItCannotActOnAControl) {
    LoggingDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    dialog.GetDlgItem(kBox)->EnableWindow(FALSE);
    dialog.GetDlgItem(kLabel)->ShowWindow(SW_HIDE);
    HWND d = dialog.m_hWnd;
    // The actions run while the table is built, from top to bottom; the loop only compares. The
    // last one passes a handle that is no window.
    const struct {
        windriver::Result result;
        windriver::Status status;
        std::string message;
    } cases[] = {
        {windriver::Click(d, kBox), windriver::Status::Disabled, "(disabled)"},
        {windriver::Check(d, kBox, true), windriver::Status::Disabled, "(disabled)"},
        {windriver::SetText(d, kLocked, "x"), windriver::Status::ReadOnly, "(read-only)"},
        {windriver::Click(d, kLabel), windriver::Status::Hidden, "(hidden)"},
        {windriver::SetText(d, 999, "x"), windriver::Status::NoControl,
         "no control 999 in the dialog"},
        {windriver::SetText(d, IDOK, "x"), windriver::Status::WrongKind, "control 1 is no edit"},
        {windriver::Spin(d, kEdit, 1), windriver::Status::WrongKind,
         "control 100 is no up-down control"},
        {windriver::Click(reinterpret_cast<HWND>(1), kBox), windriver::Status::NoDialog,
         "no such dialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(c.result);
        EXPECT_EQ(c.result.status, c.status);
        EXPECT_EQ(c.result.message, c.message);
    }
    EXPECT_TRUE(windriver::Focus(d, kLocked)); // a read-only edit takes the focus
    dialog.DestroyWindow();
}

TEST_F(Dialogs, ASnapshotListsTheTitleAndEveryControl) {
    LoggingDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.CheckDlgButton(kBox, BST_CHECKED);
    dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);
    dialog.SetDlgItemText(kLabel, _T("zwei \"Zeilen\"\nda"));
    // The control with IDC_STATIC shows as -, quotes and the line break in a text are escaped, and
    // the 0 in 105 comes from m_number. The edit is marked as focused although the dialog was
    // never shown.
    EXPECT_EQ(windriver::Snapshot(dialog.m_hWnd),
              "dialog \"Kleiner Dialog\" 300\n"
              "  - static \"Name:\" enabled\n"
              "  100 edit \"start\" enabled focused\n"
              "  101 checkbox \"Skalieren\" checked enabled\n"
              "  102 spin \"\" enabled\n"
              "  103 static \"zwei \\\"Zeilen\\\"\\nda\" enabled\n"
              "  104 edit \"fest\" enabled read-only\n"
              "  105 edit \"0\" enabled\n"
              "  2 button \"Abbrechen\" enabled\n"
              "  1 button \"OK\" disabled default\n");
    dialog.DestroyWindow();
    EXPECT_EQ(windriver::Snapshot(dialog.m_hWnd), "(no dialog)");
}

TEST_F(Dialogs, DataExchangeSetsTextsOnlyWhenTheyDifferAndRefusesBadNumbers) {
    LoggingDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    m_log.Take();
    EXPECT_TRUE(dialog.UpdateData(FALSE)); // nothing differs: no notification
    EXPECT_TRUE(m_log.Take().empty());
    dialog.m_name = _T("neu");
    EXPECT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"EN_UPDATE", "EN_CHANGE neu"}));
    ASSERT_TRUE(windriver::SetText(dialog.m_hWnd, kNumber, "42"));
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_number, 42);
    // Takes the message boxes from here on, so the one for the bad number is recorded and does not
    // wait for a user.
    winseam::MessageBoxScript boxes;
    ASSERT_TRUE(windriver::SetText(dialog.m_hWnd, kNumber, "4x2"));
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_number, 42);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter an integer.");
    EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(kNumber)->m_hWnd); // back to the bad field
    dialog.DestroyWindow();
}

TEST_F(Dialogs, AModelessDialogDeletedAtItsEndIsGoneWithItsWindow) {
    auto* dialog = new LoggingDialog(m_log);
    dialog->m_deleteOnNcDestroy = true;
    ASSERT_TRUE(dialog->Create(kDialog));
    // Copied first: DestroyWindow deletes the dialog object, and the pointer must not be used
    // after it.
    HWND window = dialog->m_hWnd;
    DestroyWindow(window);
    EXPECT_EQ(m_log.Take().back(), "PostNcDestroy");
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Dialogs, ADialogWhoseTemplateOrControlClassIsMissingIsNotMade) {
    LoggingDialog missing(m_log);
    EXPECT_FALSE(missing.Create(999));
    EXPECT_EQ(missing.DoModal(), -1);
    // A copy of the template under a new id, with one more control whose class is not registered.
    // Creating it fails as a whole, and the debug output names the class.
    winres::DialogTemplate t = SmallDialog();
    t.id = 301;
    t.controls.push_back(
        winres::DialogControl{7, u"SysTreeView32", u"", WS_VISIBLE, 0, 0, 0, 10, 10});
    TestResources other({t});
    winseam::DebugCapture debug;
    CDialog dialog;
    EXPECT_FALSE(dialog.Create(301));
    EXPECT_NE(debug.Text().find("no window class \"SysTreeView32\""), std::string::npos);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// Runs on the worker thread, which owns the dialog. DoModal returns after OnOK has read the
// controls, so m_name is already the typed text.
UINT RunModal(LPVOID parameter) {
    auto* log = static_cast<NotificationLog*>(parameter);
    LoggingDialog dialog(*log);
    const INT_PTR result = dialog.DoModal();
    log->Add("result " + std::to_string(result) + " " + std::string(CStringA(dialog.m_name)));
    return static_cast<UINT>(result);
}

TEST_F(Dialogs, AModalDialogOnAWorkerThreadIsFoundAndClosedFromTheTest) {
    // Started suspended so that m_bAutoDelete can be cleared before the thread runs; otherwise the
    // object could delete itself while the test still uses its handle. The test then has to delete
    // it.
    CWinThread* thread =
        AfxBeginThread(RunModal, &m_log, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    // The dialog may not exist yet, so the search waits up to 10 seconds for it.
    HWND dialog = windriver::FindDialog("Kleiner Dialog", 10000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindowThreadProcessId(dialog, nullptr), thread->m_nThreadID);
    EXPECT_TRUE(windriver::SetText(dialog, kEdit, "fern"));
    EXPECT_TRUE(windriver::PressEnter(dialog));
    // The log is read only after this wait, when the worker can no longer add to it.
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(code, static_cast<DWORD>(IDOK));
    delete thread;
    EXPECT_EQ(m_log.Take().back(), "result 1 fern");
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(Dialogs, TheModalSeamEndsAModalDialogAtOnce) {
    winseam::ModalDialogScript script;
    // The answer is queued before DoModal. The dialog is still created and initialized, once, and
    // then ends with IDCANCEL without a key or click.
    script.Answer(IDCANCEL);
    LoggingDialog dialog(m_log);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Titles(), std::vector<std::string>{"Kleiner Dialog"});
    EXPECT_EQ(dialog.m_initCalls, 1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(Dialogs, FindingADialogThatNoneOpensGivesNull) {
    EXPECT_EQ(windriver::FindDialog("nicht da"), nullptr);
    EXPECT_EQ(windriver::FindDialog(12345u, 0), nullptr);
}

} // namespace
