// A small module for the host's tests: it says when it is initialised and unloaded, and
// registers three commands: one that collects points until ESC or a keyword, one that sends
// text to the command line, and one that prints a line.
#include "acdocman.h"
#include "acedads.h"
#include "acrxEntryPoint.h"
#include "acutads.h"

namespace {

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
};

} // namespace

ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvCollect", u"OvCollect", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Collect);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvSend", u"OvSend", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Send);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvTest", u"_OvHello", u"OvHello", ACRX_CMD_TRANSPARENT, 0,
                           &TestApp::Hello);

IMPLEMENT_ARX_ENTRYPOINT(TestApp)
