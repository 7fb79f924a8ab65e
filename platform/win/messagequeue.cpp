// The message queue of each thread: sent calls between threads, posted
// messages, paints, timers, focus and the loops' common steps.
#include "richedit.h"
#include "winqueue.h"
#include "winseam_messages.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>

namespace {

struct Queue;

// A call on its way to another thread. Result, done and ran are guarded by the mutex of the
// sender's queue, not the target's. Holding the sender by shared pointer keeps that mutex and its
// condition variable alive until the call is completed.
struct SentCall {
    std::function<LRESULT()> call;
    LRESULT result = 0;
    bool done = false;
    bool ran = false;
    std::shared_ptr<Queue> sender;
};

// The mutex guards the lists, the quit state, wakes and the change of alive. The fields inSend and
// last are used by the owning thread without it.
struct Queue {
    DWORD id = 0;
    std::mutex m;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentCall>> sent;
    bool alive = true;
    bool quit = false;
    int quitCode = 0;
    // Counts the calls of WakeAll; a waiter compares it with a mark taken earlier to see whether
    // it missed one.
    unsigned wakes = 0;
    int inSend = 0;
    MSG last{};
};

struct Registry {
    std::mutex m;
    std::map<DWORD, std::shared_ptr<Queue>> queues;
    // Starts at 1, so a thread id of 0 can mean that there is no owner.
    DWORD nextId = 1;
};

// Never deleted, because threads that end late still remove themselves from it.
Registry& R() {
    static Registry* registry = new Registry;
    return *registry;
}

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    DWORD thread;
    // A time on the scale of TimerNow, whichever clock that follows at the moment.
    ULONGLONG due;
};

struct Timers {
    std::mutex m;
    std::vector<Timer> list;
    UINT_PTR nextId = 0x7F00;
    // Both are atomic because TimerNow reads them without the mutex; it has to, being called in
    // places that already hold it.
    std::atomic<bool> manual{false};
    std::atomic<ULONGLONG> manualNow{0};
};

Timers& TM() {
    static Timers* timers = new Timers;
    return *timers;
}

std::mutex g_cursorMutex;
POINT g_cursorPos{0, 0};
winimpl::MessageFilter g_filter = nullptr;

DWORD NewThreadId() {
    std::lock_guard<std::mutex> lock(R().m);
    return R().nextId++;
}

// State of one thread, made when the thread first uses it. The destructor ends the queue when the
// thread exits, so senders are not left waiting.
struct ThreadHolder {
    DWORD id = NewThreadId();
    std::shared_ptr<Queue> queue;
    HWND focus = nullptr;
    HWND active = nullptr;
    BYTE keys[256] = {}; // 0x80 down, 0x01 toggled
    bool ended = false;
    ~ThreadHolder() { winimpl::EndThreadState(); }
};

thread_local ThreadHolder t_thread;

// Makes the queue at first use and registers it, after which other threads can find it by id.
std::shared_ptr<Queue> Mine() {
    if (!t_thread.queue) {
        auto q = std::make_shared<Queue>();
        q->id = t_thread.id;
        std::lock_guard<std::mutex> lock(R().m);
        R().queues[q->id] = q;
        t_thread.queue = q;
    }
    return t_thread.queue;
}

std::shared_ptr<Queue> QueueOf(DWORD thread) {
    // Asking for the calling thread makes its queue if needed; another thread without a queue
    // gives null.
    if (thread == t_thread.id) return Mine();
    std::lock_guard<std::mutex> lock(R().m);
    auto it = R().queues.find(thread);
    return it == R().queues.end() ? nullptr : it->second;
}

// Locks the sender's queue, so the caller must hold no queue lock that could be the same one. With
// ran false the sender learns that the target ended before the call was run.
void Complete(const std::shared_ptr<SentCall>& call, LRESULT result, bool ran) {
    std::lock_guard<std::mutex> lock(call->sender->m);
    call->result = result;
    call->ran = ran;
    call->done = true;
    call->sender->cv.notify_all();
}

DWORD OwnerOf(HWND window) {
    DWORD owner = 0;
    winimpl::With(window, [&](winimpl::Window& w) { owner = w.thread; });
    return owner;
}

