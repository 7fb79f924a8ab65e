#include "ovtrafo3d.h"

#include "ovpointlist.h"

#include "testmatrix.h"
#include "testrecorder.h"

#include <Eigen/Geometry>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Eigen::Matrix3d;
using Eigen::Vector3d;

constexpr unsigned ResidualFlag = OvTrafo3d::ResidualFlag;

// Appends points numbered first, first + 1, ... with the given coordinates and mask.
void Fill(OvPointList& list, const std::vector<Vector3d>& coordinates, unsigned first = 1,
          unsigned short mask = 7) {
    for (const Vector3d& c : coordinates)
        list.AddTail(new OvPoint(first++, c.x(), c.y(), c.z(), mask));
}

// The fitted map x -> V1 + s R (x - V2).
Vector3d Map(const OvTrafo3d& trafo, const Vector3d& x) {
    return Vector3d(ToEigen(trafo.V1) + trafo.s * ToEigen(trafo.R) * (x - ToEigen(trafo.V2)));
}

std::vector<OvPoint*> Points(const OvPointList& list) {
    std::vector<OvPoint*> points;
    for (OvPoint* p = list.First(); p; p = list.Next(p))
        points.push_back(p);
    return points;
}

Matrix3d RotationZ(double angle) {
    return Eigen::AngleAxisd(angle, Vector3d::UnitZ()).toRotationMatrix();
}

// ---------------------------------------------------------------------------------------------
// The fit on hand-made cases.

TEST(OvTrafo3dCalc, EqualListsGiveTheIdentityWithoutIterating) {
    const std::vector<Vector3d> c = {{0, 0, 0}, {10, 0, 1}, {0, 7, 2}, {3, 4, 12}, {-5, 2, 1}};
    OvPointList reference, source;
    Fill(reference, c);
    Fill(source, c);
    OvTrafo3d trafo;
    ASSERT_TRUE(trafo.Calc(&reference, &source, 3, false));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusOk);
    EXPECT_EQ(trafo.count, 5);
    EXPECT_NEAR(trafo.s, 1.0, 1e-10);
    EXPECT_LE((ToEigen(trafo.R) - Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_EQ(trafo.V1, trafo.V2);
    EXPECT_LE((ToEigen(trafo.V2) - Vector3d(1.6, 2.6, 3.2)).norm(), 1e-14);
}

TEST(OvTrafo3dCalc, RotatedScaledAndShiftedSixPoints) {
    const std::vector<Vector3d> c = {{0, 0, 0},   {10, 0, 0}, {0, 10, 0},
                                     {10, 10, 5}, {3, -4, 8}, {-6, 2, -3}};
    const Matrix3d rotation = RotationZ(0.3);
    const Vector3d shift(1000, -500, 20);
    std::vector<Vector3d> target;
    for (const Vector3d& x : c)
        target.push_back(2.0 * rotation * x + shift);
    OvPointList reference, source;
    Fill(reference, target);
    Fill(source, c);

    for (bool fixedScale : {false, true}) {
        SCOPED_TRACE(fixedScale ? "fixed scale" : "with scale");
        OvTrafo3d trafo;
        ASSERT_TRUE(trafo.Calc(&reference, &source, 3, fixedScale));
        EXPECT_EQ(trafo.status, OvTrafo3d::StatusOk);
        EXPECT_EQ(trafo.count, 6);
        if (fixedScale)
            EXPECT_EQ(trafo.s, 1.0);
        else
            EXPECT_NEAR(trafo.s, 2.0, 1e-9);
        // About 1e-12: the scale iteration stops at steps of 1e-10.
        EXPECT_LE((ToEigen(trafo.R) - rotation).cwiseAbs().maxCoeff(), 1e-11);
        if (!fixedScale) {
            for (size_t k = 0; k < c.size(); ++k)
                EXPECT_LE((Map(trafo, c[k]) - target[k]).norm(), 1e-9);
        }
    }
}

// The drawing transformation's case: three pairs and the midpoint of the first and third, all
// in one plane. The cross-product matrix is then singular (the inversion says so), and the
// rotation must still carry the plane's normal along instead of flattening it.
TEST(OvTrafo3dCalc, ThreePairsAndAMidpointOnAPlane) {
    const std::vector<Vector3d> drawing = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 5, 0}};
    const Matrix3d rotation =
        (Eigen::AngleAxisd(0.7, Vector3d::UnitZ()) * Eigen::AngleAxisd(0.5, Vector3d::UnitX()))
            .toRotationMatrix();
    const Vector3d shift(250, -40, 12);
    std::vector<Vector3d> target;
    for (const Vector3d& x : drawing)
        target.push_back(1.5 * rotation * x + shift);

    // The matrix the fit works on: (1/S) B A^T of the centred points.
    Vector3d centreA = Vector3d::Zero(), centreB = Vector3d::Zero();
    for (size_t k = 0; k < 4; ++k) {
        centreA += drawing[k] / 4.0;
        centreB += target[k] / 4.0;
    }
    Matrix3d product = Matrix3d::Zero();
    double S = 0.0;
    for (size_t k = 0; k < 4; ++k) {
        product += (target[k] - centreB) * (drawing[k] - centreA).transpose();
        S += (drawing[k] - centreA).squaredNorm();
    }
    OvMatrix M(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M[i + 1][j + 1] = product(i, j) / S;
    EXPECT_EQ(M.Invert(), 1);

    OvPointList reference, source;
    Fill(reference, target);
    Fill(source, drawing);
    OvTrafo3d trafo;
    ASSERT_TRUE(trafo.Calc(&reference, &source, 3, false));
    EXPECT_NEAR(trafo.s, 1.5, 1e-10);
    EXPECT_LE((ToEigen(trafo.R) - rotation).cwiseAbs().maxCoeff(), 1e-11);
    // A point off the plane goes where the similarity takes it.
    const Vector3d above(3, 3, 8);
    EXPECT_LE((Map(trafo, above) - (1.5 * rotation * above + shift)).norm(), 1e-9);
}

