/*
 * Checks that debug output can be collected through a scoped capture, and that the system time
 * agrees with the UTC year and keeps its fields in range.
 */
#include "windows.h"
#include "winseam_debug.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(DebugOutput, CaptureCollectsTextsInOrderAndRestores) {
    {
        winseam::DebugCapture capture;
        OutputDebugStringA("one ");
        // A null text adds nothing and is not counted, so two calls remain.
        OutputDebugStringA(nullptr);
        OutputDebugStringA("two\n");
        EXPECT_EQ(capture.Text(), "one two\n");
        EXPECT_EQ(capture.Calls(), 2);
    }
    // After the capture is gone the default sink takes over again and must not crash.
    OutputDebugStringA("after capture\n");
}

TEST(SystemTime, IsUtcAndInRange) {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    EXPECT_EQ(st.wYear, tm.tm_year + 1900);
    EXPECT_GE(st.wMonth, 1);
    EXPECT_LE(st.wMonth, 12);
    EXPECT_LE(st.wHour, 23);
    EXPECT_LE(st.wMinute, 59);
    // 60 allows for a leap second.
    EXPECT_LE(st.wSecond, 60);
    EXPECT_LE(st.wMilliseconds, 999);
}
