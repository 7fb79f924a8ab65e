// The prompt helpers that only the first module has: a real and a keyword with a default, and
// the host's main window and its focus. Nothing here throws; results are the host's codes.
#pragma once

#include "acuiprompt.h"

// "%s <%f> " with the current value; true with the new value on RTNORM; false (value kept) for
// any other answer, an empty one included, and for a null value.
bool GetRealWithDefault(const CString& prompt, double* value);
// Offers the blank-separated keywords, the first as default; true with the index of the
// answer (0 for an empty answer), false for ESC or an answer that is none of them.
bool GetKeywordWithDefault(int* index, const CString& prompt, const CString& keywords);

// The host's main window handle; null when the host has not made it.
HWND GetHostMainWindow();
// Posts WM_SETFOCUS to the host's main frame when there is one; swallows any exception.
void FocusHostFrame();
