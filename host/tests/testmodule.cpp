// A small module for the host's tests: it says when it is initialised and unloaded, and
// registers seven commands: one that collects points until ESC or a keyword, one that sends
// text to the command line, one that prints a line, one that opens a modeless dialog of its own
// (a button and an edit that takes a text of any length) and leaves it open, also when the
// module is unloaded, one that opens a dialog with an owner-data list and a combo box that print
// what they are told (a right click shows a context menu), one that docks a toolbar in the
// host's frame, which the module takes away again when it is unloaded, and one that prints a
// page through the print dialog and says what Print gave.
#include "acdocman.h"
#include "acedads.h"
#include "acrxEntryPoint.h"
#include "acutads.h"

#include "afxcmn.h"
#include "afxext.h"
#include "gprintjob.h"
#include "gprintunit.h"
#include "rxmfcapi.h"
#include "winres.h"

#include <algorithm>
#include <memory>

namespace {

// Template ids (the dialogs) and control ids (within a dialog) are counted apart.
constexpr UINT kDialog = 100, kEdit = 101, kListDialog = 101, kList = 200, kCombo = 201,
               kMenu = 300, kToolbar = 400, kToolbarCommand = 40001;

winres::ModuleResources Resources() {
    winres::DialogTemplate d;
    d.id = kDialog;
    d.title = u"Testdialog";
    d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    d.cx = 100;
    d.cy = 40;
    d.controls = {
        {IDOK, u"Button", u"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 10, 10, 50, 14},
        {kEdit, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 10, 26, 80, 12}};
    winres::DialogTemplate l;
    l.id = kListDialog;
    l.title = u"Liste";
    l.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    l.cx = 200;
    l.cy = 120;
    l.controls = {
        {kList, u"SysListView32", u"",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA, 0, 5, 5, 150,
         80},
        {kCombo, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 5, 90,
         60, 50},
        {IDOK, u"Button", u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 140, 100, 50, 14}};
    winres::ModuleResources r;
    r.dialogs = {d, l};
    using winres::MenuItem;
    r.menus = {{kMenu,
                {MenuItem{u"Liste",
                          0,
                          MF_POPUP,
                          {MenuItem{u"Sortieren", 3, MF_GRAYED}, MenuItem{u"", 0, MF_SEPARATOR},
                           MenuItem{u"L\u00f6schen", 7}}}}}};
    r.toolbars = {{kToolbar, 1, 15, 15, {kToolbarCommand}}};
    r.bitmaps = {{kToolbar, 15, 15, 4, {}, {}}};
    r.strings = {{kToolbarCommand, u"Punkte selektieren\nPunkte"}};
    return r;
}

// The module's resources, registered under the address of this object while it is loaded.
winres::ModuleRegistration g_resources(Resources());

// Deletes itself with its window, and says so: after the module is gone it must not be left.
class LeftOpen : public CDialog {
public:
    LeftOpen() : CDialog(kDialog) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ::SendDlgItemMessage(m_hWnd, kEdit, EM_LIMITTEXT, 0, 0);
        return TRUE;
    }
    void PostNcDestroy() override {
        acutPrintf(u"\ntest module: dialog closed\n");
        delete this;
    }
};

// A list of five rows whose cells read "<row>.<column>", and what its controls tell.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kListDialog) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_list.SubclassDlgItem(kList, this);
        m_list.InsertColumn(0, u"Nr", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, u"Name", LVCFMT_LEFT, 80);
        m_list.SetItemCountEx(5, LVSICF_NOSCROLL);
        m_combo.SubclassDlgItem(kCombo, this);
        m_combo.AddString(u"alpha");
        m_combo.AddString(u"beta");
        return TRUE;
    }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override {
        acutPrintf(u"\ntest module: list closed\n");
        delete this;
    }
    afx_msg void OnText(NMHDR* header, LRESULT* result) {
        LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
        if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
            CString text;
            text.Format(u"%d.%d", item.iItem, item.iSubItem);
            const int n = std::min(text.GetLength(), item.cchTextMax - 1);
            std::copy_n(text.GetString(), n, item.pszText);
            item.pszText[n] = 0;
        }
        *result = 0;
    }
    void Told(const char16_t* what, NMHDR* header) {
        const auto* nm = reinterpret_cast<NMITEMACTIVATE*>(header);
        acutPrintf(u"\ntest module: %s %d %d (%d selected)\n", what, nm->iItem, nm->iSubItem,
                   m_list.GetSelectedCount());
    }
    afx_msg void OnClick(NMHDR* header, LRESULT*) { Told(u"click", header); }
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT*) { Told(u"double click", header); }
    afx_msg void OnColumn(NMHDR* header, LRESULT*) {
        acutPrintf(u"\ntest module: column %d\n", reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    }
    afx_msg void OnRightClick(NMHDR* header, LRESULT*) {
        Told(u"right click", header);
        CMenu menu;
        if (!menu.LoadMenu(kMenu)) return;
        CPoint at = reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction;
        m_list.ClientToScreen(&at);
        menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
    }
    afx_msg void OnDelete() { acutPrintf(u"\ntest module: delete\n"); }
    afx_msg void OnChoice() {
        CString text;
        m_combo.GetLBText(m_combo.GetCurSel(), text);
        acutPrintf(u"\ntest module: chose %s\n", text.GetString());
    }
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
    CComboBox m_combo;
};

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
ON_NOTIFY(LVN_GETDISPINFO, kList, OnText)
ON_NOTIFY(NM_CLICK, kList, OnClick)
ON_NOTIFY(NM_DBLCLK, kList, OnDoubleClick)
ON_NOTIFY(NM_RCLICK, kList, OnRightClick)
ON_NOTIFY(LVN_COLUMNCLICK, kList, OnColumn)
ON_COMMAND(7, OnDelete)
ON_CONTROL(CBN_SELCHANGE, kCombo, OnChoice)
END_MESSAGE_MAP()

