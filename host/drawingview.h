// What the host's drawing view shows of model space, seen from above: every entity that is not
// erased and whose layer is neither off nor frozen, in the colour the host gives it (its own, its
// layer's, or the block reference's), flattened to world X and Y. Curves become short straight
// pieces; block references show their block's entities where the reference places them (an
// entity on layer "0" in a block takes the reference's layer).
#pragma once

#include "dbmain.h"

#include <string>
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
    std::vector<ViewPoint> points; // a path's points; a dot's or label's position
    // A label's text and, seen from above, the directions of its base line and of its height,
    // each as long as the text is high (a text seen from below is mirrored).
    std::u16string text;
    ViewPoint along;
    ViewPoint up;
};

struct DrawingView {
    std::vector<ViewItem> items;
    // The extents of what is shown; valid only when there are items.
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool Empty() const { return items.empty(); }
};

DrawingView ViewOfModelSpace(const AcDbDatabase& db);

} // namespace cadsim
