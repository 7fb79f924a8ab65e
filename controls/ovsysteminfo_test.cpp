/*
 * Checks that CTestOsVersion asks the system once and reuses the answer through static state, and
 * that CMemoryStatus holds a snapshot that copies like a plain value.
 */
#include "ovmemorystatus.h"
#include "ovosversion.h"

#include "winseam_system.h"

#include <gtest/gtest.h>

namespace {

// Each test starts before the test has run.
class OsVersion : public testing::Test {
protected:
    // m_iValid is static and outlives each test. Setting it to 0 makes the next query ask again,
    // so that an answer scripted in one test does not reach another.
    void SetUp() override { CTestOsVersion::m_iValid = 0; }
    void TearDown() override { CTestOsVersion::m_iValid = 0; }
};

TEST_F(OsVersion, TheSystemIsAskedOnceAndReportsTheNtFamily) {
    winseam::OsVersionAnswer answer(6, 1, 0, VER_PLATFORM_WIN32_NT);
    const CTestOsVersion object; // constructing asks nothing
    EXPECT_EQ(answer.Calls(), 0);
    EXPECT_EQ(CTestOsVersion::IsWindowsNT(), 1);
    EXPECT_EQ(CTestOsVersion::IsWindowsNT(), 1);
    EXPECT_EQ(CTestOsVersion::IsWindows95(), 0);
    EXPECT_EQ(answer.Calls(), 1);
    EXPECT_EQ(CTestOsVersion::m_iValid, 1);
}

TEST_F(OsVersion, PlatformOneIsTheWindows95Family) {
    winseam::OsVersionAnswer answer(4, 10, 0, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(CTestOsVersion::IsWindows95(), 1);
    EXPECT_EQ(CTestOsVersion::IsWindowsNT(), 0);
}

TEST_F(OsVersion, ThisPlatformIsOfTheNtFamily) {
    EXPECT_EQ(CTestOsVersion::IsWindowsNT(), 1);
}

TEST(MemoryStatus, TheSnapshotIsTakenAtConstructionAndCopiedWhole) {
    CMemoryStatus status;
    EXPECT_EQ(status.m_MemStat.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_GT(status.m_MemStat.dwTotalPhys, 0u);
    // A real memory load is a percentage and never exceeds 100, so finding 123 in the copies
    // proves they took the source's fields and not a new snapshot.
    status.m_MemStat.dwMemoryLoad = 123;
    const CMemoryStatus copy(status);
    EXPECT_EQ(copy.m_MemStat.dwMemoryLoad, 123u);
    EXPECT_EQ(copy.m_MemStat.dwTotalVirtual, status.m_MemStat.dwTotalVirtual);
    CMemoryStatus assigned;
    assigned = copy;
    EXPECT_EQ(assigned.m_MemStat.dwMemoryLoad, 123u);
    assigned.DbgPrintf();
}

} // namespace
