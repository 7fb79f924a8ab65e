/*
 * Checks the vector and matrix classes of free size: element access, error codes, arithmetic, row
 * and column work, trace output and written text. Arithmetic is compared with Eigen on values from
 * RandomSource, and wrong calls are run through ThrownCode, where -1 stands for a call that raises
 * nothing. Indices of both classes start at 1, while Eigen and std::vector start at 0, so loops
 * that cross over shift by one. Written matrices depend on an indentation shared between tests, so
 * the tests that write them reset it first.
 */
#include "ovmatrix.h"

#include "testmatrix.h"
#include "testwriter.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ovpoint.h"
#include "ovwriter.h"
#include "winseam_debug.h"

#include <locale>
#include <sstream>

namespace {

std::vector<double> Elements(const OvVector& v) {
    std::vector<double> e;
    for (int i = 1; i <= v.GetDim(); ++i)
        e.push_back(v[i]);
    return e;
}

// A wrong size is recorded but doesn't stop the helper, and Eigen's subtraction and maxCoeff then
// need equal sizes and at least one element. Pass only matrices that aren't empty.
double MaxDiff(const OvMatrix& m, const Eigen::MatrixXd& e) {
    EXPECT_EQ(m.GetRows(), e.rows());
    EXPECT_EQ(m.GetCols(), e.cols());
    return (ToEigen(m) - e).cwiseAbs().maxCoeff();
}

// An empty difference has no largest element, so dimension 0 is answered with 0.0 before maxCoeff
// is reached.
double MaxDiff(const OvVector& v, const Eigen::VectorXd& e) {
    EXPECT_EQ(v.GetDim(), e.size());
    return v.GetDim() == 0 ? 0.0 : (ToEigen(v) - e).cwiseAbs().maxCoeff();
}

// The fixed seed makes a run repeatable. The draws share one engine, so a draw added in the middle
// of a test changes the values after it.
class RandomSource {
public:
    explicit RandomSource(unsigned seed) : m_engine(seed) {}
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(m_engine);
    }
    Eigen::MatrixXd Matrix(int rows, int cols) {
        Eigen::MatrixXd e(rows, cols);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                e(i, j) = Uniform(-10.0, 10.0);
        return e;
    }

private:
    std::mt19937 m_engine;
};

// ---------------------------------------------------------------------------------------------

