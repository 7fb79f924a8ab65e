// The printf and message formatting behind CString::Format and
// CString::FormatMessage.
#include "afxstr.h"
#include "winbase.h"
#include "winutf.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

using winimpl::FormatArg;

template <typename XCHAR> std::string ToUtf8(const XCHAR* text) {
    if constexpr (std::is_same_v<XCHAR, char>)
        return text;
    else
        return winimpl::Utf16ToUtf8(text);
}

// Carries what snprintf wrote, which is always 8-bit, into the target width.
template <typename XCHAR> std::basic_string<XCHAR> FromUtf8(const std::string& text) {
    if constexpr (std::is_same_v<XCHAR, char>)
        return text;
    else
        return winimpl::Utf8ToUtf16(text);
}

// The text of a string argument in the target width.
template <typename XCHAR> std::basic_string<XCHAR> TextOf(const FormatArg& arg) {
    // Any kind other than Narrow is read as wide, so the caller has to rule out numbers and
    // pointers first, as Text does. Null is replaced before the conversion.
    if (arg.kind == FormatArg::Narrow) {
        const char* s = arg.narrow ? arg.narrow : "(null)";
        if constexpr (std::is_same_v<XCHAR, char>)
            return s;
        else
            return winimpl::Utf8ToUtf16(s);
    }
    const char16_t* s = arg.wide ? arg.wide : u"(null)";
    if constexpr (std::is_same_v<XCHAR, char>)
        return winimpl::Utf16ToUtf8(s);
    else
        return s;
}

// One code point (or, for %c in 8-bit text, one byte) in the target width.
template <typename XCHAR> std::basic_string<XCHAR> CharOf(unsigned long long value, bool ownWidth) {
    if constexpr (std::is_same_v<XCHAR, char>) {
        // %c in 8-bit text passes its byte through unchanged, so a UTF-8 sequence can be written
        // byte by byte. %C takes the value as a UTF-16 unit: 0xE4 becomes the two bytes C3 A4.
        // Below 0x80 both give the same byte.
        if (ownWidth || value < 0x80) return std::string(1, static_cast<char>(value));
        return winimpl::Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(value)));
    } else {
        return std::u16string(1, static_cast<char16_t>(value));
    }
}

// One conversion of a format: "%[flags][width][.precision][length]conversion".
struct Spec {
    std::string flags;
    // -1 stands for "not given", which differs from an explicit 0.
    int width = -1;
    // A negative value taken from '*' also counts as not given, as in printf.
    int precision = -1;
    int bits = 0; // 0: the argument's own size
    char conversion = 0;
};

