#include "calctrafo.h"

#include "matrixfunctions.h"
#include "ovmatrix.h"
#include "ovpointlist.h"
#include "ovtolerance.h"
#include "ovtrace.h"
#include "ovtrafo3d.h"

#include <algorithm>
#include <cmath>

namespace {

const TCHAR* const kNothingDefined = _T("Es ist noch keine Transformation definiert");
const TCHAR* const kNotPossible = _T("Berechnung der Transformation nicht möglich");

// Every element finite and the linear part not singular: a matrix that may move the drawing.
bool IsUsable(const double m[16]) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    const double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                       m[2] * (m[4] * m[9] - m[5] * m[8]);
    return det != 0.0 && std::isfinite(det);
}

// The host matrix of a 4 x 4 matrix when it is usable.
bool ToHostMatrix(const OvMatrix& m, HostMatrix& host) {
    double values[16];
    MatrixToArray4x4(values, m);
    if (!IsUsable(values)) return false;
    HostMatrixFromArray(host, values);
    return true;
}

TrafoResult NotPossible() {
    TrafoResult result;
    result.description = kNotPossible;
    return result;
}

// The horizontal length of the segment from a to b.
double Horizontal(const OvPoint& a, const OvPoint& b) {
    return std::hypot(b.GetX() - a.GetX(), b.GetY() - a.GetY());
}

// The shortest horizontal length that still gives a direction and a scale: the geometric zero,
// or rounding noise at the size of the coordinates (a survey coordinate carries about 1e-16 of
// its size), whichever is larger.
double ShortestSegment(const OvPoint* const points[4]) {
    double largest = 0.0;
    for (int i = 0; i < 4; ++i)
        for (const double c : {points[i]->GetX(), points[i]->GetY(), points[i]->GetZ()})
            largest = std::max(largest, std::fabs(c));
    return std::max(OvGeometricZero, 1e-12 * largest);
}

TrafoResult Shift(const OvPoint& p1, const OvPoint& q1) {
    TrafoResult result;
    HostSetShift(result.matrix, p1, q1);
    double values[16];
    HostMatrixToArray(result.matrix, values);
    if (!IsUsable(values)) return NotPossible();
    result.description.Format(_T("Verschiebung um %.3f %.3f %.3f"), values[3], values[7],
                              values[11]);
    result.okEnabled = true;
    return result;
}

// Shift, rotation in XY about P1 and optional uniform scale about P1: p goes to
// Q1 + s Rz(phi) (p - P1).
TrafoResult TwoAndAHalfD(const OvPoint& p1, const OvPoint& p2, const OvPoint& q1, const OvPoint& q2,
                         bool scale) {
    TraceOut("CalcTrafo 2");
    // Segments without a horizontal length give no direction and no scale.
    const OvPoint* const points[4] = {&p1, &p2, &q1, &q2};
    const double shortest = ShortestSegment(points);
    if (!(Horizontal(p1, p2) > shortest && Horizontal(q1, q2) > shortest)) return NotPossible();
    CString text = _T("2½D Transformation");
    OvMatrix t(4, 4);
    SetTranslationMatrix(t, p1, q1);
    text.AppendFormat(_T("\nVerschiebung um %.3f %.3f %.3f"), t[1][4], t[2][4], t[3][4]);
    const double d1 = p1.Distance(p2), d2 = q1.Distance(q2);
    const double a1 = std::atan2(p2.GetY() - p1.GetY(), p2.GetX() - p1.GetX());
    const double a2 = std::atan2(q2.GetY() - q1.GetY(), q2.GetX() - q1.GetX());
    const double phi = a2 - a1;
    OvMatrix a(4, 4);
    a.SetIdentity();
    a[1][4] = -p1.GetX();
    a[2][4] = -p1.GetY();
    a[3][4] = -p1.GetZ();
    OvMatrix ai(a);
    ai.Invert();
    OvMatrix rz(4, 4);
    rz.SetIdentity();
    rz[1][1] = std::cos(phi);
    rz[1][2] = -std::sin(phi);
    rz[2][1] = std::sin(phi);
    rz[2][2] = std::cos(phi);
    const OvMatrix rot = ai * rz * a;
    text.AppendFormat(_T("\nDrehung in XY um %.2f°"), phi * 180.0 / M_PI);
    const double s = 1.0 / (d1 / d2);
    OvMatrix scaling(4, 4);
    scaling.SetIdentity();
    if (scale) {
        text.AppendFormat(_T("\nSkalierungsfaktor %f"), s);
        OvMatrix sc(4, 4);
        sc.SetIdentity();
        sc[1][1] = sc[2][2] = sc[3][3] = s;
        scaling = ai * sc * a;
    } else {
        text.AppendFormat(_T("\nKeine Skalierung. (Skalierungsfaktor wäre %f)"), s);
    }
    TrafoResult result;
    if (!ToHostMatrix(t * rot * scaling, result.matrix)) return NotPossible();
    text.FormatMessage(CString(text));
    result.description = text;
    result.okEnabled = true;
    return result;
}

