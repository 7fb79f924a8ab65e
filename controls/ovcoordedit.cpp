#include "ovcoordedit.h"

#include "ovconvert.h"
#include "ovstring.h"

#include <charconv>
#include <cmath>

namespace {

// The finite decimal number at the start of a token, read in the C form; its
// trailing text is ignored. False when the token does not begin with one.
bool LeadingNumber(const char* token, double& value) {
    const char* first = token;
    const char* last = token + std::char_traits<char>::length(token);
    if (first < last && *first == '+') ++first;
    if (first == last ||
        !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.' || *first == '-'))
        return false;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || end == first || !std::isfinite(v)) return false;
    value = v;
    return true;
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
#if defined(UNICODE)
    const String line(static_cast<const char*>(UniToAnsi(text.GetString())));
#else
    const String line(text.GetString());
#endif
    String tokens[4];
    const int count = SplitTokens(line, tokens, 4, String(" "));
    double* targets[3] = {&t1, &t2, &t3};
    m_bRejectedToken = false;
    for (int i = 0; i < 3 && i < count; ++i) {
        if (tokens[i].Length() == 0) continue;
        if (!LeadingNumber(tokens[i].GetText(), *targets[i])) m_bRejectedToken = true;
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
