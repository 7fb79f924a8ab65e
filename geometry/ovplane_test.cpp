#include "ovplane.h"

#include "ovpoint.h"
#include "ovwriter.h"

#include "testfiles.h"
#include "testlocale.h"
#include "testmatrix.h"
#include "testpoints.h"
#include "testreader.h"
#include "testwriter.h"

#include "winseam_debug.h"

#include <Eigen/Geometry>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

namespace {

using Eigen::Vector3d;

constexpr double kPi = std::numbers::pi;

OvPlane Plane(double nx, double ny, double nz, double d, unsigned number = 0,
              const char* name = "") {
    OvPlane plane;
    plane.SetNumber(number);
    plane.SetName(String(name));
    plane.Nx() = nx;
    plane.Ny() = ny;
    plane.Nz() = nz;
    plane.D() = d;
    return plane;
}

void ExpectSamePlane(const OvPlane& a, const OvPlane& b) {
    EXPECT_EQ(a.GetNumber(), b.GetNumber());
    EXPECT_STREQ(a.GetName().GetText(), b.GetName().GetText());
    EXPECT_EQ(a.OvFlag::Get(), b.OvFlag::Get());
    EXPECT_EQ(a.GetNx(), b.GetNx());
    EXPECT_EQ(a.GetNy(), b.GetNy());
    EXPECT_EQ(a.GetNz(), b.GetNz());
    EXPECT_EQ(a.GetD(), b.GetD());
}

// ---------------------------------------------------------------------------------------------
// Values and copies

TEST(OvPlane, NewPlaneIsZeroAndInvalid) {
    const OvPlane plane;
    ExpectSamePlane(plane, Plane(0, 0, 0, 0));
    EXPECT_EQ(plane.GetNormal().GetDim(), 3);
    EXPECT_EQ(plane.IsValid(), 0);
    EXPECT_EQ(Plane(-0.0, 0, 0, 7).IsValid(), 0);
    EXPECT_EQ(Plane(0, 0, 1e-300, 0).IsValid(), 1);
}

TEST(OvPlane, CopiesTakeEveryValueButTheLinks) {
    OvPlane original = Plane(0.6, 0, 0.8, -3, 12, "E12");
    original.Set(OvPlane::MarkFlag | 0x100);
    const OvPlane copy(original);
    ExpectSamePlane(copy, original);
    EXPECT_EQ(copy.HasFlag2(), OvPlane::MarkFlag);

    TOvListHeader<OvPlane> list;
    OvPlane* first = list.AddTail(new OvPlane(Plane(0, 0, 1, 0, 1)));
    OvPlane* second = list.AddTail(new OvPlane(Plane(0, 1, 0, 0, 2)));
    *first = original;
    ExpectSamePlane(*first, original);
    EXPECT_EQ(first->GetNext(), second);
    EXPECT_EQ(second->GetNext(), nullptr);

    OvVector normal(3);
    double d = 0;
    original.Get(normal, d);
    EXPECT_EQ(normal, MakeVector({0.6, 0, 0.8}));
    EXPECT_EQ(d, -3.0);
    OvVector flat(2);
    EXPECT_EQ(ThrownCode([&] { original.Get(flat, d); }), eOvVectorAssignDim);
}

// Plain planes order by descending number, as every list of plain nodes does.
TEST(OvPlane, ListsSortPlanesByDescendingNumber) {
    TOvListHeader<OvPlane> list;
    for (unsigned number : {3u, 9u, 1u})
        list.InsertSorted(new OvPlane(Plane(0, 0, 1, 0, number)));
    std::string order;
    for (const OvPlane* p = list.First(); p; p = p->GetNext())
        order += std::to_string(p->GetNumber());
    EXPECT_EQ(order, "931");
}

// ---------------------------------------------------------------------------------------------
// Angles and distances

TEST(OvPlane, AnglesDecideParallelAndOblique) {
    struct Case {
        const char* name;
        Vector3d other;
        double angle;
        bool parallel;
        bool oblique;
    };
    const Case cases[] = {
        {"nearly the same", {0, 0.0003, 1}, std::atan(0.0003), true, false},
        {"just beyond parallel", {0, 0.0005, 1}, std::atan(0.0005), false, false},
        {"opposite", {0, 0, -1}, kPi, false, true},
        {"at pi/4", {1, 0, 1}, kPi / 4, false, true},
        {"just below pi/4 by less than the bound",
         {std::tan(kPi / 4 - 0.0003), 0, 1},
         kPi / 4 - 0.0003,
         false,
         true},
        {"below pi/4 by more than the bound",
         {std::tan(kPi / 4 - 0.0005), 0, 1},
         kPi / 4 - 0.0005,
         false,
         false},
    };
    const OvPlane up = Plane(0, 0, 1, -5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OvPlane other = Plane(c.other.x(), c.other.y(), c.other.z(), 2);
        EXPECT_NEAR(up.Angle(other), c.angle, 1e-12);
        EXPECT_EQ(up.IsParallel(other), c.parallel);
        EXPECT_EQ(up.IsOblique(other), c.oblique);
        EXPECT_EQ(up.ParallelDistance(other), c.parallel ? -7.0 : 0.0);
    }
}

TEST(OvPlane, DistanceIsSignedAndInUnitsOfLength) {
    const OvPlane plane = Plane(0, 0, 2, -10); // z = 5 with a normal of length 2
    EXPECT_EQ(plane.Distance(0, 0, 7), 2.0);
    EXPECT_EQ(plane.Distance(OvPoint(1, 3, 4, 2)), -3.0);
}

// The foot of the perpendicular, against Eigen's hyperplane projection, for normals of any
// length: the projected point lies on the plane.
TEST(OvPlane, ProjectionIsTheFootOfThePerpendicular) {
    OvPoint result(5, 1, 1, 1);
    Plane(0, 0, 2, -10).Project(result, OvPoint(1, 0, 0, 7));
    EXPECT_EQ(Coordinates(result), Vector3d(0, 0, 5));

    std::mt19937 engine(2);
    std::uniform_real_distribution<double> value(-50, 50);
    for (int k = 0; k < 50; ++k) {
        const Vector3d n(value(engine), value(engine), value(engine) / 10);
        const double d = value(engine);
        const Vector3d p(value(engine), value(engine), value(engine));
        const OvPlane plane = Plane(n.x(), n.y(), n.z(), d);
        const Eigen::Hyperplane<double, 3> reference(n.normalized(), d / n.norm());
        OvPoint point(k, p.x(), p.y(), p.z());
        ASSERT_TRUE(plane.Project(point, point)); // in place
        EXPECT_LE((Coordinates(point) - reference.projection(p)).norm(), 1e-12 * p.norm());
        EXPECT_NEAR(plane.Distance(point), 0.0, 1e-12 * p.norm());
    }
}

TEST(OvPlane, ProjectionWritesOnlyTheCoordinates) {
    OvPoint result(5, 1, 2, 3, 7);
    result.SetName(String("keep"));
    result.SetDeviations(0.5, 0.25, 0.125);
    OvPoint point(9, 4, 4, 9);
    ASSERT_TRUE(Plane(0, 0, 1, 0).Project(result, point));
    EXPECT_EQ(Coordinates(result), Vector3d(4, 4, 0));
    EXPECT_EQ(result.GetNumber(), 5u);
    EXPECT_STREQ(result.GetName().GetText(), "keep");
    EXPECT_EQ(Deviations(result), Vector3d(0.5, 0.25, 0.125));
    EXPECT_EQ(result.GetMask(), 7);

    // An invalid plane projects nothing.
    EXPECT_FALSE(OvPlane().Project(result, point));
    EXPECT_EQ(Coordinates(result), Vector3d(4, 4, 0));
}

// ---------------------------------------------------------------------------------------------
// Text form and trace

TEST(OvPlane, WritesTheRecordInColumns) {
    std::ostringstream out;
    Plane(0, 0, 1, -5, 1, "E1").Write(out);
    EXPECT_EQ(out.str(), Field(4, "1") + " \"E1\"" + Field(21, "0") + Field(21, "0") +
                             Field(21, "1") + Field(21, "-5"));
}

// A plane whose record would not read back is not written: the stream fails. The largest
// magnitude that reads back is written, and the text does not depend on the caller's stream.
TEST(OvPlane, WritesOnlyWhatReadsBack) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* why;
        OvPlane plane;
    } refused[] = {
        {"a quote in the name", Plane(0, 0, 1, 0, 1, "say \"hi\"")},
        {"a line end in the name", Plane(0, 0, 1, 0, 1, "two\nlines")},
        {"not a number", Plane(nan, 0, 1, 0)},
        {"infinity", Plane(0, -inf, 1, 0)},
        {"the largest double", Plane(0, 0, 1, DBL_MAX)},
        {"the lowest double", Plane(0, 0, -DBL_MAX, 0)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        ExpectRefused([&](std::ostream& out) { c.plane.Write(out); });
    }
    const OvPlane plane = Plane(1.25e-20, -1.797693134862315e308, 1, 0.5, 7, "E7");
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { plane.Write(out); }),
              Field(4, "7") + " \"E7\"" + Field(21, "1.25e-20") +
                  Field(21, "-1.797693134862315e+308") + Field(21, "1") + Field(21, "0.5"));
}

