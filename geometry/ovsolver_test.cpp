/*
 * Checks the solvers and projective maps of OvMatrix in two ways: with small fixed matrices whose
 * results can be worked out by hand, and with seeded random matrices compared with Eigen.
 * RandomSource supplies the random input, LogSpacedSigma and WithSingularValues set its condition,
 * and CheckSolversAgainstEigen puts one matrix through solving, inversion and determinant. Many
 * bounds grow with the condition number, because the rounding errors they allow for do so too. The
 * solvers overwrite their operands, so a test that needs its input again copies it first or builds
 * it anew.
 */
#include "ovsolver.h"

#include "ovpointlist.h"

#include "testmatrix.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ovpoint.h"

namespace {

// The distance from 1.0 to the next double, the unit in which many of the bounds below are stated.
constexpr double kEps = std::numeric_limits<double>::epsilon();

double MaxAbs(const Eigen::MatrixXd& e) {
    // Eigen's maxCoeff needs at least one element, so an empty matrix is answered with 0.0 here.
    return e.size() ? e.cwiseAbs().maxCoeff() : 0.0;
}

double Condition(const Eigen::MatrixXd& a) {
    const Eigen::VectorXd s = Eigen::JacobiSVD<Eigen::MatrixXd>(a).singularValues();
    // JacobiSVD sorts the singular values in decreasing order, so the first over the last is the
    // condition in the 2-norm. A last value of zero gives infinity for a nonzero matrix.
    return s(0) / s(s.size() - 1);
}

// A repeatable source of test data. The engine is its only state and each draw advances it, so
// adding, dropping or reordering a call changes the matrices that follow.
class RandomSource {
public:
    explicit RandomSource(unsigned seed) : m_engine(seed) {}
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(m_engine);
    }
    Eigen::MatrixXd Matrix(int rows, int cols, double range = 1.0) {
        Eigen::MatrixXd e(rows, cols);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                e(i, j) = Uniform(-range, range);
        return e;
    }
    Eigen::MatrixXd Orthogonal(int n) {
        // The Q factor of a random matrix is orthogonal. The return type turns Eigen's Householder
        // sequence into a plain matrix while the temporary decomposition still exists.
        return Eigen::HouseholderQR<Eigen::MatrixXd>(Matrix(n, n)).householderQ();
    }
    // U * diag(singular values) * V^T with random orthogonal U and V.
    Eigen::MatrixXd WithSingularValues(const Eigen::VectorXd& sigma) {
        // Orthogonal factors do not alter singular values, so up to rounding the product has the
        // values in sigma whatever the two draws give.
        const int n = static_cast<int>(sigma.size());
        return Orthogonal(n) * sigma.asDiagonal() * Orthogonal(n).transpose();
    }

private:
    std::mt19937 m_engine;
};

// Singular values from largest down to largest / condition, evenly spaced on a log scale.
Eigen::VectorXd LogSpacedSigma(int n, double largest, double condition) {
    Eigen::VectorXd s(n);
    // For n = 3, largest = 10 and condition = 100 the exponents 0, -0.5 and -1 give 10, 1 and 0.1.
    // The case n == 1 is split off because it would divide 0 by 0.
    for (int i = 0; i < n; ++i)
        s(i) = largest * std::pow(condition, n == 1 ? 0.0 : -static_cast<double>(i) / (n - 1));
    return s;
}

Eigen::MatrixXd Hilbert(int n) {
    // The condition of a Hilbert matrix rises steeply with its size, which makes it a hard but
    // fully determined input for the solvers.
    Eigen::MatrixXd h(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            h(i, j) = 1.0 / (i + j + 1);
    return h;
}

// The reduced matrix of a successful Gauss holds U on and above the diagonal and the
// multipliers of L below it; L * U must be the original matrix with its rows permuted.
void ExpectRowPermutedLU(const Eigen::MatrixXd& original, const Eigen::MatrixXd& reduced) {
    const int n = static_cast<int>(original.rows());
    Eigen::MatrixXd lower = Eigen::MatrixXd::Identity(n, n);
    // Only the strictly lower part is copied, so the unit diagonal of L stays and the pivots
    // stored on the diagonal of the reduced matrix go to U alone.
    lower.triangularView<Eigen::StrictlyLower>() = reduced.triangularView<Eigen::StrictlyLower>();
    const Eigen::MatrixXd upper = reduced.triangularView<Eigen::Upper>();
    const Eigen::MatrixXd product = lower * upper;
    // Scaled pivoting does not bound the multipliers by 1, so the rounding follows |L| |U|.
    const double tol = 50.0 * n * kEps * MaxAbs(lower.cwiseAbs() * upper.cwiseAbs());
    // Gauss does not return the order of the rows, so it is recovered by search. Each original row
    // may be matched once; otherwise a product that repeats one row and loses another could pass.
    std::vector<bool> used(n, false);
    for (int i = 0; i < n; ++i) {
        int match = -1;
        for (int r = 0; r < n && match < 0; ++r)
            if (!used[r] && MaxAbs(product.row(i) - original.row(r)) <= tol) match = r;
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_GE(match, 0) << "row " << i << " of L*U is no row of the matrix";
        used[match] = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Gauss elimination, inversion and determinants: the fixed cases

TEST(MatrixGauss, ExchangesRowsForAZeroPivot) {
    // The scaled values in the first column are 0 and 1, so the second row is taken as pivot. With
    // the identity as right-hand side the solution is the inverse, here the matrix itself, and the
    // single exchange gives the determinant -1.
    OvMatrix a = MakeMatrix(2, 2, {0, 1, 1, 0});
    OvMatrix b = MakeMatrix(2, 2, {1, 0, 0, 1});
    EXPECT_EQ(a.Gauss(b), OvSolveOk);
    EXPECT_EQ(ToEigen(b), ToEigen(MakeMatrix(2, 2, {0, 1, 1, 0})));
    EXPECT_EQ(Det(MakeMatrix(2, 2, {0, 1, 1, 0})), -1.0);
}

TEST(MatrixGauss, SingularMatrixIsAResult) {
    // The second row is twice the first. Their scaled values 1/3 and 2/6 are equal, the first row
    // stays the pivot, and subtracting it twice leaves a zero row that stops the second step.
    OvMatrix a = MakeMatrix(2, 2, {1, 2, 2, 4});
    OvMatrix b = MakeMatrix(2, 1, {1, 1});
    EXPECT_EQ(Gauss(a, b), OvSolveSingular);

    // The inversion reports it too and leaves a partly reduced identity.
    OvMatrix m = MakeMatrix(2, 2, {1, 2, 2, 4});
    EXPECT_EQ(m.Invert(), OvSolveSingular);
    // Row 2 of the identity has already lost twice row 1, giving (-2, 1), when the search for the
    // second pivot fails.
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 2, {1, 0, -2, 1})));
    EXPECT_EQ(Det(MakeMatrix(2, 2, {1, 2, 2, 4})), 0.0);
}

