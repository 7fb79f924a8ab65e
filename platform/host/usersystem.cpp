#include "usersystem.h"

#include "faults.h"

#include <algorithm>

namespace hostcore {
namespace {

AcGeMatrix3d g_ucs; // user to world

} // namespace

bool SetUcs(const AcGePoint3d& origin, const AcGePoint3d& xPoint, const AcGePoint3d& yPoint) {
    const AcGeVector3d x = xPoint - origin;
    const AcGeVector3d y0 = yPoint - origin;
    const double scale = std::max({1.0, x.length(), y0.length()});
    if (x.length() <= 1e-10 * scale) return false;
    const AcGeVector3d ux = x.normal();
    const AcGeVector3d y = y0 - ux * y0.dotProduct(ux);
    if (y.length() <= 1e-10 * scale) return false;
    const AcGeVector3d uy = y.normal();
    g_ucs = AcGeMatrix3d::alignCoordSys(origin, ux, uy, ux.crossProduct(uy));
    return true;
}

void SetWorldUcs() {
    g_ucs.setToIdentity();
}

AcGeMatrix3d UcsToWorld() {
    return g_ucs;
}

bool Convert(const double in[3], int from, int to, bool displacement, double out[3]) {
    if ((from != 0 && from != 1) || (to != 0 && to != 1) || TransFails()) return false;
    AcGeMatrix3d m;
    if (from == 1 && to == 0) m = g_ucs;
    if (from == 0 && to == 1) m = g_ucs.inverse();
    if (displacement) {
        AcGeVector3d v(in[0], in[1], in[2]);
        v.transformBy(m);
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
    } else {
        AcGePoint3d p(in[0], in[1], in[2]);
        p.transformBy(m);
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
    }
    return true;
}

} // namespace hostcore
