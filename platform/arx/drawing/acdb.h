// Stand-in for the host API's database enumerations.
#pragma once

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
// A polygon mesh's surface: none, or one of the fitted surfaces (the numbers a file has).
enum PolyMeshType {
    kSimpleMesh = 0,
    kQuadSurfaceMesh = 5,
    kCubicSurfaceMesh = 6,
    kBezierSurfaceMesh = 8
};
// A polygon mesh's vertex: one of a simple mesh, a control vertex of a fitted surface, or a
// vertex of the fitted surface.
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
} // namespace AcDb
