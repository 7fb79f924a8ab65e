// Polyface and polygon meshes, their vertices and the vertices' iterator.
#include "dbents.h"
#include "dbmodel.h"

#include <cmath>

namespace {

// False if a coordinate is NaN or infinite. The transformations below use it to refuse a matrix
// that would push a vertex out of range.
bool Finite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Vertices

Acad::ErrorStatus AcDbVertex::setVertexPosition(const AcGePoint3d& position) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbVertex::subTransformBy(const AcGeMatrix3d& m) {
    // transformBy changes its point in place, so it runs on a copy; when the result is not finite,
    // m_position keeps its old value.
    AcGePoint3d p = m_position;
    if (!Finite(p.transformBy(m))) return Acad::eInvalidInput;
    m_position = p;
    return Acad::eOk;
}

AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2,
                               Adesk::Int16 vtx3) {
    // A negative index marks the edge as invisible: -3 is stored as vertex 3 with m_visible false,
    // 3 as vertex 3 with m_visible true. A 0 is stored as 0 and counts as visible.
    const Adesk::Int16 given[4] = {vtx0, vtx1, vtx2, vtx3};
    for (int i = 0; i < 4; ++i) {
        m_vertices[i] = static_cast<Adesk::Int16>(given[i] < 0 ? -given[i] : given[i]);
        m_visible[i] = given[i] >= 0;
    }
}

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 faceIndex,
                                              Adesk::Int16& vertexIndex) const {
    // The output is set before the index check, so a caller that ignores the error reads 0. The
    // returned index carries no sign; visibility comes from isEdgeVisibleAt.
    vertexIndex = 0;
    if (faceIndex > 3) return Acad::eInvalidIndex;
    vertexIndex = m_vertices[faceIndex];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexIndex) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (faceIndex > 3) return Acad::eInvalidIndex;
    // Unlike the constructor, this does not read a negative value as a hidden edge. Visibility
    // stays as it was and is changed through the makeEdge methods.
    if (vertexIndex < 0) return Acad::eInvalidInput;
    m_vertices[faceIndex] = vertexIndex;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 faceIndex,
                                                  Adesk::Boolean& visible) const {
    visible = false;
    if (faceIndex > 3) return Acad::eInvalidIndex;
    visible = m_visible[faceIndex];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 faceIndex) {
    return setEdge(faceIndex, true);
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 faceIndex) {
    return setEdge(faceIndex, false);
}

// Shared by makeEdgeVisibleAt and makeEdgeInvisibleAt, so both check write access first and then
// the slot range 0 to 3.
Acad::ErrorStatus AcDbFaceRecord::setEdge(Adesk::UInt16 faceIndex, bool visible) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (faceIndex > 3) return Acad::eInvalidIndex;
    m_visible[faceIndex] = visible;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// The vertices a mesh owns

namespace dbmodel {

// Vertices live in one of two places. While the owner has no id, they wait in m_pending, which
// owns them; once it has one, they go straight into its database and only their ids are kept. On
// an error nothing is taken over and the vertex stays with the caller.
Acad::ErrorStatus OwnedVertices::append(AcDbObject& owner, AcDbVertex* vertex) {
    if (!vertex) return Acad::eNullEntityPointer;
    if (!vertex->objectId().isNull()) return Acad::eAlreadyInDb;
    if (owner.objectId().isNull()) {
        m_pending.emplace_back(vertex);
        return Acad::eOk;
    }
    m_ids.push_back(owner.database()->addObject(vertex, owner.objectId()));
    return Acad::eOk;
}

// Moves the waiting vertices into the database in the order they were appended. The owner must
// already have its id and database, because both are used for each vertex.
void OwnedVertices::madeResident(AcDbObject& owner) {
    for (std::unique_ptr<AcDbVertex>& vertex : m_pending) {
        // release must come before clear below; otherwise m_pending would delete an object that
        // the database now holds.
        AcDbVertex* v = vertex.release();
        m_ids.push_back(owner.database()->addObject(v, owner.objectId()));
        // Closed here, whereas append leaves a vertex open when it adds it to a resident owner.
        // transformBy refuses vertices that are still open.
        v->close();
    }
    m_pending.clear();
}

// Returns erased vertices too; live filters them out. For an owner outside the database m_ids is
// empty, so its database pointer is not touched.
std::vector<AcDbVertex*> OwnedVertices::all(const AcDbObject& owner) const {
    std::vector<AcDbVertex*> vertices;
    for (const std::unique_ptr<AcDbVertex>& v : m_pending)
        vertices.push_back(v.get());
    for (const AcDbObjectId& id : m_ids)
        if (auto* v = dynamic_cast<AcDbVertex*>(owner.database()->objectAt(id)))
            vertices.push_back(v);
    return vertices;
}

std::vector<const AcDbVertex*> OwnedVertices::live(const AcDbObject& owner) const {
    std::vector<const AcDbVertex*> vertices;
    for (const AcDbVertex* v : all(owner))
        if (!v->isErased()) vertices.push_back(v);
    return vertices;
}

// Walks m_ids only, so vertices still waiting in m_pending are not visited. The result is a new
// object for the caller to delete, or null when the NoIterator fault is on.
AcDbObjectIterator* OwnedVertices::iterator(const AcDbObject& owner) const {
    if (IsFaultOn(Fault::NoIterator)) return nullptr;
    return new AcDbObjectIterator(owner.database(), m_ids);
}

Acad::ErrorStatus OwnedVertices::transformBy(const AcDbObject& owner, const AcGeMatrix3d& m) {
    // Works in two passes: the first checks each vertex and computes its new position, the second
    // writes. An error therefore leaves the whole mesh unmoved. Erased vertices are included, so
    // they stay in line with the mesh.
    const std::vector<AcDbVertex*> vertices = all(owner);
    std::vector<AcGePoint3d> moved;
    for (const AcDbVertex* v : vertices) {
        if (v->isWriteEnabled()) return Acad::eWasOpenForWrite;
        if (v->isReadEnabled()) return Acad::eWasOpenForRead;
        AcGePoint3d p = v->m_position;
        // For a vertex without a position the && stops before transformBy, so p is still the old
        // value. It is pushed all the same, because the second pass pairs vertices and moved by
        // index.
        if (v->hasPosition() && !Finite(p.transformBy(m))) return Acad::eInvalidInput;
        moved.push_back(p);
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i]->m_position = moved[i];
    return Acad::eOk;
}

} // namespace dbmodel

