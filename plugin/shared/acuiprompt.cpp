#include "acuiprompt.h"

#include "hostconnector.h"
#include "ovpoint.h"
#include "ovtrace.h"

#include <cstring>
#include <cwctype>

// ---------------------------------------------------------------------------------------------
// Keywords

AcUiKeyword::~AcUiKeyword() = default;

void AcUiKeyword::Add(const CString& local, const CString& global) {
    m_global.push_back(global);
    m_local.push_back(local);
}

CString AcUiKeyword::GetDisplayString() const {
    if (m_local.empty()) return CString();
    CString text = _T("[");
    for (size_t i = 0; i < m_local.size(); ++i) {
        if (i > 0) text += _T("/");
        text += m_local[i];
    }
    return text + _T("]");
}

CString AcUiKeyword::GetInitGetString() const {
    if (m_local.empty()) return CString();
    CString text;
    for (const CString& local : m_local)
        text += local + _T(" ");
    text += _T("_ ");
    for (const CString& global : m_global)
        text += global + _T(" ");
    return text;
}

int AcUiKeyword::FindKeyword(const CString& text) const {
    for (size_t i = 0; i < m_global.size(); ++i)
        if (m_global[i] == text) return static_cast<int>(i);
    for (size_t i = 0; i < m_local.size(); ++i)
        if (m_local[i] == text) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Prompts

AcUiPromptBase::~AcUiPromptBase() = default;

int AcUiPromptBase::ReadKeyword(const AcUiKeyword& keywords) {
    TCHAR text[512] = {0};
    HostGetInput(text);
    m_keyword = keywords.FindKeyword(CString(text));
    return m_keyword;
}

AcUiPromptPoint::~AcUiPromptPoint() = default;

int AcUiPromptPoint::GetPoint(const CString& prompt, const HostBasePoint* basePoint,
                              const AcUiKeyword* keywords) {
    CString message = prompt;
    if (keywords) {
        message += _T(" ") + keywords->GetDisplayString();
        // A keyword object without local keywords sets no keyword list.
        const CString list = keywords->GetInitGetString();
        if (!list.IsEmpty()) HostInitGet(0, list);
    }
    double answer[3] = {x, y, z};
    const int result = HostGetPoint(basePoint, message, answer);
    if (result == RTNORM) {
        x = answer[0];
        y = answer[1];
        z = answer[2];
    }
    if (result == RTKWORD && keywords) ReadKeyword(*keywords);
    return result;
}

OvPoint* AcUiPromptPoint::GetOvPoint() const {
    return new OvPoint(0, x, y, z, 0);
}

HostPoint AcUiPromptPoint::GetAcGePoint3d() const {
    return HostPointOf(x, y, z);
}

void AcUiPromptPoint::UcsToWcs() {
    double p[3] = {x, y, z};
    ::UcsToWcs(p);
    x = p[0], y = p[1], z = p[2];
}

void AcUiPromptPoint::WcsToUcs() {
    double p[3] = {x, y, z};
    ::WcsToUcs(p);
    x = p[0], y = p[1], z = p[2];
}

// ---------------------------------------------------------------------------------------------
// Conversions

namespace {

// Converts p in place between the systems (0 world, 1 user); on failure p stays as it was,
// since a point silently moved to the origin would go unnoticed.
bool Convert(double p[3], short from, short to) {
    double result[3] = {0.0, 0.0, 0.0};
    const int status = HostTrans(p, from, to, false, result);
    if (status != RTNORM) {
        TraceOut("%s failed (%d): point left unchanged", kHostTransName, status);
        return false;
    }
    std::memcpy(p, result, sizeof result);
    return true;
}

} // namespace

void UcsToWcs(double p[3]) {
    Convert(p, 1, 0);
}

void WcsToUcs(double p[3]) {
    Convert(p, 0, 1);
}

const double (&GetInUcs(const double p[3]))[3] {
    static double buffer[3];
    std::memcpy(buffer, p, sizeof buffer);
    WcsToUcs(buffer);
    return buffer;
}

const double (&GetAsWcs(const double p[3]))[3] {
    static double buffer[3];
    std::memcpy(buffer, p, sizeof buffer);
    UcsToWcs(buffer);
    return buffer;
}

bool GetPointWcs(const CString& prompt, double p[3], const HostBasePoint* basePoint, bool toWcs) {
    p[0] = p[1] = p[2] = 0.0;
    if (HostGetPoint(basePoint, prompt, p) != RTNORM) return false;
    return !toWcs || Convert(p, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Tokens

int TokenizeToArray(const CString& text, const CString& delimiters, CStringArray& tokens,
                    int maxCount, bool trim, bool escape, bool quote, bool keepEmpty) {
    if (text.IsEmpty() || delimiters.IsEmpty()) return 0;
    const int n = text.GetLength();
    auto isDelimiter = [&](TCHAR c) { return delimiters.Find(c) >= 0; };
    int i = 0;
    if (!keepEmpty)
        while (i < n && isDelimiter(text[i]))
            ++i;
    bool endedAtDelimiter = false;
    int count = 0;
    while (i < n) {
        CString token;
        // Blanks and tabs at the start belong to the token (unless they delimit).
        while (i < n && (text[i] == _T(' ') || text[i] == _T('\t')) && !isDelimiter(text[i]))
            token += text[i++];
        endedAtDelimiter = false;
        if (quote && i < n && text[i] == _T('"')) {
            ++i;
            while (i < n && text[i] != _T('"')) {
                if (escape && text[i] == _T('\\') && i + 1 < n) ++i;
                token += text[i++];
            }
            if (i < n) ++i; // the closing quote
            if (i < n && isDelimiter(text[i])) {
                ++i;
                endedAtDelimiter = true;
            }
        } else {
            while (i < n && !isDelimiter(text[i])) {
                if (escape && text[i] == _T('\\') && i + 1 < n) ++i;
                token += text[i++];
            }
            if (i < n) {
                ++i; // one delimiter
                endedAtDelimiter = true;
            }
        }
        if (trim) token.Trim();
        if (!token.IsEmpty() || keepEmpty) {
            tokens.Add(token);
            ++count;
            if (maxCount > 0 && count >= maxCount) {
                if (keepEmpty && endedAtDelimiter) tokens.Add(CString());
                return static_cast<int>(tokens.GetSize());
            }
        }
    }
    if (keepEmpty && endedAtDelimiter) tokens.Add(CString());
    return static_cast<int>(tokens.GetSize());
}

TCHAR GetNthUpperCaseLetter(const CString& text, int n) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const TCHAR c = text[i];
        if (std::iswupper(static_cast<wint_t>(static_cast<std::make_unsigned_t<TCHAR>>(c))) &&
            n-- == 0)
            return c;
    }
    return 0;
}
