// The UI driver: checks, then input posted to the owner thread and pumped.
#include "windriver.h"

#include "commctrl.h"
#include "winanswers.h"
#include "windialog.h"
#include "winqueue.h"
#include "winseam_messages.h"
#include "winutf.h"
#include "winwindow.h"

#include <functional>

namespace windriver {
namespace {

std::u16string ClassOf(HWND window) {
    WCHAR name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

std::string Kind(HWND control) {
    // The class decides the kind, and for buttons the style does as well. A class not listed here
    // is reported under its own name, so a snapshot still shows what it is.
    const std::u16string cls = ClassOf(control);
    if (winimpl::SameClassName(cls, u"Edit")) return "edit";
    if (winimpl::SameClassName(cls, u"Static")) return "static";
    if (winimpl::SameClassName(cls, u"msctls_updown32")) return "spin";
    if (!winimpl::SameClassName(cls, u"Button")) return winimpl::Utf16ToUtf8(cls);
    // The button types are numbers in the low bits and not single flags, so they are masked out
    // and compared whole. Types not listed, such as push buttons, end as "button".
    switch (StyleOf(control) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return "checkbox";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return "radio";
    case BS_GROUPBOX:
        return "group";
    default:
        return "button";
    }
}

Result Fail(Status status, std::string message) {
    return {status, std::move(message)};
}

std::string IdText(UINT id) {
    // Controls with IDC_STATIC share that id and cannot be addressed by it, so a dash is shown.
    return id == winres::IDC_STATIC ? std::string("-") : std::to_string(id);
}

// Runs `action` on the dialog's thread, after checking the dialog.
Result OnOwner(HWND dialog, const std::function<Result()>& action) {
    // An owner of 0 means that the window does not exist.
    const DWORD owner = GetWindowThreadProcessId(dialog, nullptr);
    if (!owner) return Fail(Status::NoDialog, "no such dialog");
    Result result;
    const bool ran = winimpl::RunOnThread(
        owner,
        [&]() -> LRESULT {
            // Checked again on the owner thread, because the dialog may have closed between the
            // lookup above and this moment.
            if (!IsWindow(dialog)) {
                result = Fail(Status::NoDialog, "no such dialog");
                return 0;
            }
            result = action();
            return 0;
        },
        nullptr, kActionTimeoutMs);
    // The action gave no result within the time limit, which differs from a dialog that is gone.
    if (!ran) return Fail(Status::NoAnswer, "the dialog's thread does not answer");
    return result;
}

// The usable control of the id, or why it is not.
Result Usable(HWND dialog, UINT id, HWND& control) {
    control = GetDlgItem(dialog, static_cast<int>(id));
    if (!control) return Fail(Status::NoControl, "no control " + IdText(id) + " in the dialog");
    // A disabled dialog, such as one behind a modal box, makes all its controls unusable. This is
    // tested before visibility, so a control that is both disabled and hidden is reported as
    // disabled.
    if (!IsWindowEnabled(dialog) || !IsWindowEnabled(control))
        return Fail(Status::Disabled, "(disabled)");
    if (!IsWindowVisible(control)) return Fail(Status::Hidden, "(hidden)");
    // An empty Result is the success value; callers test it with the not operator.
    return {};
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(window, message, wParam, lParam);
    // The pump handles the posted message before this returns. That works because callers run on
    // the window's own thread, through OnOwner.
    winseam::PumpMessages();
}

// A click at a client point of the window (the mouse moves there first).
void ClickAt(HWND window, POINT point) {
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    // A window that declares itself transparent to the mouse passes the click to its parent. The
    // point goes through screen coordinates, since the two client areas start at different places.
    if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) {
        HWND parent = GetParent(window);
        if (parent) {
            point = screen;
            ScreenToClient(parent, &point);
            window = parent;
        }
    }
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    const WPARAM self = reinterpret_cast<WPARAM>(window);
    // WM_SETCURSOR is sent ahead of the mouse message, with the hit area in the low word and the
    // coming message in the high word, as with real input.
    SendMessageW(window, WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    Post(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // MK_LBUTTON tells that the button is held; for the release it is no longer set.
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(window, WM_LBUTTONUP, 0, at);
}

POINT Centre(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    // A client rectangle starts at 0, 0, so half of right and bottom is the middle.
    return {r.right / 2, r.bottom / 2};
}

void Key(HWND window, UINT key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // The low bits are a repeat count of 1. The two top bits say that the key was down before and
    // is now being released; without them the message would not describe a release.
    PostMessageW(window, WM_KEYUP, key, 1 | (3u << 30));
    winseam::PumpMessages();
}

HWND KeyTarget(HWND dialog) {
    // GetFocus answers for the calling thread, so this has to run on the dialog's thread. A focus
    // outside the dialog is ignored, and the key goes to the dialog itself.
    HWND focus = GetFocus();
    return (focus && IsChild(dialog, focus)) ? focus : dialog;
}

std::string Quoted(const std::u16string& text) {
    std::string out = "\"";
    // Works on UTF-8 bytes. The escaped characters are all ASCII, which never occurs inside a
    // longer UTF-8 sequence, so other characters pass through whole. A line break in the text
    // becomes a backslash and n, which keeps a control on one line of the snapshot.
    for (char c : winimpl::Utf16ToUtf8(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

std::u16string TextOf(HWND window) {
    std::u16string text;
    // Reads the stored text without sending a message, so no window procedure runs. An unknown
    // window gives an empty text.
    winimpl::With(window, [&](winimpl::Window& w) { text = w.text; });
    return text;
}

// Builds one line from id, kind, text and states, for instance: 7 edit "5" enabled focused.
std::string ControlLine(HWND control, HWND focus) {
    const std::string kind = Kind(control);
    const DWORD style = StyleOf(control);
    std::string line = "  " + IdText(static_cast<UINT>(GetDlgCtrlID(control))) + " " + kind + " " +
                       Quoted(TextOf(control));
    if (kind == "checkbox" || kind == "radio")
        line += SendMessageW(control, BM_GETCHECK, 0, 0) ? " checked" : " unchecked";
    line += IsWindowEnabled(control) ? " enabled" : " disabled";
    if (kind == "edit" && (style & ES_READONLY)) line += " read-only";
    if (kind == "button" && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) line += " default";
    // Looks at the control's own style, so the controls of a hidden dialog are not all marked as
    // hidden.
    if (!(style & WS_VISIBLE)) line += " hidden";
    if (control == focus) line += " focused";
    return line + "\n";
}

} // namespace

HWND FindDialog(const std::string& title, int timeoutMs) {
    const std::u16string wanted = winimpl::Utf8ToUtf16(title);
    // The title must match exactly, including case.
    return winimpl::WaitForOpenDialog([&](HWND d) { return TextOf(d) == wanted; }, timeoutMs);
}

HWND FindDialog(UINT templateId, int timeoutMs) {
    return winimpl::WaitForOpenDialog(
        [&](HWND d) { return winimpl::DialogTemplateId(d) == templateId; }, timeoutMs);
}

std::vector<HWND> OpenDialogs() {
    return winimpl::OpenDialogs();
}

Result Focus(HWND dialog, UINT id) {
    return OnOwner(dialog, [&]() -> Result {
        HWND control = nullptr;
        if (Result r = Usable(dialog, id, control); !r) return r;
        // TRUE says that wParam is the control's handle. The dialog moves the focus itself, so its
        // own handling of the change runs as it does for the Tab key.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        winseam::PumpMessages();
        return {};
    });
}

Result SetText(HWND dialog, UINT id, const std::string& text) {
    return OnOwner(dialog, [&]() -> Result {
        HWND control = nullptr;
        if (Result r = Usable(dialog, id, control); !r) return r;
        if (Kind(control) != "edit")
            return Fail(Status::WrongKind, "control " + IdText(id) + " is no edit");
        // Refused here because typed characters would have no effect, and the caller would take
        // that for a success.
        if (StyleOf(control) & ES_READONLY) return Fail(Status::ReadOnly, "(read-only)");
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        winseam::PumpMessages();
        const std::u16string typed = winimpl::Utf8ToUtf16(text);
        // An empty text has no characters that could replace the old ones, so the Delete key is
        // pressed instead.
        if (typed.empty()) Key(control, VK_DELETE);
        // One message for each UTF-16 unit, so a character beyond the basic plane arrives as two.
        // All are queued first and handled in order by the pump below.
        for (char16_t ch : typed)
            PostMessageW(control, WM_CHAR, ch, 1);
        winseam::PumpMessages();
        return {};
    });
}

Result Click(HWND dialog, UINT id) {
    return OnOwner(dialog, [&]() -> Result {
        HWND control = nullptr;
        if (Result r = Usable(dialog, id, control); !r) return r;
        // Runs the full mouse sequence, so the control reacts and notifies its dialog as it would
        // for a user.
        ClickAt(control, Centre(control));
        return {};
    });
}

Result Check(HWND dialog, UINT id, bool checked) {
    return OnOwner(dialog, [&]() -> Result {
        HWND control = nullptr;
        if (Result r = Usable(dialog, id, control); !r) return r;
        const std::string kind = Kind(control);
        if (kind != "checkbox" && kind != "radio")
            return Fail(Status::WrongKind, "control " + IdText(id) + " is no check box");
        // Only BST_CHECKED counts as checked; the third state counts as unchecked.
        const bool now = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // A control already in the wanted state is not clicked, since a click could turn it back
        // and would notify the dialog without need.
        if (now != checked) ClickAt(control, Centre(control));
        return {};
    });
}

Result Spin(HWND dialog, UINT id, int steps) {
    return OnOwner(dialog, [&]() -> Result {
        HWND control = nullptr;
        if (Result r = Usable(dialog, id, control); !r) return r;
        if (Kind(control) != "spin")
            return Fail(Status::WrongKind, "control " + IdText(id) + " is no up-down control");
        RECT r{};
        GetClientRect(control, &r);
        const bool horizontal = (StyleOf(control) & UDS_HORZ) != 0;
        // The sign gives the direction and the size the number of clicks; 0 clicks nothing.
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            const bool up = steps > 0;
            // Aims at the middle of one half: right is up for a horizontal control, the top is up
            // for a vertical one. In a vertical client area of 16 by 20, up is at 8, 5 and down at
            // 8, 15.
            const POINT at = horizontal ? POINT{up ? r.right * 3 / 4 : r.right / 4, r.bottom / 2}
                                        : POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4};
            const LPARAM point = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
            Post(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
            // The release is handled before the next press, so every step is a separate click.
            Post(control, WM_LBUTTONUP, 0, point);
        }
        return {};
    });
}

namespace {

Result PressKey(HWND dialog, UINT key) {
    return OnOwner(dialog, [&]() -> Result {
        if (!IsWindowEnabled(dialog)) return Fail(Status::Disabled, "(disabled)");
        // The target is looked up inside the action, because the focus belongs to the dialog's
        // thread.
        Key(KeyTarget(dialog), key);
        return {};
    });
}

} // namespace

Result PressEnter(HWND dialog) {
    return PressKey(dialog, VK_RETURN);
}

Result PressEscape(HWND dialog) {
    return PressKey(dialog, VK_ESCAPE);
}

Result PressClose(HWND dialog) {
    return OnOwner(dialog, [&]() -> Result {
        if (!IsWindowEnabled(dialog)) return Fail(Status::Disabled, "(disabled)");
        // Asks to close through the system command, the way the close button does, so the dialog
        // decides what happens.
        Post(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return {};
    });
}

void AnswerNextFileDialog(const std::string& path) {
    // Has to be called before the program opens the dialog, as the answer is queued for it. The
    // flag tells an accepted path from a cancel.
    winimpl::QueueFileDialogAnswer(true, path);
}

void CancelNextFileDialog() {
    winimpl::QueueFileDialogAnswer(false, std::string());
}

void AnswerNextMessageBox(int button) {
    winimpl::QueueMessageBoxAnswer(button);
}

std::string Snapshot(HWND dialog) {
    std::string text;
    // The action fills the text on the dialog's thread, so the controls are read there one after
    // another without other handlers of that thread in between, except those that the reading
    // itself calls.
    const Result result = OnOwner(dialog, [&]() -> Result {
        text = "dialog " + Quoted(TextOf(dialog)) + " " +
               std::to_string(winimpl::DialogTemplateId(dialog)) + "\n";
        HWND focus = GetFocus();
        // Walks the direct children in their sibling order, which fixes the order of the lines.
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            text += ControlLine(c, focus);
        return {};
    });
    // Failures come back as short texts in brackets, which cannot be confused with a snapshot,
    // since that begins with the word dialog.
    if (result.status == Status::NoDialog) return "(no dialog)";
    if (result.status == Status::NoAnswer) return "(no answer)";
    return text;
}

} // namespace windriver
