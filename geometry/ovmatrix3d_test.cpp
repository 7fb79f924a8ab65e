/*
 * Checks the 4x4 double matrix by doing the same operation in Eigen and bounding the largest
 * deviation between the two. RandomAffine supplies matrices from a seeded engine and
 * Matrix3dFromEigen carries them over, so no test rests on a particular drawn value. Where both
 * sides must agree to the last bit the bound is 0.0 or EXPECT_EQ is used; elsewhere a small
 * tolerance allows for rounding. Matrices act on column vectors, so the rightmost factor of a
 * product acts first.
 */
#include "ovmatrix3d.h"

#include "test3d.h"
#include "testtrace.h"

#include <Eigen/Geometry>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using Eigen::Matrix3d;
using Eigen::Matrix4d;
using Eigen::Vector3d;
using Eigen::Vector4d;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Reads on past row 0 through one pointer, which relies on the rows lying one after another in
// memory: k = 4 is the first element of row 1 and k = 15 the last of row 3.
std::array<double, 16> ElementsOf(const OvMatrix3d& m) {
    std::array<double, 16> e;
    for (int k = 0; k < 16; ++k)
        e[k] = m.GetRow(0)[k];
    return e;
}

Matrix4d Affine(const Matrix3d& block, const Vector3d& t) {
    Matrix4d m = Matrix4d::Identity();
    m.topLeftCorner<3, 3>() = block;
    m.topRightCorner<3, 1>() = t;
    return m;
}

// A well-conditioned affine matrix: rotation, scales between 0.5 and 2, shear, translation.
Matrix4d RandomAffine(std::mt19937& engine) {
    std::uniform_real_distribution<double> angle(-kPi, kPi), scale(0.5, 2.0), shift(-100, 100);
    const Matrix3d rotation = (Eigen::AngleAxisd(angle(engine), Vector3d::UnitZ()) *
                               Eigen::AngleAxisd(angle(engine), Vector3d::UnitY()) *
                               Eigen::AngleAxisd(angle(engine), Vector3d::UnitX()))
                                  .toRotationMatrix();
    Matrix3d shape = Eigen::Vector3d(scale(engine), scale(engine), scale(engine)).asDiagonal();
    // The one entry above the diagonal shears the shape and leaves it triangular, so its
    // determinant is still the product of the scales, between 0.125 and 8, and the block can be
    // inverted.
    shape(0, 1) = 0.3;
    return Affine(rotation * shape, Vector3d(shift(engine), shift(engine), shift(engine)));
}

Matrix4d Rotation(double a, const Vector3d& axis) {
    return Affine(Eigen::AngleAxisd(a, axis).toRotationMatrix(), Vector3d::Zero());
}

TEST(OvMatrix3d, StartsAsTheIdentityAndCopiesRowsAndColumnsWhole) {
    OvMatrix3d m;
    EXPECT_EQ(ToEigen(m), Matrix4d::Identity());
    // The tuple constructor takes w first: (8, 5, 6, 7) holds 5, 6, 7 as elements 0 to 2 and 8 as
    // element 3.
    m.SetRow(1, OvTuple3d(8, 5, 6, 7));
    m.SetColumn(3, OvTuple3d(12, 9, 10, 11));
    OvTuple3d row, column;
    m.GetRow(1, row);
    m.GetColumn(3, column);
    EXPECT_EQ(row.GetElem(0), 5.0);
    EXPECT_EQ(row.GetElem(3), 10.0); // the column wrote element 7 afterwards
    EXPECT_EQ(column.GetElem(3), 12.0);
    EXPECT_EQ(m.GetRow(3)[3], 12.0);
    EXPECT_EQ(m.GetRow(1)[2], 7.0);
}

TEST(OvMatrix3d, TransformKeepsTheInputsWAndTheKindsKeepTheirs) {
    std::mt19937 engine(5);
    const Matrix4d e = RandomAffine(engine);
    const OvMatrix3d m = Matrix3dFromEigen(e);
    OvTuple3d half(0.5, 1, -2, 3);
    // Input and output are the same tuple, so the result must not be written before all the inputs
    // are read. With w = 0.5 half of the translation is added, and w itself comes through
    // unchanged.
    m.Transform(half, half);
    EXPECT_LE(MaxDeviation(half, (e * Vector4d(1, -2, 3, 0.5)).head<3>()), 1e-12);
    EXPECT_EQ(half.GetElem(3), 0.5);

    const OvPoint3d p = m * OvPoint3d(1, -2, 3);
    EXPECT_LE(MaxDeviation(p, (e * Vector4d(1, -2, 3, 1)).head<3>()), 1e-12);
    EXPECT_EQ(p.GetElem(3), 1.0);
    const OvVector3d v = m.TransformVector(OvVector3d(1, -2, 3));
    EXPECT_LE(MaxDeviation(v, e.topLeftCorner<3, 3>() * Vector3d(1, -2, 3)), 1e-12);
    EXPECT_EQ(v.GetElem(3), 0.0);

    OvPoint3d q(1, -2, 3);
    q *= m;
    EXPECT_LE(MaxDeviation(q, ToEigen(p)), 0.0);
    OvVector3d u(1, -2, 3);
    u *= m;
    EXPECT_LE(MaxDeviation(u, ToEigen(v)), 0.0);
}

