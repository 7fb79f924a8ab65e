#include "ovcalctrafo2d.h"

#include "ovplanereduction.h"
#include "ovpointpairs.h"
#include "ovpointrect.h"

#include "testmatrix.h"

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Eigen::Vector2d;

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr unsigned ResidualFlag = OvCalcTrafo2D::ResidualFlag;

// Appends points numbered first, first + 1, ... with the given X and Y.
void Fill(OvPointList& list, const std::vector<Vector2d>& coordinates, unsigned first = 1) {
    for (const Vector2d& c : coordinates)
        list.AddTail(new OvPoint(first++, c.x(), c.y(), 0.0, 3));
}

Vector2d Apply(const OvTrafo2d& t, const Vector2d& p) {
    double x = p.x(), y = p.y();
    EXPECT_TRUE(t.Transform(x, y));
    return {x, y};
}

std::array<double, OvTrafo2d::ParameterCount> ParametersOf(const OvTrafo2d& t) {
    std::array<double, OvTrafo2d::ParameterCount> a{};
    for (int k = 0; k < OvTrafo2d::ParameterCount; ++k)
        a[k] = t.GetParameter(k);
    return a;
}

// Two point lists: the source points and their reference points, numbered alike.
struct PointSets {
    OvPointList source;
    OvPointList reference;
};

std::vector<Vector2d> Scattered(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-50.0, 50.0);
    std::vector<Vector2d> points;
    for (int k = 0; k < n; ++k)
        points.push_back({value(random), value(random)});
    return points;
}

// ---------------------------------------------------------------------------------------------
// The small cases

