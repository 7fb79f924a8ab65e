// What the window layer painted and drew, for tests to read: how often each
// window's painting was asked for, the calls drawn into its device contexts,
// the GDI objects alive and the wait cursor. Reading never changes what is
// drawn; only TakeDrawing forgets what it returns.
#pragma once

#include "windef.h"

#include <string>
#include <vector>

namespace winseam {

// What a window's painting was asked to do: InvalidateRect and friends,
// RedrawWindow, UpdateWindow, WM_PAINT handled through BeginPaint, and frame
// changes (SWP_FRAMECHANGED). All zero for a dead handle.
struct PaintCounts {
    int invalidates = 0;
    int redraws = 0;
    int updates = 0;
    int paints = 0;
    int frameChanges = 0;
};
PaintCounts PaintCountsOf(HWND window);

// One drawing call of a device context: the call's name ("TextOut",
// "DrawText", "FillRect", "Rectangle", "LineTo", "MoveTo", "FrameRect",
// "FocusRect", "SelectObject"), its text (UTF-8), rectangle or point, format
// flags, and the context's state when it was made.
struct DrawRecord {
    std::string call;
    std::string text;
    RECT rect{};
    POINT point{};
    UINT format = 0;
    COLORREF textColour = 0;
    COLORREF backColour = 0;
    int backMode = 0;
    void* font = nullptr;   // the selected HFONT
    void* object = nullptr; // the brush of a fill, the object of a selection
};
// Returns the records drawn into the window's device contexts since the last
// call, and forgets them.
std::vector<DrawRecord> TakeDrawing(HWND window);

// Live GDI objects that a program made (stock objects and system-colour
// brushes do not count), selections made, deletions done and deletions
// refused because the object was selected into a live device context.
struct GdiCounts {
    int liveObjects = 0;
    int liveDCs = 0;
    int selects = 0;
    int deletes = 0;
    int refusedDeletes = 0;
};
GdiCounts GdiCountsNow();

// The wait cursor: how often it was begun and how deep it is now.
struct WaitCursorCounts {
    int begun = 0;
    int depth = 0;
};
WaitCursorCounts WaitCursorNow();

} // namespace winseam
