// Stand-in for the host's entity classes: point, line, lightweight (2D) polyline, 3D
// polyline, circle, arc, text, block reference, and the polyface and polygon meshes with their
// vertices. Each moves correctly under a 4 x 4 matrix: planar entities keep their plane normal
// (the object coordinate system of the host's arbitrary-axis rule) and circles, arcs, texts and
// block references scale uniformly; a mesh moves its vertices with it.
#pragma once

#include "adesk.h"
#include "dbmain.h"
#include "dbsymtb.h"
#include "gept3dar.h"

class AcDbPoint : public AcDbEntity {
public:
    AcDbPoint() = default;
    explicit AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
    const char* className() const override { return "AcDbPoint"; }
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    AcGePoint3d m_position;
};

class AcDbLine : public AcDbEntity {
public:
    AcDbLine() = default;
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
    const char* className() const override { return "AcDbLine"; }
    AcGePoint3d startPoint() const { return m_start; }
    AcGePoint3d endPoint() const { return m_end; }
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
};

// A polyline in a plane: 2D vertices in its object coordinate system, at an elevation along
// the normal, with a bulge per vertex (the tangent of a quarter of the arc's angle, positive
// counter-clockwise about the normal).
class AcDbPolyline : public AcDbEntity {
public:
    struct Vertex {
        double x;
        double y;
        double bulge;
    };
    const char* className() const override { return "AcDbPolyline"; }
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    void addVertex(double x, double y, double bulge = 0.0) { m_vertices.push_back({x, y, bulge}); }
    unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
    // A vertex in world coordinates; eInvalidIndex beyond the vertices.
    Acad::ErrorStatus getPointAt(unsigned index, AcGePoint3d& point) const;
    double elevation() const { return m_elevation; }
    void setElevation(double z) { m_elevation = z; }
    AcGeVector3d normal() const { return m_normal; }
    void setNormal(const AcGeVector3d& n) { m_normal = n.normal(); }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    std::vector<Vertex> m_vertices;
    double m_elevation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    bool m_closed = false;
};

// A polyline through points in world coordinates.
class AcDb3dPolyline : public AcDbEntity {
public:
    const char* className() const override { return "AcDb3dPolyline"; }
    const std::vector<AcGePoint3d>& points() const { return m_points; }
    void appendVertex(const AcGePoint3d& p) { m_points.push_back(p); }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    std::vector<AcGePoint3d> m_points;
    bool m_closed = false;
};

class AcDbCircle : public AcDbEntity {
public:
    AcDbCircle() = default;
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
        : m_center(center), m_normal(normal.normal()), m_radius(radius) {}
    const char* className() const override { return "AcDbCircle"; }
    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    double radius() const { return m_radius; }

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
};

// An arc counter-clockwise about its normal from the start angle to the end angle, both
// measured in its object coordinate system.
class AcDbArc : public AcDbEntity {
public:
    AcDbArc() = default;
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle)
        : m_center(center), m_normal(normal.normal()), m_radius(radius), m_start(startAngle),
          m_end(endAngle) {}
    const char* className() const override { return "AcDbArc"; }
    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    double radius() const { return m_radius; }
    double startAngle() const { return m_start; }
    double endAngle() const { return m_end; }
    AcGePoint3d startPoint() const { return pointAt(m_start); }
    AcGePoint3d endPoint() const { return pointAt(m_end); }

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    AcGePoint3d pointAt(double angle) const;
    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
    double m_start = 0.0;
    double m_end = 0.0;
};