// Two points give the Helmert exactly, and their residuals are exactly 0.
TEST(OvCalcTrafo2D, TwoPointsGiveTheHelmertExactly) {
    const struct {
        const char* name;
        std::vector<Vector2d> reference;
        std::array<double, 4> parameters;
    } cases[] = {
        {"shift", {{10, 20}, {11, 20}}, {10, 1, 20, 0}},
        {"quarter turn", {{10, 20}, {10, 21}}, {10, 0, 20, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointSets s;
        Fill(s.source, {{0, 0}, {1, 0}});
        Fill(s.reference, c.reference);
        OvCalcTrafo2D calc(&s.reference);
        ASSERT_TRUE(calc.CalcHelmert(s.source));
        EXPECT_EQ(calc.GetKind(), eOvTrafoHelmert);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(calc.GetParameter(k), c.parameters[k]) << k;
        EXPECT_EQ(calc.GetScale(), 1.0);

        ASSERT_TRUE(calc.CalcResiduals(&s.source));
        for (const OvPoint* p = s.source.First(); p; p = s.source.Next(p)) {
            SCOPED_TRACE(p->GetNumber());
            EXPECT_EQ(p->GetDx(), 0.0);
            EXPECT_EQ(p->GetDy(), 0.0);
            EXPECT_TRUE(p->Test(ResidualFlag));
            EXPECT_EQ(p->GetX(), p->GetNumber() == 1 ? 0.0 : 1.0);
        }
        EXPECT_EQ(calc.GetRmsX(), 0.0);
        EXPECT_EQ(calc.GetRmsY(), 0.0);
        EXPECT_EQ(calc.GetWorstPoint(), 0u);
    }
}

TEST(OvCalcTrafo2D, TheHelmertScaleIsTheInverseOfTheFittedScale) {
    PointSets s;
    Fill(s.source, {{0, 0}, {4, 0}, {0, 4}});
    Fill(s.reference, {{1, 1}, {1, 9}, {-7, 1}}); // scale 2, a quarter turn
    OvCalcTrafo2D calc(&s.reference);
    ASSERT_TRUE(calc.CalcHelmert(s.source));
    EXPECT_NEAR(calc.GetScale(), 0.5, 1e-15);
    calc.ResetStatistics();
    EXPECT_EQ(calc.GetScale(), 1.0);
}

// The worst point is the first of the largest residuals; points without a partner keep zero
// residuals and their flag word; the mean errors divide by the points with a partner.
TEST(OvCalcTrafo2D, ResidualsOfEveryPointWithAPartner) {
    OvPointList source, reference;
    Fill(source, {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {5, 5}});
    Fill(reference, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}); // no partner for 5
    OvCalcTrafo2D calc(&reference);
    OvTrafo2d shift;
    shift.SetIdentity();
    shift.SetParameter(0, 1.0); // a shift by 1 in x
    calc = shift;
    source.FindByNumber(5)->SetDeviations(7, 7, 7);
    source.FindByNumber(5)->SetFlagWord(0x100);
    reference.FindByNumber(3)->SetX(3.0);         // dx = 1 - 3 = -2
    reference.FindByNumber(4)->SetXYZ(11, 12, 0); // dx = 0, dy = -2: as large, but later
    ASSERT_TRUE(calc.CalcResiduals(&source));
    const double expected[5][2] = {{1, 0}, {1, 0}, {-2, 0}, {0, -2}, {0, 0}};
    for (const OvPoint* p = source.First(); p; p = source.Next(p)) {
        SCOPED_TRACE(p->GetNumber());
        EXPECT_EQ(p->GetDx(), expected[p->GetNumber() - 1][0]);
        EXPECT_EQ(p->GetDy(), expected[p->GetNumber() - 1][1]);
        EXPECT_EQ(p->GetDz(), p->GetNumber() == 5 ? 7.0 : 0.0);
        EXPECT_EQ(p->OvFlag::Get(), p->GetNumber() == 5 ? 0x100u : ResidualFlag);
    }
    EXPECT_EQ(source.FindByNumber(2)->GetX(), 10.0);
    EXPECT_EQ(calc.GetWorstPoint(), 3u);
    EXPECT_DOUBLE_EQ(calc.GetRmsX(), std::sqrt((1 + 1 + 4 + 0) / 4.0));
    EXPECT_DOUBLE_EQ(calc.GetRmsY(), std::sqrt(4 / 4.0));

    // A kind that applies to nothing leaves the points as they are.
    calc.Init();
    ASSERT_TRUE(calc.CalcResiduals(&source));
    EXPECT_EQ(source.FindByNumber(3)->GetDx(), -3.0);
    EXPECT_EQ(source.FindByNumber(2)->GetDx(), 0.0);
    EXPECT_EQ(calc.GetWorstPoint(), 3u);
}

TEST(OvCalcTrafo2D, TheReferenceListIsTheEmbeddedOneUnlessGiven) {
    OvPointList source, other;
    Fill(source, {{0, 0}, {1, 0}});
    OvCalcTrafo2D calc;
    EXPECT_EQ(calc.GetPointList(), &calc.GetEmbeddedList());
    Fill(calc.GetEmbeddedList(), {{5, 5}, {6, 5}});
    ASSERT_TRUE(calc.CalcHelmert(source));
    EXPECT_DOUBLE_EQ(calc.GetParameter(0), 5.0);

    Fill(other, {{-5, 0}, {-5, 1}});
    calc.SetPointList(&other);
    EXPECT_EQ(calc.GetPointList(), &other);
    ASSERT_TRUE(calc.CalcHelmert(source));
    EXPECT_DOUBLE_EQ(calc.GetParameter(0), -5.0);
    calc.SetPointList(nullptr);
    EXPECT_EQ(calc.GetPointList(), &calc.GetEmbeddedList());
}

// The default source list is none until it is set: the operations that fall back on it then
// fail or count nothing.
TEST(OvCalcTrafo2D, TheDefaultSourceListIsNoneUntilItIsSet) {
    PointSets s;
    const std::vector<Vector2d> points = Scattered(12, 5);
    Fill(s.source, points);
    Fill(s.reference, points);
    OvCalcTrafo2D calc(&s.reference);
    EXPECT_EQ(calc.GetDefaultSourceList(), nullptr);
    EXPECT_EQ(calc.KindByCount(nullptr), eOvTrafoNone);
    EXPECT_EQ(calc.KindByDistribution(OvPointRect(0, 0, 30, 14), nullptr), eOvTrafoNone);
    EXPECT_FALSE(calc.CalcPolynomial(nullptr));
    EXPECT_FALSE(calc.CalcResiduals(nullptr));
    EXPECT_EQ(calc.GetKind(), eOvTrafoNone);

    calc.SetDefaultSourceList(&s.source);
    EXPECT_EQ(calc.KindByCount(nullptr), eOvTrafoPolynomial);
    ASSERT_TRUE(calc.CalcPolynomial(nullptr));
    EXPECT_EQ(calc.GetKind(), eOvTrafoPolynomial);
    ASSERT_TRUE(calc.CalcResiduals(nullptr));
    EXPECT_TRUE(s.source.First()->Test(ResidualFlag));
    EXPECT_LT(calc.GetRmsX(), 1e-12);
}

TEST(OvCalcTrafo2D, KindByCount) {
    const eOvTrafoKind expected[] = {eOvTrafoNone,       eOvTrafoNone,       eOvTrafoHelmert,
                                     eOvTrafoAffine,     eOvTrafoProjective, eOvTrafoProjective,
                                     eOvTrafoProjective, eOvTrafoProjective, eOvTrafoProjective,
                                     eOvTrafoProjective, eOvTrafoPolynomial, eOvTrafoPolynomial};
    OvCalcTrafo2D calc;
    OvPointList list;
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(calc.KindByCount(&list), expected[n]);
        list.AddTail(new OvPoint(n + 1, 0, 0, 0));
    }
}

