// The module RovaTools: its exported entry points, its resources and what its library does
// before it is unmapped. It registers nothing with the host: its outside loader calls the
// exports (rovatoolsexports.h).
#include "rovatoolsexports.h"

#include "commandloop.h"
#include "dialogresources.h"
#include "dlgmovedrawing.h"
#include "dlgpickpoints.h"
#include "ovcontrolsresources.h"
#include "sdsface.h"
#include "versioncheck.h"
#include "winres.h"

void InitOvRova1() {
    StartVersionCheck();
}

void OvRovaCoordDef() {
    RunMoveDrawingLoop();
}

void OvRovaPtPick() {
    RunPickPointsLoop();
}

namespace {

// The module's resource tables (the shared dialogs and cursor, the controls library's menus
// and strings), registered under the address of this object (its module
// handle) for as long as the module is loaded.
winres::ModuleRegistration g_resources(winres::ModuleResources{.strings = ControlsStrings(),
                                                               .dialogs = SharedDialogs(),
                                                               .menus = ControlsMenus(),
                                                               .cursors = SharedCursors()});

// Since the module gets no unload message, its library closes its dialogs first and then
// stops the version checks (their notices closed) and waits for their threads within a bound:
// false when one still runs, so that the library's code stays mapped.
bool StopRovaTools() {
    CDlgMoveDrawing::DestroyInstance();
    CDlgPickPoints::DestroyInstance();
    return StopVersionChecks();
}

struct LibraryEntry {
    LibraryEntry() { sdsface::RegisterLibraryStop(StopRovaTools); }
    ~LibraryEntry() { sdsface::UnregisterLibraryStop(StopRovaTools); }
} g_libraryEntry;

} // namespace