TEST(MatrixErrorText, EveryCodeHasItsText) {
    // Codes 12 and 17 are raised by SetIdentity and by matrix subtraction but have no text of
    // their own; they share the general one with 23 and with numbers outside the list, such as -1
    // and 1000.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "OvVector::SetElem()  : index error."},
        {1, "OvVector::GetElem()  : index error."},
        {2, "OvVector::operator []: index error."},
        {3, "OvVector::operator = : different dimensions."},
        {4, "OvVector::operator % : only for 3D vectors."},
        {5, "OvVector::operator + : different dimensions."},
        {6, "OvVector::operator - : different dimensions."},
        {7, "OvVector::operator * (OvMatrix) : incomp. dimensions."},
        {8, "OvVector::operator * (OvVector) : incomp. dimensions."},
        {9, "OvMatrix::SetElem()  : index error."},
        {10, "OvMatrix::GetElem()  : index error."},
        {11, "OvMatrix::operator []: index error."},
        {12, "OvVector / OvMatrix Error"},
        {13, "OvMatrix::operator = : incomp. dimensions."},
        {14, "OvMatrix::operator * OvVector : incomp. dimensions."},
        {15, "OvMatrix::operator * OvMatrix : incomp. dimensions."},
        {16, "OvMatrix::operator + OvMatrix : incompatible dimensions."},
        {17, "OvVector / OvMatrix Error"},
        {18, "OvMatrix::Invert()   : Matrix is not quadr."},
        {19, "OvMatrix::SwapLines(): index error."},
        {20, "OvMatrix::Sarrus():   != 3*3 Matrix"},
        {21, "OvMatrix::AddLines() : index error."},
        {22, "OvMatrix::MultLine() : index error."},
        {23, "OvVector / OvMatrix Error"},
        {-1, "OvVector / OvMatrix Error"},
        {1000, "OvVector / OvMatrix Error"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(MatrixErrorText(static_cast<eOvMatrixErrorCode>(c.code)), c.text)
            << "code " << c.code;
}

// ---------------------------------------------------------------------------------------------
// OvVector

TEST(OvVectorAccess, NewVectorIsZeroAndIndicesAreTested) {
    OvVector v(3);
    EXPECT_EQ(v.GetDim(), 3);
    EXPECT_EQ(Elements(v), (std::vector<double>{0, 0, 0}));
    // Valid indices are 1 to 3, so 0 and 4 are the nearest wrong ones. GetElem raises 1 and the
    // brackets raise 2, in the const and the writable form alike.
    EXPECT_EQ(ThrownCode([&] { v.GetElem(0); }), 1);
    EXPECT_EQ(ThrownCode([&] { v.GetElem(4); }), 1);
    EXPECT_EQ(ThrownCode([&] { v[4]; }), 2);
    EXPECT_EQ(ThrownCode([&] { v[0]; }), 2);
    EXPECT_EQ(ThrownCode([&] { v[-1] = 1.0; }), 2);
    const OvVector& cv = v;
    EXPECT_EQ(ThrownCode([&] { cv[4]; }), 2);

    v[2] = 5.0;
    EXPECT_EQ(v.GetElem(2), 5.0);
    EXPECT_EQ(cv[2], 5.0);

    OvVector empty(0);
    EXPECT_EQ(empty.GetDim(), 0);
    EXPECT_EQ(ThrownCode([&] { empty[1]; }), 2);
    EXPECT_EQ(empty.Norm(), 0.0);
}

TEST(OvVectorAccess, CopiesOwnTheirElements) {
    OvVector a = MakeVector({1, 2, 3});
    OvVector b(a);
    // Each side is changed after the copy, b here and a below, to show that neither sees the
    // other's writes.
    b[1] = 9.0;
    EXPECT_EQ(a[1], 1.0);
    a.SetZero();
    EXPECT_EQ(Elements(b), (std::vector<double>{9, 2, 3}));

    OvVector c(3);
    c = b;
    b[2] = 7.0;
    EXPECT_EQ(Elements(c), (std::vector<double>{9, 2, 3}));
    c = c; // self-assignment keeps the values
    EXPECT_EQ(Elements(c), (std::vector<double>{9, 2, 3}));

    c.Allocate(5);
    EXPECT_EQ(Elements(c), (std::vector<double>(5, 0.0)));
}

TEST(OvVectorPoint, ConstructedFromAPointByMode) {
    // The leading 12 and the trailing 7 appear in none of the expected vectors; only the three
    // coordinates are taken.
    const OvPoint p(12, 1.5, -2.5, 3.25, 7);
    // Modes 0 and 1 replace the third coordinate by 0 or 1, mode 2 keeps it, and the other numbers
    // tried, -1 included, give four elements with a 0 at the end.
    const struct {
        int mode;
        std::vector<double> expected;
    } cases[] = {
        {0, {1.5, -2.5, 0.0}},       {1, {1.5, -2.5, 1.0}},       {2, {1.5, -2.5, 3.25}},
        {3, {1.5, -2.5, 3.25, 0.0}}, {7, {1.5, -2.5, 3.25, 0.0}}, {-1, {1.5, -2.5, 3.25, 0.0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Elements(OvVector(p, c.mode)), c.expected) << "mode " << c.mode;

    EXPECT_EQ(Elements(p.GetVector()), (std::vector<double>{1.5, -2.5, 3.25}));
}

TEST(OvVectorPoint, SetModeSwitchesBetweenPointForms) {
    // A vector of four elements is cut to three by the modes other than 3, with 0 or 1 in third
    // place for modes 0 and 1. One of three elements changes only for mode 3, which appends 1.
    // Other dimensions are left alone: {1, 2} and {1, 2, 3, 4, 5} come back unchanged.
    const struct {
        std::vector<double> start;
        int mode;
        std::vector<double> expected;
    } cases[] = {
        {{1, 2, 3}, 3, {1, 2, 3, 1}}, // unlike the constructor's mode 3, which appends 0
        {{1, 2, 3, 4}, 0, {1, 2, 0}},
        {{1, 2, 3, 4}, 1, {1, 2, 1}},
        {{1, 2, 3, 4}, 2, {1, 2, 3}},
        {{1, 2, 3, 4}, 9, {1, 2, 3}},
        {{1, 2, 3, 4}, 3, {1, 2, 3, 4}},
        {{1, 2, 3}, 0, {1, 2, 3}},
        {{1, 2, 3}, 1, {1, 2, 3}},
        {{1, 2}, 3, {1, 2}},
        {{1, 2, 3, 4, 5}, 0, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        OvVector v(static_cast<int>(c.start.size()));
        for (int i = 1; i <= v.GetDim(); ++i)
            v[i] = c.start[i - 1];
        v.SetMode(c.mode);
        EXPECT_EQ(Elements(v), c.expected) << "dimension " << c.start.size() << ", mode " << c.mode;
    }
}

TEST(OvVectorCompare, ExactElementwiseEquality) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(MakeVector({1, 2, 3}) == MakeVector({1, 2, 3}));
    EXPECT_FALSE(MakeVector({1, 2, 3}) != MakeVector({1, 2, 3}));
    // Doubles near 3 lie about 4.4e-16 apart, so 3 + 1e-15 is really another number and no
    // tolerance hides it.
    EXPECT_TRUE(MakeVector({1, 2, 3}) != MakeVector({1, 2, 3 + 1e-15}));
    EXPECT_TRUE(MakeVector({1, 2}) != MakeVector({1, 2, 0}));
    // NaN equals nothing, so a vector that holds one differs even from its own copy, while 0.0 and
    // -0.0 below count as equal; a comparison of bytes would get both wrong.
    EXPECT_TRUE(MakeVector({nan}) != MakeVector({nan}));
    EXPECT_TRUE(OvVector(0) == OvVector(0));
    EXPECT_TRUE(MakeVector({0.0}) == MakeVector({-0.0}));
}

TEST(OvVectorArithmetic, SizeErrorsRaiseTheirCodes) {
    OvVector v2(2), v3(3), w3(3), v4(4);
    // The operands are shared by reference between the cases. Angle raises 8, the code of the dot
    // product; the last case is valid and expects -1.
    const struct {
        const char* what;
        std::function<void()> op;
        int code;
    } cases[] = {
        {"assign", [&] { v3 = v2; }, 3},
        {"+", [&] { v3 + v2; }, 5},
        {"+=", [&] { v3 += v4; }, 5},
        // subtraction raises the code of addition; 6 is never raised
        {"-", [&] { v3 - v2; }, 5},
        {"-=", [&] { v2 -= v3; }, 5},
        {"dot", [&] { (void)(v3 * v4); }, 8},
        {"cross 2x3", [&] { v2 % v3; }, 4},
        {"cross 3x4", [&] { v3 % v4; }, 4},
        {"cross 4x4", [&] { v4 % v4; }, 4},
        {"angle", [&] { Angle(v3, v2); }, 8},
        {"cross 3x3", [&] { v3 % w3; }, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownCode(c.op), c.code) << c.what;
}

TEST(OvVectorArithmetic, AgreesWithEigen) {
    RandomSource random(11);
    for (int n : {1, 2, 3, 4, 7, 20}) {
        SCOPED_TRACE(n);
        const Eigen::VectorXd ea = random.Matrix(n, 1), eb = random.Matrix(n, 1);
        const double s = random.Uniform(-3, 3);
        const OvVector a = VectorFromEigen(ea), b = VectorFromEigen(eb);
        const double tol = 1e-13 * (1.0 + ea.norm() * eb.norm());

        // Each of these elements is a single rounded operation on the same operands, so the
        // results must match to the last bit; the sums below may be added up in another order and
        // get a tolerance.
        EXPECT_EQ(MaxDiff(a + b, ea + eb), 0.0);
        EXPECT_EQ(MaxDiff(a - b, ea - eb), 0.0);
        EXPECT_EQ(MaxDiff(a * s, ea * s), 0.0);
        EXPECT_EQ(MaxDiff(s * a, ea * s), 0.0);
        EXPECT_NEAR(a * b, ea.dot(eb), tol);
        EXPECT_NEAR(a.Norm(), ea.norm(), tol);
        EXPECT_EQ(Norm(a), a.Norm());

        OvVector c(a);
        c += b;
        EXPECT_EQ(MaxDiff(c, ea + eb), 0.0);
        // Taking b away twice turns a + b into a - b, but by way of a rounded sum, so the match is
        // no longer exact.
        c -= b;
        c -= b;
        EXPECT_LT(MaxDiff(c, ea - eb), tol);
        c = a;
        c *= s;
        EXPECT_EQ(MaxDiff(c, ea * s), 0.0);
        c /= s;
        EXPECT_LT(MaxDiff(c, ea), tol);
        c.Normalize();
        EXPECT_LT(MaxDiff(c, ea.normalized()), 1e-15 * n);
        EXPECT_TRUE(c.IsUnit(1e-12));
        // The norm is 1.01, which lies 0.01 from 1: outside 0.005 and inside 0.011. A test of the
        // squared norm, 1.0201, would refuse the second one too.
        EXPECT_FALSE((c * 1.01).IsUnit(0.005));
        EXPECT_TRUE((c * 1.01).IsUnit(0.011));
    }

    for (int k = 0; k < 20; ++k) {
        const Eigen::Vector3d ea = random.Matrix(3, 1), eb = random.Matrix(3, 1);
        EXPECT_LT(MaxDiff(VectorFromEigen(ea) % VectorFromEigen(eb), ea.cross(eb)), 1e-12);
    }
}

TEST(OvVectorArithmetic, NumericalCasesAreNotTestedFor) {
    // 0 / 0 gives NaN, and dividing by 0 below gives an infinity with the sign of the element;
    // neither raises an error code.
    OvVector zero(3);
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero[1]));
    OvVector v = MakeVector({1, -1});
    v /= 0.0;
    EXPECT_TRUE(std::isinf(v[1]) && v[1] > 0);
    EXPECT_TRUE(std::isinf(v[2]) && v[2] < 0);
}

TEST(MatrixFinite, EveryElementMustBeANumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    const struct {
        OvVector v;
        bool finite;
    } cases[] = {
        {OvVector(0), true},
        {MakeVector({0, -0.0, 1e-320}), true},
        {MakeVector({largest, -largest, 5e6}), true},
        {MakeVector({1, 2, inf}), false},
        {MakeVector({-inf, 2, 3}), false},
        {MakeVector({1, nan, 3}), false},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << k++);
        EXPECT_EQ(IsFinite(c.v), c.finite);
    }

    EXPECT_TRUE(IsFinite(OvMatrix(0, 0)));
    EXPECT_TRUE(IsFinite(MakeMatrix(2, 3, {1, 2, 3, 4, 5, largest})));
    EXPECT_FALSE(IsFinite(MakeMatrix(2, 3, {1, 2, 3, 4, 5, nan}))); // the last element too
    EXPECT_FALSE(IsFinite(MakeMatrix(3, 2, {-inf, 2, 3, 4, 5, 6})));
}

TEST(OvVectorAngle, FromZeroToPi) {
    const double pi = std::acos(-1.0);
    // For {1, 1} and {-1, 0} the dot product is -1 and the norms are the root of 2 and 1, so the
    // cosine is -0.7071 and the angle 3 pi / 4.
    const struct {
        std::vector<double> a, b;
        double expected;
    } cases[] = {
        {{1, 0, 0}, {3, 0, 0}, 0.0},
        {{1, 0, 0}, {0, 2, 0}, pi / 2},
        {{1, 1}, {-1, 0}, 3 * pi / 4},
        // antiparallel: the cosine may round below -1 and still gives pi
        {{1, 0, 0}, {-1, 0, 0}, pi},
        {{0.1, 0.7, 0.3}, {-0.1, -0.7, -0.3}, pi},
        {{1e-3, 2e-3, 3e-3}, {-7e5, -14e5, -21e5}, pi},
        {{0.3, 0.3, 0.3}, {0.3, 0.3, 0.3}, 0.0},
    };
    for (const auto& c : cases) {
        OvVector a(static_cast<int>(c.a.size())), b(static_cast<int>(c.b.size()));
        for (int i = 1; i <= a.GetDim(); ++i)
            a[i] = c.a[i - 1];
        for (int i = 1; i <= b.GetDim(); ++i)
            b[i] = c.b[i - 1];
        const double angle = Angle(a, b);
        EXPECT_FALSE(std::isnan(angle));
        // The arc cosine is steep near 1 and -1: an error of 1e-16 in the cosine becomes about
        // 1.4e-8 in the angle, hence a bound far wider than for plain arithmetic.
        EXPECT_NEAR(angle, c.expected, 1e-7);
        EXPECT_EQ(Elements(a), c.a); // the arguments stay as they were
    }

    RandomSource random(5);
    for (int k = 0; k < 50; ++k) {
        const Eigen::Vector3d ea = random.Matrix(3, 1), eb = random.Matrix(3, 1);
        const double reference = std::atan2(ea.cross(eb).norm(), ea.dot(eb));
        EXPECT_NEAR(Angle(VectorFromEigen(ea), VectorFromEigen(eb)), reference, 1e-7);
    }
}

// ---------------------------------------------------------------------------------------------
// OvMatrix

TEST(OvMatrixAccess, ElementIndicesAreTested) {
    OvMatrix m(2, 3);
    EXPECT_EQ(m.GetRows(), 2);
    EXPECT_EQ(m.GetCols(), 3);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(m.GetElem(i, j), 0.0);

    // {3, 1} and {1, 4} are one step past the last row and the last column. Reading raises 10 and
    // writing raises 9.
    const struct { int i, j; } bad[] = {{0, 1}, {3, 1}, {1, 0}, {1, 4}, {-1, -1}, {2, 4}};
    for (const auto& b : bad) {
        EXPECT_EQ(ThrownCode([&] { m.GetElem(b.i, b.j); }), 10) << b.i << "," << b.j;
        EXPECT_EQ(ThrownCode([&] { m.SetElem(b.i, b.j, 1.0); }), 9) << b.i << "," << b.j;
    }
    EXPECT_EQ(m.SetElem(2, 3, 4.5), 4.5);
    EXPECT_EQ(m.GetElem(2, 3), 4.5);
    EXPECT_EQ(ToEigen(m).sum(), 4.5);
}

TEST(OvMatrixAccess, RowHandleTestsTheRowOnly) {
    OvMatrix m = MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(m[2][3], 6.0);
    m[3][1] = -7.0;
    EXPECT_EQ(m.GetElem(3, 1), -7.0);
    EXPECT_EQ(ThrownCode([&] { m[0][1]; }), 11);
    EXPECT_EQ(ThrownCode([&] { m[4][1]; }), 11);
    const OvMatrix& cm = m;
    EXPECT_EQ(cm[1][2], 2.0);
    EXPECT_EQ(ThrownCode([&] { cm[4][1]; }), 11);

    // The column is not tested: it runs on into the neighbouring row...
    EXPECT_EQ(m[1][4], 4.0);
    // Row i and column j stand for place (i - 1) * 3 + j - 1, counted from 0. m[2][0] is place 2
    // and reads 3, m[1][4] above is place 3 and reads 4, and cm[2][4] is place 6, where -7 was
    // stored.
    EXPECT_EQ(m[2][0], 3.0);
    EXPECT_EQ(cm[2][4], -7.0);
    // ...but never out of the matrix.
    EXPECT_EQ(ThrownCode([&] { m[3][4]; }), 11);
    EXPECT_EQ(ThrownCode([&] { m[1][0]; }), 11);
    EXPECT_EQ(ThrownCode([&] { cm[3][4]; }), 11);
    EXPECT_EQ(ThrownCode([&] { m[1][1 << 30]; }), 11);
    // (3 - 1) * 3 + 2147483647 - 1 is more than an int can hold, so the range test must not wrap
    // round to a valid place; the lowest int below tests the other end.
    EXPECT_EQ(ThrownCode([&] { m[3][std::numeric_limits<int>::max()]; }), 11);
    EXPECT_EQ(ThrownCode([&] { m[1][std::numeric_limits<int>::min()]; }), 11);
    OvMatrix noCols(2, 0);
    EXPECT_EQ(ThrownCode([&] { noCols[1][1]; }), 11);
}

TEST(OvMatrixIdentity, SetIdentityNeedsASquareMatrix) {
    OvMatrix m(2, 3);
    EXPECT_EQ(ThrownCode([&] { m.SetIdentity(); }), 12);
    EXPECT_STREQ(MatrixErrorText(eOvMatrixIdentityNotSquare), "OvVector / OvMatrix Error");

    OvMatrix s = MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    s.SetIdentity();
    EXPECT_EQ(ToEigen(s), Eigen::MatrixXd::Identity(3, 3));
    s.SetZero();
    EXPECT_EQ(ToEigen(s), Eigen::MatrixXd::Zero(3, 3));
}

TEST(OvMatrixIdentity, IsIdentityAcceptsZerosOnTheDiagonal) {
    // Off the diagonal only an exact 0 passes, and on it an exact 1 or 0. There is no tolerance:
    // 1e-300 beside the diagonal fails, and so does 1 + 2e-16, which rounds to the next double
    // after 1. The shape need not be square.
    const struct {
        OvMatrix m;
        bool expected;
    } cases[] = {
        {OvMatrix(3, 3), true}, // the zero matrix passes
        {MakeMatrix(3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 1}), true},
        {MakeMatrix(2, 2, {1, 0, 0, 1}), true},
        {MakeMatrix(2, 3, {1, 0, 0, 0, 1, 0}), true},
        {MakeMatrix(2, 2, {1, 1e-300, 0, 1}), false},
        {MakeMatrix(2, 2, {1, 0, -1, 1}), false},
        {MakeMatrix(2, 2, {1, 0, 0, 2}), false},
        {MakeMatrix(2, 2, {1, 0, 0, 1 + 1e-16 * 2}), false},
        {MakeMatrix(2, 2, {-1, 0, 0, 1}), false},
        {OvMatrix(0, 0), true},
    };
    int k = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.m.IsIdentity(), c.expected) << "case " << k++;
}

