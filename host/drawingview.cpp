#include "drawingview.h"

#include "dbents.h"
#include "dbsymtb.h"

#include <algorithm>
#include <cmath>

namespace cadsim {
namespace {

// Pieces per full turn of a circle.
constexpr int kPiecesPerTurn = 96;
// Block references inside block references are followed this deep.
constexpr int kMaxNesting = 16;

// What an entity inside a block reference takes from it.
struct Context {
    AcGeMatrix3d toWorld;
    const AcDbLayerTableRecord* layer = nullptr; // the reference's layer, null in model space
    bool zeroHidden = false;                     // the reference's layer is off
    int color = 7;                               // the reference's colour, for colour by block
    int depth = 0;
};

class Collector {
public:
    explicit Collector(const AcDbDatabase& db) : m_db(db) {}

    void Block(const AcDbBlockTableRecord& block, const Context& context) {
        for (const AcDbObjectId& id : block.entityIds()) {
            const auto* e = dynamic_cast<const AcDbEntity*>(m_db.objectAt(id));
            if (e && !e->isErased()) Entity(*e, context);
        }
    }

    DrawingView Take() { return std::move(m_view); }

private:
    // A frozen layer hides everything on it; a layer that is off hides its entities, but a block
    // reference on it still shows what its block has on other layers. Inside a block, layer "0"
    // stands for the reference's layer.
    void Entity(const AcDbEntity& e, const Context& context) {
        const auto* own = dynamic_cast<const AcDbLayerTableRecord*>(m_db.objectAt(e.layerId()));
        const bool onZero = own && own->name() == u"0" && context.layer;
        const AcDbLayerTableRecord* layer = onZero ? context.layer : own;
        if ((onZero && context.zeroHidden) || (layer && layer->isFrozen())) return;
        const bool off = layer && layer->isOff();
        int color = e.colorIndex();
        if (color == 256) color = layer ? layer->colorIndex() : 7;
        if (color == 0) color = context.color;
        if (const auto* b = dynamic_cast<const AcDbBlockReference*>(&e)) {
            const auto* block =
                dynamic_cast<const AcDbBlockTableRecord*>(m_db.objectAt(b->blockTableRecord()));
            if (!block || context.depth >= kMaxNesting) return;
            Block(*block, Context{context.toWorld * b->blockTransform(), layer, off, color,
                                  context.depth + 1});
            return;
        }
        if (!off) Shape(e, AciColor(color), context.toWorld);
    }

    void Shape(const AcDbEntity& e, const ViewColor& c, const AcGeMatrix3d& m) {
        if (const auto* p = dynamic_cast<const AcDbPoint*>(&e)) {
            Add(ViewItem::Dot, c, {p->position()}, m);
        } else if (const auto* l = dynamic_cast<const AcDbLine*>(&e)) {
            Add(ViewItem::Path, c, {l->startPoint(), l->endPoint()}, m);
        } else if (const auto* circle = dynamic_cast<const AcDbCircle*>(&e)) {
            Add(ViewItem::Path, c,
                ArcPoints(circle->center(), circle->normal(), circle->radius(), 0.0, 2 * M_PI), m);
        } else if (const auto* arc = dynamic_cast<const AcDbArc*>(&e)) {
            double end = arc->endAngle();
            while (end <= arc->startAngle())
                end += 2 * M_PI;
            Add(ViewItem::Path, c,
                ArcPoints(arc->center(), arc->normal(), arc->radius(), arc->startAngle(), end), m);
        } else if (const auto* pl = dynamic_cast<const AcDbPolyline*>(&e)) {
            Add(ViewItem::Path, c, PolylinePoints(*pl), m);
        } else if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e)) {
            std::vector<AcGePoint3d> points = p3->points();
            if (p3->isClosed() && !points.empty()) points.push_back(points.front());
            Add(ViewItem::Path, c, points, m);
        } else if (const auto* t = dynamic_cast<const AcDbText*>(&e)) {
            Text(*t, c, m);
        }
    }

    static std::vector<AcGePoint3d> ArcPoints(const AcGePoint3d& center, const AcGeVector3d& normal,
                                              double radius, double start, double end) {
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(normal);
        const int pieces =
            std::max(2, static_cast<int>(std::ceil((end - start) / (2 * M_PI) * kPiecesPerTurn)));
        std::vector<AcGePoint3d> points;
        for (int i = 0; i <= pieces; ++i) {
            const double a = start + (end - start) * i / pieces;
            AcGeVector3d v(radius * std::cos(a), radius * std::sin(a), 0.0);
            points.push_back(center + v.transformBy(plane));
        }
        return points;
    }

    // The vertices in the polyline's plane, with the arc of each bulge, in world coordinates.
    static std::vector<AcGePoint3d> PolylinePoints(const AcDbPolyline& pl) {
        const auto& v = pl.vertices();
        std::vector<AcGePoint3d> points;
        const size_t n = v.size();
        const size_t segments = pl.isClosed() ? n : (n ? n - 1 : 0);
        if (n) points.emplace_back(v[0].x, v[0].y, pl.elevation());
        for (size_t i = 0; i < segments; ++i) {
            const auto& a = v[i];
            const auto& b = v[(i + 1) % n];
            if (a.bulge != 0.0) BulgePoints(a.x, a.y, b.x, b.y, a.bulge, pl.elevation(), points);
            points.emplace_back(b.x, b.y, pl.elevation());
        }
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(pl.normal());
        for (AcGePoint3d& p : points)
            p.transformBy(plane);
        return points;
    }

