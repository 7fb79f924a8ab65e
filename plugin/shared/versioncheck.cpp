/*
 * Runs the check on worker threads and keeps, for each, a RunningCheck through which another
 * thread can end it. StartVersionCheck records the check under the mutex of TheChecks before its
 * thread runs; that thread reads the settings, feeds the server's lines to a VersionReply and
 * shows the notice when the reply is newer. StopVersionChecks stops each recorded check, which
 * wakes its connection and closes its notice, then waits for the threads. Reap frees the objects
 * of ended threads at the next start or stop; what still runs when the list is destroyed goes to
 * g_leftRunning.
 */
#include "versioncheck.h"

#include "dlgnewversion.h"
#include "ovregistry.h"
#include "ovresourcedll.h"
#include "ovsocket.h"
#include "ovtrace.h"
#include "versionreply.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#ifndef OV_MODULE_VERSION
#error "OV_MODULE_VERSION names the module's own version"
#endif

namespace {

constexpr WCHAR kSettingsKey[] = u"Software\\VARN AG Varnwerk\\OVRASCOPE 10";

// What lets another thread end one check: its connection, its notice and its thread.
class RunningCheck {
public:
    SocketStop m_connection;
    CWinThread* m_thread = nullptr;

    // Takes the notice's window; false (nothing taken) once stopped.
    bool AttachNotice(HWND notice) {
        // Stop marks the connection before it takes this mutex. So either the mark is seen here
        // and the notice is refused, or the window is stored in time for Stop to post to it.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_connection.IsStopped()) return false;
        m_notice = notice;
        return true;
    }
    void DetachNotice() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notice = nullptr;
    }
    void Stop() {
        m_connection.Stop();
        std::lock_guard<std::mutex> lock(m_mutex);
        // Posted, not sent: a send would wait for the notice's thread while this thread holds the
        // mutex that DetachNotice needs.
        if (m_notice) PostMessage(m_notice, WM_COMMAND, IDCANCEL, 0);
    }
    bool IsStopped() const { return m_connection.IsStopped(); }
    // Asked without waiting, so that it may be asked when the process ends.
    bool HasEnded() const {
        DWORD code = STILL_ACTIVE;
        // The thread procedure returns 1, which differs from STILL_ACTIVE, so an ended check is
        // not taken for a running one. A failed query counts as still running.
        return GetExitCodeThread(m_thread->m_hThread, &code) && code != STILL_ACTIVE;
    }

private:
    std::mutex m_mutex;
    HWND m_notice = nullptr;
};

// The checks whose threads still ran when the module's objects went, left to those threads.
std::vector<std::unique_ptr<RunningCheck>>* g_leftRunning = nullptr;

// The checks started and not yet seen to end.
struct Checks {
    std::mutex mutex;
    std::vector<std::unique_ptr<RunningCheck>> running;

    // Forgets the checks whose threads have ended; true when none is left.
    bool Reap() {
        // The thread object is deleted here because StartVersionCheck turned its auto delete off.
        // StartVersionCheck and StopVersionChecks hold the mutex around this call.
        std::erase_if(running, [](const std::unique_ptr<RunningCheck>& check) {
            if (!check->HasEnded()) return false;
            delete check->m_thread;
            return true;
        });
        return running.empty();
    }
    ~Checks() {
        // A running thread still uses its RunningCheck, so the objects move to a heap vector that
        // outlives this list instead of being destroyed with it.
        if (!Reap())
            g_leftRunning = new std::vector<std::unique_ptr<RunningCheck>>(std::move(running));
    }
};

Checks& TheChecks() {
    static Checks checks;
    return checks;
}

// The notice of a check that a stop closes.
class RunningNotice : public CDlgNewVersion {
public:
    explicit RunningNotice(RunningCheck* check) : m_check(check) {}

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CDlgNewVersion::OnInitDialog();
        // Attached after the base call, when the window exists. A stop that came before this point
        // has found no window to close, so the dialog ends itself.
        if (m_check && !m_check->AttachNotice(m_hWnd)) EndDialog(IDCANCEL);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Detached while the handle is still valid, so that Stop does not post to a destroyed
        // window.
        if (message == WM_DESTROY && m_check) m_check->DetachNotice();
        return CDlgNewVersion::WindowProc(message, wParam, lParam);
    }

private:
    RunningCheck* m_check;
};

void ShowNotice(const std::string& address, RunningCheck* check) {
    CResourceDll resources;
    RunningNotice notice(check);
    notice.m_downloadAddress = CString(address.c_str());
    notice.DoModal();
}

// Asks the server and takes its reply; throws what the socket layer throws.
void Ask(const VersionServer& server, VersionReply& reply, SocketStop* stop) {
    SocketClient client(server.host, server.port, kVersionCheckTimeoutMs, stop);
    client.SendLine("GET /rovaplankitversion.txt HTTP/1.0");
    client.SendLine("Host: " + server.host);
    client.SendLine("");
    while (reply.WantsMore()) {
        const std::string line = client.ReceiveLine(VersionReply::kMaxLineLength);
        // An empty result ends the reading. The blank line between header and body must therefore
        // not arrive as an empty string, or the version after it would not be reached.
        if (line.empty()) break;
        reply.Take(line);
    }
}

// The name is also sent in the request's Host line, where a line break would begin another header
// line; control characters and blanks are refused for that reason too.
bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (const char c : host)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

// Takes a long long so that a registry DWORD, which may exceed an int, is tested before it is
// narrowed.
bool IsPort(long long port) {
    return port >= 1 && port <= 65535;
}

std::string Narrow(const CString& text) {
    return std::string(CStringA(text).GetString());
}

