// The combo box as a drop-down list (winuser.h): entries, selection, the
// drop-down part and the notifications in the order of the real control.
#include "wincontrols.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <utility>

namespace {

using winimpl::Window;

// Implements the combo box's window procedure on top of per-window state held in ComboState.
// Messages enter through ComboBoxProc, which hands them to small helpers that read or change that
// state through WithState or With. The selection is an index that must follow its entry when
// entries are inserted or deleted, and ShowSelected copies the selected entry's text into the
// window text after a change. Notifications to the parent are sent outside the state callbacks,
// once the callback that made the change has returned.
struct Entry {
    std::u16string text;
    LPARAM data = 0;
};

struct ComboState : winimpl::ControlState {
    std::vector<Entry> entries;
    // Either -1 for no selection or a valid index into entries; ShowSelected and SelectedText
    // index with it unchecked, so whoever changes entries must adjust it too.
    int selected = -1;
    bool dropped = false;
    int fieldHeight = 18;
    int itemHeight = 16;
    int droppedWidth = 0;
};

ComboState& State(Window& w) {
    return winimpl::ControlOf<ComboState>(w);
}

template <class F> auto WithState(HWND combo, F&& f) {
    return winimpl::WithControl<ComboState>(combo, std::forward<F>(f));
}

bool Valid(const ComboState& s, WPARAM index) {
    return index < s.entries.size();
}

LRESULT Insert(HWND combo, WPARAM index, LPARAM text) {
    return WithState(combo, [&](ComboState& s) -> LRESULT {
        // A negative index, such as the -1 that CB_ADDSTRING passes, or one past the end appends:
        // with 3 entries, both -1 and 5 give position 3.
        const auto at = static_cast<int>(index) < 0 || index > s.entries.size()
                            ? s.entries.size()
                            : static_cast<size_t>(index);
        s.entries.insert(s.entries.begin() + static_cast<std::ptrdiff_t>(at),
                         Entry{text ? reinterpret_cast<LPCWSTR>(text) : u"", 0});
        // Keeps the same entry selected: with entry 2 selected, an insertion at 1 moves the
        // selection to 3. No selection (-1) is below any position and stays -1. The window text
        // needs no refresh, as the selected entry is the same.
        if (s.selected >= static_cast<int>(at)) ++s.selected;
        return static_cast<LRESULT>(at);
    });
}

LRESULT Find(HWND combo, WPARAM start, LPARAM text) {
    const std::u16string wanted = text ? reinterpret_cast<LPCWSTR>(text) : u"";
    return WithState(combo, [&](ComboState& s) -> LRESULT {
        const size_t n = s.entries.size();
        // The search starts after `start` and wraps, so `start` itself is tested last: with 4
        // entries and start 1 the order is 2, 3, 0, 1. An invalid start, such as -1, searches from
        // entry 0. An empty list never enters the loop, so the modulo has no zero divisor.
        const size_t first = Valid(s, start) ? start + 1 : 0;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (first + k) % n;
            // Regardless of ASCII case, as class names compare.
            if (winimpl::SameClassName(s.entries[i].text, wanted)) return static_cast<LRESULT>(i);
        }
        return CB_ERR;
    });
}

// The window text follows the selected entry.
void ShowSelected(Window& w) {
    const ComboState& s = State(w);
    w.text = s.selected < 0 ? std::u16string() : s.entries[static_cast<size_t>(s.selected)].text;
}

// An invalid index, -1 included, clears the selection and returns CB_ERR. No CBN_SELCHANGE is sent
// from here: Choose and Step send it themselves for the user's actions, while CB_SETCURSEL,
// CB_SELECTSTRING and WM_SETTEXT change the selection silently.
LRESULT SetSelection(HWND combo, int index) {
    LRESULT result = CB_ERR;
    winimpl::With(combo, [&](Window& w) {
        ComboState& s = State(w);
        const bool valid = index >= 0 && Valid(s, static_cast<WPARAM>(index));
        s.selected = valid ? index : -1;
        result = valid ? index : CB_ERR;
        ShowSelected(w);
    });
    InvalidateRect(combo, nullptr, TRUE);
    return result;
}

// Callers check first that the list is closed. The parent is told before the flag is set, so that
// it can still fill the list before it opens.
void Drop(HWND combo) {
    winimpl::NotifyParent(combo, CBN_DROPDOWN);
    winimpl::With(combo, [](Window& w) { State(w).dropped = true; });
    InvalidateRect(combo, nullptr, TRUE);
}

