// The exported entry points of the module RovaTools, through which its outside loader drives it
// (under their C++ names; the module exports nothing else but the controls' classes). All run on
// the host's user-interface thread, the command bodies where the host allows point prompts.
#pragma once

#include "ovexport.h"

// Starts one more online version check on a thread of its own (versioncheck.h); the module's
// unload stops and joins it within a bound.
OV_EXPORT void InitOvRova1();
// The move-drawing command: the point prompt loop with the move-drawing dialog (commandloop.h).
OV_EXPORT void OvRovaCoordDef();
// The point-capture command.
OV_EXPORT void OvRovaPtPick();

// The prompt sources' conversions (acuiprompt.h), exported under these names: in place between
// the current user coordinate system and the world system, and into a static buffer each.
OV_EXPORT void UcsToWcs(double p[3]);
OV_EXPORT void WcsToUcs(double p[3]);
OV_EXPORT const double (&GetInUcs(const double p[3]))[3];
OV_EXPORT const double (&GetAsWcs(const double p[3]))[3];
