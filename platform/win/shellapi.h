// The shell: ShellExecute. While the seam of winseam_shell.h is installed every
// call is recorded and answered, and nothing runs (tests always install it).
// Otherwise the verb "open" (or none) with no parameters hands the file to
// xdg-open, and a file with parameters is started as a program found on the
// PATH with the parameters as its one argument; both without a shell, so no
// text is ever read as a command line. The directory and the show command are
// not used. Returns a value above 32 when the program started, SE_ERR_FNF
// when it could not be started, SE_ERR_NOASSOC for any other verb.
// Not here: the other shell functions.
#pragma once

#include "windef.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, int show);
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int show);
inline HINSTANCE ShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                              LPCWSTR directory, int show) {
    return ShellExecuteW(owner, verb, file, parameters, directory, show);
}
inline HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                              LPCSTR directory, int show) {
    return ShellExecuteA(owner, verb, file, parameters, directory, show);
}