// Reads one value: missing keeps the setting; false when it has not the type wanted.
bool ReadText(CRegistry& registry, LPCWSTR name, std::string& text) {
    CRegistryValue value;
    if (!registry.ReadValue(kSettingsKey, name, value)) return true;
    CString read;
    if (!value.GetCString(read)) return false;
    text = Narrow(read);
    return true;
}

bool ReadPort(CRegistry& registry, LPCWSTR name, int& port) {
    CRegistryValue value;
    if (!registry.ReadValue(kSettingsKey, name, value)) return true;
    DWORD read = 0;
    if (value.GetType() != REG_DWORD || !value.GetDWord(read) || !IsPort(read)) return false;
    port = static_cast<int>(read);
    return true;
}

// "host" or "host:port".
bool ReadOverride(const std::string& text, VersionServer& server) {
    const size_t colon = text.rfind(':');
    // Without a colon the count is npos and this is the whole text; the port then stays the one
    // already read, so with 8080 in the registry "mirror.invalid" gets port 8080.
    const std::string host = text.substr(0, colon);
    int port = server.port;
    if (colon != std::string::npos) {
        const char* first = text.data() + colon + 1;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, port);
        // The whole rest must be a number: 80x stops before last, an empty port has nothing to
        // parse, and 65536 parses but is out of range.
        if (first == last || error != std::errc() || end != last || !IsPort(port)) return false;
    }
    if (!IsHostName(host)) return false;
    server.host = host;
    server.port = port;
    return true;
}

std::string Refused(const char* what, const std::string& text) {
    return std::string("version server setting ") + what + " refused: \"" + PrintableText(text) +
           "\"";
}

} // namespace

const char* ModuleVersion() {
    return OV_MODULE_VERSION;
}

bool ReadVersionServer(const char* override, VersionServer& server, std::string& error) {
    CRegistry registry(HKEY_CURRENT_USER);
    // Filled as a copy and assigned at the end, so a refused setting leaves the caller's server as
    // it was.
    VersionServer read = server;
    if (!ReadText(registry, u"VersionServerHost", read.host) || !IsHostName(read.host)) {
        // For a value of the wrong type this shows the text held before, such as localhost,
        // because ReadText did not replace it.
        error = Refused("VersionServerHost", read.host);
        return false;
    }
    if (!ReadPort(registry, u"VersionServerPort", read.port)) {
        error = Refused("VersionServerPort", "");
        return false;
    }
    if (!ReadText(registry, u"DownloadAddress", read.defaultAddress) ||
        DownloadAddressOf(read.defaultAddress).empty()) {
        error = Refused("DownloadAddress", read.defaultAddress);
        return false;
    }
    // Applied last, over the registry. The registry values have been checked by then, so a bad one
    // is refused even when an override is given.
    if (override && *override && !ReadOverride(override, read)) {
        error = Refused("OV_VERSION_SERVER", override);
        return false;
    }
    server = read;
    return true;
}

UINT CheckRovaPlankitVersionThread(LPVOID parameter) {
    auto* check = static_cast<RunningCheck*>(parameter);
    TraceOut("CheckRovaPlankitVersionThread start");
    VersionServer server;
    std::string settingsError;
    const bool settings =
        ReadVersionServer(std::getenv("OV_VERSION_SERVER"), server, settingsError);
    // Lives outside the try block: lines taken before an exception still count when the version is
    // judged below.
    VersionReply reply(ModuleVersion(), server.defaultAddress);
    try {
        if (!settings) throw settingsError;
        Ask(server, reply, check ? &check->m_connection : nullptr);
    } catch (const char* text) {
        TraceOut("CheckRovaPlankitVersionThread exception1 %s", text);
    } catch (const std::string& text) {
        TraceOut("CheckRovaPlankitVersionThread exception2 %s", PrintableText(text).c_str());
    } catch (...) {
        TraceOut("CheckRovaPlankitVersionThread Unhandeled exception");
    }
    // Spares opening a notice after a stop; a stop that comes between this test and the window's
    // creation is caught by AttachNotice.
    if (reply.IsNewer() && !(check && check->IsStopped())) {
        TraceOut("Neue Version von ROVA plankit!");
        ShowNotice(reply.Address(), check);
    }
    TraceOut("CheckRovaPlankitVersionThread end");
    return 1;
}

bool StartVersionCheck() {
    Checks& checks = TheChecks();
    std::lock_guard<std::mutex> lock(checks.mutex);
    checks.Reap();
    auto check = std::make_unique<RunningCheck>();
    // Started suspended, so that the thread object stays for the stop to wait on.
    CWinThread* thread = AfxBeginThread(CheckRovaPlankitVersionThread, check.get(),
                                        THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) return false;
    // Must come before ResumeThread: with auto delete on, MFC destroys the thread object as the
    // thread ends, and its handle with it.
    thread->m_bAutoDelete = FALSE;
    check->m_thread = thread;
    checks.running.push_back(std::move(check));
    thread->ResumeThread();
    return true;
}

bool StopVersionChecks(DWORD boundMs) {
    Checks& checks = TheChecks();
    std::vector<HANDLE> threads;
    {
        std::lock_guard<std::mutex> lock(checks.mutex);
        for (const std::unique_ptr<RunningCheck>& check : checks.running) {
            check->Stop();
            threads.push_back(check->m_thread->m_hThread);
        }
    }
    using Clock = std::chrono::steady_clock;
    // One deadline for all threads together: if the first takes 2000 of 3000 ms, the next gets at
    // most 1000.
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    for (HANDLE thread : threads) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A passed deadline gives a negative rest, which as a DWORD would be a very long wait;
        // zero just looks at the thread.
        WaitForSingleObject(thread, left > 0 ? static_cast<DWORD>(left) : 0);
    }
    std::lock_guard<std::mutex> lock(checks.mutex);
    return checks.Reap();
}
