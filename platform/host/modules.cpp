#include "modules.h"

#include "commandline.h"
#include "commands.h"
#include "windriver.h"

#include "windows.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace hostcore {

struct Module {
    std::string path;
    void* handle = nullptr;
    const void* base = nullptr; // where the library is mapped
    std::unique_ptr<ModuleFace> face;
    bool unloaded = false; // the module was told; the library waits to be closed
    dev_t device = 0;      // the file's identity
    ino_t inode = 0;
};

namespace {

struct FaceEntry {
    std::string entry;
    std::unique_ptr<ModuleFace> (*make)();
};

std::vector<FaceEntry>& Faces() {
    static std::vector<FaceEntry> faces;
    return faces;
}

std::vector<std::unique_ptr<Module>>& Loaded() {
    static std::vector<std::unique_ptr<Module>> modules;
    return modules;
}

// The dialogs open on this thread that were made from the module's resources.
void DestroyDialogsOf(const Module& module) {
    for (HWND dialog : windriver::OpenDialogs()) {
        if (GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId()) continue;
        const void* instance =
            reinterpret_cast<const void*>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
        Dl_info info{};
        if (instance && dladdr(instance, &info) && info.dli_fbase == module.base)
            DestroyWindow(dialog);
    }
}

void Close(Module* module) {
    DestroyDialogsOf(*module);
    if (!module->face || module->face->MayClose()) dlclose(module->handle);
    std::erase_if(Loaded(),
                  [module](const std::unique_ptr<Module>& m) { return m.get() == module; });
}

void Stop(Module& module) {
    if (module.unloaded) return;
    module.unloaded = true;
    module.face->Stop();
}

// The module's file: a path with a slash is taken as it stands, so that the dynamic loader does
// not search its library folders; the file must not be loaded already.
bool CheckModuleFile(const std::string& path, std::string& file, struct stat& identity,
                     std::string& error) {
    file = path.find('/') == std::string::npos ? "./" + path : path;
    if (stat(file.c_str(), &identity) != 0) {
        error = std::strerror(errno);
        return false;
    }
    for (const auto& m : Loaded()) {
        if (m->device == identity.st_dev && m->inode == identity.st_ino) {
            error = "the file is loaded already as \"" + m->path + "\"";
            return false;
        }
    }
    return true;
}

} // namespace

void RegisterModuleFace(const char* entry, std::unique_ptr<ModuleFace> (*make)()) {
    Faces().push_back({entry, make});
}

Module* LoadModule(const std::string& path, std::string& error) {
    error.clear();
    std::string file;
    struct stat identity {};
    if (!CheckModuleFile(path, file, identity, error)) return nullptr;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "the module cannot be loaded";
        return nullptr;
    }
    auto module = std::make_unique<Module>();
    module->path = path;
    module->handle = handle;
    module->device = identity.st_dev;
    module->inode = identity.st_ino;
    std::string entries;
    for (const FaceEntry& f : Faces()) {
        dlerror();
        if (const void* symbol = dlsym(handle, f.entry.c_str())) {
            Dl_info info{};
            if (dladdr(symbol, &info)) module->base = info.dli_fbase;
            module->face = f.make();
            break;
        }
        entries += (entries.empty() ? "" : " or ") + f.entry;
    }
    if (!module->face) {
        error = "the module does not export " + (entries.empty() ? "an entry point" : entries);
    } else if (!module->face->Start(handle, error)) {
        if (error.empty()) error = "the module refused to start";
        if (!module->face->MayClose()) return nullptr;
    } else {
        Loaded().push_back(std::move(module));
        return Loaded().back().get();
    }
    dlclose(handle);
    return nullptr;
}

bool UnloadModule(Module* module) {
    const auto& loaded = Loaded();
    if (std::none_of(loaded.begin(), loaded.end(),
                     [module](const auto& m) { return m.get() == module; }) ||
        module->unloaded)
        return false;
    Stop(*module);
    // Text the module sent but the command line has not read goes with it.
    ClearQueue();
    if (!IsCommandRunning()) Close(module);
    return true;
}

void UnloadAllModules() {
    // The last loaded goes first, as a host unloads.
    while (!Loaded().empty()) {
        Module* last = Loaded().back().get();
        Stop(*last);
        Close(last);
    }
}

void CloseUnloadedModules() {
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

Module* FindModule(const std::string& pathOrName) {
    for (Module* m : LoadedModules())
        if (m->path == pathOrName || std::filesystem::path(m->path).filename() == pathOrName)
            return m;
    return nullptr;
}

std::string ModulePath(const Module* module) {
    return module ? module->path : std::string();
}

} // namespace hostcore
