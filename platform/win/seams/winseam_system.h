// What the system tells of itself, fixed for tests: the date and time, the
// user's locale and the version of Windows. Each object installs its answer
// for its lifetime and puts the real one back when it ends; objects of one
// kind do not nest. And the global memory blocks that are alive, which must
// be none after a test.
#pragma once

#include "windef.h"

#include <string>

namespace winseam {

// Global memory blocks allocated and not yet freed (GlobalAlloc, winbase.h).
int LiveGlobalMemory();

// Fixes the clock: GetSystemTime gives `utc` (which Set changes), and
// GetLocalTime that time moved by `localOffsetMinutes`.
class FixedClock {
public:
    explicit FixedClock(const SYSTEMTIME& utc, int localOffsetMinutes = 0);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void Set(const SYSTEMTIME& utc);
};

// Answers the user's locale name ("de_DE.UTF-8") in place of LC_ALL and LANG.
class UserLocale {
public:
    explicit UserLocale(const std::string& name);
    ~UserLocale();
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;
};

// Answers GetVersionExW and GetVersionExA with the given figures (no
// service-pack text) and counts the calls.
class OsVersionAnswer {
public:
    OsVersionAnswer(DWORD major, DWORD minor, DWORD build, DWORD platformId);
    ~OsVersionAnswer();
    OsVersionAnswer(const OsVersionAnswer&) = delete;
    OsVersionAnswer& operator=(const OsVersionAnswer&) = delete;
    int Calls() const;
};

} // namespace winseam
