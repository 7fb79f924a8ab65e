// Stand-in for the host's entity classes: point, line, lightweight (2D) polyline, 3D
// polyline, circle, arc, text and block reference. Each moves correctly under a 4 x 4
// matrix: planar entities keep their plane normal (the object coordinate system of the host's
// arbitrary-axis rule) and circles, arcs, texts and block references scale uniformly.
#pragma once

#include "dbmain.h"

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
