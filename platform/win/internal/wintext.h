// Texts inside the Windows stand-in: the exact conversion that refuses what
// has no UTF-8 form, lengths of NUL-terminated texts and copies into the
// callers' buffers; the replacing conversions come from winutf.h.
#pragma once

#include "windef.h"
#include "winutf.h"

#include <string>
#include <string_view>

namespace winimpl {

// The UTF-8 form of a NUL-terminated UTF-16 text; false (and out untouched)
// when the text holds a lone surrogate and so has no exact UTF-8 form.
bool Utf16ToUtf8Exact(LPCWSTR text, std::string& out);

// Number of units before the NUL.
size_t WideLength(LPCWSTR text);

// Copies a text into a buffer of `size` units, cut to size - 1 units (the
// 8-bit form never ends inside a character) and terminated; returns the units
// copied. Nothing is written for a null buffer or a size below 1.
int CopyText(std::u16string_view text, LPWSTR buffer, int size);
int CopyText(std::string_view utf8, LPSTR buffer, int size);

} // namespace winimpl
