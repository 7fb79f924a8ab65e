// The MFC string class in both widths: CStringW holds UTF-16, CStringA 8-bit
// text (UTF-8 here, the system code page of this platform), and CString is
// the one of the build target's TCHAR. A string converts from the other width
// (UTF-8 <-> UTF-16; what cannot be converted becomes U+FFFD or "?"). Null
// texts count as empty everywhere. Positions and lengths are in code units.
// Format takes the printf conversions d i u x X o c C s S f F e E g G p and %%
// with flags, width, precision and '*'; length modifiers (h hh l ll I64 ...)
// are read and ignored, since each argument carries its own type. %s and %S
// take a text of either width (also a CString) and convert it; a null text
// prints "(null)". Numbers are formatted by the C library in the thread's
// current locale, as on Windows. A conversion whose argument is missing or of
// the wrong kind writes nothing and leaves a line on the debugger output;
// %n is not supported. FormatMessage formats the message escapes (%n %0 %%
// %. %! %space %t %r) and keeps inserts (%1 to %99) as written, since it
// takes no arguments. Case changes and CompareNoCase know ASCII, Latin-1 and
// Latin Extended-A; ß has no upper case of one character and stays.
// Not here: the BSTR, OLE and resource-name forms, Tokenize, SpanIncluding,
// Replace, Insert, Delete and reference counting (every string owns its text).
#pragma once

#include "tchar.h"
#include "windef.h"

#include <compare>
#include <string>
#include <type_traits>

template <typename BaseType> class CStringT;

namespace winimpl {

// One argument of CStringT::Format, with the kind it was passed as.
struct FormatArg {
    enum Kind { None, Signed, Unsigned, Floating, Narrow, Wide, Pointer };
    Kind kind = None;
    int size = 0; // bytes of an integer argument
    union {
        long long i;
        unsigned long long u;
        double d;
        const char* narrow;
        const char16_t* wide;
        const void* pointer;
    };

    FormatArg() : i(0) {}
    template <class T> FormatArg(const T& value) : i(0) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            Set(Signed, static_cast<long long>(value), sizeof(int));
        } else if constexpr (std::is_enum_v<V>) {
            Set(Signed, static_cast<long long>(value), sizeof(V));
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            Set(Signed, static_cast<long long>(value), sizeof(V));
        } else if constexpr (std::is_integral_v<V>) {
            kind = Unsigned;
            u = static_cast<unsigned long long>(value);
            size = sizeof(V);
        } else if constexpr (std::is_floating_point_v<V>) {
            kind = Floating;
            d = static_cast<double>(value);
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            kind = Narrow;
            narrow = value;
        } else if constexpr (std::is_same_v<V, const char16_t*> || std::is_same_v<V, char16_t*>) {
            kind = Wide;
            wide = value;
        } else if constexpr (std::is_same_v<V, CStringT<char>>) {
            kind = Narrow;
            narrow = value.GetString();
        } else if constexpr (std::is_same_v<V, CStringT<char16_t>>) {
            kind = Wide;
            wide = value.GetString();
        } else if constexpr (std::is_pointer_v<V> || std::is_null_pointer_v<V>) {
            kind = Pointer;
            pointer = value;
        } else {
            static_assert(std::is_pointer_v<V>, "CString::Format cannot take this argument type");
        }
    }

private:
    void Set(Kind k, long long value, int bytes) {
        kind = k;
        i = value;
        size = bytes;
    }
};

// The formatted text; problems are reported on the debugger output.
template <typename XCHAR>
std::basic_string<XCHAR> FormatPrintf(const XCHAR* format, const FormatArg* args, size_t count);
// The message escapes of `format` resolved, inserts kept.
template <typename XCHAR> std::basic_string<XCHAR> FormatMessageEscapes(const XCHAR* format);

} // namespace winimpl

