// UTF-16 / UTF-8 conversions of the Windows stand-in, shared with the other
// platform layers (the hosts' stand-ins read and write the same texts). What
// cannot be converted (a lone surrogate, a bad UTF-8 sequence) becomes U+FFFD;
// an empty text gives an empty text.
#pragma once

#include <string>
#include <string_view>

namespace winimpl {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

} // namespace winimpl
