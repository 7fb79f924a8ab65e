/*
 * Checks frames and the perpendicular basis against the same quantities computed with Eigen. Most
 * frame tests share SkewFrame, whose uneven axes would expose a hidden normalisation, and MatrixOf
 * builds the expected matrix without the class under test. The basis is tested twice: with chosen
 * normals on both sides of the bound, and with random normals for the properties that hold
 * whatever the branch.
 */
#include "ovframe3d.h"

#include "test3d.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Eigen::Matrix4d;
using Eigen::Vector3d;

// A frame whose axes are neither unit nor orthogonal, so nothing may orthonormalise them.
OvFrame3d SkewFrame() {
    return OvFrame3d(OvPoint3d(10, 20, 30), OvVector3d(2, 0, 0), OvVector3d(1, 3, 0),
                     OvVector3d(0, 1, 4));
}

// Starting from the identity leaves row 3 at (0, 0, 0, 1), since the head<3> assignments touch
// rows 0 to 2.
Matrix4d MatrixOf(const Vector3d& origin, const Vector3d& x, const Vector3d& y, const Vector3d& z) {
    Matrix4d m = Matrix4d::Identity();
    m.col(0).head<3>() = x;
    m.col(1).head<3>() = y;
    m.col(2).head<3>() = z;
    m.col(3).head<3>() = origin;
    return m;
}

TEST(OvFrame3d, TheDefaultIsTheWorldFrame) {
    const OvFrame3d world;
    EXPECT_EQ(ToEigen(world.GetMatrix()), Matrix4d::Identity());
    EXPECT_EQ(world.GetOrigin().GetElem(3), 1.0);
    EXPECT_EQ(world.GetZAxis().GetElem(3), 0.0);
    const OvPoint3d p(world, 1, 2, 3);
    // A tolerance of 0 is possible because small whole numbers are exact in doubles.
    EXPECT_LE(MaxDeviation(p, Vector3d(1, 2, 3)), 0.0);
}

TEST(OvFrame3d, TheMatrixHoldsTheAxesAndTheOriginAsTheyAre) {
    OvFrame3d frame = SkewFrame();
    const Matrix4d expected =
        MatrixOf(Vector3d(10, 20, 30), Vector3d(2, 0, 0), Vector3d(1, 3, 0), Vector3d(0, 1, 4));
    EXPECT_EQ(ToEigen(frame.GetMatrix()), expected);

    const OvPoint3d p(frame, 1, -1, 2);
    // By hand: (10, 20, 30) + 1 * (2, 0, 0) - 1 * (1, 3, 0) + 2 * (0, 1, 4) = (11, 19, 38).
    EXPECT_LE(MaxDeviation(p, (expected * Eigen::Vector4d(1, -1, 2, 1)).head<3>()), 0.0);
    EXPECT_EQ(p.GetElem(3), 1.0);
    const OvVector3d v(frame, 1, -1, 2);
    // The same sum without the origin, because a vector has w = 0.
    EXPECT_LE(MaxDeviation(v, Vector3d(1, -1, 8)), 0.0);
    EXPECT_EQ(v.GetElem(3), 0.0);

    // The accessors return references, and the matrix is computed afresh on each call, so the new
    // y axis shows up in row 0, column 1, which held 1 before.
    frame.Origin().X() = 0;
    frame.YAxis() = Ov3dYAxis;
    EXPECT_EQ(frame.GetOrigin().GetX(), 0.0);
    EXPECT_EQ(frame.GetMatrix().GetRow(0)[1], 0.0);
}

TEST(OvFrame3d, FrameToFrameCarriesLocalCoordinatesAcross) {
    const OvFrame3d from = SkewFrame();
    const OvFrame3d to(OvPoint3d(-5, 0, 2), OvVector3d(0, 1, 0), OvVector3d(-1, 0, 0),
                       OvVector3d(0, 0, 2));
    OvMatrix3d m;
    m.SetFrameToFrame(from, to);
    // In the frame to, the local point (1, 2, 3) is (-5, 0, 2) + (0, 1, 0) + 2 * (-1, 0, 0) + 3 *
    // (0, 0, 2) = (-7, 1, 8).
    const OvPoint3d carried = m * OvPoint3d(from, 1, 2, 3);
    EXPECT_LE(MaxDeviation(carried, ToEigen(OvPoint3d(to, 1, 2, 3))), 1e-13);

    OvMatrix3d same;
    same.SetFrameToFrame(from, from);
    EXPECT_LE(MaxDeviation(same, Matrix4d::Identity()), 1e-15);
}

