// UTF-16 / UTF-8 helpers shared inside the Windows stand-in.
#pragma once

#include "windows.h"

#include <string>

namespace winimpl {

// The UTF-8 form of a NUL-terminated UTF-16 text; false (and out untouched)
// when the text holds a lone surrogate and so has no exact UTF-8 form.
bool Utf16ToUtf8Exact(LPCWSTR text, std::string& out);

// Number of units before the NUL.
size_t WideLength(LPCWSTR text);

} // namespace winimpl