TEST(OvMatrixArithmetic, SizeErrorsRaiseTheirCodes) {
    OvMatrix a23(2, 3), b23(2, 3), c34(3, 4), d32(3, 2), s33(3, 3), s22(2, 2);
    OvVector v2(2), v3(3);
    // Subtraction has its own code 17 here, unlike the vectors. For 2x3 *= 3x4 the product is a
    // valid 2x4 matrix, and it is the assignment back to 2x3 that raises 13.
    const struct {
        const char* what;
        std::function<void()> op;
        int code;
    } cases[] = {
        {"assign", [&] { a23 = d32; }, 13},
        {"assign 3x4", [&] { a23 = c34; }, 13},
        {"+", [&] { a23 + d32; }, 16},
        {"+=", [&] { a23 += d32; }, 16},
        {"-", [&] { a23 - d32; }, 17},
        {"-=", [&] { a23 -= d32; }, 17},
        {"2x3 * 2x3", [&] { a23* b23; }, 15},
        {"2x3 *= 2x3", [&] { a23 *= b23; }, 15},
        {"2x3 *= 3x4", [&] { a23 *= c34; }, 13}, // the product has another shape
        {"2x3 *= 2x2", [&] { a23 *= s22; }, 15}, // the product is tested first
        {"matrix * vector", [&] { a23* v2; }, 14},
        {"2x3 * 3x4", [&] { a23* c34; }, -1},
        {"3x3 *= 3x3", [&] { s33 *= s33; }, -1},
        {"2x3 *= 3x3", [&] { a23 *= s33; }, -1},
        {"matrix * vector 3", [&] { a23* v3; }, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownCode(c.op), c.code) << c.what;
}

TEST(OvMatrixArithmetic, AgreesWithEigen) {
    RandomSource random(3);
    const struct {
        int rows, inner, cols;
    } shapes[] = {{2, 3, 4}, {1, 1, 1}, {4, 4, 4}, {5, 1, 3}, {3, 7, 1}, {21, 41, 2}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.rows << "x" << s.inner << "x" << s.cols);
        const Eigen::MatrixXd ea = random.Matrix(s.rows, s.inner);
        const Eigen::MatrixXd eb = random.Matrix(s.inner, s.cols);
        const Eigen::MatrixXd ec = random.Matrix(s.rows, s.inner);
        const Eigen::VectorXd ev = random.Matrix(s.inner, 1);
        const double f = random.Uniform(-2, 2);
        const OvMatrix a = MatrixFromEigen(ea), b = MatrixFromEigen(eb), c = MatrixFromEigen(ec);
        // Elements are at most 10 in size, so an element of the product sums s.inner terms of at
        // most 100 each; tol * 100 follows that bound.
        const double tol = 1e-12 * s.inner;

        const OvMatrix product = a * b;
        EXPECT_EQ(product.GetRows(), s.rows);
        EXPECT_EQ(product.GetCols(), s.cols);
        EXPECT_LT(MaxDiff(product, ea * eb), tol * 100);
        EXPECT_LT(MaxDiff(a * VectorFromEigen(ev), ea * ev), tol * 100);
        EXPECT_EQ(MaxDiff(a + c, ea + ec), 0.0);
        EXPECT_EQ(MaxDiff(a - c, ea - ec), 0.0);
        EXPECT_EQ(MaxDiff(a * f, ea * f), 0.0);
        EXPECT_EQ(MaxDiff(f * a, ea * f), 0.0);
        EXPECT_LT(MaxDiff(a / f, ea / f), 1e-14);
        EXPECT_EQ(MaxDiff(a.Transpose(), ea.transpose()), 0.0);

        OvMatrix m(a);
        m += c;
        EXPECT_EQ(MaxDiff(m, ea + ec), 0.0);
        m -= c;
        m -= c;
        EXPECT_LT(MaxDiff(m, ea - ec), 1e-13);
        m = a;
        m *= f;
        EXPECT_EQ(MaxDiff(m, ea * f), 0.0);
        m /= f;
        EXPECT_LT(MaxDiff(m, ea), 1e-13);
        EXPECT_EQ(MaxDiff(a, ea), 0.0); // a copy owns its elements
    }

    // In-place product with a square operand keeps the shape.
    const Eigen::MatrixXd ea = random.Matrix(3, 4), eb = random.Matrix(4, 4);
    OvMatrix m = MatrixFromEigen(ea);
    m *= MatrixFromEigen(eb);
    EXPECT_LT(MaxDiff(m, ea * eb), 1e-11);
    OvMatrix self = MatrixFromEigen(eb);
    // Operand and target are the same object, so the product has to be finished elsewhere before
    // any element is overwritten.
    self *= self;
    EXPECT_LT(MaxDiff(self, eb * eb), 1e-11);
}

