/*
 * Keeps a vertex list and a bounding box in step and answers geometric questions from the two. The
 * other constructors, apart from the copy constructor, delegate to the one taking a type, so the
 * box has defined corners before SetRectangle or AddVertices fills the polygon. Contains asks
 * BoxContains first, and for the types with a full inside test it then counts edges with
 * RayCrosses. The box is stored, not derived on demand, so it can be wider than the vertices until
 * RecalcBox is called. SegmentsIntersect shares no state with the class and decides by the signs
 * of Ccw.
 */
#include "ovpolygon.h"

#include "ov3dmath.h"
#include "ovmeanpoint3d.h"
#include "ovpointrect.h"

#include <cmath>

namespace {

bool HasFullInsideTest(int type) {
    return type == OvPolygon::TypeXY || type == OvPolygon::TypeNumberXY;
}

// No type satisfies both this and HasFullInsideTest; a type that satisfies neither is unknown,
// which is how BoxContains recognises it.
bool HasBoxTestOnZ(int type) {
    return type == OvPolygon::TypeXYZ || type == OvPolygon::TypeNumberXYZ;
}

// Whether the ray from p to the right crosses the edge from a to b: the edge straddles the
// horizontal through p (one end above it, the other not) and meets it at or right of p. The
// comparison works on differences to a, which keep their digits at survey coordinates.
bool RayCrosses(const OvPoint& a, const OvPoint& b, const OvPoint& p) {
    // Horizontal edges leave here too, since both ends compare alike, so the division below never
    // has a zero divisor.
    if ((a.GetY() > p.GetY()) == (b.GetY() > p.GetY())) return false;
    const double crossingX = (p.GetY() - a.GetY()) * (b.GetX() - a.GetX()) / (b.GetY() - a.GetY());
    return p.GetX() - a.GetX() <= crossingX;
}

} // namespace

OvPolygon::OvPolygon(int type) : m_type(type), m_boxMin(0), m_boxMax(0) {}

OvPolygon::OvPolygon(const OvPoint& p1, const OvPoint& p2, int type) : OvPolygon(type) {
    SetRectangle(p1, p2);
}

OvPolygon::OvPolygon(const OvPointList& list, int type) : OvPolygon(type) {
    AddVertices(&list);
}

OvPolygon::OvPolygon(const OvPointRect& rect) : OvPolygon(TypeXY) {
    SetRectangle(rect.MinCorner(), rect.MaxCorner());
}

OvPolygon::OvPolygon(const OvPolygon& other)
    : LinkHdl(other), m_type(other.m_type), m_boxMin(other.m_boxMin), m_boxMax(other.m_boxMax) {
    other.m_vertices.CopyTo(&m_vertices);
}

OvPolygon& OvPolygon::operator=(const OvPolygon& other) {
    // Emptying the own list first would lose the vertices that are to be copied.
    if (&other == this) return *this;
    m_type = other.m_type;
    m_boxMin = other.m_boxMin;
    m_boxMax = other.m_boxMax;
    m_vertices.DeleteAll();
    other.m_vertices.CopyTo(&m_vertices);
    return *this;
}

OvPolygon::~OvPolygon() = default;

// Can only widen the box. Both sides are tested independently, without else, because SetRectangle
// calls this while min and max may still be the wrong way round.
void OvPolygon::ExtendBox(const OvPoint& p) {
    if (p.GetX() < m_boxMin.GetX()) m_boxMin.SetX(p.GetX());
    if (p.GetX() > m_boxMax.GetX()) m_boxMax.SetX(p.GetX());
    if (p.GetY() < m_boxMin.GetY()) m_boxMin.SetY(p.GetY());
    if (p.GetY() > m_boxMax.GetY()) m_boxMax.SetY(p.GetY());
    if (p.GetZ() < m_boxMin.GetZ()) m_boxMin.SetZ(p.GetZ());
    if (p.GetZ() > m_boxMax.GetZ()) m_boxMax.SetZ(p.GetZ());
}

// Starts again from the first vertex, so this can shrink a box that ExtendBox has widened beyond
// the vertices.
void OvPolygon::RecalcBox() {
    const OvPoint* first = m_vertices.First();
    if (!first) return;
    m_boxMin = m_boxMax = *first;
    for (const OvPoint* v = first; v; v = m_vertices.Next(v))
        ExtendBox(*v);
}

bool OvPolygon::AddVertex(const OvPoint& p) {
    // The test has to come before the append. Afterwards the list is never empty, and a first
    // vertex at (5, 5, 5) would merely stretch the initial box at the origin instead of replacing
    // it.
    if (m_vertices.IsEmpty())
        m_boxMin = m_boxMax = p;
    else
        ExtendBox(p);
    m_vertices.AddCopy(p);
    return true;
}

bool OvPolygon::AddVertices(const OvPointList* list) {
    if (!list) return true;
    for (const OvPoint* p = list->First(); p; p = list->Next(p))
        AddVertex(*p);
    return true;
}

