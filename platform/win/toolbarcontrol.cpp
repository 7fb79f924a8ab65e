// The toolbar control (commctrl.h): its buttons and their states, the window
// its commands go to, clicks, tool tips asked with TTN_NEEDTEXT, painting.
#include "commctrl.h"
#include "wincontrols.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <utility>

namespace {

using winimpl::Window;

constexpr int kSeparatorWidth = 8;

// Per-window data of a toolbar. pressed is the index of the button held down by the mouse, or -1,
// and is separate from the TBSTATE_PRESSED bit a program may set; Paint shows either as pushed.
struct ToolbarState : winimpl::ControlState {
    std::vector<TBBUTTON> buttons;
    SIZE buttonSize{24, 22};
    SIZE bitmapSize{16, 15};
    int images = 0;
    HWND target = nullptr;
    int pressed = -1;
};

ToolbarState& State(Window& w) {
    return winimpl::ControlOf<ToolbarState>(w);
}

template <class F> auto WithBar(HWND bar, F&& f) {
    return winimpl::WithControl<ToolbarState>(bar, std::forward<F>(f));
}

// Finds a button by command, or gives -1. Separators are passed over, so an idCommand stored in
// one can't hide a real button; with duplicates the first wins.
int IndexOf(const ToolbarState& s, WPARAM command) {
    for (size_t i = 0; i < s.buttons.size(); ++i)
        if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) &&
            s.buttons[i].idCommand == static_cast<int>(command))
            return static_cast<int>(i);
    return -1;
}

bool Separator(const TBBUTTON& b) {
    return (b.fsStyle & TBSTYLE_SEP) != 0;
}

// Buttons stand in one row from the left edge, so a position is the sum of the widths before it.
// With the default size, a button, a separator and a button put index 2 at 24 + 8 = 32 to 56. The
// index must be valid.
RECT ButtonRect(const ToolbarState& s, int index) {
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += Separator(s.buttons[static_cast<size_t>(i)]) ? kSeparatorWidth : s.buttonSize.cx;
    const int width =
        Separator(s.buttons[static_cast<size_t>(index)]) ? kSeparatorWidth : s.buttonSize.cx;
    return {left, 0, left + width, s.buttonSize.cy};
}

// The index of the button under a point packed as in mouse messages, or -1 between buttons and on
// separators. Press therefore never receives a separator from a click.
int ButtonAt(HWND bar, LPARAM point) {
    const POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    return WithBar(bar, [&](ToolbarState& s) {
        for (size_t i = 0; i < s.buttons.size(); ++i) {
            const RECT r = ButtonRect(s, static_cast<int>(i));
            if (PtInRect(&r, p) && !Separator(s.buttons[i])) return static_cast<int>(i);
        }
        return -1;
    });
}

// A state bit of the button with the command: set or cleared, or read.
LRESULT StateBit(HWND bar, WPARAM command, BYTE bit, int set) {
    const LRESULT result = WithBar(bar, [&](ToolbarState& s) -> LRESULT {
        const int i = IndexOf(s, command);
        if (i < 0) return set < 0 ? 0 : FALSE;
        BYTE& state = s.buttons[static_cast<size_t>(i)].fsState;
        if (set < 0) return (state & bit) != 0;
        state = static_cast<BYTE>(set ? (state | bit) : (state & ~bit));
        return TRUE;
    });
    // Done after WithBar has returned, and for changes alone; reading must not cause a repaint.
    if (set >= 0) InvalidateRect(bar, nullptr, TRUE);
    return result;
}

void Press(HWND bar, int index) {
    // The exchange stores the new index and yields the old one, so a repaint is asked for only
    // when the pressed button changes. An index of -1 lets go.
    if (WithBar(bar, [&](ToolbarState& s) { return std::exchange(s.pressed, index); }) != index)
        InvalidateRect(bar, nullptr, TRUE);
}

void Release(HWND bar, LPARAM point) {
    // Remembered before Press clears it. The button has to pop up even if the mouse was released
    // elsewhere, in which case no command follows.
    const int pressed = WithBar(bar, [](ToolbarState& s) { return s.pressed; });
    Press(bar, -1);
    // A click counts when the mouse goes up over the button it went down on. The match also proves
    // that the index still lies within the button list.
    if (pressed < 0 || pressed != ButtonAt(bar, point)) return;
    int command = 0;
    // Command and state are copied out here so that the message is sent outside WithBar: its
    // receiver may well change this toolbar's buttons.
    const bool enabled = WithBar(bar, [&](ToolbarState& s) {
        const TBBUTTON& b = s.buttons[static_cast<size_t>(pressed)];
        command = b.idCommand;
        return (b.fsState & TBSTATE_ENABLED) != 0;
    });
    HWND target = winimpl::ToolbarTarget(bar);
    // The low word carries the command and the high word BN_CLICKED, the form in which a push
    // button reports a click.
    if (enabled && target)
        SendMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), BN_CLICKED),
                     reinterpret_cast<LPARAM>(bar));
}

