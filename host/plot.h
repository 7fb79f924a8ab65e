// A picture of the host's drawing view (drawingview.h) as a PNG, SVG or PDF file, drawn through
// cairo: model space fitted into the page with a margin (or a window of it, as a CAD user zooms
// to two corners), a frame around it, a scale bar and the world coordinates of the frame's lower
// left and upper right corners. The page is A4 landscape in shape: 842 x 595 points for SVG and
// PDF, 1684 x 1190 pixels for PNG. An empty view shows the frame around the origin.
//
// The view is drawn as it is walked: a picture takes the memory of its page (for PNG a fixed
// image; cairo's SVG and PDF surfaces keep what a page holds until it is finished), not of a
// list of what it draws. A view of more pieces than the limit is refused before anything is
// drawn. Pieces are clipped to the frame in world coordinates before they reach cairo, so that
// a window far from the drawing or coordinates near the largest double draw what lies in the
// frame. The file is written as a drawing is saved (atomicfile.h).
#pragma once

#include "dbmain.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cadsim {

// The pieces a picture draws at most unless cadsim is told otherwise (--plot-limit): large real
// drawings stay well below it.
constexpr uint64_t kDefaultPieceLimit = 20000000;

// Two corners in world coordinates, in any order; they differ in x and in y.
struct PlotWindow {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct PlotOptions {
    // The part of model space to show, fitted to the frame; all of it when none.
    std::optional<PlotWindow> window;
    uint64_t pieceLimit = kDefaultPieceLimit;
};

// The format by the file's extension (.png, .svg, .pdf, in any case); false for another.
bool IsPlotFile(const std::string& path);

// Draws model space of the drawing into the file. False with the reason, and the earlier file
// whole, when the extension is none of the three, when the view has more pieces than the limit
// and when the file cannot be written. What the picture leaves out of a drawing it draws
// (block references nested too deep, pieces whose coordinates are not finite) is a line each
// of `notes`.
bool PlotDrawing(const AcDbDatabase& db, const std::string& path, const PlotOptions& options,
                 std::string& error, std::vector<std::string>& notes);

// The same picture as a PDF page (842 x 595 points) drawn into a cairo context of the caller's
// (a recording surface); false with the reason, and nothing drawn, when the view has more
// pieces than the limit.
bool DrawPicture(cairo_t* cr, const AcDbDatabase& db, const PlotOptions& options,
                 std::string& error, std::vector<std::string>& notes);

} // namespace cadsim
