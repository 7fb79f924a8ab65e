// Numbers as users type them into the controls (the coordinate edit, the cells of a list):
// an optional sign, decimal digits with at most one decimal mark, and an optional exponent
// ("e" or "E", an optional sign and digits). The decimal mark is "." or the user's decimal
// character (from the locale data, never the process locale), so a German user's "2600100,6"
// reads 2600100.6 and so does "2600100.6". There is no digit grouping, no hexadecimal form
// and no "inf" or "nan": a text that holds none of the grammar holds no number, and one whose
// value lies beyond the range of a double holds none either. Nothing is guessed: a decimal
// mark or an exponent letter that no digit follows ends the number before it.
#pragma once

#include <cstddef>
#include <string_view>

// The number at the start of a text.
struct OvTypedNumber {
    double value = 0.0;
    // The characters it takes; 0 when the text does not start with a number (or the number
    // is not finite as a double), and `value` is then 0.
    size_t length = 0;
    // Written as a sign and digits alone, without decimal mark or exponent.
    bool whole = false;
};

// The number that starts the text (no blank before it), with "." or `decimal` as its mark.
OvTypedNumber ReadLeadingNumber(std::string_view text, char decimal);

// The text holds one number as a whole (nothing before or after it): its value in `value` and
// true; false, with `value` unchanged, otherwise.
bool ReadWholeNumber(std::string_view text, char decimal, double& value);

// The user's decimal character from the locale data; '.' when the locale gives none or one that
// cannot mark decimals (more than one character, a digit, a blank, a sign, "e" or a character
// beyond ASCII).
char UserDecimalCharacter();
