// OvPolygon: a closed polygon of measured points, a vertex list of whole point records with a
// bounding box kept beside it; its area, centroid and perimeter, whether a point lies inside,
// and its vertices read and written in the point-file columns of its type. Also the segment
// crossing test on point rectangles read as segments.
//
// The polygon is closed implicitly: the last vertex connects back to the first. Its type
// decides the vertex columns, the axes of the box test and the inside test:
//   0  X, Y                  (9, 10)          box X, Y      full inside test
//   1  number, X, Y          (1, 9, 10)       box X, Y      full inside test
//   2  X, Y, Z               (9, 10, 11)      box X, Y, Z   the box decides
//   3  number, X, Y, Z       (1, 9, 10, 11)   box X, Y, Z   the box decides
// Any other type has no columns: its box test is false, Read refuses it and Write keeps the
// vertex list's current format. The vertex operations keep the box around the X, Y and Z of
// all vertices. Area and inside test use X and Y only and work on coordinate differences, so
// they keep their precision at survey coordinates.
#pragma once

#include "ovobject.h"
#include "ovpoint.h"
#include "ovpointlist.h"

#include <iosfwd>

class OvPointRect;
class OvReaderObject;

class OvPolygon : public LinkHdl {
public:
    static constexpr int TypeXY = 0;
    static constexpr int TypeNumberXY = 1;
    static constexpr int TypeXYZ = 2;
    static constexpr int TypeNumberXYZ = 3;

    // Empty, both box corners OvPoint(0, 0, 0, 0, 0).
    explicit OvPolygon(int type);
    // SetRectangle(p1, p2) on the empty polygon.
    OvPolygon(const OvPoint& p1, const OvPoint& p2, int type);
    // AddVertex for every point of the list, in list order.
    OvPolygon(const OvPointList& list, int type);
    // Type 0, SetRectangle of the rectangle's two corners.
    explicit OvPolygon(const OvPointRect& rect);
    // Type, box and a copy of every vertex (not the vertex list's format).
    OvPolygon(const OvPolygon& other);
    // The same into this polygon, whose vertices are replaced; assigning a polygon to itself
    // changes nothing.
    OvPolygon& operator=(const OvPolygon& other);
    virtual ~OvPolygon();

    int GetType() const { return m_type; }
    const OvPointList& GetVertices() const { return m_vertices; }
    const OvPoint& GetBoxMin() const { return m_boxMin; }
    const OvPoint& GetBoxMax() const { return m_boxMax; }

    // Per axis X, Y, Z: the min moves down to p, the max up to p.
    void ExtendBox(const OvPoint& p);
    // Both corners the first vertex (whole record), then extended by every vertex; without a
    // vertex the box stays.
    void RecalcBox();
    // Appends a copy of p; the first vertex becomes both box corners (whole record), a later
    // one extends the box. Returns true.
    bool AddVertex(const OvPoint& p);
    // AddVertex for every point of the list; a null list adds nothing. Returns true.
    bool AddVertices(const OvPointList* list);
    // Box from p1 to p2 (spanning both on X, Y and Z), then four new vertices at Z 0 appended
    // counter-clockwise from (min X, min Y), and every vertex renumbered 1, 2, 3, ... from the
    // first. Vertices already there stay.
    void SetRectangle(const OvPoint& p1, const OvPoint& p2);

    // Whether p lies in the box on the axes of the type's box test, bounds included; false
    // for an unknown type.
    bool BoxContains(const OvPoint& p) const;
    // The enclosed area by X and Y (either orientation); -1.0 with fewer than 3 vertices.
    double GetArea() const;
    // The mean X, Y, Z of the vertices as OvPoint(0, X, Y, Z, 0); (0, 0, 0) without a vertex.
    void GetCentroid(OvPoint& centroid) const;
    // The sum of the 3D edge lengths; the closing edge from the last vertex back to the first
    // only when closed, with more than 2 vertices and the first and last not equal in X, Y and
    // Z. -1.0 with fewer than 2 vertices.
    double GetPerimeter(bool closed) const;
    // Whether p lies inside. Outside the box: false; types 2 and 3, and a polygon without a
    // vertex: the box decides. Otherwise by counting the edges (a, b) with (a.Y > p.Y) !=
    // (b.Y > p.Y) whose X at p.Y is at least p.X: inside when the count is odd. A null pointer
    // is outside.
    bool Contains(const OvPoint& p) const;
    bool Contains(const OvPoint* p) const;

    // Reads the vertex data at the reader's current token as a point file is read, one vertex
    // a line in the type's columns, until a token that is no number (handed back to the reader)
    // or the end of the file. Two points stand for a rectangle (SetRectangle); one or more
    // others become the vertices, the box spanning them; with none the vertices are gone and
    // the box stays. True. A vertex cut short by the end of the file is not taken and is
    // recorded in the reader's errors, as in point files. A vertex cut short by a token that
    // is no number, and a fault of the tokenizer inside the data (an invalid number, an
    // unterminated string, a stream error), is thrown on, for the reader to record, after the
    // vertices read before it are taken. An unknown type is refused: false, nothing read and
    // nothing changed.
    bool Read(OvReaderObject& reader);
    // Gives the vertex list the type's columns (it keeps them), then writes the vertices as a
    // point file: one a line, NewLine between two, numbers in the "C" form whatever the
    // locale. A value the columns cannot hold fails the stream (see OvPointList::Write).
    std::ostream& Write(std::ostream& out);
    // Reads the two box corners, min first, each as X, Y, into the corners' X and Y; the token
    // behind them is handed back to the reader. A malformed corner throws the tokenizer's status
    // with the box as it was. True.
    bool ReadBox(OvReaderObject& reader);
    // Writes the two box corners, min first, each as X, Y, NewLine between them.
    std::ostream& WriteBox(std::ostream& out) const;

    // The column format of a type's vertices; null for an unknown type.
    static const OvPointFormat* VertexFormat(int type);

private:
    // Takes the points of a read as the vertices (rectangle or polygon).
    void TakeReadPoints(const OvPointList& points);

    int m_type;
    OvPoint m_boxMin;
    OvPoint m_boxMax;
    OvPointList m_vertices;
};

// The orientation of three points by their X and Y, by the rule of Ccw in ov3dmath.h.
int Ccw(const OvPoint& p0, const OvPoint& p1, const OvPoint& p2);

// Whether the segments from min corner to max corner of the two rectangles (each first put
// through OvPointRect::OrderCorners) cross; touching ends and collinear overlaps count.
bool SegmentsIntersect(const OvPointRect& a, const OvPointRect& b);
