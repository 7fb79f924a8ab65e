// A host connector of the tests' own for the plug-in's shared sources: it names no type of
// either host API, so the shared sources built against it show that they reach no host but
// through their connector. The test scripts the prompts' answers (a point, a keyword, ESC, or a
// step of its own such as a click in a dialog), sets the user system, and reads what the shared
// sources printed, sent to the command line and transformed. Text as the build's TCHAR.
#pragma once

#include "afxwin.h"
#include "ovmatrix.h"
#include "ovpoint.h"

#include <cstring>
#include <deque>
#include <functional>
#include <vector>

constexpr int RTNONE = 5000;
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;
constexpr int RTKWORD = -5005;

// A 4 x 4 matrix of the test: rows of four, the translation in column 3.
struct HostMatrix {
    double m[4][4];
};
// The point a prompt rubber-bands from, as the second module gives it.
using HostBasePoint = OvPoint;
struct HostPoint {
    double x, y, z;
};
// A command's user system: the matrix from its coordinates to world coordinates.
using HostUserSystem = HostMatrix;

namespace testhost {

// One answer at a prompt: a point or a number (RTNORM), a keyword (RTKWORD with its global
// form), RTCAN or RTNONE; or, with `step`, something the user does first (the answer is then
// taken from what follows).
struct Answer {
    int code = RTCAN;
    double value[3] = {0, 0, 0};
    CString keyword;
    std::function<void()> step;
};

struct State {
    std::deque<Answer> answers;
    CString keywords; // of the last HostInitGet
    CString lastKeyword;
    bool hasKeyword = false;
    HostMatrix ucs{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    bool transFails = false;
    std::vector<CString> printed, sent;
    std::vector<HostMatrix> transformed;
};

inline State& Host() {
    static State state;
    return state;
}

inline Answer Point(double x, double y, double z) {
    Answer a;
    a.code = RTNORM;
    a.value[0] = x, a.value[1] = y, a.value[2] = z;
    return a;
}
inline Answer Keyword(const CString& global) {
    Answer a;
    a.code = RTKWORD;
    a.keyword = global;
    return a;
}
inline Answer Step(std::function<void()> step) {
    Answer a;
    a.step = std::move(step);
    return a;
}

// The next answer, after every step before it; ESC when the script has ended.
inline Answer Next() {
    State& s = Host();
    for (;;) {
        if (s.answers.empty()) return Answer();
        Answer a = s.answers.front();
        s.answers.pop_front();
        if (!a.step) return a;
        a.step();
    }
}

inline OvMatrix ToOvMatrix(const HostMatrix& h) {
    OvMatrix m(4, 4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i + 1][j + 1] = h.m[i][j];
    return m;
}
inline HostMatrix FromOvMatrix(const OvMatrix& m) {
    HostMatrix h;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            h.m[i][j] = m[i + 1][j + 1];
    return h;
}
inline void Apply(const HostMatrix& h, const double in[3], bool displacement, double out[3]) {
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = h.m[i][0] * in[0] + h.m[i][1] * in[1] + h.m[i][2] * in[2] +
               (displacement ? 0.0 : h.m[i][3]);
    std::memcpy(out, r, sizeof r);
}

} // namespace testhost

inline void HostSetIdentity(HostMatrix& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m.m[i][j] = i == j ? 1.0 : 0.0;
}
inline void HostMatrixFromArray(HostMatrix& m, const double values[16]) {
    std::memcpy(m.m, values, sizeof m.m);
}
inline void HostMatrixToArray(const HostMatrix& m, double values[16]) {
    std::memcpy(values, m.m, sizeof m.m);
}
inline void HostSetShift(HostMatrix& m, const OvPoint& a, const OvPoint& b) {
    m.m[0][3] = b.GetX() - a.GetX();
    m.m[1][3] = b.GetY() - a.GetY();
    m.m[2][3] = b.GetZ() - a.GetZ();
}
// Exact, without a tolerance.
inline bool HostIsIdentity(const HostMatrix& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m.m[i][j] != (i == j ? 1.0 : 0.0)) return false;
    return true;
}
inline HostPoint HostPointOf(double x, double y, double z) {
    return {x, y, z};
}

inline int HostInitGet(int, const TCHAR* keywords) {
    testhost::Host().keywords = keywords ? keywords : _T("");
    return RTNORM;
}
inline int HostGetPoint(const HostBasePoint*, const TCHAR*, double point[3]) {
    testhost::State& s = testhost::Host();
    const testhost::Answer a = testhost::Next();
    s.hasKeyword = a.code == RTKWORD;
    if (s.hasKeyword) s.lastKeyword = a.keyword;
    if (a.code == RTNORM) std::memcpy(point, a.value, sizeof a.value);
    return a.code;
}
inline int HostGetInput(TCHAR* keyword) {
    const testhost::State& s = testhost::Host();
    if (!s.hasKeyword) return RTERROR;
    std::memcpy(keyword, s.lastKeyword.GetString(),
                (s.lastKeyword.GetLength() + 1) * sizeof(TCHAR));
    return RTNORM;
}
constexpr const char* kHostTransName = "HostTrans";
inline int HostTrans(const double in[3], short from, short to, bool displacement, double out[3]) {
    const testhost::State& s = testhost::Host();
    if (s.transFails || from < 0 || from > 1 || to < 0 || to > 1) return RTERROR;
    if (from == to) {
        std::memcpy(out, in, 3 * sizeof(double));
        return RTNORM;
    }
    OvMatrix m = testhost::ToOvMatrix(s.ucs);
    if (from == 0) m.Invert();
    testhost::Apply(testhost::FromOvMatrix(m), in, displacement, out);
    return RTNORM;
}
inline void HostPrint(const CString& text) {
    testhost::Host().printed.push_back(text);
}

inline bool HostGetUserSystem(HostUserSystem& system) {
    if (testhost::Host().transFails) return false;
    system = testhost::Host().ucs;
    return true;
}
inline bool HostToUserSystem(const HostUserSystem& system, double p[3]) {
    HostUserSystem now;
    if (!HostGetUserSystem(now)) return false;
    OvMatrix back = testhost::ToOvMatrix(system);
    back.Invert();
    testhost::Apply(testhost::FromOvMatrix(back * testhost::ToOvMatrix(now)), p, false, p);
    return true;
}
inline bool HostWorldMatrix(const HostUserSystem& system, const HostMatrix& m, HostMatrix& world) {
    OvMatrix inverse = testhost::ToOvMatrix(system);
    inverse.Invert();
    world =
        testhost::FromOvMatrix(testhost::ToOvMatrix(system) * testhost::ToOvMatrix(m) * inverse);
    return true;
}

// The drawing is transformed as the test records it; a sent command is served as the keyword
// it names at the next prompt, as a host's command line would serve "cancel".
inline void TransformDrawing(const HostMatrix& m) {
    testhost::Host().transformed.push_back(m);
}
inline void SendCommandToHost(const CString& text) {
    testhost::Host().sent.push_back(text);
    testhost::Host().answers.push_front(testhost::Keyword(text));
}