TEST(OvTrafo3dCalc, PairsByNumberWithTheFirstReferencePointOfANumber) {
    const Matrix3d rotation = RotationZ(-1.1);
    const Vector3d shift(1, 2, 3);
    auto target = [&](double x, double y, double z) {
        const Vector3d t = rotation * Vector3d(x, y, z) + shift;
        return new OvPoint(0, t.x(), t.y(), t.z(), 7);
    };
    OvPointList reference, source;
    // Reference in the order 1, 2, 7, 3, 7: the first 7 is the partner, the second is far off.
    const unsigned referenceNumbers[] = {1, 2, 7, 3, 7};
    OvPoint* referencePoints[] = {target(0, 0, 0), target(5, 0, 1), target(4, 4, -3),
                                  target(0, 5, 2), new OvPoint(0, 900, 900, 900, 7)};
    for (int k = 0; k < 5; ++k) {
        referencePoints[k]->SetNumber(referenceNumbers[k]);
        reference.AddTail(referencePoints[k]);
    }
    // Source 1, 2, 3, 7 and 40, which has no partner and plays no part.
    source.AddTail(new OvPoint(1, 0, 0, 0));
    source.AddTail(new OvPoint(2, 5, 0, 1));
    source.AddTail(new OvPoint(3, 0, 5, 2));
    source.AddTail(new OvPoint(7, 4, 4, -3));
    source.AddTail(new OvPoint(40, 77, 77, 77));
    OvTrafo3d trafo;
    ASSERT_TRUE(trafo.Calc(&reference, &source, 4, false));
    EXPECT_EQ(trafo.count, 4);
    EXPECT_NEAR(trafo.s, 1.0, 1e-10);
    EXPECT_LE((ToEigen(trafo.R) - rotation).cwiseAbs().maxCoeff(), 1e-12);
    EXPECT_LE((ToEigen(trafo.V2) - Vector3d(2.25, 2.25, 0)).norm(), 1e-14);
    EXPECT_LE((ToEigen(trafo.V1) - (rotation * Vector3d(2.25, 2.25, 0) + shift)).norm(), 1e-13);
}

TEST(OvTrafo3dCalc, TooFewIdenticalPointsLeaveStatusOne) {
    OvPointList reference, source;
    Fill(reference, {{0, 0, 0}, {1, 0, 0}});
    Fill(source, {{5, 5, 5}, {6, 5, 5}, {7, 7, 7}}); // number 3 has no partner
    OvTrafo3d trafo;
    EXPECT_FALSE(trafo.Calc(&reference, &source, 3, false));
    EXPECT_EQ(trafo.status, OvTrafo3d::StatusTooFewPoints);
    EXPECT_EQ(trafo.count, 2);

    // Without any identical point even a minimum of 0 fails, instead of dividing by 0.
    OvPointList empty;
    for (OvPointList* list : {&empty, static_cast<OvPointList*>(nullptr)}) {
        EXPECT_FALSE(trafo.Calc(list, &source, 0, false));
        EXPECT_EQ(trafo.status, OvTrafo3d::StatusTooFewPoints);
        EXPECT_EQ(trafo.count, 0);
        EXPECT_FALSE(trafo.Calc(&reference, list, 0, false));
        EXPECT_EQ(trafo.status, OvTrafo3d::StatusTooFewPoints);
    }
}