// ---------------------------------------------------------------------------------------------
// Polyface meshes

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    return m_vertices.append(*this, vertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    return m_vertices.append(*this, face);
}

// Builds the full position list on each call, so a loop should keep the result. Erased vertices
// are not counted.
Adesk::Int16 AcDbPolyFaceMesh::numVertices() const {
    return static_cast<Adesk::Int16>(vertexPositions().size());
}

Adesk::Int16 AcDbPolyFaceMesh::numFaces() const {
    return static_cast<Adesk::Int16>(faceRecords().size());
}

std::vector<AcGePoint3d> AcDbPolyFaceMesh::vertexPositions() const {
    std::vector<AcGePoint3d> points;
    for (const AcDbVertex* v : m_vertices.live(*this))
        if (v->hasPosition()) points.push_back(v->hostPosition());
    return points;
}

// Face records share m_vertices with the position vertices and are told apart by their type. Their
// order is the order of appending.
std::vector<const AcDbFaceRecord*> AcDbPolyFaceMesh::faceRecords() const {
    std::vector<const AcDbFaceRecord*> faces;
    for (const AcDbVertex* v : m_vertices.live(*this))
        if (const auto* face = dynamic_cast<const AcDbFaceRecord*>(v)) faces.push_back(face);
    return faces;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subTransformBy(const AcGeMatrix3d& m) {
    return m_vertices.transformBy(*this, m);
}

// ---------------------------------------------------------------------------------------------
// Polygon meshes

AcDbPolygonMesh::AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                                 const AcGePoint3dArray& vertices, Adesk::Boolean isMClosed,
                                 Adesk::Boolean isNClosed)
    : m_type(type), m_m(mSize), m_n(nSize), m_mClosed(isMClosed), m_nClosed(isNClosed) {
    // During construction the mesh has no id, so append puts each new vertex into m_pending, which
    // then owns it. The number of vertices is not compared with the sizes here; gridPositions does
    // that.
    for (int i = 0; i < vertices.length(); ++i)
        m_vertices.append(*this, new AcDbPolygonMeshVertex(vertices[i]));
}

Acad::ErrorStatus AcDbPolygonMesh::setPolyMeshType(AcDb::PolyMeshType type) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    // A value outside the four enumerators, such as one cast from an integer, matches no case and
    // ends in eInvalidInput with m_type unchanged.
    switch (type) {
    case AcDb::kSimpleMesh:
    case AcDb::kQuadSurfaceMesh:
    case AcDb::kCubicSurfaceMesh:
    case AcDb::kBezierSurfaceMesh:
        m_type = type;
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

// The setters for sizes and densities pass their own member as count, so they share the write
// check and the minimum of 1. A refused value leaves the member as it was.
Acad::ErrorStatus AcDbPolygonMesh::setCount(Adesk::Int16& count, Adesk::Int16 value) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (value < 1) return Acad::eInvalidInput;
    count = value;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::setMSize(Adesk::Int16 size) {
    return setCount(m_m, size);
}
Acad::ErrorStatus AcDbPolygonMesh::setNSize(Adesk::Int16 size) {
    return setCount(m_n, size);
}
Acad::ErrorStatus AcDbPolygonMesh::setMSurfaceDensity(Adesk::Int16 density) {
    return setCount(m_mDensity, density);
}
Acad::ErrorStatus AcDbPolygonMesh::setNSurfaceDensity(Adesk::Int16 density) {
    return setCount(m_nDensity, density);
}

Acad::ErrorStatus AcDbPolygonMesh::setClosed(bool& flag, bool closed) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    flag = closed;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* vertex) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    return m_vertices.append(*this, vertex);
}

std::vector<const AcDbPolygonMeshVertex*> AcDbPolygonMesh::meshVertices() const {
    std::vector<const AcDbPolygonMeshVertex*> vertices;
    for (const AcDbVertex* v : m_vertices.live(*this))
        if (const auto* mv = dynamic_cast<const AcDbPolygonMeshVertex*>(v)) vertices.push_back(mv);
    return vertices;
}

// Fit vertices are left out, so a 4 x 3 mesh needs exactly 12 other vertices, however many fit
// vertices it has. points is filled even when the result is false.
bool AcDbPolygonMesh::gridPositions(std::vector<AcGePoint3d>& points) const {
    points.clear();
    for (const AcDbPolygonMeshVertex* v : meshVertices())
        if (v->vertexType() != AcDb::k3dFitVertex) points.push_back(v->position());
    // The signs are tested first because a negative size cast to size_t would become a huge
    // number. The cast also makes the product a size_t.
    return m_m > 0 && m_n > 0 && points.size() == static_cast<size_t>(m_m) * m_n;
}

Acad::ErrorStatus AcDbPolygonMesh::subTransformBy(const AcGeMatrix3d& m) {
    return m_vertices.transformBy(*this, m);
}
