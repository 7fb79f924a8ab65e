/*
 * Checks CalcTrafo and the matrix helpers against results worked out independently: German
 * descriptions, the OK flag and the places to which the returned matrix takes chosen points. Tests
 * build rows with P and Row, pass an array of three to CalcTrafo and read the result through
 * Narrow, Map and IsIdentity. They go from no pair over one, two and three pairs to input that
 * must be refused and to the length limit for short segments. Descriptions are compared literally,
 * so a change of wording, decimals or line breaks fails here. The last tests read the debug
 * output.
 */
#include "calctrafo.h"

#include "matrixfunctions.h"
#include "ovmatrix.h"
#include "winseam_debug.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

using Eigen::Vector3d;

OvPoint P(double x, double y, double z) {
    return OvPoint(0, x, y, z);
}

// A row with a picked point and a target (the picked point where the target is left out).
TrafoPair Row(const OvPoint& picked, const OvPoint& target, bool use = true) {
    TrafoPair pair;
    pair.use = use;
    // Set even for an unchecked row, so a test that needs a row without a pick has to clear it
    // again.
    pair.hasValue = true;
    pair.picked = picked;
    pair.target = target;
    return pair;
}

// The image of a point under the host matrix, p' = M p.
Vector3d Map(const HostMatrix& m, const OvPoint& p) {
    // The array holds the matrix row by row with the shift in elements 3, 7 and 11. The bottom row
    // is not used, so the result is right only for an affine matrix, whose bottom row is 0 0 0 1.
    double a[16];
    HostMatrixToArray(m, a);
    const Vector3d q(p.GetX(), p.GetY(), p.GetZ());
    return Vector3d(a[0] * q.x() + a[1] * q.y() + a[2] * q.z() + a[3],
                    a[4] * q.x() + a[5] * q.y() + a[6] * q.z() + a[7],
                    a[8] * q.x() + a[9] * q.y() + a[10] * q.z() + a[11]);
}

// Exactly the identity.
bool IsIdentity(const HostMatrix& m) {
    double a[16];
    HostMatrixToArray(m, a);
    // In a 4 x 4 array the diagonal has the indices 0, 5, 10 and 15, the multiples of 5. The
    // comparison has no tolerance: a refused input must leave the matrix untouched, not merely
    // close to the identity.
    for (int i = 0; i < 16; ++i)
        if (a[i] != (i % 5 == 0 ? 1.0 : 0.0)) return false;
    return true;
}

Vector3d V(const OvPoint& p) {
    return {p.GetX(), p.GetY(), p.GetZ()};
}

// Copies the text into a std::string before the temporary CStringA is destroyed. The expected
// literals contain ½, ° and ö, so the conversion must give the same bytes as the compiler gives
// those literals.
std::string Narrow(const CString& text) {
    return CStringA(text).GetString();
}

TEST(CalcTrafo, NoPairDefinesNothing) {
    TrafoPair pairs[3];
    pairs[1].use = true; // checked but never picked
    const TrafoResult r = CalcTrafo(pairs, false);
    EXPECT_EQ(Narrow(r.description), "Es ist noch keine Transformation definiert");
    EXPECT_FALSE(r.okEnabled);
    EXPECT_TRUE(IsIdentity(r.matrix));
}

TEST(CalcTrafo, OnePairIsAShift) {
    // Rows 2 and 3 are value-initialised, which leaves them unchecked and without a pick. The
    // scale flag is set here and cleared below, since one pair gives a plain shift either way.
    TrafoPair pairs[3] = {Row(P(1, 2, 3), P(1, 2, 3))}; // the target field left empty
    TrafoResult r = CalcTrafo(pairs, true);
    EXPECT_EQ(Narrow(r.description), "Verschiebung um 0.000 0.000 0.000");
    EXPECT_TRUE(r.okEnabled);
    EXPECT_TRUE(IsIdentity(r.matrix));
    pairs[0].target = P(11.5, -2, 3.25);
    r = CalcTrafo(pairs, false);
    EXPECT_EQ(Narrow(r.description), "Verschiebung um 10.500 -4.000 0.250");
    // Exact equality works because these numbers have exact binary forms: 1 + 10.5 = 11.5, 2 - 4 =
    // -2 and 3 + 0.25 = 3.25.
    EXPECT_EQ(Map(r.matrix, pairs[0].picked), V(pairs[0].target));
}