// A toolbar whose button's command comes to itself.
class TestToolbar : public CToolBar {
protected:
    afx_msg void OnPick() { acutPrintf(u"\ntest module: toolbar\n"); }
    afx_msg void OnUpdatePick(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestToolbar, CToolBar)
ON_COMMAND(kToolbarCommand, OnPick)
ON_UPDATE_COMMAND_UI(kToolbarCommand, OnUpdatePick)
END_MESSAGE_MAP()

std::unique_ptr<TestToolbar> g_toolbar;

// One page: a line of 12-point text, its parts left, centred and right.
class PageJob : public GPrintJob {
protected:
    void PrintPages() override {
        GPrintUnit unit(this);
        unit.PrintBody();
        CFont font;
        font.CreatePointFont(120, u"DejaVu Sans", m_pDC);
        CFont* old = m_pDC->SelectObject(&font);
        TEXTMETRIC metrics{};
        m_pDC->GetTextMetrics(&metrics);
        unit.m_nBodyLineHeight = metrics.tmHeight;
        unit.StartPage();
        unit.PrintText(u"test module\x1Fprinted\x1EPage 1");
        unit.EndPage();
        m_pDC->SelectObject(old);
    }
};

class TestApp : public AcRxArxApp {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* appId) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(appId);
        acutPrintf(u"\ntest module: init\n");
        return result;
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(appId);
        g_toolbar.reset();
        acutPrintf(u"\ntest module: unload\n");
        return result;
    }

    static void Collect() {
        for (;;) {
            acedInitGet(0, u"Abbrechen _ cancel");
            ads_point p;
            const int result = acedGetPoint(nullptr, u"\nPunkt [Abbrechen]", p);
            if (result != RTNORM) {
                acutPrintf(u"\ncollect ends with %d\n", result);
                return;
            }
            acutPrintf(u"\npoint %.3f %.3f %.3f\n", p[0], p[1], p[2]);
        }
    }
    static void Send() {
        acDocManager->sendStringToExecute(acDocManager->curDocument(), u"cancel");
        Collect();
    }
    static void Hello() { acutPrintf(u"\nhello\n"); }
    static void Dialog() {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(g_resources.Handle());
        auto* dialog = new LeftOpen;
        if (!dialog->Create(kDialog, nullptr)) delete dialog;
        AfxSetResourceHandle(previous);
    }
    static void List() {
        auto* dialog = new ListDialog;
        if (!dialog->Create(kListDialog, nullptr)) delete dialog;
    }
    static void Print() {
        PageJob job;
        acutPrintf(u"\ntest module: print %d\n", job.Print());
    }
    static void Toolbar() {
        CFrameWnd* frame = acedGetAcadFrame();
        if (g_toolbar || !frame) return;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        g_toolbar = std::make_unique<TestToolbar>();
        if (!g_toolbar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
            !g_toolbar->LoadToolBar(kToolbar)) {
            g_toolbar.reset();
            return;
        }
        g_toolbar->SetWindowText(u"Test");
        g_toolbar->EnableDocking(CBRS_ALIGN_ANY);
        ::SendMessageW(g_toolbar->m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(g_toolbar->m_hWnd),
                       0);
        frame->DockControlBar(g_toolbar.get(), AFX_IDW_DOCKBAR_TOP);
    }
};

} // namespace

ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvCollect", u"OvCollect", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Collect);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvSend", u"OvSend", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Send);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvHello", u"OvHello", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Hello);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvDialog", u"OvDialog", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Dialog);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvList", u"OvList", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::List);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvToolbar", u"OvToolbar", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Toolbar);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvPrint", u"OvPrint", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Print);

IMPLEMENT_ARX_ENTRYPOINT(TestApp)
