// A single-line edit that shows one point as text and reads typed
// coordinates back into a point: two coordinates (mode 0, "X, Y"), three
// (mode 1) or a deviation triple with its length (mode 2), each with
// m_iPrecision decimals and the unit text m_strSuffix after them. Any other
// mode shows and reads nothing.
//
// Reading splits the text at blanks into at most four tokens; the first three
// give X, Y, Z (dx, dy, dz in mode 2) in order, later ones (the suffix, the
// length in brackets) are ignored. A token counts only when it is one finite
// number as a whole, with "." or the user's decimal character (from the locale
// data, never the process locale) as its decimal mark and no digit grouping:
// a German user's "2600100,6" reads 2600100.6. In mode 0 one comma ending the
// first token is the form's separator ("100,5, 200,25") and a third token equal
// to the suffix is skipped. A missing token leaves its coordinate as it was;
// any other token is refused, leaves its coordinate too, and HasRejectedToken
// tells. Numbers are shown with "." whatever the locale, so what the edit
// shows reads back as itself.
// The wide build reads the window text as UTF-8, the 8-bit build as it is.
#pragma once

#include "afxwin.h"
#include "ovexport.h"
#include "ovpoint.h"

class OV_EXPORT COvCoordEdit : public CEdit {
public:
    COvCoordEdit();
    ~COvCoordEdit() override;

    // m_ptValue = p and m_bHasValue = 1, then shows p by the mode; the caret
    // stays where the old selection began.
    void Write(const OvPoint& p);
    // Parses the text into p (X, Y, Z in modes 0 and 1; dx, dy, dz in mode 2);
    // m_ptValue and m_bHasValue stay.
    void Read(OvPoint& p);
    // m_ptValue = m_ptReference, then parses the text into m_ptValue.
    void Read();
    // Whether the last parse refused a token that is not a number (false after
    // a parse that refused none, and for the modes that parse nothing).
    bool HasRejectedToken() const { return m_bRejectedToken; }

    int m_iPrecision;
    CString m_strSuffix;
    OvPoint m_ptValue;
    OvPoint m_ptReference;
    BYTE m_bHasValue;
    int m_iMode;

protected:
    CString Format2D(const OvPoint& p) const;
    CString Format3D(const OvPoint& p) const;
    CString FormatDeviation(const OvPoint& p) const;
    // Sets each target that the text gives a number for.
    void ParseTriple(double& t1, double& t2, double& t3);

    DECLARE_MESSAGE_MAP()

private:
    bool m_bRejectedToken = false;
};
