// The system clock and the clock seam.
#include "windows.h"
#include "winseam_system.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

// The seam's override. While active is false, the clock calls read the system clock and the other
// fields are not used.
struct FixedTime {
    bool active = false;
    SYSTEMTIME utc{};
    int localOffsetMinutes = 0;
};

// Guards g_fixed, which any thread asking for the time may read while a test changes it.
std::mutex g_clockMutex;
FixedTime g_fixed;

// tm counts years from 1900 and months from 0, SYSTEMTIME from 0 and 1: tm_year 99 and tm_mon 11
// become 1999 and 12.
void FromTm(const std::tm& tm, WORD ms, LPSYSTEMTIME out) {
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = ms;
}

// The fixed time moved by the offset, through the calendar of timegm.
void Shifted(const SYSTEMTIME& utc, int minutes, LPSYSTEMTIME out) {
    std::tm tm{};
    tm.tm_year = utc.wYear - 1900;
    tm.tm_mon = utc.wMonth - 1;
    tm.tm_mday = utc.wDay;
    tm.tm_hour = utc.wHour;
    // The minutes may leave the range 0 to 59; timegm carries them over. 23:50 on 31 December 1999
    // moved by 120 becomes minute 170 and comes out as 01:50 on 1 January 2000.
    tm.tm_min = utc.wMinute + minutes;
    tm.tm_sec = utc.wSecond;
    const std::time_t t = timegm(&tm);
    std::tm norm{};
    // Breaking the time down again also works out the weekday, so the wDayOfWeek given to the seam
    // has no effect, even with an offset of 0.
    gmtime_r(&t, &norm);
    FromTm(norm, utc.wMilliseconds, out);
}

// The current time, in UTC or local time; false when the seam answered.
bool Fixed(bool local, LPSYSTEMTIME out) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (!g_fixed.active) return false;
    Shifted(g_fixed.utc, local ? g_fixed.localOffsetMinutes : 0, out);
    return true;
}

void Now(bool local, LPSYSTEMTIME out) {
    // When Fixed returns true it has filled the output, and the system clock isn't read.
    if (!out || Fixed(local, out)) return;
    using namespace std::chrono;
    // Seconds and milliseconds come from one reading, so they can't straddle a change of second.
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (local)
        localtime_r(&secs, &tm);
    else
        gmtime_r(&secs, &tm);
    FromTm(tm, static_cast<WORD>(ms % 1000), out);
}

} // namespace

void GetSystemTime(LPSYSTEMTIME out) {
    Now(false, out);
}

void GetLocalTime(LPSYSTEMTIME out) {
    Now(true, out);
}

namespace winseam {

FixedClock::FixedClock(const SYSTEMTIME& utc, int localOffsetMinutes) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_fixed = {true, utc, localOffsetMinutes};
}

FixedClock::~FixedClock() {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    // Back to the system clock. There is one override for the whole program, so this ends it
    // whichever FixedClock set it.
    g_fixed = {};
}

void FixedClock::Set(const SYSTEMTIME& utc) {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    // Moves the time and keeps the local offset given to the constructor.
    g_fixed.utc = utc;
}

} // namespace winseam
