// A picture of the host's drawing view (drawingview.h) as a PNG, SVG or PDF file, drawn through
// cairo: model space fitted into the page with a margin, a frame around it, a scale bar and the
// world coordinates of the frame's lower left and upper right corners. The page is A4 landscape
// in shape: 842 x 595 points for SVG and PDF, 1684 x 1190 pixels for PNG. An empty view shows
// the frame around the origin.
#pragma once

#include "dbmain.h"

#include <string>

namespace cadsim {

// The format by the file's extension (.png, .svg, .pdf, in any case); false for another.
bool IsPlotFile(const std::string& path);

// Draws model space of the drawing into the file; false with the reason when the extension is
// none of the three or the file cannot be written.
bool PlotDrawing(const AcDbDatabase& db, const std::string& path, std::string& error);

} // namespace cadsim
