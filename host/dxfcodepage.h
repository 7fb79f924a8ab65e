// The code page of a drawing before release 2007, as its header's $DWGCODEPAGE names it, and
// the 8-bit texts of the file in it.
//
// The ANSI code pages that DXF names are known: the single-byte ANSI_874 and ANSI_1250 to
// ANSI_1258 and the double-byte ANSI_932 (Japanese), ANSI_936 (simplified Chinese), ANSI_949
// (Korean), ANSI_950 (traditional Chinese) and ANSI_1361 (Korean, Johab); they are decoded and
// encoded through iconv. Any other name is kept as the drawing had it but is not known: an
// ASCII text is the same in every code page, any other cannot be decoded in it. ANSI_1252 is
// decoded as Windows decodes it, the five bytes it leaves open as the control characters of
// their value.
#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

namespace cadsim {

// The code page of a drawing that names none, and of the host's own drawings.
inline constexpr const char* kDefaultCodePage = "ANSI_1252";

class DxfCodePage {
public:
    // The code page of the name, compared without regard to case; an empty name is
    // kDefaultCodePage.
    explicit DxfCodePage(std::string_view name = kDefaultCodePage);
    ~DxfCodePage();
    DxfCodePage(const DxfCodePage&) = delete;
    DxfCodePage& operator=(const DxfCodePage&) = delete;

    // The name as the drawing spells it.
    const std::string& Name() const { return m_name; }
    // True for a code page the host decodes and encodes.
    bool Known() const { return m_cp1252 || m_decode != nullptr; }

    // The characters of an 8-bit text, appended to `out`: ASCII as it stands, any other byte
    // as the code page has it. False (with `out` as it was) for a byte or a pair of bytes that
    // the code page does not have, and for any byte beyond ASCII in a code page not known.
    bool Decode(std::string_view text, std::u16string& out) const;
    // The bytes of one character (UTF-16, a surrogate pair as one) appended to `out`; false
    // when the code page does not have it, for every character beyond ASCII in a code page not
    // known.
    bool Encode(std::u16string_view character, std::string& out) const;

    // The code page of a \M+n escape of a text (1 to 5); null for another digit.
    static const DxfCodePage* OfMultibyteEscape(char digit);

private:
    std::string m_name;
    bool m_cp1252 = false;      // decoded by the host's own table, as Windows decodes it
    iconv_t m_decode = nullptr; // to UTF-16LE; null when not known
    iconv_t m_encode = nullptr; // from UTF-16LE
};

} // namespace cadsim