TEST(OvMatrix3d, ATranslationLeavesVectorsAlone) {
    const OvMatrix3d t = OvMatrix3d::Translation(10, 20, 30);
    EXPECT_EQ(t.GetRow(0)[3], 10.0);
    EXPECT_EQ(t.GetRow(2)[3], 30.0);
    EXPECT_LE(MaxDeviation(t * OvVector3d(1, 2, 3), Vector3d(1, 2, 3)), 0.0);
    EXPECT_LE(MaxDeviation(t * OvPoint3d(1, 2, 3), Vector3d(11, 22, 33)), 0.0);
    const OvMatrix3d s = OvMatrix3d::Scaling(2, 3, 4);
    EXPECT_LE(MaxDeviation(s * OvVector3d(1, 1, 1), Vector3d(2, 3, 4)), 0.0);
}

TEST(OvMatrix3d, RotationsAreRightHandedAndTheXRotationActsFirst) {
    struct Case {
        const char* what;
        OvMatrix3d m;
        Matrix4d expected;
    };
    const Case cases[] = {
        {"about X", OvMatrix3d::RotationX(0.3), Rotation(0.3, Vector3d::UnitX())},
        {"about Y", OvMatrix3d::RotationY(-1.1), Rotation(-1.1, Vector3d::UnitY())},
        {"about Z", OvMatrix3d::RotationZ(2.5), Rotation(2.5, Vector3d::UnitZ())},
        {"all three", OvMatrix3d::Rotation(0.3, -1.1, 2.5),
         Rotation(2.5, Vector3d::UnitZ()) * Rotation(-1.1, Vector3d::UnitY()) *
             Rotation(0.3, Vector3d::UnitX())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LE(MaxDeviation(c.m, c.expected), 1e-15);
    }
    // Angles of zero have the exact sine 0 and cosine 1, so the combined rotation can equal the
    // single one without a tolerance.
    EXPECT_EQ(ElementsOf(OvMatrix3d::Rotation(0, 0, kPi / 2)),
              ElementsOf(OvMatrix3d::RotationZ(kPi / 2)));
    // (0, 0, 1) turned about X first goes to (0, -1, 0), then about Z to (1, 0, 0).
    const OvPoint3d p = OvMatrix3d::Rotation(kPi / 2, 0, kPi / 2) * OvPoint3d(0, 0, 1);
    EXPECT_LE(MaxDeviation(p, Vector3d(1, 0, 0)), 1e-15);
}

TEST(OvMatrix3d, ProductsAndMinorsMatchEigen) {
    std::mt19937 engine(9);
    const Matrix4d a = RandomAffine(engine), b = RandomAffine(engine);
    const OvMatrix3d ma = Matrix3dFromEigen(a), mb = Matrix3dFromEigen(b);
    EXPECT_LE(MaxDeviation(ma * mb, a * b), 1e-11);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        Eigen::Matrix<double, 3, 4> rows = a.topRows<3>();
        Matrix3d block;
        // i counts the kept columns and k all four: for j = 1 columns 0, 2 and 3 move to 0, 1 and
        // 2. The minor also leaves out the last row, and it is the bare determinant without a
        // cofactor's alternating sign.
        for (int i = 0, k = 0; k < 4; ++k)
            if (k != j) block.col(i++) = rows.col(k);
        EXPECT_NEAR(ma.Minor(j), block.determinant(), 1e-9 * std::max(1.0, block.norm()));
    }
}

TEST(OvMatrix3d, InvertMatchesEigenAndResetsTheLastRow) {
    std::mt19937 engine(13);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        Matrix4d e = RandomAffine(engine);
        // Taken before the last row is overwritten, since Eigen inverts the full 4x4 matrix and
        // would use those values.
        const Matrix4d expected = e.inverse();
        e.row(3) << 0.5, -2, 7, 3; // never read
        OvMatrix3d m = Matrix3dFromEigen(e);
        EXPECT_EQ(m.Invert(), OvMatrix3d::InvertOk);
        EXPECT_LE(MaxDeviation(m, expected), 1e-12);
        EXPECT_EQ(m.GetRow(3)[0], 0.0);
        EXPECT_EQ(m.GetRow(3)[3], 1.0);
        EXPECT_LE(MaxDeviation(Inverse(Matrix3dFromEigen(e)), expected), 1e-12);
    }
}