bool Matches(const MSG& msg, HWND filter, UINT first, UINT last) {
    // A range of 0 to 0 lets every message pass.
    if (first || last)
        if (msg.message < first || msg.message > last) return false;
    // A window filter takes in the window's children as well.
    return !filter || msg.hwnd == filter || IsChild(filter, msg.hwnd);
}

bool NextPaint(MSG& out, HWND filter, bool remove) {
    const DWORD me = t_thread.id;
    for (HWND window : winimpl::WindowsOfThread(me)) {
        bool due = false;
        // The flags are copied out first, so IsWindowVisible is called after With has returned.
        winimpl::With(window,
                      [&](winimpl::Window& w) { due = w.invalid && !w.paintQueued && w.redraw; });
        if (!due || !IsWindowVisible(window)) continue;
        MSG msg{window, WM_PAINT, 0, 0, 0, {}};
        if (!Matches(msg, filter, WM_PAINT, WM_PAINT)) continue;
        // A window with this flag set is passed over, so one invalid area does not yield paint
        // messages without end. A look without removal leaves it unset.
        if (remove) winimpl::With(window, [](winimpl::Window& w) { w.paintQueued = true; });
        out = msg;
        return true;
    }
    return false;
}

// Timers have no queued messages: one is made when asked for, if the timer is due.
bool NextTimer(MSG& out, HWND filter, bool remove) {
    const ULONGLONG now = winimpl::TimerNow();
    std::lock_guard<std::mutex> lock(TM().m);
    for (Timer& t : TM().list) {
        if (t.thread != t_thread.id || t.due > now) continue;
        MSG msg{t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(now),
                {}};
        if (!Matches(msg, filter, WM_TIMER, WM_TIMER)) continue;
        // Counted from now and not from the old due time, so missed periods merge: with an elapse
        // of 10, due at 10 and fetched at 35, there is one message and the next is due at 45.
        if (remove) t.due = now + t.elapse;
        out = msg;
        return true;
    }
    return false;
}

// A key message taken from the queue moves the thread's keyboard state.
void TrackKey(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if ((!down && !up) || msg.wParam > 0xFF) return;
    BYTE& key = t_thread.keys[msg.wParam];
    // The toggle moves on the first press and not on repeats: 0x00 goes to 0x81, stays so while
    // held, drops to 0x01 on release, and the next press gives 0x80.
    if (down && !(key & 0x80)) key ^= 0x01;
    key = static_cast<BYTE>(down ? (key | 0x80) : (key & ~0x80));
}

// The next message of the calling thread, after running what was sent to it.
bool NextMessage(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    // Sent calls run before anything is fetched, even when the filter then finds no message. After
    // them come posted messages, quit, paints and timers.
    winimpl::RunSentCalls();
    auto q = Mine();
    MSG msg{};
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(q->m);
        for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
            if (!Matches(*it, filter, first, last)) continue;
            msg = *it;
            if (remove) q->posted.erase(it);
            found = true;
            break;
        }
        // Quit waits until no posted message matches. It ignores the window filter but respects a
        // range that leaves out WM_QUIT.
        if (!found && q->quit && (!first || (first <= WM_QUIT && WM_QUIT <= last))) {
            msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0, 0, {}};
            if (remove) q->quit = false;
            found = true;
        }
    }
    // Done after the queue's lock is released, since both take locks of their own. A paint goes
    // before a due timer.
    if (!found) found = NextPaint(msg, filter, remove) || NextTimer(msg, filter, remove);
    if (!found) return false;
    if (out) *out = msg;
    // A message that was just looked at changes neither the last message nor the keyboard state.
    if (remove) {
        q->last = msg;
        TrackKey(msg);
    }
    return true;
}

// Milliseconds until the next timer of the thread is due (-1 for none).
int UntilNextTimer() {
    std::lock_guard<std::mutex> lock(TM().m);
    // Waiting does not move the manual clock, so there is no time to wait for; Advance wakes the
    // waiters instead.
    if (TM().manual) return -1;
    const ULONGLONG now = winimpl::TimerNow();
    long long best = -1;
    for (const Timer& t : TM().list)
        if (t.thread == t_thread.id) {
            // A timer already overdue gives 0, so the wait ends at once.
            const long long left = t.due > now ? static_cast<long long>(t.due - now) : 0;
            if (best < 0 || left < best) best = left;
        }
    return static_cast<int>(best);
}

