// The single-line edit control: text, selection and caret, read-only state and
// limit, typing and deleting, and its notifications (EN_UPDATE before
// EN_CHANGE on every change of the text, WM_SETTEXT included).
#include "winwindow.h"

#include <algorithm>

namespace {

using winimpl::Window;

// Handles the window messages of an edit control on top of an EditState kept for each window.
// EditProc offers a message to HandleFontMessage first and then passes it to the helpers, which
// read or change the text, style and selection inside winimpl::With. The helpers that edit text
// return whether it changed, and their caller then runs Changed once With has returned. The
// selection is the half-open range from start to end in UTF-16 units of w.text; an empty range is
// the caret. The helpers keep 0 <= start <= end <= text length, which the unsigned casts rely on.
struct EditState : winimpl::ControlState {
    int start = 0;
    int end = 0;
    int limit = 30000;
};

EditState& State(Window& w) {
    return winimpl::ControlOf<EditState>(w);
}

// Runs after With has returned, so a parent that reacts by querying the edit finds the new text
// and selection already in place.
void Changed(HWND edit) {
    InvalidateRect(edit, nullptr, TRUE);
    winimpl::NotifyParent(edit, EN_UPDATE);
    winimpl::NotifyParent(edit, EN_CHANGE);
}

// Replaces the selection with `text` (cut to the limit); false when nothing
// changed or the limit left no room.
bool ReplaceSelection(HWND edit, std::u16string_view text, bool& full) {
    bool changed = false;
    full = false;
    winimpl::With(edit, [&](Window& w) {
        EditState& s = State(w);
        const int length = static_cast<int>(w.text.size());
        // The selected units count as free because they are about to go: with limit 10, length 10
        // and selection 3 to 5, room is 10 - (10 - 2) = 2. WM_SETTEXT can leave a text longer than
        // the limit; max stops the negative room from turning into a huge size_t.
        const int room = std::max(0, s.limit - (length - (s.end - s.start)));
        std::u16string insert(text.substr(0, static_cast<size_t>(room)));
        // Also true when a part did fit, so one call can lead to both Changed and EN_MAXTEXT.
        full = insert.size() < text.size();
        // Empty text over a real selection is still a deletion and goes on; without a selection
        // there is nothing to do.
        if (insert.empty() && s.start == s.end) return;
        w.text.replace(static_cast<size_t>(s.start), static_cast<size_t>(s.end - s.start), insert);
        s.start = s.end = s.start + static_cast<int>(insert.size());
        changed = true;
    });
    return changed;
}

bool ReadOnly(HWND edit) {
    // Stays true if With does not run the lambda, so that typing and deleting are then refused.
    bool readOnly = true;
    winimpl::With(edit, [&](Window& w) { readOnly = (w.style & ES_READONLY) != 0; });
    return readOnly;
}

// Deletes the selection, or the character before (backward) or after the caret.
bool Delete(HWND edit, bool backward) {
    bool changed = false;
    winimpl::With(edit, [&](Window& w) {
        EditState& s = State(w);
        if (s.start == s.end) {
            // An empty selection is widened by one unit so that one erase serves both cases:
            // backward with the caret at 2 erases 1 to 2. At either edge of the text the range
            // stays empty and the function reports no change.
            if (backward && s.start > 0) --s.start;
            if (!backward && s.end < static_cast<int>(w.text.size())) ++s.end;
        }
        if (s.start == s.end) return;
        w.text.erase(static_cast<size_t>(s.start), static_cast<size_t>(s.end - s.start));
        s.end = s.start;
        changed = true;
    });
    return changed;
}

void MoveCaret(HWND edit, UINT key) {
    winimpl::With(edit, [&](Window& w) {
        EditState& s = State(w);
        const int length = static_cast<int>(w.text.size());
        int caret = s.end;
        if (key == VK_HOME) caret = 0;
        if (key == VK_END) caret = length;
        // With a selection the arrows collapse it instead of moving on: from 2 to 5, left puts the
        // caret at 2 and right at 5. Without one they move by one unit, held within the text.
        if (key == VK_LEFT) caret = std::max(0, s.start == s.end ? caret - 1 : s.start);
        if (key == VK_RIGHT) caret = std::min(length, s.start == s.end ? caret + 1 : s.end);
        s.start = s.end = caret;
    });
}

LRESULT GetSel(HWND edit, WPARAM wParam, LPARAM lParam) {
    int start = 0, end = 0;
    winimpl::With(edit, [&](Window& w) {
        start = State(w).start;
        end = State(w).end;
    });
    // Both pointers are optional and receive the full positions. The packed return value has 16
    // bits for each, so a start of 70000 is stored as 70000 but returned as 65535.
    if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
    if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
    return MAKELONG(static_cast<WORD>(std::min(start, 0xFFFF)),
                    static_cast<WORD>(std::min(end, 0xFFFF)));
}

void SetSel(HWND edit, int start, int end) {
    winimpl::With(edit, [&](Window& w) {
        EditState& s = State(w);
        const int length = static_cast<int>(w.text.size());
        // A start of -1 drops the selection and leaves the caret at its end, so 2 to 5 becomes 5
        // to 5. This must come before the clamp, which would turn -1 into 0.
        if (start == -1) {
            s.start = s.end;
            return;
        }
        // A negative end stands for the end of the text, so 0 and -1 select everything.
        if (end < 0) end = length;
        start = std::clamp(start, 0, length);
        end = std::clamp(end, 0, length);
        // Reversed positions are put in order, because the other helpers compute end - start as a
        // length.
        s.start = std::min(start, end);
        s.end = std::max(start, end);
    });
}

void OnChar(HWND edit, WCHAR ch) {
    if (ReadOnly(edit)) return;
    bool full = false;
    // Backspace arrives as character 8 and has to be handled before the control characters are
    // dropped below.
    if (ch == 8) {
        if (Delete(edit, true)) Changed(edit);
        return;
    }
    if (ch < 0x20) return;
    const WCHAR text[] = {ch, 0};
    if (ReplaceSelection(edit, text, full)) Changed(edit);
    if (full) winimpl::NotifyParent(edit, EN_MAXTEXT);
}

} // namespace

