// ShellExecute without a shell, and the beep; both through their seams.
#include "shellapi.h"
#include "windows.h"
#include "winseam_shell.h"
#include "winutf.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Guards both callbacks below. They run while it is held and it is not recursive, so a callback
// must not call ShellExecute or Beep itself.
std::mutex g_seamMutex;
std::function<int(const winseam::ShellRecord&)> g_shell;
std::function<void(const winseam::BeepRecord&)> g_beep;

std::string Text(LPCWSTR text) {
    return text ? winimpl::Utf16ToUtf8(text) : std::string();
}

bool IsOpen(const std::string& verb) {
    return verb.empty() || verb == "open";
}

// Starts the program with its arguments, no shell between; the child is
// reaped by a small thread of its own so that it leaves no zombie.
bool Spawn(const std::string& program, const std::string& argument) {
    // argv needs writable text, hence the copies. An argument such as "/tmp/a b.csv" reaches the
    // program as one argument, blank included.
    std::string prog = program, arg = argument;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Detached, so the caller does not wait for the program to end. The pid is captured by value
    // because this function has usually returned by the time it is used.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

HINSTANCE Result(int value) {
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(value));
}

} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int show) {
    const winseam::ShellRecord record{Text(verb), Text(file), Text(parameters), Text(directory),
                                      show};
    {
        // An installed script answers before verb and file are looked at, so even a verb refused
        // below is recorded and gets the script's result. The lock ends with this block and is not
        // held while a program starts.
        std::lock_guard<std::mutex> lock(g_seamMutex);
        if (g_shell) return Result(g_shell(record));
    }
    // The verb is checked before the file: an unknown verb with an empty file gives
    // SE_ERR_NOASSOC.
    if (!IsOpen(record.verb)) return Result(SE_ERR_NOASSOC);
    if (record.file.empty()) return Result(SE_ERR_FNF);
    const bool started = record.parameters.empty() ? Spawn("xdg-open", record.file)
                                                   : Spawn(record.file, record.parameters);
    return Result(started ? 42 : SE_ERR_FNF);
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int show) {
    auto wide = [](LPCSTR text) { return text ? winimpl::Utf8ToUtf16(text) : std::u16string(); };
    // These strings own the text that the pointers below refer to, so they must live until the
    // wide call returns.
    const std::u16string v = wide(verb), f = wide(file), p = wide(parameters), d = wide(directory);
    return ShellExecuteW(owner, verb ? v.c_str() : nullptr, file ? f.c_str() : nullptr,
                         parameters ? p.c_str() : nullptr, directory ? d.c_str() : nullptr, show);
}

BOOL Beep(DWORD frequency, DWORD duration) {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    if (g_beep) g_beep({frequency, duration});
    return TRUE;
}

namespace winseam {

ShellScript::ShellScript(int result) : m_result(result) {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_shell = [this](const ShellRecord& record) {
        m_calls.push_back(record);
        return m_result;
    };
}

ShellScript::~ShellScript() {
    // Taking the lock waits for a call in progress on another thread, so no callback can reach
    // this object once it is gone.
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_shell = nullptr;
}

BeepLog::BeepLog() {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_beep = [this](const BeepRecord& record) { m_beeps.push_back(record); };
}

BeepLog::~BeepLog() {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_beep = nullptr;
}

} // namespace winseam
