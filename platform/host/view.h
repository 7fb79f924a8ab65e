// The host's drawing view as both host APIs reach it: its viewports (this host has one tiled
// viewport, number 2, over the whole view) and the view of each: the eye's position, the
// point looked at, the up direction and the width and height of the field seen, in world
// coordinates. A new drawing starts with the view from above onto the origin.
//
// The views that the APIs make for modules are counted while alive, so that a test can see
// that a module deleted each one.
#pragma once

#include "gemat3d.h"

#include <vector>

namespace hostcore {

struct ViewParameters {
    AcGePoint3d position{0.0, 0.0, 1.0};
    AcGePoint3d target;
    AcGeVector3d up{0.0, 1.0, 0.0};
    double fieldWidth = 420.0;
    double fieldHeight = 297.0;
};

// A viewport: its number and its corners in the host's window (0 to 1 each way).
struct Viewport {
    int number = 0;
    double lowerLeft[2] = {0.0, 0.0};
    double upperRight[2] = {1.0, 1.0};
};

// The viewports, the current one first; none while the "no-viewports" failure is on.
std::vector<Viewport> Viewports();
// The view of the viewport; false for a number that is no viewport's.
bool ViewOf(int viewport, ViewParameters& view);
// The view of the current viewport; ResetView gives it the new drawing's view again.
void SetView(const ViewParameters& view);
void ResetView();

// Views made for modules and not yet deleted.
int LiveViewCount();
void CountViews(int delta);

} // namespace hostcore