// Sleeps until a call is sent, WakeAll has run since seen was read or, with postedToo, a message
// or quit is there. A negative timeout waits without limit. It returns nothing, so the caller has
// to look again.
void Wait(int timeoutMs, bool postedToo, unsigned seen) {
    auto q = Mine();
    std::unique_lock<std::mutex> lock(q->m);
    auto ready = [&] {
        return !q->sent.empty() || q->wakes != seen ||
               (postedToo && (!q->posted.empty() || q->quit));
    };
    if (timeoutMs < 0)
        q->cv.wait(lock, ready);
    else
        q->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}

} // namespace

namespace winimpl {

// Runs call on the given thread and waits for its result. False means it did not run: no such
// queue, a thread that ended, or a timeout before it was started.
bool RunOnThread(DWORD thread, std::function<LRESULT()> call, LRESULT* result, int timeoutMs) {
    // Run directly, since a call queued to oneself is of no use while waiting.
    if (thread == t_thread.id) {
        const LRESULT r = call();
        if (result) *result = r;
        return true;
    }
    auto target = QueueOf(thread);
    if (!target) return false;
    auto me = Mine();
    auto sent = std::make_shared<SentCall>();
    sent->call = std::move(call);
    sent->sender = me;
    {
        std::lock_guard<std::mutex> lock(target->m);
        // Tested under the lock that EndThreadState uses to clear the flag and take the list, so a
        // call is either refused here or completed there.
        if (!target->alive) return false;
        target->sent.push_back(sent);
        target->cv.notify_all();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Calls sent to this thread are served while it waits; otherwise two threads sending to
        // each other would both wait forever.
        RunSentCalls();
        std::unique_lock<std::mutex> lock(me->m);
        if (sent->done) break;
        const bool expired = timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline;
        if (expired) {
            std::lock_guard<std::mutex> targetLock(target->m);
            auto& list = target->sent;
            const auto it = std::find(list.begin(), list.end(), sent);
            // Still in the list means not yet started, so it can be withdrawn. Once the target has
            // taken it, the sender waits for the end despite the timeout, because the call may use
            // data on the sender's stack.
            if (it != list.end()) {
                list.erase(it);
                SetLastError(ERROR_TIMEOUT);
                return false;
            }
        }
        auto ready = [&] { return sent->done || !me->sent.empty(); };
        // After the deadline wait_until would return at once and the loop would spin, so the wait
        // for a started call has no limit.
        if (timeoutMs < 0 || expired)
            me->cv.wait(lock, ready);
        else
            me->cv.wait_until(lock, deadline, ready);
    }
    if (result) *result = sent->result;
    return sent->ran;
}

void EnsureQueue() {
    Mine();
}

// Each call runs without the queue's lock, so it may send, post or wait itself. Calls that arrive
// meanwhile are run too before the loop ends.
bool RunSentCalls() {
    auto q = Mine();
    bool any = false;
    for (;;) {
        std::shared_ptr<SentCall> call;
        {
            std::lock_guard<std::mutex> lock(q->m);
            if (q->sent.empty()) break;
            call = q->sent.front();
            q->sent.pop_front();
        }
        // A count and not a flag, since a call may itself wait and serve further calls.
        ++q->inSend;
        const LRESULT r = call->call();
        --q->inSend;
        Complete(call, r, true);
        any = true;
    }
    return any;
}

// The timeout is cut to the next timer: -1 with a timer due in 20 ms waits 20. The mark has to be
// read before the caller looks for work; a wake in between then ends the wait at once.
void WaitForInput(int timeoutMs, unsigned mark) {
    const int timer = UntilNextTimer();
    if (timer >= 0 && (timeoutMs < 0 || timer < timeoutMs)) timeoutMs = timer;
    Wait(timeoutMs, true, mark);
}

unsigned WakeMark() {
    auto q = Mine();
    std::lock_guard<std::mutex> lock(q->m);
    return q->wakes;
}

// Posted messages and quit do not end this wait, and timers do not shorten it.
void WaitForCalls(int timeoutMs, unsigned mark) {
    Wait(timeoutMs, false, mark);
}

void WakeAll() {
    // The queues are copied first, so the registry's lock is not held while each queue is locked.
    std::vector<std::shared_ptr<Queue>> all;
    {
        std::lock_guard<std::mutex> lock(R().m);
        for (auto& entry : R().queues)
            all.push_back(entry.second);
    }
    for (auto& q : all) {
        std::lock_guard<std::mutex> lock(q->m);
        ++q->wakes;
        q->cv.notify_all();
    }
}

bool ThreadAlive(DWORD thread) {
    auto q = QueueOf(thread);
    return q && q->alive;
}

// Gives the calling thread's own focus variable, so writing to it sends no focus messages.
HWND& ThreadFocus() {
    return t_thread.focus;
}

void KillTimersOf(HWND window) {
    std::lock_guard<std::mutex> lock(TM().m);
    auto& list = TM().list;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Timer& t) { return t.window == window; }),
               list.end());
}