void OvPolygon::SetRectangle(const OvPoint& p1, const OvPoint& p2) {
    // The corners may be mixed up here; the two calls below sort them per axis. With p1 = (3, 4)
    // and p2 = (1, 2) the box starts as min (3, 4), max (1, 2); extending by p1 lifts max to (3,
    // 4), extending by p2 lowers min to (1, 2).
    m_boxMin = p1;
    m_boxMax = p2;
    ExtendBox(p1);
    ExtendBox(p2);
    const double minX = m_boxMin.GetX(), minY = m_boxMin.GetY();
    const double maxX = m_boxMax.GetX(), maxY = m_boxMax.GetY();
    m_vertices.AddCopy(OvPoint(0, minX, minY, 0.0, 0));
    m_vertices.AddCopy(OvPoint(0, maxX, minY, 0.0, 0));
    m_vertices.AddCopy(OvPoint(0, maxX, maxY, 0.0, 0));
    m_vertices.AddCopy(OvPoint(0, minX, maxY, 0.0, 0));
    m_vertices.Renumber(1, nullptr, 1);
}

bool OvPolygon::BoxContains(const OvPoint& p) const {
    // Refuses unknown types, so that the code below may take every type that is not tested on Z
    // for an X, Y type.
    if (!HasFullInsideTest(m_type) && !HasBoxTestOnZ(m_type)) return false;
    const bool inXY = IsInRange(p.GetX(), m_boxMin.GetX(), m_boxMax.GetX()) &&
                      IsInRange(p.GetY(), m_boxMin.GetY(), m_boxMax.GetY());
    if (!HasBoxTestOnZ(m_type)) return inXY;
    return inXY && IsInRange(p.GetZ(), m_boxMin.GetZ(), m_boxMax.GetZ());
}

double OvPolygon::GetArea() const {
    if (m_vertices.Count() < 3) return -1.0;
    // The trapezoid sum of the edges, with Y taken relative to the first vertex: the sum is the
    // same for any shift of Y, and the small differences keep their digits.
    const OvPoint* first = m_vertices.First();
    const double y0 = first->GetY();
    double sum = 0.0;
    for (const OvPoint* a = first; a; a = m_vertices.Next(a)) {
        const OvPoint* next = m_vertices.Next(a);
        const OvPoint* b = next ? next : first;
        // A counter-clockwise outline gives a negative sum, a clockwise one a positive sum. In the
        // unit square from (0, 0) only the top edge contributes: (1 + 1) * (0 - 1) * 0.5 = -1,
        // hence area 1.
        sum += ((b->GetY() - y0) + (a->GetY() - y0)) * (b->GetX() - a->GetX()) * 0.5;
    }
    return std::fabs(sum);
}

void OvPolygon::GetCentroid(OvPoint& centroid) const {
    OvMeanPoint3d mean;
    // Each vertex weighs the same, whatever the edge lengths, so a first vertex repeated at the
    // end counts twice.
    for (const OvPoint* v = m_vertices.First(); v; v = m_vertices.Next(v))
        mean.Add(v->GetX(), v->GetY(), v->GetZ());
    centroid = OvPoint(0, mean.GetX(), mean.GetY(), mean.GetZ(), 0);
}

double OvPolygon::GetPerimeter(bool closed) const {
    const int count = m_vertices.Count();
    if (count < 2) return -1.0;
    const OvPoint* first = m_vertices.First();
    const OvPoint* last = m_vertices.Last();
    double sum = 0.0;
    // Stopping at the last vertex guarantees that Next(a) in the body has a successor to give. At
    // least two vertices are present here, so the loop runs at least once.
    for (const OvPoint* a = first; a != last; a = m_vertices.Next(a))
        sum += a->Distance(*m_vertices.Next(a));
    // With two vertices the closing edge would run back along the one already measured, so (0, 0)
    // to (3, 4) stays 5 and does not become 10.
    if (closed && count > 2 && !first->EqualXYZ(*last)) sum += last->Distance(*first);
    return sum;
}

bool OvPolygon::Contains(const OvPoint& p) const {
    if (!BoxContains(p)) return false;
    if (!HasFullInsideTest(m_type)) return true;
    const OvPoint* first = m_vertices.First();
    if (!first) return true;
    bool inside = false;
    for (const OvPoint* a = first; a; a = m_vertices.Next(a)) {
        const OvPoint* next = m_vertices.Next(a);
        // The last vertex is paired with the first, which closes the outline. Each crossing flips
        // the state, so an odd number of them ends as inside.
        if (RayCrosses(*a, next ? *next : *first, p)) inside = !inside;
    }
    return inside;
}

bool OvPolygon::Contains(const OvPoint* p) const {
    return p && Contains(*p);
}

int Ccw(const OvPoint& p0, const OvPoint& p1, const OvPoint& p2) {
    return CcwOfDifferences(p1.GetX() - p0.GetX(), p1.GetY() - p0.GetY(), p2.GetX() - p0.GetX(),
                            p2.GetY() - p0.GetY());
}

bool SegmentsIntersect(const OvPointRect& a, const OvPointRect& b) {
    // Works on copies, because OrderCorners changes the rectangle it is called on.
    OvPointRect s = a, t = b;
    s.OrderCorners();
    t.OrderCorners();
    const int c1 = Ccw(s.MinCorner(), s.MaxCorner(), t.MaxCorner());
    const int c2 = Ccw(s.MinCorner(), s.MaxCorner(), t.MinCorner());
    // Equal non-zero signs put both ends of t on the same side of s, which rules out a crossing.
    // For s from (0, 0) to (2, 0) and t from (0, 1) to (2, 1) both signs are 1. The second pair
    // asks the same with the roles swapped; both must pass.
    if (c1 * c2 > 0) return false;
    const int c3 = Ccw(t.MinCorner(), t.MaxCorner(), s.MaxCorner());
    const int c4 = Ccw(t.MinCorner(), t.MaxCorner(), s.MinCorner());
    return c3 * c4 <= 0;
}
