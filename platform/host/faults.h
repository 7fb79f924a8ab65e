// The failure switches of the simulated host, by name: while a switch is on, the host call it
// names fails as the host's would, so that every failure a module handles can be shown.
//
// Each layer keeps its own switches and reads them itself; the registry gives them their
// names. The host's core registers the failures of the drawing and of the coordinate
// conversion, which concern every host API; each API face registers only its own.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace hostcore {

// Registers a switch under its name (once; a second registration of a name is ignored).
void RegisterFault(const char* name, std::atomic<bool>& flag);
// Every registered name, in the order of registration: the core's first.
std::vector<std::string> FaultNames();
// False for a name that is not registered.
bool SetFault(const std::string& name, bool on);
bool IsFaultOn(const std::string& name);
void ClearFaults();

// The coordinate conversion of the user coordinate system fails ("trans-fails").
bool TransFails();
// Registering an application in the drawing is refused ("regapp-fails").
bool RegAppFails();
// The host has no viewports ("no-viewports").
bool NoViewports();

} // namespace hostcore
