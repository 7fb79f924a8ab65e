/*
 * Converts lengths by the ratio of two metre factors, and angles by way of radians. A plain value
 * and a point use the same ratio and are changed in place, while an angle comes back as a new
 * value.
 */
#include "ovunits.h"

#include "ovpoint.h"

namespace {

constexpr double kPi = 3.141592653589793;

} // namespace

double GetLengthUnitFactor(int unit) {
    switch (unit) {
    case eOvMillimetre:
        return 0.001;
    case eOvCentimetre:
        return 0.01;
    case eOvMicrometre:
        return 1e-6;
    case eOvFoot:
        return 0.3048;
    case eOvInch:
        return 0.0254;
    default: // none, metre and unknown codes
        return 1.0;
    }
}

double GetLengthUnitRatio(int from, int to) {
    // One foot in inches is 0.3048 / 0.0254 = 12. No factor is zero, so the division is defined
    // for every pair of codes.
    return GetLengthUnitFactor(from) / GetLengthUnitFactor(to);
}

double* ConvertLength(double& value, int from, int to) {
    value *= GetLengthUnitRatio(from, to);
    return &value;
}

OvPoint& ScaleCoordinates(OvPoint& point, double factor) {
    point.SetXYZ(point.GetX() * factor, point.GetY() * factor, point.GetZ() * factor);
    return point;
}

OvPoint& ConvertLength(OvPoint& point, int from, int to) {
    return ScaleCoordinates(point, GetLengthUnitRatio(from, to));
}

double ConvertAngle(const double& angle, int from, int to) {
    // Always through radians, even between equal units.
    double radians = angle;
    // 100 gon become 100 / 200 * pi, half of pi, which leaves as 90 degrees.
    if (from == eOvDegree)
        radians = angle / 180.0 * kPi;
    else if (from == eOvGon)
        radians = angle / 200.0 * kPi;

    if (to == eOvDegree) return radians / kPi * 180.0;
    if (to == eOvGon) return radians / kPi * 200.0;
    return radians;
}