TEST(OvCalcTrafo2D, KindByDistribution) {
    const OvPointRect rect(0, 0, 30, 30);
    // The centre, the four quarters (large x small y, small x large y, large x large y, small x
    // small y) and a point on the border between the two quarters at large x.
    const Vector2d centre(15, 15), q2(25, 5), q4(5, 25), q8(25, 25), q16(5, 5), border(25, 15);
    const struct {
        const char* name;
        std::vector<Vector2d> points;
        eOvTrafoKind kind;
    } cases[] = {
        {"three points", {centre, q2, q4}, eOvTrafoAffine},
        {"two points", {centre, q2}, eOvTrafoHelmert},
        {"corners and centre", {{0, 0}, {30, 0}, {0, 30}, {30, 30}, centre}, eOvTrafoProjective},
        {"four quarters but no centre",
         {q2, q4, q8, q16, q2, q4, q8, q16, q2, q4, q8, q16},
         eOvTrafoAffine},
        {"twelve covering",
         {centre, q2, q4, q8, q16, q2, q4, q8, q16, q2, q4, q8},
         eOvTrafoProjective},
        {"thirteen covering",
         {centre, q2, q4, q8, q16, q2, q4, q8, q16, q2, q4, q8, q16},
         eOvTrafoPolynomial},
        // The border point counts for the quarter at small y, which comes first.
        {"border point", {centre, q2, q4, q16, border}, eOvTrafoAffine},
        {"outside points count for nothing", {centre, q2, q4, q16, {40, 40}}, eOvTrafoAffine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvPointList list;
        Fill(list, c.points);
        OvCalcTrafo2D calc;
        EXPECT_EQ(calc.KindByDistribution(rect, &list), c.kind);
        calc.SetDefaultSourceList(&list);
        EXPECT_EQ(calc.KindByDistribution(rect, nullptr), c.kind);
    }
}

// ---------------------------------------------------------------------------------------------
// Failures leave the object as it was

using CalcFunction = bool (*)(OvCalcTrafo2D&, OvPointList&);
bool Helmert(OvCalcTrafo2D& c, OvPointList& s) {
    return c.CalcHelmert(s);
}
bool Affine(OvCalcTrafo2D& c, OvPointList& s) {
    return c.CalcAffine(s);
}
bool Projective(OvCalcTrafo2D& c, OvPointList& s) {
    return c.CalcProjective(s);
}
bool Polynomial(OvCalcTrafo2D& c, OvPointList& s) {
    return c.CalcPolynomial(&s);
}

std::vector<Vector2d> Circle(int n, double radius) {
    std::vector<Vector2d> points;
    for (int k = 0; k < n; ++k)
        points.push_back(radius * Vector2d(std::cos(0.5 * k), std::sin(0.5 * k)));
    return points;
}

std::vector<Vector2d> Line(int n) {
    std::vector<Vector2d> points;
    for (int k = 0; k < n; ++k)
        points.push_back({2.0 * k + 1, 3.0 * k - 4});
    return points;
}

TEST(OvCalcTrafo2D, FailedFitsLeaveTheObjectAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Vector2d> withNaN = Scattered(12, 3);
    withNaN[4].x() = nan;
    const struct {
        const char* name;
        CalcFunction calc;
        std::vector<Vector2d> source;
        int partners; // the first points of the source have a partner
    } cases[] = {
        {"one point", Helmert, {{0, 0}}, 1},
        {"two points with one partner", Helmert, {{0, 0}, {1, 0}}, 1},
        // Enough points in the list, too few with a partner: the count test fails, not the
        // factorisation.
        {"three points with two partners", Affine, {{0, 0}, {1, 0}, {0, 1}}, 2},
        {"nine of twelve with a partner", Polynomial, Scattered(12, 1), 9},
        {"points at one place", Helmert, {{3, 3}, {3, 3}, {3, 3}}, 3},
        {"affine on a line", Affine, Line(5), 5},
        {"projective on a line", Projective, Line(6), 6},
        {"projective with three of four on a line",
         Projective,
         {{0, 0}, {1, 1}, {2, 2}, {0, 1}},
         4},
        {"cubic on a circle", Polynomial, Circle(14, 40.0), 14},
        {"cubic on a line", Polynomial, Line(12), 12},
        {"not a number", Affine, withNaN, 12},
        {"not a number in the cubic", Polynomial, withNaN, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvPointList source, reference;
        Fill(source, c.source);
        std::vector<Vector2d> target;
        for (int k = 0; k < c.partners; ++k)
            target.push_back(2.0 * c.source[k] + Vector2d(100, -40));
        Fill(reference, target);
        OvCalcTrafo2D calc(&reference);
        calc.SetKind(eOvTrafoProjective);
        for (int k = 0; k < OvTrafo2d::ParameterCount; ++k)
            calc.SetParameter(k, 0.25 * k);
        const auto before = ParametersOf(calc);
        EXPECT_FALSE(c.calc(calc, source));
        EXPECT_EQ(calc.GetKind(), eOvTrafoProjective);
        EXPECT_EQ(ParametersOf(calc), before);
        EXPECT_EQ(calc.GetScale(), 1.0);
    }
}

// Reference points all at one place leave no rotation and no scale: the Helmert stores what it
// found, the scale field 0, and fails.
TEST(OvCalcTrafo2D, AHelmertWithoutScaleStoresItsParametersAndFails) {
    OvPointList source, reference;
    Fill(source, {{0, 0}, {1, 0}, {0, 1}});
    Fill(reference, {{7, 8}, {7, 8}, {7, 8}});
    OvCalcTrafo2D calc(&reference);
    EXPECT_FALSE(calc.CalcHelmert(source));
    EXPECT_EQ(calc.GetKind(), eOvTrafoHelmert);
    EXPECT_EQ(calc.GetParameter(1), 0.0);
    EXPECT_EQ(calc.GetParameter(3), 0.0);
    EXPECT_DOUBLE_EQ(calc.GetParameter(0), 7.0);
    EXPECT_DOUBLE_EQ(calc.GetParameter(2), 8.0);
    EXPECT_EQ(calc.GetScale(), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Against Eigen: the same design matrices in the same reduced coordinates, solved by QR

// The design rows of a kind at the reduced source point (u, v) with its reduced partner (U, V):
// one row and observed value for X, one for Y, the unknowns in the fit's order.
void DesignRows(eOvTrafoKind kind, double u, double v, double U, double V, Eigen::MatrixXd& a,
                Eigen::VectorXd& l, int row) {
    const double t[10] = {1, u, v, u * u, u * v, v * v, u * u * u, u * u * v, u * v * v, v * v * v};
    switch (kind) {
    case eOvTrafoHelmert: // a0, a2, a1, a3
        a.row(row) << 1, 0, u, -v;
        a.row(row + 1) << 0, 1, v, u;
        break;
    case eOvTrafoAffine:
        a.row(row) << 1, u, v, 0, 0, 0;
        a.row(row + 1) << 0, 0, 0, 1, u, v;
        break;
    case eOvTrafoProjective:
        a.row(row) << u, v, 1, 0, 0, 0, -u * U, -v * U;
        a.row(row + 1) << 0, 0, 0, u, v, 1, -u * V, -v * V;
        break;
    default:
        a.row(row).setZero();
        a.row(row + 1).setZero();
        for (int k = 0; k < 10; ++k) {
            a(row, k) = t[k];
            a(row + 1, 10 + k) = t[k];
        }
        break;
    }
    l(row) = U;
    l(row + 1) = V;
}

// The fitted model at a reduced point.
Vector2d ReducedModel(eOvTrafoKind kind, const Eigen::VectorXd& b, double u, double v) {
    const double t[10] = {1, u, v, u * u, u * v, v * v, u * u * u, u * u * v, u * v * v, v * v * v};
    switch (kind) {
    case eOvTrafoHelmert:
        return {b(0) + b(2) * u - b(3) * v, b(1) + b(3) * u + b(2) * v};
    case eOvTrafoAffine:
        return {b(0) + b(1) * u + b(2) * v, b(3) + b(4) * u + b(5) * v};
    case eOvTrafoProjective: {
        const double d = b(6) * u + b(7) * v + 1;
        return {(b(0) * u + b(1) * v + b(2)) / d, (b(3) * u + b(4) * v + b(5)) / d};
    }
    default: {
        Vector2d p(0, 0);
        for (int k = 0; k < 10; ++k)
            p += t[k] * Vector2d(b(k), b(10 + k));
        return p;
    }
    }
}

// Eigen's least-squares solution of a kind's fit, and the map it gives.
class EigenFit {
public:
    EigenFit(eOvTrafoKind kind, OvPointList& reference, OvPointList& source) : m_kind(kind) {
        const std::vector<OvPointPair> pairs = PairIdenticalPoints(&reference, &source);
        m_reductions = ReductionsOf(pairs);
        const int n = OvTrafo2d::ParameterCountOf(kind), m = 2 * static_cast<int>(pairs.size());
        Eigen::MatrixXd a(m, n);
        Eigen::VectorXd l(m);
        for (int k = 0; k < m / 2; ++k) {
            DesignRows(kind, m_reductions.source.ReduceX(pairs[k].source->GetX()),
                       m_reductions.source.ReduceY(pairs[k].source->GetY()),
                       m_reductions.reference.ReduceX(pairs[k].reference->GetX()),
                       m_reductions.reference.ReduceY(pairs[k].reference->GetY()), a, l, 2 * k);
        }
        m_solution = a.colPivHouseholderQr().solve(l);
    }
    Vector2d Map(const Vector2d& p) const {
        const Vector2d q = ReducedModel(m_kind, m_solution, m_reductions.source.ReduceX(p.x()),
                                        m_reductions.source.ReduceY(p.y()));
        return {m_reductions.reference.ExpandX(q.x()), m_reductions.reference.ExpandY(q.y())};
    }

private:
    eOvTrafoKind m_kind;
    OvPairReductions m_reductions;
    Eigen::VectorXd m_solution;
};

// What rounding the plain parameters of a polynomial to doubles allows at a point: a rounding
// error of each parameter's size, and of each term's, times the term.
Vector2d PolynomialLimit(const OvTrafo2d& t, const Vector2d& p) {
    const double x = p.x(), y = p.y();
    const double terms[10] = {1,     x,         y,         x * x,     x * y,
                              y * y, x * x * x, x * x * y, x * y * y, y * y * y};
    Vector2d sum(0, 0);
    for (int k = 0; k < 10; ++k)
        sum += std::fabs(terms[k]) *
               Vector2d(std::fabs(t.GetParameter(k)), std::fabs(t.GetParameter(10 + k)));
    return kEps * sum;
}

// A test set: source points, an exact transformation of the kind's sort plus noise as the
// reference, with points that have no partner on either side and a repeated reference number
// whose first point is the partner.
struct FitCase {
    const char* name;
    eOvTrafoKind kind;
    CalcFunction calc;
    int points;
    double noise;
};

const FitCase kFitCases[] = {
    {"Helmert, two points", eOvTrafoHelmert, Helmert, 2, 0.0},
    {"Helmert", eOvTrafoHelmert, Helmert, 12, 0.01},
    {"affine, three points", eOvTrafoAffine, Affine, 3, 0.0},
    {"affine", eOvTrafoAffine, Affine, 15, 0.01},
    {"projective, four points", eOvTrafoProjective, Projective, 4, 0.0},
    {"projective", eOvTrafoProjective, Projective, 20, 0.01},
    {"polynomial, ten points", eOvTrafoPolynomial, Polynomial, 10, 0.0},
    {"polynomial", eOvTrafoPolynomial, Polynomial, 40, 0.01},
};

// A plane map with a perspective (the change of scale per metre) and a cubic part, strong
// enough to be felt over 100 m.
Vector2d TrueMap(eOvTrafoKind kind, const Vector2d& p, double perspective) {
    const double c = std::cos(0.6), s = std::sin(0.6);
    const Vector2d similar(1.1 * (c * p.x() - s * p.y()) + 30, 1.1 * (s * p.x() + c * p.y()) - 20);
    switch (kind) {
    case eOvTrafoHelmert:
        return similar;
    case eOvTrafoAffine:
        return similar + Vector2d(0.05 * p.y(), -0.02 * p.x());
    case eOvTrafoProjective:
        return similar / (1 + perspective * (p.x() - 0.5 * p.y()));
    default:
        return similar + Vector2d(1e-4 * p.x() * p.x() - 2e-6 * p.x() * p.y() * p.y(),
                                  3e-6 * p.y() * p.y() * p.y() + 1e-4 * p.x() * p.y());
    }
}

struct FitSet {
    PointSets lists;
    std::vector<Vector2d> source;    // the source points that have a partner
    std::vector<Vector2d> reference; // their partners
    double largest = 0.0;            // the largest coordinate of the identical points
};

// A strong perspective, and one of the size that keeps a projective record at survey
// coordinates within 1e-6 m (see SurveyBound).
constexpr double kStrongPerspective = 1e-3;
constexpr double kSurveyPerspective = 5e-5;

void MakeSet(const FitCase& c, unsigned seed, const Vector2d& offset, FitSet& set,
             double perspective) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-100.0, 100.0), noise(-1.0, 1.0);
    for (int k = 0; k < c.points; ++k) {
        const Vector2d p(value(random), value(random));
        set.source.push_back(p + offset);
        set.reference.push_back(TrueMap(c.kind, p, perspective) + offset +
                                c.noise * Vector2d(noise(random), noise(random)));
    }
    Fill(set.lists.source, set.source);
    Fill(set.lists.reference, set.reference);
    // A source point without a partner, a reference point without one, and a second
    // reference point of number 1 far off.
    set.lists.source.AddTail(new OvPoint(500, offset.x() + 3, offset.y() + 4, 0, 3));
    set.lists.reference.AddTail(new OvPoint(600, offset.x() - 9, offset.y() + 1e4, 0, 3));
    set.lists.reference.AddTail(new OvPoint(1, offset.x() + 1e4, offset.y() - 1e4, 0, 3));
    for (const std::vector<Vector2d>* side : {&set.source, &set.reference}) {
        for (const Vector2d& p : *side)
            set.largest = std::max(set.largest, p.cwiseAbs().maxCoeff());
    }
}

// The bound of a mapped point: the kind's fixed bound, or what a polynomial's plain parameters
// allow there.
using BoundFunction = double (*)(const FitCase&, const OvTrafo2d&, const Vector2d&, const FitSet&);

void CheckAgainstEigen(const FitCase& c, const Vector2d& offset, double perspective,
                       BoundFunction bound) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(testing::Message() << c.name << ", set " << seed);
        FitSet set;
        MakeSet(c, seed, offset, set, perspective);
        OvCalcTrafo2D calc(&set.lists.reference);
        ASSERT_TRUE(c.calc(calc, set.lists.source));
        EXPECT_EQ(calc.GetKind(), c.kind);
        const EigenFit reference(c.kind, set.lists.reference, set.lists.source);
        ASSERT_TRUE(calc.CalcResiduals(&set.lists.source));

        double sumX = 0.0, sumY = 0.0;
        const OvPoint* p = set.lists.source.First();
        for (size_t k = 0; k < set.source.size(); ++k, p = set.lists.source.Next(p)) {
            const Vector2d expected = reference.Map(set.source[k]);
            const double tolerance = bound(c, calc, set.source[k], set);
            EXPECT_LE((Apply(calc, set.source[k]) - expected).cwiseAbs().maxCoeff(), tolerance)
                << "point " << k + 1;
            const Vector2d residual = expected - set.reference[k];
            EXPECT_LE((Vector2d(p->GetDx(), p->GetDy()) - residual).cwiseAbs().maxCoeff(),
                      tolerance)
                << "point " << k + 1;
            sumX += residual.x() * residual.x();
            sumY += residual.y() * residual.y();
        }
        const double count = static_cast<double>(set.source.size());
        const double rmsTolerance = bound(c, calc, set.source[0], set);
        EXPECT_NEAR(calc.GetRmsX(), std::sqrt(sumX / count), rmsTolerance);
        EXPECT_NEAR(calc.GetRmsY(), std::sqrt(sumY / count), rmsTolerance);
        EXPECT_EQ(set.lists.source.Last()->GetDx(), 0.0); // no partner
        EXPECT_FALSE(set.lists.source.Last()->Test(ResidualFlag));
    }
}

