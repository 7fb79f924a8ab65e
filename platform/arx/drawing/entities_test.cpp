/*
 * Checks that drawing entities move correctly under a transformation matrix, or refuse it without
 * being changed. Expected positions come from Eigen and are compared with what transformBy leaves
 * in the entity, so the two calculations stay independent. Several tests loop over the matrices of
 * Similarities and read the shift and the scale back out of the matrix to set tolerances and
 * expected sizes. The fixture gives each of its tests a fresh database and installs it as the
 * working one. Refusals are checked by comparing Numbers before and after the call. Further tests
 * cover opening mesh vertices as objects, face records, extended data, the text listing and the
 * tolerance of matrix comparison.
 */
#include "dbents.h"
#include "dbmodel.h"
#include "dbsymtb.h"
#include "drawingtools.h"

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
    // Eigen leaves a fixed-size matrix uninitialised, so the loops have to write all 16 elements.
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
    // Appending a fourth coordinate of 1 lets the shift in the last column count. This suits
    // positions only; directions are mapped in the tests with the upper left 3 x 3 block, which
    // leaves the shift out.
    return (m * p.homogeneous()).hnormalized();
}

// Similarities: shift, rotation with scale about a tilted axis, a mirror with scale, and a
// shift to survey coordinates.
struct Transform {
    const char* name;
    Matrix4d m;
};

std::vector<Transform> Similarities() {
    // The product acts from right to left: scale, then rotate, then shift. The last column
    // therefore holds the plain shift (10, -20, 5), whose length of about 22.9 the tests use for
    // their tolerance.
    Eigen::Affine3d tilt = Eigen::Translation3d(10, -20, 5) *
                           Eigen::AngleAxisd(0.7, Vector3d(1, 2, 3).normalized()) *
                           Eigen::Scaling(2.5);
    // One negative factor makes the determinant -0.5 * 0.5 * 0.5 = -0.125. Tests that need the
    // scale take the absolute value before the cube root and get 0.5.
    Eigen::Affine3d mirror = Eigen::Translation3d(1, 2, 3) *
                             Eigen::AngleAxisd(0.3, Vector3d::UnitZ()) *
                             Eigen::Scaling(-0.5, 0.5, 0.5);
    // The shift is about 5.8e6 long, so coordinates lose absolute precision here. This is the case
    // that needs tolerances relative to the size.
    Eigen::Affine3d survey = Eigen::Translation3d(5e6, 3e6, 400) *
                             Eigen::AngleAxisd(-2.0, Vector3d::UnitZ()) * Eigen::Scaling(1.0001);
    return {{"shift", Eigen::Affine3d(Eigen::Translation3d(3, 4, 5)).matrix()},
            {"tilted rotation and scale", tilt.matrix()},
            {"mirror with scale", mirror.matrix()},
            {"survey", survey.matrix()}};
}

class Entities : public ::testing::Test {
protected:
    // Only a raw pointer is handed over; the fixture keeps ownership. TearDown runs before the
    // members are destroyed, so resetting the pointer there keeps the working database from
    // dangling between tests.
    void SetUp() override { dbmodel::SetWorkingDatabase(m_drawing.get()); }
    void TearDown() override { dbmodel::SetWorkingDatabase(nullptr); }
    std::unique_ptr<AcDbDatabase> m_drawing = std::make_unique<AcDbDatabase>();

    // Points of a planar entity: the centre plus radius times the plane's axes at angles.
    static std::vector<Vector3d> OnCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r,
                                          double from, double to) {
        // The unit vector d starts in plane coordinates with z = 0 and is turned into the world by
        // this matrix. Angles are in radians and count from the x axis that planeToWorld chooses
        // for the normal.
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(n);
        std::vector<Vector3d> points;
        for (int k = 0; k <= 8; ++k) {
            // k runs from 0 to 8, so both ends are included and nine points result. With equal
            // ends, all nine are the point at that angle, and a caller can take the first.
            const double t = from + (to - from) * k / 8.0;
            AcGeVector3d d(std::cos(t), std::sin(t), 0);
            d.transformBy(plane);
            points.push_back(V(c) + r * V(d));
        }
        return points;
    }
};

