#include "rovaplankitapp.h"

#include "acutads.h"
#include "commandloop.h"
#include "dlgmovedrawing.h"
#include "dlgpickpoints.h"
#include "mfctoolbar.h"
#include "rovaresources.h"
#include "versioncheck.h"

namespace {

CExtensionModule g_extensionModule;

} // namespace

ACED_ARXCOMMAND_ENTRY_AUTO(u"OvraRovaPlankitV10", u"_RovaCoordDef", u"RovaCoordDef",
                           ACRX_CMD_TRANSPARENT, 0, &CRovaPlankitV10App::RovaCoordDef);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvraRovaPlankitV10", u"_RovaPtPick", u"RovaPtPick",
                           ACRX_CMD_TRANSPARENT, 0, &CRovaPlankitV10App::RovaPtPick);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvraRovaPlankitV10", u"_RovaPlantool", u"RovaPlantool",
                           ACRX_CMD_TRANSPARENT, 0, &CRovaPlankitV10App::RovaPlantool);

AcRx::AppRetCode CRovaPlankitV10App::On_kInitAppMsg(void* appId) {
    const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(appId);
    StartVersionCheck();
    CreateToolbar();
    return result;
}

AcRx::AppRetCode CRovaPlankitV10App::On_kUnloadAppMsg(void* appId) {
    // The dialogs run this module's code: they go before it does.
    CDlgMoveDrawing::DestroyInstance();
    CDlgPickPoints::DestroyInstance();
    const AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(appId);
    DestroyToolbar();
    // A check whose thread still runs runs this module's code: the host must keep it.
    if (!StopVersionChecks()) return AcRx::kRetError;
    return result;
}

void CRovaPlankitV10App::RegisterServerComponents() {}

void CRovaPlankitV10App::RovaCoordDef() {
    RunMoveDrawingLoop();
}

void CRovaPlankitV10App::RovaPtPick() {
    RunPickPointsLoop();
}

void CRovaPlankitV10App::RovaPlantool() {
    acutPrintf(_T("ROVA plankit \n"));
}

IMPLEMENT_ARX_ENTRYPOINT(CRovaPlankitV10App)

// ---------------------------------------------------------------------------------------------
// The module entry

int CExtensionModule::Init(HINSTANCE instance) {
    if (m_initialized || !AfxInitExtensionModule(m_module, instance)) return 0;
    m_initialized = true;
    m_resource = AfxGetResourceHandle();
    m_instance = instance;
    m_library = new CDynLinkLibrary(m_module);
    return 1;
}

void CExtensionModule::Term() {
    if (!m_initialized) return;
    AfxTermExtensionModule(m_module);
    delete m_library;
    m_library = nullptr;
    m_initialized = false;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_extensionModule.Init(instance);
    if (reason == DLL_PROCESS_DETACH) g_extensionModule.Term();
    return TRUE;
}

namespace {

// The module's resources, registered under the address of this object (its module handle) for
// as long as the module is loaded, and the module's entry called as Windows calls it when the
// shared library is loaded and unloaded.
winres::ModuleRegistration g_resources(RovaPlankitResources());

struct ModuleEntry {
    ModuleEntry() { DllMain(g_resources.Handle(), DLL_PROCESS_ATTACH, nullptr); }
    ~ModuleEntry() { DllMain(g_resources.Handle(), DLL_PROCESS_DETACH, nullptr); }
} g_moduleEntry;

} // namespace
