/*
 * Checks the window layer through the calls a Windows program makes: destruction, focus, text,
 * geometry, timers, peeking, and sends and waits across threads. The test windows share a window
 * procedure that writes lifetime, focus, timer and paint messages into a log, and tests compare
 * that log with the expected order. The log belongs to the fixture and is reached through a global
 * pointer, set before a test and cleared after it. Timer tests create a manual clock before the
 * timer, then advance it and pump. Thread tests learn from the answer to WM_USER which thread ran
 * the procedure.
 */
#include "afxstr.h"
#include "testwindows.h"
#include "windows.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A window procedure has no access to the fixture, so the log is reached from here. The pointer is
// null outside a test and is used without a check, so a window must not receive a logged message
// after TearDown.
NotificationLog* g_log = nullptr;

// Logs the lifetime messages with the window's text.
LRESULT CALLBACK LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WCHAR text[32] = {};
    // The default procedure is called directly, because asking by a message to the window would
    // enter this procedure again. The text is read before the switch, while the window still has
    // it even in WM_NCDESTROY.
    DefWindowProcW(window, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text));
    const std::string name = std::string(CStringA(CStringW(text)).GetString());
    switch (message) {
    case WM_DESTROY:
        g_log->Add("destroy " + name);
        break;
    case WM_NCDESTROY:
        g_log->Add("ncdestroy " + name);
        break;
    case WM_SETFOCUS:
        g_log->Add("setfocus " + name);
        break;
    case WM_KILLFOCUS:
        g_log->Add("killfocus " + name);
        break;
    case WM_TIMER:
        g_log->Add("timer " + name + " " + std::to_string(wParam));
        break;
    case WM_PAINT:
        g_log->Add("paint " + name);
        break;
    case WM_USER:
        // Answers with the id of the thread that runs the procedure. The id is never 0, so a
        // result of 0 from SendMessageW shows that the procedure did not run.
        return static_cast<LRESULT>(GetCurrentThreadId());
    default:
        break;
    }
    // The logged messages come here too, so logging does not replace their default handling.
    return DefWindowProcW(window, message, wParam, lParam);
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &m_log;
        // The static makes the registration run once per process. A second RegisterClassW with the
        // same name would fail, and with it the second test's SetUp.
        static const bool registered = [] {
            WNDCLASSW c{};
            c.lpfnWndProc = LoggingProc;
            c.lpszClassName = u"TestLogging";
            return RegisterClassW(&c) != 0;
        }();
        ASSERT_TRUE(registered);
    }
    void TearDown() override { g_log = nullptr; }
    // The style counts only when there is a parent; without one the window is a popup. The caller
    // owns the window and has to destroy it before the test ends.
    static HWND Make(const char16_t* name, HWND parent = nullptr, DWORD style = WS_CHILD) {
        return CreateWindowExW(0, u"TestLogging", name, parent ? style : WS_POPUP, 10, 20, 100, 50,
                               parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }
    NotificationLog m_log;
};

