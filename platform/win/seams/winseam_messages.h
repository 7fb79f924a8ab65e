// The windows alive, the message pump and the timer clock as tests and the host drive them: the
// pump runs what is pending for the calling thread without waiting, and the
// manual clock lets timers fire only when a test moves it. ManualTimers
// installs its clock for its lifetime and puts the real one back when it
// ends; manual clocks do not nest. And windows of a class that cannot be made.
#pragma once

#include "windef.h"

#include <functional>
#include <string>

namespace winseam {

// Windows made and not yet destroyed, of every thread.
int LiveWindows();

// Runs everything pending for the calling thread without waiting: calls sent
// by other threads, posted messages (offered to the MFC layer's
// pre-translation first, then translated and dispatched), paints of invalid
// windows and due timers. Returns how many it handled. A host calls it before
// each command-line answer; tests call it after posting input. WM_QUIT stays
// queued and ends the pump.
int PumpMessages();
// Pumps until `condition` holds or `timeoutMs` (real time) has passed; true
// when the condition held. It returns as soon as the condition holds.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs);

// Makes every window of the class (a name as CreateWindowEx takes it) fail to be made for the
// lifetime of the object, as when the system has no room for another window: CreateWindowEx
// gives null with ERROR_NOT_ENOUGH_MEMORY and sends no message. Objects of this kind do not
// nest.
class WindowCreationFailure {
public:
    explicit WindowCreationFailure(const std::u16string& className);
    ~WindowCreationFailure();
    WindowCreationFailure(const WindowCreationFailure&) = delete;
    WindowCreationFailure& operator=(const WindowCreationFailure&) = delete;
};

// Makes the timer clock a manual one, starting at 0, for the lifetime of the
// object: timers fire only after Advance has moved the clock past them (their
// intervals are counted anew from 0).
class ManualTimers {
public:
    ManualTimers();
    ~ManualTimers();
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;
    void Advance(DWORD milliseconds);
    ULONGLONG Now() const;
};

} // namespace winseam