double NearOriginBound(const FitCase&, const OvTrafo2d&, const Vector2d&, const FitSet& set) {
    return 1e-12 * set.largest;
}

TEST(OvCalcTrafo2DReference, FitsAgreeWithEigenNearTheOrigin) {
    for (const FitCase& c : kFitCases)
        CheckAgainstEigen(c, Vector2d(0, 0), kStrongPerspective, NearOriginBound);
}

const Vector2d kSurveyOffset(5'000'000, 3'000'000);

// Helmert and affine 1e-8 m, projective 1e-6 m; the polynomial within four times what the
// rounding of its plain parameters allows at the point. The projective record has such a limit
// too: its denominator a6 x + a7 y + 1 sums terms of the size of the perspective times the
// coordinates to a value near 1 / (that size), which costs about eps |X| (1 + |a6 x| + |a7 y|)
// / |denominator|; at 5e6 m that is 1e-6 m for a perspective of about 2.5e-4 per metre (and
// 3.6e-6 m for the strong one of 1e-3).
double SurveyBound(const FitCase& c, const OvTrafo2d& t, const Vector2d& p, const FitSet&) {
    switch (c.kind) {
    case eOvTrafoHelmert:
    case eOvTrafoAffine:
        return 1e-8;
    case eOvTrafoProjective:
        return 1e-6;
    default:
        return 4.0 * PolynomialLimit(t, p).maxCoeff();
    }
}

