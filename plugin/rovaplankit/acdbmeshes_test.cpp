#include "acdbmeshes.h"

#include "drawingtools.h"
#include "hostsession.h"

#include <gtest/gtest.h>

namespace {

// A point of the grid: row i, column j.
AcGePoint3d GridPoint(int i, int j) {
    return AcGePoint3d(10.0 * j, 10.0 * i, i + 0.5 * j);
}

class Meshes : public HostSession {
protected:
    // A polygon mesh of rows x columns vertices in model space; its id.
    AcDbObjectId AddGrid(int rows, int columns, bool mClosed, bool nClosed) {
        AcGePoint3dArray points;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                points.append(GridPoint(i, j));
        return dbmodel::AddEntity(new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<short>(rows),
                                                      static_cast<short>(columns), points, mClosed,
                                                      nClosed),
                                  u"0");
    }
    // The mesh opened for read, read, and closed.
    bool Read(AcDbObjectId id, AcGePoint3dArray& points, int& m, int& n) {
        AcDbPolygonMesh* mesh = nullptr;
        EXPECT_EQ(acdbOpenObject(mesh, id, AcDb::kForRead), Acad::eOk);
        const bool read = ReadPolygonMesh(mesh, points, m, n);
        mesh->close();
        return read;
    }
    // The ids of the mesh's vertices in order.
    std::vector<AcDbObjectId> VertexIds(AcDbObjectId id) {
        AcDbEntity* mesh = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(mesh, id, AcDb::kForRead), Acad::eOk);
        AcDbObjectIterator* it = nullptr;
        if (auto* grid = dynamic_cast<AcDbPolygonMesh*>(mesh)) it = grid->vertexIterator();
        if (auto* faces = dynamic_cast<AcDbPolyFaceMesh*>(mesh)) it = faces->vertexIterator();
        std::vector<AcDbObjectId> ids;
        for (it->start(); !it->done(); it->step())
            ids.push_back(it->objectId());
        delete it;
        mesh->close();
        return ids;
    }
};

// Every combination of closed directions of a mesh of 3 x 4 vertices: the rows and the columns
// of the grid with the repeated points, as an independent walk over the grid gives them.
TEST_F(Meshes, APolygonMeshIsReadWithItsClosingRowAndColumn) {
    const struct {
        bool mClosed;
        bool nClosed;
        int m;
        int n;
    } cases[] = {
        {false, false, 3, 4}, {false, true, 3, 5}, {true, false, 4, 4}, {true, true, 4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mClosed ? "closed" : "open") + " in M, " +
                     (c.nClosed ? "closed" : "open") + " in N");
        const AcDbObjectId id = AddGrid(3, 4, c.mClosed, c.nClosed);
        AcGePoint3dArray points;
        points.append(AcGePoint3d(-1, -1, -1)); // read points are appended
        int m = 0, n = 0;
        ASSERT_TRUE(Read(id, points, m, n));
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(n, c.n);
        ASSERT_EQ(points.length(), 1 + c.m * c.n);
        for (int i = 0; i < c.m; ++i)
            for (int j = 0; j < c.n; ++j) {
                SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
                EXPECT_EQ(points[1 + i * c.n + j].distanceTo(GridPoint(i % 3, j % 4)), 0.0);
            }
    }
}

// A fitted surface is read as its fit vertices in rows of the N density; its control vertices
// are left out.
TEST_F(Meshes, AFittedSurfaceIsReadByItsDensities) {
    const AcDbObjectId id = AddGrid(2, 2, false, false);
    AcDbPolygonMesh* mesh = nullptr;
    ASSERT_EQ(acdbOpenObject(mesh, id, AcDb::kForWrite), Acad::eOk);
    mesh->setPolyMeshType(AcDb::kCubicSurfaceMesh);
    mesh->setMSurfaceDensity(2);
    mesh->setNSurfaceDensity(3);
    for (int k = 0; k < 6; ++k) {
        auto* fit = new AcDbPolygonMeshVertex(AcGePoint3d(k, 100, 0));
        fit->setVertexType(AcDb::k3dFitVertex);
        ASSERT_EQ(mesh->appendVertex(fit), Acad::eOk);
        fit->close();
    }
    mesh->makeNClosed();
    mesh->close();
    AcGePoint3dArray points;
    int m = 0, n = 0;
    ASSERT_TRUE(Read(id, points, m, n));
    EXPECT_EQ(m, 2);
    EXPECT_EQ(n, 4);
    ASSERT_EQ(points.length(), 8);
    const double xs[8] = {0, 1, 2, 0, 3, 4, 5, 3};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(points[k].x, xs[k]) << k;
}

