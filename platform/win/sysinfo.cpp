// OS version and memory status from the running kernel.
#include "windows.h"
#include "winseam_system.h"
#include "winsysinfo.h"
#include "wintext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <type_traits>

namespace {

struct VersionAnswer {
    bool active = false;
    DWORD major = 0, minor = 0, build = 0, platform = 0;
    int calls = 0;
};
// Guards g_answer as a whole, including the call count that version queries raise.
std::mutex g_versionMutex;
VersionAnswer g_answer;

// Major, minor and build number and the release text, from the seam or uname.
void VersionFigures(DWORD& major, DWORD& minor, DWORD& build, DWORD& platform,
                    std::string& release) {
    {
        std::lock_guard<std::mutex> lock(g_versionMutex);
        // A set answer wins over the kernel. The release text is cleared, so the caller's
        // szCSDVersion ends up empty.
        if (g_answer.active) {
            ++g_answer.calls;
            major = g_answer.major;
            minor = g_answer.minor;
            build = g_answer.build;
            platform = g_answer.platform;
            release.clear();
            return;
        }
    }
    utsname name{};
    ::uname(&name);
    release = name.release;
    // Parts that sscanf cannot read stay 0. A release of "6.8.0-45-generic" gives 6, 8 and 0, and
    // "6.8" alone gives build 0.
    unsigned a = 0, b = 0, c = 0;
    std::sscanf(name.release, "%u.%u.%u", &a, &b, &c);
    major = a;
    minor = b;
    build = c;
    platform = VER_PLATFORM_WIN32_NT;
}

template <class Info> BOOL FillVersion(Info* info) {
    // The caller must set the size field first. Any size but that of Info itself is refused,
    // before anything is written or counted as a call.
    if (!info || info->dwOSVersionInfoSize != sizeof(Info)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::string release;
    VersionFigures(info->dwMajorVersion, info->dwMinorVersion, info->dwBuildNumber,
                   info->dwPlatformId, release);
    const int size = static_cast<int>(std::size(info->szCSDVersion));
    // The branch is picked at compile time from the character type of the buffer: the wide struct
    // gets UTF-16, the other the bytes as they are.
    if constexpr (std::is_same_v<std::remove_extent_t<decltype(info->szCSDVersion)>, WCHAR>)
        winimpl::CopyText(winimpl::Utf8ToUtf16(release), info->szCSDVersion, size);
    else
        winimpl::CopyText(release, info->szCSDVersion, size);
    return TRUE;
}

// The 32-bit fields cannot hold 4 GiB or more. 8 GiB becomes 0xFFFFFFFF, where a plain cast would
// give 0.
DWORD Saturated(uint64_t bytes) {
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

// A "Name: value kB" figure of a /proc file in bytes; false when absent.
bool ProcFigure(const char* file, const std::string& name, uint64_t& bytes) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Comparing the colon too keeps a name from matching a longer one that begins with it.
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        // The conversion skips the blanks and stops before "kB": "MemTotal:  2048 kB" gives
        // 2097152.
        bytes = std::strtoull(line.c_str() + name.size() + 1, nullptr, 10) * 1024;
        return true;
    }
    return false;
}

winimpl::MemoryFigures KernelFigures() {
    winimpl::MemoryFigures f;
    struct sysinfo si {};
    if (::sysinfo(&si) == 0) {
        const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
        f.totalPhys = si.totalram * unit;
        f.availPhys = (si.freeram + si.bufferram) * unit;
        f.totalSwap = si.totalswap * unit;
        f.availSwap = si.freeswap * unit;
    }
    // These replace the sysinfo figures where the line exists. ProcFigure leaves its argument
    // alone otherwise, so the earlier value remains as the fallback.
    ProcFigure("/proc/meminfo", "MemTotal", f.totalPhys);
    ProcFigure("/proc/meminfo", "MemAvailable", f.availPhys);
    ProcFigure("/proc/meminfo", "SwapTotal", f.totalSwap);
    ProcFigure("/proc/meminfo", "SwapFree", f.availSwap);
    rlimit limit{};
    f.totalVirtual = (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
                         ? limit.rlim_cur
                         : (uint64_t(1) << 47); // the user address space of x86-64
    uint64_t used = 0;
    ProcFigure("/proc/self/status", "VmSize", used);
    // The values are unsigned, so a use above the limit must give 0 instead of wrapping round.
    f.availVirtual = used < f.totalVirtual ? f.totalVirtual - used : 0;
    return f;
}

} // namespace

namespace winimpl {

MEMORYSTATUS MemoryStatusOf(const MemoryFigures& f) {
    MEMORYSTATUS s{};
    s.dwLength = sizeof(MEMORYSTATUS);
    // Available memory above the total would make the subtraction below wrap. With 8 GiB in total
    // and 2 GiB available the load is 75, and a total of 0 gives 0.
    const uint64_t avail = std::min(f.availPhys, f.totalPhys);
    s.dwMemoryLoad =
        f.totalPhys ? static_cast<DWORD>((f.totalPhys - avail) * 100 / f.totalPhys) : 0;
    s.dwTotalPhys = Saturated(f.totalPhys);
    s.dwAvailPhys = Saturated(f.availPhys);
    // Added in 64 bits and limited afterwards, so that 3 GiB plus 3 GiB gives the maximum and not
    // a wrapped sum.
    s.dwTotalPageFile = Saturated(f.totalPhys + f.totalSwap);
    s.dwAvailPageFile = Saturated(f.availPhys + f.availSwap);
    s.dwTotalVirtual = Saturated(f.totalVirtual);
    s.dwAvailVirtual = Saturated(f.availVirtual);
    return s;
}

} // namespace winimpl

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    return FillVersion(info);
}

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
    return FillVersion(info);
}

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
    if (status) *status = winimpl::MemoryStatusOf(KernelFigures());
}

namespace winseam {

OsVersionAnswer::OsVersionAnswer(DWORD major, DWORD minor, DWORD build, DWORD platformId) {
    std::lock_guard<std::mutex> lock(g_versionMutex);
    // There is one answer for the whole process. A new object replaces it and restarts the count
    // at 0, and the destructor brings back the kernel's figures.
    g_answer = {true, major, minor, build, platformId, 0};
}

OsVersionAnswer::~OsVersionAnswer() {
    std::lock_guard<std::mutex> lock(g_versionMutex);
    g_answer = {};
}

int OsVersionAnswer::Calls() const {
    std::lock_guard<std::mutex> lock(g_versionMutex);
    return g_answer.calls;
}

} // namespace winseam
