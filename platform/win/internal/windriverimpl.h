// Inside the UI driver (windriver.h): what its files for each kind of control
// share. The core runs an action on the dialog's thread after checking the
// dialog and the control, posts input the way real input goes and knows every
// kind of control through its ControlKind; each kind's file brings its
// actions and its ControlKind. Every function here runs on the dialog's
// thread, inside OnOwner, unless it says otherwise.
#pragma once

#include "windriver.h"

#include <functional>
#include <string>

namespace windriver::impl {

Result Fail(Status status, std::string message);
// The id as snapshots and messages show it: "-" for IDC_STATIC.
std::string IdText(UINT id);

// Runs `action` on the dialog's thread (from any thread), after checking that
// the dialog is alive: NoDialog for a dead handle, NoAnswer when the thread
// does not take the call within kActionTimeoutMs.
Result OnOwner(HWND dialog, const std::function<Result()>& action);
// The usable control of the id in `control`, or why it is not usable: no such
// control, a disabled dialog or control, a hidden control.
Result Usable(HWND dialog, UINT id, HWND& control);
// OnOwner, then Usable, then `action` on the usable control.
Result OnControl(HWND dialog, UINT id, const std::function<Result(HWND control)>& action);

DWORD StyleOf(HWND window);
// The window's text as the window layer keeps it (empty for a dead handle).
std::u16string TextOf(HWND window);

// Posts the message and pumps the calling thread's queue.
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A click at a client point of the window: the mouse moves there first, and a
// window transparent to the mouse lets the click through to its parent.
void ClickAt(HWND window, POINT point);
POINT Centre(HWND window);
// A key pressed and released at the window, then pumped.
void Key(HWND window, UINT key);
// The window of the dialog with the focus, else the dialog (keys.cpp).
HWND KeyTarget(HWND dialog);
// Runs `action` with the modifier's key held down at the window with the
// focus (pressed before, released after, each pumped).
void WithModifier(HWND dialog, Modifier modifier, const std::function<void()>& action);
// The MK_ flag of the modifier.
WPARAM MouseKeys(Modifier modifier);
// A mouse button pressed and released at a client point of the window (the
// mouse moves there first), each message pumped; with a double click the
// second press is WM_..BUTTONDBLCLK.
void MouseClick(HWND window, POINT point, bool right, bool twice, WPARAM keys);

// What the driver knows of one kind of control. `name` gives the kind's name
// of a control ("edit", "checkbox", ...), empty when the control is of
// another kind; `afterText` and `afterEnabled` give the words that its
// snapshot line adds after the text (" checked") and after enabled|disabled
// (" read-only"), null when it adds none.
// `lines` gives the lines that follow the control's own (each ending in a
// line break), null when there are none.
struct ControlKind {
    std::string (*name)(HWND control);
    std::string (*afterText)(HWND control);
    std::string (*afterEnabled)(HWND control);
    std::string (*lines)(HWND control) = nullptr;
};
// The kinds, each defined in the file of its actions.
extern const ControlKind kEditKind;
extern const ControlKind kStaticKind;
extern const ControlKind kUpDownKind;
extern const ControlKind kButtonKind;
extern const ControlKind kListKind;
extern const ControlKind kComboKind;

// The text quoted as snapshots show it (quotes, backslashes and line breaks
// escaped).
std::string Quoted(const std::u16string& text);
// The lines of the context menus shown since the last call (menus.cpp).
std::string MenuLines();

// The kind's name of the control; the class name for a control of no known kind.
std::string Kind(HWND control);
// The control's class name is `className`, regardless of ASCII case.
bool IsClass(HWND control, std::u16string_view className);

} // namespace windriver::impl
