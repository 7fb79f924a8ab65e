/*
 * Translates between the 8-bit texts of a drawing and UTF-16 for one named code page. The
 * constructor settles the route once: the built-in table for ANSI_1252, a pair of iconv
 * descriptors for another listed name, or neither. Decode and Encode pass ASCII straight through,
 * then take that route, and fail for other characters when there is none. Both append to the
 * caller's string, and only after the conversion has succeeded.
 */
#include "dxfcodepage.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace cadsim {
namespace {

struct KnownCodePage {
    const char* dxf;
    const char* iconv;
};

constexpr KnownCodePage kKnown[] = {
    {"ANSI_874", "CP874"},   {"ANSI_932", "CP932"},   {"ANSI_936", "CP936"},
    {"ANSI_949", "CP949"},   {"ANSI_950", "CP950"},   {"ANSI_1250", "CP1250"},
    {"ANSI_1251", "CP1251"}, {"ANSI_1252", "CP1252"}, {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"}, {"ANSI_1255", "CP1255"}, {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"}, {"ANSI_1258", "CP1258"}, {"ANSI_1361", "CP1361"},
};

// Folds only a to z (97 becomes 65), so the result does not depend on the locale; bytes from 0x80
// up must match exactly.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x >= 'a' && x <= 'z' ? x - 32 : x) != (y >= 'a' && y <= 'z' ? y - 32 : y))
            return false;
    }
    return true;
}

// Code page 1252 at 0x80 to 0x9F as Windows decodes it: the five bytes the code page leaves
// open stand for the control characters of their value, as in every earlier release's files.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Converts the whole input; false when a byte sequence has no place in the target.
bool Convert(iconv_t cd, const char* in, size_t inBytes, std::string& out) {
    // The descriptor keeps its state between calls, so a text that failed halfway would otherwise
    // affect the next one. For the same reason, calls that use one descriptor must not overlap.
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    std::vector<char> buffer(inBytes * 4 + 16);
    char* source = const_cast<char*>(in);
    char* target = buffer.data();
    size_t targetBytes = buffer.size();
    if (iconv(cd, &source, &inBytes, &target, &targetBytes) == static_cast<size_t>(-1))
        return false;
    // A double-byte code page may hold back a lone lead byte at the end.
    if (iconv(cd, nullptr, nullptr, &target, &targetBytes) == static_cast<size_t>(-1)) return false;
    // Reached only after both iconv calls succeeded, which leaves the caller's string untouched on
    // failure.
    out.append(buffer.data(), static_cast<size_t>(target - buffer.data()));
    return inBytes == 0;
}

} // namespace

DxfCodePage::DxfCodePage(std::string_view name) : m_name(name.empty() ? kDefaultCodePage : name) {
    m_cp1252 = SameLetters(m_name, "ANSI_1252");
    if (m_cp1252) return;
    for (const KnownCodePage& known : kKnown) {
        if (!SameLetters(m_name, known.dxf)) continue;
        iconv_t decode = iconv_open("UTF-16LE", known.iconv);
        iconv_t encode = iconv_open(known.iconv, "UTF-16LE");
        // iconv_open reports failure as -1, not null. Both descriptors are kept or neither is, so
        // testing m_decode alone is enough to tell whether the page is known.
        if (decode != reinterpret_cast<iconv_t>(-1) && encode != reinterpret_cast<iconv_t>(-1)) {
            m_decode = decode;
            m_encode = encode;
        } else {
            if (decode != reinterpret_cast<iconv_t>(-1)) iconv_close(decode);
            if (encode != reinterpret_cast<iconv_t>(-1)) iconv_close(encode);
        }
        break;
    }
}

DxfCodePage::~DxfCodePage() {
    if (m_decode) iconv_close(m_decode);
    if (m_encode) iconv_close(m_encode);
}

bool DxfCodePage::Decode(std::string_view text, std::u16string& out) const {
    // Only a text that is ASCII throughout may skip the conversion: in a double-byte page a byte
    // below 0x80 can be the second half of a pair. An empty text also succeeds here.
    if (IsAscii(text)) {
        out.append(text.begin(), text.end());
        return true;
    }
    if (m_cp1252) {
        for (const char ch : text) {
            const auto byte = static_cast<unsigned char>(ch);
            out.push_back(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte);
        }
        return true;
    }
    std::string utf16;
    if (!m_decode || !Convert(m_decode, text.data(), text.size(), utf16)) return false;
    // Joins the bytes low one first: 0x42, 0x30 gives U+3042. A surrogate pair comes out as two
    // units.
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(utf16[i]) |
                                            static_cast<unsigned char>(utf16[i + 1]) << 8));
    return true;
}

bool DxfCodePage::Encode(std::u16string_view character, std::string& out) const {
    if (character.size() == 1 && character[0] < 0x80) {
        out.push_back(static_cast<char>(character[0]));
        return true;
    }
    if (m_cp1252) {
        if (character.size() != 1) return false;
        const char16_t c = character[0];
        // The table is searched before the direct range because its characters lie mostly outside
        // it: U+20AC is at index 0 and becomes 0x80, while U+00E9 is not found and becomes 0xE9
        // below. U+0080 is in neither and is refused.
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == c) {
                out.push_back(static_cast<char>(0x80 + i));
                return true;
            }
        }
        if (c < 0xA0 || c > 0xFF) return false;
        out.push_back(static_cast<char>(c));
        return true;
    }
    if (!m_encode) return false;
    std::string utf16;
    for (const char16_t c : character) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    return Convert(m_encode, utf16.data(), utf16.size(), out);
}

const DxfCodePage* DxfCodePage::OfMultibyteEscape(char digit) {
    // Built on the first call and kept until the program ends, so callers must not delete the
    // result. The order is that of the digits: '3' gives index 2, ANSI_949.
    static const DxfCodePage pages[] = {DxfCodePage("ANSI_932"), DxfCodePage("ANSI_950"),
                                        DxfCodePage("ANSI_949"), DxfCodePage("ANSI_1361"),
                                        DxfCodePage("ANSI_936")};
    if (digit < '1' || digit > '5') return nullptr;
    return &pages[digit - '1'];
}

} // namespace cadsim
