// The registered resource tables of the modules and the lookups in them.
#include "gdiimpl.h"
#include "winres.h"
#include "winresimpl.h"
#include "wintext.h"
#include "winuser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Ties a handle to its tables. The tables are const and shared, so a lookup can copy the pointer
// under the lock and go on reading after releasing it, even if another thread replaces or removes
// the entry meanwhile.
struct Module {
    HINSTANCE handle;
    std::shared_ptr<const winres::ModuleResources> resources;
};

// Guards g_modules. The mutex is not recursive, so code holding it must not call TablesOf or
// anything built on it, such as HasResource.
std::mutex g_modulesMutex;
std::vector<Module> g_modules; // in the order of registration

std::shared_ptr<const winres::ModuleResources> TablesOf(HINSTANCE module) {
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    for (const Module& m : g_modules)
        if (m.handle == module) return m.resources;
    return nullptr;
}

// Scans in order, so the first entry wins when an id occurs twice. The result points into `items`
// and lives no longer than that vector.
template <class T> const T* ById(const std::vector<T>& items, UINT id) {
    const auto it =
        std::find_if(items.begin(), items.end(), [id](const T& x) { return x.id == id; });
    return it == items.end() ? nullptr : &*it;
}

// The entry `id` of one table of the module's resources.
template <class T>
const T* FindIn(HINSTANCE module, std::vector<T> winres::ModuleResources::*table, UINT id) {
    const auto r = TablesOf(module);
    return r ? ById((*r).*table, id) : nullptr;
}

bool Holds(const winres::ModuleResources& r, UINT type, UINT id) {
    switch (type) {
    case OV_RT_STRING: {
        // An empty string counts as missing, as in FindString, so a search passes on to the next
        // module.
        const winres::StringEntry* s = ById(r.strings, id);
        return s && !s->text.empty();
    }
    case OV_RT_DIALOG:
        return ById(r.dialogs, id) != nullptr;
    case OV_RT_MENU:
        return ById(r.menus, id) != nullptr;
    case OV_RT_CURSOR:
    // Both cursor types are answered from the same table.
    case OV_RT_GROUP_CURSOR:
        return ById(r.cursors, id) != nullptr;
    case OV_RT_BITMAP:
        return ById(r.bitmaps, id) != nullptr;
    case OV_RT_TOOLBAR:
        return ById(r.toolbars, id) != nullptr;
    case OV_RT_VERSION:
        // A module has at most one version resource, so `id` plays no part here.
        return r.version.has_value();
    default:
        return false;
    }
}

} // namespace

namespace winres {

void RegisterModule(HINSTANCE module, ModuleResources resources) {
    if (!module) return;
    // Built before the lock is taken, which keeps the allocation and the move out of the locked
    // section.
    auto tables = std::make_shared<const ModuleResources>(std::move(resources));
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    for (Module& m : g_modules)
        if (m.handle == module) {
            // Registering a handle again keeps its place in the search order. The list gives up
            // the old tables here, so pointers handed out from them must not be used afterwards.
            m.resources = std::move(tables);
            return;
        }
    g_modules.push_back({module, std::move(tables)});
}

void UnregisterModule(HINSTANCE module) {
    {
        // The inner block releases the mutex before the cursors are forgotten, so that call runs
        // without it.
        std::lock_guard<std::mutex> lock(g_modulesMutex);
        std::erase_if(g_modules, [module](const Module& m) { return m.handle == module; });
    }
    // A module registered later at the same address loads cursors of its own.
    winimpl::ForgetCursorsOf(module);
}

// Without a handle, the object's own address serves as one: it is never null and differs from that
// of every other registration alive at the time.
ModuleRegistration::ModuleRegistration(ModuleResources resources, HINSTANCE module)
    : m_module(module ? module : reinterpret_cast<HINSTANCE>(this)) {
    RegisterModule(m_module, std::move(resources));
}

ModuleRegistration::~ModuleRegistration() {
    UnregisterModule(m_module);
}

// The tables stay alive while the module is registered, so pointers into them
// may be handed out after the lock is gone.
const std::u16string* FindString(HINSTANCE module, UINT id) {
    const StringEntry* s = FindIn(module, &ModuleResources::strings, id);
    return s && !s->text.empty() ? &s->text : nullptr;
}
const DialogTemplate* FindDialog(HINSTANCE module, UINT id) {
    return FindIn(module, &ModuleResources::dialogs, id);
}
const MenuTemplate* FindMenu(HINSTANCE module, UINT id) {
    return FindIn(module, &ModuleResources::menus, id);
}
const CursorResource* FindCursor(HINSTANCE module, UINT id) {
    return FindIn(module, &ModuleResources::cursors, id);
}
const BitmapResource* FindBitmap(HINSTANCE module, UINT id) {
    return FindIn(module, &ModuleResources::bitmaps, id);
}
const ToolbarResource* FindToolbar(HINSTANCE module, UINT id) {
    return FindIn(module, &ModuleResources::toolbars, id);
}
const VersionResource* FindVersion(HINSTANCE module) {
    const auto r = TablesOf(module);
    return r && r->version ? &*r->version : nullptr;
}

bool HasResource(HINSTANCE module, UINT type, UINT id) {
    const auto r = TablesOf(module);
    return r && Holds(*r, type, id);
}

HINSTANCE FindModuleWith(HINSTANCE first, UINT type, UINT id) {
    // Asked before locking, because HasResource takes the mutex itself. A null `first` goes
    // straight to the search in order of registration.
    if (first && HasResource(first, type, id)) return first;
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    for (const Module& m : g_modules)
        if (Holds(*m.resources, type, id)) return m.handle;
    return nullptr;
}

} // namespace winres

namespace winimpl {

std::vector<HINSTANCE> ModulesWithVersion() {
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    std::vector<HINSTANCE> result;
    for (const Module& m : g_modules)
        if (m.resources->version) result.push_back(m.handle);
    return result;
}

} // namespace winimpl

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
    const std::u16string* text = winres::FindString(module, id);
    // With no room even for a terminator, nothing is written. Size 0 does not hand out a pointer
    // to the text, as Windows does in the wide form.
    if (!buffer || size < 1) return 0;
    if (!text) {
        // A missing string still leaves a terminated, empty buffer.
        buffer[0] = 0;
        return 0;
    }
    return winimpl::CopyText(*text, buffer, size);
}

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    const std::u16string* text = winres::FindString(module, id);
    if (!buffer || size < 1) return 0;
    if (!text) {
        buffer[0] = 0;
        return 0;
    }
    // Converted before copying, so `size` and the result count UTF-8 bytes and not UTF-16 units.
    return winimpl::CopyText(winimpl::Utf16ToUtf8(*text), buffer, size);
}
