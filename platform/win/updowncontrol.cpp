// The up-down control (commctrl.h): range, position, buddy, and the arrows.
#include "commctrl.h"
#include "winutf.h"
#include "winwindow.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

using winimpl::Window;

// Holds a number within a range, moves it one step for a mouse press on either half of the
// control, and shows it as decimal text in a buddy window. UpDownProc takes the messages and
// reaches the per-window state through With. SetPos and Step bring a new position into the range
// before they store it, then ShowInBuddy passes it on. A press first asks the parent and
// afterwards reports the result as a scroll message; the release sends SB_ENDSCROLL.
struct UpDownState : winimpl::ControlState {
    // The range starts reversed, so until one is set the up arrow lowers the number: from 5 it
    // goes to 4.
    int lower = 100;
    int upper = 0;
    int pos = 0;
    HWND buddy = nullptr;
};

UpDownState& State(Window& w) {
    return winimpl::ControlOf<UpDownState>(w);
}

// Either end may be the larger one, but std::clamp needs its low bound first. With lower 100 and
// upper 0, a position of 150 becomes 100.
int Clamp(const UpDownState& s, int pos) {
    return std::clamp(pos, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
}

void ShowInBuddy(HWND updown) {
    HWND buddy = nullptr;
    int pos = 0;
    bool setInt = false;
    // Copies what is needed and sets the text after With has returned, so the buddy's own message
    // handling runs outside the callback.
    winimpl::With(updown, [&](Window& w) {
        buddy = State(w).buddy;
        pos = State(w).pos;
        setInt = (w.style & UDS_SETBUDDYINT) != 0;
    });
    if (buddy && setInt) SetWindowTextW(buddy, winimpl::Utf8ToUtf16(std::to_string(pos)).c_str());
}

// Returns the position from before the change, which is the answer to UDM_SETPOS and UDM_SETPOS32.
int SetPos(HWND updown, int pos) {
    int old = 0;
    winimpl::With(updown, [&](Window& w) {
        old = State(w).pos;
        State(w).pos = Clamp(State(w), pos);
    });
    ShowInBuddy(updown);
    return old;
}

// One press of an arrow: the parent may refuse the step in UDN_DELTAPOS.
void Step(HWND updown, bool up) {
    HWND parent = nullptr;
    UINT id = 0;
    DWORD style = 0;
    NMUPDOWN nm{};
    winimpl::With(updown, [&](Window& w) {
        const UpDownState& s = State(w);
        parent = w.parent;
        id = w.id;
        style = w.style;
        nm.iPos = s.pos;
        // Up means towards `upper`, whichever end is larger: with lower 0 and upper 100 it gives
        // +1, with lower 100 and upper 0 it gives -1.
        nm.iDelta = (s.upper >= s.lower ? 1 : -1) * (up ? 1 : -1);
    });
    nm.hdr = {updown, id, UDN_DELTAPOS};
    const int delta = nm.iDelta;
    // A nonzero answer cancels the step. Without a parent the arrows do nothing.
    if (!parent || SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm))) return;
    int pos = 0;
    // Reads the state afresh, because the parent's handler may have changed the range or position
    // during the notification.
    winimpl::With(updown, [&](Window& w) {
        UpDownState& s = State(w);
        const int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
        int next = s.pos + delta;
        // With UDS_WRAP, a step past one end lands on the other: in 0 to 100, 100 + 1 gives 0 and
        // 0 - 1 gives 100. Otherwise the position stays at the end.
        if (next < low) next = (style & UDS_WRAP) ? high : low;
        if (next > high) next = (style & UDS_WRAP) ? low : high;
        s.pos = pos = next;
    });
    ShowInBuddy(updown);
    const UINT scroll = (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    // Only the low 16 bits of the position fit in this message; UDM_GETPOS32 gives the full value.
    SendMessageW(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)),
                 reinterpret_cast<LPARAM>(updown));
}

// True for the half that steps up: the top of a vertical control, the right of a horizontal one.
bool UpperHalf(HWND updown, LPARAM point) {
    RECT client{};
    GetClientRect(updown, &client);
    const bool horizontal = (GetWindowLong(updown, GWL_STYLE) & UDS_HORZ) != 0;
    return horizontal ? GET_X_LPARAM(point) >= client.right / 2
                      : GET_Y_LPARAM(point) < client.bottom / 2;
}

} // namespace

namespace winimpl {

LRESULT CALLBACK UpDownProc(HWND updown, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case WM_CREATE:
        if (GetWindowLong(updown, GWL_STYLE) & UDS_AUTOBUDDY) {
            HWND previous = GetWindow(updown, GW_HWNDPREV);
            With(updown, [&](Window& w) { State(w).buddy = previous; });
            ShowInBuddy(updown);
        }
        return 0;
    case UDM_SETRANGE:
        With(updown, [&](Window& w) {
            // The cast to short restores the sign: a word of 0xFFF6 becomes -10, not 65526.
            State(w).upper = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
            State(w).lower = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        });
        return 0;
    case UDM_SETRANGE32:
        With(updown, [&](Window& w) {
            State(w).lower = static_cast<int>(wParam);
            State(w).upper = static_cast<int>(lParam);
        });
        return 0;
    case UDM_GETRANGE:
        With(updown, [&](Window& w) {
            result = MAKELONG(static_cast<WORD>(State(w).upper), static_cast<WORD>(State(w).lower));
        });
        return result;
    case UDM_GETRANGE32:
        With(updown, [&](Window& w) {
            if (wParam) *reinterpret_cast<int*>(wParam) = State(w).lower;
            if (lParam) *reinterpret_cast<int*>(lParam) = State(w).upper;
        });
        return 0;
    case UDM_SETPOS:
        return SetPos(updown, static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case UDM_SETPOS32:
        return SetPos(updown, static_cast<int>(lParam));
    case UDM_GETPOS:
        With(updown, [&](Window& w) { result = MAKELONG(static_cast<WORD>(State(w).pos), 0); });
        return result;
    case UDM_GETPOS32:
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = FALSE;
        With(updown, [&](Window& w) { result = State(w).pos; });
        return result;
    case UDM_SETBUDDY:
        With(updown, [&](Window& w) {
            // The exchange stores the new buddy and yields the old one as the result; the new
            // buddy then gets the current position at once.
            result = reinterpret_cast<LRESULT>(
                std::exchange(State(w).buddy, reinterpret_cast<HWND>(wParam)));
        });
        ShowInBuddy(updown);
        return result;
    case UDM_GETBUDDY:
        With(updown, [&](Window& w) { result = reinterpret_cast<LRESULT>(State(w).buddy); });
        return result;
    case WM_LBUTTONDOWN:
        Step(updown, UpperHalf(updown, lParam));
        return 0;
    case WM_LBUTTONUP: {
        HWND parent = GetParent(updown);
        const UINT scroll = (GetWindowLong(updown, GWL_STYLE) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        if (parent)
            SendMessageW(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, 0),
                         reinterpret_cast<LPARAM>(updown));
        return 0;
    }
    default:
        return DefWindowProcW(updown, message, wParam, lParam);
    }
}

} // namespace winimpl
