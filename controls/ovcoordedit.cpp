/*
 * Turns a point into the edit's text and the text back into a point, with m_iMode choosing the
 * form both ways. Write stores the point, formats it and restores the caret. Read hands the
 * point's present coordinates to ParseTriple, which overwrites those the text gives a number for,
 * and then stores all three. The formats and the parser depend on each other: blanks must stay
 * between the numbers, and the suffix must come after them.
 */
#include "ovcoordedit.h"

#include "ovconvert.h"
#include "ovnumberread.h"
#include "ovparser.h"
#include "ovstring.h"

#include <cmath>

namespace {

// The window text as 8-bit text: UTF-8 in the wide build, as it is in the 8-bit build.
std::string Narrow(const CString& text) {
#if defined(UNICODE)
    // The std::string copies the characters within this statement, so the result doesn't depend on
    // how long the conversion's buffer lives.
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
    // Each "%.*f" takes two arguments, the precision as an int and then the double. With precision
    // 2 and suffix "[m]", 1.23456 and -5.678 give "1.23, -5.68  [m]".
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
    // Taken from the unrounded components: 3, 4 and 12 give 13.
    const double length =
        std::sqrt(p.GetDx() * p.GetDx() + p.GetDy() * p.GetDy() + p.GetDz() * p.GetDz());
    CString text;
    // The length comes fourth and in brackets, so reading the text back passes over it.
    text.Format(_T("%.*f  %.*f  %.*f (%.*f) %s"), m_iPrecision, p.GetDx(), m_iPrecision, p.GetDy(),
                m_iPrecision, p.GetDz(), m_iPrecision, length, m_strSuffix);
    return text;
}

void COvCoordEdit::Write(const OvPoint& p) {
    // Stored before the mode is looked at, so an unknown mode still takes the point although the
    // text stays as it was.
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
    // Asked before SetWindowText, which resets the selection. The low word of the result is the
    // start: a selection from 3 to 6 leaves the caret at 3.
    const DWORD selection = static_cast<DWORD>(SendMessage(EM_GETSEL));
    const WPARAM start = LOWORD(selection);
    SetWindowText(text);
    SendMessage(EM_SETSEL, start, static_cast<LPARAM>(start));
    SendMessage(EM_SCROLLCARET);
}

// The targets are in and out: the caller fills them with the values to keep when a token is
// missing or refused.
void COvCoordEdit::ParseTriple(double& t1, double& t2, double& t3) {
    CString text;
    GetWindowText(text);
    String tokens[4];
    const int count = SplitTokens(String(Narrow(text).c_str()), tokens, 4, String(" "));
    std::string words[3];
    for (int i = 0; i < 3 && i < count; ++i)
        words[i] = tokens[i].GetText();
    // Remembered apart from the words, because a lone "," becomes an empty word, which the loop
    // below skips as if it were missing.
    bool rejected = false;
    if (m_iMode == 0) {
        // "X, Y  suffix": the comma that ends X separates the form's two numbers, and the
        // suffix the edit writes stands where a third number could.
        if (!words[0].empty() && words[0].back() == ',') {
            // One comma goes and no more: "100,5," becomes "100,5", while "1.5,," keeps a comma
            // and is refused as a number.
            words[0].pop_back();
            rejected = words[0].empty(); // a comma without a number before it
        }
        // Trimmed in a copy, since a token never has blanks around it.
        CString suffix = m_strSuffix;
        suffix.Trim();
        if (!suffix.IsEmpty() && words[2] == Narrow(suffix)) words[2].clear();
    }
    const char decimal = UserDecimalCharacter();
    double* targets[3] = {&t1, &t2, &t3};
    m_bRejectedToken = rejected;
    for (int i = 0; i < 3; ++i) {
        if (words[i].empty()) continue;
        // A refused token doesn't end the loop: "abc 5" keeps X and still sets Y to 5.
        if (!ReadWholeNumber(words[i], decimal, *targets[i])) m_bRejectedToken = true;
    }
}

void COvCoordEdit::Read(OvPoint& p) {
    // Cleared here as well as in ParseTriple, because an unknown mode never gets there and would
    // leave the last answer standing.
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
    // The reference goes in first and supplies what the text leaves out: with reference 1, 2, 3
    // the text "10" gives 10, 2, 3.
    m_ptValue = m_ptReference;
    Read(m_ptValue);
}