template <typename BaseType> class CStringT {
public:
    using XCHAR = BaseType;
    using YCHAR = std::conditional_t<std::is_same_v<BaseType, char>, char16_t, char>;
    using PXSTR = XCHAR*;
    using PCXSTR = const XCHAR*;
    using PCYSTR = const YCHAR*;
    static_assert(std::is_same_v<BaseType, char> || std::is_same_v<BaseType, char16_t>);

    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT(PCXSTR text);                  // null gives an empty string
    CStringT(PCXSTR text, int length);      // the first `length` units (none when negative)
    CStringT(PCYSTR text);                  // converted from the other width
    CStringT(const CStringT<YCHAR>& other); // converted from the other width
    explicit CStringT(XCHAR ch, int repeat = 1);
    CStringT& operator=(PCXSTR text);
    CStringT& operator=(PCYSTR text);
    CStringT& operator=(XCHAR ch);

    operator PCXSTR() const { return m_text.c_str(); }
    PCXSTR GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // Positions outside the text give 0 (GetAt) or change nothing (SetAt).
    XCHAR GetAt(int index) const;
    void SetAt(int index, XCHAR ch);
    XCHAR operator[](int index) const { return GetAt(index); }

    // A writable buffer of at least `minLength` units (the text kept, the rest
    // zero) and a terminator beyond. ReleaseBuffer sets the length: -1 up to
    // the first 0 unit, else the given length (at most the buffer's).
    PXSTR GetBuffer();
    PXSTR GetBuffer(int minLength);
    PXSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CStringT& Append(PCXSTR text);
    CStringT& Append(PCXSTR text, int length);
    CStringT& AppendChar(XCHAR ch);
    CStringT& operator+=(const CStringT& other);
    CStringT& operator+=(PCXSTR text);
    CStringT& operator+=(PCYSTR text);
    CStringT& operator+=(XCHAR ch);

    // Ordinal comparison of the code units (8-bit units taken as unsigned);
    // negative, 0 or positive.
    int Compare(PCXSTR text) const;
    int CompareNoCase(PCXSTR text) const;

    // Position of the first match at or after `start`, -1 when none (also for
    // an empty search text and a start outside the text).
    int Find(XCHAR ch, int start = 0) const;
    int Find(PCXSTR text, int start = 0) const;
    int FindOneOf(PCXSTR characters) const;
    int ReverseFind(XCHAR ch) const;

    // Parts; counts and positions are clamped to the text.
    CStringT Left(int count) const;
    CStringT Right(int count) const;
    CStringT Mid(int first) const;
    CStringT Mid(int first, int count) const;

    CStringT& MakeUpper();
    CStringT& MakeLower();
    // Without argument white space (blank, tab, CR, LF, VT, FF) goes.
    CStringT& Trim();
    CStringT& Trim(XCHAR ch);
    CStringT& Trim(PCXSTR characters);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR ch);
    CStringT& TrimLeft(PCXSTR characters);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR ch);
    CStringT& TrimRight(PCXSTR characters);

    template <class... Args> void Format(PCXSTR format, const Args&... args) {
        const winimpl::FormatArg list[] = {winimpl::FormatArg(args)..., winimpl::FormatArg()};
        m_text = winimpl::FormatPrintf(format, list, sizeof...(Args));
    }
    template <class... Args> void AppendFormat(PCXSTR format, const Args&... args) {
        const winimpl::FormatArg list[] = {winimpl::FormatArg(args)..., winimpl::FormatArg()};
        m_text += winimpl::FormatPrintf(format, list, sizeof...(Args));
    }
    void FormatMessage(PCXSTR format);

    // String `id` of the resource tables: the current resource handle's
    // module first, then every registered module (afx.h). FALSE (and the
    // string emptied) when no module has a non-empty string of that id.
    BOOL LoadString(UINT id);
    // String `id` of exactly that module.
    BOOL LoadString(HINSTANCE module, UINT id);

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) {
        return a.Compare(b.GetString()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) {
        return a.Compare(b) <=> 0;
    }
    friend CStringT operator+(const CStringT& a, const CStringT& b) {
        CStringT result(a);
        return result += b;
    }
    friend CStringT operator+(const CStringT& a, PCXSTR b) {
        CStringT result(a);
        return result += b;
    }
    friend CStringT operator+(PCXSTR a, const CStringT& b) {
        CStringT result(a);
        return result += b;
    }
    friend CStringT operator+(const CStringT& a, XCHAR b) {
        CStringT result(a);
        return result += b;
    }
    friend CStringT operator+(XCHAR a, const CStringT& b) {
        CStringT result(a);
        return result += b;
    }

private:
    std::basic_string<XCHAR> m_text;
};

extern template class CStringT<char>;
extern template class CStringT<char16_t>;

typedef CStringT<char16_t> CStringW;
typedef CStringT<char> CStringA;
#if defined(UNICODE)
typedef CStringW CString;
#else
typedef CStringA CString;
#endif