void ExpectNear(const Vector3d& a, const Vector3d& b, double scale) {
    // The tolerance grows with the scale but never falls below 1e-9. For the survey shift of about
    // 5.8e6 it is about 0.006.
    EXPECT_LE((a - b).norm(), 1e-9 * std::max(1.0, scale))
        << a.transpose() << " vs " << b.transpose();
}

TEST_F(Entities, PointsLinesAndPolylinesMoveByTheMatrix) {
    for (const Transform& t : Similarities()) {
        SCOPED_TRACE(t.name);
        const AcGeMatrix3d m = FromEigen(t.m);
        // The length of the shift stands for the magnitude of the moved coordinates and sets the
        // tolerance of the comparisons below.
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
        // The third argument is the bulge, the tangent of a quarter of the arc's included angle:
        // 0.5 gives about 106 degrees. The other two vertices have none.
        poly.addVertex(0, 0, 0.5);
        poly.addVertex(10, 0);
        poly.addVertex(10, 5);
        // transformBy changes the polyline in place, so its world points and normal have to be
        // saved first.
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
        // The absolute value accepts a normal pointing to either side, since both describe the
        // same plane. This matters for the mirror.
        EXPECT_NEAR(std::fabs(V(poly.normal()).dot(movedNormal)), 1.0, 1e-12);
        // A bulge is a ratio of lengths, so scaling leaves it exactly as it was. It keeps its sign
        // under the mirror too, so the side to which the arc curves then depends on the direction
        // of the new normal.
        EXPECT_EQ(poly.vertices()[0].bulge, 0.5);
    }
}