TEST(MatrixGauss, AZeroRowStopsAtTheFirstColumn) {
    // The zero row stands last, so the search has already seen two usable rows when it gives up.
    const OvMatrix start = MakeMatrix(3, 3, {2, 1, 0, 1, 3, 1, 0, 0, 0});
    const OvMatrix rhs = MakeMatrix(3, 2, {1, 2, 3, 4, 5, 6});
    OvMatrix a(start), b(rhs);
    EXPECT_EQ(a.Gauss(b), OvSolveSingular);
    // Every row is a candidate in the first column, so nothing was touched yet.
    EXPECT_EQ(ToEigen(a), ToEigen(start));
    EXPECT_EQ(ToEigen(b), ToEigen(rhs));
    EXPECT_EQ(start.Det(), 0.0);
}

TEST(MatrixGauss, TheUpperOfEqualScaledRowsIsThePivot) {
    // Both rows have the scaled value 1/2 in the first column.
    OvMatrix a = MakeMatrix(2, 2, {1, 1, 1, -1});
    OvMatrix b = MakeMatrix(2, 1, {3, 1});
    EXPECT_EQ(a.Gauss(b), OvSolveOk);
    // Subtracting the first row from the second leaves (0, -2 | -2). The second unknown is
    // therefore 1 and the first (3 - 1) / 1 = 2.
    EXPECT_EQ(ToEigen(a), ToEigen(MakeMatrix(2, 2, {1, 1, 1, -2}))); // U and the multiplier
    EXPECT_EQ(ToEigen(b), ToEigen(MakeMatrix(2, 1, {2, 1})));
    // A strictly greater scaled value takes over.
    OvMatrix c = MakeMatrix(2, 2, {1, 2, 1, -1});
    // The scaled values are 1/3 and 1/2, so the rows trade places. The lower one becomes (1, 2) -
    // (1, -1) = (0, 3) with right-hand side 3, which gives 1 for both unknowns.
    OvMatrix d = MakeMatrix(2, 1, {3, 0});
    EXPECT_EQ(c.Gauss(d), OvSolveOk);
    EXPECT_EQ(ToEigen(c), ToEigen(MakeMatrix(2, 2, {1, -1, 1, 3})));
    EXPECT_EQ(ToEigen(d), ToEigen(MakeMatrix(2, 1, {1, 1})));
}

TEST(MatrixGauss, EliminationRunsOverEveryColumnOfAWideMatrix) {
    // Only the leading square block is solved, but the row operations reach every column.
    OvMatrix a = MakeMatrix(2, 3, {2, 1, 4, 4, 3, 10});
    // The multiplier is 4 / 2 = 2, so the second row becomes (0, 1, 2 | 1), with the third column
    // reduced as well. The unknowns are 1 and (3 - 1) / 2 = 1, and the determinant of the leading
    // block is 2 * 1.
    OvMatrix b = MakeMatrix(2, 1, {3, 7});
    EXPECT_EQ(a.Gauss(b), OvSolveOk);
    EXPECT_EQ(ToEigen(a), ToEigen(MakeMatrix(2, 3, {2, 1, 4, 2, 1, 2})));
    EXPECT_EQ(ToEigen(b), ToEigen(MakeMatrix(2, 1, {1, 1})));
    EXPECT_EQ(Det(MakeMatrix(2, 3, {2, 1, 4, 4, 3, 10})), 2.0);
}

TEST(MatrixGauss, BackSubstitutionOfAnUpperTriangle) {
    OvMatrix a = MakeMatrix(3, 3, {2, 1, -1, 0, 4, 2, 0, 0, 5});
    OvMatrix b = MakeMatrix(3, 2, {3, 1, 10, 2, 10, 5});
    // In the first column the last row gives 10 / 5 = 2, the middle one (10 - 2 * 2) / 4 = 1.5 and
    // the top one (3 - 1.5 + 2) / 2 = 1.75.
    EXPECT_EQ(BackSubstitute(a, b), 0);
    EXPECT_EQ(ToEigen(b), ToEigen(MakeMatrix(3, 2, {1.75, 1, 1.5, 0, 2, 1})));
    // No zero test: a zero diagonal gives non-finite values.
    OvMatrix z = MakeMatrix(1, 1, {0});
    OvMatrix rhs = MakeMatrix(1, 1, {1});
    EXPECT_EQ(z.BackSubstitute(rhs), 0);
    EXPECT_TRUE(std::isinf(rhs.GetElem(1, 1)));
}

TEST(MatrixDeterminant, SmallCases) {
    EXPECT_EQ(Det(MakeMatrix(3, 3, {2, 0, 0, 0, 3, 0, 0, 0, 4})), 24.0);
    // A 1 x 1 matrix skips the elimination loop, so these values meet only the final test of the
    // last pivot. It compares absolute values, which is why both signs are tried.
    EXPECT_EQ(Det(MakeMatrix(1, 1, {5e-11})), 0.0);
    EXPECT_EQ(Det(MakeMatrix(1, 1, {-5e-11})), 0.0);
    EXPECT_EQ(Det(MakeMatrix(1, 1, {-2e-10})), -2e-10);
    EXPECT_EQ(MakeMatrix(1, 1, {5}).Det(), 5.0);
    EXPECT_EQ(Det(MakeMatrix(2, 2, {0, 2, 3, 0})), -6.0);
    // One exchange of the first and last rows yields the identity, hence -1.
    EXPECT_EQ(Det(MakeMatrix(3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0})), -1.0);
    // The geometric zero is absolute: a well-conditioned but tiny matrix counts as singular.
    EXPECT_EQ(Det(MakeMatrix(2, 2, {1e-11, 0, 0, 1e-11})), 0.0);
    // Det works on a copy.
    const OvMatrix m = MakeMatrix(2, 2, {4, 3, 6, 3});
    // The second row wins with 6/9 against 4/7, and one exchange gives -(6 * 1). The multiplier
    // 4/6 has no exact double, so the result is compared with a tolerance.
    EXPECT_NEAR(m.Det(), -6.0, 1e-15);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 2, {4, 3, 6, 3})));
}

