// Inside the window layer: the window objects behind the handles, the class
// registry, and the hooks through which the MFC layer attaches its objects.
// Every field of a window is guarded by the table lock; no window procedure
// is ever called while it is held.
#pragma once

#include "windows.h"
#include "winseam_drawing.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace winimpl {

// What a built-in control keeps beyond the common fields.
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window {
    HWND handle = nullptr;
    std::u16string className;
    WNDPROC classProc = nullptr;
    WNDPROC proc = nullptr;
    HCURSOR classCursor = nullptr;
    HBRUSH classBackground = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HINSTANCE instance = nullptr;
    std::u16string text;
    HWND parent = nullptr; // the parent of a child, the owner of a popup
    std::vector<HWND> children;
    RECT rect{}; // in the parent's client coordinates for a child, else the screen's
    DWORD thread = 0;
    void* attached = nullptr; // the MFC object of the window
    LONG_PTR userData = 0;
    LONG_PTR dialogWords[3] = {};
    HFONT font = nullptr;
    bool redraw = true;
    bool invalid = false;
    bool erase = false;
    bool paintQueued = false;
    RECT invalidRect{};
    winseam::PaintCounts counts; // what was asked of its painting
    std::unique_ptr<ControlState> control;
    bool destroying = false;
};

// The lock of the window table and of every window's fields.
std::recursive_mutex& TableLock();
// The live window behind a handle (caller holds the lock), null otherwise.
Window* Lookup(HWND window);

// Runs `f` on the live window under the lock; false (with
// ERROR_INVALID_WINDOW_HANDLE) for a dead handle.
template <class F> bool With(HWND window, F&& f) {
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Window* w = Lookup(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    f(*w);
    return true;
}

// The control state of a built-in control, created on first use.
template <class T> T& ControlOf(Window& w) {
    if (!w.control) w.control = std::make_unique<T>();
    return *static_cast<T*>(w.control.get());
}

// Runs `f` on the control state T of a live window under the lock and gives
// its result (a value-initialised one for a dead handle).
template <class T, class F> auto WithControl(HWND window, F&& f) {
    using R = decltype(f(std::declval<T&>()));
    if constexpr (std::is_void_v<R>) {
        With(window, [&](Window& w) { f(ControlOf<T>(w)); });
    } else {
        R result{};
        With(window, [&](Window& w) { result = f(ControlOf<T>(w)); });
        return result;
    }
}

// Whether `receiver` wants the notifications of `sender` that carry texts in
// 8 bits (it answers WM_NOTIFYFORMAT with NFR_ANSI); false for a null one.
bool WantsAnsi(HWND receiver, HWND sender);

// Every live window, in creation order, and those of one thread.
std::vector<HWND> AllWindows();
std::vector<HWND> WindowsOfThread(DWORD thread);
// The window's client rectangle in its own coordinates (0, 0 based).
RECT ClientRectOf(const Window& w);
// The offset of the window's client origin in screen coordinates.
POINT ClientOriginOnScreen(HWND window);
// Adds `rect` (the whole client area for null) to what the window's next
// paint covers and wakes its thread; `erase` asks for WM_ERASEBKGND first.
// Counted as an invalidate; while the window's redraw is off nothing else
// happens. A dead handle does nothing.
void InvalidateWindow(HWND window, const RECT* rect, bool erase);
// Sends WM_COMMAND with (id, code) and the control to the control's parent.
void NotifyParent(HWND control, UINT code);
// Drops the windows of a thread that ended, without messages.
void DropWindowsOfThread(DWORD thread);

// Called for each new window before its first message (the MFC layer attaches
// the object it is creating) and after each window's WM_NCDESTROY.
using WindowHook = void (*)(HWND window);
void SetCreateHook(WindowHook hook);
void SetDestroyHook(WindowHook hook);

// Registration of the built-in classes, run once before any class lookup.
void RegisterBuiltInClasses();
LRESULT CALLBACK DialogClassProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToolbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK RichEditProc(HWND, UINT, WPARAM, LPARAM);
// EM_FORMATRANGE sent in 8 bits: its indices are bytes of the UTF-8 text.
LRESULT FormatRangeAnsi(HWND edit, WPARAM wParam, LPARAM lParam);

// Shared by the controls: WM_SETFONT / WM_GETFONT keep the window's font.
bool HandleFontMessage(HWND window, UINT message, WPARAM wParam, LRESULT& result);
// Paints the window's text with its font, after asking the parent for the
// colours with `ctlColor`, aligned by `format`.
void PaintText(HWND window, UINT ctlColor, UINT format);

// The wait cursor: +1 begins it (the wait cursor shows), -1 ends it (the
// cursor from before comes back when the last one ends).
void WaitCursor(int delta);

// Case-insensitive (ASCII) comparison of class names.
bool SameClassName(std::u16string_view a, std::u16string_view b);

} // namespace winimpl
