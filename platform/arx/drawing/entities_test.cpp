#include "dbents.h"
#include "dbmodel.h"
#include "dbsymtb.h"

#include "testentities.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Eigen::Matrix4d;
using Eigen::Vector3d;

// The matrix as Eigen's, the independent reference for mapping points.
Matrix4d ToEigen(const AcGeMatrix3d& m) {
    Matrix4d e;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            e(i, j) = m(i, j);
    return e;
}

Vector3d V(const AcGePoint3d& p) {
    return {p.x, p.y, p.z};
}
Vector3d V(const AcGeVector3d& v) {
    return {v.x, v.y, v.z};
}

Vector3d Map(const Matrix4d& m, const Vector3d& p) {
    return (m * p.homogeneous()).hnormalized();
}

// Similarities: shift, rotation with scale about a tilted axis, a mirror with scale, and a
// shift to survey coordinates.
struct Transform {
    const char* name;
    Matrix4d m;
};

std::vector<Transform> Similarities() {
    Eigen::Affine3d tilt = Eigen::Translation3d(10, -20, 5) *
                           Eigen::AngleAxisd(0.7, Vector3d(1, 2, 3).normalized()) *
                           Eigen::Scaling(2.5);
    Eigen::Affine3d mirror = Eigen::Translation3d(1, 2, 3) *
                             Eigen::AngleAxisd(0.3, Vector3d::UnitZ()) *
                             Eigen::Scaling(-0.5, 0.5, 0.5);
    Eigen::Affine3d survey = Eigen::Translation3d(5e6, 3e6, 400) *
                             Eigen::AngleAxisd(-2.0, Vector3d::UnitZ()) * Eigen::Scaling(1.0001);
    return {{"shift", Eigen::Affine3d(Eigen::Translation3d(3, 4, 5)).matrix()},
            {"tilted rotation and scale", tilt.matrix()},
            {"mirror with scale", mirror.matrix()},
            {"survey", survey.matrix()}};
}

class Entities : public ::testing::Test {
protected:
    void SetUp() override { dbmodel::SetWorkingDatabase(m_drawing.get()); }
    void TearDown() override { dbmodel::SetWorkingDatabase(nullptr); }
    std::unique_ptr<AcDbDatabase> m_drawing = std::make_unique<AcDbDatabase>();

    // Points of a planar entity: the centre plus radius times the plane's axes at angles.
    static std::vector<Vector3d> OnCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r,
                                          double from, double to) {
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(n);
        std::vector<Vector3d> points;
        for (int k = 0; k <= 8; ++k) {
            const double t = from + (to - from) * k / 8.0;
            AcGeVector3d d(std::cos(t), std::sin(t), 0);
            d.transformBy(plane);
            points.push_back(V(c) + r * V(d));
        }
        return points;
    }
};

void ExpectNear(const Vector3d& a, const Vector3d& b, double scale) {
    EXPECT_LE((a - b).norm(), 1e-9 * std::max(1.0, scale))
        << a.transpose() << " vs " << b.transpose();
}