// Degenerate configurations: false with StatusDegenerate, and the rotation of the last good fit
// stays.
struct DegenerateCase {
    const char* name;
    std::vector<Vector3d> source;
    std::vector<Vector3d> reference;
    int minimum;
};

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

const DegenerateCase kDegenerate[] = {
    {"coincident source points",
     {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
     3},
    {"coincident reference points",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
     {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}},
     3},
    {"nearly coincident source points",
     {{1, 2, 3}, {1, 2, 3 + 1e-11}, {1 + 1e-11, 2, 3}},
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
     3},
    {"one point", {{1, 2, 3}}, {{4, 5, 6}}, 1},
    {"two points", {{0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {2, 0, 0}}, 2},
    {"collinear points",
     {{0, 0, 0}, {1, 2, 3}, {2, 4, 6}, {5, 10, 15}},
     {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 5, 0}},
     3},
    {"collinear survey points",
     {{5e6, 3e6, 100}, {5e6 + 30, 3e6 + 40, 100}, {5e6 + 60, 3e6 + 80, 100}},
     {{10, 20, 0}, {60, 20, 0}, {110, 20, 0}},
     3},
    {"nearly collinear points",
     {{0, 0, 0}, {100, 0, 0}, {50, 1e-6, 0}, {200, 0, 0}},
     {{0, 0, 0}, {0, 100, 0}, {-1e-6, 50, 0}, {0, 200, 0}},
     3},
    {"infinite coordinate",
     {{0, 0, 0}, {Inf, 0, 0}, {0, 1, 0}},
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
     3},
    {"NaN coordinate", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, NaN, 0}, {0, 1, 0}}, 3},
};

TEST(OvTrafo3dCalc, DegenerateConfigurationsFailWithStatusFour) {
    OvPointList goodReference, goodSource;
    Fill(goodSource, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    Fill(goodReference, {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}});
    for (const DegenerateCase& c : kDegenerate) {
        SCOPED_TRACE(c.name);
        OvTrafo3d trafo;
        ASSERT_TRUE(trafo.Calc(&goodReference, &goodSource, 3, false));
        const Matrix3d before = ToEigen(trafo.R);
        OvPointList reference, source;
        Fill(reference, c.reference);
        Fill(source, c.source);
        for (bool fixedScale : {false, true}) {
            EXPECT_FALSE(trafo.Calc(&reference, &source, c.minimum, fixedScale));
            EXPECT_EQ(trafo.status, OvTrafo3d::StatusDegenerate);
            EXPECT_EQ(trafo.count, static_cast<int>(c.source.size()));
            EXPECT_EQ(ToEigen(trafo.R), before);
        }
    }
}

