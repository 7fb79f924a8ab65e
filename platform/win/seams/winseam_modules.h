// The libraries that LoadLibrary finds, as tests see them: the stand-in
// comctl32 and what it answers. While a CommonControlsAnswer is installed the
// library answers DllGetVersion with its version, or fails as told: it is
// missing (LoadLibrary gives null), it lacks DllGetVersion (GetProcAddress
// gives null), or the call fails (E_FAIL). Without one it reports version
// 5.82, build 2900. The object puts the default back when it ends; objects do
// not nest.
#pragma once

#include "windef.h"

namespace winseam {

// References that LoadLibrary handed out and FreeLibrary has not given back.
int LoadedLibraries();

class CommonControlsAnswer {
public:
    enum class Fault { None, MissingLibrary, MissingFunction, FailedCall };
    CommonControlsAnswer(DWORD major, DWORD minor);
    explicit CommonControlsAnswer(Fault fault);
    ~CommonControlsAnswer();
    CommonControlsAnswer(const CommonControlsAnswer&) = delete;
    CommonControlsAnswer& operator=(const CommonControlsAnswer&) = delete;
    // How often DllGetVersion was called while installed.
    int Calls() const;
};

} // namespace winseam
