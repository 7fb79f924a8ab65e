/*
 * Checks the length and angle conversions with tables of worked values, and the point conversions
 * on one point that is converted and then scaled. Beside the results, the tests pin down the side
 * effects: which object is changed, which address comes back and which values of a point stay as
 * they were.
 */
#include "ovunits.h"

#include <gtest/gtest.h>

#include <numbers>

#include "ovpoint.h"

namespace {

TEST(OvUnits, LengthFactorOfEveryCode) {
    const struct {
        int unit;
        double factor;
    } cases[] = {
        {eOvLengthNone, 1.0},
        {eOvMillimetre, 0.001},
        {eOvCentimetre, 0.01},
        {eOvMetre, 1.0},
        {eOvMicrometre, 1e-6},
        {eOvFoot, 0.3048},
        {eOvInch, 0.0254},
        {7, 1.0},
        {-1, 1.0},
        {1000, 1.0},
    };
    // An exact comparison works here because the function returns the same literals without
    // calculating; the converted values further down are products and quotients and need the
    // tolerance of EXPECT_DOUBLE_EQ.
    for (const auto& c : cases)
        EXPECT_EQ(GetLengthUnitFactor(c.unit), c.factor) << "unit " << c.unit;
}

TEST(OvUnits, ConvertLengthInPlace) {
    const struct {
        double value;
        int from, to;
        double expected;
    } cases[] = {
        {1500.0, eOvMillimetre, eOvMetre, 1.5},
        {1.0, eOvFoot, eOvInch, 12.0},
        {1.0, eOvMetre, eOvMicrometre, 1e6},
        {2.5, eOvLengthNone, eOvMillimetre, 2500.0}, // no unit counts as metres
        {2.5, 42, eOvMillimetre, 2500.0},            // so does an unknown code
        {2.5, -7, eOvMillimetre, 2500.0},
        {3.0, eOvCentimetre, eOvMillimetre, 30.0},
        {-4.0, eOvInch, eOvCentimetre, -10.16},
        {7.25, eOvLengthNone, eOvLengthNone, 7.25},
        {7.25, eOvFoot, eOvFoot, 7.25},
    };
    for (const auto& c : cases) {
        double value = c.value;
        double* result = ConvertLength(value, c.from, c.to);
        // The returned address must be that of the caller's variable, which shows that no copy was
        // converted.
        EXPECT_EQ(result, &value);
        EXPECT_DOUBLE_EQ(value, c.expected) << c.value << " from " << c.from << " to " << c.to;
        // The ratio is checked on its own against the untouched input: for 1500 mm in metres it is
        // 0.001 / 1.0, and 0.001 * 1500 = 1.5.
        EXPECT_DOUBLE_EQ(GetLengthUnitRatio(c.from, c.to) * c.value, c.expected);
    }
}

TEST(OvUnits, PointConversionChangesOnlyTheCoordinates) {
    OvPoint point(12, 1500.0, -250.0, 3.0, 7);
    // These values are set to nonzero numbers so that a factor applied to them by mistake would
    // show up below.
    point.SetDeviations(10.0, 20.0, 30.0);
    point.SetRedundancy1(0.5);
    point.SetPhoto(3);

    OvPoint& converted = ConvertLength(point, eOvMillimetre, eOvMetre);
    EXPECT_EQ(&converted, &point);
    EXPECT_DOUBLE_EQ(point.GetX(), 1.5);
    EXPECT_DOUBLE_EQ(point.GetY(), -0.25);
    EXPECT_DOUBLE_EQ(point.GetZ(), 0.003);
    EXPECT_EQ(point.GetDx(), 10.0);
    EXPECT_EQ(point.GetDy(), 20.0);
    EXPECT_EQ(point.GetDz(), 30.0);
    EXPECT_EQ(point.GetRedundancy1(), 0.5);
    EXPECT_EQ(point.GetNumber(), 12u);
    EXPECT_EQ(point.GetPhoto(), 3);
    EXPECT_EQ(point.GetMask(), 7);

    // Works on the coordinates already converted above, so X goes from 1.5 to -3.0 and Y from
    // -0.25 to 0.5. The factor needs no unit and may be negative.
    OvPoint& scaled = ScaleCoordinates(point, -2.0);
    EXPECT_EQ(&scaled, &point);
    EXPECT_DOUBLE_EQ(point.GetX(), -3.0);
    EXPECT_DOUBLE_EQ(point.GetY(), 0.5);
    EXPECT_DOUBLE_EQ(point.GetZ(), -0.006);
    EXPECT_EQ(point.GetDx(), 10.0);
}

TEST(OvUnits, ConvertAngleLeavesItsArgument) {
    constexpr double pi = std::numbers::pi;
    const struct {
        double angle;
        int from, to;
        double expected;
    } cases[] = {
        {100.0, eOvGon, eOvDegree, 90.0},
        {180.0, eOvDegree, eOvRadian, pi},
        {1.0, eOvRadian, eOvRadian, 1.0},
        {1.0, 0, 0, 1.0}, // any code but 2 and 3 is radians
        {1.0, 17, -3, 1.0},
        {pi, eOvRadian, eOvGon, 200.0},
        {pi / 2, 0, eOvDegree, 90.0},
        {90.0, eOvDegree, eOvGon, 100.0},
        {-400.0, eOvGon, eOvDegree, -360.0},
        {45.0, eOvDegree, eOvDegree, 45.0}, // equal units still go through radians
        {50.0, eOvGon, eOvGon, 50.0},
    };
    for (const auto& c : cases) {
        const double angle = c.angle;
        EXPECT_DOUBLE_EQ(ConvertAngle(angle, c.from, c.to), c.expected)
            << c.angle << " from " << c.from << " to " << c.to;
        EXPECT_EQ(angle, c.angle);
    }
}

} // namespace