TEST(OvFrame3d, ASingularFirstFrameIsUsedUninverted) {
    // The zero z axis makes the determinant 0, so Invert leaves the matrix alone and the result is
    // the plain product.
    const OvFrame3d flat(OvPoint3d(1, 2, 3), Ov3dXAxis, Ov3dYAxis, OvVector3d());
    const OvFrame3d to = SkewFrame();
    OvMatrix3d m;
    m.SetFrameToFrame(flat, to);
    EXPECT_EQ(ToEigen(m), ToEigen(to.GetMatrix()) * ToEigen(flat.GetMatrix()));
}

TEST(OvFrame3d, TransformFrameMovesTheOriginAndTurnsTheAxes) {
    // The right factor acts first: the frame is turned about Z and then shifted.
    const OvMatrix3d m = OvMatrix3d::Translation(1, 2, 3) * OvMatrix3d::RotationZ(0.5);
    const OvFrame3d moved = m.TransformFrame(SkewFrame());
    const Matrix4d e = ToEigen(m);
    EXPECT_LE(MaxDeviation(moved.GetMatrix(), e * ToEigen(SkewFrame().GetMatrix())), 1e-13);
    EXPECT_EQ(moved.GetOrigin().GetElem(3), 1.0);
    EXPECT_EQ(moved.GetXAxis().GetElem(3), 0.0);
}

TEST(PerpendicularBasis, ChoosesTheAuxiliaryAxisByTheBound) {
    struct Case {
        const char* what;
        OvVector3d n;
        Vector3d u, v;
    };
    const Vector3d y = Vector3d::UnitY(), z = Vector3d::UnitZ();
    // The bound 1/64 is 0.015625, so 0.01 lies below it and 0.02 above.
    const Vector3d small(0.01, 0.01, 1), tilted(0.02, 0, 1);
    // For the normal (0, 0, -1) the auxiliary axis is Y: u = Y x n = (-1, 0, 0) and v = n x u =
    // (0, 1, 0).
    const Case cases[] = {
        {"up", Ov3dZAxis, Vector3d(1, 0, 0), Vector3d(0, 1, 0)},
        {"down", OvVector3d(0, 0, -1), Vector3d(-1, 0, 0), Vector3d(0, 1, 0)},
        // Both below 1/64: the world Y axis is the auxiliary axis.
        {"nearly up", OvVector3d(0.01, 0.01, 1), y.cross(small).normalized(),
         small.cross(y.cross(small)).normalized()},
        {"tilted past the bound", OvVector3d(0.02, 0, 1), z.cross(tilted).normalized(),
         tilted.cross(z.cross(tilted)).normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OvVector3d u, v;
        PerpendicularBasis(c.n, u, v);
        EXPECT_LE(MaxDeviation(u, c.u), 1e-15);
        EXPECT_LE(MaxDeviation(v, c.v), 1e-15);
    }
}

TEST(PerpendicularBasis, GivesARightHandedOrthonormalBasisForAnyNormal) {
    // The fixed seed repeats the same normals from run to run, so a failing k can be looked at
    // again.
    std::mt19937 engine(31);
    std::uniform_real_distribution<double> value(-3, 3);
    for (int k = 0; k < 50; ++k) {
        const Vector3d n(value(engine), value(engine), value(engine));
        SCOPED_TRACE(k);
        OvVector3d u, v;
        PerpendicularBasis(Vector3dFromEigen(n), u, v);
        const Vector3d eu = ToEigen(u), ev = ToEigen(v);
        EXPECT_NEAR(eu.norm(), 1, 1e-15);
        EXPECT_NEAR(ev.norm(), 1, 1e-15);
        EXPECT_NEAR(eu.dot(n), 0, 1e-14);
        EXPECT_NEAR(ev.dot(eu), 0, 1e-15);
        // A left-handed pair would give the opposite of the normal here, which the norm and dot
        // product tests would not notice.
        EXPECT_LE((eu.cross(ev) - n.normalized()).norm(), 1e-14);
        EXPECT_EQ(u.GetElem(3), 0.0);
    }
}

TEST(MatrixFromNormal, KeepsTheNormalAsGiven) {
    const OvVector3d n(0, 0, -3);
    const OvMatrix3d m = MatrixFromNormal(n);
    // The last column keeps its length of 3, while u and v are unit vectors.
    EXPECT_LE(MaxDeviation(m, MatrixOf(Vector3d::Zero(), Vector3d(-1, 0, 0), Vector3d(0, 1, 0),
                                       Vector3d(0, 0, -3))),
              1e-15);
}

} // namespace
