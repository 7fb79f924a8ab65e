/*
 * Reads a number in one pass from left to right, copying its characters into a plain text that
 * from_chars then converts. A decimal mark or exponent letter is taken on trial and undone, in
 * position and copy alike, when no digit supports it. Reading a whole text builds on that and
 * compares the length taken with the length of the text.
 */
#include "ovnumberread.h"

#include "windows.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// isdigit is undefined for negative values, which a plain char beyond ASCII can have.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The digits from `at` on, appended to `plain`; how many.
size_t Digits(std::string_view text, size_t& at, std::string& plain) {
    const size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        plain += text[at++];
    return at - start;
}

} // namespace

OvTypedNumber ReadLeadingNumber(std::string_view text, char decimal) {
    // The number is copied with "." as its mark, so the conversion never sees a locale.
    std::string plain;
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        // from_chars takes a leading minus but no plus, so a plus is skipped without being copied.
        if (text[at] == '-') plain += '-';
        ++at;
    }
    size_t mantissa = Digits(text, at, plain);
    bool whole = true;
    if (at < text.size() && (text[at] == '.' || text[at] == decimal)) {
        const size_t mark = at++;
        const size_t before = plain.size();
        plain += '.';
        const size_t fraction = Digits(text, at, plain);
        if (mantissa == 0 && fraction == 0) {
            at = mark; // a mark without a digit on either side
            plain.resize(before);
        } else {
            // Digits after the mark count too, so ".5" (0 + 1) passes the test for a missing
            // mantissa.
            mantissa += fraction;
            whole = false;
        }
    }
    if (mantissa == 0) return {};
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const size_t letter = at++;
        const size_t before = plain.size();
        plain += 'e';
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
        if (Digits(text, at, plain) == 0) {
            // "1e+" goes back to length 1 and the copy "1", dropping the sign as well.
            at = letter; // an exponent letter that no digit follows is not part of the number
            plain.resize(before);
        } else {
            whole = false;
        }
    }
    OvTypedNumber number;
    const char* last = plain.data() + plain.size();
    const auto [end, ec] =
        std::from_chars(plain.data(), last, number.value, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(number.value)) return {};
    number.length = at;
    number.whole = whole;
    return number;
}

bool ReadWholeNumber(std::string_view text, char decimal, double& value) {
    const OvTypedNumber number = ReadLeadingNumber(text, decimal);
    if (number.length == 0 || number.length != text.size()) return false;
    value = number.value;
    return true;
}

char UserDecimalCharacter() {
    TCHAR text[8] = {0};
    // The returned count includes the terminating null, so 2 means exactly one character.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) != 2) return '.';
    const auto c = static_cast<unsigned>(text[0]);
    if (c >= 0x80 || std::isdigit(static_cast<int>(c)) || std::isspace(static_cast<int>(c)) ||
        c == '+' || c == '-' || c == 'e' || c == 'E')
        return '.';
    return static_cast<char>(c);
}