// Whatever ends the read early, the iterator is deleted and every vertex closed (the session
// checks both).
TEST_F(Meshes, APolygonMeshThatCannotBeReadWholeReportsFailure) {
    const AcDbObjectId id = AddGrid(3, 4, true, true);
    const std::vector<AcDbObjectId> vertices = VertexIds(id);
    ASSERT_EQ(vertices.size(), 12u);
    const struct {
        const char* what;
        const char* fault;
        int held;   // a vertex open for write elsewhere, -1 for none
        int erased; // a vertex erased, -1 for none
    } cases[] = {
        {"a vertex that cannot be opened", nullptr, 5, -1},
        {"no vertex iterator", "no-iterator", -1, -1},
        {"a vertex erased", nullptr, -1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbEntity* held = nullptr;
        if (c.held >= 0) {
            ASSERT_EQ(acdbOpenAcDbEntity(held, vertices[c.held], AcDb::kForWrite), Acad::eOk);
        }
        if (c.erased >= 0) dbmodel::EraseEntity(vertices[c.erased]);
        if (c.fault) hostcore::SetFault(c.fault, true);
        AcGePoint3dArray points;
        int m = 0, n = 0;
        EXPECT_FALSE(Read(id, points, m, n));
        if (c.fault) hostcore::SetFault(c.fault, false);
        if (held) held->close();
    }
    AcGePoint3dArray points;
    int m = 0, n = 0;
    EXPECT_FALSE(ReadPolygonMesh(nullptr, points, m, n));
    // A fitted surface without its fit vertices, and one of no density, give no grid.
    const AcDbObjectId fitted = AddGrid(2, 2, false, false);
    AcDbPolygonMesh* mesh = nullptr;
    ASSERT_EQ(acdbOpenObject(mesh, fitted, AcDb::kForWrite), Acad::eOk);
    mesh->setPolyMeshType(AcDb::kQuadSurfaceMesh);
    EXPECT_FALSE(ReadPolygonMesh(mesh, points, m, n)) << "no density";
    mesh->setMSurfaceDensity(2);
    mesh->setNSurfaceDensity(2);
    EXPECT_FALSE(ReadPolygonMesh(mesh, points, m, n)) << "no fit vertices";
    mesh->close();
}

TEST_F(Meshes, APolyfaceMeshGivesItsVerticesAndFaceRecords) {
    auto* mesh = new AcDbPolyFaceMesh;
    for (int k = 0; k < 4; ++k)
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(k, k * k, 1)));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
    mesh->appendFaceRecord(new AcDbFaceRecord(1, 3, -4, 0));
    const AcDbObjectId id = dbmodel::AddEntity(mesh, u"0");
    const std::vector<AcDbObjectId> ids = VertexIds(id);
    AcDbPolyFaceMesh* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray faces;
    AcGePoint3dArray points;
    ASSERT_TRUE(ReadPolyFaceMesh(opened, faces, points));
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(points[3].y, 9.0);
    ASSERT_EQ(faces.length(), 2);
    EXPECT_EQ(faces[0], ids[4]);
    EXPECT_EQ(faces[1], ids[5]);

    AcDbEntity* held = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(held, ids[1], AcDb::kForWrite), Acad::eOk);
    EXPECT_FALSE(ReadPolyFaceMesh(opened, faces, points)) << "a vertex that cannot be opened";
    held->close();
    hostcore::SetFault("no-iterator", true);
    EXPECT_FALSE(ReadPolyFaceMesh(opened, faces, points));
    hostcore::SetFault("no-iterator", false);
    opened->close();
    EXPECT_FALSE(ReadPolyFaceMesh(nullptr, faces, points));
}

} // namespace
