// Buttons: push buttons, check boxes and radio buttons. A click (button down
// and up, or the space key) of an auto check box toggles it and of an auto
// radio button checks it and clears the others of its group, then BN_CLICKED
// goes to the parent. BM_SETCHECK changes the state silently.
#include "winwindow.h"

#include <utility>

namespace {

using winimpl::Window;

struct ButtonState : winimpl::ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
};

ButtonState& State(Window& w) {
    return winimpl::ControlOf<ButtonState>(w);
}

// The style is copied out so that callers can go on to send messages outside the `With` callback.
// `s` starts at 0, which reads as `BS_PUSHBUTTON` if the callback does not run.
DWORD TypeOf(HWND button, DWORD* style = nullptr) {
    DWORD s = 0;
    winimpl::With(button, [&](Window& w) { s = w.style; });
    if (style) *style = s;
    return s & BS_TYPEMASK;
}

// The class is checked before the style, because the low style bits have other meanings in windows
// of other classes.
bool IsAutoRadio(HWND window) {
    WCHAR name[16] = {};
    GetClassNameW(window, name, 16);
    return winimpl::SameClassName(name, u"Button") && TypeOf(window) == BS_AUTORADIOBUTTON;
}

// The other auto radio buttons of the button's group are cleared.
void ClearGroup(HWND button) {
    auto groupStart = [](HWND w) { return (GetWindowLong(w, GWL_STYLE) & WS_GROUP) != 0; };
    HWND first = button;
    // Walks back to the nearest sibling with `WS_GROUP`, or to the first sibling if none has it.
    while (!groupStart(first) && GetWindow(first, GW_HWNDPREV))
        first = GetWindow(first, GW_HWNDPREV);
    // With siblings A (`WS_GROUP`), B, C and D (`WS_GROUP`), a click on C walks back to A, clears
    // A and B, skips C and stops at D. Clearing goes through `BM_SETCHECK`, which sends no
    // `BN_CLICKED`, so the parent hears only of the clicked button.
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && groupStart(w)) break;
        if (w != button && IsAutoRadio(w)) SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The state is changed before the parent is notified, so a `BN_CLICKED` handler that asks for
// `BM_GETCHECK` gets the new value. Types without automatic behaviour take the default branch and
// only notify.
void Click(HWND button) {
    switch (TypeOf(button)) {
    case BS_AUTOCHECKBOX:
        winimpl::With(button, [](Window& w) {
            // Anything other than checked becomes checked, the indeterminate state included.
            State(w).check = State(w).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        });
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
        winimpl::With(button, [](Window& w) { State(w).check = (State(w).check + 1) % 3; });
        break;
    case BS_AUTORADIOBUTTON:
        winimpl::With(button, [](Window& w) { State(w).check = BST_CHECKED; });
        ClearGroup(button);
        break;
    default:
        break;
    }
    InvalidateRect(button, nullptr, TRUE);
    winimpl::NotifyParent(button, BN_CLICKED);
}

// Reads and clears the pressed flag in one step. False means there was no press to finish, so a
// button up or key up that arrives alone makes no click.
bool Release(HWND button) {
    bool pushed = false;
    winimpl::With(button, [&](Window& w) { pushed = std::exchange(State(w).pushed, false); });
    return pushed;
}

UINT DialogCode(HWND button) {
    switch (TypeOf(button)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

void Focus(HWND button, bool on) {
    DWORD style = 0;
    TypeOf(button, &style);
    winimpl::With(button, [&](Window& w) {
        State(w).focused = on;
        // Losing the focus abandons a press in progress: the later button up finds `pushed` false
        // and does not click.
        if (!on) State(w).pushed = false;
    });
    // Focus notifications are sent only for `BS_NOTIFY` buttons, unlike `BN_CLICKED`, which does
    // not depend on that style.
    if (style & BS_NOTIFY) winimpl::NotifyParent(button, on ? BN_SETFOCUS : BN_KILLFOCUS);
}

} // namespace

namespace winimpl {

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFontMessage(button, message, wParam, result)) return result;
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode(button);
    case BM_GETCHECK:
        With(button, [&](Window& w) { result = State(w).check; });
        return result;
    case BM_SETCHECK: {
        const DWORD type = TypeOf(button);
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX) return 0;
        // The remainder keeps the stored value within the three check states, so a `wParam` of 3
        // is stored as 0.
        With(button, [&](Window& w) { State(w).check = static_cast<UINT>(wParam) % 3; });
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    }
    case BM_GETSTATE:
        With(button, [&](Window& w) {
            const ButtonState& s = State(w);
            // The check state fills the low two bits and the flags lie above it: checked, pushed
            // and focused gives 1 | 4 | 8 = 13.
            result = s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
        });
        return result;
    case BM_SETSTATE:
        With(button, [&](Window& w) { State(w).pushed = wParam != 0; });
        return 0;
    case BM_SETSTYLE:
        // Only the low word, which holds the button styles, is replaced; the `WS_` bits in the
        // high word, such as `WS_GROUP`, stay.
        With(button, [&](Window& w) { w.style = (w.style & 0xFFFF0000) | LOWORD(wParam); });
        if (lParam) InvalidateRect(button, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        // Goes through the same messages as a real click, so the button also takes the focus and
        // the click logic exists only once.
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageW(button, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_LBUTTONDOWN:
        // Returning before `pushed` is set means the button up that follows does not click a group
        // box.
        if (TypeOf(button) == BS_GROUPBOX) return 0;
        SetFocus(button);
        With(button, [](Window& w) { State(w).pushed = true; });
        return 0;
    case WM_LBUTTONUP:
        if (Release(button)) Click(button);
        return 0;
    case WM_KEYDOWN:
        // Repeated key downs while the key is held only set the flag again; the single click comes
        // when the key is released.
        if (wParam == VK_SPACE) With(button, [](Window& w) { State(w).pushed = true; });
        return 0;
    case WM_KEYUP:
        // The key is tested first, so releasing another key does not use up a press.
        if (wParam == VK_SPACE && Release(button)) Click(button);
        return 0;
    case WM_SETFOCUS:
        Focus(button, true);
        return 0;
    case WM_KILLFOCUS:
        Focus(button, false);
        return 0;
    case WM_ENABLE:
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        const DWORD type = TypeOf(button);
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
        PaintText(button, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
                  DT_SINGLELINE | DT_VCENTER | (push ? DT_CENTER : DT_LEFT));
        return 0;
    }
    default:
        return DefWindowProcW(button, message, wParam, lParam);
    }
}

} // namespace winimpl
