// The first host's API as a face over the simulated host's core (platform/host): its editor,
// command stack, document manager, windows and module messages all reach the core's one
// command line, drawing and module registry.
//
// The face registers itself with the core when its library is loaded: the modules that export
// acrxEntryPoint (bound with the API-version exports, started with the init message and told
// of their end with the unload message), and the failures only this API has.
#pragma once

namespace arxface {

// Registers the face with the core; idempotent. A host program calls it so that the face is
// there before it loads a module or switches a failure by name.
void Install();

// The face's own failure switches: "no-document" (the document manager has no current
// document), "no-drawing-view" (the host has no drawing view) and "no-view" (the
// graphics-system manager makes no view).
bool NoDocument();
bool NoDrawingView();
bool NoView();

} // namespace arxface