TEST(OvMatrixRowsColumns, VectorsMoveTheirOwnNumberOfElements) {
    OvMatrix m = MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    OvVector v2 = MakeVector({10, 20});
    m.SetRow(2, v2);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 3, {1, 2, 3, 10, 20, 6})));
    m.SetColumn(3, v2);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 3, {1, 2, 10, 10, 20, 20})));

    OvVector r(3), c(2), r1(1);
    m.GetRow(1, r);
    EXPECT_EQ(Elements(r), (std::vector<double>{1, 2, 10}));
    m.GetColumn(2, c);
    EXPECT_EQ(Elements(c), (std::vector<double>{2, 20}));
    m.GetRow(2, r1);
    EXPECT_EQ(Elements(r1), (std::vector<double>{10}));
}

TEST(OvMatrixRowsColumns, CopyingStopsAtTheFirstBadIndex) {
    const OvMatrix start = MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    OvVector v4 = MakeVector({-1, -2, -3, -4});
    OvVector v3 = MakeVector({-1, -2, -3});

    OvMatrix m(start);
    EXPECT_EQ(ThrownCode([&] { m.SetRow(1, v4); }), 9); // n > cols: three moved, then 9
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 3, {-1, -2, -3, 4, 5, 6})));
    m = start;
    // -1 and -2 reach rows 1 and 2; the third element has no row and raises 9 after they are
    // written. A caller that catches the error finds the matrix partly changed.
    EXPECT_EQ(ThrownCode([&] { m.SetColumn(2, v3); }), 9); // n > rows
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 3, {1, -1, 3, 4, -2, 6})));
    m = start;
    // With a wrong row or column number already the first element is refused, so nothing is
    // written.
    EXPECT_EQ(ThrownCode([&] { m.SetRow(3, v3); }), 9);
    EXPECT_EQ(ThrownCode([&] { m.SetColumn(0, v3); }), 9);
    EXPECT_EQ(ThrownCode([&] { m.SetColumn(4, v3); }), 9);
    EXPECT_EQ(ToEigen(m), ToEigen(start));

    // The sevens mark places that weren't written: row 2 fills three, and the fourth stays 7 when
    // column 4 raises 10.
    OvVector out = MakeVector({7, 7, 7, 7});
    EXPECT_EQ(ThrownCode([&] { m.GetRow(2, out); }), 10);
    EXPECT_EQ(Elements(out), (std::vector<double>{4, 5, 6, 7}));
    out = MakeVector({7, 7, 7, 7});
    EXPECT_EQ(ThrownCode([&] { m.GetColumn(3, out); }), 10);
    EXPECT_EQ(Elements(out), (std::vector<double>{3, 6, 7, 7}));
    EXPECT_EQ(ThrownCode([&] { m.GetRow(0, v3); }), 10);
    EXPECT_EQ(ThrownCode([&] { m.GetColumn(4, v3); }), 10);
}