TEST_F(Windows, DestroyingSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
    HWND top = Make(u"top");
    HWND a = Make(u"a", top);
    Make(u"a1", a);
    Make(u"b", top);
    ASSERT_TRUE(DestroyWindow(top));
    // The tree is top with a and b, and a1 below a. WM_DESTROY reaches the whole tree, parents
    // first, before the first WM_NCDESTROY; the second round is the exact reverse of the first.
    const std::vector<std::string> expected = {"destroy top", "destroy a",    "destroy a1",
                                               "destroy b",   "ncdestroy b",  "ncdestroy a1",
                                               "ncdestroy a", "ncdestroy top"};
    EXPECT_EQ(m_log.Take(), expected);
    // No call named this window; its handle died with its parent.
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(Windows, ADestroyedHandleIsRefusedAndNeverReused) {
    HWND first = Make(u"first");
    DestroyWindow(first);
    // Created after the first one is gone, when a freed handle value could be handed out again.
    HWND second = Make(u"second");
    EXPECT_NE(first, second);
    // Clears the thread's error, so that the code read below must come from SetWindowTextW.
    SetLastError(0);
    EXPECT_FALSE(SetWindowTextW(first, u"x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The question mark shows that the failing call still writes the terminator; an empty buffer
    // would prove nothing.
    WCHAR text[8] = {u'?'};
    EXPECT_EQ(GetWindowTextW(first, text, 8), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(SendMessageW(first, WM_USER, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(first));
    DestroyWindow(second);
}

TEST_F(Windows, FocusMovesWithKillFocusBeforeSetFocus) {
    HWND top = Make(u"top");
    HWND a = Make(u"a", top);
    HWND b = Make(u"b", top);
    SetFocus(a);
    // Drops the entries made by creation and by the first focus change, so the comparison below
    // sees just the move from a to b.
    m_log.Take();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"killfocus a", "setfocus b"}));
    EnableWindow(b, FALSE); // a disabled window loses the focus and cannot get it
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(b), nullptr);
    DestroyWindow(top);
}

TEST_F(Windows, TextsConvertBetweenWidthsWithoutCuttingACharacter) {
    HWND w = Make(u"");
    // The text is M, a and a sharp s of two UTF-8 bytes: 4 bytes in the A form, 3 units in the W
    // form.
    SetWindowTextA(w, "Ma\xC3\x9F");
    WCHAR wide[8] = {};
    EXPECT_EQ(GetWindowTextW(w, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide), u"Ma\u00DF");
    EXPECT_EQ(GetWindowTextLengthA(w), 4);
    char narrow[4] = {};
    EXPECT_EQ(GetWindowTextA(w, narrow, 4), 2); // the two bytes of the sharp s do not fit
    EXPECT_STREQ(narrow, "Ma");
    DestroyWindow(w);
}

TEST_F(Windows, ChildGeometryFollowsTheFixedFrameSizes) {
    // WS_CAPTION brings a dialog frame of 3 on every side and a caption of 19, so 300 by 200
    // leaves a client area of 294 by 175.
    HWND top = CreateWindowExW(0, u"TestLogging", u"top", WS_POPUP | WS_CAPTION, 100, 100, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(WS_EX_CLIENTEDGE, u"TestLogging", u"c", WS_CHILD | WS_BORDER, 10,
                                 20, 50, 30, top, nullptr, nullptr, nullptr);
    RECT client{};
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 300 - 2 * 3);
    EXPECT_EQ(client.bottom, 200 - 2 * 3 - 19);
    RECT r{};
    GetWindowRect(child, &r);
    // A child's position counts from the parent's client area: 100 + 3 + 10 = 113 across and 100 +
    // 3 + 19 + 20 = 142 down.
    EXPECT_EQ(r.left, 100 + 3 + 10);
    EXPECT_EQ(r.top, 100 + 3 + 19 + 20);
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 50 - 2 * 3); // border and client edge
    POINT p{r.left, r.top};
    ScreenToClient(child, &p);
    // The window's corner lies outside its own client area by the frame width, 1 for the border
    // and 2 for the client edge.
    EXPECT_EQ(p.x, -3);
    // With size and position held, nothing but the frame change is left to count.
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
    EXPECT_EQ(winseam::PaintCountsOf(child).frameChanges, 1);
    DestroyWindow(top);
}

TEST_F(Windows, TimersFireWhenTheManualClockPassesThem) {
    winseam::ManualTimers clock;
    HWND w = Make(u"w");
    SetTimer(w, 1, 500, nullptr);
    winseam::PumpMessages();
    // One millisecond short of the 500 ms period, to pin the exact moment at which the timer falls
    // due.
    clock.Advance(499);
    winseam::PumpMessages();
    EXPECT_TRUE(m_log.Take().empty());
    clock.Advance(1);
    winseam::PumpMessages();
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"timer w 1"});
    clock.Advance(1500); // overdue timers give one message
    winseam::PumpMessages();
    EXPECT_EQ(m_log.Take().size(), 1u);
    KillTimer(w, 1);
    clock.Advance(1000);
    winseam::PumpMessages();
    EXPECT_TRUE(m_log.Take().empty());
    DestroyWindow(w);
}

TEST_F(Windows, APaintAndADueTimerPendingTogetherAreServedPaintFirst) {
    winseam::ManualTimers clock;
    // Both orders are tried, so the expected result cannot come from the order in which the two
    // fell due.
    for (const bool timerFirst : {true, false}) {
        SCOPED_TRACE(timerFirst ? "the timer fell due first" : "the window was invalidated first");
        HWND w = CreateWindowExW(0, u"TestLogging", u"w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
        SetTimer(w, 1, 100, nullptr);
        winseam::PumpMessages(); // the first paint
        m_log.Take();
        if (!timerFirst) InvalidateRect(w, nullptr, FALSE);
        clock.Advance(100);
        if (timerFirst) InvalidateRect(w, nullptr, FALSE);
        winseam::PumpMessages();
        EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"paint w", "timer w 1"}));
        KillTimer(w, 1);
        DestroyWindow(w);
    }
}

