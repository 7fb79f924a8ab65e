#include "ovcoordedit.h"

#include "ovconvert.h"
#include "ovparser.h"
#include "ovstring.h"

#include <charconv>
#include <cmath>

namespace {

// The user's decimal character from the locale data (never the process locale); '.' when it is
// none or not a single character that can mark decimals.
char UserDecimal() {
    TCHAR text[8] = {0};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) != 2) return '.';
    const auto c = static_cast<unsigned>(text[0]);
    if (c >= 0x80 || std::isdigit(static_cast<int>(c)) || std::isspace(static_cast<int>(c)) ||
        c == '+' || c == '-' || c == 'e' || c == 'E')
        return '.';
    return static_cast<char>(c);
}

// A token that is one finite number as a whole: a sign, digits with at most one decimal mark
// ("." or the user's decimal character) and an exponent; no digit grouping, no trailing text.
bool WholeNumber(const std::string& token, char decimal, double& value) {
    std::string plain;
    size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        if (token[i] == '-') plain += '-';
        ++i;
    }
    auto digits = [&]() {
        size_t n = 0;
        for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i, ++n)
            plain += token[i];
        return n;
    };
    size_t mantissa = digits();
    if (i < token.size() && (token[i] == '.' || token[i] == decimal)) {
        plain += '.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        plain += token[i++];
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) plain += token[i++];
        if (digits() == 0) return false;
    }
    if (i != token.size()) return false;
    double v = 0.0;
    const char* last = plain.data() + plain.size();
    const auto [end, ec] = std::from_chars(plain.data(), last, v, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The window text as 8-bit text: UTF-8 in the wide build, as it is in the 8-bit build.
std::string Narrow(const CString& text) {
#if defined(UNICODE)
    return std::string(static_cast<const char*>(UniToAnsi(text.GetString())));
#else
    return std::string(text.GetString());
#endif
}

} // namespace

BEGIN_MESSAGE_MAP(COvCoordEdit, CEdit)
END_MESSAGE_MAP()

COvCoordEdit::COvCoordEdit() : m_iPrecision(4), m_bHasValue(0), m_iMode(1) {}

COvCoordEdit::~COvCoordEdit() = default;

CString COvCoordEdit::Format2D(const OvPoint& p) const {
    CString text;
    text.Format(_T("%.*f, %.*f  %s"), m_iPrecision, p.GetX(), m_iPrecision, p.GetY(), m_strSuffix);
    return text;
}

CString COvCoordEdit::Format3D(const OvPoint& p) const {
    CString text;
    text.Format(_T("%.*f  %.*f  %.*f %s"), m_iPrecision, p.GetX(), m_iPrecision, p.GetY(),
                m_iPrecision, p.GetZ(), m_strSuffix);
    return text;
}

CString COvCoordEdit::FormatDeviation(const OvPoint& p) const {
    const double length =
        std::sqrt(p.GetDx() * p.GetDx() + p.GetDy() * p.GetDy() + p.GetDz() * p.GetDz());
    CString text;
    text.Format(_T("%.*f  %.*f  %.*f (%.*f) %s"), m_iPrecision, p.GetDx(), m_iPrecision, p.GetDy(),
                m_iPrecision, p.GetDz(), m_iPrecision, length, m_strSuffix);
    return text;
}

void COvCoordEdit::Write(const OvPoint& p) {
    m_ptValue = p;
    m_bHasValue = 1;
    CString text;
    // Shown with "." whatever locale the thread has, so that the text reads back as itself.
    const OvCLocale numbers;
    switch (m_iMode) {
    case 0:
        text = Format2D(p);
        break;
    case 1:
        text = Format3D(p);
        break;
    case 2:
        text = FormatDeviation(p);
        break;
    default:
        return;
    }
    const DWORD selection = static_cast<DWORD>(SendMessage(EM_GETSEL));
    const WPARAM start = LOWORD(selection);
    SetWindowText(text);
    SendMessage(EM_SETSEL, start, static_cast<LPARAM>(start));
    SendMessage(EM_SCROLLCARET);
}

void COvCoordEdit::ParseTriple(double& t1, double& t2, double& t3) {
    CString text;
    GetWindowText(text);
    String tokens[4];
    const int count = SplitTokens(String(Narrow(text).c_str()), tokens, 4, String(" "));
    std::string words[3];
    for (int i = 0; i < 3 && i < count; ++i)
        words[i] = tokens[i].GetText();
    bool rejected = false;
    if (m_iMode == 0) {
        // "X, Y  suffix": the comma that ends X separates the form's two numbers, and the
        // suffix the edit writes stands where a third number could.
        if (!words[0].empty() && words[0].back() == ',') {
            words[0].pop_back();
            rejected = words[0].empty(); // a comma without a number before it
        }
        CString suffix = m_strSuffix;
        suffix.Trim();
        if (!suffix.IsEmpty() && words[2] == Narrow(suffix)) words[2].clear();
    }
    const char decimal = UserDecimal();
    double* targets[3] = {&t1, &t2, &t3};
    m_bRejectedToken = rejected;
    for (int i = 0; i < 3; ++i) {
        if (words[i].empty()) continue;
        if (!WholeNumber(words[i], decimal, *targets[i])) m_bRejectedToken = true;
    }
}

void COvCoordEdit::Read(OvPoint& p) {
    m_bRejectedToken = false;
    if (m_iMode == 0 || m_iMode == 1) {
        double x = p.GetX(), y = p.GetY(), z = p.GetZ();
        ParseTriple(x, y, z);
        p.SetXYZ(x, y, z);
    } else if (m_iMode == 2) {
        double dx = p.GetDx(), dy = p.GetDy(), dz = p.GetDz();
        ParseTriple(dx, dy, dz);
        p.SetDx(dx);
        p.SetDy(dy);
        p.SetDz(dz);
    }
}

void COvCoordEdit::Read() {
    m_ptValue = m_ptReference;
    Read(m_ptValue);
}