TEST(MatrixSolverErrors, SizeErrorsRaiseTheirCodes) {
    // The names describe the shapes: wide has too few rows and tall too few columns for the square
    // block that the solvers work on.
    OvMatrix empty(0, 0), wide(2, 3), tall(3, 2), square(2, 2), small(2, 2), b1(1, 1);
    square.SetIdentity();
    int status = -5;
    // Codes are compared as plain numbers, with -1 for an operation that raises nothing. An empty
    // matrix passes the square test of Invert as 0 x 0, so its error 11 comes from the Gauss call
    // inside.
    const struct {
        const char* what;
        std::function<void()> op;
        int code;
    } cases[] = {
        {"Sarrus 2x2", [&] { small.Sarrus(); }, 20},
        {"Sarrus 3x2", [&] { tall.Sarrus(); }, 20},
        {"Sarrus 2x3", [&] { wide.Sarrus(); }, 20},
        {"SolveCramer 2x2",
         [&] {
             small.SolveCramer(MakeVector({1, 2, 3}));
         },
         20},
        {"Invert 2x3", [&] { wide.Invert(); }, 18},
        {"Invert(status) 3x2", [&] { tall.Invert(&status); }, 18},
        {"Inverse 2x3", [&] { Inverse(wide, nullptr); }, 18},
        {"Gauss empty", [&] { empty.Gauss(square); }, 11},
        {"BackSubstitute empty", [&] { BackSubstitute(empty, square); }, 11},
        {"Det empty", [&] { Det(empty); }, 11},
        {"Invert empty", [&] { empty.Invert(); }, 11},
        {"Gauss short right-hand side", [&] { square.Gauss(b1); }, 11},
        {"Gauss narrow matrix", [&] { tall.Gauss(tall); }, 11},
        {"BackSubstitute short right-hand side", [&] { square.BackSubstitute(b1); }, 11},
        {"Det narrow matrix", [&] { tall.Det(); }, 11},
        {"Det wide matrix", [&] { wide.Det(); }, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownCode(c.op), c.code) << c.what;
    // The inversion threw before it could store a result, so the starting value must survive.
    EXPECT_EQ(status, -5);
}

TEST(MatrixInversion, StatusFormsAndTheFreeInverse) {
    const OvMatrix m = MakeMatrix(2, 2, {4, 7, 2, 6});
    int status = -1;
    const OvMatrix inverse = Inverse(m, &status);
    EXPECT_EQ(status, OvSolveOk);
    EXPECT_EQ(ToEigen(m), ToEigen(MakeMatrix(2, 2, {4, 7, 2, 6})));
    EXPECT_LT(MaxAbs(ToEigen(inverse) - ToEigen(m).inverse()), 1e-15);

    OvMatrix n(m);
    // The form with a status returns the object itself, which allows chaining, and accepts a null
    // pointer.
    EXPECT_EQ(&n.Invert(nullptr), &n);
    EXPECT_LT(MaxAbs(ToEigen(n) - ToEigen(inverse)), 1e-15);
    OvMatrix s = MakeMatrix(2, 2, {1, 2, 2, 4});
    s.Invert(&status);
    EXPECT_EQ(status, OvSolveSingular);
    // The value is reset because the previous call left the same code; without this a missing
    // write would go unnoticed.
    status = 0;
    Inverse(MakeMatrix(2, 2, {1, 2, 2, 4}), &status);
    EXPECT_EQ(status, OvSolveSingular);
}

// ---------------------------------------------------------------------------------------------
// Gauss elimination, inversion and determinants against Eigen

struct ConditionedCase {
    // One row of the table below; the name also becomes part of the generated test name.
    const char* name;
    int n;
    double largest;   // largest singular value
    double condition; // largest / smallest singular value
    int count;        // random matrices of this kind
};

// The smallest singular value, largest / condition, is 1e-8 or more in each row. That keeps the
// matrices clear of the absolute geometric zero, so that Gauss is expected to succeed even for the
// small values.
const ConditionedCase kConditionedCases[] = {
    {"well 1x1", 1, 3.0, 1.0, 5},          {"well 2x2", 2, 10.0, 10.0, 20},
    {"well 3x3", 3, 10.0, 10.0, 20},       {"well 5x5", 5, 10.0, 10.0, 20},
    {"well 8x8", 8, 5.0, 10.0, 10},        {"well 12x12", 12, 1e3, 100.0, 10},
    {"well 20x20", 20, 1e6, 100.0, 5},     {"ill 3x3", 3, 10.0, 1e6, 20},
    {"ill 5x5", 5, 10.0, 1e8, 20},         {"ill 8x8", 8, 100.0, 1e10, 10},
    {"ill 12x12", 12, 1e4, 1e11, 10},      {"small values 4x4", 4, 1e-6, 100.0, 10},
    {"large values 6x6", 6, 1e9, 1e3, 10},
};

class MatrixSolverVersusEigen : public testing::TestWithParam<ConditionedCase> {};

void CheckSolversAgainstEigen(const Eigen::MatrixXd& ea, RandomSource& random) {
    // Expects a square matrix that Gauss can solve. The random source is taken by reference, so
    // the right-hand side drawn here also shifts the matrices the caller draws next.
    const int n = static_cast<int>(ea.rows());
    const double cond = Condition(ea);
    const double norm = MaxAbs(ea);
    // Full pivoting makes this a reference that does not share the pivot choice of the code under
    // test.
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(ea);

    // Solving with three right-hand sides at once.
    const Eigen::MatrixXd eb = random.Matrix(n, 3, 10.0);
    const Eigen::MatrixXd ex = lu.solve(eb);
    OvMatrix a = MatrixFromEigen(ea), b = MatrixFromEigen(eb);
    // Both operands are overwritten: b becomes the solution, and a holds the factors L and U that
    // are checked further down.
    ASSERT_EQ(a.Gauss(b), OvSolveOk);
    const Eigen::MatrixXd x = ToEigen(b);
    // Backward stable: a small residual whatever the condition...
    EXPECT_LE(MaxAbs(ea * x - eb), 50.0 * n * kEps * (n * norm * MaxAbs(x) + MaxAbs(eb)));
    // ...and the forward error that the condition allows.
    EXPECT_LE(MaxAbs(x - ex), 50.0 * n * kEps * cond * MaxAbs(ex));
    ExpectRowPermutedLU(ea, ToEigen(a));

    // Inversion.
    OvMatrix inverse = MatrixFromEigen(ea);
    ASSERT_EQ(inverse.Invert(), OvSolveOk);
    const Eigen::MatrixXd ei = lu.inverse();
    EXPECT_LE(MaxAbs(ToEigen(inverse) - ei), 50.0 * n * kEps * cond * MaxAbs(ei));
    // A second check that does not rely on Eigen's inverse: the matrix times the computed inverse
    // has to be close to the identity.
    EXPECT_LE(MaxAbs(ea * ToEigen(inverse) - Eigen::MatrixXd::Identity(n, n)),
              50.0 * n * kEps * cond);

    // Determinant: the relative error grows with n and the condition.
    const double det = Det(MatrixFromEigen(ea));
    const double edet = lu.determinant();
    EXPECT_LE(std::fabs(det - edet), 50.0 * n * n * kEps * cond * std::fabs(edet))
        << det << " vs " << edet;
}

TEST_P(MatrixSolverVersusEigen, SolveInvertAndDeterminant) {
    const ConditionedCase& c = GetParam();
    // The seed depends on the size alone, so two cases of equal size, such as the well and ill
    // conditioned 5x5, draw the same numbers and differ only in their singular values.
    RandomSource random(1000 + c.n);
    for (int k = 0; k < c.count; ++k) {
        SCOPED_TRACE(k);
        CheckSolversAgainstEigen(
            random.WithSingularValues(LogSpacedSigma(c.n, c.largest, c.condition)), random);
    }
}

INSTANTIATE_TEST_SUITE_P(Conditioned, MatrixSolverVersusEigen, testing::ValuesIn(kConditionedCases),
                         [](const testing::TestParamInfo<ConditionedCase>& p) {
                             std::string name = p.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "well 1x1" becomes "well_1x1". The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(MatrixSolverReference, IllConditionedHilbertMatrices) {
    RandomSource random(77);
    // No random matrix is involved; the source only supplies the right-hand sides. The bounds
    // follow the condition and so widen as n grows.
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        CheckSolversAgainstEigen(Hilbert(n), random);
    }
}

TEST(MatrixSolverReference, RandomUnstructuredMatrices) {
    RandomSource random(78);
    for (int k = 0; k < 100; ++k) {
        // The sizes cycle through 1 to 9, which gives each of them at least eleven rounds.
        const int n = 1 + k % 9;
        const Eigen::MatrixXd ea = random.Matrix(n, n, 100.0);
        if (Condition(ea) > 1e8) continue; // left to the conditioned tables
        CheckSolversAgainstEigen(ea, random);
    }
}

// Matrices that are singular in exact arithmetic (or by the absolute geometric zero):
// Gauss and Invert report 1, Det gives 0.0.
TEST(MatrixSolverSingular, AreReportedAsSingular) {
    RandomSource random(5);
    // The name goes with the matrix because it labels failures and marks the one case that the
    // rank reference has to skip.
    std::vector<std::pair<const char*, Eigen::MatrixXd>> cases;
    Eigen::MatrixXd m(3, 3);
    m << 1, 2, 3, 4, 5, 6, 7, 8, 9;
    cases.emplace_back("1..9", m);
    m << 2, 4, 6, 1, 2, 3, 5, 1, 7;
    cases.emplace_back("proportional rows", m);
    m << 1, 0, 2, 3, 0, 1, 4, 0, 5;
    cases.emplace_back("zero column", m);
    m << 1, 2, 3, 1, 2, 3, 4, 5, 6;
    cases.emplace_back("equal rows", m);
    cases.emplace_back("zero 4x4", Eigen::MatrixXd::Zero(4, 4));
    cases.emplace_back("tiny identity", 1e-11 * Eigen::MatrixXd::Identity(3, 3));
    for (int n : {2, 3, 5, 8}) {
        for (int k = 0; k < 5; ++k) {
            Eigen::VectorXd sigma = LogSpacedSigma(n, 10.0, 10.0);
            // With one singular value set to zero the rank is n - 1. Rounding in the product
            // leaves tiny remainders, so the solvers must recognise a pivot that is small but not
            // exactly zero.
            sigma(n - 1) = 0.0;
            cases.emplace_back("random rank n-1", random.WithSingularValues(sigma));
            // Two independent columns only.
            const Eigen::MatrixXd basis = random.Matrix(n, 2, 5.0);
            // A product through two columns has rank 2 at most. For n = 2 that is full rank, so
            // the case is left out there.
            if (n > 2) cases.emplace_back("random rank 2", basis * random.Matrix(2, n, 5.0));
        }
    }
    for (const auto& [name, ea] : cases) {
        SCOPED_TRACE(name);
        const int n = static_cast<int>(ea.rows());
        // Eigen judges rank relative to the largest pivot and sees the tiny identity as full rank.
        // Only the absolute geometric zero makes it singular for the solvers.
        if (std::string(name) != "tiny identity") {
            Eigen::FullPivLU<Eigen::MatrixXd> lu(ea);
            // The default threshold is close to machine precision and could take a rounding
            // remainder for a real pivot.
            lu.setThreshold(1e-12);
            EXPECT_LT(lu.rank(), n); // the independent reference agrees that it is singular
        }
        OvMatrix a = MatrixFromEigen(ea);
        OvMatrix b = MatrixFromEigen(Eigen::MatrixXd::Ones(n, 1));
        EXPECT_EQ(a.Gauss(b), OvSolveSingular);
        OvMatrix inverse = MatrixFromEigen(ea);
        EXPECT_EQ(inverse.Invert(), OvSolveSingular);
        EXPECT_EQ(Det(MatrixFromEigen(ea)), 0.0);
        // Starts at the value expected not to remain, so a missing write shows up.
        int status = 0;
        Inverse(MatrixFromEigen(ea), &status);
        EXPECT_EQ(status, OvSolveSingular);
    }
}

// ---------------------------------------------------------------------------------------------
// Sarrus and Cramer

TEST(MatrixSarrus, DeterminantAndCramerAgreeWithEigen) {
    RandomSource random(9);
    for (int k = 0; k < 200; ++k) {
        // The first hundred matrices have free random elements; the others have a condition of
        // 1e6, which puts cancellation in the determinant to the test.
        const Eigen::Matrix3d ea = k < 100 ? random.Matrix(3, 3, 10.0)
                                           : random.WithSingularValues(LogSpacedSigma(3, 10, 1e6));
        const Eigen::Vector3d eb = random.Matrix(3, 1, 10.0);
        const OvMatrix a = MatrixFromEigen(ea);
        const double cond = Condition(ea);
        // Each term of the rule is a product of three elements, so its rounding error scales with
        // the cube of the largest one.
        EXPECT_NEAR(a.Sarrus(), ea.determinant(), 1e-13 * MaxAbs(ea) * MaxAbs(ea) * MaxAbs(ea));
        const OvVector x = a.SolveCramer(VectorFromEigen(eb));
        ASSERT_EQ(x.GetDim(), 3);
        const Eigen::Vector3d ex = ea.fullPivLu().solve(eb);
        // Cramer's rule divides by a determinant that has lost digits itself, so the bound allows
        // for the square of the condition, unlike the one for Gauss.
        EXPECT_LE(MaxAbs(ToEigen(x) - ex), 100.0 * kEps * cond * cond * MaxAbs(ex));
        EXPECT_EQ(ToEigen(a), ea); // works on a copy
    }
}

TEST(MatrixSarrus, FixedCases) {
    OvMatrix identity(3, 3);
    identity.SetIdentity();
    EXPECT_EQ(identity.Sarrus(), 1.0);
    const OvVector x = identity.SolveCramer(MakeVector({1, 2, 3}));
    EXPECT_EQ(ToEigen(x), ToEigen(MakeVector({1, 2, 3})));
    // The positive products add up to 84 + 50 + 96 = 230 and the negative ones to 105 + 48 + 80 =
    // 233.
    EXPECT_EQ(MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}).Sarrus(), -3.0);
    // A larger matrix: the rule takes its first nine stored elements.
    EXPECT_EQ(MakeMatrix(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0}).Sarrus(),
              MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}).Sarrus());
    // A zero determinant is not tested for.
    const OvVector y =
        MakeMatrix(3, 3, {1, 2, 3, 2, 4, 6, 0, 0, 1}).SolveCramer(MakeVector({1, 1, 1}));
    // With b in the first column the determinant is 2, and dividing it by the zero determinant
    // gives infinity.
    EXPECT_FALSE(std::isfinite(y[1]));
    // Cramer moves b into the columns: b longer than the matrix's columns is refused.
    EXPECT_EQ(ThrownCode([&] { identity.SolveCramer(MakeVector({1, 2, 3, 4})); }), 9);
}

