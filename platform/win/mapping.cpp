// Mapping modes of device contexts (MM_TEXT and MM_TWIPS) and MulDiv.
#include "windows.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

// The product is taken in 64 bits, so two ints cannot overflow it. Adding half the divisor to the
// magnitude before dividing rounds halves away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
// gives -4.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    const int64_t result = negative ? -magnitude : magnitude;
    // -1 reports a result that does not fit an int as well as a zero divisor, though it can also
    // be a true quotient.
    return result < INT_MIN || result > INT_MAX ? -1 : static_cast<int>(result);
}

namespace {

struct Extents {
    SIZE window;
    SIZE viewport;
};

// The extents of the context's mode; false for a dead context.
bool ExtentsOf(HDC dc, Extents& e) {
    const int mode = GetMapMode(dc);
    if (mode == 0) return false;
    if (mode == MM_TWIPS) {
        // The negative height makes logical y grow upwards. At 600 dots per inch, device (5, 5)
        // becomes 5 * 1440 / 600 = 12 and 5 * 1440 / -600 = -12.
        e = {{1440, 1440}, {GetDeviceCaps(dc, LOGPIXELSX), -GetDeviceCaps(dc, LOGPIXELSY)}};
        return true;
    }
    // Equal extents leave coordinates unchanged in MulDiv.
    e = {{1, 1}, {1, 1}};
    return true;
}

// All checks come before the first point is written, so a failed call changes nothing. A count of
// 0 succeeds, but not with null points.
template <class Map> BOOL Convert(HDC dc, LPPOINT points, int count, Map map) {
    Extents e{};
    if (!points || count < 0 || !ExtentsOf(dc, e)) return FALSE;
    for (int i = 0; i < count; ++i)
        map(e, points[i]);
    return TRUE;
}

BOOL GetExtent(HDC dc, LPSIZE size, bool window) {
    Extents e{};
    if (!size || !ExtentsOf(dc, e)) return FALSE;
    *size = window ? e.window : e.viewport;
    return TRUE;
}

// Reports the current extent as the previous one and stores nothing, as the extents follow from
// the mode alone.
BOOL SetExtent(HDC dc, LPSIZE previous, bool window) {
    Extents e{};
    if (!ExtentsOf(dc, e)) return FALSE;
    if (previous) *previous = window ? e.window : e.viewport;
    return TRUE;
}

} // namespace

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return Convert(dc, points, count, [](const Extents& e, POINT& p) {
        p.x = MulDiv(p.x, e.window.cx, e.viewport.cx);
        p.y = MulDiv(p.y, e.window.cy, e.viewport.cy);
    });
}

BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return Convert(dc, points, count, [](const Extents& e, POINT& p) {
        p.x = MulDiv(p.x, e.viewport.cx, e.window.cx);
        p.y = MulDiv(p.y, e.viewport.cy, e.window.cy);
    });
}

BOOL GetViewportExtEx(HDC dc, LPSIZE size) {
    return GetExtent(dc, size, false);
}

BOOL GetWindowExtEx(HDC dc, LPSIZE size) {
    return GetExtent(dc, size, true);
}

BOOL SetViewportExtEx(HDC dc, int, int, LPSIZE previous) {
    return SetExtent(dc, previous, false);
}

BOOL SetWindowExtEx(HDC dc, int, int, LPSIZE previous) {
    return SetExtent(dc, previous, true);
}
