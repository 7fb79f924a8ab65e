// What the plug-in's shared sources need of the first module's host, in the names they use: the
// host's matrix and its operations, the point prompts with their result codes, the coordinate
// conversion, the user system of a command, the host's main window and frame, printing on the
// command line, the whole-drawing transformation and the sending of a command. Every shared
// source reaches the host only through this header; the second module has one of its own.
#pragma once

#include "acdbconnector.h"
#include "acedads.h"
#include "acutads.h"
#include "adscodes.h"
#include "gemat3d.h"
#include "matrixfunctions.h"
#include "ovmatrix.h"
#include "ovpoint.h"
#include "rxmfcapi.h"
#include "sendcommand.h"

// The host's matrix: row-major 4 x 4, the translation in column 3.
using HostMatrix = AcGeMatrix3d;
// The point a prompt rubber-bands from: three doubles.
using HostBasePoint = double;
// A point as the host's geometry holds it.
using HostPoint = AcGePoint3d;

inline void HostSetIdentity(HostMatrix& m) {
    m.setToIdentity();
}
inline void HostMatrixFromArray(HostMatrix& m, const double values[16]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) = values[4 * i + j];
}
inline void HostMatrixToArray(const HostMatrix& m, double values[16]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            values[4 * i + j] = m(i, j);
}
// The shift of a single pair: the identity with b - a in the fourth column.
inline void HostSetShift(HostMatrix& m, const OvPoint& a, const OvPoint& b) {
    OvMatrix shift(4, 4);
    SetTranslationMatrix(shift, a, b);
    double values[16];
    MatrixToArray4x4(values, shift);
    HostMatrixFromArray(m, values);
}
// Within the host's global tolerance.
inline bool HostIsIdentity(const HostMatrix& m) {
    return m.isEqualTo(AcGeMatrix3d::kIdentity, AcGeContext::gTol);
}
inline HostPoint HostPointOf(double x, double y, double z) {
    return AcGePoint3d(x, y, z);
}

inline int HostInitGet(int options, const TCHAR* keywords) {
    return acedInitGet(options, keywords);
}
inline int HostGetPoint(const HostBasePoint* base, const TCHAR* prompt, double point[3]) {
    return acedGetPoint(base, prompt, point);
}
// The last keyword, into a buffer of 512 characters.
inline int HostGetInput(TCHAR* keyword) {
    return acedGetInput(keyword);
}
inline int HostGetKword(const TCHAR* prompt, TCHAR* keyword) {
    return acedGetKword(prompt, keyword);
}
inline int HostGetReal(const TCHAR* prompt, double* value) {
    return acedGetReal(prompt, value);
}
// A point (a direction when `displacement`) from the system `from` to `to` (0 world, 1 the
// current user system) into `out`; the host's result, `out` unchanged unless RTNORM. The traces
// name the host's call.
constexpr const char* kHostTransName = "acedTrans";
inline int HostTrans(const double in[3], short from, short to, bool displacement, double out[3]) {
    resbuf source{nullptr, RTSHORT, {}}, target{nullptr, RTSHORT, {}};
    source.resval.rint = from;
    target.resval.rint = to;
    ads_point result = {in[0], in[1], in[2]};
    const int status = acedTrans(in, &source, &target, displacement ? 1 : 0, result);
    if (status == RTNORM) out[0] = result[0], out[1] = result[1], out[2] = result[2];
    return status;
}
inline void HostPrint(const CString& text) {
    acutPrintf(_T("%s"), text.GetString());
}

inline HWND HostMainWindow() {
    return adsw_acadMainWnd();
}
inline CFrameWnd* HostMainFrame() {
    return acedGetAcadFrame();
}

// A command's user system: the matrix from its coordinates to world coordinates.
using HostUserSystem = AcGeMatrix3d;
// The current user system; false (and the system unchanged) when the host cannot convert.
inline bool HostGetUserSystem(HostUserSystem& system) {
    const double origin[3] = {0, 0, 0}, axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double o[3], a[3][3];
    if (HostTrans(origin, 1, 0, false, o) != RTNORM) return false;
    for (int i = 0; i < 3; ++i)
        if (HostTrans(axes[i], 1, 0, true, a[i]) != RTNORM) return false;
    system = AcGeMatrix3d::alignCoordSys(
        AcGePoint3d(o[0], o[1], o[2]), AcGeVector3d(a[0][0], a[0][1], a[0][2]),
        AcGeVector3d(a[1][0], a[1][1], a[1][2]), AcGeVector3d(a[2][0], a[2][1], a[2][2]));
    return true;
}
// A point given in the current user system, in `system` instead; a point of that very system
// stays exactly as it is. False when the host cannot tell the current system.
inline bool HostToUserSystem(const HostUserSystem& system, double p[3]) {
    HostUserSystem now;
    if (!HostGetUserSystem(now)) return false;
    bool same = true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            same = same && now(i, j) == system(i, j);
    if (same) return true;
    AcGeMatrix3d back;
    if (!system.inverse(back)) return false;
    AcGePoint3d q(p[0], p[1], p[2]);
    q.transformBy(back * now);
    p[0] = q.x, p[1] = q.y, p[2] = q.z;
    return true;
}
// The matrix `m` of the system's coordinates in world coordinates; false when there is none.
inline bool HostWorldMatrix(const HostUserSystem& system, const HostMatrix& m, HostMatrix& world) {
    AcGeMatrix3d inverse;
    if (!system.inverse(inverse)) return false;
    world = system * m * inverse;
    return true;
}