ULONGLONG TimerNow() {
    if (TM().manual) return TM().manualNow;
    using namespace std::chrono;
    return static_cast<ULONGLONG>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetMessageFilter(MessageFilter filter) {
    g_filter = filter;
}

void ProcessMessage(MSG& msg) {
    // A filter that returns true has dealt with the message, which is then neither translated nor
    // dispatched.
    if (g_filter && g_filter(&msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Closes the queue first, so that nothing more is accepted, then releases the waiting senders, and
// after that drops windows, timers and the registry entry.
void EndThreadState() {
    // Makes a second call harmless, such as the one from the thread's destructor after an earlier
    // explicit end.
    if (t_thread.ended) return;
    t_thread.ended = true;
    const DWORD me = t_thread.id;
    std::deque<std::shared_ptr<SentCall>> pending;
    if (auto q = t_thread.queue) {
        std::lock_guard<std::mutex> lock(q->m);
        q->alive = false;
        pending.swap(q->sent);
    }
    // Done without this queue's lock, as Complete locks the queue of each sender.
    for (auto& call : pending)
        Complete(call, 0, false);
    DropWindowsOfThread(me);
    {
        std::lock_guard<std::mutex> lock(TM().m);
        auto& list = TM().list;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Timer& t) { return t.thread == me; }),
                   list.end());
    }
    std::lock_guard<std::mutex> lock(R().m);
    R().queues.erase(me);
    t_thread.focus = nullptr;
}

} // namespace winimpl

DWORD GetCurrentThreadId() {
    // A number from the registry's own count, not the operating system's id.
    return t_thread.id;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD owner = OwnerOf(window);
    // A window without an owner gives 0 and nothing is sent.
    if (!owner) return 0;
    // The window procedure is looked up when the call runs, on the owner's thread, so a window
    // gone by then gives 0. It is called after With has returned.
    auto call = [=]() -> LRESULT {
        WNDPROC proc = nullptr;
        winimpl::With(window, [&](winimpl::Window& w) { proc = w.proc; });
        return proc ? proc(window, message, wParam, lParam) : 0;
    };
    if (owner == t_thread.id) return call();
    LRESULT result = 0;
    // Waits without a timeout; if the thread ends first, the result stays 0.
    winimpl::RunOnThread(owner, call, &result, -1);
    return result;
}

