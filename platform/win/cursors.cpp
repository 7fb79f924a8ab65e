// System colours, cursors from the standard set and from resource tables, and
// the wait cursor.
#include "gdiimpl.h"
#include "winres.h"
#include "winseam_drawing.h"
#include "winwindow.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// Shared by all threads and guarded by m. A handle here is only a number taken from next; loaded
// maps each pair of module and id to its handle, with a null module for the standard set. The
// depth in wait equals the size of beforeWait.
struct Cursors {
    std::mutex m;
    std::map<std::pair<HINSTANCE, UINT>, HCURSOR> loaded;
    uintptr_t next = 0x30000;
    HCURSOR current = nullptr;
    std::vector<HCURSOR> beforeWait;
    winseam::WaitCursorCounts wait;
};

// Allocated on first use and never freed, so calls from destructors of static objects still find
// it.
Cursors& C() {
    static Cursors* cursors = new Cursors;
    return *cursors;
}

bool IsStandard(UINT id) {
    switch (id) {
    case 32512:
    case 32513:
    case 32514:
    case 32515:
    case 32516:
    case 32646:
    case 32648:
    case 32649:
        return true;
    default:
        return false;
    }
}

// Gives the same handle for the same module and id until ForgetCursorsOf drops it. A name above 16
// bits is a pointer to text; it fails like an unknown id.
HCURSOR Load(HINSTANCE module, ULONG_PTR name) {
    if ((name >> 16) != 0) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const UINT id = static_cast<UINT>(name);
    if (module ? !winres::FindCursor(module, id) : !IsStandard(id)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(C().m);
    // operator[] puts in a null handle for a new pair, which marks it as not yet numbered: the
    // first pair gets 0x30000, the next 0x30004.
    HCURSOR& cursor = C().loaded[{module, id}];
    if (!cursor) {
        cursor = reinterpret_cast<HCURSOR>(C().next);
        C().next += 4;
    }
    return cursor;
}

} // namespace

// next is not wound back, so a module loaded later at the same address gets new handles.
void winimpl::ForgetCursorsOf(HINSTANCE module) {
    std::lock_guard<std::mutex> lock(C().m);
    std::erase_if(C().loaded, [module](const auto& entry) { return entry.first.first == module; });
}

namespace {

// A light classic scheme.
COLORREF Colour(int index) {
    switch (index) {
    case COLOR_SCROLLBAR:
        return RGB(200, 200, 200);
    case COLOR_BACKGROUND:
        return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION:
        return RGB(191, 205, 219);
    case COLOR_MENU:
        return RGB(240, 240, 240);
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_ACTIVEBORDER:
        return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER:
        return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE:
        return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_INACTIVECAPTIONTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
        return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
        return RGB(227, 227, 227);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    case COLOR_HOTLIGHT:
        return RGB(0, 102, 204);
    default:
        return 0;
    }
}

} // namespace

COLORREF GetSysColor(int index) {
    return Colour(index);
}

HBRUSH GetSysColorBrush(int index) {
    static std::mutex m;
    static std::map<int, HBRUSH>* brushes = new std::map<int, HBRUSH>;
    // Index 25 lies in this range but has no case in Colour, so its brush is black.
    if (index < 0 || index > COLOR_HOTLIGHT) return nullptr;
    std::lock_guard<std::mutex> lock(m);
    HBRUSH& brush = (*brushes)[index];
    // Made at the first call for an index and shared by later ones; a null result is tried again
    // next time.
    if (!brush) brush = winimpl::CreateSystemBrush(Colour(index));
    return brush;
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
    return Load(module, reinterpret_cast<ULONG_PTR>(name));
}

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
    return Load(module, reinterpret_cast<ULONG_PTR>(name));
}

HCURSOR SetCursor(HCURSOR cursor) {
    std::lock_guard<std::mutex> lock(C().m);
    return std::exchange(C().current, cursor);
}

HCURSOR GetCursor() {
    std::lock_guard<std::mutex> lock(C().m);
    return C().current;
}

namespace winimpl {

// Calls nest. With an arrow set, two calls with 1 stack the arrow and then the wait cursor; the
// first -1 brings back the wait cursor, the second the arrow.
void WaitCursor(int delta) {
    // Loaded before the lock is taken: Load locks the same mutex, which is not recursive.
    HCURSOR wait = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));
    std::lock_guard<std::mutex> lock(C().m);
    if (delta > 0) {
        ++C().wait.begun;
        ++C().wait.depth;
        C().beforeWait.push_back(C().current);
        C().current = wait;
    } else if (delta < 0 && C().wait.depth > 0) {
        // A -1 without a matching 1 never gets here, where back() would need an entry.
        --C().wait.depth;
        C().current = C().beforeWait.back();
        C().beforeWait.pop_back();
    }
}

} // namespace winimpl

namespace winseam {

WaitCursorCounts WaitCursorNow() {
    std::lock_guard<std::mutex> lock(C().m);
    return C().wait;
}

} // namespace winseam