TEST_F(Entities, CirclesAndArcsStayOnTheMovedCircle) {
    const AcGePoint3d c(2, 3, 4);
    const AcGeVector3d n(1, 1, 1);
    for (const Transform& t : Similarities()) {
        SCOPED_TRACE(t.name);
        const AcGeMatrix3d m = FromEigen(t.m);
        // The added 10 allows for the entity's own centre and radius, which matter when the shift
        // is small.
        const double size = t.m.block<3, 1>(0, 3).norm() + 10;
        // The determinant of a similarity is plus or minus the cube of its scale: 15.625 gives
        // 2.5, and -0.125 gives 0.5.
        const double s = std::cbrt(std::fabs(t.m.block<3, 3>(0, 0).determinant()));

        // A circle of radius 0, as other programs' drawings hold them, moves as any other.
        AcDbCircle dot(c, n, 0.0);
        ASSERT_EQ(dot.transformBy(m), Acad::eOk);
        ExpectNear(V(dot.center()), Map(t.m, V(c)), size);
        // Zero times any finite scale is exactly 0, so no tolerance is needed.
        EXPECT_EQ(dot.radius(), 0.0);

        AcDbCircle circle(c, n, 1.5);
        // The ring is built from the original centre and normal, not read from the circle, so it
        // does not depend on the entity's own state.
        const std::vector<Vector3d> ring = OnCircle(c, n, 1.5, 0, 2 * M_PI);
        ASSERT_EQ(circle.transformBy(m), Acad::eOk);
        EXPECT_NEAR(circle.radius(), 1.5 * s, 1e-12 * s);
        ExpectNear(V(circle.center()), Map(t.m, V(c)), size);
        // A mapped point lies on the moved circle if its distance from the new centre is the
        // radius and its offset is perpendicular to the new normal. Either sign of the normal
        // passes.
        for (const Vector3d& p : ring) {
            const Vector3d q = Map(t.m, p) - V(circle.center());
            EXPECT_NEAR(q.norm(), circle.radius(), 1e-9 * size);
            EXPECT_NEAR(q.dot(V(circle.normal())), 0.0, 1e-9 * size);
        }

        // The arc from 0.5 to 2.0 rad: its ends and its middle map onto the moved arc.
        AcDbArc arc(c, n, 2.0, 0.5, 2.0);
        const Vector3d start = V(arc.startPoint()), end = V(arc.endPoint());
        // 1.25 is halfway between 0.5 and 2.0; passing it as both ends makes the first point the
        // arc's middle.
        const Vector3d middle = OnCircle(c, n, 2.0, 1.25, 1.25)[0];
        ASSERT_EQ(arc.transformBy(m), Acad::eOk);
        ExpectNear(V(arc.startPoint()), Map(t.m, start), size);
        ExpectNear(V(arc.endPoint()), Map(t.m, end), size);
        // The moved angles may wrap past a full turn. With a start of 6.0 and an end of 1.217 the
        // difference is -4.783, and adding 2 pi gives the true sweep of 1.5.
        double sweep = arc.endAngle() - arc.startAngle();
        while (sweep < 0)
            sweep += 2 * M_PI;
        EXPECT_NEAR(sweep, 1.5, 1e-9);
        // An arc with half the sweep ends at the middle of the moved one. Comparing that point
        // shows that the arc runs through the mapped middle and not round the other side of the
        // circle.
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
        // The rotation is measured from the axes of the text's plane, so this matrix has to be
        // taken from the normal before the move.
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(text.normal());
        AcGeVector3d direction(std::cos(0.4), std::sin(0.4), 0);
        direction.transformBy(plane);
        ASSERT_EQ(text.transformBy(m), Acad::eOk);
        ExpectNear(V(text.position()), Map(t.m, {1, 1, 0}), size);
        ExpectNear(V(text.alignmentPoint()), Map(t.m, {4, 2, 0}), size);
        EXPECT_NEAR(text.height(), 2.0 * s, 1e-12 * s);
        // The angle itself cannot be compared, because a new normal brings new plane axes. Instead
        // the baseline is turned into a world direction before and after the move, and the two
        // directions are compared.
        AcGeVector3d moved(std::cos(text.rotation()), std::sin(text.rotation()), 0);
        moved.transformBy(AcGeMatrix3d::planeToWorld(text.normal()));
        EXPECT_LE((V(moved) - (t.m.block<3, 3>(0, 0) * V(direction)).normalized()).norm(), 1e-12);

        // A reference's block transformation becomes M times the old one.
        AcDbBlockReference reference(AcGePoint3d(5, 6, 7), AcDbObjectId());
        reference.setNormal(AcGeVector3d(1, 0, 2));
        reference.setRotation(1.0);
        reference.setScaleFactors(AcGeVector3d(2, 2, 3));
        // The block transformation leads from block to world coordinates, so the matrix goes on
        // the left and acts last. It must be computed before transformBy replaces the old values.
        const Matrix4d expected = t.m * ToEigen(reference.blockTransform());
        ASSERT_EQ(reference.transformBy(m), Acad::eOk);
        EXPECT_LE((ToEigen(reference.blockTransform()) - expected).cwiseAbs().maxCoeff(),
                  1e-9 * size);
    }
}

TEST_F(Entities, ShapesThatWouldLoseTheirFormRefuseANonUniformScale) {
    // A default matrix is the identity, so only x is doubled. A unit circle in the xy plane would
    // become an ellipse with half axes 2 and 1, which a circle cannot hold.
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
             // Without a bulge both segments' shapes survive: the vertex (1, 1) simply goes to (2,
             // 1).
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
    // The branches are independent, and a type without one contributes only its extended data. A
    // new entity type therefore needs its own branch here, or a change to its geometry goes
    // unnoticed.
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
    if (const auto* pf = dynamic_cast<const AcDbPolyFaceMesh*>(&e))
        for (const AcGePoint3d& p : pf->vertexPositions())
            point(p);
    if (const auto* pm = dynamic_cast<const AcDbPolygonMesh*>(&e))
        for (const AcDbPolygonMeshVertex* v : pm->meshVertices())
            point(v->position());
    if (const dbmodel::XData* xdata = e.extendedData())
        for (const dbmodel::XDataEntry& entry : *xdata)
            for (const dbmodel::XDataValue& v : entry.values)
                point(v.point), n.push_back(v.real);
    return n;
}