// Written into a stream with a German user's number format and read back under a thread locale
// with a decimal comma, every value comes back to 16 significant digits, and reading goes on
// behind the record, in braces or not.
TEST(OvPlane, RecordsRoundTripWhateverTheLocale) {
    const OvPlane planes[] = {
        Plane(1.0 / 3.0, -2.0 / 3.0, 2.0 / 3.0, -123456.78901234567, 4294967295u, "Wand Nord"),
        Plane(1e-300, -0.0, 12345678901234567.0, 1.25e-17, 0, ""),
        Plane(-0.7071067811865476, 0, 0.7071067811865476, 0, 7, "E 7"),
    };
    for (const OvPlane& plane : planes) {
        SCOPED_TRACE(plane.GetName().GetText());
        for (const bool braces : {false, true}) {
            std::ostringstream text;
            text.imbue(CommaStreamLocale());
            text << "plane " << (braces ? "{" : "");
            plane.Write(text) << (braces ? "\r\n}" : "") << "\nafter 7\n";

            OvPlane read;
            KeywordFile file("plane", [&](OvReaderObject& object) { read.Read(object); });
            EXPECT_TRUE(file.ParseText(text.str()).empty());
            EXPECT_EQ(file.after, 7);
            EXPECT_EQ(read.GetNumber(), plane.GetNumber());
            EXPECT_STREQ(read.GetName().GetText(), plane.GetName().GetText());
            EXPECT_EQ(read.GetNx(), Printed16(plane.GetNx()));
            EXPECT_EQ(read.GetNy(), Printed16(plane.GetNy()));
            EXPECT_EQ(read.GetNz(), Printed16(plane.GetNz()));
            EXPECT_EQ(read.GetD(), Printed16(plane.GetD()));
        }
    }
}