// Run walks the format once, ParseSpec fills a Spec, and Convert passes it to the handler for that
// conversion. A handler fetches its argument with NextArgument, checks the kind and appends to
// m_out; on a mismatch it reports through Problem and writes nothing. Integers and floating-point
// values are left to snprintf, including their padding, while texts, characters and pointers go
// through Pad. m_next and m_out are not reset, so one object serves one Run. Format and arguments
// are only pointed to and must outlive it.
template <typename XCHAR> class Formatter {
public:
    Formatter(const XCHAR* format, const FormatArg* args, size_t count)
        : m_format(format), m_args(args), m_count(count) {}

    std::basic_string<XCHAR> Run() {
        if (!m_format) return {};
        const XCHAR* p = m_format;
        while (*p) {
            if (*p != '%') {
                m_out += *p++;
                continue;
            }
            // Stays on the '%' so that a conversion that cannot be carried out is copied to the
            // output as written.
            const XCHAR* start = p++;
            if (*p == '%') {
                m_out += *p++;
                continue;
            }
            Spec spec;
            // Fails only when the text ends before a conversion character. The rest, such as a
            // lone "%" at the end, is then kept literally.
            if (!ParseSpec(p, spec)) {
                Problem("incomplete conversion at the end");
                m_out.append(start);
                break;
            }
            Convert(spec, start, p);
        }
        return m_out;
    }

private:
    static bool IsDigit(XCHAR c) { return c >= '0' && c <= '9'; }

    // The limit is tested before multiplying, so the value cannot exceed 999999 and nothing
    // overflows. Further digits are still consumed, or they would be taken for the conversion.
    // Without any digit the result is 0, which gives "%.f" a precision of 0, as in printf.
    int ReadNumber(const XCHAR*& p) {
        long value = 0;
        while (IsDigit(*p)) {
            if (value < 100000) value = value * 10 + (*p - '0');
            ++p;
        }
        return static_cast<int>(value);
    }

    // Reads the parts in the fixed order of the syntax and moves p behind them. Leading zeros are
    // taken as flags before the width is read: "%05d" gives the flag 0 and the width 5. A '*' uses
    // up its argument here, before the handler fetches the value.
    bool ParseSpec(const XCHAR*& p, Spec& spec) {
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            spec.flags += static_cast<char>(*p++);
        if (*p == '*') {
            ++p;
            spec.width = StarArgument();
            // A negative width from '*' means left-aligned, as in printf: -8 becomes the flag '-'
            // and width 8. INT_MIN has no positive counterpart in int, so it becomes 0 instead of
            // overflowing.
            if (spec.width < 0) {
                spec.flags += '-';
                spec.width = spec.width == INT_MIN ? 0 : -spec.width;
            }
        } else if (IsDigit(*p)) {
            spec.width = ReadNumber(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                spec.precision = StarArgument();
            } else {
                spec.precision = ReadNumber(p);
            }
        }
        ParseLength(p, spec);
        if (!*p) return false;
        // A 16-bit unit must not simply be cut to a char: U+0164 would turn into 0x64, a 'd'. The
        // '?' matches no conversion and ends in the default branch of Convert.
        spec.conversion = static_cast<char>(*p < 0x80 ? *p : '?');
        ++p;
        return true;
    }

    // Length modifiers only narrow integers; Windows' "l" is 32 bits wide.
    void ParseLength(const XCHAR*& p, Spec& spec) {
        // Takes any number of modifiers; the last one that sets a size wins.
        for (;;) {
            if (p[0] == 'h' && p[1] == 'h') {
                spec.bits = 8;
                p += 2;
            } else if (p[0] == 'h') {
                spec.bits = 16;
                ++p;
            } else if (p[0] == 'l' && p[1] == 'l') {
                spec.bits = 64;
                p += 2;
            } else if (p[0] == 'l') {
                spec.bits = 32;
                ++p;
            } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
                spec.bits = 64;
                p += 3;
            } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
                spec.bits = 32;
                p += 3;
            } else if (p[0] == 'I' || p[0] == 'z' || p[0] == 'j' || p[0] == 't' || p[0] == 'q' ||
                       p[0] == 'L' || p[0] == 'w') {
                // The other modifiers in this group leave spec.bits alone, and the argument's own
                // size decides.
                if (p[0] == 'j' || p[0] == 'q') spec.bits = 64;
                ++p;
            } else {
                return;
            }
        }
    }

    // Null once the arguments are used up; the handlers and StarArgument test for it.
    const FormatArg* NextArgument() {
        if (m_next >= m_count) return nullptr;
        return &m_args[m_next++];
    }

    // An argument of the wrong kind is used up as well, and 0 takes its place.
    int StarArgument() {
        const FormatArg* arg = NextArgument();
        if (arg && arg->kind == FormatArg::Signed) return static_cast<int>(arg->i);
        if (arg && arg->kind == FormatArg::Unsigned) return static_cast<int>(arg->u);
        Problem("'*' without an integer argument");
        return 0;
    }

    void Convert(const Spec& spec, const XCHAR* start, const XCHAR* end) {
        switch (spec.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            return Integer(spec);
        case 'c':
        case 'C':
            return Character(spec);
        case 's':
        case 'S':
            return Text(spec);
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return Floating(spec);
        case 'p':
            return Pointer(spec);
        default:
            // No argument is taken here, so the next conversion gets the one this might have
            // meant. %n lands here too: its text is copied and nothing is stored.
            Problem("unknown or unsupported conversion");
            m_out.append(start, end);
        }
    }

    // A signed value keeps its two's complement bits, so -1 comes out as 64 ones; the callers cut
    // that down with Mask.
    static unsigned long long RawBits(const FormatArg& arg) {
        if (arg.kind == FormatArg::Signed) return static_cast<unsigned long long>(arg.i);
        if (arg.kind == FormatArg::Pointer) return reinterpret_cast<uintptr_t>(arg.pointer);
        return arg.u;
    }

    // 64 is handled apart because shifting a 64-bit value by 64 is undefined.
    static unsigned long long Mask(int bits) { return bits >= 64 ? ~0ULL : ((1ULL << bits) - 1); }

    void Integer(const Spec& spec) {
        const FormatArg* arg = NextArgument();
        if (!arg || (arg->kind != FormatArg::Signed && arg->kind != FormatArg::Unsigned &&
                     arg->kind != FormatArg::Pointer)) {
            Problem("integer conversion without an integer argument");
            return;
        }
        // The modifier goes first, then the argument's size in bytes, and 64 bits if neither is
        // known.
        const int bits = spec.bits ? spec.bits : (arg->size ? arg->size * 8 : 64);
        unsigned long long raw = RawBits(*arg);
        raw &= Mask(bits);
        // "ll" is added whatever the format said, because the value passed on is 64 bits wide; the
        // requested size is already applied by the mask. "%-5hd" becomes "%-5lld".
        std::string spec8 = "%" + spec.flags + Numbers(spec) + "ll" + spec.conversion;
        if (spec.conversion == 'd' || spec.conversion == 'i') {
            long long value = static_cast<long long>(raw);
            // Restores the sign after masking. With %hhd, 200 is 0xC8; bit 7 is set, the bits
            // above are filled with ones, and the result is -56.
            if (bits < 64 && (raw >> (bits - 1)) & 1)
                value = static_cast<long long>(raw | ~Mask(bits));
            Print(spec8.c_str(), value);
        } else {
            Print(spec8.c_str(), raw);
        }
    }

    void Floating(const Spec& spec) {
        const FormatArg* arg = NextArgument();
        if (!arg || arg->kind != FormatArg::Floating) {
            Problem("floating-point conversion without a floating-point argument");
            return;
        }
        // A length modifier is dropped, since the argument is passed as arg->d whatever the format
        // said.
        const std::string spec8 = "%" + spec.flags + Numbers(spec) + spec.conversion;
        Print(spec8.c_str(), arg->d);
    }

    void Pointer(const Spec& spec) {
        const FormatArg* arg = NextArgument();
        if (!arg || arg->kind != FormatArg::Pointer) {
            Problem("%p without a pointer argument");
            return;
        }
        const auto value =
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(arg->pointer));
        // The digits are upper case, without 0x and filled with zeros to the full pointer size,
        // which is 16 digits for 8-byte pointers. Of the spec, Pad applies only the width and the
        // '-' flag.
        Pad(FromUtf8<XCHAR>([&] {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%0*llX", int(2 * sizeof(void*)), value);
                return std::string(buffer);
            }()),
            spec);
    }

    void Character(const Spec& spec) {
        const FormatArg* arg = NextArgument();
        if (!arg || (arg->kind != FormatArg::Signed && arg->kind != FormatArg::Unsigned)) {
            Problem("%c without a character argument");
            return;
        }
        // The mask removes the sign bits of a negative argument: a one-byte -61 arrives as 64 bits
        // and is cut back to 0xC3.
        const unsigned long long value = RawBits(*arg) & Mask(arg->size ? arg->size * 8 : 64);
        const bool ownWidth = (spec.conversion == 'c');
        Pad(CharOf<XCHAR>(value, ownWidth), spec);
    }

    void Text(const Spec& spec) {
        const FormatArg* arg = NextArgument();
        if (!arg || (arg->kind != FormatArg::Narrow && arg->kind != FormatArg::Wide)) {
            Problem("%s without a text argument");
            return;
        }
        std::basic_string<XCHAR> text = TextOf<XCHAR>(*arg);
        // The precision counts units after conversion to the target width, so an a-umlaut counts
        // as two in 8-bit text and as one in 16-bit text. Cutting comes before padding: "%5.2s"
        // with "abc" gives three blanks and "ab".
        if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size())
            text.resize(static_cast<size_t>(spec.precision));
        Pad(text, spec);
    }

    // The width is a minimum and never shortens the text. The comparison is needed because the
    // difference of two size_t values would wrap around. Of the flags only '-' matters; the fill
    // is always blanks.
    void Pad(const std::basic_string<XCHAR>& text, const Spec& spec) {
        const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
        const size_t fill = width > text.size() ? width - text.size() : 0;
        const bool left = spec.flags.find('-') != std::string::npos;
        if (!left) m_out.append(fill, ' ');
        m_out += text;
        if (left) m_out.append(fill, ' ');
    }

    // Writes a width or precision that came from '*' as plain digits, so the rebuilt spec holds no
    // star and snprintf needs just the one value.
    static std::string Numbers(const Spec& spec) {
        std::string s;
        if (spec.width >= 0) s += std::to_string(spec.width);
        if (spec.precision >= 0) s += "." + std::to_string(spec.precision);
        return s;
    }

    // spec8 must match T: "ll" conversions for the two 64-bit integers, none for double. snprintf
    // returns the length it would need even if the buffer is too short, which is how a result such
    // as that of "%200d" is noticed.
    template <class T> void Print(const char* spec8, T value) {
        char small[128];
        const int n = std::snprintf(small, sizeof small, spec8, value);
        if (n < 0) {
            Problem("the C library could not format a number");
            return;
        }
        // Strictly less, because the terminator needs a place too: 127 characters fit, 128 do not.
        if (static_cast<size_t>(n) < sizeof small) {
            m_out += FromUtf8<XCHAR>(small);
            return;
        }
        // One unit more for the terminator, which the resize below takes off again.
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), spec8, value);
        big.resize(static_cast<size_t>(n));
        m_out += FromUtf8<XCHAR>(big);
    }

    // Goes to the debug output only and leaves m_out alone. Converting m_format relies on Run
    // having turned away a null format.
    void Problem(const char* what) {
        const std::string line =
            std::string("CString::Format: ") + what + " in \"" + ToUtf8(m_format) + "\"\n";
        OutputDebugStringA(line.c_str());
    }

    const XCHAR* m_format;
    const FormatArg* m_args;
    size_t m_count;
    // Shared by '*' and the conversions, which is what keeps the arguments in the order of the
    // format.
    size_t m_next = 0;
    std::basic_string<XCHAR> m_out;
};

} // namespace

