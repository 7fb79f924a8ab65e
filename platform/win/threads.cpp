// Threads behind handles: started suspended or at once, waited for with a
// timeout while calls sent to the waiting thread still run.
#include "winhandles.h"
#include "winqueue.h"

#include <chrono>
#include <condition_variable>
#include <thread>

namespace {

// What the thread and its handle both need. Each side holds it through a shared_ptr, because the
// thread may outlive the handle and the handle the thread. The mutex guards the fields, and the
// condition variable announces the id and the resume.
struct ThreadShared {
    std::mutex m;
    std::condition_variable cv;
    bool resumed = false;
    bool done = false;
    DWORD exitCode = STILL_ACTIVE;
    DWORD id = 0;
};

class ThreadObject : public winimpl::KernelObject {
public:
    explicit ThreadObject(std::shared_ptr<ThreadShared> shared) : m_shared(std::move(shared)) {}
    ~ThreadObject() override {
        if (!m_thread.joinable()) return;
        bool done = false;
        {
            std::lock_guard<std::mutex> lock(m_shared->m);
            done = m_shared->done;
        }
        // A thread that closes its own handle, or one still running, goes on alone.
        if (done && m_thread.get_id() != std::this_thread::get_id())
            m_thread.join();
        else
            m_thread.detach();
    }
    std::shared_ptr<ThreadShared> m_shared;
    std::thread m_thread;
};

void Body(std::shared_ptr<ThreadShared> shared, LPTHREAD_START_ROUTINE start, LPVOID parameter) {
    // Comes before the id is published, so whoever learns the id from CreateThread gets a thread
    // that has already passed this step.
    winimpl::EnsureQueue();
    {
        std::unique_lock<std::mutex> lock(shared->m);
        shared->id = GetCurrentThreadId();
        shared->cv.notify_all();
        // A suspended thread stops here, after giving its id and before any of the caller's code
        // runs.
        shared->cv.wait(lock, [&] { return shared->resumed; });
    }
    const DWORD result = start(parameter);
    // The thread's state is ended before done is set, so a waiter that sees the thread as finished
    // doesn't overtake this cleanup.
    winimpl::EndThreadState();
    {
        std::lock_guard<std::mutex> lock(shared->m);
        shared->exitCode = result;
        shared->done = true;
        shared->cv.notify_all();
    }
    // WaitForSingleObject sleeps in WaitForCalls and not on the condition variable, so it needs
    // this separate wake, sent after done is visible.
    winimpl::WakeAll();
}

std::shared_ptr<ThreadShared> SharedOf(HANDLE handle) {
    // A handle of another kind fails the cast and gives null like an unknown one. The returned
    // pointer keeps the state alive if the handle is closed meanwhile.
    auto* thread = dynamic_cast<ThreadObject*>(winimpl::LookupHandle(handle));
    return thread ? thread->m_shared : nullptr;
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto shared = std::make_shared<ThreadShared>();
    shared->resumed = !(flags & CREATE_SUSPENDED);
    auto object = std::make_unique<ThreadObject>(shared);
    object->m_thread = std::thread(Body, shared, start, parameter);
    {
        std::unique_lock<std::mutex> lock(shared->m);
        // An id of 0 means not started yet. The new thread fills it in even when suspended, so
        // this wait ends without ResumeThread.
        shared->cv.wait(lock, [&] { return shared->id != 0; });
        if (threadId) *threadId = shared->id;
    }
    return winimpl::RegisterHandle(std::move(object));
}

DWORD ResumeThread(HANDLE thread) {
    auto shared = SharedOf(thread);
    if (!shared) return static_cast<DWORD>(-1);
    std::lock_guard<std::mutex> lock(shared->m);
    // The previous suspend count: 1 for the first resume of a suspended thread, 0 for a running
    // one.
    const DWORD previous = shared->resumed ? 0 : 1;
    shared->resumed = true;
    shared->cv.notify_all();
    return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto shared = SharedOf(thread);
    if (!shared || !exitCode) return FALSE;
    std::lock_guard<std::mutex> lock(shared->m);
    *exitCode = shared->exitCode;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto shared = SharedOf(handle);
    if (!shared) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // A thread waiting for its own end would never return.
    if (shared->id == GetCurrentThreadId()) return WAIT_FAILED;
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Taken before the calls are run and done is checked; handing it to WaitForCalls lets a
        // wake that arrives in between be noticed instead of slept through.
        const unsigned mark = winimpl::WakeMark();
        // Runs calls sent to this thread; without it, a thread that sends to its waiter would
        // block forever, and the waiter with it.
        winimpl::RunSentCalls();
        {
            std::lock_guard<std::mutex> lock(shared->m);
            if (shared->done) return WAIT_OBJECT_0;
        }
        int wait = -1;
        if (milliseconds != INFINITE) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now())
                    .count();
            // Reached after the done check, so a timeout of 0 still reports a finished thread.
            if (left <= 0) return WAIT_TIMEOUT;
            wait = static_cast<int>(left);
        }
        winimpl::WaitForCalls(wait, mark);
    }
}