// A polyface mesh of a square and a triangle on it, outside a database.
AcDbPolyFaceMesh* SquareWithRoof() {
    auto* mesh = new AcDbPolyFaceMesh;
    // Face records refer to vertices by their order of appending, counted from 1, so 5 is the apex
    // (2, 2, 3). The minus in -4 hides an edge but still means vertex 4, and 0 as the last corner
    // makes a triangle.
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0),
                                 AcGePoint3d(0, 4, 0), AcGePoint3d(2, 2, 3)})
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, -4));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 5, 0));
    return mesh;
}

// A polygon mesh of 3 x 4 vertices at (row, column, row * column), outside a database.
AcDbPolygonMesh* Grid(bool mClosed, bool nClosed) {
    AcGePoint3dArray points;
    // The column runs fastest, so vertex (i, j) has index 4 * i + j. Index 7 is row 1, column 3,
    // at (1, 3, 3).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            points.append(AcGePoint3d(i, j, i * j));
    return new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 4, points, mClosed, nClosed);
}

// A point at 1e308 scaled by 10 lies beyond the doubles: such an entity refuses the matrix and
// keeps every number it had, so that no drawing ever holds an infinite coordinate.
TEST_F(Entities, ATransformationThatWouldGiveANonFiniteNumberIsRefusedAndChangesNothing) {
    const AcGeMatrix3d scale = AcGeMatrix3d::scaling(10.0, AcGePoint3d());
    const AcGePoint3d far(1e308, 0.0, 0.0);
    const struct {
        const char* name;
        // Most of these functions capture the local point by reference, so they may only be called
        // while the test is running.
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
             // The position stays at the origin, so only the alignment point overflows; checking
             // the position alone would miss it.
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
             // There are no vertices, so the elevation alone has to cause the refusal.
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
        {"polyface mesh",
         [&] {
             // The far vertex comes after finite ones. If vertices were moved one by one until the
             // overflow, (4, 0, 0) would already be (40, 0, 0) and the comparison of numbers would
             // fail.
             AcDbPolyFaceMesh* mesh = SquareWithRoof();
             mesh->appendVertex(new AcDbPolyFaceMeshVertex(far));
             return mesh;
         }},
        {"polygon mesh",
         [&] {
             AcDbPolygonMesh* mesh = Grid(false, false);
             mesh->appendVertex(new AcDbPolygonMeshVertex(far));
             return mesh;
         }},
        {"a line with a far world position in its extended data",
         [&] {
             // The line itself stays finite under the scale; only the attached position overflows.
             // The extended data must thus be checked before the end points are changed.
             auto* l = new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 1));
             dbmodel::XDataValue position;
             position.code = 1011;
             position.point = far;
             l->setExtendedData({{u"ACAD", {position}}});
             return l;
         }},
        {"a line with a huge distance in its extended data",
         [&] {
             auto* l = new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 1));
             dbmodel::XDataValue distance;
             distance.code = 1041;
             distance.real = 1e308;
             l->setExtendedData({{u"ACAD", {distance}}});
             return l;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbEntity> entity(c.make());
        // The comparison below is exact, as a refusal may not even round a value.
        const std::vector<double> before = Numbers(*entity);
        EXPECT_EQ(entity->transformBy(scale), Acad::eInvalidInput);
        EXPECT_EQ(Numbers(*entity), before);
        // A matrix that keeps every number finite still moves it.
        EXPECT_EQ(entity->transformBy(AcGeMatrix3d::scaling(0.5, AcGePoint3d())), Acad::eOk);
    }
}

