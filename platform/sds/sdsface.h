// The second host's face over the simulated host's core: its outside loader, which drives a
// module through its exported functions, the failure switch only this API has, the count of
// live selection sets, and the stop that a module's library asks for before it is unmapped.
//
// The loader recognises a module by its export InitOvRova1() (under its C++ name). It binds the
// seven exported functions (InitOvRova1, OvRovaCoordDef, OvRovaPtPick, UcsToWcs, WcsToUcs,
// GetInUcs, GetAsWcs), calls InitOvRova1, and registers the host commands "RovaCoordDef" and
// "RovaPtPick" (group "RovaTools") whose handlers call the two command exports. A module
// without one of the exports, or whose commands another module of the group holds already, is
// refused. Such a module gets no unload message: when it is unloaded, the loader removes its
// commands and runs the stops that its library registered, and a stop that says the library's
// code still runs keeps the library mapped.
#pragma once

namespace sdsface {

// Registers the face with the core; idempotent. A host program calls it before it loads a
// module or switches a failure by name (after the first host's face, whose failures come first).
void Install();

// The face's own failure switch: "ssadd-fails" (adding to a selection set fails).
bool SsaddFails();

// Selection sets made by sds_ssadd and not yet freed.
int LiveSelectionSetCount();

// What a library must do before it is unmapped, in place of the process-detach call that a
// Windows library receives: true when nothing of its code runs any more. A library registers
// its stop while it is loaded (a static object of its own) and takes it back when it goes; the
// loader runs the stops whose code lies in the module's library when it unloads the module,
// after removing its commands and before destroying its dialogs. Registering a stop twice keeps
// it once; null is ignored.
using LibraryStop = bool (*)();
void RegisterLibraryStop(LibraryStop stop);
void UnregisterLibraryStop(LibraryStop stop);

} // namespace sdsface
