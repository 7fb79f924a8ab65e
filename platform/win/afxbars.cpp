// Control bars and the tool bar, their idle update and standard tool tips,
// and docking them in a frame (afxext.h).
#include "afxext.h"
#include "afximpl.h"
#include "wincontrols.h"
#include "winres.h"
#include "wintext.h"

#include <algorithm>

namespace {

// The command's string resource split at its first "\n": the part before
// (status) or after it (tool tip; all of it without a "\n").
CStringW CommandText(UINT id, bool tip) {
    // Stays empty when the module has no string for the id, so callers see "no text" as an empty
    // string, not as an error.
    CStringW text;
    const HINSTANCE module = AfxFindStringResourceHandle(id);
    if (const std::u16string* found = winres::FindString(module, id)) text = found->c_str();
    // For "Open a file\nOpen" the break is at index 11: Left(11) gives "Open a file" and Mid(12)
    // gives "Open". Without a break, the status text is the whole string too.
    const int newline = text.Find(u'\n');
    if (newline < 0) return text;
    return tip ? text.Mid(newline + 1) : text.Left(newline);
}

// Fills a TTN_NEEDTEXT record of either width with the command's tool tip;
// false for a notification that is none or a command without a text.
bool StandardToolTip(NMHDR* header) {
    if (!header || (header->code != TTN_NEEDTEXTW && header->code != TTN_NEEDTEXTA)) return false;
    const CStringW tip = CommandText(static_cast<UINT>(header->idFrom), true);
    if (tip.IsEmpty()) return false;
    if (header->code == TTN_NEEDTEXTW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The text goes into the record's own 80-character buffer because tip is destroyed on
        // return; a pointer to it would dangle when the control reads lpszText.
        winimpl::CopyText(std::u16string_view(tip.GetString()), info->szText, 80);
        info->lpszText = info->szText;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // The temporary CStringA lives to the end of this statement, just long enough for the
        // copy.
        winimpl::CopyText(std::string_view(CStringA(tip).GetString()), info->szText, 80);
        info->lpszText = info->szText;
    }
    return true;
}

// A button's state as an update handler sets it.
class ToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
        ::SendMessageW(m_pOther->m_hWnd, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? 1 : 0, 0));
    }
    void SetCheck(int check) override {
        // Any nonzero check shows the button as pressed; there is no separate third state.
        m_nCheck = check;
        ::SendMessageW(m_pOther->m_hWnd, TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? 1 : 0, 0));
    }
    void SetTextW(LPCWSTR) override {}
};

