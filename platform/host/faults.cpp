/*
 * Maps switch names to atomic flags that live elsewhere or in the three globals here. The registry
 * is built on first use with the core's names, and later registrations are appended. Its mutex
 * guards the list, while TransFails, RegAppFails and NoViewports read their flags directly,
 * without lock or lookup.
 */
#include "faults.h"

#include "dbmodel.h"

#include <mutex>

namespace hostcore {
namespace {

struct Entry {
    std::string name;
    // Not owned. Entries are not removed, so a registered flag has to live as long as the registry
    // is used.
    std::atomic<bool>* flag;
};

std::atomic<bool> g_transFails{false};
std::atomic<bool> g_regAppFails{false};
std::atomic<bool> g_noViewports{false};

// The registry, with the core's own switches in it from the start.
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    Registry() {
        using dbmodel::Fault;
        const struct {
            const char* name;
            Fault fault;
        } drawing[] = {
            {"no-database", Fault::NoDatabase},
            {"no-block-table", Fault::NoBlockTable},
            {"no-model-space", Fault::NoModelSpace},
            {"entity-open", Fault::EntityOpen},
            {"layer-open", Fault::LayerOpen},
            {"null-layer-id", Fault::NullLayerId},
            {"refuse-transform", Fault::RefuseTransform},
            {"append-fails", Fault::AppendFails},
            {"add-record-fails", Fault::AddRecordFails},
            {"no-iterator", Fault::NoIterator},
        };
        // A new Fault value without a name in the table above stops the build. The table's order
        // matters too: FaultNames returns it.
        static_assert(std::size(drawing) == static_cast<size_t>(Fault::Count));
        for (const auto& d : drawing)
            entries.push_back({d.name, &dbmodel::FaultSwitch(d.fault)});
        entries.push_back({"trans-fails", &g_transFails});
        entries.push_back({"regapp-fails", &g_regAppFails});
        entries.push_back({"no-viewports", &g_noViewports});
    }
};

Registry& TheRegistry() {
    // Built at the first call, so a registration made during static initialization already finds
    // the core's names in place.
    static Registry registry;
    return registry;
}

// The caller holds the mutex. Locking here as well would deadlock, as std::mutex is not recursive.
std::atomic<bool>* Find(Registry& r, const std::string& name) {
    for (const Entry& e : r.entries)
        if (e.name == name) return e.flag;
    return nullptr;
}

} // namespace

void RegisterFault(const char* name, std::atomic<bool>& flag) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The first flag keeps the name; a different flag passed later under it is not reachable by
    // that name.
    if (!Find(r, name)) r.entries.push_back({name, &flag});
}

std::vector<std::string> FaultNames() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Copied under the lock, so the caller can walk the names while others register.
    std::vector<std::string> names;
    for (const Entry& e : r.entries)
        names.push_back(e.name);
    return names;
}

bool SetFault(const std::string& name, bool on) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::atomic<bool>* flag = Find(r, name);
    if (flag) *flag = on;
    return flag != nullptr;
}

bool IsFaultOn(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const std::atomic<bool>* flag = Find(r, name);
    // An unknown name reads as off, the same as a known switch that is off; SetFault is what tells
    // them apart.
    return flag && flag->load();
}

void ClearFaults() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Turns the switches off but keeps their names registered.
    for (Entry& e : r.entries)
        *e.flag = false;
}

bool TransFails() {
    return g_transFails;
}

bool RegAppFails() {
    return g_regAppFails;
}

bool NoViewports() {
    return g_noViewports;
}

} // namespace hostcore