// The similarity fitted to the three pairs and, on both sides, the midpoint of the first and
// the third.
TrafoResult ThreeD(OvPointList& drawing, OvPointList& targets, bool scale) {
    TraceOut("CalcTrafo 3");
    drawing.AddCopy(drawing.First()->MidPoint(*drawing.Last()));
    targets.AddCopy(targets.First()->MidPoint(*targets.Last()));
    drawing.Renumber(1, nullptr, 1);
    targets.Renumber(1, nullptr, 1);
    OvTrafo3d fit;
    if (!fit.Calc(&targets, &drawing, 3, !scale)) return NotPossible();
    OvPointList residuals;
    fit.CalcResiduals(&residuals, &drawing, &targets);
    OvMatrix m(4, 4);
    fit.GetMatrix4x4(m);
    TrafoResult result;
    if (!ToHostMatrix(m, result.matrix)) return NotPossible();
    CString text = _T("3D Transformation");
    if (scale) {
        text.AppendFormat(_T("\nZeichnung Skalieren %f"), fit.s);
        text.AppendFormat(_T("\nMittlere Fehler: x: %.3f y: %.3f z: %.3f"), fit.meanErrorX,
                          fit.meanErrorY, fit.meanErrorZ);
    } else {
        text += _T("\nZeichnung nicht skalieren");
    }
    text.FormatMessage(CString(text));
    result.description = text;
    result.okEnabled = true;
    return result;
}

} // namespace

void SetTranslationMatrix(OvMatrix& m, const OvPoint& a, const OvPoint& b) {
    m.SetIdentity();
    m[1][4] = b.GetX() - a.GetX();
    m[2][4] = b.GetY() - a.GetY();
    m[3][4] = b.GetZ() - a.GetZ();
}

void MatrixToArray4x4(double out[16], const OvMatrix& m) {
    if (m.GetRows() < 4) throw eOvMatrixIndex;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = m[i + 1][j + 1];
}

void TraceMatrix4x4(const double m[16]) {
    for (int i = 0; i < 4; ++i)
        TraceOut("%f %f %f %f", m[4 * i], m[4 * i + 1], m[4 * i + 2], m[4 * i + 3]);
}

TrafoResult CalcTrafo(const TrafoPair pairs[3], bool scale) {
    // A target that holds something other than numbers is never silently taken for 0.
    for (int k = 0; k < 3; ++k) {
        if (pairs[k].use && pairs[k].hasValue && pairs[k].targetRejected) {
            TrafoResult result;
            result.description.Format(_T("Sollkoordinaten %d sind keine Zahlen"), k + 1);
            return result;
        }
    }
    OvPointList drawing, targets;
    for (int k = 0; k < 3; ++k) {
        if (!pairs[k].use || !pairs[k].hasValue) continue;
        drawing.AddCopy(pairs[k].picked);
        targets.AddCopy(pairs[k].target);
    }
    drawing.Renumber(1, nullptr, 1);
    targets.Renumber(1, nullptr, 1);
    switch (drawing.Count()) {
    case 0: {
        TrafoResult result;
        result.description = kNothingDefined;
        return result;
    }
    case 1:
        return Shift(*drawing.First(), *targets.First());
    case 2:
        return TwoAndAHalfD(*drawing.First(), *drawing.Last(), *targets.First(), *targets.Last(),
                            scale);
    default:
        return ThreeD(drawing, targets, scale);
    }
}
