#include "drawingview.h"

#include "dxftext.h"
#include "viewshapes.h"

#include "dbents.h"
#include "dbsymtb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cadsim {
namespace {

uint64_t Plus(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

// What an entity inside a block reference takes from it.
struct Context {
    AcGeMatrix3d toWorld;
    const AcDbLayerTableRecord* layer = nullptr; // the reference's layer, null in model space
    bool zeroHidden = false;                     // the reference's layer is off
    int color = 7;                               // the reference's colour, for colour by block
    int depth = 0;
};

// How an entity shows: the layer it counts on and its colour index; false when it is hidden.
// A frozen layer hides everything on it; a layer that is off hides its entities, but a block
// reference on it still shows what its block has on other layers. Inside a block, layer "0"
// stands for the reference's layer.
struct Shown {
    const AcDbLayerTableRecord* layer = nullptr;
    bool off = false;
    int color = 7;
};

bool Resolve(const AcDbDatabase& db, const AcDbEntity& e, const Context& context, Shown& shown) {
    const auto* own = dynamic_cast<const AcDbLayerTableRecord*>(db.objectAt(e.layerId()));
    const bool onZero = own && own->name() == u"0" && context.layer;
    shown.layer = onZero ? context.layer : own;
    if ((onZero && context.zeroHidden) || (shown.layer && shown.layer->isFrozen())) return false;
    shown.off = shown.layer && shown.layer->isOff();
    shown.color = e.colorIndex();
    if (shown.color == 256) shown.color = shown.layer ? shown.layer->colorIndex() : 7;
    if (shown.color == 0) shown.color = context.color;
    return true;
}

const AcDbBlockTableRecord* BlockOf(const AcDbDatabase& db, AcDbObjectId id) {
    return dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(id));
}

template <class Visit> void ForEachEntity(const AcDbDatabase& db, AcDbObjectId block, Visit visit) {
    const AcDbBlockTableRecord* record = BlockOf(db, block);
    if (!record) return;
    for (const AcDbObjectId& id : record->entityIds()) {
        const auto* e = dynamic_cast<const AcDbEntity*>(db.objectAt(id));
        if (e && !e->isErased()) visit(*e);
    }
}

} // namespace

// Walks a block's entities to the sink, one reusable item at a time.
class ViewWalker {
public:
    ViewWalker(const DrawingView& view, ViewSink& sink)
        : m_view(view), m_db(view.m_db), m_sink(sink) {}

    void Block(AcDbObjectId block, const Context& context) {
        ForEachEntity(m_db, block, [&](const AcDbEntity& e) { Entity(e, context); });
    }

private:
    void Entity(const AcDbEntity& e, const Context& context) {
        Shown shown;
        if (!Resolve(m_db, e, context, shown)) return;
        if (const auto* b = dynamic_cast<const AcDbBlockReference*>(&e)) {
            if (!BlockOf(m_db, b->blockTableRecord()) || context.depth >= kMaxNesting) return;
            // A reference that draws nothing is not walked: the walk's work stays bounded by
            // the pieces it draws.
            const auto count =
                m_view.m_counts.find({b->blockTableRecord(), context.depth + 1, shown.off});
            if (count != m_view.m_counts.end() && count->second.pieces == 0) return;
            Block(b->blockTableRecord(), Context{context.toWorld * b->blockTransform(), shown.layer,
                                                 shown.off, shown.color, context.depth + 1});
            return;
        }
        if (!shown.off) Shape(e, AciColor(shown.color), context.toWorld);
    }