// Converts between the caller's UTF-8 and the window's UTF-16, then goes through SendMessageW.
// Messages not listed in the switch pass unchanged.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto wideText = [&]() {
        const int n = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
        std::u16string text(static_cast<size_t>(n) + 1, u'\0');
        const int got = static_cast<int>(
            SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
        // Cut to what was really copied, as the text may have changed since its length was asked.
        text.resize(static_cast<size_t>(std::max(0, got)));
        return winimpl::Utf16ToUtf8(text);
    };
    auto entryText = [&]() {
        const auto n = static_cast<int>(SendMessageW(window, CB_GETLBTEXTLEN, wParam, 0));
        if (n < 0) return std::string();
        std::u16string text(static_cast<size_t>(n) + 1, u'\0');
        SendMessageW(window, CB_GETLBTEXT, wParam, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(n));
        return winimpl::Utf16ToUtf8(text);
    };
    switch (message) {
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
        // Asked first because entryText returns an empty string for a missing entry, which would
        // look like an empty one.
        if (SendMessageW(window, CB_GETLBTEXTLEN, wParam, 0) < 0) return CB_ERR;
        const std::string text = entryText();
        if (message == CB_GETLBTEXTLEN) return static_cast<LRESULT>(text.size());
        if (!lParam) return CB_ERR;
        // No size comes with this message: the buffer must hold the length given by
        // CB_GETLBTEXTLEN plus the terminator.
        return winimpl::CopyText(text, reinterpret_cast<LPSTR>(lParam),
                                 static_cast<int>(text.size()) + 1);
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING:
    case WM_SETTEXT:
    case EM_REPLACESEL: {
        const std::u16string text =
            winimpl::Utf8ToUtf16(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        // The converted text lives until the send returns, which is long enough because sending
        // waits for the window procedure.
        return SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT:
        return winimpl::CopyText(wideText(), reinterpret_cast<LPSTR>(lParam),
                                 static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(wideText().size());
    case EM_FORMATRANGE:
        return winimpl::FormatRangeAnsi(window, wParam, lParam);
    default:
        return SendMessageW(window, message, wParam, lParam);
    }
}

namespace {

BOOL PostTo(const std::shared_ptr<Queue>& q, const MSG& msg) {
    if (!q) return FALSE;
    std::lock_guard<std::mutex> lock(q->m);
    // A thread that has ended refuses messages, so posting reports FALSE instead of losing them.
    if (!q->alive) return FALSE;
    q->posted.push_back(msg);
    q->cv.notify_all();
    return TRUE;
}

// Time and cursor position are those of the posting, not of the later fetch.
MSG Posted(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{window, message, wParam, lParam, static_cast<DWORD>(winimpl::TimerNow()), {}};
    std::lock_guard<std::mutex> lock(g_cursorMutex);
    msg.pt = g_cursorPos;
    return msg;
}

} // namespace

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window) return PostTo(Mine(), Posted(nullptr, message, wParam, lParam));
    const DWORD owner = OwnerOf(window);
    if (!owner) return FALSE;
    return PostTo(QueueOf(owner), Posted(window, message, wParam, lParam));
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostTo(QueueOf(threadId), Posted(nullptr, message, wParam, lParam));
}

void PostQuitMessage(int exitCode) {
    auto q = Mine();
    std::lock_guard<std::mutex> lock(q->m);
    // Quit is a flag and not a queued message, so messages posted earlier or later are still
    // fetched first; a second call just replaces the code.
    q->quit = true;
    q->quitCode = exitCode;
    q->cv.notify_all();
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last) {
    MSG m{};
    for (;;) {
        // Read before looking for a message, so that a WakeAll between the look and the wait is
        // not lost.
        const unsigned mark = winimpl::WakeMark();
        if (NextMessage(&m, window, first, last, true)) break;
        winimpl::WaitForInput(-1, mark);
    }
    if (msg) *msg = m;
    return m.message != WM_QUIT;
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    return NextMessage(msg, window, first, last, (remove & PM_REMOVE) != 0);
}

// Makes a WM_CHAR for Return, Escape, Tab and Backspace; other keys give FALSE and no character.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    WCHAR ch = 0;
    switch (msg->wParam) {
    case VK_RETURN:
        ch = u'\r';
        break;
    case VK_ESCAPE:
        ch = 27;
        break;
    case VK_TAB:
        ch = u'\t';
        break;
    case VK_BACK:
        ch = 8;
        break;
    default:
        return FALSE;
    }
    auto q = Mine();
    std::lock_guard<std::mutex> lock(q->m);
    MSG charMsg = *msg;
    charMsg.message = WM_CHAR;
    charMsg.wParam = ch;
    // Put at the front, so the character follows its key press before anything already posted.
    q->posted.push_front(charMsg);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a procedure calls it directly and does not reach the window procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
    const MSG& last = Mine()->last;
    return MAKELONG(static_cast<WORD>(last.pt.x), static_cast<WORD>(last.pt.y));
}

LONG GetMessageTime() {
    return static_cast<LONG>(Mine()->last.time);
}

