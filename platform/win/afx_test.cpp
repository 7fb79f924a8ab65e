/*
 * Sends messages to windows of the MFC layer and checks which handler took them, in what order and
 * with what answer. The handlers write to one shared log, which the fixture provides while a test
 * runs, and tests compare and empty it step by step. Two window classes, one derived from the
 * other, play the parent with overlapping command ids, while two control classes answer some of
 * their own notifications first. The tests at the end need no such log and cover the main window
 * of a thread, the wait cursor and the file dialog.
 */
#include "afxcmn.h"
#include "afxdlgs.h"
#include "afxwin.h"
#include "testwindows.h"
#include "winseam_dialogs.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

namespace {

// Null outside a test of the Afx fixture. The handlers use it unchecked, so windows of these
// classes have to be created and destroyed between SetUp and TearDown.
NotificationLog* g_log = nullptr;

// A control whose own map takes some of its notifications back.
class ReflectingEdit : public CEdit {
public:
    bool m_takeChange = true;
    HBRUSH m_brush = nullptr;

protected:
    void PreSubclassWindow() override { g_log->Add("PreSubclassWindow"); }
    afx_msg void OnReflectedChange() { g_log->Add("edit: change"); }
    // The text colour is set whether or not there is a brush; a null brush hands the message on to
    // the parent.
    afx_msg HBRUSH CtlColor(CDC* dc, UINT kind) {
        g_log->Add("edit: colour " + std::to_string(kind));
        dc->SetTextColor(RGB(0, 0, 255));
        return m_brush;
    }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Answering FALSE before CEdit looks into the message map leaves the change to the parent,
        // although the map has an entry for it.
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !m_takeChange) return FALSE;
        return CEdit::OnChildNotify(message, wParam, lParam, result);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnReflectedChange)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// An up-down control that answers its own UDN_DELTAPOS (and refuses the step).
class SelfSpinning : public CSpinButtonCtrl {
protected:
    // A nonzero result for UDN_DELTAPOS refuses the step, so the position stays where it was.
    afx_msg void OnDelta(NMHDR* header, LRESULT* result) {
        g_log->Add("spin: delta " + std::to_string(reinterpret_cast<NMUPDOWN*>(header)->iDelta));
        *result = 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfSpinning, CSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDelta)
END_MESSAGE_MAP()

class Base : public CWnd {
protected:
    afx_msg void OnFirst() { g_log->Add("base: first"); }
    afx_msg void OnSecond() { g_log->Add("base: second"); }
    afx_msg void OnChange() { g_log->Add("parent: change"); }
    afx_msg void OnParentDelta(NMHDR*, LRESULT*) { g_log->Add("parent: delta"); }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT kind) {
        g_log->Add("parent: colour " + std::to_string(kind));
        // A brush that the tests can tell from the edit's own, so the answer shows which side gave
        // it.
        return GetSysColorBrush(COLOR_INFOBK);
    }
    DECLARE_MESSAGE_MAP()
};

// The control entries go by id: an edit has to be created as 20 and an up-down control as 22 for
// their notifications to arrive here.
BEGIN_MESSAGE_MAP(Base, CWnd)
ON_COMMAND(10, OnFirst)
ON_COMMAND(11, OnSecond)
ON_EN_CHANGE(20, OnChange)
ON_NOTIFY(UDN_DELTAPOS, 22, OnParentDelta)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class Derived : public Base {
public:
    bool m_deleted = false;
    // Points to a flag outside the object, so a test can see that PostNcDestroy ran without asking
    // the object.
    bool* m_gone = nullptr;

protected:
    afx_msg void OnSecondHere() { g_log->Add("derived: second"); }
    afx_msg void OnRange(UINT id) { g_log->Add("range " + std::to_string(id)); }
    afx_msg void OnUpdateFirst(CCmdUI* ui) { ui->Enable(FALSE); }
    afx_msg LRESULT OnPrivate(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    afx_msg void OnTimer(UINT_PTR id) {
        g_log->Add("timer " + std::to_string(id));
        CWnd::OnTimer(id);
    }
    // Does not delete the object: the fixture holds one as a member, and a test reads another
    // after its window is gone.
    void PostNcDestroy() override {
        g_log->Add("PostNcDestroy");
        if (m_gone) *m_gone = true;
    }
    DECLARE_MESSAGE_MAP()
};

// Id 11 is in the map of Base too, but this map is searched first. Id 10 is split: its command
// handler is in Base, its update handler here.
BEGIN_MESSAGE_MAP(Derived, Base)
ON_COMMAND(11, OnSecondHere)
ON_COMMAND_RANGE(30, 39, OnRange)
ON_UPDATE_COMMAND_UI(10, OnUpdateFirst)
ON_MESSAGE(WM_APP + 1, OnPrivate)
ON_WM_TIMER()
END_MESSAGE_MAP()

class Afx : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &m_log;
        ASSERT_TRUE(m_window.CreateExW(0, nullptr, u"window", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                       nullptr, nullptr));
    }
    void TearDown() override {
        // The window goes while g_log is still set, because PostNcDestroy writes to it.
        m_window.DestroyWindow();
        g_log = nullptr;
    }
    NotificationLog m_log;
    Derived m_window;
};