TEST_F(Entities, PointsLinesAndPolylinesMoveByTheMatrix) {
    for (const Transform& t : Similarities()) {
        SCOPED_TRACE(t.name);
        const AcGeMatrix3d m = FromEigen(t.m);
        const double size = t.m.block<3, 1>(0, 3).norm();

        AcDbPoint point(AcGePoint3d(1, 2, 3));
        ASSERT_EQ(point.transformBy(m), Acad::eOk);
        ExpectNear(V(point.position()), Map(t.m, {1, 2, 3}), size);

        AcDbLine line(AcGePoint3d(-1, 0, 2), AcGePoint3d(4, 5, 6));
        ASSERT_EQ(line.transformBy(m), Acad::eOk);
        ExpectNear(V(line.startPoint()), Map(t.m, {-1, 0, 2}), size);
        ExpectNear(V(line.endPoint()), Map(t.m, {4, 5, 6}), size);

        AcDb3dPolyline poly3d;
        poly3d.appendVertex(AcGePoint3d(0, 0, 0));
        poly3d.appendVertex(AcGePoint3d(1, 2, 3));
        ASSERT_EQ(poly3d.transformBy(m), Acad::eOk);
        ExpectNear(V(poly3d.points()[1]), Map(t.m, {1, 2, 3}), size);

        // A tilted polyline with an elevation and an arc segment.
        AcDbPolyline poly;
        poly.setNormal(AcGeVector3d(0.3, -0.4, 1.0));
        poly.setElevation(7.5);
        poly.addVertex(0, 0, 0.5);
        poly.addVertex(10, 0);
        poly.addVertex(10, 5);
        std::vector<Vector3d> before;
        for (unsigned i = 0; i < poly.numVerts(); ++i) {
            AcGePoint3d p;
            ASSERT_EQ(poly.getPointAt(i, p), Acad::eOk);
            before.push_back(V(p));
        }
        const Vector3d normalBefore = V(poly.normal());
        ASSERT_EQ(poly.transformBy(m), Acad::eOk);
        for (unsigned i = 0; i < poly.numVerts(); ++i) {
            AcGePoint3d p;
            ASSERT_EQ(poly.getPointAt(i, p), Acad::eOk);
            ExpectNear(V(p), Map(t.m, before[i]), size);
        }
        // The plane of the moved polyline is the moved plane.
        const Vector3d movedNormal = (t.m.block<3, 3>(0, 0) * normalBefore).normalized();
        EXPECT_NEAR(std::fabs(V(poly.normal()).dot(movedNormal)), 1.0, 1e-12);
        EXPECT_EQ(poly.vertices()[0].bulge, 0.5);
    }
}

TEST_F(Entities, CirclesAndArcsStayOnTheMovedCircle) {
    const AcGePoint3d c(2, 3, 4);
    const AcGeVector3d n(1, 1, 1);
    for (const Transform& t : Similarities()) {
        SCOPED_TRACE(t.name);
        const AcGeMatrix3d m = FromEigen(t.m);
        const double size = t.m.block<3, 1>(0, 3).norm() + 10;
        const double s = std::cbrt(std::fabs(t.m.block<3, 3>(0, 0).determinant()));

        // A circle of radius 0, as other programs' drawings hold them, moves as any other.
        AcDbCircle dot(c, n, 0.0);
        ASSERT_EQ(dot.transformBy(m), Acad::eOk);
        ExpectNear(V(dot.center()), Map(t.m, V(c)), size);
        EXPECT_EQ(dot.radius(), 0.0);

        AcDbCircle circle(c, n, 1.5);
        const std::vector<Vector3d> ring = OnCircle(c, n, 1.5, 0, 2 * M_PI);
        ASSERT_EQ(circle.transformBy(m), Acad::eOk);
        EXPECT_NEAR(circle.radius(), 1.5 * s, 1e-12 * s);
        ExpectNear(V(circle.center()), Map(t.m, V(c)), size);
        for (const Vector3d& p : ring) {
            const Vector3d q = Map(t.m, p) - V(circle.center());
            EXPECT_NEAR(q.norm(), circle.radius(), 1e-9 * size);
            EXPECT_NEAR(q.dot(V(circle.normal())), 0.0, 1e-9 * size);
        }

        // The arc from 0.5 to 2.0 rad: its ends and its middle map onto the moved arc.
        AcDbArc arc(c, n, 2.0, 0.5, 2.0);
        const Vector3d start = V(arc.startPoint()), end = V(arc.endPoint());
        const Vector3d middle = OnCircle(c, n, 2.0, 1.25, 1.25)[0];
        ASSERT_EQ(arc.transformBy(m), Acad::eOk);
        ExpectNear(V(arc.startPoint()), Map(t.m, start), size);
        ExpectNear(V(arc.endPoint()), Map(t.m, end), size);
        double sweep = arc.endAngle() - arc.startAngle();
        while (sweep < 0)
            sweep += 2 * M_PI;
        EXPECT_NEAR(sweep, 1.5, 1e-9);
        const AcDbArc half(arc.center(), arc.normal(), arc.radius(), arc.startAngle(),
                           arc.startAngle() + sweep / 2);
        ExpectNear(V(half.endPoint()), Map(t.m, middle), size);
    }
}

