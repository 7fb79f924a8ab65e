// CObject, CCmdTarget, CCmdUI and CWnd: the permanent map in the window
// objects, temporary objects, subclassing, AfxWndProc, message-map search,
// reflection and command routing, and the pre-translation of the loops.
#include "afximpl.h"
#include "winqueue.h"
#include "winwindow.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Temporary objects for windows that no object owns, until their window goes.
struct Temporaries {
    std::mutex m;
    std::map<HWND, std::unique_ptr<CWnd>> windows;
};

Temporaries& Temps() {
    static Temporaries* temps = new Temporaries;
    return *temps;
}

thread_local afximpl::ThreadState t_state;

BOOL PreTranslate(MSG* msg) {
    return msg && msg->hwnd && CWnd::WalkPreTranslateTree(nullptr, msg);
}

} // namespace

// The hooks through which the window layer tells the objects what happens.
struct AfxWindowHooks {
    static void Created(HWND window) {
        if (CWnd* object = std::exchange(t_state.wndInit, nullptr)) object->SubclassWindow(window);
    }
    static void Destroyed(HWND window) {
        std::unique_ptr<CWnd> temp;
        {
            std::lock_guard<std::mutex> lock(Temps().m);
            auto it = Temps().windows.find(window);
            if (it != Temps().windows.end()) {
                temp = std::move(it->second);
                Temps().windows.erase(it);
            }
        }
        if (temp) temp->m_hWnd = nullptr;
        if (CWnd* owner = CWnd::FromHandlePermanent(window)) owner->m_hWnd = nullptr;
    }
    static bool Install() {
        winimpl::SetCreateHook(&Created);
        winimpl::SetDestroyHook(&Destroyed);
        winimpl::SetMessageFilter(&PreTranslate);
        return true;
    }
};

namespace {
const bool g_hooksInstalled = AfxWindowHooks::Install();
} // namespace

namespace afximpl {

ThreadState& State() {
    return t_state;
}

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfnSig; ++e)
            if (e->nMessage == message && e->nCode == code && e->nID <= id && id <= e->nLastID)
                return e;
    return nullptr;
}

void DoWaitCursor(int delta) {
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(delta);
    else
        winimpl::WaitCursor(delta);
}

} // namespace afximpl

CObject::~CObject() = default;

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, {}}};
    static const AFX_MSGMAP map = {nullptr, &entries[0], 0};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    if (nCode != CN_UPDATE_COMMAND_UI) {
        if (HIWORD(static_cast<DWORD>(nCode)) == WM_NOTIFY) message = WM_NOTIFY;
        code = LOWORD(static_cast<DWORD>(nCode));
    }
    const AFX_MSGMAP_ENTRY* entry = afximpl::FindEntry(GetMessageMap(), message, code, nID);
    if (!entry) return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    LRESULT ignored = 0;
    return entry->pfnSig(this, *entry, AFX_MSGCALL{message, 0, 0, nID, pExtra}, &ignored);
}

