// The stand-in comctl32: a library that LoadLibrary finds, with the one
// export DllGetVersion, and its seam (winseam_modules.h).
#include "shlwapi.h"
#include "winmodules.h"
#include "winseam_modules.h"

#include <atomic>
#include <mutex>

namespace {

using Fault = winseam::CommonControlsAnswer::Fault;

// Keeps one process-wide record of a library's reference count, reported version, chosen fault and
// call count, guarded by a single mutex. LoadStandIn hands out the handle and counts references,
// StandInProc resolves the export while at least one is held, and DllGetVersion answers from the
// record. A CommonControlsAnswer changes the version or fault for its lifetime.
struct Library {
    std::mutex m;
    int references = 0;
    // The destructor of CommonControlsAnswer repeats these three version numbers and must be kept
    // in step with them.
    DWORD major = 5;
    DWORD minor = 82;
    DWORD build = 2900;
    Fault fault = Fault::None;
    int calls = 0;
};

Library& L() {
    // Never deleted, so the record and its mutex remain usable while other static objects are
    // being destroyed.
    static Library* library = new Library;
    return *library;
}

// The library's handle: the address of an object of its own.
const char g_anchor = 0;
HMODULE Handle() {
    return reinterpret_cast<HMODULE>(const_cast<char*>(&g_anchor));
}

HRESULT CALLBACK DllGetVersion(DLLVERSIONINFO* info) {
    std::lock_guard<std::mutex> lock(L().m);
    // Counted before any check, so failing calls count as well.
    ++L().calls;
    if (L().fault == Fault::FailedCall) return E_FAIL;
    if (!info || info->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
    info->dwMajorVersion = L().major;
    info->dwMinorVersion = L().minor;
    info->dwBuildNumber = L().build;
    info->dwPlatformID = DLLVER_PLATFORM_NT;
    return S_OK;
}

// The file name without its folder and ".dll", in lower case (ASCII).
std::u16string Stem(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"\\/");
    std::u16string name(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    // Works on the lowered name, so "C:\X\COMCTL32.DLL" gives "comctl32". A bare ".dll" is left
    // whole.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, u".dll") == 0)
        name.resize(name.size() - 4);
    return name;
}

} // namespace

namespace winimpl {

HMODULE LoadStandIn(std::u16string_view fileName) {
    if (Stem(fileName) != u"comctl32") return nullptr;
    std::lock_guard<std::mutex> lock(L().m);
    if (L().fault == Fault::MissingLibrary) return nullptr;
    ++L().references;
    return Handle();
}

bool IsStandIn(HMODULE module) {
    std::lock_guard<std::mutex> lock(L().m);
    return module == Handle() && L().references > 0;
}

bool FreeStandIn(HMODULE module) {
    std::lock_guard<std::mutex> lock(L().m);
    // Refusing a free without a reference keeps the count from going below zero.
    if (module != Handle() || L().references == 0) return false;
    --L().references;
    return true;
}

FARPROC StandInProc(HMODULE module, const char* name) {
    std::lock_guard<std::mutex> lock(L().m);
    // An ordinal is a small number in place of a pointer, so it must be ruled out before the name
    // is read as a string.
    if (module != Handle() || L().references == 0 || !name || IS_INTRESOURCE(name)) return nullptr;
    if (std::string_view(name) != "DllGetVersion" || L().fault == Fault::MissingFunction)
        return nullptr;
    return reinterpret_cast<FARPROC>(&DllGetVersion);
}

} // namespace winimpl

namespace winseam {

int LoadedLibraries() {
    std::lock_guard<std::mutex> lock(L().m);
    return L().references;
}

CommonControlsAnswer::CommonControlsAnswer(DWORD major, DWORD minor) {
    std::lock_guard<std::mutex> lock(L().m);
    L().major = major;
    L().minor = minor;
    L().build = 0;
    L().fault = Fault::None;
    L().calls = 0;
}

// Leaves the version numbers as they are; only the fault and the call count change.
CommonControlsAnswer::CommonControlsAnswer(Fault fault) {
    std::lock_guard<std::mutex> lock(L().m);
    L().fault = fault;
    L().calls = 0;
}

// Puts back the fixed defaults, not the values found at construction. References are untouched, as
// they belong to whoever loaded the library.
CommonControlsAnswer::~CommonControlsAnswer() {
    std::lock_guard<std::mutex> lock(L().m);
    L().major = 5;
    L().minor = 82;
    L().build = 2900;
    L().fault = Fault::None;
}

int CommonControlsAnswer::Calls() const {
    std::lock_guard<std::mutex> lock(L().m);
    return L().calls;
}

} // namespace winseam