TEST_F(Afx, MessageMapsAreSearchedUpTheClassChain) {
    m_window.SendMessage(WM_COMMAND, 10);
    m_window.SendMessage(WM_COMMAND, 11);
    // 35 has no entry of its own and is taken by the range 30 to 39, which passes the id to the
    // handler.
    m_window.SendMessage(WM_COMMAND, 35);
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"base: first", "derived: second", "range 35"}));
    EXPECT_EQ(m_window.SendMessage(WM_APP + 1, 21), 42);
    // No map in the chain has an entry for 12, so the search ends with FALSE.
    EXPECT_FALSE(m_window.OnCmdMsg(12, CN_COMMAND, nullptr, nullptr));
}

TEST_F(Afx, UpdateHandlersDecideAndCommandsWithoutOneAreEnabledWhenTheyHaveAHandler) {
    const struct {
        UINT id;
        // Id 10 is disabled by its update handler although a command handler exists, 11 is enabled
        // because it has a command handler and no update handler, and 12 has neither.
        BOOL enabled;
    } cases[] = {{10, FALSE}, {11, TRUE}, {12, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CCmdUI ui;
        ui.m_nID = c.id;
        ui.DoUpdate(&m_window, TRUE);
        EXPECT_EQ(ui.m_bEnabled, c.enabled);
    }
}

TEST_F(Afx, ControlNotificationsGoToTheControlBeforeItsParent) {
    ReflectingEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 50, 20), &m_window, 20));
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"PreSubclassWindow"});
    // Setting the text makes the edit send EN_CHANGE to its parent, which offers it back to the
    // control first.
    edit.SetWindowText(_T("x"));
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"edit: change"});
    edit.m_takeChange = false;
    edit.SetWindowText(_T("y"));
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"parent: change"});
    // A reflected WM_CTLCOLOR with a brush takes the message; without, the parent's map.
    HDC dc = GetDC(edit.m_hWnd);
    CBrush brush(RGB(9, 9, 9));
    edit.m_brush = brush;
    // Sent by hand to the parent, as a control does when it is about to paint; the edit gets it by
    // reflection.
    EXPECT_EQ(m_window.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(edit.m_hWnd)),
              reinterpret_cast<LRESULT>(static_cast<HBRUSH>(brush)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    edit.m_brush = nullptr;
    EXPECT_EQ(m_window.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                   reinterpret_cast<LPARAM>(edit.m_hWnd)),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK)));
    // The kinds are the control codes that MFC passes on, 1 for an edit and 6 for a static. The
    // parent is missing for kind 1 because the edit's brush had settled that message.
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"edit: colour 1", "edit: colour 6", "parent: colour 6"}));
    ReleaseDC(edit.m_hWnd, dc);
}

TEST_F(Afx, AReflectedNotificationIsAnsweredByTheControlAlone) {
    SelfSpinning spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(0, 0, 10, 20), &m_window, 22));
    spin.SetRange32(0, 10);
    // 5 lies in the middle of the range, so a position that does not move comes from the refusal
    // and not from a limit.
    spin.SetPos32(5);
    // The point (5, 2) is in the upper half of the 20 high control, which asks for a step up,
    // hence the delta of 1.
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"spin: delta 1"});
    EXPECT_EQ(spin.GetPos32(), 5); // refused by the control's own answer
    // Has the same parent and id but no reflecting entry of its own, so the same click gets to the
    // parent's map.
    CSpinButtonCtrl plain;
    ASSERT_TRUE(plain.Create(WS_VISIBLE, CRect(0, 0, 10, 20), &m_window, 22));
    plain.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"parent: delta"});
}

TEST_F(Afx, SubclassingOwnsAWindowAndUnsubclassingGivesItBack) {
    HWND raw = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 10, 10, m_window.m_hWnd,
                               reinterpret_cast<HMENU>(20), nullptr, nullptr);
    const LONG_PTR original = GetWindowLongPtrW(raw, GWLP_WNDPROC);
    // The window was made through the API, so no object owns it yet: FromHandle supplies a
    // wrapper, while FromHandlePermanent knows attached objects and gives null.
    CWnd* temporary = CWnd::FromHandle(raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    ReflectingEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(raw));
    EXPECT_FALSE(CEdit().SubclassWindow(raw)); // owned already
    EXPECT_EQ(CWnd::FromHandle(raw), &edit);
    SetWindowTextW(raw, u"a");
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"PreSubclassWindow", "edit: change"}));
    // Gives the handle back and restores the window procedure compared below; the next change
    // therefore passes by `edit` and is logged by the parent.
    EXPECT_EQ(edit.UnsubclassWindow(), raw);
    SetWindowTextW(raw, u"b");
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"parent: change"});
    EXPECT_EQ(GetWindowLongPtrW(raw, GWLP_WNDPROC), original);
    DestroyWindow(raw);
    EXPECT_EQ(CWnd::FromHandle(raw), nullptr);
}

