#include "viewshapes.h"

#include <algorithm>
#include <cmath>

namespace cadsim {
namespace {

constexpr double kTurn = 2 * M_PI;

// The pieces of an arc of that angle (either sense).
int ArcShare(double angle) {
    return std::max(2, static_cast<int>(std::ceil(std::fabs(angle) / kTurn * kPiecesPerTurn)));
}

// The angle of the same direction in [0, 2pi). The direction comes from the sine and cosine of
// the angle itself: a remainder by the double nearest 2pi would be off by thousands of radians
// at 1e20.
double OneTurn(double angle) {
    const double a = std::atan2(std::sin(angle), std::cos(angle));
    return a < 0.0 ? a + kTurn : a;
}

// The arc's start in [0, 2pi) and its sweep counter-clockwise from there, in (0, 2pi]: a whole
// turn when both angles give one direction.
void Sweep(const AcDbArc& arc, double& from, double& sweep) {
    from = OneTurn(arc.startAngle());
    sweep = OneTurn(arc.endAngle()) - from;
    if (sweep <= 0.0) sweep += kTurn;
}

void CirclePoints(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                  double start, double sweep, std::vector<AcGePoint3d>& points) {
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(normal);
    const int pieces = ArcShare(sweep);
    points.clear();
    for (int i = 0; i <= pieces; ++i) {
        const double a = start + sweep * i / pieces;
        AcGeVector3d v(radius * std::cos(a), radius * std::sin(a), 0.0);
        points.push_back(center + v.transformBy(plane));
    }
}

// The arc from vertex a to vertex b whose bulge is the tangent of a quarter of its angle
// (counter-clockwise when positive): its angle, 0 when the chord has no length.
double BulgeAngle(const AcDbPolyline::Vertex& a, const AcDbPolyline::Vertex& b) {
    if (a.bulge == 0.0 || std::hypot(b.x - a.x, b.y - a.y) == 0.0) return 0.0;
    return 4.0 * std::atan(a.bulge);
}

// The inner points of the arc of a bulge.
void BulgePoints(const AcDbPolyline::Vertex& a, const AcDbPolyline::Vertex& b, double angle,
                 double z, std::vector<AcGePoint3d>& points) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
    // The centre lies off the chord's midpoint, to the left for a counter-clockwise arc.
    const double offset = radius * std::cos(angle / 2.0) * (angle > 0 ? 1.0 : -1.0);
    const double cx = (a.x + b.x) / 2 - dy / chord * offset;
    const double cy = (a.y + b.y) / 2 + dx / chord * offset;
    const double start = std::atan2(a.y - cy, a.x - cx);
    const int pieces = ArcShare(angle);
    for (int i = 1; i < pieces; ++i) {
        const double t = start + angle * i / pieces;
        points.emplace_back(cx + radius * std::cos(t), cy + radius * std::sin(t), z);
    }
}

size_t Segments(const AcDbPolyline& pl) {
    const size_t n = pl.vertices().size();
    return pl.isClosed() ? n : (n ? n - 1 : 0);
}

void FaceEdges(const AcDbPolyFaceMesh& mesh, std::vector<std::vector<AcGePoint3d>>& paths) {
    const std::vector<AcGePoint3d> vertices = mesh.vertexPositions();
    for (const AcDbFaceRecord* face : mesh.faceRecords()) {
        Adesk::Int16 corner[4] = {0, 0, 0, 0};
        Adesk::Boolean visible[4] = {false, false, false, false};
        int corners = 0;
        while (corners < 4 &&
               face->getVertexAt(static_cast<Adesk::UInt16>(corners), corner[corners]) ==
                   Acad::eOk &&
               corner[corners] != 0) {
            face->isEdgeVisibleAt(static_cast<Adesk::UInt16>(corners), visible[corners]);
            ++corners;
        }
        // Two corners have one edge between them, more have one to each next corner.
        const int edges = corners < 2 ? 0 : corners == 2 ? 1 : corners;
        for (int k = 0; k < edges; ++k) {
            const size_t from = static_cast<size_t>(corner[k]);
            const size_t to = static_cast<size_t>(corner[(k + 1) % corners]);
            if (visible[k] && from <= vertices.size() && to <= vertices.size())
                paths.push_back({vertices[from - 1], vertices[to - 1]});
        }
    }
}

void GridLines(const AcDbPolygonMesh& mesh, std::vector<std::vector<AcGePoint3d>>& paths) {
    std::vector<AcGePoint3d> grid;
    if (!mesh.gridPositions(grid)) return;
    const size_t m = static_cast<size_t>(mesh.mSize()), n = static_cast<size_t>(mesh.nSize());
    const auto line = [&](size_t count, bool closed, auto at) {
        std::vector<AcGePoint3d> path;
        for (size_t k = 0; k < count; ++k)
            path.push_back(at(k));
        if (closed && count > 1) path.push_back(at(0));
        paths.push_back(std::move(path));
    };
    for (size_t i = 0; i < m; ++i)
        line(n, mesh.isNClosed(), [&](size_t j) { return grid[i * n + j]; });
    for (size_t j = 0; j < n; ++j)
        line(m, mesh.isMClosed(), [&](size_t i) { return grid[i * n + j]; });
}

} // namespace

