// The dialog manager: dialogs from templates, the default dialog procedure,
// keyboard handling, ending and the modal loop, and the open dialogs.
#include "windialog.h"
#include "winqueue.h"
#include "winseam_dialogs.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <utility>

namespace {

using winimpl::Window;

// State of one dialog window. EndDialog sets ended and result, and RunModalLoop reads them;
// lastFocus is where WM_SETFOCUS puts the focus back; ownFont is null when the font is a stock
// one, so that WM_NCDESTROY deletes only a font made here.
struct DialogState : winimpl::ControlState {
    INT_PTR result = 0;
    bool ended = false;
    UINT defId = IDOK;
    HFONT ownFont = nullptr;
    HWND lastFocus = nullptr;
    UINT templateId = 0;
};

// Null for a window of another class, so that functions open to any window, such as EndDialog, can
// tell.
DialogState* StateOf(Window& w) {
    if (!winimpl::SameClassName(w.className, u"#32770")) return nullptr;
    return &winimpl::ControlOf<DialogState>(w);
}

struct OpenList {
    std::mutex m;
    std::condition_variable cv;
    std::vector<HWND> dialogs;
};

OpenList& L() {
    static OpenList* list = new OpenList;
    return *list;
}

struct ModalSeam {
    std::mutex m;
    std::function<bool(HWND, int&)> answer;
};

ModalSeam& MS() {
    static ModalSeam* seam = new ModalSeam;
    return *seam;
}

void AddOpen(HWND dialog) {
    {
        std::lock_guard<std::mutex> lock(L().m);
        L().dialogs.push_back(dialog);
        L().cv.notify_all();
    }
    winimpl::WakeAll();
}

// Dialog units to pixels with the base units 6 x 13.
LONG ToX(LONG units) {
    // Rounds to the nearest pixel for values of 0 and more: 4 units make one base width, so 5
    // units are 32 / 4 = 8 pixels. ToY counts 8 units to the base height.
    return (units * 6 + 2) / 4;
}
LONG ToY(LONG units) {
    return (units * 13 + 4) / 8;
}

// The class must be checked too: BS_PUSHBUTTON is 0, so the low style bits of a plain label would
// pass the test of the type.
bool IsPushButton(HWND window) {
    WCHAR name[16] = {};
    GetClassNameW(window, name, 16);
    const DWORD type = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
    return winimpl::SameClassName(name, u"Button") &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Notes the control first, for a later WM_SETFOCUS. A control that reports DLGC_HASSETSEL gets all
// its text selected, so that typing replaces it. A null control changes nothing.
void SetDialogFocus(HWND dialog, HWND control) {
    if (!control) return;
    winimpl::With(dialog, [&](Window& w) {
        if (DialogState* s = StateOf(w)) s->lastFocus = control;
    });
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

// A missing control still sends the command, so Escape works in a dialog without a Cancel button;
// a disabled one blocks it.
void PressButton(HWND dialog, int id, HWND control) {
    if (control && !IsWindowEnabled(control)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// Enter presses a focused push button before the default one. The default id is asked for by
// message, so that a dialog procedure can answer for it; LOWORD cuts off the DC_HASDEFID half.
void PressDefault(HWND dialog) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus) && IsPushButton(focus)) {
        PressButton(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    const int id = LOWORD(static_cast<DWORD_PTR>(SendMessageW(dialog, DM_GETDEFID, 0, 0)));
    PressButton(dialog, id, GetDlgItem(dialog, id));
}

void SetDefault(HWND dialog, UINT id) {
    UINT old = IDOK;
    winimpl::With(dialog, [&](Window& w) {
        if (DialogState* s = StateOf(w)) old = std::exchange(s->defId, id);
    });
    // The old button loses its look first: with old equal to id, the same button ends up as the
    // default again.
    if (HWND b = GetDlgItem(dialog, static_cast<int>(old)); b && IsPushButton(b))
        SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (HWND b = GetDlgItem(dialog, static_cast<int>(id)); b && IsPushButton(b))
        SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

HFONT DialogFont(const winres::DialogTemplate& t, bool& owned) {
    owned = false;
    if (t.fontFace.empty()) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW font{};
    // Points to pixels at 96 per inch, rounded: 8 points give (768 + 36) / 72 = 11. The minus sign
    // asks for character height rather than cell height.
    font.lfHeight = -((t.fontPointSize * 96 + 36) / 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    winimpl::CopyText(t.fontFace, font.lfFaceName, LF_FACESIZE);
    owned = true;
    return CreateFontIndirectW(&font);
}

// Stops at the first control that cannot be made; the caller then destroys the dialog with the
// controls made so far.
bool CreateControls(HWND dialog, const winres::DialogTemplate& t, HFONT font, HINSTANCE instance) {
    for (const winres::DialogControl& c : t.controls) {
        HWND control = CreateWindowExW(c.exStyle, c.windowClass.c_str(), c.text.c_str(),
                                       c.style | WS_CHILD, ToX(c.x), ToY(c.y), ToX(c.cx), ToY(c.cy),
                                       dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)),
                                       instance, nullptr);
        if (!control) {
            const std::string line = "Dialog " + std::to_string(t.id) + ": no window class \"" +
                                     winimpl::Utf16ToUtf8(c.windowClass) + "\"\n";
            OutputDebugStringA(line.c_str());
            return false;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

UINT FirstDefaultButton(const winres::DialogTemplate& t) {
    for (const winres::DialogControl& c : t.controls)
        if (winimpl::SameClassName(c.windowClass, u"Button") &&
            (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return c.id;
    return IDOK;
}

} // namespace

namespace winimpl {

// Makes the window hidden, then the controls, then sends WM_INITDIALOG, and only then shows it and
// adds it to the open list, so that a dialog found there has its controls and first texts. Null
// when the window or a control cannot be made or the dialog is destroyed during WM_INITDIALOG.
HWND CreateDialogFromTemplate(const winres::DialogTemplate& t, HWND parent, DLGPROC proc,
                              LPARAM param, HINSTANCE instance) {
    const DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    RECT r{ToX(t.x), ToY(t.y), ToX(t.x) + ToX(t.cx), ToY(t.y) + ToY(t.cy)};
    AdjustWindowRectEx(&r, t.style, FALSE, exStyle);
    HWND dialog = CreateWindowExW(exStyle, u"#32770", t.title.c_str(), t.style & ~WS_VISIBLE,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                  nullptr, instance, reinterpret_cast<LPVOID>(param));
    if (!dialog) return nullptr;
    bool owned = false;
    HFONT font = DialogFont(t, owned);
    With(dialog, [&](Window& w) {
        DialogState* s = StateOf(w);
        s->templateId = t.id;
        s->defId = FirstDefaultButton(t);
        s->ownFont = owned ? font : nullptr;
        // DWLP_DLGPROC is an offset in bytes and the words are 8 bytes wide, hence the division.
        w.dialogWords[DWLP_DLGPROC / 8] = reinterpret_cast<LONG_PTR>(proc);
    });
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!CreateControls(dialog, t, font, instance)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focus =
        SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog)) return nullptr;
    // Zero from WM_INITDIALOG means that the procedure has set the focus itself. It may also have
    // destroyed the first control.
    if (focus && first && IsWindow(first)) SetDialogFocus(dialog, first);
    if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    // EndDialog may have been called during WM_INITDIALOG. Such a dialog must not be listed as
    // open, but it is still returned, so that RunModalLoop can fetch its result.
    bool ended = false;
    With(dialog, [&](Window& w) { ended = StateOf(w)->ended; });
    if (!ended) AddOpen(dialog);
    return dialog;
}

INT_PTR RunModalLoop(HWND dialog) {
    {
        std::unique_lock<std::mutex> lock(MS().m);
        // Copied so that it can be called without the lock: the script's function takes the same
        // mutex.
        auto answer = MS().answer;
        lock.unlock();
        int result = 0;
        if (answer && answer(dialog, result)) EndDialog(dialog, result);
    }
    for (;;) {
        bool ended = false;
        INT_PTR result = -1;
        // The window is looked up anew in each round, since a message may have destroyed it; the
        // result is then -1.
        if (!With(dialog, [&](Window& w) {
                ended = StateOf(w)->ended;
                result = StateOf(w)->result;
            }))
            return -1;
        if (ended) return result;
        const unsigned mark = WakeMark();
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Posted again for the loop outside this one, which would otherwise never see the
                // request to quit.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return -1;
            }
            ProcessMessage(msg);
            continue;
        }
        WaitForInput(-1, mark);
    }
}

std::vector<HWND> OpenDialogs() {
    std::lock_guard<std::mutex> lock(L().m);
    return L().dialogs;
}

// match runs on a copy without the lock, newest dialog first. If the list has changed in the
// meantime, the search starts over, as the notification came while this thread was not waiting. A
// timeout counts only with an unchanged list, and even a timeout of 0 gives one full look.
HWND WaitForOpenDialog(const std::function<bool(HWND)>& match, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(L().m);
    for (;;) {
        const std::vector<HWND> open = L().dialogs;
        lock.unlock();
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (match(*it)) return *it;
        lock.lock();
        if (L().dialogs != open) continue;
        if (L().cv.wait_until(lock, deadline) == std::cv_status::timeout && L().dialogs == open)
            return nullptr;
    }
}

UINT DialogTemplateId(HWND dialog) {
    UINT id = 0;
    With(dialog, [&](Window& w) {
        if (DialogState* s = StateOf(w)) id = s->templateId;
    });
    return id;
}

void ForgetDialog(HWND dialog) {
    std::lock_guard<std::mutex> lock(L().m);
    auto& d = L().dialogs;
    d.erase(std::remove(d.begin(), d.end(), dialog), d.end());
}

LRESULT CALLBACK DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(dialog, message, wParam, lParam);
}

} // namespace winimpl

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (winimpl::HandleFontMessage(dialog, message, wParam, result)) return result;
    DLGPROC proc = nullptr;
    winimpl::With(dialog, [&](Window& w) {
        proc = reinterpret_cast<DLGPROC>(w.dialogWords[DWLP_DLGPROC / 8]);
    });
    if (proc) {
        const INT_PTR handled = proc(dialog, message, wParam, lParam);
        if (handled) {
            // For these messages the return value itself is the answer, a focus flag or a brush;
            // for the others nonzero only means handled, and the answer lies in DWLP_MSGRESULT.
            if (message == WM_INITDIALOG ||
                (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC))
                return handled;
            return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
        }
    }
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE: {
        // Closing acts as the Cancel button: nothing is destroyed here, and a disabled Cancel
        // button keeps the dialog open.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        PressButton(dialog, IDCANCEL, cancel);
        return 0;
    }
    case DM_GETDEFID: {
        UINT id = IDOK;
        winimpl::With(dialog, [&](Window& w) { id = StateOf(w)->defId; });
        return MAKELONG(static_cast<WORD>(id), DC_HASDEFID);
    }
    case DM_SETDEFID:
        SetDefault(dialog, static_cast<UINT>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        // With lParam set, wParam is the control itself; otherwise it is the direction, nonzero
        // for backwards.
        HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        SetDialogFocus(dialog, target);
        return 0;
    }
    case WM_SETFOCUS: {
        HWND last = nullptr;
        winimpl::With(dialog, [&](Window& w) { last = StateOf(w)->lastFocus; });
        if (!last || !IsWindow(last)) last = GetNextDlgTabItem(dialog, nullptr, FALSE);
        SetDialogFocus(dialog, last);
        return 0;
    }
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself, so that its procedure can supply the brush for the
        // background.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client{};
        GetClientRect(dialog, &client);
        FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    case WM_NCDESTROY: {
        HFONT font = nullptr;
        winimpl::With(dialog, [&](Window& w) { font = StateOf(w)->ownFont; });
        if (font) DeleteObject(font);
        return 0;
    }
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

// TRUE means that the message has been dealt with, dispatching included, so the caller must not
// dispatch it again. FALSE is left for a null message and for one that belongs neither to the
// dialog nor to its children.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !msg->hwnd || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd))) return FALSE;
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_CHAR;
    const UINT code = key ? static_cast<UINT>(SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam,
                                                           reinterpret_cast<LPARAM>(msg)))
                          : 0;
    if (key && !(code & DLGC_WANTALLKEYS)) {
        if (msg->message == WM_KEYDOWN) {
            switch (msg->wParam) {
            case VK_TAB:
                if (code & DLGC_WANTTAB) break;
                SetDialogFocus(dialog, GetNextDlgTabItem(dialog, GetFocus(), FALSE));
                return TRUE;
            case VK_RETURN:
                PressDefault(dialog);
                return TRUE;
            case VK_ESCAPE:
                PressButton(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
                return TRUE;
            default:
                break;
            }
        } else if (!(code & DLGC_WANTCHARS) && (msg->wParam == u'\r' || msg->wParam == 27 ||
                                                (msg->wParam == u'\t' && !(code & DLGC_WANTTAB)))) {
            // The characters of the keys the dialog took; a control that wants characters
            // gets them (one that translated such a key itself, say).
            return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

// Only marks and hides the dialog; destroying it is left to the caller, DialogBoxParamW for a
// modal one. The result is stored before WakeAll, so that a woken modal loop finds it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    bool isDialog = false;
    winimpl::With(dialog, [&](Window& w) {
        if (DialogState* s = StateOf(w)) {
            isDialog = true;
            s->ended = true;
            s->result = result;
        }
    });
    if (!isDialog) return FALSE;
    winimpl::ForgetDialog(dialog);
    ShowWindow(dialog, SW_HIDE);
    winimpl::WakeAll();
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // Tests the control's own style bits, not IsWindowVisible: the first stop is sought while
        // the dialog is still hidden.
        const DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
            stops.push_back(c);
    }
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    if (it == stops.end()) return previous ? stops.back() : stops.front();
    const size_t i = static_cast<size_t>(it - stops.begin());
    // Wraps at both ends. With 6 stops, the one after index 5 is 6 % 6 = 0 and the one before
    // index 0 is (0 + 5) % 6 = 5; adding size - 1 keeps the unsigned index from going below zero.
    return stops[(i + (previous ? stops.size() - 1 : 1)) % stops.size()];
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessageW(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    return SetWindowTextA(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), text, size));
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
    return static_cast<UINT>(GetWindowTextA(GetDlgItem(dialog, id), text, size));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

LONG GetDialogBaseUnits() {
    // The same 6 and 13 as in ToX and ToY; they must change together.
    return MAKELONG(6, 13);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    // Converts edges, not sizes: 5 to 10 units become 8 to 15 pixels, while a control made at 5
    // with width 5 is 8 wide and ends at 16.
    if (!rect || !IsWindow(dialog)) return FALSE;
    *rect = {ToX(rect->left), ToY(rect->top), ToX(rect->right), ToY(rect->bottom)};
    return TRUE;
}

namespace {

const winres::DialogTemplate* TemplateOf(HINSTANCE module, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    return winres::FindDialog(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
}

} // namespace

HWND CreateDialogParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const winres::DialogTemplate* t = TemplateOf(module, name);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return winimpl::CreateDialogFromTemplate(*t, parent, proc, param, module);
}

INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const winres::DialogTemplate* t = TemplateOf(module, name);
    if (!t) return -1;
    // A copy, so that the template itself keeps its style for modeless dialogs made from it.
    winres::DialogTemplate visible = *t;
    visible.style |= WS_VISIBLE;
    // A parent that was already disabled must stay so afterwards.
    const bool parentWasEnabled = parent && IsWindowEnabled(parent);
    if (parentWasEnabled) EnableWindow(parent, FALSE);
    HWND dialog = winimpl::CreateDialogFromTemplate(visible, parent, proc, param, module);
    const INT_PTR result = dialog ? winimpl::RunModalLoop(dialog) : -1;
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (parentWasEnabled) EnableWindow(parent, TRUE);
    return result;
}

namespace winseam {

ModalDialogScript::ModalDialogScript() {
    std::lock_guard<std::mutex> lock(MS().m);
    // Called by RunModalLoop without the lock, on the thread of the modal dialog. The title is
    // recorded even when no answer is left; false then lets the dialog run as usual.
    MS().answer = [this](HWND dialog, int& result) {
        WCHAR title[256] = {};
        GetWindowTextW(dialog, title, 256);
        std::lock_guard<std::mutex> inner(MS().m);
        m_titles.push_back(winimpl::Utf16ToUtf8(title));
        if (m_next >= m_answers.size()) return false;
        result = m_answers[m_next++];
        return true;
    };
}

void ModalDialogScript::Answer(int result) {
    std::lock_guard<std::mutex> lock(MS().m);
    m_answers.push_back(result);
}

ModalDialogScript::~ModalDialogScript() {
    std::lock_guard<std::mutex> lock(MS().m);
    MS().answer = nullptr;
}

} // namespace winseam
