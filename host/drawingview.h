// What the host's drawing view shows of model space, seen from above: every entity that is not
// erased and whose layer is neither off nor frozen, in the colour the host gives it (its own, its
// layer's, or the block reference's), flattened to world X and Y. Curves become short straight
// pieces; block references show their block's entities where the reference places them (an
// entity on layer "0" in a block takes the reference's layer), nested up to kMaxNesting deep.
// Texts show as a CAD program shows them (DisplayedDxfText), meshes as their faces' visible
// edges and their grid's rows and columns (viewshapes.h). A circle or arc of radius 0 and a
// polyline without vertices show nothing.
//
// The view is walked, not kept: each item goes to a sink as the walk comes to it and is valid
// only during that call, so that walking takes no memory that grows with the drawing. Before
// any walk, the view counts what it would draw (Pieces) without walking a block twice, so that
// a caller can refuse a view too large to draw (block references nested 14 deep with 4
// references each give 4^14 copies of the innermost block) before any work on it.
#pragma once

#include "dbmain.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace cadsim {

struct ViewColor {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    bool operator==(const ViewColor&) const = default;
};

// The colour of a colour index 1 to 255 on the view's white ground: index 7 (white on a dark
// screen) is black here; any other index is the host's standard colour.
ViewColor AciColor(int index);

struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ViewItem {
    enum Kind { Path, Dot, Label };
    Kind kind = Path;
    ViewColor color;
    std::vector<ViewPoint> points; // a path's points (at least one); a dot's or label's position
    // A label's text and, seen from above, the directions of its base line and of its height,
    // each as long as the text is high (a text seen from below is mirrored).
    std::u16string text;
    ViewPoint along;
    ViewPoint up;
};

// The pieces an item draws: the straight pieces of a path (one for a path of one point), one
// for a dot or a label.
uint64_t PiecesOf(const ViewItem& item);

class ViewSink {
public:
    virtual ~ViewSink() = default;
    virtual void Item(const ViewItem& item) = 0;
};

// The extents of what is shown: the items' points and a text's base line and height, leaving
// out coordinates that are not finite.
class ViewExtents : public ViewSink {
public:
    void Item(const ViewItem& item) override;
    // False while nothing has been shown.
    bool Empty() const { return !m_any; }
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

private:
    void Extend(double x, double y);
    bool m_any = false;
};

// Block references inside block references are followed this deep.
constexpr int kMaxNesting = 16;

class DrawingView {
public:
    // The view of the drawing's model space; the drawing must outlive it and stay unchanged.
    explicit DrawingView(const AcDbDatabase& db);

    // The pieces the view draws, and the block references it leaves out for lying deeper than
    // kMaxNesting; both at most UINT64_MAX.
    uint64_t Pieces() const { return m_pieces; }
    uint64_t TooDeep() const { return m_tooDeep; }
    // Hands each item to the sink, in the order of the drawing; a block reference that draws
    // nothing is not walked.
    void Walk(ViewSink& sink) const;

private:
    struct Count {
        uint64_t pieces = 0;
        uint64_t tooDeep = 0;
    };
    // What a block draws depends only on the depth it is met at and on whether the layer that
    // its entities on layer "0" take is off.
    using Key = std::tuple<AcDbObjectId, int, bool>;
    Count CountBlock(AcDbObjectId block, int depth, bool zeroHidden);
    friend class ViewWalker;

    const AcDbDatabase& m_db;
    AcDbObjectId m_modelSpace;
    std::map<Key, Count> m_counts;
    uint64_t m_pieces = 0;
    uint64_t m_tooDeep = 0;
};

} // namespace cadsim
