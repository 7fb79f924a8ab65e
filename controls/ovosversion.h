// The Windows platform family, asked once per process: platform id 2 is the
// NT family (which this platform reports), 1 the Windows 95 family. Both
// modules export the class.
#pragma once

#include "ovexport.h"

class OV_EXPORT CTestOsVersion {
public:
    // Construction and assignment do not run the test.
    CTestOsVersion();
    CTestOsVersion(const CTestOsVersion& other);
    CTestOsVersion& operator=(const CTestOsVersion& other); // does nothing
    virtual ~CTestOsVersion();

    // Asks the system unless the test has run (m_iValid).
    static void TestOsVersion();
    static int IsWindowsNT();
    static int IsWindows95();

    static int m_iValid;     // 1 once the test has run
    static int m_iWindows95; // platform id 1
    static int m_iWindowsNT; // platform id 2
};
