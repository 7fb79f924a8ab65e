// Copying texts into callers' buffers, as the window text functions do.
#include "wintext.h"

#include <algorithm>
#include <cstring>

namespace winimpl {

int CopyText(std::u16string_view text, LPWSTR buffer, int size) {
    if (!buffer || size < 1) return 0;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return static_cast<int>(n);
}

int CopyText(std::string_view utf8, LPSTR buffer, int size) {
    if (!buffer || size < 1) return 0;
    size_t n = std::min(utf8.size(), static_cast<size_t>(size - 1));
    while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
        --n; // never end inside a character
    std::memcpy(buffer, utf8.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

} // namespace winimpl