    void Shape(const AcDbEntity& e, const ViewColor& c, const AcGeMatrix3d& m) {
        m_points.clear();
        if (const auto* p = dynamic_cast<const AcDbPoint*>(&e)) {
            m_points.push_back(p->position());
            return Emit(ViewItem::Dot, c, m);
        }
        if (const auto* l = dynamic_cast<const AcDbLine*>(&e)) {
            m_points.push_back(l->startPoint());
            m_points.push_back(l->endPoint());
        } else if (const auto* circle = dynamic_cast<const AcDbCircle*>(&e)) {
            if (circle->radius() != 0.0) CirclePoints(*circle, m_points);
        } else if (const auto* arc = dynamic_cast<const AcDbArc*>(&e)) {
            if (arc->radius() != 0.0) ArcPoints(*arc, m_points);
        } else if (const auto* pl = dynamic_cast<const AcDbPolyline*>(&e)) {
            PolylinePoints(*pl, m_points);
        } else if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e)) {
            PolylinePoints(*p3, m_points);
        } else if (const auto* t = dynamic_cast<const AcDbText*>(&e)) {
            return Text(*t, c, m);
        } else {
            return Paths(e, c, m);
        }
        if (!m_points.empty()) Emit(ViewItem::Path, c, m);
    }

    // A mesh's paths, one item each.
    void Paths(const AcDbEntity& e, const ViewColor& c, const AcGeMatrix3d& m) {
        MeshPaths(e, m_paths);
        for (std::vector<AcGePoint3d>& path : m_paths) {
            m_points.swap(path);
            Emit(ViewItem::Path, c, m);
        }
    }

    void Text(const AcDbText& t, const ViewColor& c, const AcGeMatrix3d& m) {
        const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(t.normal());
        AcGeVector3d along(std::cos(t.rotation()), std::sin(t.rotation()), 0.0);
        AcGeVector3d up(-std::sin(t.rotation()), std::cos(t.rotation()), 0.0);
        along.transformBy(plane).transformBy(m);
        up.transformBy(plane).transformBy(m);
        m_item.text = DisplayedDxfText(t.text());
        m_item.along = {along.x * t.height(), along.y * t.height()};
        m_item.up = {up.x * t.height(), up.y * t.height()};
        m_points.push_back(t.position());
        Emit(ViewItem::Label, c, m);
    }

    void Emit(ViewItem::Kind kind, const ViewColor& c, const AcGeMatrix3d& m) {
        m_item.kind = kind;
        m_item.color = c;
        m_item.points.clear();
        for (AcGePoint3d& p : m_points) {
            p.transformBy(m);
            m_item.points.push_back({p.x, p.y});
        }
        m_sink.Item(m_item);
    }

    const DrawingView& m_view;
    const AcDbDatabase& m_db;
    ViewSink& m_sink;
    std::vector<AcGePoint3d> m_points;
    std::vector<std::vector<AcGePoint3d>> m_paths;
    ViewItem m_item;
};

namespace {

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

uint64_t PiecesOf(const ViewItem& item) {
    return item.kind == ViewItem::Path && item.points.size() > 1 ? item.points.size() - 1 : 1;
}

void ViewExtents::Item(const ViewItem& item) {
    for (const ViewPoint& p : item.points)
        Extend(p.x, p.y);
    if (item.kind != ViewItem::Label) return;
    // The base line's end at an average character width, and the top of the text.
    const ViewPoint& p = item.points.front();
    const double length = 0.6 * static_cast<double>(item.text.size());
    Extend(p.x + item.along.x * length, p.y + item.along.y * length);
    Extend(p.x + item.up.x, p.y + item.up.y);
}

void ViewExtents::Extend(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!m_any) {
        minX = maxX = x;
        minY = maxY = y;
        m_any = true;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

DrawingView::DrawingView(const AcDbDatabase& db) : m_db(db) {
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    if (!table || table->getAt(ACDB_MODEL_SPACE, m_modelSpace) != Acad::eOk) return;
    const Count count = CountBlock(m_modelSpace, 0, false);
    m_pieces = count.pieces;
    m_tooDeep = count.tooDeep;
}

// Each block is counted once for each depth and layer state it is met with, whatever the
// number of its references.
DrawingView::Count DrawingView::CountBlock(AcDbObjectId block, int depth, bool zeroHidden) {
    const Key key{block, depth, zeroHidden};
    if (const auto found = m_counts.find(key); found != m_counts.end()) return found->second;
    Count count;
    // Visibility inside a block depends on the reference only through these.
    Context context;
    static const AcDbLayerTableRecord kReferenceLayer;
    context.layer = depth > 0 ? &kReferenceLayer : nullptr;
    context.zeroHidden = zeroHidden;
    ForEachEntity(m_db, block, [&](const AcDbEntity& e) {
        Shown shown;
        if (!Resolve(m_db, e, context, shown)) return;
        const auto* reference = dynamic_cast<const AcDbBlockReference*>(&e);
        if (!reference) {
            if (!shown.off) count.pieces = Plus(count.pieces, ShapePieces(e));
            return;
        }
        if (!BlockOf(m_db, reference->blockTableRecord())) return;
        if (depth >= kMaxNesting) {
            count.tooDeep = Plus(count.tooDeep, 1);
            return;
        }
        const Count inner = CountBlock(reference->blockTableRecord(), depth + 1, shown.off);
        count.pieces = Plus(count.pieces, inner.pieces);
        count.tooDeep = Plus(count.tooDeep, inner.tooDeep);
    });
    m_counts.emplace(key, count);
    return count;
}

void DrawingView::Walk(ViewSink& sink) const {
    if (m_modelSpace.isNull() || m_pieces == 0) return;
    ViewWalker(*this, sink).Block(m_modelSpace, Context{});
}

} // namespace cadsim