TEST_F(Entities, TextsAndBlockReferencesMoveWithTheirPlaneAndScale) {
    for (const Transform& t : Similarities()) {
        SCOPED_TRACE(t.name);
        const AcGeMatrix3d m = FromEigen(t.m);
        const double size = t.m.block<3, 1>(0, 3).norm() + 10;
        const double s = std::cbrt(std::fabs(t.m.block<3, 3>(0, 0).determinant()));

        AcDbText text(AcGePoint3d(1, 1, 0), u"Grenzstein", 2.0, 0.4);
        text.setNormal(AcGeVector3d(0, -1, 1));
        text.setHorizontalMode(3);
        text.setAlignmentPoint(AcGePoint3d(4, 2, 0));
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(text.normal());
        AcGeVector3d direction(std::cos(0.4), std::sin(0.4), 0);
        direction.transformBy(plane);
        ASSERT_EQ(text.transformBy(m), Acad::eOk);
        ExpectNear(V(text.position()), Map(t.m, {1, 1, 0}), size);
        ExpectNear(V(text.alignmentPoint()), Map(t.m, {4, 2, 0}), size);
        EXPECT_NEAR(text.height(), 2.0 * s, 1e-12 * s);
        AcGeVector3d moved(std::cos(text.rotation()), std::sin(text.rotation()), 0);
        moved.transformBy(AcGeMatrix3d::planeToWorld(text.normal()));
        EXPECT_LE((V(moved) - (t.m.block<3, 3>(0, 0) * V(direction)).normalized()).norm(), 1e-12);

        // A reference's block transformation becomes M times the old one.
        AcDbBlockReference reference(AcGePoint3d(5, 6, 7), AcDbObjectId());
        reference.setNormal(AcGeVector3d(1, 0, 2));
        reference.setRotation(1.0);
        reference.setScaleFactors(AcGeVector3d(2, 2, 3));
        const Matrix4d expected = t.m * ToEigen(reference.blockTransform());
        ASSERT_EQ(reference.transformBy(m), Acad::eOk);
        EXPECT_LE((ToEigen(reference.blockTransform()) - expected).cwiseAbs().maxCoeff(),
                  1e-9 * size);
    }
}

TEST_F(Entities, ShapesThatWouldLoseTheirFormRefuseANonUniformScale) {
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    const struct {
        const char* name;
        std::function<AcDbEntity*()> make;
        Acad::ErrorStatus status;
    } cases[] = {
        {"circle", [] { return new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1); },
         Acad::eCannotScaleNonUniformly},
        {"arc", [] { return new AcDbArc(AcGePoint3d(), AcGeVector3d::kZAxis, 1, 0, 1); },
         Acad::eCannotScaleNonUniformly},
        {"text", [] { return new AcDbText(AcGePoint3d(), u"x"); }, Acad::eCannotScaleNonUniformly},
        {"block reference", [] { return new AcDbBlockReference(AcGePoint3d(), AcDbObjectId()); },
         Acad::eCannotScaleNonUniformly},
        {"line", [] { return new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 1)); }, Acad::eOk},
        {"straight polyline",
         [] {
             auto* p = new AcDbPolyline;
             p->addVertex(0, 0);
             p->addVertex(1, 1);
             return p;
         },
         Acad::eOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbEntity> entity(c.make());
        EXPECT_EQ(entity->transformBy(stretch), c.status);
    }
}

// Every number an entity holds, in a fixed order: what a refused transformation must leave.
std::vector<double> Numbers(const AcDbEntity& e) {
    std::vector<double> n;
    const auto point = [&n](const AcGePoint3d& p) { n.insert(n.end(), {p.x, p.y, p.z}); };
    const auto vector = [&n](const AcGeVector3d& v) { n.insert(n.end(), {v.x, v.y, v.z}); };
    if (const auto* p = dynamic_cast<const AcDbPoint*>(&e)) point(p->position());
    if (const auto* l = dynamic_cast<const AcDbLine*>(&e))
        point(l->startPoint()), point(l->endPoint());
    if (const auto* c = dynamic_cast<const AcDbCircle*>(&e))
        point(c->center()), vector(c->normal()), n.push_back(c->radius());
    if (const auto* a = dynamic_cast<const AcDbArc*>(&e)) {
        point(a->center()), vector(a->normal());
        n.insert(n.end(), {a->radius(), a->startAngle(), a->endAngle()});
    }
    if (const auto* t = dynamic_cast<const AcDbText*>(&e)) {
        point(t->position()), point(t->alignmentPoint()), vector(t->normal());
        n.insert(n.end(), {t->height(), t->rotation()});
    }
    if (const auto* b = dynamic_cast<const AcDbBlockReference*>(&e)) {
        point(b->position()), vector(b->normal()), vector(b->scaleFactors());
        n.push_back(b->rotation());
    }
    if (const auto* pl = dynamic_cast<const AcDbPolyline*>(&e)) {
        for (const AcDbPolyline::Vertex& v : pl->vertices())
            n.insert(n.end(), {v.x, v.y, v.bulge});
        vector(pl->normal()), n.push_back(pl->elevation());
    }
    if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e))
        for (const AcGePoint3d& p : p3->points())
            point(p);
    return n;
}

