// Case mapping inside the Windows stand-in, for CString and the registry's
// names: ASCII, Latin-1 and Latin Extended-A, one character to one character
// of the same UTF-8 length (so ß, ı, İ, ſ and µ have no mapping here). The
// 8-bit forms read UTF-8 and leave every other byte alone.
#pragma once

#include <string>
#include <string_view>

namespace winimpl {

char32_t UpperCase(char32_t c);
char32_t LowerCase(char32_t c);

void MakeUpper(std::u16string& text);
void MakeUpper(std::string& text);
void MakeLower(std::u16string& text);
void MakeLower(std::string& text);

// Ordinal comparison, code unit by code unit (8-bit units unsigned): -1, 0 or 1.
int CompareOrdinal(std::u16string_view a, std::u16string_view b);
int CompareOrdinal(std::string_view a, std::string_view b);

// Ordinal comparison of the upper-cased texts (8-bit units unsigned).
int CompareNoCase(std::u16string_view a, std::u16string_view b);
int CompareNoCase(std::string_view a, std::string_view b);

} // namespace winimpl