// Appends count buttons from the caller's array, copying them, so the array need not live on.
LRESULT AddButtons(HWND bar, WPARAM count, const TBBUTTON* buttons) {
    if (!buttons) return FALSE;
    WithBar(bar, [&](ToolbarState& s) {
        s.buttons.insert(s.buttons.end(), buttons, buttons + count);
        return 0;
    });
    InvalidateRect(bar, nullptr, TRUE);
    return TRUE;
}

LRESULT GetButton(HWND bar, WPARAM index, TBBUTTON* button) {
    // A null output stops before the lookup; an index past the end returns false and leaves the
    // output untouched.
    return button && WithBar(bar, [&](ToolbarState& s) {
               if (index >= s.buttons.size()) return false;
               *button = s.buttons[index];
               return true;
           });
}

void Paint(HWND bar) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(bar, &ps);
    if (!dc) return;
    RECT client{};
    GetClientRect(bar, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    // Drawing uses a copy of the three fields it needs, so no GDI call is made inside With.
    ToolbarState s;
    winimpl::With(bar, [&](Window& w) {
        s.buttons = State(w).buttons;
        s.buttonSize = State(w).buttonSize;
        s.pressed = State(w).pressed;
    });
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        // Skipped buttons still count in ButtonRect, so the ones after them keep their places.
        if (Separator(s.buttons[i]) || (s.buttons[i].fsState & TBSTATE_HIDDEN)) continue;
        RECT r = ButtonRect(s, static_cast<int>(i));
        const BYTE state = s.buttons[i].fsState;
        UINT look = DFCS_BUTTONPUSH | DFCS_FLAT;
        if (!(state & TBSTATE_ENABLED)) look |= DFCS_INACTIVE;
        if (static_cast<int>(i) == s.pressed || (state & TBSTATE_PRESSED)) look |= DFCS_PUSHED;
        if (state & TBSTATE_CHECKED) look |= DFCS_CHECKED;
        DrawFrameControl(dc, &r, DFC_BUTTON, look);
    }
    EndPaint(bar, &ps);
}

// The text an answer gives: a string resource, a text of its own or its
// buffer's; none for the callback mark, which answers nothing.
template <class INFO> std::u16string Answered(const INFO& info) {
    using Char = std::remove_pointer_t<decltype(info.lpszText)>;
    // The mark has to be caught first: -1 is neither null nor a resource id and would be read as
    // an address below.
    if (reinterpret_cast<INT_PTR>(info.lpszText) == -1) return {};
    // A null pointer also passes as a resource id, so it is ruled out here and leads to szText
    // instead. The buffer starts as zeros, so a string that isn't found gives an empty text.
    if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
        WCHAR text[256] = {};
        LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), text,
                    256);
        return text;
    }
    const Char* text = info.lpszText ? info.lpszText : info.szText;
    if constexpr (std::is_same_v<Char, char>)
        return winimpl::Utf8ToUtf16(text);
    else
        return text;
}