void CCmdTarget::BeginWaitCursor() {
    afximpl::DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
    afximpl::DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {
    afximpl::DoWaitCursor(0);
}

void CCmdUI::Enable(BOOL on) {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
    if (m_pOther) m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
    if (m_pOther) ::SendMessageW(m_pOther->m_hWnd, BM_SETCHECK, check, 0);
}

void CCmdUI::SetTextW(LPCWSTR text) {
    if (m_pOther) ::SetWindowTextW(m_pOther->m_hWnd, text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (!target) return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}

CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    if (m_hWnd) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    CWnd* object = nullptr;
    winimpl::With(window, [&](winimpl::Window& w) { object = static_cast<CWnd*>(w.attached); });
    return object;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window || !::IsWindow(window)) return nullptr;
    if (CWnd* owner = FromHandlePermanent(window)) return owner;
    std::lock_guard<std::mutex> lock(Temps().m);
    std::unique_ptr<CWnd>& temp = Temps().windows[window];
    if (!temp) {
        temp = std::make_unique<CWnd>();
        temp->m_hWnd = window;
    }
    return temp.get();
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

const MSG* CWnd::GetCurrentMessage() {
    return &t_state.lastSentMsg;
}

BOOL CWnd::Attach(HWND window) {
    if (m_hWnd || !window) return FALSE;
    bool ok = false;
    winimpl::With(window, [&](winimpl::Window& w) {
        if (w.attached) return;
        w.attached = this;
        ok = true;
    });
    if (!ok) return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = std::exchange(m_hWnd, nullptr);
    winimpl::With(window, [&](winimpl::Window& w) {
        if (w.attached == this) w.attached = nullptr;
    });
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!Attach(window)) return FALSE;
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND control = ::GetDlgItem(SafeHwnd(parent), static_cast<int>(id));
    return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CWnd::CreateExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int cx, int cy, HWND parent, HMENU menu, LPVOID param) {
    CREATESTRUCT cs{param,
                    nullptr,
                    menu,
                    parent,
                    cy,
                    cx,
                    y,
                    x,
                    static_cast<LONG>(style),
                    windowName,
                    className ? className : u"AfxWnd",
                    exStyle};
    if (!PreCreateWindow(cs)) return FALSE;
    t_state.wndInit = this;
    HWND window = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                    static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                    cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
    t_state.wndInit = nullptr;
    return window != nullptr;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

namespace {

BOOL ModifyWord(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
    const auto old = static_cast<DWORD>(::GetWindowLong(window, index));
    const DWORD style = (old & ~remove) | add;
    if (style == old) return FALSE;
    ::SetWindowLong(window, index, static_cast<LONG>(style));
    if (flags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    return ModifyWord(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return ModifyWord(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

void CWnd::ScreenToClient(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    *rect = {a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ::ClientToScreen(m_hWnd, &a);
    ::ClientToScreen(m_hWnd, &b);
    *rect = {a.x, a.y, b.x, b.y};
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc) {
    return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr),
                   redraw);
}

CFont* CWnd::GetFont() const {
    auto font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    return font ? CFont::FromHandle(font) : nullptr;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* object = FromHandlePermanent(window); object && object->PreTranslateMessage(msg))
            return TRUE;
        if (window == stop || !(::GetWindowLong(window, GWL_STYLE) & WS_CHILD)) break;
    }
    return FALSE;
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

namespace {

bool IsCtlColor(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The control's object gets its notification back as a reflected message.
BOOL Reflect(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* child = CWnd::FromHandlePermanent(control);
    if (!child) return FALSE;
    struct Access : CWnd {
        static BOOL Notify(CWnd* w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
            return (w->*&Access::OnChildNotify)(m, wp, lp, r);
        }
    };
    return Access::Notify(child, message, wParam, lParam, result);
}

} // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        return header && header->hwndFrom && OnNotify(wParam, lParam, result);
    }
    const AFX_MSGMAP* map = GetMessageMap();
    if (IsCtlColor(message)) {
        if (Reflect(reinterpret_cast<HWND>(lParam), message, wParam, lParam, result)) return TRUE;
        const AFX_MSGMAP_ENTRY* entry = afximpl::FindEntry(map, WM_CTLCOLOR, 0, 0);
        const UINT kind = message - WM_CTLCOLORMSGBOX;
        return entry && entry->pfnSig(this, *entry,
                                      AFX_MSGCALL{message, wParam, lParam, kind, nullptr}, result);
    }
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlType != ODT_MENU &&
            Reflect(item->hwndItem, message, wParam, lParam, result))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = afximpl::FindEntry(map, message, 0, 0);
    if (entry)
        return entry->pfnSig(this, *entry, AFX_MSGCALL{message, wParam, lParam, 0, nullptr},
                             result);
    if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY)
        for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            if (map->textWidth) {
                *result = map->textWidth == 1 ? NFR_ANSI : NFR_UNICODE;
                return TRUE;
            }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (control) {
        LRESULT ignored = 0;
        if (Reflect(control, WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (Reflect(header->hwndFrom, WM_NOTIFY, header->idFrom, lParam, result)) return TRUE;
    AFX_NOTIFY notify{result, header};
    return OnCmdMsg(static_cast<UINT>(header->idFrom),
                    static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const AFX_MSGMAP* map = GetMessageMap();
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* entry =
            afximpl::FindEntry(map, WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        return entry && entry->pfnSig(this, *entry,
                                      AFX_MSGCALL{message, wParam, lParam, 0, nullptr}, result);
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* entry = afximpl::FindEntry(map, WM_REFLECT_BASE + WM_NOTIFY,
                                                           static_cast<WORD>(header->code), 0);
        AFX_NOTIFY notify{result, header};
        return entry && entry->pfnSig(this, *entry,
                                      AFX_MSGCALL{message, wParam, lParam, 0, &notify}, result);
    }
    if (IsCtlColor(message)) {
        const AFX_MSGMAP_ENTRY* entry =
            afximpl::FindEntry(map, WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        const UINT kind = message - WM_CTLCOLORMSGBOX;
        return entry && entry->pfnSig(this, *entry,
                                      AFX_MSGCALL{message, wParam, lParam, kind, nullptr}, result);
    }
    return FALSE;
}

LRESULT CWnd::Default() {
    const MSG& m = t_state.lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

// The window's default handling sees WM_NCDESTROY first; then the object lets
// go of the window and may delete itself in PostNcDestroy.
void CWnd::OnNcDestroy() {
    HWND window = m_hWnd;
    WNDPROC super = m_pfnSuper;
    Default();
    if (super &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (!object) {
        WNDPROC classProc = nullptr;
        winimpl::With(window, [&](winimpl::Window& w) { classProc = w.classProc; });
        return classProc && classProc != &AfxWndProc
                   ? classProc(window, message, wParam, lParam)
                   : ::DefWindowProcW(window, message, wParam, lParam);
    }
    const MSG saved = t_state.lastSentMsg;
    t_state.lastSentMsg = MSG{window, message, wParam, lParam, 0, {}};
    const LRESULT result = object->WindowProc(message, wParam, lParam);
    t_state.lastSentMsg = saved;
    return result;
}
