#include "dbents.h"

#include "dbmodel.h"
#include "dbsymtb.h"

#include <cmath>

namespace {

// The linear part of a matrix that keeps circles circular: a rotation, possibly mirrored,
// times a uniform scale s; sign is -1 for a mirror.
struct Similarity {
    double s;
    double sign;
};

bool SimilarityOf(const AcGeMatrix3d& m, Similarity& similarity) {
    double s = 0.0;
    if (!m.isUniScaledOrtho(&s)) return false;
    similarity = {s, m.det() < 0.0 ? -1.0 : 1.0};
    return true;
}

// The normal of a plane after the matrix, so that a counter-clockwise turn about the old
// normal stays counter-clockwise about the new one for what the plane holds.
AcGeVector3d MovedNormal(const AcGeVector3d& normal, const AcGeMatrix3d& m,
                         const Similarity& similarity) {
    AcGeVector3d n = normal;
    n.transformBy(m);
    return (n * similarity.sign).normal();
}

// The angle of a world direction in the plane of a normal, measured from the plane's x axis.
double AngleInPlane(const AcGeVector3d& direction, const AcGeVector3d& normal) {
    AcGeVector3d d = direction;
    d.transformBy(AcGeMatrix3d::worldToPlane(normal));
    return std::atan2(d.y, d.x);
}

// The world direction of an angle in the plane of a normal.
AcGeVector3d DirectionInPlane(double angle, const AcGeVector3d& normal) {
    AcGeVector3d d(std::cos(angle), std::sin(angle), 0.0);
    return d.transformBy(AcGeMatrix3d::planeToWorld(normal));
}

bool Finite(double v) {
    return std::isfinite(v);
}
bool Finite(const AcGePoint3d& p) {
    return Finite(p.x) && Finite(p.y) && Finite(p.z);
}
bool Finite(const AcGeVector3d& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
template <class... Rest> bool Finite(const auto& first, const Rest&... rest) {
    return Finite(first) && (Finite(rest) && ...);
}

// A moved entity whose numbers are not all finite refuses the matrix: nothing has changed.
constexpr Acad::ErrorStatus kNotFinite = Acad::eInvalidInput;

} // namespace

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& m) {
    AcGePoint3d position = m_position;
    if (!Finite(position.transformBy(m))) return kNotFinite;
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_start = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_end = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& m) {
    AcGePoint3d start = m_start, end = m_end;
    if (!Finite(start.transformBy(m), end.transformBy(m))) return kNotFinite;
    m_start = start;
    m_end = end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned index, AcGePoint3d& point) const {
    if (index >= m_vertices.size()) return Acad::eInvalidIndex;
    point = AcGePoint3d(m_vertices[index].x, m_vertices[index].y, m_elevation);
    point.transformBy(AcGeMatrix3d::planeToWorld(m_normal));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& m) {
    // Any affine matrix keeps the polyline in a plane; arcs stay arcs only under a similarity.
    Similarity similarity;
    bool hasArcs = false;
    for (const Vertex& v : m_vertices)
        hasArcs = hasArcs || v.bulge != 0.0;
    if (hasArcs && !SimilarityOf(m, similarity)) return Acad::eCannotScaleNonUniformly;
    // The new normal: the cross product of two moved in-plane axes keeps its meaning for any
    // non-singular matrix.
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    AcGeVector3d ax(toWorld(0, 0), toWorld(1, 0), toWorld(2, 0));
    AcGeVector3d ay(toWorld(0, 1), toWorld(1, 1), toWorld(2, 1));
    ax.transformBy(m);
    ay.transformBy(m);
    const AcGeVector3d normal = ax.crossProduct(ay).normal();
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    std::vector<Vertex> vertices = m_vertices;
    double elevation = m_elevation;
    for (size_t i = 0; i < vertices.size(); ++i) {
        AcGePoint3d p;
        getPointAt(static_cast<unsigned>(i), p);
        p.transformBy(m).transformBy(toPlane);
        if (!Finite(p)) return kNotFinite;
        vertices[i].x = p.x;
        vertices[i].y = p.y;
        elevation = p.z;
    }
    if (vertices.empty()) {
        AcGePoint3d p(0.0, 0.0, m_elevation);
        p.transformBy(toWorld).transformBy(m).transformBy(toPlane);
        elevation = p.z;
    }
    if (!Finite(normal, elevation)) return kNotFinite;
    // The plane's coordinates keep their orientation about the normal of the moved axes, so
    // the bulges stay as they are, also under a mirror.
    m_vertices = std::move(vertices);
    m_normal = normal;
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& m) {
    std::vector<AcGePoint3d> points = m_points;
    for (AcGePoint3d& p : points)
        if (!Finite(p.transformBy(m))) return kNotFinite;
    m_points = std::move(points);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& m) {
    Similarity similarity;
    if (!SimilarityOf(m, similarity)) return Acad::eCannotScaleNonUniformly;
    AcGePoint3d center = m_center;
    const AcGeVector3d normal = MovedNormal(m_normal, m, similarity);
    const double radius = m_radius * similarity.s;
    if (!Finite(center.transformBy(m), normal, radius)) return kNotFinite;
    m_center = center;
    m_normal = normal;
    m_radius = radius;
    return Acad::eOk;
}