// ---------------------------------------------------------------------------------------------
// Least squares: observations and the Cholesky solution

// The augmented matrix for n unknowns with its unit block set.
OvMatrix NormalEquations(int n) {
    // For n = 2 this is a 3 x 5 matrix with ones at (1, 4) and (2, 5). CholeskySolve derives n
    // from the column count, so the shape must be exactly this; observations have n + 1 elements
    // and fill the block to the left of the ones.
    OvMatrix m(n + 1, 2 * n + 1);
    for (int i = 1; i <= n; ++i)
        m.SetElem(i, n + 1 + i, 1.0);
    return m;
}

TEST(MatrixCholesky, ExactAndOverdeterminedFits) {
    OvMatrix m = NormalEquations(2);
    m.AddObservation(MakeVector({1, 0, 2}));
    AddOuterProduct(m, MakeVector({0, 1, 3}));
    // Copied before the first solve, because the reduction overwrites the accumulated sums and
    // nothing could be added to them afterwards.
    OvMatrix again(m);
    OvVector x(2);
    EXPECT_EQ(m.CholeskySolve(x), 0.0); // no residual
    EXPECT_NEAR(x[1], 2.0, 1e-15);
    EXPECT_NEAR(x[2], 3.0, 1e-15);

    again.AddObservation(MakeVector({1, 1, 6}));
    const double rest = again.CholeskySolve(x);
    // The sums are N = {2, 1; 1, 2}, b = (8, 9) and 4 + 9 + 36 = 49 for the squares. That gives x
    // = (7/3, 10/3), an explained part of (56 + 90) / 3 = 146/3 and a rest of 147/3 - 146/3 = 1/3.
    EXPECT_NEAR(rest, 1.0 / 3.0, 1e-14);
    EXPECT_NEAR(x[1], 7.0 / 3.0, 1e-14);
    EXPECT_NEAR(x[2], 10.0 / 3.0, 1e-14);
    // The explained part over the rest is stored in the corner.
    EXPECT_NEAR(again.GetElem(3, 3), (146.0 / 3.0) / (1.0 / 3.0), 1e-11);
}

