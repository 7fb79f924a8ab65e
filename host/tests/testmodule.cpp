// A small module for the host's tests: it says when it is initialised and unloaded, and
// registers four commands: one that collects points until ESC or a keyword, one that sends
// text to the command line, one that prints a line, and one that opens a modeless dialog of
// its own (a button and an edit that takes a text of any length) and leaves it open, also when
// the module is unloaded.
#include "acdocman.h"
#include "acedads.h"
#include "acrxEntryPoint.h"
#include "acutads.h"

#include "afxwin.h"
#include "winres.h"

namespace {

constexpr UINT kDialog = 100;
constexpr UINT kEdit = 101;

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
    winres::ModuleResources r;
    r.dialogs = {d};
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

class TestApp : public AcRxArxApp {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* appId) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(appId);
        acutPrintf(u"\ntest module: init\n");
        return result;
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(appId);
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

IMPLEMENT_ARX_ENTRYPOINT(TestApp)