// The angle in the text is the target direction minus the picked direction, not brought into a
// half turn: from 170° to -170° it reads -340.00°, although the drawing turns as by 20°. Without
// scaling the factor is still reported: the picked length 5 (3, 4) and the target length 10 (6, 8)
// give 2.000000.
TEST(CalcTrafo, TwoPairsTurnAndScaleAboutTheFirstPickedPoint) {
    const struct {
        const char* what;
        OvPoint p1, p2, q1, q2;
        bool scale;
        const char* description;
    } cases[] = {
        {"quarter turn", P(0, 0, 0), P(10, 0, 0), P(100, 100, 5), P(100, 110, 5), false,
         "2½D Transformation\nVerschiebung um 100.000 100.000 5.000\nDrehung in XY um 90.00°"
         "\nKeine Skalierung. (Skalierungsfaktor wäre 1.000000)"},
        {"no reduction of the angle", P(0, 0, 0),
         P(std::cos(170 * M_PI / 180), std::sin(170 * M_PI / 180), 0), P(0, 0, 0),
         P(std::cos(-170 * M_PI / 180), std::sin(-170 * M_PI / 180), 0), false,
         "2½D Transformation\nVerschiebung um 0.000 0.000 0.000\nDrehung in XY um -340.00°"
         "\nKeine Skalierung. (Skalierungsfaktor wäre 1.000000)"},
        {"double distance without scale", P(1, 1, 1), P(4, 5, 1), P(1, 1, 1), P(7, 9, 1), false,
         "2½D Transformation\nVerschiebung um 0.000 0.000 0.000\nDrehung in XY um 0.00°"
         "\nKeine Skalierung. (Skalierungsfaktor wäre 2.000000)"},
        {"double distance with scale", P(1, 1, 1), P(4, 5, 1), P(1, 1, 1), P(7, 9, 1), true,
         "2½D Transformation\nVerschiebung um 0.000 0.000 0.000\nDrehung in XY um 0.00°"
         "\nSkalierungsfaktor 2.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrafoPair pairs[3] = {Row(c.p1, c.q1), Row(c.p2, c.q2)};
        const TrafoResult r = CalcTrafo(pairs, c.scale);
        EXPECT_EQ(Narrow(r.description), c.description);
        EXPECT_TRUE(r.okEnabled);
        // p goes to Q1 + s Rz (p - P1); with the scale, Z differences from P1 scale too.
        const double s = c.scale ? c.q1.Distance(c.q2) / c.p1.Distance(c.p2) : 1.0;
        // A point off both pairs, so that the turn, the scale and the height are all tested. In
        // the quarter turn it is (2, -3, 4), turns to (3, 2, 4) and lands at (103, 102, 9). In the
        // case with scale its offset (2, -3, 4) doubles, and it lands at (5, -5, 9).
        const OvPoint probe = P(c.p1.GetX() + 2, c.p1.GetY() - 3, c.p1.GetZ() + 4);
        // May be -340° as in the description; the rotation built from it is the same as for 20°.
        const double phi = std::atan2(c.q2.GetY() - c.q1.GetY(), c.q2.GetX() - c.q1.GetX()) -
                           std::atan2(c.p2.GetY() - c.p1.GetY(), c.p2.GetX() - c.p1.GetX());
        const Vector3d expected =
            V(c.q1) + s * (Eigen::AngleAxisd(phi, Vector3d::UnitZ()) * (V(probe) - V(c.p1)));
        // An absolute tolerance this small fits only the small coordinates used here; at 2600100
        // neighbouring doubles already lie about 4.7e-10 apart.
        EXPECT_LE((Map(r.matrix, probe) - expected).norm(), 1e-12);
    }
}

// The target of row 2 fits neither of the other rows, so using it would change the result. Rows 1
// and 3 both move by (10, 0, 0), which gives the shift and the angle 0.
TEST(CalcTrafo, UnusedAndUnpickedRowsAreLeftOut) {
    // Rows 1 and 3: the 2½D case from them; row 2 unchecked, then checked without a pick.
    TrafoPair pairs[3] = {Row(P(0, 0, 0), P(10, 0, 0)), Row(P(5, 5, 0), P(-50, 7, 0), false),
                          Row(P(0, 10, 0), P(10, 10, 0))};
    TrafoResult r = CalcTrafo(pairs, false);
    EXPECT_NE(
        Narrow(r.description).find("Verschiebung um 10.000 0.000 0.000\nDrehung in XY um 0.00°"),
        std::string::npos);
    pairs[1].use = true;
    pairs[1].hasValue = false;
    // Here r still holds the result from before the change: a checked row without a pick must
    // count like an unchecked one.
    EXPECT_EQ(Narrow(CalcTrafo(pairs, false).description), Narrow(r.description));
}

// Makes targets from a known similarity and expects the fit to find it again. Such a map takes the
// midpoint of two points to the midpoint of their images, so the additional midpoint pair agrees
// with the other three and leaves no residual.
TEST(CalcTrafo, ThreePairsFitTheSimilarityWithTheMidpoint) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-50, 50);
    for (int k = 0; k < 20; ++k) {
        // Even runs scale, by 0.5 at k = 0 up to 2.3 at k = 18. Odd runs keep the factor 1,
        // because a fit without scale could not reach scaled targets.
        const bool scale = k % 2 == 0;
        const double s = scale ? 0.5 + k * 0.1 : 1.0;
        // Applied from right to left: scale, tilt about X by at most 0.5 radians, turn about Z,
        // then shift to large coordinates.
        const Eigen::Affine3d truth = Eigen::Translation3d(5000000 + any(random), 3000000, 400) *
                                      Eigen::AngleAxisd(any(random), Vector3d::UnitZ()) *
                                      Eigen::AngleAxisd(0.01 * any(random), Vector3d::UnitX()) *
                                      Eigen::Scaling(s);
        TrafoPair pairs[3];
        double largest = 1.0;
        for (int i = 0; i < 3; ++i) {
            const Vector3d p(any(random), any(random), any(random) / 10);
            const Vector3d q = truth * p;
            pairs[i] = Row(P(p.x(), p.y(), p.z()), P(q.x(), q.y(), q.z()));
            // The rounding error grows with the coordinates, so the tolerance does too: at 5000000
            // it is about 0.005.
            largest = std::max(largest, q.cwiseAbs().maxCoeff());
        }
        const TrafoResult r = CalcTrafo(pairs, scale);
        SCOPED_TRACE(Narrow(r.description));
        ASSERT_TRUE(r.okEnabled);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the heading.
        EXPECT_EQ(Narrow(r.description).rfind("3D Transformation", 0), 0u);
        for (const TrafoPair& pair : pairs)
            EXPECT_LE((Map(r.matrix, pair.picked) - V(pair.target)).norm(), 1e-9 * largest);
        if (scale) {
            EXPECT_NE(Narrow(r.description).find("\nMittlere Fehler: x: 0.000 y: 0.000 z: 0.000"),
                      std::string::npos);
        } else {
            EXPECT_EQ(Narrow(r.description), "3D Transformation\nZeichnung nicht skalieren");
        }
    }
}