// Closes the drop-down part: `ok` keeps what is selected.
void CloseUp(HWND combo, bool ok) {
    // Reads and clears the flag in one step, so closing a closed list sends nothing, and the list
    // already counts as closed when the parent hears of it.
    if (!WithState(combo, [](ComboState& s) { return std::exchange(s.dropped, false); })) return;
    winimpl::NotifyParent(combo, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    winimpl::NotifyParent(combo, CBN_CLOSEUP);
    InvalidateRect(combo, nullptr, TRUE);
}

void Choose(HWND combo, WPARAM index) {
    const bool ok = WithState(combo, [&](ComboState& s) { return s.dropped && Valid(s, index); });
    if (!ok) return;
    // Must be read before SetSelection overwrites it; it decides below whether the choice was a
    // change.
    const int before = WithState(combo, [](ComboState& s) { return s.selected; });
    SetSelection(combo, static_cast<int>(index));
    CloseUp(combo, true);
    // Comes after CBN_SELENDOK and CBN_CLOSEUP, with the new selection already in place. Choosing
    // the entry that was already selected closes the list without this notification.
    if (before != static_cast<int>(index)) winimpl::NotifyParent(combo, CBN_SELCHANGE);
}

void Step(HWND combo, int delta) {
    const int next = WithState(combo, [&](ComboState& s) {
        if (s.entries.empty()) return -1;
        const int last = static_cast<int>(s.entries.size()) - 1;
        // With nothing selected, either direction picks the first entry. Otherwise the step stops
        // at the ends: entry 0 with delta -1 stays 0, and the next test then returns without a
        // notification.
        return s.selected < 0 ? 0 : std::clamp(s.selected + delta, 0, last);
    });
    if (next < 0 || next == WithState(combo, [](ComboState& s) { return s.selected; })) return;
    SetSelection(combo, next);
    winimpl::NotifyParent(combo, CBN_SELCHANGE);
}

void OnKey(HWND combo, WPARAM key) {
    const bool dropped = winimpl::ComboDropped(combo);
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        Step(combo, -1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        Step(combo, 1);
        break;
    case VK_F4:
        if (dropped)
            CloseUp(combo, true);
        else
            Drop(combo);
        break;
    // Return and Escape differ only in the notification sent; neither touches the selection, and
    // both do nothing while the list is closed.
    case VK_RETURN:
        CloseUp(combo, true);
        break;
    case VK_ESCAPE:
        CloseUp(combo, false);
        break;
    default:
        break;
    }
}

std::u16string SelectedText(HWND combo) {
    return WithState(combo, [](ComboState& s) {
        return s.selected < 0 ? std::u16string() : s.entries[static_cast<size_t>(s.selected)].text;
    });
}

LRESULT OnEntry(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    return WithState(combo, [&](ComboState& s) -> LRESULT {
        // One check covers every message handled here; a negative index arrives as a huge unsigned
        // value and fails it too.
        if (!Valid(s, wParam)) return CB_ERR;
        Entry& e = s.entries[wParam];
        switch (message) {
        case CB_GETLBTEXT:
            if (!lParam) return CB_ERR;
            // CB_GETLBTEXT carries no buffer size, so the limit passed is the text's length plus
            // its terminator: 3 for "ab". The caller must provide that much room, which
            // CB_GETLBTEXTLEN lets it work out.
            return winimpl::CopyText(e.text, reinterpret_cast<LPWSTR>(lParam),
                                     static_cast<int>(e.text.size()) + 1);
        case CB_GETLBTEXTLEN:
            return static_cast<LRESULT>(e.text.size());
        case CB_GETITEMDATA:
            return e.data;
        case CB_SETITEMDATA:
            e.data = lParam;
            return TRUE;
        default: // CB_DELETESTRING
            s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(wParam));
            // This test must precede the shift below. Deleting 2 while 3 is selected gives 2; in
            // the reverse order that 2 would then match the deleted index and lose the selection.
            if (s.selected == static_cast<int>(wParam)) s.selected = -1;
            if (s.selected > static_cast<int>(wParam)) --s.selected;
            return static_cast<LRESULT>(s.entries.size());
        }
    });
}

void Reset(HWND combo) {
    winimpl::With(combo, [](Window& w) {
        State(w).entries.clear();
        // Has to be cleared before ShowSelected, which would otherwise index into the emptied
        // list.
        State(w).selected = -1;
        ShowSelected(w);
    });
    InvalidateRect(combo, nullptr, TRUE);
}

} // namespace

