// The texts of a DXF file (names of layers, linetypes and blocks, text contents) and the host's
// UTF-16 strings.
//
// Reading: a value that is valid UTF-8 (as files of release 2007 on are) is taken as UTF-8, any
// other as Windows code page 1252 (the code page of earlier files from German and English
// systems); the escapes \U+XXXX stand for the character they name, and so do the caret pairs
// ^@ to ^_ and ^? for the control characters and "^ " for a caret (any other caret is itself).
// Writing gives ASCII with every other character as \U+XXXX, which every release reads whatever
// its code page, a control character other than a tab in caret form (^J for a line end), so that
// each value stays on its line, and a caret as "^ ".
#pragma once

#include <string>
#include <string_view>

namespace cadsim {

std::u16string DecodeDxfText(std::string_view text);
std::string EncodeDxfText(const std::u16string& text);

} // namespace cadsim