// The state follows the key messages this thread has removed from its queue, so it matches the
// message being handled. A held key sets the sign bit.
SHORT GetKeyState(int key) {
    if (key < 0 || key > 0xFF) return 0;
    const BYTE state = t_thread.keys[key];
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

BOOL InSendMessage() {
    return Mine()->inSend > 0;
}

BOOL SetCursorPos(int x, int y) {
    std::lock_guard<std::mutex> lock(g_cursorMutex);
    g_cursorPos = {x, y};
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    std::lock_guard<std::mutex> lock(g_cursorMutex);
    *point = g_cursorPos;
    return TRUE;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    DWORD thread = t_thread.id;
    if (window) {
        // The timer belongs to the window's thread, whichever thread sets it.
        thread = OwnerOf(window);
        if (!thread) return 0;
    }
    std::lock_guard<std::mutex> lock(TM().m);
    // Without a window the id given is ignored and a new one is assigned, the first being 0x7F01.
    if (!window) id = ++TM().nextId;
    auto& list = TM().list;
    // Setting a timer that exists replaces it and starts its period afresh.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Timer& t) { return t.window == window && t.id == id; }),
               list.end());
    list.push_back({window, id, elapse, proc, thread, winimpl::TimerNow() + elapse});
    // 0 reports failure, so a window's timer with id 0 returns 1; it is still stored, and killed,
    // under 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    std::lock_guard<std::mutex> lock(TM().m);
    auto& list = TM().list;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Timer& t) { return t.window == window && t.id == id; }),
               list.end());
    return list.size() != before;
}

HWND SetFocus(HWND window) {
    if (window) {
        bool ok = false;
        winimpl::With(window, [&](winimpl::Window& w) {
            // Focus belongs to a thread, so a window of another thread is refused, as is one that
            // is disabled or being destroyed.
            ok = w.thread == t_thread.id && !(w.style & WS_DISABLED) && !w.destroying;
        });
        if (!ok) return nullptr;
    }
    HWND old = GetFocus();
    if (old == window) return old;
    // Set before any message goes out, so GetFocus gives the new window inside the handlers.
    t_thread.focus = window;
    if (old) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The handler of WM_KILLFOCUS may have moved the focus on, in which case this window is not
    // told that it has it.
    if (window && t_thread.focus == window)
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    // A window that no longer exists is forgotten at the next question.
    if (t_thread.focus && !IsWindow(t_thread.focus)) t_thread.focus = nullptr;
    return t_thread.focus;
}

HWND GetActiveWindow() {
    if (t_thread.active && !IsWindow(t_thread.active)) t_thread.active = nullptr;
    return t_thread.active;
}

HWND SetActiveWindow(HWND window) {
    HWND old = GetActiveWindow();
    if (window && OwnerOf(window) != t_thread.id) return nullptr;
    t_thread.active = window;
    return old;
}

namespace winseam {

int PumpMessages() {
    int handled = 0;
    // The limit ends the loop even when handlers keep posting new messages.
    for (int guard = 0; guard < 100000; ++guard) {
        // One round of sent calls counts as one, however many there were.
        if (winimpl::RunSentCalls()) {
            ++handled;
            continue;
        }
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
        if (msg.message == WM_QUIT) {
            // The quit was removed by the peek and is set again, so the loop outside this one
            // still ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        winimpl::ProcessMessage(msg);
        ++handled;
    }
    return handled;
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const unsigned mark = winimpl::WakeMark();
        PumpMessages();
        // Tested after each pumping and before the time, so even a timeout of 0 pumps and tests
        // once.
        if (condition()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        // Waits at most 50 ms at a time, so a condition that changes without waking this thread is
        // still noticed.
        winimpl::WaitForInput(static_cast<int>(std::min<long long>(left, 50)), mark);
    }
}

ManualTimers::ManualTimers() {
    std::lock_guard<std::mutex> lock(TM().m);
    TM().manual = true;
    TM().manualNow = 0;
    for (Timer& t : TM().list)
        t.due = t.elapse;
}

ManualTimers::~ManualTimers() {
    std::lock_guard<std::mutex> lock(TM().m);
    TM().manual = false;
    // Read after manual is cleared, so it is the real clock; timers restart their periods from it.
    const ULONGLONG now = winimpl::TimerNow();
    for (Timer& t : TM().list)
        t.due = now + t.elapse;
}

void ManualTimers::Advance(DWORD milliseconds) {
    // A timer of 100 ms fires once after an advance by 250, not twice, and is next due at 350.
    TM().manualNow += milliseconds;
    winimpl::WakeAll();
}

ULONGLONG ManualTimers::Now() const {
    return TM().manualNow;
}

} // namespace winseam