TEST_F(Afx, PostNcDestroyComesLastAndTheObjectLetsGoOfItsWindow) {
    bool gone = false;
    auto* window = new Derived;
    window->m_gone = &gone;
    ASSERT_TRUE(window->CreateExW(0, nullptr, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // Kept aside because destroying the window sets m_hWnd to null.
    HWND handle = window->m_hWnd;
    window->DestroyWindow();
    EXPECT_TRUE(gone);
    EXPECT_EQ(window->m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(handle));
    delete window;
}

TEST_F(Afx, TimersReachTheMapAndTheDefaultHandling) {
    winseam::ManualTimers clock;
    m_window.SetTimer(3, 100);
    // The timer runs on the manual clock, so moving it by exactly one period makes it due once;
    // the handler is expected after the messages are pumped.
    clock.Advance(100);
    winseam::PumpMessages();
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"timer 3"});
    m_window.KillTimer(3);
}

TEST_F(Afx, ModifyStyleChangesBitsAndTheFrameWhenAsked) {
    EXPECT_TRUE(m_window.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED));
    // The bit is set already, so nothing changes and the frame is left alone. That is why one
    // frame change is counted below, ModifyStyleEx having been given no SWP_ flag.
    EXPECT_FALSE(m_window.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED)); // no change
    EXPECT_TRUE(m_window.ModifyStyleEx(0, WS_EX_STATICEDGE));
    EXPECT_TRUE(m_window.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_EQ(winseam::PaintCountsOf(m_window.m_hWnd).frameChanges, 1);
    m_window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    EXPECT_EQ(winseam::PaintCountsOf(m_window.m_hWnd).redraws, 1);
}

TEST_F(Afx, TheFontOfAWindowComesBackAsAWrapper) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(0, CRect(0, 0, 10, 10), &m_window, 21));
    EXPECT_EQ(edit.GetFont(), nullptr);
    CFont font;
    LOGFONTW record{};
    record.lfHeight = -12;
    ASSERT_TRUE(font.CreateFontIndirect(&record));
    edit.SetFont(&font);
    ASSERT_NE(edit.GetFont(), nullptr);
    // Compares the font handles, since the wrapper that GetFont returns need not be the CFont that
    // was set.
    EXPECT_EQ(edit.GetFont()->m_hObject, font.m_hObject);
}

UINT MainWindowOfTheThread(LPVOID) {
    // The answer travels back as the thread's exit code: 1 says that this thread sees no main
    // window, though the starting thread has one.
    return AfxGetMainWnd() == nullptr ? 1 : 0;
}

TEST(AfxThreads, EachThreadHasItsOwnMainWindow) {
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateExW(0, u"AfxFrameOrView", u"frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    EXPECT_EQ(AfxGetMainWnd(), &frame);
    // Started suspended so that m_bAutoDelete can be turned off before the thread runs. Otherwise
    // the object could delete itself at the thread's end, while the test still needs m_hThread;
    // the test deletes it instead.
    CWinThread* thread =
        AfxBeginThread(MainWindowOfTheThread, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(code, 1u);
    delete thread;
    frame.DestroyWindow();
}

TEST(AfxWaitCursor, TheWaitCursorShowsAndTheOldOneComesBack) {
    HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    SetCursor(arrow);
    // Taken as a starting value, so wait cursors shown earlier in the process do not disturb the
    // count.
    const int begun = winseam::WaitCursorNow().begun;
    {
        // The inner block ends the object's life, and its destructor brings the arrow back.
        CWaitCursor wait;
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
        EXPECT_EQ(winseam::WaitCursorNow().depth, 1);
    }
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(winseam::WaitCursorNow().begun, begun + 1);
    EXPECT_EQ(winseam::WaitCursorNow().depth, 0);
}

TEST(AfxFileDialog, ADialogAnsweredWithAPathGivesItWithTheDefaultExtension) {
    winseam::FileDialogScript script;
    // The answers are used in order, one for each DoModal: first a path without an extension, then
    // a cancel.
    script.Answer("/tmp/punkte");
    script.Cancel();
    CFileDialog save(FALSE, _T(".csv"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     _T("Excel (*.csv)|*.csv|Text (*.txt)|*.txt||"));
    ASSERT_EQ(save.DoModal(), IDOK);
    // The default extension was given with its dot, and the path still gets a single one.
    EXPECT_EQ(save.GetPathName(), _T("/tmp/punkte.csv"));
    EXPECT_EQ(save.GetFileExt(), _T("csv"));
    EXPECT_EQ(save.GetFileTitle(), _T("punkte"));
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    // The cancelled second run does not keep the path of the first.
    EXPECT_EQ(save.GetPathName(), _T(""));
    ASSERT_EQ(script.Dialogs().size(), 2u);
    EXPECT_FALSE(script.Dialogs()[0].open);
    EXPECT_EQ(script.Dialogs()[0].defaultExtension, ".csv");
    EXPECT_EQ(script.Dialogs()[0].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(script.Dialogs()[0].filter, "Excel (*.csv)|*.csv|Text (*.txt)|*.txt||");
}

} // namespace