namespace winimpl {

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFontMessage(edit, message, wParam, result)) return result;
    switch (message) {
    case WM_GETDLGCODE: {
        bool multi = false;
        With(edit, [&](Window& w) { multi = (w.style & ES_MULTILINE) != 0; });
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (multi ? DLGC_WANTALLKEYS : 0);
    }
    // Neither the limit nor the read-only style applies here, and Changed runs even if the new
    // text equals the old one.
    case WM_SETTEXT:
        With(edit, [&](Window& w) {
            w.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
            State(w).start = State(w).end = 0;
        });
        Changed(edit);
        return TRUE;
    case EM_GETSEL:
        return GetSel(edit, wParam, lParam);
    case EM_SETSEL:
        SetSel(edit, static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    // Works on a read-only edit too: that check sits with the keyboard input, in OnChar and
    // WM_KEYDOWN.
    case EM_REPLACESEL: {
        bool full = false;
        if (ReplaceSelection(edit, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"", full))
            Changed(edit);
        if (full) NotifyParent(edit, EN_MAXTEXT);
        return 0;
    }
    case EM_SCROLLCARET:
        return TRUE; // nothing scrolls: there is no view
    case EM_SETREADONLY:
        // The style bit is the one place where the read-only state is kept; ReadOnly and WM_PAINT
        // both read it, hence the repaint.
        With(edit, [&](Window& w) {
            if (wParam)
                w.style |= ES_READONLY;
            else
                w.style &= ~ES_READONLY;
        });
        InvalidateRect(edit, nullptr, TRUE);
        return TRUE;
    case EM_LIMITTEXT:
        With(edit, [&](Window& w) {
            // Zero asks for the largest limit. The minimum is taken as WPARAM, before the cast, so
            // that the value fits an int. Text already longer is not cut.
            State(w).limit =
                wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        });
        return 0;
    case EM_GETLIMITTEXT:
        With(edit, [&](Window& w) { result = State(w).limit; });
        return result;
    case WM_CHAR:
        OnChar(edit, static_cast<WCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE) {
            // The Delete key produces no WM_CHAR, so it is handled here and not in OnChar.
            if (!ReadOnly(edit) && Delete(edit, false)) Changed(edit);
        } else if (wParam == VK_HOME || wParam == VK_END || wParam == VK_LEFT ||
                   wParam == VK_RIGHT) {
            MoveCaret(edit, static_cast<UINT>(wParam));
        }
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(edit);
        return 0;
    case WM_SETFOCUS:
        NotifyParent(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(edit, EN_KILLFOCUS);
        return 0;
    case WM_PAINT: {
        DWORD style = 0;
        With(edit, [&](Window& w) { style = w.style; });
        const UINT align = (style & ES_RIGHT)    ? DT_RIGHT
                           : (style & ES_CENTER) ? DT_CENTER
                                                 : DT_LEFT;
        // Read-only and disabled edits ask for their colours as a static control does.
        const bool grey = (style & (ES_READONLY | WS_DISABLED)) != 0;
        PaintText(edit, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                  DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | align);
        return 0;
    }
    default:
        return DefWindowProcW(edit, message, wParam, lParam);
    }
}

} // namespace winimpl
