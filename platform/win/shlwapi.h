// The version record that a library's DllGetVersion fills (as the stand-in
// comctl32 does, winbase.h). Not here: the rest of the shell's light API.
#pragma once

#include "windef.h"
#include "winerror.h"

struct DLLVERSIONINFO {
    DWORD cbSize; // the record's size, set by the caller
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
constexpr DWORD DLLVER_PLATFORM_WINDOWS = 1;
constexpr DWORD DLLVER_PLATFORM_NT = 2;
typedef HRESULT(CALLBACK* DLLGETVERSIONPROC)(DLLVERSIONINFO*);