// A peek for a range of messages takes only those: a pending paint and a due timer stay for a
// later peek that asks for them.
TEST_F(Windows, APeekForARangeOfMessagesLeavesPaintsAndTimersOutsideIt) {
    winseam::ManualTimers clock;
    HWND w = CreateWindowExW(0, u"TestLogging", u"w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr, nullptr, nullptr);
    SetTimer(w, 1, 100, nullptr);
    clock.Advance(100);
    // Posted last, after the paint and the timer are already pending, and still the one message
    // that the key range returns.
    PostMessageW(w, WM_CHAR, 27, 0);
    MSG msg{};
    std::vector<UINT> keys;
    while (PeekMessageW(&msg, w, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        keys.push_back(msg.message);
    EXPECT_EQ(keys, std::vector<UINT>{WM_CHAR});
    // PM_NOREMOVE just looks.
    EXPECT_TRUE(PeekMessageW(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    EXPECT_TRUE(PeekMessageW(&msg, w, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    KillTimer(w, 1);
    DestroyWindow(w);
}

// A worker with a window and a message loop until WM_QUIT.
class Worker {
public:
    Worker() {
        m_thread = CreateThread(nullptr, 0, &Worker::Run, this, 0, &m_id);
        // The window is created on the other thread, so the constructor pumps until it exists, for
        // at most ten seconds. After that, Window() can be used at once.
        winseam::PumpUntil([&] { return IsWindow(m_window.load()); }, 10000);
    }
    ~Worker() {
        // WM_QUIT ends the GetMessageW loop in Run. The wait comes before the members go, because
        // the thread works on this object.
        PostThreadMessageW(m_id, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
    }
    HWND Window() const { return m_window; }
    DWORD Id() const { return m_id; }

private:
    static DWORD WINAPI Run(LPVOID self) {
        auto* me = static_cast<Worker*>(self);
        me->m_window = CreateWindowExW(0, u"TestLogging", u"worker", WS_POPUP, 0, 0, 10, 10,
                                       nullptr, nullptr, nullptr, nullptr);
        MSG msg{};
        while (GetMessageW(&msg, nullptr, 0, 0))
            DispatchMessageW(&msg);
        // Returns without destroying the window; its removal is left to the end of the thread.
        return 0;
    }
    HANDLE m_thread = nullptr;
    DWORD m_id = 0;
    // Written by the worker and polled by the creator, hence atomic.
    std::atomic<HWND> m_window{nullptr};
};

TEST_F(Windows, AMessageSentToAnotherThreadRunsInItsLoopWhileTheSenderWaits) {
    Worker worker;
    EXPECT_EQ(static_cast<DWORD>(SendMessageW(worker.Window(), WM_USER, 0, 0)), worker.Id());
    EXPECT_FALSE(DestroyWindow(worker.Window())); // only the owner may
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(Windows, AThreadThatEndsTakesItsWindowsWithIt) {
    HWND window = nullptr;
    {
        Worker worker;
        window = worker.Window();
        ASSERT_TRUE(IsWindow(window));
    }
    // Worker's destructor has waited for the thread by now, so the window must be gone.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
}

DWORD WINAPI SendToCreator(LPVOID window) {
    // The answer becomes the thread's exit code, which the waiting test can read.
    return static_cast<DWORD>(SendMessageW(static_cast<HWND>(window), WM_USER, 0, 0));
}

TEST_F(Windows, AThreadWaitingForAWorkerRunsWhatTheWorkerSendsIt) {
    HWND mine = Make(u"mine");
    HANDLE thread = CreateThread(nullptr, 0, &SendToCreator, mine, 0, nullptr);
    // The worker cannot end before this thread answers its message, so the wait itself has to
    // serve that message or it would time out.
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, GetCurrentThreadId());
    CloseHandle(thread);
    DestroyWindow(mine);
}

DWORD WINAPI ReturnSeven(LPVOID) {
    return 7;
}

TEST_F(Windows, ASuspendedThreadStartsAtResumeAndKeepsItsHandleAfterItEnds) {
    HANDLE thread = CreateThread(nullptr, 0, &ReturnSeven, nullptr, CREATE_SUSPENDED, nullptr);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    // A suspended thread has not run yet and counts as still active.
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    // ResumeThread returns the suspend count from before the call, so 1 means that the thread
    // starts now.
    EXPECT_EQ(ResumeThread(thread), 1u);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
}

} // namespace
