/*
 * Loads modules from shared libraries, sends them the init and unload messages and closes them. A
 * module enters the shared list only after its exports, API version, module object and init
 * message have all passed. Unloading has two stages: the message goes out at once, but while a
 * command runs the library stays open until CloseUnloadedModules is called. Module pointers handed
 * out are valid until the library is closed.
 */
#include "arxhost.h"

#include "acrxEntryPoint.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace arxhost {

struct Module {
    std::string path;
    void* handle = nullptr;
    AcRx::AppRetCode (*entryPoint)(AcRx::AppMsgCode, void*) = nullptr;
    bool unloaded = false; // the unload message was sent; the library waits to be closed
};

namespace {

// Holds pointers to modules rather than modules, so their addresses stay the same when the vector
// grows or shrinks.
std::vector<std::unique_ptr<Module>>& Loaded() {
    static std::vector<std::unique_ptr<Module>> modules;
    return modules;
}

// Keeps the first missing name in `error`, so LoadModule can bind all four exports and test once.
template <class F> F Bind(void* handle, const char* name, std::string& error) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        if (error.empty()) error = std::string("the module does not export ") + name;
        return nullptr;
    }
    return reinterpret_cast<F>(symbol);
}

bool IsApiVersion(int major, int minor, int majorBuild, int minorBuild) {
    return major == OV_ARX_API_MAJOR && minor == OV_ARX_API_MINOR &&
           majorBuild == OV_ARX_API_MAJOR_BUILD && minorBuild == OV_ARX_API_MINOR_BUILD;
}

// The handle must be used before the entry is erased, as erasing destroys the module. The pointer
// is dangling afterwards.
void Close(Module* module) {
    dlclose(module->handle);
    auto& loaded = Loaded();
    std::erase_if(loaded, [module](const std::unique_ptr<Module>& m) { return m.get() == module; });
}

} // namespace

Module* LoadModule(const std::string& path, std::string& error) {
    error.clear();
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load and not
    // a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "the module cannot be loaded";
        return nullptr;
    }
    auto module = std::make_unique<Module>();
    module->path = path;
    module->handle = handle;
    module->entryPoint =
        Bind<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(handle, "acrxEntryPoint", error);
    auto acrxVersion = Bind<void (*)(int*, int*, int*, int*)>(handle, "acrxGetApiVersion", error);
    auto createModule = Bind<OdRxModule* (*)()>(handle, "odrxCreateModuleObject", error);
    auto odrxVersion = Bind<void (*)(int&, int&, int&, int&)>(handle, "odrxGetAPIVersion", error);
    // A missing export leaves a null function pointer, so nothing may be called before this test.
    if (error.empty()) {
        int v[4] = {0, 0, 0, 0}, w[4] = {0, 0, 0, 0};
        acrxVersion(&v[0], &v[1], &v[2], &v[3]);
        odrxVersion(w[0], w[1], w[2], w[3]);
        if (!IsApiVersion(v[0], v[1], v[2], v[3]) || !IsApiVersion(w[0], w[1], w[2], w[3]))
            error = "the module is built for API version " + std::to_string(w[0]) + "." +
                    std::to_string(w[1]) + "." + std::to_string(w[2]) + "." + std::to_string(w[3]) +
                    ", not 2.6.0.1";
        else if (!createModule())
            error = "the module gives no module object";
    }
    if (error.empty() && module->entryPoint(AcRx::kInitAppMsg, handle) != AcRx::kRetOK) {
        error = "the module refused the init message";
        // Lets the module undo what it did before it refused; the library is closed right after.
        module->entryPoint(AcRx::kUnloadAppMsg, handle);
    }
    if (!error.empty()) {
        dlclose(handle);
        return nullptr;
    }
    Loaded().push_back(std::move(module));
    return Loaded().back().get();
}

bool UnloadModule(Module* module) {
    const auto& loaded = Loaded();
    // Compares addresses before reading `unloaded`, so a pointer to a module already closed just
    // gives false.
    if (std::none_of(loaded.begin(), loaded.end(),
                     [module](const auto& m) { return m.get() == module; }) ||
        module->unloaded)
        return false;
    // Set before the message, so a nested call for the same module returns false and does not send
    // it twice.
    module->unloaded = true;
    module->entryPoint(AcRx::kUnloadAppMsg, module->handle);
    // Text the module sent but the command line has not read goes with it.
    ClearQueue();
    // The running command may be code of this library, which must stay mapped until it returns.
    if (!IsCommandRunning()) Close(module);
    return true;
}

void UnloadAllModules() {
    // The last loaded goes first, as a host unloads.
    while (!Loaded().empty()) {
        Module* last = Loaded().back().get();
        // A module that waits to be closed has had its message already.
        if (!last->unloaded) {
            last->unloaded = true;
            last->entryPoint(AcRx::kUnloadAppMsg, last->handle);
        }
        Close(last);
    }
}

void CloseUnloadedModules() {
    // Collected first, because Close erases from the list that this loop walks.
    std::vector<Module*> waiting;
    for (const auto& m : Loaded())
        if (m->unloaded) waiting.push_back(m.get());
    for (Module* m : waiting)
        Close(m);
}

std::vector<Module*> LoadedModules() {
    std::vector<Module*> modules;
    for (const auto& m : Loaded())
        if (!m->unloaded) modules.push_back(m.get());
    return modules;
}

// Takes the full path as it was given to LoadModule or just the file name. The first loaded match
// wins, and unloaded modules are passed over.
Module* FindModule(const std::string& pathOrName) {
    for (Module* m : LoadedModules())
        if (m->path == pathOrName || std::filesystem::path(m->path).filename() == pathOrName)
            return m;
    return nullptr;
}

std::string ModulePath(const Module* module) {
    return module ? module->path : std::string();
}

} // namespace arxhost