TEST(OvCalcTrafo2DReference, FitsAgreeWithEigenAtSurveyCoordinates) {
    for (const FitCase& c : kFitCases)
        CheckAgainstEigen(c, kSurveyOffset, kSurveyPerspective, SurveyBound);
}

// The derivative of the map at a point, by the formulas of the kinds with a linear part.
Eigen::Matrix2d Jacobian(const OvTrafo2d& t, const Vector2d& p) {
    const auto a = ParametersOf(t);
    Eigen::Matrix2d j;
    switch (t.GetKind()) {
    case eOvTrafoHelmert:
        j << a[1], -a[3], a[3], a[1];
        break;
    case eOvTrafoAffine:
        j << a[1], a[2], a[4], a[5];
        break;
    default: {
        const double d = a[6] * p.x() + a[7] * p.y() + 1;
        const Vector2d q = Apply(t, p);
        j << (a[0] - q.x() * a[6]) / d, (a[1] - q.x() * a[7]) / d, (a[3] - q.y() * a[6]) / d,
            (a[4] - q.y() * a[7]) / d;
        break;
    }
    }
    return j;
}

// Shifting both lists by survey coordinates changes nothing but the shift: the linear part is
// the same within 1e-9 (relative), and the shifted fit maps the shifted points where the first
// maps the points, plus the shift.
TEST(OvCalcTrafo2DSurvey, ShiftedPointsGiveTheSameLinearPartAndMapping) {
    double worstPolynomial = 0.0, worstRatio = 0.0;
    for (const FitCase& c : kFitCases) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", set " << seed);
            FitSet near, far;
            MakeSet(c, seed, Vector2d(0, 0), near, kSurveyPerspective);
            MakeSet(c, seed, kSurveyOffset, far, kSurveyPerspective);
            OvCalcTrafo2D nearFit(&near.lists.reference), farFit(&far.lists.reference);
            ASSERT_TRUE(c.calc(nearFit, near.lists.source));
            ASSERT_TRUE(c.calc(farFit, far.lists.source));
            if (c.kind != eOvTrafoPolynomial) {
                Vector2d centre(0, 0);
                for (const Vector2d& p : near.source)
                    centre += p / static_cast<double>(near.source.size());
                const Eigen::Matrix2d jNear = Jacobian(nearFit, centre);
                const Eigen::Matrix2d jFar = Jacobian(farFit, centre + kSurveyOffset);
                EXPECT_LE((jFar - jNear).cwiseAbs().maxCoeff(), 1e-9 * jNear.cwiseAbs().maxCoeff())
                    << jNear << "\n"
                    << jFar;
            }
            for (size_t k = 0; k < near.source.size(); ++k) {
                const Vector2d error =
                    Apply(farFit, far.source[k]) - (Apply(nearFit, near.source[k]) + kSurveyOffset);
                const double e = error.cwiseAbs().maxCoeff();
                const double limit = PolynomialLimit(farFit, far.source[k]).maxCoeff();
                EXPECT_LE(e, SurveyBound(c, farFit, far.source[k], far)) << "point " << k + 1;
                if (c.kind == eOvTrafoPolynomial) {
                    worstPolynomial = std::max(worstPolynomial, e);
                    worstRatio = std::max(worstRatio, e / limit);
                }
            }
        }
    }
    std::printf("polynomial at survey coordinates: largest mapping difference %.3g m, %.3g times "
                "the rounding limit of its parameters\n",
                worstPolynomial, worstRatio);
}

} // namespace
