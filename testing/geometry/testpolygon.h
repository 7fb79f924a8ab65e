// Test helper for polygons: the vertices as {number, X, Y, Z} values that tests compare with a
// table.
#pragma once

#include "ovpolygon.h"

#include <array>
#include <vector>

// number, X, Y, Z.
using Vertex = std::array<double, 4>;

inline std::vector<Vertex> VerticesOf(const OvPolygon& polygon) {
    std::vector<Vertex> vertices;
    const OvPointList& list = polygon.GetVertices();
    for (const OvPoint* p = list.First(); p; p = list.Next(p))
        vertices.push_back({double(p->GetNumber()), p->GetX(), p->GetY(), p->GetZ()});
    return vertices;
}
