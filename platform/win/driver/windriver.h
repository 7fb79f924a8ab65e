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
// of the wrong kind, a row, column or entry that is none and a thread that
// does not answer are told apart from those. Texts are UTF-8. A control is
// found among the dialog's children first, then among their children (an
// editor on a list, say).
// Clicks and keys with Shift or Ctrl hold the key down around them: its
// WM_KEYDOWN and WM_KEYUP go to the window with the focus, so the keyboard
// state (GetKeyState) is as a user's would be.
// Not here: drag and drop, the mouse wheel, keyboard layouts (a key is its
// virtual key; text is typed as characters), menu bars and every control
// beyond edits, buttons, statics, up-down controls, list views, headers,
// combo boxes and toolbars.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace windriver {

constexpr int kActionTimeoutMs = 10000;

enum class Status {
    Ok,
    NoDialog,
    NoControl,
    WrongKind,
    Disabled,
    ReadOnly,
    Hidden,
    NoAnswer,
    NoItem
};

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

// The key held with a click or a key.
enum class Modifier { None, Shift, Ctrl };

// A list view's cell: the list scrolls it into view as a user would, then it
// is clicked, double-clicked (button down, up, double click, up: NM_CLICK
// then NM_DBLCLK) or right-clicked at its centre. NoItem for a row or column
// that is none.
Result ClickCell(HWND dialog, UINT id, int row, int column, Modifier modifier = Modifier::None);
Result DoubleClickCell(HWND dialog, UINT id, int row, int column,
                       Modifier modifier = Modifier::None);
Result RightClickCell(HWND dialog, UINT id, int row, int column,
                      Modifier modifier = Modifier::None);
// Clicks a list's column header.
Result ClickHeader(HWND dialog, UINT id, int column);
// Presses and releases a key at the window with the focus (the dialog when
// none has it). The names: F1 to F5, Delete, Insert, Tab, Enter, Esc, Space,
// Backspace, Up, Down, Left, Right, PageUp, PageDown, Home, End and the letters
// and digits, in any ASCII case. WrongKind for a name that is none.
Result PressKey(HWND dialog, const std::string& name, Modifier modifier = Modifier::None);
// Whether the name is one that PressKey knows.
bool IsKeyName(const std::string& name);
// Types the text, character by character, into the window with the focus
// (NoControl when none of the dialog's has it; ReadOnly for a read-only edit).
Result Type(HWND dialog, const std::string& text);
// Drops the combo box down (a click) and clicks its entry with exactly that
// text; NoItem when it has none.
Result Choose(HWND dialog, UINT id, const std::string& text);

// Presses the toolbar button of the command, after the idle update (as the
// program's loop would have run it before the user could click): NoControl
// when no toolbar has the command, Hidden or Disabled for a button a user
// could not press.
Result PressToolbarButton(UINT command);

// Answers the next file dialog with a path, or cancels it; answers the next
// message box with a button (IDOK, IDYES, ...). The answers queue up in order.
void AnswerNextFileDialog(const std::string& path);
void CancelNextFileDialog();
void AnswerNextMessageBox(int button);
// Answers the next print dialog with OK (the copies, and whether to print to
// a file), or cancels it.
void AnswerNextPrintDialog(int copies = 1, bool printToFile = false);
void CancelNextPrintDialog();
// Answers the next context menu (TrackPopupMenu) with a command, or cancels
// it; a greyed or missing command cancels it too.
void AnswerNextMenu(UINT command);
void CancelNextMenu();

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
// escaped; the children of a control follow its line, indented further. A
// list view also gives `    header "<title>" ... ` (each title followed by
// " up" or " down" for a sort arrow, whether the header draws it (HDF_SORTUP,
// HDF_SORTDOWN) or its owner does (lines whose ends lie more at the bottom
// make an upward arrow)), then one line per row that shows,
// `    row <n> [selected] [focused] "<text>" ...` (a check box that the owner
// draws in a cell shows as [x] or [ ] in place of its text), and
// `    rows <first> to <last> of <count> show` when not all do; a combo box
// `    entries "<text>" ...`. Then, for each context menu shown since the
// last snapshot, `  menu -> <command>|cancel` and one line per item,
// `    <id> "<text>" [greyed] [checked]`, `    ---` for a separator,
// `    popup "<text>"` with its items further in. "(no dialog)" for a handle
// that is none, "(no answer)" when the dialog's thread does not take the
// call in time. To see its check cells and arrows the snapshot asks the
// owner to draw the rows and header items that show once more, into a
// device context of its own.
std::string Snapshot(HWND dialog);
// Every toolbar, after the idle update: `toolbar "<title>" <id> top|bottom|
// left|right|floating [hidden]`, then one line per button, `  <command>
// enabled|disabled [checked] "<tool tip>" "<status text>"` or `  ---`;
// "(no toolbar)" when there is none.
std::string ToolbarSnapshot();

} // namespace windriver
