#include "rovaplankitapp.h"

#include "acuiprompt.h"
#include "acutads.h"
#include "adscodes.h"
#include "dlgmovedrawing.h"
#include "gemat3d.h"
#include "ovpoint.h"
#include "rovaresources.h"

#include <memory>

namespace {

CExtensionModule g_extensionModule;

bool SameMatrix(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a(i, j) != b(i, j)) return false;
    return true;
}

// A picked point, which the prompt gives in the user system current now, in the command's own
// user system (`start` to world); a point picked in that very system stays as it was picked.
// False when the host cannot tell the current system.
bool ToCommandSystem(const AcGeMatrix3d& start, OvPoint& point) {
    AcGeMatrix3d now;
    if (!GetUserSystem(now)) return false;
    if (SameMatrix(now, start)) return true;
    AcGeMatrix3d back;
    if (!start.inverse(back)) return false;
    AcGePoint3d p(point.GetX(), point.GetY(), point.GetZ());
    p.transformBy(back * now);
    point.SetXYZ(p.x, p.y, p.z);
    return true;
}

// The prompt loop of a command: each point picked goes to the dialog, which is fetched anew
// for every point; any other answer (ESC, an empty answer, a keyword such as the "cancel" a
// closing dialog sends) ends the loop and the dialog. Points and targets are kept in the user
// system current when the command started, so that changing the system while the dialog is
// open moves nothing wrongly; a pick that cannot be converted into it is not taken.
void MoveDrawingLoop() {
    AcGeMatrix3d start;
    const bool hasSystem = GetUserSystem(start);
    if (CDlgMoveDrawing* dialog = CDlgMoveDrawing::GetInstance(); dialog && hasSystem)
        dialog->SetUserSystem(start);
    AcUiKeyword keywords;
    keywords.Add(_T("Abbrechen"), _T("cancel"));
    AcUiPromptPoint prompt;
    while (prompt.GetPoint(_T("\nZeichnungspunkt"), nullptr, &keywords) == RTNORM) {
        const std::unique_ptr<OvPoint> point(prompt.GetOvPoint());
        if (!hasSystem || !ToCommandSystem(start, *point)) {
            acutPrintf(_T("\nPunkt nicht übernommen: Umrechnung der Koordinaten fehlgeschlagen"));
            continue;
        }
        if (CDlgMoveDrawing* dialog = CDlgMoveDrawing::GetInstance()) {
            dialog->SetUserSystem(start);
            dialog->AddDrawingPoint(*point);
        }
    }
    CDlgMoveDrawing::DestroyInstance();
}

} // namespace

ACED_ARXCOMMAND_ENTRY_AUTO(u"OvraRovaPlankitV10", u"_RovaCoordDef", u"RovaCoordDef",
                           ACRX_CMD_TRANSPARENT, 0, &CRovaPlankitV10App::RovaCoordDef);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvraRovaPlankitV10", u"_RovaPtPick", u"RovaPtPick",
                           ACRX_CMD_TRANSPARENT, 0, &CRovaPlankitV10App::RovaPtPick);
ACED_ARXCOMMAND_ENTRY_AUTO(u"OvraRovaPlankitV10", u"_RovaPlantool", u"RovaPlantool",
                           ACRX_CMD_TRANSPARENT, 0, &CRovaPlankitV10App::RovaPlantool);

AcRx::AppRetCode CRovaPlankitV10App::On_kInitAppMsg(void* appId) {
    return AcRxArxApp::On_kInitAppMsg(appId);
}

AcRx::AppRetCode CRovaPlankitV10App::On_kUnloadAppMsg(void* appId) {
    CDlgMoveDrawing::DestroyInstance();
    return AcRxArxApp::On_kUnloadAppMsg(appId);
}

void CRovaPlankitV10App::RegisterServerComponents() {}

void CRovaPlankitV10App::RovaCoordDef() {
    MoveDrawingLoop();
}

void CRovaPlankitV10App::RovaPtPick() {
    // The pick-points dialog is not part of this build yet.
    acutPrintf(_T("\nRovaPtPick: Punkte erfassen ist in dieser Ausgabe nicht enthalten.\n"));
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
