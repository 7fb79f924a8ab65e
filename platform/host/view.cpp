/*
 * Keeps one view for the whole process: SetView and ResetView replace it, ViewOf copies it out for
 * viewport 2 only, and a separate atomic counter adds up the deltas that callers report.
 */
#include "view.h"

#include "faults.h"

#include <atomic>

namespace hostcore {
namespace {

constexpr int kTiledViewport = 2;

ViewParameters g_view;
std::atomic<int> g_views{0};

} // namespace

std::vector<Viewport> Viewports() {
    if (NoViewports()) return {};
    Viewport tiled;
    tiled.number = kTiledViewport;
    return {tiled};
}

bool ViewOf(int viewport, ViewParameters& view) {
    if (viewport != kTiledViewport || NoViewports()) return false;
    view = g_view;
    return true;
}

void SetView(const ViewParameters& view) {
    g_view = view;
}

void ResetView() {
    g_view = ViewParameters();
}

int LiveViewCount() {
    return g_views;
}

void CountViews(int delta) {
    g_views += delta;
}

} // namespace hostcore
