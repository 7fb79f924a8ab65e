// The UI driver: acts on open dialogs as a user would, for tests and for the
// simulated host's scripts. Every function may be called from any thread: it
// runs its action on the thread that owns the dialog (in that thread's loop,
// waiting at most kActionTimeoutMs for it to take the action) and never
// throws. Input goes the way real input goes: posted to the window under the
// mouse or with the focus, taken by the owner's loop, pre-translated (so a
// dialog's keys work through IsDialogMessage) and dispatched.
//
// Acting on a control that a user could not use gives a result that says
// why: a disabled control (or dialog), a read-only edit (typing only; it can
// still get the focus), a hidden one; a missing dialog or control, a control
// of the wrong kind and a thread that does not answer are told apart from
// those. Texts are UTF-8.
// Not here: menus, list views and every control but edits, buttons, statics
// and up-down controls (later controls bring their own actions); drag and
// drop, double clicks, and keys other than Enter, Escape and Delete.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace windriver {

constexpr int kActionTimeoutMs = 10000;

enum class Status { Ok, NoDialog, NoControl, WrongKind, Disabled, ReadOnly, Hidden, NoAnswer };

struct Result {
    Status status = Status::Ok;
    // "" when it worked, else e.g. "(disabled)", "(read-only)", "no control 4005 in the dialog".
    std::string message;
    explicit operator bool() const { return status == Status::Ok; }
};

// The newest open dialog with that title (exactly) or made from that template,
// waiting up to `timeoutMs` for one that another thread opens; null when none.
HWND FindDialog(const std::string& title, int timeoutMs = 0);
HWND FindDialog(UINT templateId, int timeoutMs = 0);
// Every open dialog, oldest first.
std::vector<HWND> OpenDialogs();

// Focuses the edit, which selects its whole text (as moving to it with the
// keyboard does), then types the text character by character (EN_UPDATE and
// EN_CHANGE for each); an empty text deletes the old one with the Delete key.
Result SetText(HWND dialog, UINT id, const std::string& text);
// Moves the mouse over the control and clicks it (WM_SETCURSOR, button down
// and up); a static without SS_NOTIFY lets the click through to the dialog.
Result Click(HWND dialog, UINT id);
// Clicks a check box or radio button when its state differs from `checked`.
Result Check(HWND dialog, UINT id, bool checked);
// Moves the focus to the control as the dialog's keyboard does.
Result Focus(HWND dialog, UINT id);
// Presses the up arrow of an up-down control `steps` times (the down arrow
// for a negative count).
Result Spin(HWND dialog, UINT id, int steps);
// Enter, Escape and the close box of the dialog.
Result PressEnter(HWND dialog);
Result PressEscape(HWND dialog);
Result PressClose(HWND dialog);

// Answers the next file dialog with a path, or cancels it; answers the next
// message box with a button (IDOK, IDYES, ...). The answers queue up in order.
void AnswerNextFileDialog(const std::string& path);
void CancelNextFileDialog();
void AnswerNextMessageBox(int button);

// The first line of the dialog's snapshot without its line end: `dialog "<title>" <template
// id>`, the title escaped as below; "(no dialog)" for a handle that is none. It reads the
// window without a call to the dialog's thread.
std::string Heading(HWND dialog);

// The dialog as plain text: a first line `dialog "<title>" <template id>`,
// then one line per control in tab order:
// `  <id> <kind> "<text>" [checked|unchecked] enabled|disabled [read-only]
// [default] [hidden] [focused]`, where the id of a control without one is
// "-", the kind is one of static, edit, button, checkbox, radio, group, spin
// or the class name, and quotes, backslashes and line breaks in texts are
// escaped. "(no dialog)" for a handle that is none, "(no answer)" when the
// dialog's thread does not take the call in time.
std::string Snapshot(HWND dialog);

} // namespace windriver