TEST(OvMatrixRowsColumns, SwapMultiplyAndAddLines) {
    OvMatrix m = MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    m.SwapLines(1, 3);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(3, 3, {7, 8, 9, 4, 5, 6, 1, 2, 3})));
    m.SwapLines(2, 2);
    // MultLine takes row, first column, factor and last column; without the last one it runs to
    // the end of the row, so 5 and 6 are multiplied and 4 is not.
    m.MultLine(2, 2, 10.0);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(3, 3, {7, 8, 9, 4, 50, 60, 1, 2, 3})));
    m.MultLine(1, 1, -1.0, 2);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(3, 3, {-7, -8, 9, 4, 50, 60, 1, 2, 3})));
    m.MultLine(1, 3, 5.0, 2); // first > last: nothing
    // Row 3 gets 2 times row 1 added: 1 - 14 = -13, 2 - 16 = -14 and 3 + 18 = 21.
    m.AddLines(3, 1, 1, 2.0);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(3, 3, {-7, -8, 9, 4, 50, 60, -13, -14, 21})));
    m.AddLines(2, 3, 2, 1.0, 2);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(3, 3, {-7, -8, 9, 4, 36, 60, -13, -14, 21})));
}

TEST(OvMatrixRowsColumns, LineOperationsTestRowsFirstThenColumns) {
    const OvMatrix start = MakeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    OvMatrix m(start);
    const struct {
        const char* what;
        std::function<void()> op;
        int code;
    } cases[] = {
        {"swap 0", [&] { m.SwapLines(0, 1); }, 19},
        {"swap 3", [&] { m.SwapLines(1, 3); }, 19},
        {"mult row 0", [&] { m.MultLine(0, 1, 2.0); }, 19},
        {"mult row 0, bad column", [&] { m.MultLine(0, 0, 2.0, 9); }, 19},
        {"mult column 0", [&] { m.MultLine(1, 0, 2.0); }, 10},
        {"add row 3", [&] { m.AddLines(3, 1, 1, 2.0); }, 19},
        {"add from row 0", [&] { m.AddLines(1, 0, 1, 2.0); }, 19},
        {"add column 0", [&] { m.AddLines(1, 2, 0, 2.0); }, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThrownCode(c.op), c.code) << c.what;
        // The cases share one matrix, so this check also makes sure that each starts from the same
        // values; the indices must be tested before anything is written.
        EXPECT_EQ(ToEigen(m), ToEigen(start)) << c.what;
    }

    // A last column beyond the matrix: the whole row is done, then 10.
    EXPECT_EQ(ThrownCode([&] { m.MultLine(1, 1, 2.0, 4); }), 10);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 3, {2, 4, 6, 4, 5, 6})));
    EXPECT_EQ(ThrownCode([&] { m.AddLines(2, 1, 2, 1.0, 5); }), 10);
    // Row 1 was doubled before, so from column 2 on row 2 gets 5 + 4 = 9 and 6 + 6 = 12, and the 4
    // in column 1 stays.
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 3, {2, 4, 6, 4, 9, 12})));
}

