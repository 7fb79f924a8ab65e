#include "mfctoolbar.h"

#include "acedads.h"
#include "ovresourcedll.h"
#include "resource.h"
#include "rxmfcapi.h"
#include "sendcommand.h"

#include <new>

namespace {

MfcToolbar* g_toolbar = nullptr;

// Child, visible, at the top with a border below, fly-by status texts, tool tips, dynamic size.
constexpr DWORD kBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
static_assert(kBarStyle == 0x50002834);

// A creation that failed: the alert, and no toolbar left behind.
void GiveUp(const ACHAR* alert) {
    acedAlert(alert);
    delete g_toolbar;
    g_toolbar = nullptr;
}

// Cancels what runs, then starts the command.
void Start(const CString& command) {
    if (CancelRunningCommand()) SendCommandToHost(command);
}

} // namespace

BEGIN_MESSAGE_MAP(MfcToolbar, CToolBar)
ON_COMMAND(ID_ROVA_COORDDEF, OnCoordDef)
ON_UPDATE_COMMAND_UI(ID_ROVA_COORDDEF, OnUpdateCoordDef)
ON_COMMAND(ID_ROVA_PTPICK, OnPtPick)
ON_UPDATE_COMMAND_UI(ID_ROVA_PTPICK, OnUpdatePtPick)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

MfcToolbar::~MfcToolbar() {
    if (m_hWnd) DestroyWindow();
}

void MfcToolbar::OnCoordDef() {
    Start(_T("_RovaCoordDef\n"));
}

void MfcToolbar::OnUpdateCoordDef(CCmdUI* ui) {
    ui->Enable(TRUE);
}

void MfcToolbar::OnPtPick() {
    Start(_T("_RovaPtPick\n"));
}

void MfcToolbar::OnUpdatePtPick(CCmdUI* ui) {
    ui->Enable(TRUE);
}

BOOL MfcToolbar::OnToolTipText(UINT, NMHDR*, LRESULT*) {
    return FALSE;
}

void CreateToolbar() {
    if (g_toolbar) return;
    CResourceDll resources;
    g_toolbar = new (std::nothrow) MfcToolbar;
    if (!g_toolbar) {
        acedAlert(_T("Impossible to create ROVA plankit toolbar object."));
        return;
    }
    // The bar docks in the frame, and its buttons cancel through the command-line window.
    CFrameWnd* frame = acedGetAcadFrame();
    if (!frame || !acedGetAcadTextCmdLine())
        return GiveUp(_T("Impossible to create ROVA plankit toolbar."));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    if (!g_toolbar->Create(frame, kBarStyle, AFX_IDW_TOOLBAR))
        return GiveUp(_T("Impossible to create ROVA plankit toolbar."));
    if (!g_toolbar->LoadToolBar(IDR_ROVA_TOOLBAR))
        return GiveUp(_T("Impossible to load ROVA plankit toolbar."));
    g_toolbar->EnableDocking(CBRS_ALIGN_ANY);
    g_toolbar->SetWindowText(_T("ROVA plankit"));
    // The buttons' commands come to the toolbar's own message map, not to the host's frame.
    ::SendMessage(g_toolbar->m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(g_toolbar->m_hWnd), 0);
    frame->DockControlBar(g_toolbar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowControlBar(g_toolbar, TRUE, TRUE);
}

void DestroyToolbar() {
    delete g_toolbar;
    g_toolbar = nullptr;
}

int CancelRunningCommand() {
    CWnd* line = acedGetAcadTextCmdLine();
    if (!line) return 0;
    line->PostMessage(WM_CHAR, 27, 0);
    line->PostMessage(WM_CHAR, 27, 0);
    return 1;
}