TEST(MatrixCholesky, AccumulatesTheOuterProduct) {
    OvMatrix m(4, 5);
    // This element lies outside the 3 x 3 block that a vector of three elements reaches, so it
    // must keep its value.
    m.SetElem(4, 5, 7.0);
    m.AddObservation(MakeVector({1, 2, 3}));
    m.AddObservation(MakeVector({-1, 0, 2}));
    Eigen::MatrixXd expected = Eigen::MatrixXd::Zero(4, 5);
    Eigen::Vector3d v1(1, 2, 3), v2(-1, 0, 2);
    expected.topLeftCorner(3, 3) = v1 * v1.transpose() + v2 * v2.transpose();
    expected(3, 4) = 7.0;
    // Exact comparison is possible because the sums consist of small integers.
    EXPECT_EQ(ToEigen(m), expected);
    // A vector longer than the matrix has rows.
    OvMatrix small(2, 5);
    EXPECT_EQ(ThrownCode([&] { small.AddObservation(MakeVector({1, 2, 3})); }), 11);
}

TEST(MatrixCholesky, FailedReductionsAndSizeErrors) {
    // A negative pivot: 0.0 at once, x untouched.
    OvMatrix negative = NormalEquations(1);
    // The first remainder is -1, so the call returns before it reaches the loop that writes x.
    negative.SetElem(1, 1, -1.0);
    OvVector x = MakeVector({42});
    EXPECT_EQ(negative.CholeskySolve(x), 0.0);
    EXPECT_EQ(x[1], 42.0);

    // A zero pivot is let through and gives non-finite values.
    OvMatrix zero = NormalEquations(1);
    // The right-hand side becomes 0 / 0, which makes the solution and the rest NaN. The test for a
    // positive rest fails on NaN, so 0.0 is returned all the same.
    EXPECT_EQ(zero.CholeskySolve(x), 0.0);
    EXPECT_TRUE(std::isnan(x[1]));

    // An exact fit leaves no positive rest.
    OvMatrix exact = NormalEquations(1);
    // One observation gives N = 4, b = 8 and the square 16. Then x = 8 / 4 = 2 and the explained
    // part is 16, which leaves nothing.
    exact.AddObservation(MakeVector({2, 4}));
    EXPECT_EQ(exact.CholeskySolve(x), 0.0);
    EXPECT_EQ(x[1], 2.0);

    // A solution vector that is too short: the elements that fit are written, then code 2.
    OvMatrix two = NormalEquations(2);
    two.AddObservation(MakeVector({1, 0, 2}));
    two.AddObservation(MakeVector({0, 1, 3}));
    // One element for two unknowns: the first is stored, and the access to the second raises the
    // error.
    OvVector shortX = MakeVector({0});
    EXPECT_EQ(ThrownCode([&] { two.CholeskySolve(shortX); }), 2);
    EXPECT_EQ(shortX[1], 2.0);

    // Too few rows for the column count.
    OvMatrix flat(2, 5); // n = 2 needs 3 rows
    flat.SetElem(1, 1, 1.0);
    flat.SetElem(2, 2, 1.0);
    OvVector x2(2);
    EXPECT_EQ(ThrownCode([&] { flat.CholeskySolve(x2); }), 10);
    // With a single row the reduction itself already fails, at the second pivot.
    OvMatrix flatter(1, 5);
    flatter.SetElem(1, 1, 1.0);
    EXPECT_EQ(ThrownCode([&] { flatter.CholeskySolve(x2); }), 10);
    // No columns give n = 0, so both loops are skipped and the corner (1, 1) is what is missing.
    OvMatrix none(1, 0);
    EXPECT_EQ(ThrownCode([&] { none.CholeskySolve(x2); }), 10);
}

