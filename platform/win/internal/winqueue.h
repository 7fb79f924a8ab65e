// Inside the window layer: the message queue of each thread, calls that one
// thread runs for another, timers, focus and the message filter that the MFC
// layer installs.
#pragma once

#include "windows.h"

#include <functional>

namespace winimpl {

// Runs `call` on `thread`: at once when that is the calling thread, else in
// the owner's loop while the caller waits (running calls queued for itself
// meanwhile). A timeout (milliseconds, -1 for none) gives up a call that the
// owner has not taken yet. False when the thread has ended or the call was
// given up; `result` (may be null) gets the call's result.
bool RunOnThread(DWORD thread, std::function<LRESULT()> call, LRESULT* result, int timeoutMs);
// Makes the calling thread's queue, so that other threads can send and post
// to it (a thread gets one with its first window, or when this layer starts it).
void EnsureQueue();
// Runs what other threads queued for the calling thread; true when it ran any.
bool RunSentCalls();
// Waits until a message, a call, a wake after `mark` (WakeMark) or a due
// timer arrives for the calling thread, or `timeoutMs` (-1: no limit) passes.
unsigned WakeMark();
void WaitForInput(int timeoutMs, unsigned mark);
// The same for calls and wakes only (posted messages stay where they are).
void WaitForCalls(int timeoutMs, unsigned mark);
// Wakes every waiting thread (the manual clock moved, a dialog opened).
void WakeAll();
// Whether the thread is alive (has not ended).
bool ThreadAlive(DWORD thread);

// The calling thread's focus window.
HWND& ThreadFocus();
// Drops the timers of a window.
void KillTimersOf(HWND window);

// The timer clock in milliseconds.
ULONGLONG TimerNow();

// The filter every message loop of this layer offers a message first (the MFC
// layer's pre-translation); TRUE means handled.
using MessageFilter = BOOL (*)(MSG* msg);
void SetMessageFilter(MessageFilter filter);
// One message through the filter, then TranslateMessage and DispatchMessage.
void ProcessMessage(MSG& msg);

// Called when a thread's per-thread state ends (windows, focus, queue).
void EndThreadState();

} // namespace winimpl