AcGePoint3d AcDbArc::pointAt(double angle) const {
    return m_center + DirectionInPlane(angle, m_normal) * m_radius;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& m) {
    Similarity similarity;
    if (!SimilarityOf(m, similarity)) return Acad::eCannotScaleNonUniformly;
    AcGeVector3d start = DirectionInPlane(m_start, m_normal);
    AcGeVector3d end = DirectionInPlane(m_end, m_normal);
    start.transformBy(m);
    end.transformBy(m);
    AcGePoint3d center = m_center;
    const AcGeVector3d normal = MovedNormal(m_normal, m, similarity);
    const double radius = m_radius * similarity.s;
    const double startAngle = AngleInPlane(start, normal), endAngle = AngleInPlane(end, normal);
    if (!Finite(center.transformBy(m), normal, radius, startAngle, endAngle)) return kNotFinite;
    m_center = center;
    m_normal = normal;
    m_radius = radius;
    m_start = startAngle;
    m_end = endAngle;
    return Acad::eOk;
}

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, double height, double rotation)
    : m_position(position), m_alignment(position), m_height(height), m_rotation(rotation),
      m_text(text ? text : u"") {}

Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& m) {
    Similarity similarity;
    if (!SimilarityOf(m, similarity)) return Acad::eCannotScaleNonUniformly;
    AcGeVector3d direction = DirectionInPlane(m_rotation, m_normal);
    direction.transformBy(m);
    AcGePoint3d position = m_position, alignment = m_alignment;
    const AcGeVector3d normal = MovedNormal(m_normal, m, similarity);
    const double height = m_height * similarity.s;
    const double rotation = AngleInPlane(direction, normal);
    if (!Finite(position.transformBy(m), alignment.transformBy(m), normal, height, rotation))
        return kNotFinite;
    m_position = position;
    m_alignment = alignment;
    m_normal = normal;
    m_height = height;
    m_rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    const auto* record =
        block.database()
            ? dynamic_cast<const AcDbBlockTableRecord*>(block.database()->objectAt(block))
            : nullptr;
    if (record && record->isLayout()) return Acad::eSelfReference;
    m_block = block;
    return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
    AcGePoint3d origin;
    AcDbDatabase* db = database() ? database() : dbmodel::WorkingDatabase();
    if (db)
        if (const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(db->objectAt(m_block)))
            origin = block->origin();
    AcGeMatrix3d scale;
    scale(0, 0) = m_scale.x;
    scale(1, 1) = m_scale.y;
    scale(2, 2) = m_scale.z;
    return AcGeMatrix3d::translation(m_position.asVector()) * AcGeMatrix3d::planeToWorld(m_normal) *
           AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
           AcGeMatrix3d::translation(-origin.asVector());
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& m) {
    // With a similarity the moved insertion keeps its form: the x direction of the block turns
    // with the matrix, the scales grow by s, and a mirror flips the normal and the z scale.
    Similarity similarity;
    if (!SimilarityOf(m, similarity)) return Acad::eCannotScaleNonUniformly;
    AcGeVector3d direction = DirectionInPlane(m_rotation, m_normal);
    direction.transformBy(m);
    AcGePoint3d position = m_position;
    const AcGeVector3d normal = MovedNormal(m_normal, m, similarity);
    const double rotation = AngleInPlane(direction, normal);
    const AcGeVector3d scale(m_scale.x * similarity.s, m_scale.y * similarity.s,
                             m_scale.z * similarity.s * similarity.sign);
    if (!Finite(position.transformBy(m), normal, rotation, scale)) return kNotFinite;
    m_position = position;
    m_normal = normal;
    m_rotation = rotation;
    m_scale = scale;
    return Acad::eOk;
}
