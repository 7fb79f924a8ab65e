// The 3D transformation from a local-system definition.
#include "ovtrafo3d.h"

#include "ovlokalsystem.h"
#include "ovpointlist.h"
#include "ovrotation.h"
#include "ovtolerance.h"

#include <cmath>

namespace {

// The ratio of a distance pair whose two points coincide.
constexpr double CoincidentPairRatio = 1e-10;

// The points of a definition, looked up by number (photo 0); null where the list has none.
struct DefinitionPoints {
    const OvPoint* axis[3] = {};
    const OvPoint* origin = nullptr;
    const OvPoint* pair[3][2] = {};

    bool HasAxesAndOrigin() const { return axis[0] && axis[1] && axis[2] && origin; }
    bool IsComplete(int k) const { return pair[k][0] && pair[k][1]; }
    bool AnyCompletePair() const { return IsComplete(0) || IsComplete(1) || IsComplete(2); }
};

DefinitionPoints FindDefinitionPoints(const OvLokalSystem& system, const OvPointList* list) {
    DefinitionPoints points;
    if (!list) return points;
    auto find = [list](unsigned number) { return list->FindByNumber(number, 0, nullptr); };
    for (int k = 0; k < 3; ++k) {
        points.pair[k][0] = find(system.pairs[k].a);
        points.pair[k][1] = find(system.pairs[k].b);
    }
    points.axis[0] = find(system.axisPoint1);
    points.axis[1] = find(system.axisPoint2);
    points.axis[2] = find(system.axisPoint3);
    points.origin = find(system.originPoint);
    return points;
}

// The signed permutation P with P(i, j) = +-1 when frame direction j (u, v, w) becomes local
// axis i: the table of CalcFromThreePoints. Each frame stays right-handed, so only w ever
// takes a minus. False for a first axis code other than X, Y, Z.
bool AxisPermutation(int firstAxis, int planeCode, OvMatrix& p) {
    struct Targets {
        int u, v, w, wSign;
    };
    // Per first axis: the table's plane of the first row, then the rows of that plane and of
    // any other plane.
    static const struct {
        int plane;
        Targets inPlane, otherwise;
    } table[3] = {
        {OvLokalSystem::PlaneXY, {1, 2, 3, 1}, {1, 3, 2, -1}},
        {OvLokalSystem::PlaneXY, {2, 1, 3, -1}, {2, 3, 1, 1}},
        {OvLokalSystem::PlaneXZ, {3, 1, 2, 1}, {3, 2, 1, -1}},
    };
    if (firstAxis < OvLokalSystem::AxisX || firstAxis > OvLokalSystem::AxisZ) return false;
    const auto& row = table[firstAxis - 1];
    const Targets& t = planeCode == row.plane ? row.inPlane : row.otherwise;
    p.SetZero();
    p[t.u][1] = 1.0;
    p[t.v][2] = 1.0;
    p[t.w][3] = t.wSign;
    return true;
}

// Neither axis point 2 nor 3 at axis point 1, and the two directions from it not collinear.
bool SpansAFrame(const OvVector& p1, const OvVector& p2, const OvVector& p3) {
    const OvVector a = p2 - p1, b = p3 - p1;
    const double la = a.Norm(), lb = b.Norm();
    if (la < OvGeometricZero || lb < OvGeometricZero) return false;
    return std::fabs((a * b) / (la * lb)) <= OvCollinearCosine;
}

bool IsUsableScale(double s) {
    return s > 0.0 && std::isfinite(s);
}

// The mean of the ratios of the complete distance pairs into s, and their outlier flags; false
// when the mean is no usable scale or a pair deviates by more than the tolerance. A pair whose
// two measured points coincide measures nothing: its ratio (ScaleRatio's 1e-10) goes into the
// mean, but the pair is an outlier whatever the tolerance.
bool ScaleFromPairs(const OvLokalSystem& system, const DefinitionPoints& points, double tolerance,
                    double& s, bool outlier[3]) {
    double ratio[3] = {0.0, 0.0, 0.0};
    bool coincident[3] = {false, false, false};
    double sum = 0.0;
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        outlier[k] = false;
        if (!points.IsComplete(k)) continue;
        const OvVector a = points.pair[k][0]->GetVector(), b = points.pair[k][1]->GetVector();
        ratio[k] = OvTrafo3d::ScaleRatio(a, b, system.pairs[k].distance);
        coincident[k] = (a - b).Norm() == 0.0;
        sum += ratio[k];
        ++count;
    }
    s = sum / count;
    if (!IsUsableScale(s)) return false;
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        if (!points.IsComplete(k)) continue;
        outlier[k] = coincident[k] || std::fabs(s - ratio[k]) / s > tolerance;
        any = any || outlier[k];
    }
    return !any;
}