TEST(OvMatrix3d, ASingularBlockIsLeftAsItWasAndATinyOneIsInverted) {
    Matrix4d e = Matrix4d::Identity();
    // Only the 3x3 block is singular. Row 1 minus twice row 0 leaves (0, 0, 0, -3), so the full
    // matrix could be inverted; the block alone decides. The nines in row 3 show that a failed
    // call doesn't reset the last row either.
    e.row(0) << 1, 2, 3, 4;
    e.row(1) << 2, 4, 6, 5; // twice row 0 in the block
    e.row(3) << 9, 9, 9, 9;
    OvMatrix3d singular = Matrix3dFromEigen(e);
    const auto before = ElementsOf(singular);
    EXPECT_EQ(singular.Invert(), OvMatrix3d::InvertSingular);
    EXPECT_EQ(ElementsOf(singular), before);
    EXPECT_EQ(ElementsOf(Inverse(singular)), before);

    // The determinant is about 1e-300, tiny but not zero, so a test against a fixed small
    // threshold would wrongly call this block singular.
    OvMatrix3d tiny = OvMatrix3d::Scaling(1e-100, 1e-100, 1e-100);
    EXPECT_EQ(tiny.Invert(), OvMatrix3d::InvertOk);
    EXPECT_DOUBLE_EQ(tiny.GetRow(0)[0], 1e100);
    EXPECT_DOUBLE_EQ(tiny.GetRow(2)[2], 1e100);
}

TEST(OvMatrix3d, InverseTransposeCarriesNormalsAndHasNoTranslation) {
    std::mt19937 engine(17);
    const Matrix4d e = RandomAffine(engine);
    Matrix4d expected = Matrix4d::Identity();
    expected.topLeftCorner<3, 3>() = e.topLeftCorner<3, 3>().inverse().transpose();
    EXPECT_LE(MaxDeviation(Matrix3dFromEigen(e).InverseTranspose(), expected), 1e-12);
}

TEST(OvMatrix3d, GetScaleGivesTheLengthsOfTheBlocksColumns) {
    // The scaling acts first and the rotation keeps lengths, so the block's columns are 2, 3 and 4
    // long; with the scaling on the left the rows would have these lengths instead.
    const OvMatrix3d m = OvMatrix3d::Translation(5, 6, 7) * OvMatrix3d::Rotation(0.4, 0.5, 0.6) *
                         OvMatrix3d::Scaling(2, 3, 4);
    Matrix4d expected = Matrix4d::Identity();
    expected.diagonal().head<3>() << 2, 3, 4;
    EXPECT_LE(MaxDeviation(m.GetScale(), expected), 1e-15);
}

TEST(OvMatrix3dEulerAngles, ReadTheNamedElementsOfTheUnitRows) {
    struct Case {
        const char* what;
        OvMatrix3d m;
        double alpha, beta, gamma;
    };
    // Turns about Y and Z come back with reversed sign and moved up by a full turn, 0.2 as 2 pi -
    // 0.2, while a turn about X keeps its sign. Scaling on the left multiplies rows, not columns.
    const Case cases[] = {
        {"identity", OvMatrix3d(), 0, 0, 0},
        {"about X", OvMatrix3d::RotationX(0.3), 0.3, 0, 0},
        {"about Y", OvMatrix3d::RotationY(0.2), 0, kTwoPi - 0.2, 0},
        {"about Z", OvMatrix3d::RotationZ(0.4), 0, 0, kTwoPi - 0.4},
        {"gimbal", OvMatrix3d::RotationY(kPi / 2), 0, 3 * kPi / 2, 0},
        // Rows of any length, and a mirrored block, give the angles of the rotation.
        {"scaled rows", OvMatrix3d::Scaling(2, 3, 4) * OvMatrix3d::RotationX(0.3), 0.3, 0, 0},
        {"mirrored", OvMatrix3d::Scaling(-1, -1, -1) * OvMatrix3d::RotationX(0.3), 0.3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // -1 is none of the expected angles, so an output that is never set makes the test fail.
        double alpha = -1, beta = -1, gamma = -1;
        OvMatrix3d::GetEulerAngles(c.m, alpha, beta, gamma);
        EXPECT_NEAR(alpha, c.alpha, 4e-15);
        EXPECT_NEAR(beta, c.beta, 4e-15);
        EXPECT_NEAR(gamma, c.gamma, 4e-15);
    }
}

TEST(OvMatrix3d, PrintTracesTheCaptionAsTextThenOneLinePerRow) {
    TraceLines trace;
    OvMatrix3d::Translation(1.5, -2, 3).Print("m %s");
    // A number takes eight places with five decimals, so a minus sign fills the place that is
    // blank before a positive one.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "m %s",
                                 "[[ 1.00000  0.00000  0.00000  1.50000]",
                                 " [ 0.00000  1.00000  0.00000 -2.00000]",
                                 " [ 0.00000  0.00000  1.00000  3.00000]",
                                 " [ 0.00000  0.00000  0.00000  1.00000]]",
                             }));
    trace.Clear();
    OvMatrix3d().Print(nullptr);
    EXPECT_EQ(trace.Lines().size(), 4u);
}

} // namespace
