// The runtime's reading of a leading whole number (tchar.h).
#include "tchar.h"

#include <cstdint>

namespace {

template <class Char> long LeadingNumber(const Char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' ||
           *text == '\f')
        ++text;
    const bool negative = *text == '-';
    // One sign at most is skipped: "+-5" stops at the minus and gives 0.
    if (*text == '-' || *text == '+') ++text;
    constexpr int64_t kMax = INT32_MAX, kMin = INT32_MIN;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // The cap is one above the maximum so that -2147483648 is still reached exactly; it also
        // keeps the next multiplication far inside 64 bits.
        if (value > kMax + 1) value = kMax + 1; // saturated: more digits change nothing
    }
    if (negative) value = -value;
    // long may have 64 bits here, so the Windows range has to be enforced by hand.
    return static_cast<long>(value > kMax ? kMax : value < kMin ? kMin : value);
}

} // namespace

long _wtol(const WCHAR* text) {
    return LeadingNumber(text);
}

namespace winimpl {

long LeadingNumberA(const char* text) {
    return LeadingNumber(text);
}

} // namespace winimpl
