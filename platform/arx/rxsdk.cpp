// The SDK side of a module, compiled into each module (static library ovarxsdk).
#include "acrxEntryPoint.h"

namespace {

// The module's application object, registered by its constructor. It is not owned here.
AcRxDbxApp* g_app = nullptr;

} // namespace

OdRxModule::~OdRxModule() = default;

AcRxDbxApp::AcRxDbxApp() {
    // If several objects are made, the last one is the instance.
    g_app = this;
}

AcRxDbxApp::~AcRxDbxApp() {
    // An older object that goes away must not clear the entry of a newer one.
    if (g_app == this) g_app = nullptr;
}

AcRxDbxApp* AcRxDbxApp::Instance() {
    return g_app;
}

// Hands a message and the opaque `appId` to its handler and returns the handler's code. Messages
// without a handler, kNullMsg among them, count as handled.
AcRx::AppRetCode AcRxDbxApp::Dispatch(AcRx::AppMsgCode message, void* appId) {
    switch (message) {
    case AcRx::kInitAppMsg:
        return On_kInitAppMsg(appId);
    case AcRx::kUnloadAppMsg:
        return On_kUnloadAppMsg(appId);
    case AcRx::kLoadDwgMsg:
        return On_kLoadDwgMsg(appId);
    case AcRx::kUnloadDwgMsg:
        return On_kUnloadDwgMsg(appId);
    case AcRx::kInvkSubrMsg:
        return On_kInvkSubrMsg(appId);
    case AcRx::kCfgMsg:
        return On_kCfgMsg(appId);
    case AcRx::kEndMsg:
        return On_kEndMsg(appId);
    case AcRx::kQuitMsg:
        return On_kQuitMsg(appId);
    case AcRx::kSaveMsg:
        return On_kSaveMsg(appId);
    case AcRx::kDependencyMsg:
        return On_kDependencyMsg(appId);
    case AcRx::kNoDependencyMsg:
        return On_kNoDependencyMsg(appId);
    case AcRx::kOleUnloadAppMsg:
        return On_kOleUnloadAppMsg(appId);
    case AcRx::kPreQuitMsg:
        return On_kPreQuitMsg(appId);
    case AcRx::kInitDialogMsg:
        return On_kInitDialogMsg(appId);
    case AcRx::kEndDialogMsg:
        return On_kEndDialogMsg(appId);
    case AcRx::kSuspendMsg:
        return On_kSuspendMsg(appId);
    default:
        return AcRx::kRetOK;
    }
}

// The components are registered before the code is returned. The loader accepts kRetOK alone, and
// any other code makes it send the unload message and close the library.
AcRx::AppRetCode AcRxDbxApp::On_kInitAppMsg(void*) {
    RegisterServerComponents();
    return AcRx::kRetOK;
}
// This and the handlers below do nothing and report success, so a derived class needs its own
// version just for the messages it cares about.
AcRx::AppRetCode AcRxDbxApp::On_kUnloadAppMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kLoadDwgMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kUnloadDwgMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kInvkSubrMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kCfgMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kEndMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kQuitMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kSaveMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kDependencyMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kNoDependencyMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kOleUnloadAppMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kPreQuitMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kInitDialogMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kEndDialogMsg(void*) {
    return AcRx::kRetOK;
}
AcRx::AppRetCode AcRxDbxApp::On_kSuspendMsg(void*) {
    return AcRx::kRetOK;
}
// Empty by default: a module without components need not supply one.
void AcRxDbxApp::RegisterServerComponents() {}

// The base class runs first, so the components are registered before any command can be called.
// The returned code is the base's; what addCommand reports does not change it.
AcRx::AppRetCode AcRxArxApp::On_kInitAppMsg(void* appId) {
    const AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(appId);
    for (const AcRxArxCommandEntry& e : AcRxArxCommandTable())
        acedRegCmds()->addCommand(e.group, e.globalName, e.localName, e.flags, e.function);
    return result;
}

// Removes commands by group, so one call takes all commands of that group. For entries that share
// a group the later calls find it gone, which does no harm, as the result is not used. This has to
// happen before the library is closed, since the commands point to functions inside it.
AcRx::AppRetCode AcRxArxApp::On_kUnloadAppMsg(void* appId) {
    const AcRx::AppRetCode result = AcRxDbxApp::On_kUnloadAppMsg(appId);
    for (const AcRxArxCommandEntry& e : AcRxArxCommandTable())
        acedRegCmds()->removeGroup(e.group);
    return result;
}