// A single-line text at a position (world coordinates) with height and rotation in its plane,
// in a text style at a width factor, aligned to its alignment point (world coordinates) by its
// horizontal and vertical modes; at the left of its base line (both modes 0) the alignment
// point is the position.
class AcDbText : public AcDbEntity {
public:
    AcDbText() = default;
    AcDbText(const AcGePoint3d& position, const ACHAR* text, double height = 2.5,
             double rotation = 0.0);
    const char* className() const override { return "AcDbText"; }
    AcGePoint3d position() const { return m_position; }
    double height() const { return m_height; }
    double rotation() const { return m_rotation; }
    AcGeVector3d normal() const { return m_normal; }
    void setNormal(const AcGeVector3d& n) { m_normal = n.normal(); }
    const std::u16string& text() const { return m_text; }
    // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit; 0 base line, 1 bottom, 2 middle,
    // 3 top. Kept as set (16 bits), whatever the number.
    int horizontalMode() const { return m_horizontalMode; }
    int verticalMode() const { return m_verticalMode; }
    void setHorizontalMode(int mode) { m_horizontalMode = static_cast<int16_t>(mode); }
    void setVerticalMode(int mode) { m_verticalMode = static_cast<int16_t>(mode); }
    AcGePoint3d alignmentPoint() const { return m_alignment; }
    void setAlignmentPoint(const AcGePoint3d& p) { m_alignment = p; }
    // The width factor (1 for the font's own width) and the style; a null style is "Standard".
    double widthFactor() const { return m_widthFactor; }
    void setWidthFactor(double factor) { m_widthFactor = factor; }
    AcDbObjectId textStyle() const { return m_style; }
    void setTextStyle(AcDbObjectId style) { m_style = style; }
    // 2 backwards, 4 upside down, as a file has them (16 bits).
    int textGenerationFlags() const { return m_generation; }
    void setTextGenerationFlags(int flags) { m_generation = static_cast<int16_t>(flags); }

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    AcGePoint3d m_position;
    AcGePoint3d m_alignment;
    double m_height = 2.5;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcDbObjectId m_style;
    std::u16string m_text;
    int16_t m_horizontalMode = 0; // as wide as the groups of a file
    int16_t m_verticalMode = 0;
    int16_t m_generation = 0;
};

// An insertion of a block definition: position, scale factors, rotation and normal.
class AcDbBlockReference : public AcDbEntity {
public:
    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
        : m_position(position), m_block(block) {}
    const char* className() const override { return "AcDbBlockReference"; }
    AcDbObjectId blockTableRecord() const { return m_block; }
    // eSelfReference for a layout (model or paper space), which no reference may insert.
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);
    AcGePoint3d position() const { return m_position; }
    AcGeVector3d scaleFactors() const { return m_scale; }
    void setScaleFactors(const AcGeVector3d& s) { m_scale = s; }
    double rotation() const { return m_rotation; }
    void setRotation(double r) { m_rotation = r; }
    AcGeVector3d normal() const { return m_normal; }
    void setNormal(const AcGeVector3d& n) { m_normal = n.normal(); }
    // Block coordinates to world coordinates: T(position) W(normal) Rz(rotation) S(scale)
    // T(-origin of the block).
    AcGeMatrix3d blockTransform() const;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    AcGePoint3d m_position;
    AcDbObjectId m_block;
    AcGeVector3d m_scale{1.0, 1.0, 1.0};
    double m_rotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

namespace dbmodel {
class OwnedVertices;
}

// An iterator over the vertices of a polyline or mesh, a heap object the caller deletes
// (counted, dbmodel.h). It gives their ids, the vertices that are not erased unless asked for;
// the vertices of a mesh outside a database have no ids, so it gives none of them.
class AcDbObjectIterator : private dbmodel::IdCursor {
public:
    using IdCursor::done;
    void start(bool atEnd = false) { IdCursor::start(!atEnd, true); }
    void step(bool backwards = false, bool skipErasedEntities = true) {
        IdCursor::step(!backwards, skipErasedEntities);
    }
    // The id at the position; null when done.
    AcDbObjectId objectId() const { return current(); }

private:
    friend class dbmodel::OwnedVertices;
    AcDbObjectIterator(AcDbDatabase* database, std::vector<AcDbObjectId> ids)
        : IdCursor(database, std::move(ids)) {
        IdCursor::start(true, true);
    }
};

