/*
 * Walks a mesh through its vertex iterator, opening one vertex or face at a time and closing it
 * before the next step. Results go to the end of the caller's arrays, which are not cleared,
 * neither at the start nor after a failure.
 */
#include "acdbmeshes.h"

#include <memory>

bool ReadPolyFaceMesh(const AcDbPolyFaceMesh* mesh, AcDbObjectIdArray& faces,
                      AcGePoint3dArray& points) {
    const std::unique_ptr<AcDbObjectIterator> it(mesh ? mesh->vertexIterator() : nullptr);
    if (!it) return false;
    for (it->start(); !it->done(); it->step()) {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, it->objectId(), AcDb::kForRead) != Acad::eOk) return false;
        if (dynamic_cast<const AcDbFaceRecord*>(object)) faces.append(it->objectId());
        if (const auto* vertex = dynamic_cast<const AcDbPolyFaceMeshVertex*>(object))
            points.append(vertex->position());
        object->close();
    }
    return true;
}

bool ReadPolygonMesh(const AcDbPolygonMesh* mesh, AcGePoint3dArray& points, int& m, int& n) {
    const std::unique_ptr<AcDbObjectIterator> it(mesh ? mesh->vertexIterator() : nullptr);
    if (!it) return false;
    const bool simple = mesh->polyMeshType() == AcDb::kSimpleMesh;
    // Both sizes are written before the later checks, so they may have changed even when the
    // result is false.
    m = simple ? mesh->mSize() : mesh->mSurfaceDensity();
    n = simple ? mesh->nSize() : mesh->nSurfaceDensity();
    if (m < 1 || n < 1) return false;
    const int first = points.length();
    int read = 0;
    for (it->start(); !it->done(); it->step()) {
        AcDbPolygonMeshVertex* vertex = nullptr;
        if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) return false;
        const bool taken = simple || vertex->vertexType() == AcDb::k3dFitVertex;
        if (taken) points.append(vertex->position());
        vertex->close();
        // Only vertices taken are counted. With n = 4 a row is complete at 4, 8 and 12.
        if (!taken || ++read % n != 0) continue;
        if (mesh->isNClosed()) points.append(points[points.length() - n]);
    }
    // Compared before m and n grow, as repeated points are not counted in read.
    if (read != m * n) return false;
    if (mesh->isNClosed()) ++n;
    if (mesh->isMClosed()) {
        ++m;
        // n already includes the closing column: an open 3 x 4 grid closed both ways holds 15
        // points here and gets 5 more.
        for (int i = 0; i < n; ++i)
            points.append(points[first + i]);
    }
    return true;
}
