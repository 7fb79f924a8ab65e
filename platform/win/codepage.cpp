/*
 * Converts text between UTF-16 and UTF-8, one code point at a time: a `NextFrom...` function
 * decodes and advances the index, and a `Put...` function encodes the result. The two Windows
 * calls run that pair twice over the input, first into a scratch buffer to count the output and
 * then into the caller's buffer, so nothing is written unless everything fits. The `winimpl`
 * helpers use the same functions in one pass over growing strings. Ill-formed input never stops a
 * conversion; it becomes U+FFFD, and only `Utf16ToUtf8Exact` turns that into a failure.
 */
#include "windows.h"
#include "wintext.h"

#include <climits>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The code point at text[i] (advancing i); a lone surrogate gives U+FFFD and
// clears `exact`.
char32_t NextFromUtf16(const WCHAR* text, size_t n, size_t& i, bool& exact) {
    const char32_t u = text[i++];
    // For D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The bound on `i` is
    // tested before the second unit is read, so a pair cut by the end counts as a lone surrogate.
    if (IsHighSurrogate(u) && i < n && IsLowSurrogate(text[i]))
        return 0x10000 + ((u - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
    // Only the one unit has been consumed, so whatever follows is decoded on its own.
    if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
        exact = false;
        return kReplacement;
    }
    return u;
}

// The code point at text[i] (advancing i). Each maximal ill-formed part of a
// sequence (a stray byte, an overlong form, a surrogate, a value beyond
// U+10FFFF, a sequence cut short) gives one U+FFFD.
char32_t NextFromUtf8(const unsigned char* text, size_t n, size_t& i) {
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    int need;
    unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        c = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0; // no overlong forms
        if (lead == 0xED) hi = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        c = lead & 0x07;
        if (lead == 0xF0) lo = 0x90; // no overlong forms
        if (lead == 0xF4) hi = 0x8F; // nothing beyond U+10FFFF
    } else {
        // Bytes 80 to C1 and F5 to FF cannot start a sequence; each is consumed alone.
        return kReplacement;
    }
    for (int k = 0; k < need; ++k) {
        if (i >= n) return kReplacement;
        const unsigned char b = text[i];
        // The offending byte is not consumed, since it may start the next character: E2 82 78
        // gives U+FFFD and then "x".
        if (b < lo || b > hi) return kReplacement;
        // The narrowed range applies to the second byte only; later bytes may be anything from 80
        // to BF.
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

// Writes up to four bytes with no terminator and returns their number. It does not check `c`; both
// decoders yield only values up to U+10FFFF that are not surrogates.
int PutUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

int PutUtf16(char32_t c, WCHAR* out) {
    if (c < 0x10000) {
        out[0] = static_cast<WCHAR>(c);
        return 1;
    }
    // U+1F600 becomes 0xF600 here; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
    // give DE00.
    c -= 0x10000;
    out[0] = static_cast<WCHAR>(0xD800 + (c >> 10));
    out[1] = static_cast<WCHAR>(0xDC00 + (c & 0x3FF));
    return 2;
}

// Checks the arguments shared by both directions and gives the number of input
// units (the NUL included for -1). False for a bad call.
template <class In, class Out>
bool CheckCall(UINT codePage, DWORD flags, const In* in, int inLength, const Out* out, int outSize,
               size_t& n) {
    // A null `out` is accepted only with size 0, which is how a caller asks for the needed size.
    if (codePage != CP_UTF8 || flags != 0 || !in || inLength == 0 || inLength < -1 || outSize < 0 ||
        (outSize > 0 && !out))
        return false;
    if (inLength == -1) {
        n = 0;
        while (in[n])
            ++n;
        // Counting the NUL as input makes it come out as the terminator. Input with an explicit
        // count gets a terminator only if the count covers one.
        ++n;
    } else {
        n = static_cast<size_t>(inLength);
    }
    return true;
}

} // namespace

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multi,
                        int multiSize, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    size_t n;
    // Both default character arguments must be null, as UTF-8 has no use for them. `n` is set only
    // when `CheckCall` succeeds.
    if (defaultChar || usedDefaultChar ||
        !CheckCall(codePage, flags, wide, wideLength, multi, multiSize, n))
        return 0;
    char scratch[4];
    bool exact = true;
    size_t needed = 0;
    for (size_t i = 0; i < n;)
        needed += PutUtf8(NextFromUtf16(wide, n, i, exact), scratch);
    // The result is an `int`, and a unit can grow to three bytes, so an accepted length can still
    // give too large an output.
    if (needed > static_cast<size_t>(INT_MAX)) return 0;
    if (multiSize == 0) return static_cast<int>(needed);
    if (needed > static_cast<size_t>(multiSize)) return 0;
    char* out = multi;
    // Decoding the same input again gives the same lengths, so this pass writes exactly `needed`
    // bytes.
    for (size_t i = 0; i < n;)
        out += PutUtf8(NextFromUtf16(wide, n, i, exact), out);
    return static_cast<int>(needed);
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multi, int multiLength, LPWSTR wide,
                        int wideSize) {
    size_t n;
    if (!CheckCall(codePage, flags, multi, multiLength, wide, wideSize, n)) return 0;
    const auto* in = reinterpret_cast<const unsigned char*>(multi);
    WCHAR scratch[2];
    size_t needed = 0;
    for (size_t i = 0; i < n;)
        needed += PutUtf16(NextFromUtf8(in, n, i), scratch);
    if (needed > static_cast<size_t>(INT_MAX)) return 0;
    if (wideSize == 0) return static_cast<int>(needed);
    // The size check comes before the first write, so a buffer that is too small is left
    // untouched.
    if (needed > static_cast<size_t>(wideSize)) return 0;
    WCHAR* out = wide;
    for (size_t i = 0; i < n;)
        out += PutUtf16(NextFromUtf8(in, n, i), out);
    return static_cast<int>(needed);
}

namespace {

// UTF-16 as UTF-8, a lone surrogate as U+FFFD (which clears `exact`).
std::string ToUtf8(std::u16string_view text, bool& exact) {
    std::string result;
    // Three bytes per unit is the upper bound: a single unit needs at most three, and a pair needs
    // four for two units.
    result.reserve(text.size() * 3);
    char buffer[4];
    for (size_t i = 0; i < text.size();) {
        const int k = PutUtf8(NextFromUtf16(text.data(), text.size(), i, exact), buffer);
        result.append(buffer, static_cast<size_t>(k));
    }
    return result;
}

} // namespace

namespace winimpl {

size_t WideLength(LPCWSTR text) {
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// `text` must be NUL-terminated. On a lone surrogate `out` keeps its old value, because the result
// is built aside and moved in only on success.
bool Utf16ToUtf8Exact(LPCWSTR text, std::string& out) {
    bool exact = true;
    std::string result = ToUtf8(std::u16string_view(text, WideLength(text)), exact);
    if (!exact) return false;
    out = std::move(result);
    return true;
}

// The length comes from the view, so embedded NULs are converted like other characters.
// Replacements are not reported.
std::string Utf16ToUtf8(std::u16string_view text) {
    bool exact = true;
    return ToUtf8(text, exact);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    // The output never has more units than the input has bytes; even a four-byte sequence gives
    // only two.
    result.reserve(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    WCHAR buffer[2];
    for (size_t i = 0; i < text.size();) {
        const int k = PutUtf16(NextFromUtf8(in, text.size(), i), buffer);
        result.append(buffer, static_cast<size_t>(k));
    }
    return result;
}

} // namespace winimpl