// Each refused input must give its message, the identity and OK disabled together. The vertical
// segment is 5 long but has no horizontal length, so it has no direction in XY. Picks on one line
// leave the turn about that line open. The survey gaps, below 1e-9, exceed the 2e-10 that is
// accepted near the origin; they are refused for being below 1e-12 of 2600100, about 2.6e-6.
TEST(CalcTrafo, DegenerateAndInvalidPairsKeepTheIdentity) {
    const struct {
        const char* what;
        std::vector<TrafoPair> rows;
        const char* description;
    } cases[] = {
        {"coincident picks",
         {Row(P(1, 1, 0), P(0, 0, 0)), Row(P(1, 1, 0), P(5, 5, 0))},
         "Berechnung der Transformation nicht möglich"},
        {"coincident targets",
         {Row(P(0, 0, 0), P(3, 3, 0)), Row(P(1, 1, 0), P(3, 3, 0))},
         "Berechnung der Transformation nicht möglich"},
        {"vertical picked segment",
         {Row(P(0, 0, 0), P(0, 0, 0)), Row(P(0, 0, 5), P(1, 0, 0))},
         "Berechnung der Transformation nicht möglich"},
        {"three picks on a line",
         {Row(P(0, 0, 0), P(0, 0, 0)), Row(P(1, 1, 1), P(2, 2, 2)), Row(P(2, 2, 2), P(4, 4, 4))},
         "Berechnung der Transformation nicht möglich"},
        {"survey picks a rounding step apart",
         {Row(P(2600100, 1200200, 400), P(0, 0, 0)),
          Row(P(2600100.0000000005, 1200200, 400), P(10, 0, 0))},
         "Berechnung der Transformation nicht möglich"},
        {"survey targets a rounding step apart",
         {Row(P(0, 0, 0), P(2600100, 1200200, 400)),
          Row(P(10, 0, 0), P(2600100, 1200200.000000001, 400))},
         "Berechnung der Transformation nicht möglich"},
        {"one pair with an infinite target",
         {Row(P(0, 0, 0), P(-std::numeric_limits<double>::infinity(), 0, 0))},
         "Berechnung der Transformation nicht möglich"},
        {"one pair with a target that is not a number",
         {Row(P(0, 0, 0), P(1, std::numeric_limits<double>::quiet_NaN(), 0))},
         "Berechnung der Transformation nicht möglich"},
        {"three picks at one place",
         {Row(P(1, 1, 1), P(0, 0, 0)), Row(P(1, 1, 1), P(2, 0, 0)), Row(P(1, 1, 1), P(0, 2, 0))},
         "Berechnung der Transformation nicht möglich"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrafoPair pairs[3];
        for (size_t i = 0; i < c.rows.size(); ++i)
            pairs[i] = c.rows[i];
        // Scaling must not rescue a degenerate input, nor may leaving it out.
        for (bool scale : {false, true}) {
            const TrafoResult r = CalcTrafo(pairs, scale);
            EXPECT_EQ(Narrow(r.description), c.description);
            EXPECT_FALSE(r.okEnabled);
            EXPECT_TRUE(IsIdentity(r.matrix));
        }
    }
    // The points alone would define a transformation, so the refusal comes from the flag. The
    // message counts rows from 1, which makes index 1 "Sollkoordinaten 2".
    TrafoPair invalid[3] = {Row(P(0, 0, 0), P(1, 1, 0)), Row(P(1, 0, 0), P(2, 0, 0))};
    invalid[1].targetRejected = true;
    const TrafoResult r = CalcTrafo(invalid, false);
    EXPECT_EQ(Narrow(r.description), "Sollkoordinaten 2 sind keine Zahlen");
    EXPECT_FALSE(r.okEnabled);
    EXPECT_TRUE(IsIdentity(r.matrix));
    invalid[1].use = false; // an unused row's text does not matter
    EXPECT_TRUE(CalcTrafo(invalid, false).okEnabled);
}

// The shortest usable segment at survey coordinates: 1e-12 of the largest coordinate.
TEST(CalcTrafo, ShortSegmentsAtSurveyCoordinatesAreUsableAboveTheRoundingLimit) {
    // The limit is 2600100 x 1e-12 = 2.6001e-6, and the first two lengths lie just below and just
    // above it. The target segment is 10 long, so the picked one decides.
    const struct {
        double length; // of the picked segment, at X = 2600100
        bool usable;
    } cases[] = {{2.5e-6, false}, {2.7e-6, true}, {1e-3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TrafoPair pairs[3] = {Row(P(2600100, 1200200, 400), P(2600100, 1200200, 400)),
                              Row(P(2600100 + c.length, 1200200, 400), P(2600110, 1200200, 400))};
        EXPECT_EQ(CalcTrafo(pairs, false).okEnabled, c.usable);
    }
    // Near the origin the geometric zero decides.
    TrafoPair near[3] = {Row(P(0, 0, 0), P(0, 0, 0)), Row(P(2e-10, 0, 0), P(1, 0, 0))};
    EXPECT_TRUE(CalcTrafo(near, true).okEnabled);
    // The largest coordinate is 1, which makes the relative limit only 1e-12. The geometric zero
    // must therefore lie between 0.5e-10 and 2e-10 for both expectations to hold.
    near[1].picked = P(0.5e-10, 0, 0);
    EXPECT_FALSE(CalcTrafo(near, true).okEnabled);
}

// Each call writes its name and the number of pairs it uses, without a line break, so the two
// texts run together.
TEST(CalcTrafo, ComputationsAreTraced) {
    winseam::DebugCapture trace;
    TrafoPair pairs[3] = {Row(P(0, 0, 0), P(1, 0, 0)), Row(P(1, 0, 0), P(1, 1, 0)),
                          Row(P(0, 1, 0), P(0, 0, 0))};
    CalcTrafo(pairs, false);
    pairs[2].use = false;
    CalcTrafo(pairs, false);
    EXPECT_EQ(trace.Text(), "CalcTrafo 3CalcTrafo 2");
}

TEST(MatrixFunctions, TranslationArraysAndTraces) {
    OvMatrix m(4, 4);
    // The shift is the second point minus the first, 4 - 1, 6 - 2 and 8 - 3, and stands in the
    // last column.
    SetTranslationMatrix(m, P(1, 2, 3), P(4, 6, 8));
    double values[16];
    MatrixToArray4x4(values, m);
    const double expected[16] = {1, 0, 0, 3, 0, 1, 0, 4, 0, 0, 1, 5, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    // Created after the calls above so that it counts TraceMatrix4x4 alone: one call per row, the
    // first starting with 35 characters, four numbers of eight and three spaces.
    winseam::DebugCapture trace;
    TraceMatrix4x4(values);
    EXPECT_EQ(trace.Calls(), 4);
    EXPECT_EQ(trace.Text().substr(0, 35), "1.000000 0.000000 0.000000 3.000000");
    // Both helpers refuse a matrix that is not 4 x 4 by throwing.
    OvMatrix wide(3, 4);
    EXPECT_THROW(SetTranslationMatrix(wide, P(0, 0, 0), P(1, 1, 1)), eOvMatrixErrorCode);
    OvMatrix small(3, 3);
    EXPECT_THROW(MatrixToArray4x4(values, small), eOvMatrixErrorCode);
}

} // namespace
