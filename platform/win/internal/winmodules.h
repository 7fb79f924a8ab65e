// Inside the window layer: the stand-in libraries behind LoadLibrary.
#pragma once

#include "windows.h"

#include <string>

namespace winimpl {

// The stand-in library of that file name (any folder, any ASCII case, with or
// without ".dll"), a new reference to it; null when there is none.
HMODULE LoadStandIn(std::u16string_view fileName);
// Whether the handle is a stand-in library with references left.
bool IsStandIn(HMODULE module);
// Gives a reference back; false for a handle that is no stand-in library.
bool FreeStandIn(HMODULE module);
// A function the library exports; null when it has no such function or the
// handle is no stand-in library.
FARPROC StandInProc(HMODULE module, const char* name);

} // namespace winimpl
