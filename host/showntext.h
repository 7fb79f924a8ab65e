// Texts of scripts and command lines as the host's messages show them: printable, so that no
// byte of a script or an argument reaches the terminal as a control, and short.
//
// Printable ASCII and the characters of valid UTF-8 that are neither controls nor marks that
// change the direction or the lines of a terminal's text stand as they are; every other byte is
// written as \xNN.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cadsim {

// The bytes of a value shown at most.
constexpr size_t kShownLength = 80;

// The text made printable, whole (messages made of the host's own words and shown values).
std::string PrintableText(std::string_view text);
// A value of a script or an argument: its first kShownLength bytes (never half a character)
// made printable, and "..." when it is longer.
std::string ShownText(std::string_view text);
// ShownText in double quotes.
std::string Quoted(std::string_view text);

} // namespace cadsim