// The status reports pivots that are small against their diagonal element, whatever the scale
// of the equations; the result and the solution are those of the call without a status.
TEST(MatrixCholesky, TheStatusReportsRelativelySmallPivots) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In "nearly dependent" the second remainder is about 1e-12 / 2 = 5e-13 against a diagonal
    // element of about 2, and that ratio counts as singular. The tiny case has diagonal elements
    // near 1e-40 but remainders of the same size, so it passes.
    const struct {
        const char* name;
        std::vector<std::vector<double>> observations; // for two unknowns
        int status;
    } cases[] = {
        {"exact", {{1, 0, 2}, {0, 1, 3}}, OvSolveOk},
        {"overdetermined", {{1, 0, 2}, {0, 1, 3}, {1, 1, 6}}, OvSolveOk},
        {"tiny but well posed", {{1e-20, 0, 2e-20}, {0, 1e-20, 3e-20}}, OvSolveOk},
        {"huge but well posed", {{1e20, 1e19, 1}, {0, 1e20, 3}}, OvSolveOk},
        {"nearly dependent", {{1, 1, 2}, {1, 1 + 1e-6, 2}}, OvSolveSingular},
        {"dependent", {{1, 2, 2}, {2, 4, 4}}, OvSolveSingular},
        {"one unknown unobserved", {{1, 0, 2}, {2, 0, 4}}, OvSolveSingular},
        {"not a number", {{1, 0, 2}, {0, nan, 3}}, OvSolveSingular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OvMatrix withStatus = NormalEquations(2);
        for (const std::vector<double>& o : c.observations)
            withStatus.AddObservation(MakeVector({o[0], o[1], o[2]}));
        // The solve changes its matrix, so the call without a status needs its own copy of the
        // same sums.
        OvMatrix without(withStatus);
        // Equal starting values, so that a solution left untouched by both calls also compares
        // equal.
        OvVector x = MakeVector({42, 43}), y = MakeVector({42, 43});
        int status = -1;
        const double rest = withStatus.CholeskySolve(x, &status);
        EXPECT_EQ(status, c.status);
        const double restWithout = without.CholeskySolve(y);
        EXPECT_TRUE(rest == restWithout || (std::isnan(rest) && std::isnan(restWithout)));
        // NaN is unequal to itself, so two NaN results have to be accepted explicitly.
        for (int k = 1; k <= 2; ++k)
            EXPECT_TRUE(x[k] == y[k] || (std::isnan(x[k]) && std::isnan(y[k]))) << k;
    }

    // A negative pivot stops the reduction: 0.0, x untouched, singular.
    OvMatrix negative = NormalEquations(1);
    negative.SetElem(1, 1, -1.0);
    OvVector x = MakeVector({42});
    int status = -1;
    EXPECT_EQ(negative.CholeskySolve(x, &status), 0.0);
    EXPECT_EQ(status, OvSolveSingular);
    EXPECT_EQ(x[1], 42.0);
    // A zero pivot is let through as before, and reported.
    OvMatrix zero = NormalEquations(1);
    // The previous call stored the singular code too; the reset proves that this call writes it
    // again.
    status = -1;
    EXPECT_EQ(zero.CholeskySolve(x, &status), 0.0);
    EXPECT_EQ(status, OvSolveSingular);
    EXPECT_TRUE(std::isnan(x[1]));
}

// Describes one kind of random fit: the size of the problem, the sort of design matrix and the
// half-width of the uniform noise on the observed values.
struct LeastSquaresCase {
    const char* name;
    int unknowns;
    int observations;
    bool polynomial; // columns 1, t, t^2, ... (ill-conditioned) instead of random columns
    double noise;
};

const LeastSquaresCase kLeastSquaresCases[] = {
    {"line", 2, 10, false, 0.01},         {"random 3", 3, 50, false, 0.1},
    {"random 6", 6, 200, false, 1.0},     {"largest fit 20", 20, 100, false, 0.01},
    {"polynomial 4", 4, 40, true, 1e-3},  {"polynomial 6", 6, 60, true, 1e-4},
    {"nearly exact", 5, 30, false, 1e-9},
};