namespace winimpl {

bool ComboDropped(HWND combo) {
    return WithState(combo, [](ComboState& s) { return s.dropped; });
}

LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFontMessage(combo, message, wParam, result)) return result;
    switch (message) {
    case WM_CREATE:
        // The drop-down part starts as wide as the window; afterwards only CB_SETDROPPEDWIDTH
        // changes it.
        With(combo, [](Window& w) { State(w).droppedWidth = w.rect.right - w.rect.left; });
        return 0;
    case WM_GETDLGCODE:
        // While the list is open, the control claims all keys, so that Return and Escape reach
        // OnKey instead of pressing a dialog's default or cancel button.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (ComboDropped(combo) ? DLGC_WANTMESSAGE : 0);
    case CB_ADDSTRING:
        return Insert(combo, static_cast<WPARAM>(-1), lParam);
    case CB_INSERTSTRING:
        return Insert(combo, wParam, lParam);
    case CB_DELETESTRING:
        result = OnEntry(combo, message, wParam, lParam);
        // The deleted entry may have been the selected one, in which case the window text becomes
        // empty.
        With(combo, [](Window& w) { ShowSelected(w); });
        return result;
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA:
        return OnEntry(combo, message, wParam, lParam);
    case CB_RESETCONTENT:
        Reset(combo);
        return 0;
    case CB_GETCOUNT:
        return WithState(combo,
                         [](ComboState& s) { return static_cast<LRESULT>(s.entries.size()); });
    case CB_GETCURSEL:
        return WithState(combo, [](ComboState& s) -> LRESULT { return s.selected; });
    case CB_SETCURSEL:
        return SetSelection(combo, static_cast<int>(wParam));
    case CB_FINDSTRINGEXACT:
        return Find(combo, wParam, lParam);
    case CB_SELECTSTRING: {
        const LRESULT found = Find(combo, wParam, lParam);
        // A failed search leaves the selection alone; passing its -1 on to SetSelection would
        // clear it.
        return found == CB_ERR ? CB_ERR : SetSelection(combo, static_cast<int>(found));
    }
    case CB_SETITEMHEIGHT:
        With(combo, [&](Window& w) {
            (static_cast<int>(wParam) == -1 ? State(w).fieldHeight : State(w).itemHeight) =
                static_cast<int>(lParam);
        });
        return 0;
    case CB_GETITEMHEIGHT:
        return WithState(combo, [&](ComboState& s) -> LRESULT {
            return static_cast<int>(wParam) == -1 ? s.fieldHeight : s.itemHeight;
        });
    case CB_SETDROPPEDWIDTH:
        With(combo, [&](Window& w) { State(w).droppedWidth = static_cast<int>(wParam); });
        return static_cast<LRESULT>(wParam);
    case CB_GETDROPPEDWIDTH:
        return WithState(combo, [](ComboState& s) -> LRESULT { return s.droppedWidth; });
    case CB_SHOWDROPDOWN:
        // Opening an open list is skipped, so CBN_DROPDOWN is not repeated; closing this way
        // counts as a cancel.
        if (wParam && !ComboDropped(combo)) Drop(combo);
        if (!wParam) CloseUp(combo, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return ComboDropped(combo);
    case WM_GETTEXT:
        return CopyText(SelectedText(combo), reinterpret_cast<LPWSTR>(lParam),
                        static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(SelectedText(combo).size());
    case WM_SETTEXT: {
        const LRESULT found = Find(combo, static_cast<WPARAM>(-1), lParam);
        // Text that matches no entry is refused, and the selection and window text stay as they
        // were.
        if (found == CB_ERR) return CB_ERR;
        SetSelection(combo, static_cast<int>(found));
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        if (GetFocus() != combo) SetFocus(combo);
        if (ComboDropped(combo))
            CloseUp(combo, false);
        else
            Drop(combo);
        return 0;
    case WM_OV_COMBOCHOOSE:
        Choose(combo, wParam);
        return 0;
    case WM_KEYDOWN:
        OnKey(combo, wParam);
        return 0;
    case WM_SETFOCUS:
        NotifyParent(combo, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // An open list is cancelled first, so the parent gets CBN_SELENDCANCEL and CBN_CLOSEUP
        // before CBN_KILLFOCUS.
        CloseUp(combo, false);
        NotifyParent(combo, CBN_KILLFOCUS);
        return 0;
    case WM_PAINT: // the window text is the selected entry
        PaintText(combo, WM_CTLCOLOREDIT, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return 0;
    default:
        return DefWindowProcW(combo, message, wParam, lParam);
    }
}

} // namespace winimpl
