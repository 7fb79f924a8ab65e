// The per-thread module state and the search for a resource's module.
#include "afx.h"
#include "winres.h"

namespace {

// One state for each thread, so setting the resource handle on one thread leaves the searches of
// the others alone.
thread_local AFX_MODULE_STATE t_moduleState;

HINSTANCE FindHandle(ULONG_PTR name, ULONG_PTR type) {
    const HINSTANCE current = AfxGetResourceHandle();
    // An integer resource name is a number below 0x10000 stored in the pointer; higher bits mean a
    // pointer to text.
    if ((name >> 16) != 0 || (type >> 16) != 0) return current; // only integer resources exist
    const UINT id = static_cast<UINT>(name);
    // For strings the name is a block number, not a string id: block 5 covers ids 64 to 79. The
    // lowest id that is found decides the module. Block 0 doesn't exist, and the id > 0 test keeps
    // id - 1 from wrapping.
    if (type == OV_RT_STRING) {
        // A string block holds the ids (block - 1) * 16 to block * 16 - 1.
        for (UINT k = 0; id > 0 && k < 16; ++k)
            if (HINSTANCE found = winres::FindModuleWith(current, OV_RT_STRING, (id - 1) * 16 + k))
                return found;
        return current;
    }
    const HINSTANCE found = winres::FindModuleWith(current, static_cast<UINT>(type), id);
    return found ? found : current;
}

} // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
    return &t_moduleState;
}

HINSTANCE AfxGetResourceHandle() {
    return t_moduleState.m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resource) {
    t_moduleState.m_hCurrentResourceHandle = resource;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
    return FindHandle(reinterpret_cast<ULONG_PTR>(name), reinterpret_cast<ULONG_PTR>(type));
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
    return FindHandle(reinterpret_cast<ULONG_PTR>(name), reinterpret_cast<ULONG_PTR>(type));
}

// Takes the string id itself, not the block number that AfxFindResourceHandle expects for strings.
HINSTANCE AfxFindStringResourceHandle(UINT id) {
    const HINSTANCE current = AfxGetResourceHandle();
    const HINSTANCE found = winres::FindModuleWith(current, OV_RT_STRING, id);
    return found ? found : current;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE instance) {
    // A null instance leaves the state as it was.
    if (!instance) return FALSE;
    state.hModule = instance;
    state.hResource = instance;
    state.bInitialized = TRUE;
    return TRUE;
}

// Only the flag is cleared; both handles keep their values.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) {
    state.bInitialized = FALSE;
}