OvVector MeanOf(const OvPointList& list) {
    OvVector mean(3);
    int count = 0;
    for (const OvPoint* p = list.First(); p; p = list.Next(p), ++count)
        mean += p->GetVector();
    if (count > 0) mean /= count;
    return mean;
}

} // namespace

bool OvTrafo3d::CalcFromThreePoints(const OvLokalSystem& system, OvPointList* list, double scale,
                                    double tolerance) {
    const DefinitionPoints points = FindDefinitionPoints(system, list);
    int checkStatus = StatusOk;
    if (!system.Check(checkStatus, list, true) && checkStatus != OvLokalSystem::StatusDistance) {
        status = checkStatus;
        return false;
    }
    if (!points.HasAxesAndOrigin() || (scale == 0.0 && !points.AnyCompletePair())) {
        status = StatusMissingPoints;
        return false;
    }
    OvMatrix permutation(3, 3);
    const OvVector p1 = points.axis[0]->GetVector(), p2 = points.axis[1]->GetVector(),
                   p3 = points.axis[2]->GetVector();
    if (!AxisPermutation(system.firstAxis, system.planeCode, permutation) ||
        !SpansAFrame(p1, p2, p3)) {
        status = StatusDegenerate;
        return false;
    }
    if (scale != 0.0 && !IsUsableScale(scale)) {
        status = StatusScale;
        return false;
    }

    OvMatrix frame(3, 3);
    FrameFromThreePoints(p1, p2, p3, frame);
    const OvMatrix rotation = permutation * frame.Transpose();
    double factor = scale;
    if (scale == 0.0 && !ScaleFromPairs(system, points, tolerance, factor, outlier)) {
        R = rotation; // the failed attempt, for the caller to inspect with the outlier flags
        s = factor;
        status = StatusScale;
        return false;
    }
    OvVector given(3);
    for (int i = 1; i <= 3; ++i)
        given[i] = system.origin[i - 1];
    const OvVector mean = MeanOf(*list);
    const OvVector shift = given - factor * (rotation * (points.origin->GetVector() - mean));
    // Coordinates that are no numbers, or so large that their sums overflow, give no
    // transformation.
    if (!IsFinite(rotation) || !IsFinite(mean) || !IsFinite(shift)) {
        status = StatusDegenerate;
        return false;
    }
    R = rotation;
    s = factor;
    V2 = mean;
    V1 = shift;
    status = checkStatus;
    return true;
}

void OvTrafo3d::FrameFromThreePoints(const OvVector& p1, const OvVector& p2, const OvVector& p3,
                                     OvMatrix& result) {
    OvVector u = p2 - p1;
    OvVector v = p3 - p1;
    OvVector w(3);
    OrthonormalFrame(u, v, w, 0.0); // nothing refused: degenerate points give non-finite columns
    result.SetColumn(1, u);
    result.SetColumn(2, v);
    result.SetColumn(3, w);
}

double OvTrafo3d::ScaleRatio(const OvVector& a, const OvVector& b, double known) {
    const double measured = (a - b).Norm();
    return measured == 0.0 ? CoincidentPairRatio : known / measured;
}