// The drawing's four points (three pairs and the midpoint of the first and third) with the third
// point `off` beside a base of 100, turned by a quarter turn about Z. The closer the third point
// comes to the base line, the more rounding error the closed-form rotation carries, and the fit
// refuses it once that rotation is not orthonormal to 1e-6 (its error is about 1e-16 over the
// squared thinness, but not monotonic in it). The two cases lie in the middle of the decades on
// either side of that bound, about 3e-7 and 3e-6, so that a bound ten times larger or smaller
// changes one of the outcomes.
TEST(OvTrafo3dCalc, ThinDrawingsOnEitherSideOfTheRotationCheck) {
    const struct {
        double off;
        bool fitted;
    } cases[] = {{1.5e-3, true}, {5e-4, false}};
    const Matrix3d quarter = RotationZ(std::numbers::pi / 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "third point " << c.off << " off the base");
        const std::vector<Vector3d> drawing = {
            {0, 0, 0}, {100, 0, 0}, {50, c.off, 0}, {25, c.off / 2, 0}};
        std::vector<Vector3d> target;
        for (const Vector3d& x : drawing)
            target.push_back({-x.y(), x.x(), 0}); // the quarter turn, exact
        OvPointList reference, source;
        Fill(reference, target);
        Fill(source, drawing);
        for (bool fixedScale : {false, true}) {
            OvTrafo3d trafo;
            EXPECT_EQ(trafo.Calc(&reference, &source, 3, fixedScale), c.fitted);
            EXPECT_EQ(trafo.status, c.fitted ? OvTrafo3d::StatusOk : OvTrafo3d::StatusDegenerate);
            if (c.fitted) {
                EXPECT_NEAR(trafo.s, 1.0, 1e-10);
                EXPECT_LE((ToEigen(trafo.R) - quarter).cwiseAbs().maxCoeff(), 1e-12);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The fit against Eigen's Umeyama estimator (the same least-squares similarity, scale from
// source to reference) on random transformations.

enum class Shape {
    Cloud,       // points spread in all three directions
    Drawing,     // three pairs and the midpoint of the first and third, on a tilted plane
    FlatDrawing, // the same with the source at Z = 0 and the rotation about Z only
    Noisy,       // a cloud with noise on the reference points
    Mirrored,    // a cloud whose reference is a mirror image
    NearlyFlat,  // a cloud only 1e-4 of its width thick: a nearly singular cross-product matrix
    Many,        // a larger cloud
    ThinDrawing, // the drawing's four points with the third point close to the line of the first
                 // two: the cross-product matrix is nearly of rank 1
};

struct EigenCase {
    Shape shape;
    double scale;
    double offset;         // coordinates around this value on both sides
    double spread;         // extent of the source points
    double thinness = 0.0; // ThinDrawing: height of the triangle over its base
};

// Below this thinness Eigen's own rotation strays from the exact one by more than the
// tolerance (the tilt about the base line is then barely determined); the mapped points and
// the scale remain well determined and are still compared.
constexpr double RotationComparable = 0.001;

std::string ShapeName(Shape shape) {
    switch (shape) {
    case Shape::Cloud:
        return "Cloud";
    case Shape::Drawing:
        return "Drawing";
    case Shape::FlatDrawing:
        return "FlatDrawing";
    case Shape::ThinDrawing:
        return "ThinDrawing";
    case Shape::Noisy:
        return "Noisy";
    case Shape::Mirrored:
        return "Mirrored";
    case Shape::NearlyFlat:
        return "NearlyFlat";
    case Shape::Many:
        return "Many";
    }
    return "?";
}

std::vector<EigenCase> EigenCases() {
    std::vector<EigenCase> cases;
    const Shape shapes[] = {Shape::Cloud,    Shape::Drawing,    Shape::FlatDrawing, Shape::Noisy,
                            Shape::Mirrored, Shape::NearlyFlat, Shape::Many};
    const double scales[] = {0.001, 0.03, 0.5, 1.0, 1.7, 40.0, 1000.0};
    for (Shape shape : shapes) {
        for (double scale : scales) {
            cases.push_back({shape, scale, 0.0, 10.0});
            cases.push_back({shape, scale, 5e6, 500.0}); // survey coordinates
        }
    }
    for (double thinness : {0.01, 0.003, 0.0005}) {
        for (double scale : scales) {
            cases.push_back({Shape::ThinDrawing, scale, 0.0, 10.0, thinness});
            cases.push_back({Shape::ThinDrawing, scale, 5e6, 500.0, thinness});
        }
    }
    return cases;
}

class OvTrafo3dVersusEigen : public testing::TestWithParam<EigenCase> {
protected:
    // One random transformation of a random point set of the case's shape.
    void MakeSets(std::mt19937_64& random) {
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::normal_distribution<double> g;
        const EigenCase& c = GetParam();
        const Vector3d base(c.offset + 3 * c.spread * u(random),
                            c.offset + 3 * c.spread * u(random), c.spread * u(random));
        Matrix3d rotation = Eigen::Quaterniond(g(random), g(random), g(random), g(random))
                                .normalized()
                                .toRotationMatrix();
        if (c.shape == Shape::FlatDrawing) rotation = RotationZ(3.2 * u(random));
        const Vector3d target(c.offset + 4 * c.spread * u(random),
                              c.offset + 4 * c.spread * u(random), 2 * c.spread * u(random));

        source.clear();
        switch (c.shape) {
        case Shape::Drawing:
        case Shape::FlatDrawing: {
            // A well-shaped triangle: its height is at least 0.3 of its base.
            Vector3d e1 = c.shape == Shape::FlatDrawing ? Vector3d(u(random), u(random), 0)
                                                        : Vector3d(u(random), u(random), u(random));
            e1.normalize();
            Vector3d e2 =
                c.shape == Shape::FlatDrawing ? Vector3d::UnitZ().cross(e1) : e1.unitOrthogonal();
            const double length = c.spread * (0.5 + 0.5 * std::fabs(u(random)));
            Vector3d origin = base;
            if (c.shape == Shape::FlatDrawing) origin.z() = 0.0;
            source.push_back(origin);
            source.push_back(origin + length * e1);
            source.push_back(
                origin + length * (0.5 * u(random) * e1 + (0.3 + 0.7 * std::fabs(u(random))) * e2));
            source.push_back(0.5 * (source[0] + source[2]));
            break;
        }
        case Shape::ThinDrawing: {
            // The third point anywhere along the base line, and only c.thinness of the base off it.
            const Vector3d e1 = Vector3d(u(random), u(random), u(random)).normalized();
            const Vector3d e2 = Eigen::AngleAxisd(3.2 * u(random), e1) * e1.unitOrthogonal();
            const double length = c.spread * (0.5 + 0.5 * std::fabs(u(random)));
            source.push_back(base);
            source.push_back(base + length * e1);
            source.push_back(base + length * ((0.5 + u(random)) * e1 + c.thinness * e2));
            source.push_back(0.5 * (source[0] + source[2]));
            break;
        }
        default: {
            const int n = c.shape == Shape::Many ? 200 : c.shape == Shape::Noisy ? 20 : 10;
            const double thickness = c.shape == Shape::NearlyFlat ? 1e-4 : 1.0;
            for (int k = 0; k < n; ++k)
                source.push_back(base +
                                 c.spread * Vector3d(u(random), u(random), thickness * u(random)));
        }
        }
        reference.clear();
        for (const Vector3d& x : source) {
            Vector3d p = x;
            if (c.shape == Shape::Mirrored) p.x() = 2.0 * base.x() - p.x();
            Vector3d y = c.scale * rotation * (p - base) + target;
            if (c.shape == Shape::Noisy)
                y += 1e-3 * c.scale * c.spread * Vector3d(u(random), u(random), u(random));
            reference.push_back(y);
        }
        magnitude = 1.0;
        for (const auto* set : {&source, &reference})
            for (const Vector3d& x : *set)
                magnitude = std::max(magnitude, x.cwiseAbs().maxCoeff());
        Vector3d centre = Vector3d::Zero();
        for (const Vector3d& x : source)
            centre += x / static_cast<double>(source.size());
        extent = 0.0;
        for (const Vector3d& x : source)
            extent = std::max(extent, (x - centre).cwiseAbs().sum());
        Vector3d referenceCentre = Vector3d::Zero();
        for (const Vector3d& y : reference)
            referenceCentre += y / static_cast<double>(reference.size());
        crossProduct.setZero();
        for (size_t k = 0; k < source.size(); ++k)
            crossProduct += (reference[k] - referenceCentre) * (source[k] - centre).transpose();
    }

    Eigen::Matrix4d Umeyama(bool withScaling) const {
        Eigen::Matrix3Xd from(3, source.size()), to(3, source.size());
        for (size_t k = 0; k < source.size(); ++k) {
            from.col(k) = source[k];
            to.col(k) = reference[k];
        }
        return Eigen::umeyama(from, to, withScaling);
    }

    // Fits with and without scale and compares both with Eigen. The scale converges to steps of
    // 1e-10, which bounds the error of s R, so R alone is as good as that divided by s; the
    // points mapped without scale inherit that error of R over the extent of the points.
    void Compare() {
        const Eigen::Matrix4d scaled = Umeyama(true);
        const double scale = std::cbrt(scaled.topLeftCorner<3, 3>().determinant());
        const double sRTolerance = 1e-9 * scale + 1e-10;
        const double rTolerance = sRTolerance / scale;
        for (bool fixedScale : {false, true}) {
            SCOPED_TRACE(fixedScale ? "fixed scale" : "with scale");
            OvPointList referenceList, sourceList, result;
            Fill(referenceList, reference, 1, 0); // mask 0: the result keeps the mapped points
            Fill(sourceList, source);
            OvTrafo3d trafo;
            ASSERT_TRUE(trafo.Calc(&referenceList, &sourceList, 3, fixedScale));
            ASSERT_EQ(trafo.status, OvTrafo3d::StatusOk);
            ASSERT_EQ(trafo.count, static_cast<int>(source.size()));

            const Eigen::Matrix4d expected = fixedScale ? Umeyama(false) : scaled;
            const Matrix3d sR = expected.topLeftCorner<3, 3>();
            const Vector3d shift = expected.topRightCorner<3, 1>();
            const bool rotationComparable =
                GetParam().shape != Shape::ThinDrawing || GetParam().thinness > RotationComparable;
            if (fixedScale) {
                EXPECT_EQ(trafo.s, 1.0);
                if (rotationComparable) {
                    EXPECT_LE((ToEigen(trafo.R) - sR).cwiseAbs().maxCoeff(), rTolerance);
                }
            } else {
                EXPECT_NEAR(trafo.s, scale, 1e-9 * scale + 2e-11);
                if (rotationComparable) {
                    EXPECT_LE((trafo.s * ToEigen(trafo.R) - sR).cwiseAbs().maxCoeff(), sRTolerance);
                }
            }
            const Matrix3d rtr = ToEigen(trafo.R).transpose() * ToEigen(trafo.R);
            EXPECT_LE((rtr - Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-14);
            EXPECT_GT(ToEigen(trafo.R).determinant(), 0.0);
            // The least-squares rotation makes R^T M symmetric (M the cross-product matrix of the
            // centred points); this holds to rounding however thin the points are.
            const Matrix3d e = ToEigen(trafo.R).transpose() * crossProduct;
            EXPECT_LE((e - e.transpose()).cwiseAbs().maxCoeff(),
                      1e-13 * crossProduct.cwiseAbs().maxCoeff());

            ASSERT_TRUE(trafo.CalcResiduals(&result, &sourceList, &referenceList));
            const std::vector<OvPoint*> points = Points(result);
            ASSERT_EQ(points.size(), source.size());
            const double tolerance = 1e-9 * magnitude + (fixedScale ? rTolerance * extent : 0.0);
            Vector3d sum = Vector3d::Zero();
            for (size_t k = 0; k < source.size(); ++k) {
                const Vector3d y = sR * source[k] + shift;
                EXPECT_LE((Map(trafo, source[k]) - y).cwiseAbs().maxCoeff(), tolerance);
                EXPECT_LE((Coordinates(*points[k]) - y).cwiseAbs().maxCoeff(), tolerance);
                EXPECT_LE((Deviations(*points[k]) - (y - reference[k])).cwiseAbs().maxCoeff(),
                          tolerance);
                sum += (y - reference[k]).cwiseAbs2();
            }
            const Vector3d rms = (sum / static_cast<double>(source.size())).cwiseSqrt();
            EXPECT_NEAR(trafo.meanErrorX, rms.x(), tolerance);
            EXPECT_NEAR(trafo.meanErrorY, rms.y(), tolerance);
            EXPECT_NEAR(trafo.meanErrorZ, rms.z(), tolerance);
        }
    }

    std::vector<Vector3d> source, reference;
    double magnitude = 1.0; // largest coordinate of both sets
    double extent = 0.0;    // largest distance of a source point from the centre (sum norm)
    Matrix3d crossProduct;  // sum of (reference - its centre) (source - its centre)^T
};

TEST_P(OvTrafo3dVersusEigen, SameTransformationAndResiduals) {
    std::mt19937_64 random(0x5eed + static_cast<unsigned>(GetParam().scale * 1000) +
                           static_cast<unsigned>(GetParam().shape) * 7919u +
                           static_cast<unsigned>(GetParam().thinness * 1e4) * 104729u);
    for (int draw = 0; draw < 8; ++draw) {
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        MakeSets(random);
        Compare();
    }
}

INSTANTIATE_TEST_SUITE_P(RandomSimilarities, OvTrafo3dVersusEigen, testing::ValuesIn(EigenCases()),
                         [](const testing::TestParamInfo<EigenCase>& p) {
                             std::string name = ShapeName(p.param.shape);
                             if (p.param.thinness > 0)
                                 name += "_" + std::to_string(p.param.thinness);
                             name += "_scale_" + std::to_string(p.param.scale) +
                                     (p.param.offset > 0 ? "_survey" : "_local");
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------------------------------------
// Residuals.

// A transformation set by hand: 90 degrees about Z, scale 2, centres V1 and V2.
void SetKnownTransformation(OvTrafo3d& trafo) {
    trafo.R.SetZero();
    trafo.R[1][2] = -1.0;
    trafo.R[2][1] = 1.0;
    trafo.R[3][3] = 1.0;
    trafo.s = 2.0;
    trafo.V1[1] = 10.0, trafo.V1[2] = 20.0, trafo.V1[3] = 30.0;
    trafo.V2[1] = 1.0, trafo.V2[2] = 2.0, trafo.V2[3] = 3.0;
}

TEST(OvTrafo3dResiduals, MapsEveryPointAndMeasuresItAgainstItsReference) {
    OvTrafo3d trafo;
    SetKnownTransformation(trafo);
    OvPointList source, reference, result;
    // Source 4 -> (10, 22, 30); 2 -> (6, 20, 32); 9 -> (10, 20, 30) (no reference point).
    source.AddTail(new OvPoint(4, 2, 2, 3));
    source.AddTail(new OvPoint(2, 1, 4, 4));
    source.AddTail(new OvPoint(9, 1, 2, 3));
    // Reference 4 knows X and Y only; 7 has no source point; 2 occurs twice.
    OvPoint* r4 = reference.AddTail(new OvPoint(4, 11, 20, 99, 3));
    r4->SetDeviations(5, 5, 5);
    r4->Set(ResidualFlag);
    reference.AddTail(new OvPoint(2, 6, 21, 31, 7));
    OvPoint* r7 = reference.AddTail(new OvPoint(7, -1, -2, -3, 5));
    r7->GetName() = "seven";
    r7->SetDeviations(1, 2, 3);
    r7->Set(ResidualFlag | 0x1);
    reference.AddTail(new OvPoint(2, 0, 0, 0, 7));

    ASSERT_TRUE(trafo.CalcResiduals(&result, &source, &reference));
    EXPECT_EQ(trafo.residualCount, 3);
    // Sums of squares: x 1 + 0 + 0, y 4 + 1 + 0, z 69^2 + 1 + 0, over 3 source points.
    EXPECT_NEAR(trafo.meanErrorX, std::sqrt(1.0 / 3.0), 1e-14);
    EXPECT_NEAR(trafo.meanErrorY, std::sqrt(5.0 / 3.0), 1e-14);
    EXPECT_NEAR(trafo.meanErrorZ, std::sqrt((69.0 * 69.0 + 1.0) / 3.0), 1e-12);

    const std::vector<OvPoint*> points = Points(result);
    ASSERT_EQ(points.size(), 4u);
    struct Expected {
        unsigned number;
        Vector3d xyz;
        Vector3d residual;
        unsigned short mask;
        bool flagged;
    } expected[] = {
        {2, {6, 21, 31}, {0, -1, 1}, 7, true},    // all coordinates known: the reference's
        {4, {11, 20, 30}, {-1, 2, -69}, 3, true}, // X and Y from the reference, Z mapped
        {7, {-1, -2, -3}, {0, 0, 0}, 5, false},   // reference copy, residual and 0x40 cleared
        {9, {10, 20, 30}, {0, 0, 0}, 0, true},    // no partner: residual 0, mask 0
    };
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "point " << expected[k].number);
        const OvPoint& p = *points[k];
        EXPECT_EQ(p.GetNumber(), expected[k].number);
        EXPECT_LE((Coordinates(p) - expected[k].xyz).norm(), 1e-13);
        EXPECT_LE((Deviations(p) - expected[k].residual).norm(), 1e-13);
        EXPECT_EQ(p.GetMask(), expected[k].mask);
        EXPECT_EQ(p.Test(ResidualFlag) != 0, expected[k].flagged);
    }
    EXPECT_STREQ(points[2]->GetName().GetText(), "seven");
    EXPECT_EQ(points[2]->Get(), 0x1u);
    // The inputs are only read.
    EXPECT_EQ(reference.Count(), 4);
    EXPECT_EQ(r4->GetDx(), 5.0);
    EXPECT_NE(r7->Test(ResidualFlag), 0u);
    EXPECT_EQ(source.Count(), 3);
    EXPECT_EQ(source.First()->GetX(), 2.0);
}

TEST(OvTrafo3dResiduals, WithoutReferenceEveryResidualIsZero) {
    OvTrafo3d trafo;
    SetKnownTransformation(trafo);
    trafo.meanErrorX = trafo.meanErrorY = trafo.meanErrorZ = 7.0;
    OvPointList source, result;
    source.AddTail(new OvPoint(3, 2, 2, 3, 7));
    source.AddTail(new OvPoint(1, 1, 2, 3, 7));
    ASSERT_TRUE(trafo.CalcResiduals(&result, &source, nullptr));
    EXPECT_EQ(trafo.residualCount, 2);
    EXPECT_EQ(trafo.meanErrorX, 0.0);
    EXPECT_EQ(trafo.meanErrorY, 0.0);
    EXPECT_EQ(trafo.meanErrorZ, 0.0);
    const std::vector<OvPoint*> points = Points(result);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->GetNumber(), 1u);
    EXPECT_EQ(Coordinates(*points[0]), Vector3d(10, 20, 30));
    EXPECT_EQ(Coordinates(*points[1]), Vector3d(10, 22, 30));
    for (OvPoint* p : points) {
        EXPECT_EQ(p->GetMask(), 0);
        EXPECT_EQ(Deviations(*p), Vector3d::Zero());
        EXPECT_NE(p->Test(ResidualFlag), 0u);
    }

    // Nothing at all: no points, and the mean errors are 0 (no division by zero).
    OvPointList empty;
    ASSERT_TRUE(trafo.CalcResiduals(&result, &empty, nullptr));
    EXPECT_EQ(trafo.residualCount, 0);
    EXPECT_EQ(trafo.meanErrorX, 0.0);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_TRUE(trafo.CalcResiduals(nullptr, nullptr, nullptr));
}

// The result may be one of the inputs: the outcome is the same as with a third list.
TEST(OvTrafo3dResiduals, ResultMayBeAnInputList) {
    OvTrafo3d trafo;
    SetKnownTransformation(trafo);
    auto makeSource = [](OvPointList& list) {
        list.AddTail(new OvPoint(5, 1, 1, 1));
        list.AddTail(new OvPoint(2, 3, 1, 2));
        list.AddTail(new OvPoint(8, 0, 4, 1));
    };
    auto makeReference = [](OvPointList& list) {
        list.AddTail(new OvPoint(2, 10, 24, 28, 7));
        list.AddTail(new OvPoint(6, 1, 1, 1, 7));
        list.AddTail(new OvPoint(5, 12, 18, 26, 4));
    };
    OvPointList source, reference, expected;
    makeSource(source);
    makeReference(reference);
    ASSERT_TRUE(trafo.CalcResiduals(&expected, &source, &reference));
    const double mean[3] = {trafo.meanErrorX, trafo.meanErrorY, trafo.meanErrorZ};

    for (int target = 0; target < 2; ++target) {
        SCOPED_TRACE(target == 0 ? "into the source list" : "into the reference list");
        OvPointList otherSource, otherReference;
        makeSource(otherSource);
        makeReference(otherReference);
        OvPointList* into = target == 0 ? &otherSource : &otherReference;
        ASSERT_TRUE(trafo.CalcResiduals(into, &otherSource, &otherReference));
        EXPECT_EQ(trafo.meanErrorX, mean[0]);
        EXPECT_EQ(trafo.meanErrorY, mean[1]);
        EXPECT_EQ(trafo.meanErrorZ, mean[2]);
        const std::vector<OvPoint*> got = Points(*into), want = Points(expected);
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k]->GetNumber(), want[k]->GetNumber());
            EXPECT_EQ(Coordinates(*got[k]), Coordinates(*want[k]));
            EXPECT_EQ(Deviations(*got[k]), Deviations(*want[k]));
            EXPECT_EQ(got[k]->GetMask(), want[k]->GetMask());
            EXPECT_EQ(got[k]->Get(), want[k]->Get());
        }
    }
}