TEST(MatrixCholesky, LeastSquaresAgreeWithEigen) {
    RandomSource random(21);
    for (const LeastSquaresCase& c : kLeastSquaresCases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 5; ++round) {
            const int n = c.unknowns, m = c.observations;
            Eigen::MatrixXd design(m, n);
            for (int i = 0; i < m; ++i) {
                // One parameter value belongs to one observation and serves all powers of its row.
                // It is drawn for random columns as well, where only its effect on the sequence
                // remains.
                const double t = random.Uniform(0.0, 1.0);
                for (int j = 0; j < n; ++j)
                    design(i, j) = c.polynomial ? std::pow(t, j) : random.Uniform(-5.0, 5.0);
            }
            const Eigen::VectorXd truth = random.Matrix(n, 1, 10.0);
            Eigen::VectorXd l = design * truth;
            // With noise the system has no exact solution, so there is a rest to compare.
            for (int i = 0; i < m; ++i)
                l(i) += random.Uniform(-c.noise, c.noise);

            OvMatrix normal = NormalEquations(n);
            for (int i = 0; i < m; ++i) {
                // The design row comes first and the observed value last, which is the order that
                // puts the right-hand side into column n + 1 and the sum of squares into the
                // corner.
                OvVector observation(n + 1);
                for (int j = 0; j < n; ++j)
                    observation[j + 1] = design(i, j);
                observation[n + 1] = l(i);
                normal.AddObservation(observation);
            }
            OvVector x(n);
            const double rest = normal.CholeskySolve(x);

            // The reference works on the design matrix directly and does not form normal
            // equations, so it avoids the loss of digits that they bring.
            const Eigen::VectorXd ex = design.colPivHouseholderQr().solve(l);
            const double erest = (design * ex - l).squaredNorm();
            // The condition of the normal matrix is the square of that of the design matrix. The
            // bounds use it because the solver sees only the normal matrix.
            const double condN = Condition(design.transpose() * design);
            EXPECT_LE(MaxAbs(ToEigen(x) - ex), 100.0 * n * kEps * condN * MaxAbs(ex));
            EXPECT_NEAR(rest, erest, 100.0 * n * kEps * condN * l.squaredNorm());
            // The corner is replaced by the ratio only when the rest is positive; otherwise it
            // still holds the sum of squares. The sum minus the rest is the explained part.
            if (rest > 0.0) {
                EXPECT_NEAR(normal.GetElem(n + 1, n + 1), (l.squaredNorm() - rest) / rest,
                            1e-6 * l.squaredNorm() / rest);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Projective maps

// Every point is visited and counted; those at infinity stay where they were.
TEST(MatrixProjection, PointListsCountEveryPointVisited) {
    OvPointList list;
    for (unsigned n = 1; n <= 5; ++n)
        list.AddTail(new OvPoint(n, n, 2.0 * n, 3.0, 0));
    // w = 1 - x / 2: point 2 (x = 2) lies at infinity, the others are divided by w.
    const OvMatrix map2d = MakeMatrix(3, 3, {1, 0, 0, 0, 1, 0, -0.5, 0, 1});
    EXPECT_EQ(ProjectPointList2d(&list, map2d), 5);
    EXPECT_EQ(list.FindByNumber(1)->GetX(), 2.0); // 1 / 0.5
    EXPECT_EQ(list.FindByNumber(2)->GetX(), 2.0); // unchanged
    EXPECT_EQ(list.FindByNumber(2)->GetY(), 4.0);
    EXPECT_EQ(list.FindByNumber(3)->GetY(), -12.0); // 6 / -0.5
    EXPECT_EQ(list.FindByNumber(4)->GetX(), -4.0);  // 4 / -1

    OvMatrix map3d(4, 4);
    map3d.SetIdentity();
    map3d.SetElem(1, 4, 10.0);
    // This map works on the coordinates that the 2D map left in the list, so the expected values
    // depend on the order of the two calls.
    EXPECT_EQ(ProjectPointList3d(&list, map3d), 5);
    EXPECT_EQ(list.FindByNumber(3)->GetX(), 4.0); // -6 shifted by 10
    EXPECT_EQ(list.FindByNumber(2)->GetX(), 12.0);
    EXPECT_EQ(ProjectPointList2d(nullptr, map2d), 0);
    OvPointList empty;
    EXPECT_EQ(ProjectPointList3d(&empty, map3d), 0);
}

TEST(MatrixProjection, TwoDimensional) {
    OvMatrix identity(3, 3);
    identity.SetIdentity();
    double x = 1.25, y = -7.5;
    EXPECT_TRUE(identity.ProjectPoint2d(x, y));
    EXPECT_EQ(x, 1.25);
    EXPECT_EQ(y, -7.5);

    // The last row is zero, so every point has the denominator 0 and the coordinates must stay as
    // they are.
    OvMatrix flat = MakeMatrix(3, 3, {1, 2, 3, 4, 5, 6, 0, 0, 0});
    EXPECT_FALSE(flat.ProjectPoint2d(x, y));
    EXPECT_EQ(x, 1.25);
    EXPECT_EQ(y, -7.5);
    // The denominator test is a strict less-than against 1e-10.
    OvMatrix nearly = MakeMatrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1e-10});
    // The denominator equals the limit and is still accepted, giving 1 / 1e-10 = 1e10. Just below
    // it, at 0.99e-10, the point is refused.
    x = 1.0;
    y = 2.0;
    EXPECT_TRUE(nearly.ProjectPoint2d(x, y));
    EXPECT_NEAR(x, 1e10, 1e-3);
    nearly.SetElem(3, 3, 0.99e-10);
    EXPECT_FALSE(nearly.ProjectPoint2d(x, y));

    OvPoint p(4, 3.0, 4.0, 5.0, 7);
    const OvMatrix shift = MakeMatrix(3, 3, {2, 0, 1, 0, 2, -1, 0, 0, 1});
    // The point (3, 4) goes to (2 * 3 + 1, 2 * 4 - 1) = (7, 7). The third coordinate takes no part
    // in a 2D map and keeps its 5.
    EXPECT_TRUE(shift.ProjectPoint2d(p));
    EXPECT_EQ(p.GetX(), 7.0);
    EXPECT_EQ(p.GetY(), 7.0);
    EXPECT_EQ(p.GetZ(), 5.0);
    EXPECT_FALSE(flat.ProjectPoint2d(p));
    EXPECT_EQ(p.GetX(), 7.0);

    RandomSource random(31);
    for (int k = 0; k < 100; ++k) {
        Eigen::Matrix3d em = random.Matrix(3, 3, 2.0);
        em(2, 2) += 5.0; // keeps the denominator away from zero
        const Eigen::Vector2d ep = random.Matrix(2, 1, 1.0);
        double px = ep.x(), py = ep.y();
        ASSERT_TRUE(MatrixFromEigen(em).ProjectPoint2d(px, py));
        // The same map in Eigen's terms: homogeneous appends a 1 and hnormalized divides by the
        // last element.
        const Eigen::Vector2d expected = (em * ep.homogeneous()).hnormalized();
        EXPECT_NEAR(px, expected.x(), 1e-13);
        EXPECT_NEAR(py, expected.y(), 1e-13);
    }
}

TEST(MatrixProjection, ThreeDimensional) {
    OvMatrix identity(4, 4);
    identity.SetIdentity();
    double x = 1, y = 2, z = 3;
    EXPECT_TRUE(identity.ProjectPoint3d(x, y, z));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(z, 3.0);
    OvMatrix flat(identity);
    // A new vector holds zeros, so this clears the row that forms the denominator.
    flat.SetRow(4, OvVector(4));
    EXPECT_FALSE(flat.ProjectPoint3d(x, y, z));
    EXPECT_EQ(z, 3.0);

    OvPoint p(1, 1.0, 2.0, 3.0, 7);
    OvMatrix scale(identity);
    // The denominator is 0.5 for every point, which doubles all three coordinates.
    scale.SetElem(4, 4, 0.5);
    EXPECT_TRUE(scale.ProjectPoint3d(p));
    EXPECT_EQ(p.GetX(), 2.0);
    EXPECT_EQ(p.GetY(), 4.0);
    EXPECT_EQ(p.GetZ(), 6.0);
    EXPECT_FALSE(flat.ProjectPoint3d(p));
    EXPECT_EQ(p.GetZ(), 6.0);

    RandomSource random(32);
    for (int k = 0; k < 100; ++k) {
        Eigen::Matrix4d em = random.Matrix(4, 4, 2.0);
        em(3, 3) += 8.0;
        const Eigen::Vector3d ep = random.Matrix(3, 1, 1.0);
        double px = ep.x(), py = ep.y(), pz = ep.z();
        ASSERT_TRUE(MatrixFromEigen(em).ProjectPoint3d(px, py, pz));
        const Eigen::Vector3d expected = (em * ep.homogeneous()).hnormalized();
        EXPECT_NEAR(px, expected.x(), 1e-13);
        EXPECT_NEAR(py, expected.y(), 1e-13);
        EXPECT_NEAR(pz, expected.z(), 1e-13);
    }
}

TEST(MatrixProjection, MatricesTooSmallToReadAreRefused) {
    // The maps read the stored elements whatever the shape, but never beyond the array.
    double x = 1, y = 2, z = 3;
    // Four stored elements are fewer than the nine of a 2D map, and nine are fewer than the
    // sixteen of a 3D map.
    EXPECT_EQ(ThrownCode([&] { OvMatrix(2, 2).ProjectPoint2d(x, y); }), 11);
    EXPECT_EQ(ThrownCode([&] { OvMatrix(3, 3).ProjectPoint3d(x, y, z); }), 11);
    // One row of nine is accepted because only the number of stored elements counts. Read in order
    // they form the 3 x 3 identity.
    OvMatrix rowOf9 = MakeMatrix(1, 9, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_TRUE(rowOf9.ProjectPoint2d(x, y));
    EXPECT_EQ(x, 1.0);
}

TEST(MatrixProjection, NormalOfTheMappedXYPlane) {
    OvMatrix identity(4, 4);
    identity.SetIdentity();
    OvVector normal(3);
    EXPECT_TRUE(ProjectedXYPlaneNormal(normal, identity));
    // The origin and the unit points on the x and y axes stay in place, and (1, 0, 0) x (0, 1, 0)
    // is (0, 0, 1).
    EXPECT_EQ(ToEigen(normal), Eigen::Vector3d(0, 0, 1));

    OvMatrix flat(identity);
    flat.SetRow(4, OvVector(4));
    // Recognisable values, to show that a refused map leaves the normal alone.
    normal = MakeVector({7, 8, 9});
    EXPECT_FALSE(ProjectedXYPlaneNormal(normal, flat));
    EXPECT_EQ(ToEigen(normal), Eigen::Vector3d(7, 8, 9));

    // The result has three elements, so a normal of another length is refused when it is assigned.
    OvVector wrong(4);
    EXPECT_EQ(ThrownCode([&] { ProjectedXYPlaneNormal(wrong, identity); }), 3);
    EXPECT_EQ(ThrownCode([&] { ProjectedXYPlaneNormal(normal, OvMatrix(4, 3)); }), 14);
    // The product with a 4-vector works here but has only three elements, so the error comes from
    // reading the fourth.
    OvMatrix threeRows(3, 4);
    threeRows.SetElem(1, 1, 1.0);
    EXPECT_EQ(ThrownCode([&] { ProjectedXYPlaneNormal(normal, threeRows); }), 2);

    RandomSource random(33);
    for (int k = 0; k < 100; ++k) {
        Eigen::Matrix4d em = random.Matrix(4, 4, 2.0);
        em(3, 3) += 8.0;
        // The three points are mapped and divided separately before the differences are taken. The
        // order of the cross product matters, since exchanging a and b would turn the normal
        // around.
        const Eigen::Vector3d o = (em * Eigen::Vector4d(0, 0, 0, 1)).hnormalized();
        const Eigen::Vector3d a = (em * Eigen::Vector4d(1, 0, 0, 1)).hnormalized();
        const Eigen::Vector3d b = (em * Eigen::Vector4d(0, 1, 0, 1)).hnormalized();
        const Eigen::Vector3d expected = (a - o).cross(b - o).normalized();
        ASSERT_TRUE(ProjectedXYPlaneNormal(normal, MatrixFromEigen(em)));
        EXPECT_LT(MaxAbs(ToEigen(normal) - expected), 1e-12);
    }
}

} // namespace