uint64_t ShapePieces(const AcDbEntity& e) {
    if (dynamic_cast<const AcDbPoint*>(&e) || dynamic_cast<const AcDbLine*>(&e) ||
        dynamic_cast<const AcDbText*>(&e))
        return 1;
    if (const auto* circle = dynamic_cast<const AcDbCircle*>(&e))
        return circle->radius() == 0.0 ? 0 : kPiecesPerTurn;
    if (const auto* arc = dynamic_cast<const AcDbArc*>(&e)) {
        double from = 0.0, sweep = 0.0;
        Sweep(*arc, from, sweep);
        return arc->radius() == 0.0 ? 0 : static_cast<uint64_t>(ArcShare(sweep));
    }
    if (const auto* pl = dynamic_cast<const AcDbPolyline*>(&e)) {
        const auto& v = pl->vertices();
        uint64_t pieces = 0;
        for (size_t i = 0; i < Segments(*pl); ++i) {
            const double angle = BulgeAngle(v[i], v[(i + 1) % v.size()]);
            pieces += angle == 0.0 ? 1 : static_cast<uint64_t>(ArcShare(angle));
        }
        return v.empty() ? 0 : std::max<uint64_t>(pieces, 1);
    }
    if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e)) {
        const size_t n = p3->points().size() + (p3->isClosed() && !p3->points().empty());
        return n == 0 ? 0 : std::max<uint64_t>(n - 1, 1);
    }
    std::vector<std::vector<AcGePoint3d>> paths;
    MeshPaths(e, paths);
    uint64_t pieces = 0;
    for (const std::vector<AcGePoint3d>& path : paths)
        pieces += std::max<uint64_t>(path.size(), 2) - 1;
    return pieces;
}

void CirclePoints(const AcDbCircle& circle, std::vector<AcGePoint3d>& points) {
    CirclePoints(circle.center(), circle.normal(), circle.radius(), 0.0, kTurn, points);
}

void ArcPoints(const AcDbArc& arc, std::vector<AcGePoint3d>& points) {
    double from = 0.0, sweep = 0.0;
    Sweep(arc, from, sweep);
    CirclePoints(arc.center(), arc.normal(), arc.radius(), from, sweep, points);
}

// In the polyline's plane, then in world coordinates.
void PolylinePoints(const AcDbPolyline& pl, std::vector<AcGePoint3d>& points) {
    const auto& v = pl.vertices();
    points.clear();
    if (v.empty()) return;
    points.emplace_back(v[0].x, v[0].y, pl.elevation());
    for (size_t i = 0; i < Segments(pl); ++i) {
        const auto& a = v[i];
        const auto& b = v[(i + 1) % v.size()];
        if (const double angle = BulgeAngle(a, b); angle != 0.0)
            BulgePoints(a, b, angle, pl.elevation(), points);
        points.emplace_back(b.x, b.y, pl.elevation());
    }
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(pl.normal());
    for (AcGePoint3d& p : points)
        p.transformBy(plane);
}

void PolylinePoints(const AcDb3dPolyline& p3, std::vector<AcGePoint3d>& points) {
    points = p3.points();
    if (p3.isClosed() && !points.empty()) points.push_back(points.front());
}

void MeshPaths(const AcDbEntity& entity, std::vector<std::vector<AcGePoint3d>>& paths) {
    paths.clear();
    if (const auto* faces = dynamic_cast<const AcDbPolyFaceMesh*>(&entity))
        FaceEdges(*faces, paths);
    if (const auto* grid = dynamic_cast<const AcDbPolygonMesh*>(&entity)) GridLines(*grid, paths);
}

} // namespace cadsim
