/*
 * Finds out once per process which Windows platform it runs on and keeps the answer in static
 * flags that the objects share. Either query triggers the detection first.
 */
#include "ovosversion.h"

#include "windows.h"

int CTestOsVersion::m_iValid = 0;
int CTestOsVersion::m_iWindows95 = 0;
int CTestOsVersion::m_iWindowsNT = 0;

CTestOsVersion::CTestOsVersion() = default;

CTestOsVersion::CTestOsVersion(const CTestOsVersion&) {}

CTestOsVersion& CTestOsVersion::operator=(const CTestOsVersion&) {
    return *this;
}

CTestOsVersion::~CTestOsVersion() = default;

void CTestOsVersion::TestOsVersion() {
    if (m_iValid) return;
    OSVERSIONINFOW info{};
    // GetVersionExW needs the structure's size filled in before the call.
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    m_iValid = 1;
    m_iWindowsNT = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    m_iWindows95 = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

int CTestOsVersion::IsWindowsNT() {
    TestOsVersion();
    return m_iWindowsNT;
}

int CTestOsVersion::IsWindows95() {
    TestOsVersion();
    return m_iWindows95;
}