TEST(OvMatrixConstruction, NegativeSizesAreRefused) {
    EXPECT_THROW(OvMatrix(-1, 3), std::bad_array_new_length);
    EXPECT_THROW(OvMatrix(3, -1), std::bad_array_new_length);
    EXPECT_THROW(OvVector(-2), std::bad_array_new_length);
    OvVector v(2);
    EXPECT_THROW(v.Allocate(-1), std::bad_array_new_length);
    EXPECT_EQ(v.GetDim(), 2);
    OvMatrix empty(0, 5);
    EXPECT_EQ(ToEigen(empty.Transpose()).size(), 0);
}

// ---------------------------------------------------------------------------------------------
// Trace and text form

TEST(MatrixPrint, CaptionThenOneLinePerRow) {
    winseam::DebugCapture capture;
    MakeVector({1, -2.5, 1.0 / 3.0}).Print("v:");
    // Each number has five decimals and is followed by three blanks, also the last one of the
    // line. The caption is a call of its own, which makes two calls.
    EXPECT_EQ(capture.Text(), "v:\n1.00000   -2.50000   0.33333   \n");
    EXPECT_EQ(capture.Calls(), 2);

    capture.Clear();
    OvVector(0).Print(nullptr);
    EXPECT_EQ(capture.Text(), "\n"); // an empty vector writes an empty line
    EXPECT_EQ(capture.Calls(), 1);

    capture.Clear();
    MakeMatrix(2, 2, {1, 0, -0.000004, 123456.789}).Print("%s%d");
    EXPECT_EQ(capture.Text(), "%s%d\n1.00000   0.00000   \n-0.00000   123456.78900   \n");
    EXPECT_EQ(capture.Calls(), 3);

    capture.Clear();
    OvMatrix(0, 3).Print("caption only");
    EXPECT_EQ(capture.Text(), "caption only\n");
    OvMatrix(2, 0).Print(nullptr);
    EXPECT_EQ(capture.Text(), "caption only\n\n\n");
}

