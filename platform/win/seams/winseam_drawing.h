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

// The drawing calls that a device context records.
enum class DrawCall {
    TextOut,
    DrawText,
    FillRect,
    FrameRect,
    FocusRect,
    Rectangle,
    LineTo,
    FrameControl
};

// A font as its GDI object holds it (the LOGFONTW fields; the face in UTF-8).
struct FontValue {
    std::string face;
    LONG height = 0;
    LONG width = 0;
    LONG escapement = 0;
    LONG orientation = 0;
    LONG weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charSet = 0;
    BYTE outPrecision = 0;
    BYTE clipPrecision = 0;
    BYTE quality = 0;
    BYTE pitchAndFamily = 0;
    bool operator==(const FontValue&) const = default;
};
// A pen as its GDI object holds it: PS_ style, width in pixels, colour.
struct PenValue {
    UINT style = 0;
    LONG width = 0;
    COLORREF colour = 0;
    bool operator==(const PenValue&) const = default;
};
// A brush as its GDI object holds it: BS_ style, colour, hatch.
struct BrushValue {
    UINT style = 0;
    COLORREF colour = 0;
    ULONG_PTR hatch = 0;
    bool operator==(const BrushValue&) const = default;
};

// One drawing call of a device context, complete in itself (no handle into
// the GDI tables, so it stays valid after the objects are gone): the call, its
// text (UTF-8; DrawText's after prefixes and ellipsis), its rectangle (LineTo:
// from the old position to the new) or point (TextOut's origin, LineTo's end),
// DrawText's format flags, DrawFrameControl's type and state, and the
// context's state when it was made: its clip, text and background colours,
// background mode, and the font, pen and brush selected.
// FillRect and FrameRect carry the brush they were given instead (BS_NULL for
// a handle that is no brush).
struct DrawRecord {
    DrawCall call = DrawCall::TextOut;
    std::string text;
    RECT rect{};
    POINT point{};
    UINT format = 0;
    UINT controlType = 0;
    UINT controlState = 0;
    RECT clip{};
    COLORREF textColour = 0;
    COLORREF backColour = 0;
    int backMode = 0;
    FontValue font;
    PenValue pen;
    BrushValue brush;
};
// Returns the records drawn into the window's device contexts since the last
// call, and forgets them.
std::vector<DrawRecord> TakeDrawing(HWND window);

// Live GDI objects that a program made (stock objects and system-colour
// brushes do not count), selections made, deletions done, deletions
// refused because the object was selected into a live device context, and
// deletions of objects or device contexts that were not alive (deleted
// already, or never made).
struct GdiCounts {
    int liveObjects = 0;
    int liveDCs = 0;
    int selects = 0;
    int deletes = 0;
    int refusedDeletes = 0;
    int staleDeletes = 0;
};
GdiCounts GdiCountsNow();

// The wait cursor: how often it was begun and how deep it is now.
struct WaitCursorCounts {
    int begun = 0;
    int depth = 0;
};
WaitCursorCounts WaitCursorNow();

// The pixels of a bitmap object, rows from the top, each pixel as RGB();
// empty for a handle that is no bitmap.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap);
// How often a palette was realized into a device context.
int PaletteRealizations();

} // namespace winseam
