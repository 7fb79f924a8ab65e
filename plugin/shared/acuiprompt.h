// Point prompts with keywords on the host's command line, conversions between the current
// user coordinate system and the world system, and small prompt utilities.
//
// Points come back in the coordinates the host gives (the current user coordinate system).
// Nothing here throws; results are the host's codes (RTNORM, RTKWORD, RTCAN, ...).
#pragma once

#include "afxcoll.h"
#include "hostconnector.h"

#include <vector>

class OvPoint;

// Keyword pairs: the local words shown to the user and their global forms for scripts.
class AcUiKeyword {
public:
    virtual ~AcUiKeyword();

    void Add(const CString& local, const CString& global);
    // "" without local keywords, else "[" + the local keywords joined by "/" + "]".
    CString GetDisplayString() const;
    // "" without local keywords, else each local keyword and " ", then "_ ", then each global
    // keyword and " ": the keyword list of the host's init-get call.
    CString GetInitGetString() const;
    // The position of the first global keyword equal to the text (exact), else of the first
    // equal local keyword, else -1.
    int FindKeyword(const CString& text) const;

private:
    std::vector<CString> m_global;
    std::vector<CString> m_local;
};

class AcUiPromptBase {
public:
    virtual ~AcUiPromptBase();
    // After RTKWORD: the entered keyword's position (FindKeyword of the host's get-input text),
    // kept and returned.
    int ReadKeyword(const AcUiKeyword& keywords);
    int GetKeywordIndex() const { return m_keyword; }

private:
    int m_keyword = 0;
};

class AcUiPromptPoint : public AcUiPromptBase {
public:
    ~AcUiPromptPoint() override;
    // Asks for a point: the prompt, then " " and the keyword display when keywords are given
    // (and they become the host's keyword list). The answer lands in x, y, z; RTKWORD reads the
    // keyword. Returns the host's result.
    int GetPoint(const CString& prompt, const HostBasePoint* basePoint,
                 const AcUiKeyword* keywords);
    // A new point numbered 0 with X, Y, Z and an empty coordinate mask (caller owns it).
    OvPoint* GetOvPoint() const;
    HostPoint GetAcGePoint3d() const;
    void UcsToWcs();
    void WcsToUcs();

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Converts p in place from the user system to the world system (WcsToUcs: back). A failed
// conversion leaves p unchanged and traces the failure.
void UcsToWcs(double p[3]);
void WcsToUcs(double p[3]);
// p converted into a static buffer of each function (overwritten by its next call).
const double (&GetInUcs(const double p[3]))[3];
const double (&GetAsWcs(const double p[3]))[3];
// Asks for a point into p (0, 0, 0 first), converted to world coordinates when asked; true on
// RTNORM, false otherwise, also when the conversion fails.
bool GetPointWcs(const CString& prompt, double p[3], const HostBasePoint* basePoint, bool toWcs);
// Splits text at any character of the delimiter set (see the implementation for the quote,
// escape, trim and keep-empty rules); returns the array's element count.
int TokenizeToArray(const CString& text, const CString& delimiters, CStringArray& tokens,
                    int maxCount, bool trim, bool escape, bool quote, bool keepEmpty);
// The n-th (0-based) upper-case character of the text, 0 when there are not so many.
TCHAR GetNthUpperCaseLetter(const CString& text, int n);