TEST(MatrixPrint, LongLinesAreTracedWhole) {
    winseam::DebugCapture capture;
    // Seven digits, the point, five decimals and three blanks make 16 characters a number, so the
    // line has 8000 and a line break.
    OvVector v(500);
    for (int i = 1; i <= 500; ++i)
        v[i] = 1e6 + i;
    v.Print(nullptr);
    std::string expected;
    for (int i = 1; i <= 500; ++i)
        expected += std::to_string(1000000 + i) + ".00000   ";
    expected += "\n";
    EXPECT_EQ(capture.Text(), expected);

    capture.Clear();
    OvVector huge = MakeVector({-1.7976931348623157e308});
    huge.Print(nullptr);
    // The sign, 309 digits, the point with five decimals, three blanks and the line break: 320
    // characters for one number.
    EXPECT_EQ(capture.Text().size(), 1 + 309 + 6 + 3 + 1u);
    EXPECT_EQ(capture.Text().substr(0, 5), "-1797");
}

// A locale with commas for the decimal point and between groups of three digits, under which
// 12345.5 would be printed as 12,345,5.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(MatrixWrite, SizesThenRightAdjustedColumns) {
    ResetIndent();
    OvMatrix identity(2, 2);
    identity.SetIdentity();
    std::ostringstream out;
    EXPECT_EQ(&identity.Write(out), &out);
    const std::string pad(23, ' ');
    // One blank separates, and each value is set to the right in 24 places: 23 blanks and the
    // digit.
    EXPECT_EQ(out.str(), "2 2\n " + pad + "1 " + pad + "0\n " + pad + "0 " + pad + "1");

    // Inside a block every line break is followed by the indentation.
    IncIndent();
    std::ostringstream indented;
    MakeMatrix(1, 2, {0.1, -2.5e-20}).Write(indented);
    // Put back before the check, so the indentation is at its start again for whatever runs next.
    DecIndent();
    // Four blanks are the indentation. The 22 that follow are one separator and 21 of padding, as
    // 0.1 takes three of 24 places.
    EXPECT_EQ(indented.str(),
              "1 2\n    " + std::string(22, ' ') + "0.1" + std::string(17, ' ') + "-2.5e-20");
}