    // The inner points of the arc from (ax, ay) to (bx, by) whose bulge is the tangent of a
    // quarter of its angle (counter-clockwise when positive).
    static void BulgePoints(double ax, double ay, double bx, double by, double bulge, double z,
                            std::vector<AcGePoint3d>& points) {
        const double angle = 4.0 * std::atan(bulge);
        const double dx = bx - ax, dy = by - ay;
        const double chord = std::hypot(dx, dy);
        if (chord == 0.0) return;
        const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
        // The centre lies off the chord's midpoint, to the left for a counter-clockwise arc.
        const double offset = radius * std::cos(angle / 2.0) * (angle > 0 ? 1.0 : -1.0);
        const double cx = (ax + bx) / 2 - dy / chord * offset;
        const double cy = (ay + by) / 2 + dx / chord * offset;
        const double start = std::atan2(ay - cy, ax - cx);
        const int pieces = std::max(
            2, static_cast<int>(std::ceil(std::fabs(angle) / (2 * M_PI) * kPiecesPerTurn)));
        for (int i = 1; i < pieces; ++i) {
            const double a = start + angle * i / pieces;
            points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a), z);
        }
    }

    void Text(const AcDbText& t, const ViewColor& c, const AcGeMatrix3d& m) {
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(t.normal());
        AcGeVector3d along(std::cos(t.rotation()), std::sin(t.rotation()), 0.0);
        AcGeVector3d up(-std::sin(t.rotation()), std::cos(t.rotation()), 0.0);
        along.transformBy(plane).transformBy(m);
        up.transformBy(plane).transformBy(m);
        ViewItem item;
        item.kind = ViewItem::Label;
        item.color = c;
        AcGePoint3d p = t.position();
        p.transformBy(m);
        item.points.push_back({p.x, p.y});
        item.text = t.text();
        item.along = {along.x * t.height(), along.y * t.height()};
        item.up = {up.x * t.height(), up.y * t.height()};
        // The extents take in the base line's end, at an average character width.
        const double length = 0.6 * t.height() * static_cast<double>(t.text().size());
        Extend(p.x + along.x * length, p.y + along.y * length);
        Extend(p.x + up.x * t.height(), p.y + up.y * t.height());
        Push(std::move(item));
    }

    void Add(ViewItem::Kind kind, const ViewColor& c, std::vector<AcGePoint3d> points,
             const AcGeMatrix3d& m) {
        ViewItem item;
        item.kind = kind;
        item.color = c;
        for (AcGePoint3d& p : points) {
            p.transformBy(m);
            item.points.push_back({p.x, p.y});
        }
        Push(std::move(item));
    }

    void Push(ViewItem item) {
        for (const ViewPoint& p : item.points)
            Extend(p.x, p.y);
        m_view.items.push_back(std::move(item));
    }

    void Extend(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!m_extended) {
            m_view.minX = m_view.maxX = x;
            m_view.minY = m_view.maxY = y;
            m_extended = true;
            return;
        }
        m_view.minX = std::min(m_view.minX, x);
        m_view.maxX = std::max(m_view.maxX, x);
        m_view.minY = std::min(m_view.minY, y);
        m_view.maxY = std::max(m_view.maxY, y);
    }

    const AcDbDatabase& m_db;
    DrawingView m_view;
    bool m_extended = false;
};

ViewColor Rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// The standard colours from 10 to 249: 24 hues 15 degrees apart, each in five brightnesses,
// at full saturation (even indexes) and at half (odd).
ViewColor HueColor(int index) {
    static constexpr double kValues[] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const double hue = (index - 10) / 10 * 15.0;
    const double value = kValues[(index % 10) / 2];
    const double saturation = index % 2 ? 0.5 : 1.0;
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 60.0, 6.0);
        return value * (1.0 - saturation * std::max(0.0, std::min({k, 4.0 - k, 1.0})));
    };
    return {channel(5.0), channel(3.0), channel(1.0)};
}

} // namespace

ViewColor AciColor(int index) {
    static const ViewColor kFirst[] = {
        Rgb(0, 0, 0),   Rgb(255, 0, 0),   Rgb(255, 255, 0), Rgb(0, 255, 0),     Rgb(0, 255, 255),
        Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(0, 0, 0),     Rgb(128, 128, 128), Rgb(192, 192, 192)};
    if (index >= 1 && index <= 9) return kFirst[index];
    if (index >= 10 && index <= 249) return HueColor(index);
    if (index >= 250 && index <= 255) {
        const int gray = 51 + (index - 250) * 204 / 5;
        return Rgb(gray, gray, gray);
    }
    return kFirst[7];
}

DrawingView ViewOfModelSpace(const AcDbDatabase& db) {
    Collector collector(db);
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    AcDbObjectId id;
    if (table && table->getAt(ACDB_MODEL_SPACE, id) == Acad::eOk)
        if (const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(id)))
            collector.Block(*block, Context{});
    return collector.Take();
}

} // namespace cadsim