// A mesh takes any affine matrix, a non-uniform scale among them: its vertices move, its face
// records keep their vertices.
TEST_F(Entities, MeshesMoveTheirVerticesByTheMatrix) {
    std::vector<Transform> transforms = Similarities();
    // This matrix is kept out of the shared list because circles, arcs, texts and block references
    // refuse a non-uniform scale.
    Eigen::Affine3d stretch = Eigen::Translation3d(1, 2, 3) * Eigen::Scaling(2.0, 0.5, 3.0);
    transforms.push_back({"stretch", stretch.matrix()});
    for (const Transform& t : transforms) {
        SCOPED_TRACE(t.name);
        const AcGeMatrix3d m = FromEigen(t.m);
        const double size = t.m.block<3, 1>(0, 3).norm() + 10;
        std::unique_ptr<AcDbPolyFaceMesh> faces(SquareWithRoof());
        const std::vector<AcGePoint3d> before = faces->vertexPositions();
        ASSERT_EQ(faces->transformBy(m), Acad::eOk);
        ASSERT_EQ(faces->vertexPositions().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            ExpectNear(V(faces->vertexPositions()[i]), Map(t.m, V(before[i])), size);
        Adesk::Int16 corner = 0;
        // Corners are counted from 0 here, so 3 is the last one, given as -4. The vertex number
        // comes back without the sign.
        faces->faceRecords()[0]->getVertexAt(3, corner);
        EXPECT_EQ(corner, 4);

        std::unique_ptr<AcDbPolygonMesh> grid(Grid(true, false));
        ASSERT_EQ(grid->transformBy(m), Acad::eOk);
        std::vector<AcGePoint3d> points;
        ASSERT_TRUE(grid->gridPositions(points));
        ExpectNear(V(points[7]), Map(t.m, {1, 3, 3}), size);
    }
}

// A resident mesh owns its vertices as objects of the drawing: the iterator gives them in order
// (erased ones left out), each opens as its class, and a vertex open elsewhere keeps the mesh
// from moving.
TEST_F(Entities, AMeshsVerticesAreObjectsOfTheDrawing) {
    const AcDbObjectId id = dbmodel::AddEntity(*m_drawing, SquareWithRoof(), u"0");
    ASSERT_FALSE(id.isNull());
    AcDbPolyFaceMesh* mesh = nullptr;
    ASSERT_EQ(acdbOpenObject(mesh, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(mesh->numVertices(), 5);
    EXPECT_EQ(mesh->numFaces(), 2);
    // This vertex is appended after the face records, so it comes last in the iteration below.
    auto* extra = new AcDbPolyFaceMeshVertex(AcGePoint3d(9, 9, 9));
    ASSERT_EQ(mesh->appendVertex(extra), Acad::eOk);
    EXPECT_EQ(extra->ownerId(), id);
    EXPECT_EQ(extra->close(), Acad::eOk) << "a vertex of a resident mesh is open for write";
    AcDbObjectIterator* it = mesh->vertexIterator();
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(dbmodel::LiveIteratorCount(), 1);
    std::vector<std::string> classes;
    std::vector<AcDbObjectId> ids;
    for (it->start(); !it->done(); it->step()) {
        AcDbObject* object = nullptr;
        // Each object is closed before the next step, since one left open would later make the
        // mesh refuse to move.
        ASSERT_EQ(acdbOpenAcDbObject(object, it->objectId(), AcDb::kForRead), Acad::eOk);
        classes.push_back(object->className());
        ids.push_back(it->objectId());
        object->close();
    }
    delete it;
    // The order is that of appending and is not grouped by class: the extra vertex follows the two
    // face records.
    EXPECT_EQ(classes, (std::vector<std::string>{"AcDbPolyFaceMeshVertex", "AcDbPolyFaceMeshVertex",
                                                 "AcDbPolyFaceMeshVertex", "AcDbPolyFaceMeshVertex",
                                                 "AcDbPolyFaceMeshVertex", "AcDbFaceRecord",
                                                 "AcDbFaceRecord", "AcDbPolyFaceMeshVertex"}));
    // The second vertex is held open, while the check below looks at the first. A mesh that moved
    // its vertices until it met the open one would have shifted the first already.
    AcDbPolyFaceMeshVertex* vertex = nullptr;
    ASSERT_EQ(acdbOpenObject(vertex, ids[1], AcDb::kForRead), Acad::eOk);
    const std::vector<AcGePoint3d> before = mesh->vertexPositions();
    EXPECT_EQ(mesh->transformBy(AcGeMatrix3d::translation({1, 0, 0})), Acad::eWasOpenForRead);
    EXPECT_EQ(mesh->vertexPositions()[0].x, before[0].x);
    vertex->close();
    // The last id is the extra vertex. Erasing it brings the count from six back to five, and the
    // mesh can move again once the vertex is closed.
    ASSERT_EQ(acdbOpenObject(vertex, ids.back(), AcDb::kForWrite), Acad::eOk);
    vertex->erase();
    vertex->close();
    EXPECT_EQ(mesh->numVertices(), 5);
    EXPECT_EQ(mesh->transformBy(AcGeMatrix3d::translation({1, 0, 0})), Acad::eOk);
    EXPECT_EQ(mesh->vertexPositions()[0].x, before[0].x + 1);
    mesh->close();
    EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
}

TEST_F(Entities, AFaceRecordKeepsItsVerticesAndEdges) {
    AcDbFaceRecord face(3, -1, 2, 0);
    const Adesk::Int16 expected[4] = {3, 1, 2, 0};
    const bool visible[4] = {true, false, true, true};
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // -1 is not among the expected values, so a call that leaves its output unwritten is
        // noticed.
        Adesk::Int16 vertex = -1;
        Adesk::Boolean shown = false;
        EXPECT_EQ(face.getVertexAt(i, vertex), Acad::eOk);
        EXPECT_EQ(face.isEdgeVisibleAt(i, shown), Acad::eOk);
        EXPECT_EQ(vertex, expected[i]);
        EXPECT_EQ(shown, visible[i]);
    }
    // An index past the last corner reports an error and also sets the output to 0; the starting 7
    // shows that it was written.
    Adesk::Int16 vertex = 7;
    EXPECT_EQ(face.getVertexAt(4, vertex), Acad::eInvalidIndex);
    EXPECT_EQ(vertex, 0);
    // The constructor reads a minus sign as a hidden edge, but this setter refuses it. After
    // construction, visibility is changed through the two edge calls below.
    EXPECT_EQ(face.setVertexAt(0, -2), Acad::eInvalidInput);
    EXPECT_EQ(face.setVertexAt(3, 4), Acad::eOk);
    EXPECT_EQ(face.makeEdgeInvisibleAt(0), Acad::eOk);
    EXPECT_EQ(face.makeEdgeVisibleAt(1), Acad::eOk);
    Adesk::Boolean shown = true;
    face.isEdgeVisibleAt(0, shown);
    EXPECT_FALSE(shown);
}

// World positions, displacements, directions, distances and scale factors follow their entity;
// other values stay as they are.
TEST_F(Entities, ExtendedDataMovesWithItsEntity) {
    // The expected distances of 5.0 below rest on this entry's scale of 2.5, so the order of the
    // list matters here.
    const Transform t = Similarities()[1]; // rotation about a tilted axis with scale 2.5
    const AcGeMatrix3d m = FromEigen(t.m);
    const Matrix4d& e = t.m;
    const Eigen::Matrix3d linear = e.block<3, 3>(0, 0);
    AcDbLine line(AcGePoint3d(), AcGePoint3d(1, 0, 0));
    const auto value = [](int code, const AcGePoint3d& p, double r) {
        dbmodel::XDataValue v;
        v.code = static_cast<short>(code);
        v.point = p;
        v.real = r;
        return v;
    };
    const AcGePoint3d p(1, 2, 3);
    ASSERT_EQ(line.setExtendedData(
                  {{u"ACAD",
                    {value(1010, p, 0), value(1011, p, 0), value(1012, p, 0), value(1013, p, 0),
                     value(1040, {}, 2), value(1041, {}, 2), value(1042, {}, 2)}}}),
              Acad::eOk);
    ASSERT_EQ(line.transformBy(m), Acad::eOk);
    // The values keep the order in which they were set, so index 0 is code 1010 and index 6 is
    // code 1042.
    const std::vector<dbmodel::XDataValue>& moved = line.extendedData()->front().values;
    ExpectNear(V(moved[0].point), V(p), 1);
    ExpectNear(V(moved[1].point), Map(e, V(p)), 100);
    // A displacement is turned and scaled but not shifted, so only the linear part applies.
    ExpectNear(V(moved[2].point), linear * V(p), 100);
    // The point has a length of about 3.74, yet the result is expected at length 1: a direction is
    // turned and normalised.
    ExpectNear(V(moved[3].point), (linear * V(p)).normalized(), 1);
    EXPECT_EQ(moved[4].real, 2.0);
    EXPECT_NEAR(moved[5].real, 5.0, 1e-12);
    EXPECT_NEAR(moved[6].real, 5.0, 1e-12);
}

TEST_F(Entities, TheListingShowsMeshesWithTheirVerticesAndFaces) {
    dbmodel::AddEntity(*m_drawing, SquareWithRoof(), u"0");
    // The grid is fully set up before AddEntity takes it, so the test needs no open call to change
    // it.
    AcDbPolygonMesh* grid = Grid(true, false);
    grid->setPolyMeshType(AcDb::kCubicSurfaceMesh);
    grid->setMSurfaceDensity(6);
    grid->setNSurfaceDensity(8);
    dbmodel::AddEntity(*m_drawing, grid, u"0");
    const std::vector<std::string> lines = dbmodel::ListEntities(*m_drawing);
    ASSERT_EQ(lines.size(), 2u);
    // Cutting at the first space drops the leading word, which is not compared, and keeps the
    // space itself.
    const std::string faces = lines[0].substr(lines[0].find(' '));
    EXPECT_EQ(faces,
              " polyface *Model_Space 0 0.000000,0.000000,0.000000 4.000000,0.000000,0.000000 "
              "4.000000,4.000000,0.000000 0.000000,4.000000,0.000000 "
              "2.000000,2.000000,3.000000 face=1,2,3,-4 face=1,2,5,0");
    const Listed mesh = ParseListed(lines[1]);
    EXPECT_EQ(mesh.kind, "polygonmesh");
    EXPECT_EQ(mesh.points.size(), 12u);
    // Only the m direction was closed, so no such word appears for n. The densities 6 and 8 are
    // joined as 6x8.
    EXPECT_EQ(mesh.rest,
              (std::vector<std::string>{"m=3", "n=4", "surface=6", "density=6x8", "mclosed"}));
}

TEST(AcGeMatrix, IdentityTestUsesTheTolerance) {
    AcGeMatrix3d m;
    EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
    // 1e-13 lies within the tolerance of isEqualTo, but isIdentity is stricter and already rejects
    // it. 1e-6 below fails both kinds of comparison.
    m(0, 3) = 1e-13;
    EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_FALSE(m.isIdentity());
    m(0, 3) = 1e-6;
    EXPECT_FALSE(m.isEqualTo(AcGeMatrix3d::kIdentity));
    m.setToIdentity();
    EXPECT_TRUE(m.isIdentity());
    AcGeMatrix3d singular;
    // A zero on the diagonal makes the determinant 0, so there is no inverse and the call returns
    // false.
    singular(2, 2) = 0.0;
    AcGeMatrix3d inverse;
    EXPECT_FALSE(singular.inverse(inverse));
    // The axis has length 3 and passes through (1, 0, 0), so the matrix has a shift as well as a
    // rotation, and the inverse must undo both.
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 2, 2), AcGePoint3d(1, 0, 0));
    ASSERT_TRUE(r.inverse(inverse));
    EXPECT_TRUE((r * inverse).isEqualTo(AcGeMatrix3d::kIdentity));
}

} // namespace