// A vertex: an entity that its polyline or mesh owns, at a position in world coordinates
// (a face record has none of its own and stays at the origin).
class AcDbVertex : public AcDbEntity {
public:
    // Host side: whether it moves with its owner (not a face record).
    virtual bool hasPosition() const { return true; }
    AcGePoint3d hostPosition() const { return m_position; }

protected:
    AcDbVertex() = default;
    explicit AcDbVertex(const AcGePoint3d& position) : m_position(position) {}
    Acad::ErrorStatus setVertexPosition(const AcGePoint3d& position);
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
    friend class dbmodel::OwnedVertices;
    AcGePoint3d m_position;
};

class AcDbPolyFaceMeshVertex : public AcDbVertex {
public:
    AcDbPolyFaceMeshVertex() = default;
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : AcDbVertex(position) {}
    const char* className() const override { return "AcDbPolyFaceMeshVertex"; }
    AcGePoint3d position() const { return hostPosition(); }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position) {
        return setVertexPosition(position);
    }
};

// A face of a polyface mesh: up to four vertices by their number in the mesh (1 for the first,
// 0 for none), and whether the edge from each of them to the next is visible.
class AcDbFaceRecord : public AcDbVertex {
public:
    AcDbFaceRecord() = default;
    // A negative number makes the edge that starts at that vertex invisible.
    AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);
    const char* className() const override { return "AcDbFaceRecord"; }
    bool hasPosition() const override { return false; }
    // eInvalidIndex for a corner beyond 3; the number is then 0.
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vertexIndex) const;
    // eInvalidIndex for a corner beyond 3, eInvalidInput for a negative number.
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexIndex);
    Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const;
    Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 faceIndex);
    Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 faceIndex);

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d&) override { return Acad::eOk; }

private:
    Acad::ErrorStatus setEdge(Adesk::UInt16 faceIndex, bool visible);
    Adesk::Int16 m_vertices[4] = {0, 0, 0, 0};
    bool m_visible[4] = {true, true, true, true};
};

class AcDbPolygonMeshVertex : public AcDbVertex {
public:
    AcDbPolygonMeshVertex() = default;
    explicit AcDbPolygonMeshVertex(const AcGePoint3d& position) : AcDbVertex(position) {}
    const char* className() const override { return "AcDbPolygonMeshVertex"; }
    AcGePoint3d position() const { return hostPosition(); }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position) {
        return setVertexPosition(position);
    }
    AcDb::Vertex3dType vertexType() const { return m_type; }
    // Host side: the kind the host gave the vertex (a file has it).
    void setVertexType(AcDb::Vertex3dType type) { m_type = type; }

private:
    AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
};

namespace dbmodel {
// The vertices an entity owns: it holds them itself until it becomes resident, then they are
// objects of its drawing (owned by it) that it names by id. Erased vertices are left out of
// everything but the iterator that asks for them.
class OwnedVertices {
public:
    // Takes the vertex: eNullEntityPointer for null, eAlreadyInDb for a resident one. The owner
    // checks that it is open for write. A resident owner makes the vertex resident (then open
    // for write: the caller closes it); else the owner keeps it (the caller must not close it).
    Acad::ErrorStatus append(AcDbObject& owner, AcDbVertex* vertex);
    void madeResident(AcDbObject& owner);
    // The vertices not erased, in order.
    std::vector<const AcDbVertex*> live(const AcDbObject& owner) const;
    // An iterator over their ids; null (and eOutOfMemory) for the "no-iterator" failure.
    AcDbObjectIterator* iterator(const AcDbObject& owner) const;
    // Moves every vertex with a position, all or none: eWasOpenForRead or eWasOpenForWrite when
    // one is open elsewhere, eInvalidInput when a moved one is not finite.
    Acad::ErrorStatus transformBy(const AcDbObject& owner, const AcGeMatrix3d& m);

private:
    std::vector<AcDbVertex*> all(const AcDbObject& owner) const;
    std::vector<std::unique_ptr<AcDbVertex>> m_pending;
    std::vector<AcDbObjectId> m_ids;
};
} // namespace dbmodel