TEST(MatrixWrite, VectorOnOneLine) {
    std::ostringstream out;
    EXPECT_EQ(&MakeVector({1.5, 1.0 / 3.0, -1234567.0}).Write(out), &out);
    // Vectors use 21 places a value, not the 24 of a matrix: 18 + 3, 3 + 18 and 13 + 8.
    EXPECT_EQ(out.str(), "3 " + std::string(18, ' ') + "1.5 " + std::string(3, ' ') +
                             "0.3333333333333333 " + std::string(13, ' ') + "-1234567");
    std::ostringstream empty;
    OvVector(0).Write(empty);
    EXPECT_EQ(empty.str(), "0");
}

// Values that would not read back are not written: the stream fails. The text does not depend
// on the caller's stream.
TEST(MatrixWrite, WritesOnlyWhatReadsBack) {
    ResetIndent();
    const OvMatrix infinite = MakeMatrix(1, 2, {1, std::numeric_limits<double>::infinity()});
    const OvVector notANumber = MakeVector({std::numeric_limits<double>::quiet_NaN()});
    // Finite, but the text has 16 digits: 1.797693134862316e308 lies above the largest double and
    // would not read back.
    const OvVector tooLarge = MakeVector({0, -1.7976931348623157e308});
    ExpectRefused([&](std::ostream& out) { infinite.Write(out); });
    ExpectRefused([&](std::ostream& out) { notANumber.Write(out); });
    ExpectRefused([&](std::ostream& out) { tooLarge.Write(out); });

    const OvMatrix matrix = MakeMatrix(1, 2, {1.25e-20, 3});
    // 1e16 has 17 digits, one more than the text shows, so it comes out as 1e+16.
    const OvVector vector = MakeVector({-0.5, 1e16});
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { matrix.Write(out); }),
              "1 2\n " + std::string(16, ' ') + "1.25e-20 " + std::string(23, ' ') + "3");
    EXPECT_EQ(WrittenWhateverTheFlags([&](std::ostream& out) { vector.Write(out); }),
              "2 " + std::string(17, ' ') + "-0.5 " + std::string(16, ' ') + "1e+16");
}

TEST(MatrixWrite, TheStreamsLocaleDoesNotMatter) {
    ResetIndent();
    std::ostringstream out;
    // The locale takes over the facet and deletes it, so new has no matching delete here.
    out.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    MakeMatrix(1, 1, {12345.5}).Write(out);
    MakeVector({0.25, 10000}).Write(out << ' ');
    EXPECT_EQ(out.str(), "1 1\n " + std::string(17, ' ') + "12345.5 2 " + std::string(17, ' ') +
                             "0.25 " + std::string(16, ' ') + "10000");
}

} // namespace
