// The straight pieces that the drawing view (drawingview.h) draws a curve with, and how many an
// entity gives: both from one rule, so that the view's count of pieces is what a walk draws.
//
// A full turn has kPiecesPerTurn pieces, an arc or a polyline's arc segment its share of them
// (at least 2). An arc's angles are reduced to one turn before its points are made (the drawing
// keeps them as read), so that any angle, 1e20 as well, gives a sweep of at most a turn. The
// points are in world coordinates, not yet flattened.
#pragma once

#include "dbents.h"

#include <cstdint>
#include <vector>

namespace cadsim {

constexpr int kPiecesPerTurn = 96;

// The pieces the entity draws by itself: 1 for a point, a line or a text, a circle's
// kPiecesPerTurn, an arc's share, a polyline's segments (an arc segment its share, a polyline of
// one vertex 1), the pieces of a mesh's paths; 0 for a circle or an arc of radius 0, a polyline
// without vertices and any other kind (a block reference draws what its block does).
uint64_t ShapePieces(const AcDbEntity& entity);

// The points of a circle's or arc's pieces, replacing those in `points`.
void CirclePoints(const AcDbCircle& circle, std::vector<AcGePoint3d>& points);
void ArcPoints(const AcDbArc& arc, std::vector<AcGePoint3d>& points);
// The vertices of a polyline with the arc of each bulge, closed when it is, replacing those in
// `points`.
void PolylinePoints(const AcDbPolyline& polyline, std::vector<AcGePoint3d>& points);
void PolylinePoints(const AcDb3dPolyline& polyline, std::vector<AcGePoint3d>& points);
// The paths of a mesh, replacing those in `paths`: each visible edge of a polyface mesh's faces
// (an edge to a vertex the mesh does not have left out, a face of fewer than two vertices none),
// the rows and then the columns of a polygon mesh's grid, closed where it is closed (none for a
// grid that its vertices do not fill); none for any other entity.
void MeshPaths(const AcDbEntity& entity, std::vector<std::vector<AcGePoint3d>>& paths);

} // namespace cadsim