// A mesh of faces of three or four vertices: its vertices, then its face records, each face
// naming its vertices by their number (vertices and faces not erased, counted from 1).
class AcDbPolyFaceMesh : public AcDbEntity {
public:
    const char* className() const override { return "AcDbPolyFaceMesh"; }
    // The mesh must be open for write; see OwnedVertices::append for what becomes of the
    // vertex.
    Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
    Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
    Adesk::Int16 numVertices() const;
    Adesk::Int16 numFaces() const;
    // Its vertices then its face records; null without one.
    AcDbObjectIterator* vertexIterator() const { return m_vertices.iterator(*this); }

    // Host side: the positions of the vertices and the face records, in order.
    std::vector<AcGePoint3d> vertexPositions() const;
    std::vector<const AcDbFaceRecord*> faceRecords() const;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;
    void subMadeResident() override { m_vertices.madeResident(*this); }

private:
    dbmodel::OwnedVertices m_vertices;
};

// A mesh of M x N vertices in rows of N, open or closed in each direction, optionally with a
// fitted surface of its surface densities (the host keeps the fitted surface's vertices as
// they come, after the control vertices, and fits none itself).
class AcDbPolygonMesh : public AcDbEntity {
public:
    AcDbPolygonMesh() = default;
    // A mesh of simple vertices at the points, in rows of nSize.
    AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                    const AcGePoint3dArray& vertices, Adesk::Boolean isMClosed = Adesk::kTrue,
                    Adesk::Boolean isNClosed = Adesk::kTrue);
    const char* className() const override { return "AcDbPolygonMesh"; }

    AcDb::PolyMeshType polyMeshType() const { return m_type; }
    Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type);
    // Sizes and densities are 1 or more (eInvalidInput otherwise); densities 0 while none set.
    Adesk::Int16 mSize() const { return m_m; }
    Adesk::Int16 nSize() const { return m_n; }
    Acad::ErrorStatus setMSize(Adesk::Int16 size);
    Acad::ErrorStatus setNSize(Adesk::Int16 size);
    Adesk::Int16 mSurfaceDensity() const { return m_mDensity; }
    Adesk::Int16 nSurfaceDensity() const { return m_nDensity; }
    Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 density);
    Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 density);
    Adesk::Boolean isMClosed() const { return m_mClosed; }
    Adesk::Boolean isNClosed() const { return m_nClosed; }
    Acad::ErrorStatus makeMClosed() { return setClosed(m_mClosed, true); }
    Acad::ErrorStatus makeMOpen() { return setClosed(m_mClosed, false); }
    Acad::ErrorStatus makeNClosed() { return setClosed(m_nClosed, true); }
    Acad::ErrorStatus makeNOpen() { return setClosed(m_nClosed, false); }
    // The mesh must be open for write; see OwnedVertices::append.
    Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* vertex);
    AcDbObjectIterator* vertexIterator() const { return m_vertices.iterator(*this); }

    // Host side: the vertices not erased, in order.
    std::vector<const AcDbPolygonMeshVertex*> meshVertices() const;
    // The positions of the M x N grid: the simple or control vertices; false when they are not
    // M x N.
    bool gridPositions(std::vector<AcGePoint3d>& points) const;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;
    void subMadeResident() override { m_vertices.madeResident(*this); }

private:
    Acad::ErrorStatus setClosed(bool& flag, bool closed);
    Acad::ErrorStatus setCount(Adesk::Int16& count, Adesk::Int16 value);
    dbmodel::OwnedVertices m_vertices;
    AcDb::PolyMeshType m_type = AcDb::kSimpleMesh;
    Adesk::Int16 m_m = 0;
    Adesk::Int16 m_n = 0;
    Adesk::Int16 m_mDensity = 0;
    Adesk::Int16 m_nDensity = 0;
    bool m_mClosed = false;
    bool m_nClosed = false;
};
