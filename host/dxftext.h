// The texts of a DXF file (names of layers, linetypes, text styles and blocks, text contents)
// and the host's UTF-16 strings.
//
// Reading: a drawing before release 2007 that names its code page ($DWGCODEPAGE) has its 8-bit
// texts decoded in that code page (dxfcodepage.h). Any other drawing (release 2007 on, whose
// texts are UTF-8, and one that names no code page) has a value that is valid UTF-8 taken as
// UTF-8 and any other as code page 1252. Then the escapes \U+XXXX stand for the character
// they name, and so do the caret pairs ^@ to ^_ and ^? for the control characters and "^ " for
// a caret (any other caret is itself).
// Writing gives each character in the code page of the file where the code page has it and as
// \U+XXXX where it has not, a control character other than a tab in caret form (^J for a line
// end), so that each value stays on its line, and a caret as "^ ".
#pragma once

#include "dxfcodepage.h"

#include <string>
#include <string_view>

namespace cadsim {

// The characters of a text of the file, by the code page (by the rule for drawings without
// one when it is null); false, with `out` empty, when the code page does not decode it.
bool DecodeDxfText(std::string_view text, const DxfCodePage* codePage, std::u16string& out);
// The same by the rule for drawings without a code page, which never fails.
std::u16string DecodeDxfText(std::string_view text);
// The text as a file in that code page holds it.
std::string EncodeDxfText(const std::u16string& text, const DxfCodePage& codePage);

// The text as a CAD program shows it: %%c, %%d and %%p as the diameter, degree and plus-minus
// signs (either case), %%% as a per cent sign, and \M+nXXXX as the character of the two bytes
// XXXX in the double-byte code page n (1 Japanese, 2 traditional Chinese, 3 Korean, 4 Korean
// Johab, 5 simplified Chinese). Any other sequence is shown as it stands.
std::u16string DisplayedDxfText(const std::u16string& text);

} // namespace cadsim