// A malformed record, or one that the end of the file cuts short, is recorded and leaves the
// whole plane as it was, its number and name too.
TEST(OvPlane, AMalformedRecordIsRecordedAndKeepsThePlane) {
    const struct {
        const char* text;
        int status;
    } cases[] = {
        {"plane 1 \"E1\" 0 0 x 5", ParserErrorNotSpecifiedToken},
        {"plane 8 \"bad\" 0 x 1 0", ParserErrorNotSpecifiedToken},
        {"plane 1 E1 0 0 1 5", ParserErrorNotSpecifiedToken},
        {"plane 1 \"E1\" 0 0 1e400 5", ParserErrorInvalidNumber},
        {"plane 8 \"cut\" 0 0", ParserStatusEOF},
        {"plane 8", ParserStatusEOF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestFiles dir;
        const OvPlane before = Plane(0, 1, 0, 3, 5, "kept");
        OvPlane read = before;
        KeywordFile file("plane", [&](OvReaderObject& object) { read.Read(object); });
        EXPECT_EQ(file.Parse(dir.Write(c.text)), (std::vector<Error>{{c.status, 1}}));
        ExpectSamePlane(read, before);
    }
}

TEST(OvPlane, PrintTracesCaptionAndValues) {
    winseam::DebugCapture capture;
    Plane(0.5, -0.25, 1.0 / 3.0, -12.3456, 3).Print("E3");
    EXPECT_EQ(capture.Text(), "E3 v: 0.500 -0.250, 0.333, D: -12.346\n");
    capture.Clear();
    {
        ScopedCommaLocale comma;
        Plane(0, 0, 1, 2.5).Print(nullptr);
    }
    EXPECT_EQ(capture.Text(), " v: 0.000 0.000, 1.000, D: 2.500\n");
}

// Negative zero keeps its sign, halves round to the even digit as printf's "%.3f" does, and the
// largest doubles are written with all their digits.
TEST(OvPlane, PrintWritesEveryValueInFull) {
    winseam::DebugCapture capture;
    Plane(-0.0, 0.0625, -0.0001, 2.0625).Print(nullptr);
    EXPECT_EQ(capture.Text(), " v: -0.000 0.062, -0.000, D: 2.062\n");
    capture.Clear();
    const double largest = std::numeric_limits<double>::max();
    Plane(0, -largest, 1, largest).Print(nullptr);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", largest);
    EXPECT_EQ(std::string(digits).size(), 309u);
    EXPECT_EQ(capture.Text(),
              std::string(" v: 0.000 -") + digits + ".000, 1.000, D: " + digits + ".000\n");
}

TEST(MinMax, EqualAndUnorderedOperandsGiveTheSecond) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Min(1, 2), 1.0);
    EXPECT_EQ(Min(2, 1), 1.0);
    EXPECT_EQ(Max(1, 2), 2.0);
    EXPECT_EQ(Max(2, 1), 2.0);
    EXPECT_TRUE(std::signbit(Min(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(Max(0.0, -0.0)));
    EXPECT_EQ(Min(nan, 3), 3.0);
    EXPECT_EQ(Max(nan, 3), 3.0);
    EXPECT_TRUE(std::isnan(Min(3, nan)));
    EXPECT_TRUE(std::isnan(Max(3, nan)));
}

} // namespace
