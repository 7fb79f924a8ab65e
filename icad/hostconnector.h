// What the plug-in's shared sources need of the second module's host, in the names they use,
// over the SDS functions: the SDS 4 x 4 matrix as the move-drawing dialog keeps it, the point
// prompts with their result codes, the coordinate conversion, the user system of a command,
// printing on the command line, the whole-drawing transformation and the sending of a command
// (sdsadapter.h). Every shared source reaches the host only through this header. Texts are
// 8-bit. The module's exports are declared here first, so that the shared conversions are
// exported under their names.
#pragma once

#include "ovmatrix.h"
#include "ovpoint.h"
#include "rovatoolsexports.h"
#include "sds.h"
#include "sdsadapter.h"

#include <cstring>

static_assert(sizeof(TCHAR) == 1, "the second module has 8-bit texts");

// The SDS matrix, in a structure so that it is kept and copied as a value.
struct HostMatrix {
    sds_matrix m;
};
// The point a prompt rubber-bands from, as this module gives it.
using HostBasePoint = OvPoint;
struct HostPoint {
    double x, y, z;
};
// A command's user system: the matrix from its coordinates to world coordinates.
using HostUserSystem = HostMatrix;

inline void HostSetIdentity(HostMatrix& m) {
    SetIdentitySdsMatrix(m.m);
}
inline void HostMatrixFromArray(HostMatrix& m, const double values[16]) {
    std::memcpy(m.m, values, sizeof m.m);
}
inline void HostMatrixToArray(const HostMatrix& m, double values[16]) {
    std::memcpy(values, m.m, sizeof m.m);
}
// The shift of a single pair, into the identity that the computation starts from.
inline void HostSetShift(HostMatrix& m, const OvPoint& a, const OvPoint& b) {
    SetTranslationSdsMatrix(m.m, a, b);
}
// Exact, without a tolerance.
inline bool HostIsIdentity(const HostMatrix& m) {
    return IsIdentitySdsMatrix(m.m);
}
inline HostPoint HostPointOf(double x, double y, double z) {
    return {x, y, z};
}

inline int HostInitGet(int options, const TCHAR* keywords) {
    return sds_initget(options, keywords);
}
inline int HostGetPoint(const HostBasePoint* base, const TCHAR* prompt, double point[3]) {
    if (!base) return sds_getpoint(nullptr, prompt, point);
    const sds_point from = {base->GetX(), base->GetY(), base->GetZ()};
    return sds_getpoint(from, prompt, point);
}
// The last keyword, into a buffer of 512 bytes.
inline int HostGetInput(TCHAR* keyword) {
    return sds_getinput(keyword);
}
// A point (a direction when `displacement`) from the system `from` to `to` (0 world, 1 the
// current user system) into `out`; the host's result, `out` unchanged unless RTNORM. The traces
// name the host's call.
constexpr const char* kHostTransName = "sds_trans";
inline int HostTrans(const double in[3], short from, short to, bool displacement, double out[3]) {
    sds_resbuf source{nullptr, RTSHORT, {}}, target{nullptr, RTSHORT, {}};
    source.resval.rint = from;
    target.resval.rint = to;
    sds_point result = {in[0], in[1], in[2]};
    const int status = sds_trans(in, &source, &target, displacement ? 1 : 0, result);
    if (status == RTNORM) std::memcpy(out, result, sizeof result);
    return status;
}
inline void HostPrint(const CString& text) {
    sds_printf("%s", text.GetString());
}

namespace rovatools {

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
// The inverse of a system's matrix; false when it is singular.
inline bool Inverse(const HostMatrix& h, OvMatrix& inverse) {
    inverse = ToOvMatrix(h);
    return inverse.Invert() == OvSolveOk;
}

} // namespace rovatools

// The current user system; false (and the system unchanged) when the host cannot convert.
inline bool HostGetUserSystem(HostUserSystem& system) {
    const double origin[3] = {0, 0, 0}, axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double o[3], a[3][3];
    if (HostTrans(origin, 1, 0, false, o) != RTNORM) return false;
    for (int i = 0; i < 3; ++i)
        if (HostTrans(axes[i], 1, 0, true, a[i]) != RTNORM) return false;
    HostSetIdentity(system);
    for (int row = 0; row < 3; ++row) {
        for (int axis = 0; axis < 3; ++axis)
            system.m[row][axis] = a[axis][row];
        system.m[row][3] = o[row];
    }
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
            same = same && now.m[i][j] == system.m[i][j];
    if (same) return true;
    OvMatrix back(4, 4);
    if (!rovatools::Inverse(system, back)) return false;
    const OvMatrix m = back * rovatools::ToOvMatrix(now);
    double q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = m[i + 1][1] * p[0] + m[i + 1][2] * p[1] + m[i + 1][3] * p[2] + m[i + 1][4];
    std::memcpy(p, q, sizeof q);
    return true;
}
// The matrix `m` of the system's coordinates in world coordinates; false when there is none.
inline bool HostWorldMatrix(const HostUserSystem& system, const HostMatrix& m, HostMatrix& world) {
    OvMatrix inverse(4, 4);
    if (!rovatools::Inverse(system, inverse)) return false;
    world =
        rovatools::FromOvMatrix(rovatools::ToOvMatrix(system) * rovatools::ToOvMatrix(m) * inverse);
    return true;
}

// The whole-drawing transformation of the dialog's matrix.
inline void TransformDrawing(const HostMatrix& m) {
    HostMatrix copy = m;
    TransformDrawing(copy.m);
}
