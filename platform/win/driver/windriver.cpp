// The UI driver's core: finding dialogs, running actions on the dialog's
// thread after the checks, input posted and pumped, and the snapshot's frame
// (each kind of control brings its own words, see windriverimpl.h).
#include "windriverimpl.h"

#include "windialog.h"
#include "winqueue.h"
#include "winseam_messages.h"
#include "winutf.h"
#include "winwindow.h"

namespace windriver {
namespace impl {

Result Fail(Status status, std::string message) {
    return {status, std::move(message)};
}

std::string IdText(UINT id) {
    return id == winres::IDC_STATIC ? std::string("-") : std::to_string(id);
}

Result OnOwner(HWND dialog, const std::function<Result()>& action) {
    // Zero for a handle that is no window, so a stale dialog is told apart from a thread that
    // doesn't answer.
    const DWORD owner = GetWindowThreadProcessId(dialog, nullptr);
    if (!owner) return Fail(Status::NoDialog, "no such dialog");
    Result result;
    const bool ran = winimpl::RunOnThread(
        owner,
        [&]() -> LRESULT {
            // Asked again on the owner's thread, because the dialog may have closed between the
            // lookup above and this call.
            if (!IsWindow(dialog)) {
                result = Fail(Status::NoDialog, "no such dialog");
                return 0;
            }
            result = action();
            return 0;
        },
        nullptr, kActionTimeoutMs);
    // The action wasn't taken within kActionTimeoutMs, so the result holds nothing to report.
    if (!ran) return Fail(Status::NoAnswer, "the dialog's thread does not answer");
    return result;
}

namespace {

// The control of the id among the dialog's children, then theirs, breadth first.
HWND FindControl(HWND dialog, UINT id) {
    // GetDlgItem looks at direct children only, hence the walk level by level. If a dialog's child
    // and an editor inside a list share an id, the dialog's child wins.
    std::vector<HWND> level{dialog};
    while (!level.empty()) {
        std::vector<HWND> next;
        for (HWND parent : level) {
            if (HWND found = GetDlgItem(parent, static_cast<int>(id))) return found;
            for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                next.push_back(c);
        }
        level.swap(next);
    }
    return nullptr;
}

} // namespace

Result Usable(HWND dialog, UINT id, HWND& control) {
    control = FindControl(dialog, id);
    if (!control) return Fail(Status::NoControl, "no control " + IdText(id) + " in the dialog");
    // Being disabled isn't passed down to children, so the dialog is asked as well; a modal box
    // over it blocks its controls this way. A control both disabled and hidden reports
    // "(disabled)".
    if (!IsWindowEnabled(dialog) || !IsWindowEnabled(control))
        return Fail(Status::Disabled, "(disabled)");
    if (!IsWindowVisible(control)) return Fail(Status::Hidden, "(hidden)");
    return {};
}

Result OnControl(HWND dialog, UINT id, const std::function<Result(HWND control)>& action) {
    return OnOwner(dialog, [&]() -> Result {
        HWND control = nullptr;
        if (Result r = Usable(dialog, id, control); !r) return r;
        return action(control);
    });
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

std::u16string TextOf(HWND window) {
    std::u16string text;
    // Reads the text from the window's record without sending a message, which lets Heading work
    // from any thread. It stays empty if there is no record to read.
    winimpl::With(window, [&](winimpl::Window& w) { text = w.text; });
    return text;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(window, message, wParam, lParam);
    // Posting only queues the message. Pumping here has it handled before the caller goes on, so
    // input steps take effect in order.
    winseam::PumpMessages();
}

void ClickAt(HWND window, POINT point) {
    POINT screen = point;
    ClientToScreen(window, &screen);
    // The cursor is placed first, so handlers that ask for its position see the point being
    // clicked.
    SetCursorPos(screen.x, screen.y);
    // A window that answers HTTRANSPARENT lets the click through to its parent. The point goes by
    // way of the screen into the parent's coordinates: (5, 5) in a child at (100, 40) becomes
    // (105, 45).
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
    // Sent ahead of the move and of the button press, as the system does for real mouse input, and
    // to the window that takes the click after the redirection above.
    SendMessageW(window, WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    Post(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    Post(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(window, WM_LBUTTONUP, 0, at);
}

POINT Centre(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    // A client rectangle starts at (0, 0), so half of right and bottom is its centre.
    return {r.right / 2, r.bottom / 2};
}

void Key(HWND window, UINT key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the repeat count.
    // Both messages are queued before the pump, so the release follows even if the key press
    // starts a loop of its own.
    PostMessageW(window, WM_KEYUP, key, 1 | (3u << 30));
    winseam::PumpMessages();
}

namespace {

std::u16string ClassOf(HWND control) {
    WCHAR name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

// In the order they are asked; a control's class decides its kind.
const ControlKind* const kKinds[] = {&kEditKind,   &kStaticKind, &kUpDownKind,
                                     &kButtonKind, &kListKind,   &kComboKind};

// The known kind of the control and its name there; null for none.
const ControlKind* KnownKind(HWND control, std::string& name) {
    for (const ControlKind* kind : kKinds) {
        // A kind that doesn't know the control gives an empty name; the first other answer
        // decides.
        name = kind->name(control);
        if (!name.empty()) return kind;
    }
    return nullptr;
}

} // namespace

std::string Quoted(const std::u16string& text) {
    std::string out = "\"";
    // Going byte by byte is fine in UTF-8: the characters escaped here are ASCII and never occur
    // inside a longer sequence. The text a"b comes out as "a\"b".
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

namespace {

// A kind leaves out what it has nothing to say about, so a null function gives no words.
std::string Words(std::string (*words)(HWND), HWND control) {
    return words ? words(control) : std::string();
}

// The control's line, its kind's lines and then its children's, indented by
// `depth` steps; a header is shown by its list.
std::string ControlLine(HWND control, HWND focus, int depth = 1) {
    std::string name;
    const ControlKind* kind = KnownKind(control, name);
    // A class that no kind knows is still listed, under its class name.
    if (!kind) name = winimpl::Utf16ToUtf8(ClassOf(control));
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string line = indent + IdText(static_cast<UINT>(GetDlgCtrlID(control))) + " " + name +
                       " " + Quoted(TextOf(control));
    if (kind) line += Words(kind->afterText, control);
    line += IsWindowEnabled(control) ? " enabled" : " disabled";
    if (kind) line += Words(kind->afterEnabled, control);
    if (!(StyleOf(control) & WS_VISIBLE)) line += " hidden";
    if (control == focus) line += " focused";
    line += "\n";
    if (kind) line += Words(kind->lines, control);
    // Children come after the kind's own lines, one depth further in. The header is left out
    // because ListLines has already described it.
    for (HWND c = GetWindow(control, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (!IsClass(c, u"SysHeader32")) line += ControlLine(c, focus, depth + 1);
    return line;
}

} // namespace

bool IsClass(HWND control, std::u16string_view className) {
    return winimpl::SameClassName(ClassOf(control), className);
}

std::string Kind(HWND control) {
    std::string name;
    // Falls back to the class name, so comparing with "list" or "spin" fails cleanly for unknown
    // controls.
    return KnownKind(control, name) ? name : winimpl::Utf16ToUtf8(ClassOf(control));
}

} // namespace impl

using impl::TextOf;

HWND FindDialog(const std::string& title, int timeoutMs) {
    const std::u16string wanted = winimpl::Utf8ToUtf16(title);
    return winimpl::WaitForOpenDialog([&](HWND d) { return TextOf(d) == wanted; }, timeoutMs);
}

HWND FindDialog(UINT templateId, int timeoutMs) {
    return winimpl::WaitForOpenDialog(
        [&](HWND d) { return winimpl::DialogTemplateId(d) == templateId; }, timeoutMs);
}

std::vector<HWND> OpenDialogs() {
    return winimpl::OpenDialogs();
}

std::string Heading(HWND dialog) {
    if (!IsWindow(dialog)) return "(no dialog)";
    return "dialog " + impl::Quoted(TextOf(dialog)) + " " +
           std::to_string(winimpl::DialogTemplateId(dialog));
}

std::string Snapshot(HWND dialog) {
    std::string text;
    const Result result = impl::OnOwner(dialog, [&]() -> Result {
        text = Heading(dialog) + "\n";
        // GetFocus tells the focus of the calling thread, so it must be asked here, on the
        // dialog's thread.
        HWND focus = GetFocus();
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            text += impl::ControlLine(c, focus);
        // Taken inside the action, so a snapshot that fails before this point leaves the menus for
        // the next one.
        text += impl::MenuLines();
        return {};
    });
    if (result.status == Status::NoDialog) return "(no dialog)";
    if (result.status == Status::NoAnswer) return "(no answer)";
    return text;
}

} // namespace windriver
