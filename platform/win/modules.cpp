// Module paths and the library loader, which finds only the stand-in libraries.
#include "windows.h"
#include "winmodules.h"
#include "winutf.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <unistd.h>

namespace {

std::string ProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The file of the loaded object that holds the address; empty when none does.
std::string ObjectPath(const void* address) {
    if (!address) return ProgramPath();
    Dl_info info{};
    link_map* map = nullptr;
    if (!::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return {};
    // The dynamic linker records an empty name for the main executable, so its path has to come
    // from ProgramPath.
    if (!map || !map->l_name || !map->l_name[0]) return ProgramPath(); // the program itself
    char resolved[PATH_MAX];
    return ::realpath(map->l_name, resolved) ? std::string(resolved) : std::string(map->l_name);
}

// Copies as GetModuleFileName does: cut and terminated when too long.
template <class Char> DWORD CopyOut(const std::basic_string<Char>& path, Char* out, DWORD size) {
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!out || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs a place too: a path of 10 characters fits a size of 11, while a size of
    // 10 gets 9 characters and a zero, and returns 10.
    if (path.size() >= size) {
        std::memcpy(out, path.data(), (size - 1) * sizeof(Char));
        out[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(out, path.c_str(), (path.size() + 1) * sizeof(Char));
    return static_cast<DWORD>(path.size());
}

} // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    return CopyOut(winimpl::Utf8ToUtf16(ObjectPath(module)), fileName, size);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    return CopyOut(ObjectPath(module), fileName, size);
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
    if (HMODULE module = fileName ? winimpl::LoadStandIn(fileName) : nullptr) return module;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE LoadLibraryA(LPCSTR fileName) {
    if (!fileName) return LoadLibraryW(nullptr);
    // The converted string is a temporary that lives until the call returns, so the pointer stays
    // valid throughout.
    return LoadLibraryW(winimpl::Utf8ToUtf16(fileName).c_str());
}

BOOL FreeLibrary(HMODULE module) {
    if (winimpl::FreeStandIn(module)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (FARPROC proc = winimpl::StandInProc(module, name)) return proc;
    SetLastError(winimpl::IsStandIn(module) ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
}