// The side a dock bar id names, or the first side of the bar's own alignment.
DWORD DockSide(UINT dockBarId, DWORD barStyle) {
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        break;
    }
    // Reached for an id that names no side, such as 0. The order decides when several bits are
    // set: a bar that allows left and top gets top. With no bit set the result is 0, which
    // DockControlBar refuses.
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        if (barStyle & side) return side;
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The message map goes first, so a derived bar's own WM_NOTIFY handler takes precedence over
    // the standard tool tip.
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    if (message == WM_NOTIFY && StandardToolTip(reinterpret_cast<NMHDR*>(lParam))) return TRUE;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // Tests the bar's own style bit, so a hidden bar costs no update work; a hidden parent does
    // not count.
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    // Only windows that already have a C++ object qualify, since the update needs a command target
    // to route to. The parent is the second choice; with neither, the buttons keep their state.
    CCmdTarget* target = FromHandlePermanent(winimpl::ToolbarTarget(m_hWnd));
    if (!target) target = FromHandlePermanent(::GetParent(m_hWnd));
    if (target) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    m_dwStyle = style & CBRS_ALL;
    // The CBRS_ bits describe the bar and would mean something else as window styles, so they are
    // stripped here and kept in m_dwStyle. Only CBRS_TOOLTIPS is translated, to the control's own
    // flag.
    const DWORD window = (style & ~CBRS_ALL) | ((style & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
    RECT client{};
    if (parent) parent->GetClientRect(&client);
    return CreateExW(0, TOOLBARCLASSNAMEW, u"", window | WS_CHILD, 0, 0, client.right, 28,
                     SafeHwnd(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BOOL CToolBar::LoadToolBar(UINT id) {
    // The button list and the bitmap are looked up separately, so they may come from different
    // modules.
    const HINSTANCE module =
        AfxFindResourceHandle(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(OV_RT_TOOLBAR));
    const HINSTANCE images =
        AfxFindResourceHandle(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(OV_RT_BITMAP));
    const winres::ToolbarResource* bar = winres::FindToolbar(module, id);
    const winres::BitmapResource* bitmap = winres::FindBitmap(images, id);
    // Zero entries are separators and need no image: commands 101, 0, 102 count as two buttons.
    const auto buttons = bar ? std::count_if(bar->commands.begin(), bar->commands.end(),
                                             [](UINT c) { return c != 0; })
                             : 0;
    // The tests before the division guard against null resources and a zero button width. A bitmap
    // 32 wide with buttons 16 wide holds 2 images.
    const LONG count = bar && bitmap && bar->buttonWidth ? bitmap->width / bar->buttonWidth : 0;
    // Checked before the first message is sent, so a failed load leaves the bar as it was.
    if (!bar || !bitmap || count < buttons) {
        const std::string line = "LoadToolBar " + std::to_string(id) +
                                 (!bar      ? ": no toolbar resource\n"
                                  : !bitmap ? ": no bitmap resource\n"
                                            : ": fewer images than buttons\n");
        OutputDebugStringA(line.c_str());
        return FALSE;
    }
    // The margin of 7 leaves room for the button's border: a 16 by 15 image gives a 23 by 22
    // button. The control needs the image size before the bitmap is added.
    SetSizes(SIZE{bar->buttonWidth + 7, bar->buttonHeight + 7},
             SIZE{bar->buttonWidth, bar->buttonHeight});
    TBADDBITMAP add{images, id};
    ::SendMessageW(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(count),
                   reinterpret_cast<LPARAM>(&add));
    return SetButtons(bar->commands.data(), static_cast<int>(bar->commands.size()));
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    if (!ids && count > 0) return FALSE;
    // The new list replaces the old one; the first button is deleted until none remain.
    while (::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageW(m_hWnd, TB_DELETEBUTTON, 0, 0);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        b.idCommand = static_cast<int>(ids[i]);
        b.fsStyle = static_cast<BYTE>(ids[i] ? TBSTYLE_BUTTON : TBSTYLE_SEP);
        b.fsState = ids[i] ? TBSTATE_ENABLED : 0;
        // The image index advances only for real commands, so 101, 0, 102 use images 0 and 1. The
        // bitmap must hold its images in command order without gaps for separators.
        b.iBitmap = ids[i] ? image++ : 0;
        buttons.push_back(b);
    }
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TB_ADDBUTTONSW, buttons.size(),
                                            reinterpret_cast<LPARAM>(buttons.data())));
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
    ::SendMessageW(m_hWnd, TB_SETBUTTONSIZE, 0,
                   MAKELPARAM(static_cast<WORD>(button.cx), static_cast<WORD>(button.cy)));
    ::SendMessageW(m_hWnd, TB_SETBITMAPSIZE, 0,
                   MAKELPARAM(static_cast<WORD>(image.cx), static_cast<WORD>(image.cy)));
}

int CToolBar::CommandToIndex(UINT id) const {
    return static_cast<int>(::SendMessageW(m_hWnd, TB_COMMANDTOINDEX, id, 0));
}

UINT CToolBar::GetItemID(int index) const {
    TBBUTTON b{};
    // A negative index is refused before the cast would turn it into a huge one. The result 0
    // stands for a bad index as well as a separator.
    if (index < 0 || !::SendMessageW(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(&b)))
        return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(b.idCommand);
}

int CToolBar::GetCount() const {
    return static_cast<int>(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

CStringW CToolBar::GetStatusText(UINT id) {
    return CommandText(id, false);
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) {
    ToolCmdUI state;
    // Must be set before DoUpdate: Enable and SetCheck send their messages to this window.
    state.m_pOther = this;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        state.m_nID = GetItemID(i);
        // Skips separators, and also indexes past the end should a handler shorten the bar during
        // the loop.
        if (!state.m_nID) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    // Returning FALSE when there is no tip text lets the notification go on to other handlers.
    if (result) *result = 0;
    return StandardToolTip(header);
}

void CFrameWnd::EnableDocking(DWORD dockStyle) {
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT) {
    if (!bar || !bar->m_hWnd) return;
    const DWORD side = DockSide(dockBarId, bar->m_dwStyle);
    // The side must be allowed by both frame and bar: top with a bar that permits only left and
    // right gives 0. A side of 0 fails here too.
    if (!(side & m_dwDockStyle & bar->m_dwDockStyle)) {
        OutputDebugStringA("DockControlBar: the frame or the bar does not dock at that side\n");
        return;
    }
    // Old alignment bits are cleared first, so exactly one side remains set.
    bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | side;
    RECT client{}, own{};
    GetClientRect(&client);
    bar->GetWindowRect(&own);
    // A horizontal bar keeps its height. A vertical one gets a fixed width, because Create made it
    // as wide as the parent's client area.
    const int thick = (side & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) ? own.bottom - own.top : 28;
    switch (side) {
    case CBRS_ALIGN_BOTTOM:
        // With a client height of 600 and a bar 28 thick, the top edge is at 572.
        bar->MoveWindow(0, client.bottom - thick, client.right, thick);
        break;
    case CBRS_ALIGN_LEFT:
        bar->MoveWindow(0, 0, thick, client.bottom);
        break;
    case CBRS_ALIGN_RIGHT:
        bar->MoveWindow(client.right - thick, 0, thick, client.bottom);
        break;
    default:
        bar->MoveWindow(0, 0, client.right, thick);
    }
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
    // SW_SHOWNA shows the bar without activating it. The delay argument is ignored, so the change
    // is immediate; hiding also stops the bar's idle updates.
    if (bar && bar->m_hWnd) bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}