// The toolbar's own messages. Buttons are addressed in two ways: by index for delete, get and
// rectangle, by command for the state messages and TB_COMMANDTOINDEX.
LRESULT OnMessage(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TB_ADDBITMAP:
        return WithBar(bar, [&](ToolbarState& s) -> LRESULT {
            // Keeps a running count and returns the index of the first new image: adding 3 and
            // then 2 returns 0 and then 3.
            const int first = s.images;
            s.images += static_cast<int>(wParam);
            return first;
        });
    case TB_ADDBUTTONSW:
        return AddButtons(bar, wParam, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_DELETEBUTTON: {
        const bool done = WithBar(bar, [&](ToolbarState& s) {
            if (wParam >= s.buttons.size()) return false;
            s.buttons.erase(s.buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
            // Later buttons move down by one, so a remembered index could now mean another button;
            // a click in progress is dropped.
            s.pressed = -1;
            return true;
        });
        InvalidateRect(bar, nullptr, TRUE);
        return done;
    }
    case TB_GETBUTTON:
        return GetButton(bar, wParam, reinterpret_cast<TBBUTTON*>(lParam));
    case TB_BUTTONCOUNT:
        return WithBar(bar, [](ToolbarState& s) { return static_cast<LRESULT>(s.buttons.size()); });
    case TB_COMMANDTOINDEX:
        return WithBar(bar, [&](ToolbarState& s) -> LRESULT { return IndexOf(s, wParam); });
    case TB_ENABLEBUTTON:
        return StateBit(bar, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON:
        return StateBit(bar, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON:
        return StateBit(bar, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON:
        return StateBit(bar, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED:
        return StateBit(bar, wParam, TBSTATE_ENABLED, -1);
    case TB_ISBUTTONCHECKED:
        return StateBit(bar, wParam, TBSTATE_CHECKED, -1);
    case TB_GETSTATE:
        return WithBar(bar, [&](ToolbarState& s) -> LRESULT {
            const int i = IndexOf(s, wParam);
            // -1 for an unknown command, since 0 is a valid state with no bits set.
            return i < 0 ? -1 : s.buttons[static_cast<size_t>(i)].fsState;
        });
    case TB_SETSTATE: {
        const bool done = WithBar(bar, [&](ToolbarState& s) {
            const int i = IndexOf(s, wParam);
            // Replaces the whole state byte, unlike the single-bit messages above.
            if (i >= 0) s.buttons[static_cast<size_t>(i)].fsState = static_cast<BYTE>(lParam);
            return i >= 0;
        });
        InvalidateRect(bar, nullptr, TRUE);
        return done;
    }
    case TB_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        return rect && WithBar(bar, [&](ToolbarState& s) {
                   if (wParam >= s.buttons.size()) return false;
                   *rect = ButtonRect(s, static_cast<int>(wParam));
                   return true;
               });
    }
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE:
        WithBar(bar, [&](ToolbarState& s) {
            // Width in the low word, height in the high one: 0x00160018 means 24 by 22.
            const auto l = static_cast<DWORD_PTR>(lParam);
            (message == TB_SETBUTTONSIZE ? s.buttonSize : s.bitmapSize) = {LOWORD(l), HIWORD(l)};
            return 0;
        });
        return TRUE;
    case TB_GETBUTTONSIZE:
        return WithBar(bar, [](ToolbarState& s) -> LRESULT {
            return MAKELONG(static_cast<WORD>(s.buttonSize.cx), static_cast<WORD>(s.buttonSize.cy));
        });
    case TB_SETPARENT:
        return WithBar(bar, [&](ToolbarState& s) {
            // Returns the previous target, so a caller can put it back.
            return reinterpret_cast<LRESULT>(
                std::exchange(s.target, reinterpret_cast<HWND>(wParam)));
        });
    case TB_BUTTONSTRUCTSIZE:
    case TB_AUTOSIZE:
        return 0;
    default:
        return DefWindowProcW(bar, message, wParam, lParam);
    }
}

} // namespace

namespace winimpl {

HWND ToolbarTarget(HWND toolbar) {
    return WithBar(toolbar, [](ToolbarState& s) { return s.target; });
}

// Asks the target for a button's tip text with TTN_NEEDTEXT. The result is empty without the
// TBSTYLE_TOOLTIPS style, for a separator, for an index out of range and without a target; an
// index of -1 becomes a huge WPARAM and fails the range check.
std::u16string ToolbarTip(HWND toolbar, int index) {
    TBBUTTON button{};
    if (!(GetWindowLong(toolbar, GWL_STYLE) & TBSTYLE_TOOLTIPS) ||
        !GetButton(toolbar, static_cast<WPARAM>(index), &button) || Separator(button))
        return {};
    HWND target = ToolbarTarget(toolbar);
    if (!target) return {};
    const auto id = static_cast<UINT_PTR>(button.idCommand);
    // The answer is written into the structure, so its character type must be the one the target
    // expects; Answered then brings both forms to UTF-16.
    if (WantsAnsi(target, toolbar)) {
        // Zeroed, so a target that ignores the message leaves a null pointer and an empty buffer,
        // which Answered reads as an empty text.
        NMTTDISPINFOA info{};
        info.hdr = {toolbar, id, TTN_NEEDTEXTA};
        SendMessageW(target, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
        return Answered(info);
    }
    NMTTDISPINFOW info{};
    info.hdr = {toolbar, id, TTN_NEEDTEXTW};
    SendMessageW(target, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    return Answered(info);
}

LRESULT CALLBACK ToolbarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFontMessage(bar, message, wParam, result)) return result;
    switch (message) {
    case WM_CREATE: {
        HWND parent = GetParent(bar);
        // Commands go to the parent until TB_SETPARENT names another window.
        With(bar, [&](Window& w) { State(w).target = parent; });
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A press outside the buttons changes nothing; the command waits for the release.
        if (const int i = ButtonAt(bar, lParam); i >= 0) Press(bar, i);
        return 0;
    case WM_LBUTTONUP:
        Release(bar, lParam);
        return 0;
    case WM_PAINT:
        Paint(bar);
        return 0;
    default:
        // Control messages occupy the 256 numbers from WM_USER on; anything else gets the default
        // handling.
        return message >= WM_USER && message < WM_USER + 0x100
                   ? OnMessage(bar, message, wParam, lParam)
                   : DefWindowProcW(bar, message, wParam, lParam);
    }
}

} // namespace winimpl
