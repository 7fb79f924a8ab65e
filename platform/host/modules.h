// The simulated host's modules: shared libraries loaded with dlopen(RTLD_NOW | RTLD_LOCAL),
// each driven through the exports of one host API. A host API face registers how it binds and
// starts the modules that export its entry symbol; the registry loads, finds and unloads them.
//
// Unloading tells the module first (through its face), drops the text it sent that the command
// line has not read, destroys the dialogs it left open on this thread (so none of its code runs
// after it is gone), and closes the library; while a command runs, the module's code may still
// be on the stack, so it is then closed when the command has returned. A module that says its
// code still runs (MayClose) is not closed: its library stays mapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hostcore {

// What a host API does with a module of its own.
class ModuleFace {
public:
    virtual ~ModuleFace() = default;
    // Binds the module's exports, checks them and starts the module; false with the reason.
    // A module that fails here is closed again (after Stop when it was started).
    virtual bool Start(void* handle, std::string& error) = 0;
    // Tells the module that it is unloaded (a face whose modules get no such message does
    // nothing).
    virtual void Stop() = 0;
    // After Stop: whether the module's code may be unmapped. A module whose threads still run
    // says no, and its library then stays mapped for the rest of the process.
    virtual bool MayClose() const { return true; }
};

// A face for the modules that export `entry`; make gives a new face for each module.
void RegisterModuleFace(const char* entry, std::unique_ptr<ModuleFace> (*make)());

struct Module;

// Loads the module file through the face whose entry symbol it exports (the first registered
// one). The path names a file, never a library for the dynamic loader to search: a name without
// a slash is a file in the current folder. A file that is loaded already (the same device and
// inode, under any name) is refused. On any failure nothing stays loaded and the result is null
// with the reason in `error`.
Module* LoadModule(const std::string& path, std::string& error);
// Unloads a module as said above. False for a module that is not loaded.
bool UnloadModule(Module* module);
void UnloadAllModules();
void CloseUnloadedModules();
// The loaded modules in load order, and one by its path or file name.
std::vector<Module*> LoadedModules();
Module* FindModule(const std::string& pathOrName);
std::string ModulePath(const Module* module);

} // namespace hostcore
