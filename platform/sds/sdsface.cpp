/*
 * Starts a module by binding its exports with dlsym, running its init and registering its
 * commands; stopping removes the commands first and then runs the library's own stops. Install
 * hands the factory to the core under the init symbol. The stops sit in one process-wide list and
 * are matched to a module by the base address of the library that holds their code.
 */
#include "sdsface.h"

#include "commandline.h"
#include "commands.h"
#include "faults.h"
#include "modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdsface {
namespace {

std::atomic<bool> g_ssaddFails{false};

// A local static is built at first use, so a library may register from a static object's
// constructor whatever the order of initialisation.
std::vector<LibraryStop>& Stops() {
    static std::vector<LibraryStop> stops;
    return stops;
}

// Where the library that holds the address is mapped; null when none does.
const void* LibraryOf(const void* address) {
    Dl_info info{};
    return address && dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// The module's exports under their C++ names.
struct Export {
    const char* symbol;
    const char* name;
};
constexpr Export kInit{"_Z11InitOvRova1v", "InitOvRova1()"};
constexpr Export kCoordDef{"_Z14OvRovaCoordDefv", "OvRovaCoordDef()"};
constexpr Export kPtPick{"_Z12OvRovaPtPickv", "OvRovaPtPick()"};
constexpr Export kConversions[] = {{"_Z8UcsToWcsPd", "UcsToWcs(double*)"},
                                   {"_Z8WcsToUcsPd", "WcsToUcs(double*)"},
                                   {"_Z8GetInUcsPKd", "GetInUcs(double const*)"},
                                   {"_Z8GetAsWcsPKd", "GetAsWcs(double const*)"}};

constexpr const char16_t* kGroup = u"RovaTools";

// Keeps the first error only, so with several exports missing the message names the one bound
// earliest.
void* Bind(void* handle, const Export& e, std::string& error) {
    dlerror();
    void* symbol = dlsym(handle, e.symbol);
    if (!symbol && error.empty()) error = std::string("the module does not export ") + e.name;
    return symbol;
}

// A module of this API, started as its outside loader starts it.
class SdsModule : public hostcore::ModuleFace {
public:
    bool Start(void* handle, std::string& error) override {
        using Function = void (*)();
        auto init = reinterpret_cast<Function>(Bind(handle, kInit, error));
        auto coordDef = reinterpret_cast<Function>(Bind(handle, kCoordDef, error));
        auto ptPick = reinterpret_cast<Function>(Bind(handle, kPtPick, error));
        for (const Export& e : kConversions)
            Bind(handle, e, error);
        // All seven exports are looked up before init runs, so a module refused for a missing one
        // has had none of them called.
        if (!error.empty()) return false;
        m_library = LibraryOf(reinterpret_cast<const void*>(init));
        init();
        for (const auto& [name, function] :
             {std::pair{u"RovaCoordDef", coordDef}, std::pair{u"RovaPtPick", ptPick}}) {
            if (hostcore::AddCommand({kGroup, name, name, 0}, function) !=
                hostcore::CommandStatus::Ok) {
                error = "the command " + hostcore::ToUtf8(name) + " is registered already";
                // Init has run by now, so this undoes the start: if RovaPtPick is taken,
                // RovaCoordDef is removed again and the library's stops run.
                Stop();
                return false;
            }
            m_commands.push_back(name);
        }
        return true;
    }
    // Its commands go first, so that nothing starts the module's code while it stops.
    void Stop() override {
        for (const std::u16string& name : m_commands)
            hostcore::RemoveCommand(kGroup, name);
        m_commands.clear();
        m_mayClose = true;
        // A copy, so that a stop may unregister itself while the loop runs.
        const std::vector<LibraryStop> stops = Stops();
        for (const LibraryStop stop : stops)
            if (LibraryOf(reinterpret_cast<const void*>(stop)) == m_library)
                m_mayClose = stop() && m_mayClose;
    }
    bool MayClose() const override { return m_mayClose; }

private:
    const void* m_library = nullptr;
    std::vector<std::u16string> m_commands; // the commands this module holds
    bool m_mayClose = true;
};

std::unique_ptr<hostcore::ModuleFace> MakeSdsModule() {
    return std::make_unique<SdsModule>();
}

} // namespace

void Install() {
    static const bool once = [] {
        hostcore::RegisterFault("ssadd-fails", g_ssaddFails);
        hostcore::RegisterModuleFace(kInit.symbol, MakeSdsModule);
        return true;
    }();
    (void)once;
}

bool SsaddFails() {
    return g_ssaddFails;
}

void RegisterLibraryStop(LibraryStop stop) {
    if (stop && std::find(Stops().begin(), Stops().end(), stop) == Stops().end())
        Stops().push_back(stop);
}

void UnregisterLibraryStop(LibraryStop stop) {
    std::erase(Stops(), stop);
}

} // namespace sdsface