// A point at 1e308 scaled by 10 lies beyond the doubles: such an entity refuses the matrix and
// keeps every number it had, so that no drawing ever holds an infinite coordinate.
TEST_F(Entities, ATransformationThatWouldGiveANonFiniteNumberIsRefusedAndChangesNothing) {
    const AcGeMatrix3d scale = AcGeMatrix3d::scaling(10.0, AcGePoint3d());
    const AcGePoint3d far(1e308, 0.0, 0.0);
    const struct {
        const char* name;
        std::function<AcDbEntity*()> make;
    } cases[] = {
        {"point", [&] { return new AcDbPoint(far); }},
        {"line", [&] { return new AcDbLine(AcGePoint3d(), far); }},
        {"circle", [&] { return new AcDbCircle(far, AcGeVector3d::kZAxis, 1.0); }},
        {"circle of a huge radius",
         [] { return new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1e308); }},
        {"arc", [&] { return new AcDbArc(far, AcGeVector3d::kZAxis, 1.0, 0.0, 1.0); }},
        {"text", [&] { return new AcDbText(far, u"x"); }},
        {"text aligned to a far point",
         [&] {
             auto* t = new AcDbText(AcGePoint3d(), u"x");
             t->setHorizontalMode(1);
             t->setAlignmentPoint(far);
             return t;
         }},
        {"text of a huge height", [] { return new AcDbText(AcGePoint3d(), u"x", 1e308); }},
        {"block reference", [&] { return new AcDbBlockReference(far, AcDbObjectId()); }},
        {"block reference of a huge scale",
         [] {
             auto* b = new AcDbBlockReference(AcGePoint3d(), AcDbObjectId());
             b->setScaleFactors(AcGeVector3d(1e308, 1.0, 1.0));
             return b;
         }},
        {"polyline",
         [] {
             auto* p = new AcDbPolyline;
             p->addVertex(0, 0);
             p->addVertex(1e308, 1);
             return p;
         }},
        {"polyline at a huge elevation",
         [] {
             auto* p = new AcDbPolyline;
             p->setElevation(1e308);
             return p;
         }},
        {"3D polyline",
         [&] {
             auto* p = new AcDb3dPolyline;
             p->appendVertex(AcGePoint3d());
             p->appendVertex(far);
             return p;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbEntity> entity(c.make());
        const std::vector<double> before = Numbers(*entity);
        EXPECT_EQ(entity->transformBy(scale), Acad::eInvalidInput);
        EXPECT_EQ(Numbers(*entity), before);
        // A matrix that keeps every number finite still moves it.
        EXPECT_EQ(entity->transformBy(AcGeMatrix3d::scaling(0.5, AcGePoint3d())), Acad::eOk);
    }
}

TEST(AcGeMatrix, IdentityTestUsesTheTolerance) {
    AcGeMatrix3d m;
    EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
    m(0, 3) = 1e-13;
    EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_FALSE(m.isIdentity());
    m(0, 3) = 1e-6;
    EXPECT_FALSE(m.isEqualTo(AcGeMatrix3d::kIdentity));
    m.setToIdentity();
    EXPECT_TRUE(m.isIdentity());
    AcGeMatrix3d singular;
    singular(2, 2) = 0.0;
    AcGeMatrix3d inverse;
    EXPECT_FALSE(singular.inverse(inverse));
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 2, 2), AcGePoint3d(1, 0, 0));
    ASSERT_TRUE(r.inverse(inverse));
    EXPECT_TRUE((r * inverse).isEqualTo(AcGeMatrix3d::kIdentity));
}

} // namespace