TEST(OvTrafo3dResiduals, ObserversOfTheResultHearOneChangeOfTheWholeList) {
    OvTrafo3d trafo;
    SetKnownTransformation(trafo);
    OvPointList source, reference, result;
    Fill(source, {{1, 1, 1}, {2, 2, 2}, {3, 1, 0}});
    Fill(reference, {{9, 9, 9}, {8, 8, 8}}, 3); // 3 pairs with a source point, 4 does not
    Fill(result, {{0, 0, 0}, {5, 5, 5}}, 40);   // replaced
    Recorder recorder;
    ASSERT_TRUE(result.Attach(&recorder));
    ASSERT_TRUE(trafo.CalcResiduals(&result, &source, &reference));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].code, OvNotifyChanged);
    EXPECT_EQ(recorder.messages[0].data, nullptr);
    EXPECT_EQ(result.Count(), 4);
    EXPECT_TRUE(result.IsNotifying());

    // Also when the result starts empty and gets no points.
    OvPointList empty;
    OvPointList quiet;
    Recorder other;
    ASSERT_TRUE(quiet.Attach(&other));
    ASSERT_TRUE(trafo.CalcResiduals(&quiet, &empty, &empty));
    ASSERT_EQ(other.messages.size(), 1u);
    EXPECT_EQ(other.messages[0].code, OvNotifyChanged);
    EXPECT_EQ(other.messages[0].data, nullptr);
}

} // namespace
