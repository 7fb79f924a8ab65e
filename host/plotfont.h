// The font a picture's label is drawn in. Labels are drawn in the family "sans-serif"; a text
// with a character that its font does not have (a Chinese, Japanese or Korean text in DejaVu
// Sans) is drawn in the family that fontconfig finds for the first such character (the CJK font
// that scripts/setup installs), so that it is not drawn as boxes. A character that no installed
// font has leaves the label in "sans-serif".
#pragma once

#include <string>

namespace cadsim {

// The font family for the text, from fontconfig's fonts; "sans-serif" when fontconfig has
// none to offer.
std::string FontFamilyFor(const std::u16string& text);

// cairo and fontconfig keep their font caches for the life of the process: from the first call
// on, they are given back at its end, so that a leak check at exit sees only real leaks.
void ReleaseFontCachesAtExit();

} // namespace cadsim