namespace winimpl {

template <typename XCHAR>
std::basic_string<XCHAR> FormatPrintf(const XCHAR* format, const FormatArg* args, size_t count) {
    return Formatter<XCHAR>(format, args, count).Run();
}

// Resolves the escapes in one pass and takes no arguments, so inserts such as %1 are left in
// place. A null format gives an empty text.
template <typename XCHAR> std::basic_string<XCHAR> FormatMessageEscapes(const XCHAR* format) {
    std::basic_string<XCHAR> out;
    if (!format) return out;
    for (const XCHAR* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // *p is a '%', so p[1] is at worst the terminator. A '%' in that last place is kept.
        const XCHAR c = p[1];
        if (c == 0) {
            out += '%';
            break;
        }
        ++p;
        // %0 ends the message; whatever follows is dropped.
        if (c == '0') break;
        // For "%2!d!" `end` moves behind the digit and then behind the closing '!', and the whole
        // is copied. At most two digits belong to the number. Without a closing '!' only the
        // number is copied here, and the rest follows as ordinary text.
        if (c >= '1' && c <= '9') { // an insert stays as written, with its !format!
            const XCHAR* end = p + 1;
            if (*end >= '0' && *end <= '9') ++end;
            if (*end == '!') {
                const XCHAR* close = end + 1;
                while (*close && *close != '!')
                    ++close;
                if (*close == '!') end = close + 1;
            }
            out += '%';
            out.append(p, end);
            // One back, because the loop's ++p moves on to `end`.
            p = end - 1;
        } else if (c == 'n') {
            out += '\r';
            out += '\n';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'r') {
            out += '\r';
        } else {
            out += c; // %% %. %! %space and any other character stand for themselves
        }
    }
    return out;
}

// The template bodies are local to this source, so the two widths that callers link against are
// instantiated here.
template std::string FormatPrintf(const char*, const FormatArg*, size_t);
template std::u16string FormatPrintf(const char16_t*, const FormatArg*, size_t);
template std::string FormatMessageEscapes(const char*);
template std::u16string FormatMessageEscapes(const char16_t*);

} // namespace winimpl
