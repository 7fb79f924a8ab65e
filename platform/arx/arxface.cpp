#include "arxface.h"

#include "acrxEntryPoint.h"
#include "faults.h"
#include "modules.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

namespace arxface {
namespace {

std::atomic<bool> g_noDocument{false};
std::atomic<bool> g_noDrawingView{false};
std::atomic<bool> g_noView{false};

template <class F> F Bind(void* handle, const char* name, std::string& error) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        if (error.empty()) error = std::string("the module does not export ") + name;
        return nullptr;
    }
    return reinterpret_cast<F>(symbol);
}

bool IsApiVersion(const int v[4]) {
    return v[0] == OV_ARX_API_MAJOR && v[1] == OV_ARX_API_MINOR && v[2] == OV_ARX_API_MAJOR_BUILD &&
           v[3] == OV_ARX_API_MINOR_BUILD;
}

// A module of this API: its four exports, both API versions 2.6.0.1, a module object, and the
// init message answered with kRetOK; the unload message at its end, whose kRetError keeps the
// module's code mapped.
class ArxModule : public hostcore::ModuleFace {
public:
    bool Start(void* handle, std::string& error) override {
        m_handle = handle;
        m_entryPoint =
            Bind<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(handle, "acrxEntryPoint", error);
        auto acrxVersion =
            Bind<void (*)(int*, int*, int*, int*)>(handle, "acrxGetApiVersion", error);
        auto createModule = Bind<OdRxModule* (*)()>(handle, "odrxCreateModuleObject", error);
        auto odrxVersion =
            Bind<void (*)(int&, int&, int&, int&)>(handle, "odrxGetAPIVersion", error);
        if (!error.empty()) return false;
        int v[4] = {0, 0, 0, 0}, w[4] = {0, 0, 0, 0};
        acrxVersion(&v[0], &v[1], &v[2], &v[3]);
        odrxVersion(w[0], w[1], w[2], w[3]);
        if (!IsApiVersion(v) || !IsApiVersion(w)) {
            error = "the module is built for API version " + std::to_string(w[0]) + "." +
                    std::to_string(w[1]) + "." + std::to_string(w[2]) + "." + std::to_string(w[3]) +
                    ", not 2.6.0.1";
            return false;
        }
        if (!createModule()) {
            error = "the module gives no module object";
            return false;
        }
        if (m_entryPoint(AcRx::kInitAppMsg, handle) != AcRx::kRetOK) {
            error = "the module refused the init message";
            Stop();
            return false;
        }
        return true;
    }
    // A module that answers the unload message with kRetError keeps its code.
    void Stop() override {
        m_mayClose = m_entryPoint(AcRx::kUnloadAppMsg, m_handle) != AcRx::kRetError;
    }
    bool MayClose() const override { return m_mayClose; }

private:
    void* m_handle = nullptr;
    bool m_mayClose = true;
    AcRx::AppRetCode (*m_entryPoint)(AcRx::AppMsgCode, void*) = nullptr;
};

std::unique_ptr<hostcore::ModuleFace> MakeArxModule() {
    return std::make_unique<ArxModule>();
}

// The library registers the face when it is loaded.
const bool g_installed = (Install(), true);

} // namespace

void Install() {
    static const bool once = [] {
        hostcore::RegisterFault("no-document", g_noDocument);
        hostcore::RegisterFault("no-drawing-view", g_noDrawingView);
        hostcore::RegisterFault("no-view", g_noView);
        hostcore::RegisterModuleFace("acrxEntryPoint", MakeArxModule);
        return true;
    }();
    (void)once;
}

bool NoDocument() {
    return g_noDocument;
}

bool NoDrawingView() {
    return g_noDrawingView;
}

bool NoView() {
    return g_noView;
}

} // namespace arxface
