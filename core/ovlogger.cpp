/*
 * Messages enter through OvLog, wait in one process-wide queue and leave it once a master logger
 * is set, which stamps each with its template and passes it to the registered loggers by level.
 * The queue, the master pointer, the debug logger and its path are shared by the whole process. A
 * master must be set before the debug logger can be installed or uninstalled, since both steps act
 * through it. The debug logger works out its path and opens the file anew for each message, so a
 * changed path takes effect with the next line.
 */
#include "ovlogger.h"

#include "ovtrace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const char* const kLogFileName = "OvraProtokoll.log";

// The process-wide message queue, built on first use and destroyed at exit.
OvLogQueue& TheLogQueue() {
    static OvLogQueue queue;
    return queue;
}

// Owned here: InstallOvraDebugLogger creates it and UninstallOvraDebugLogger deletes it. Non-null
// is what counts as installed, whichever master is set at the time.
OvOvraDebugLogger* g_debugLogger = nullptr;
String g_logFilePath; // empty: the default path

// A variable set to an empty string counts as unset. An empty HOME would otherwise give the
// relative path .local/state/ovrascope.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? value : nullptr;
}

// In the shared temporary directory the log lives in a directory of the user's
// own (mode 0700), so no other user can plant a file or link under its name.
std::filesystem::path TempLogFile(bool createDirectory) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec || dir.empty()) dir = "/tmp";
    dir /= "ovrascope-" + std::to_string(getuid());
    if (!createDirectory) return dir / kLogFileName;
    // EEXIST is accepted because the directory outlives the run that made it; the check below
    // decides whether it may be used.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    // lstat examines the name itself, so a symbolic link to a directory fails S_ISDIR, where stat
    // would have followed it. The empty path returned then makes Write drop the line.
    if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return {};
    return dir / kLogFileName;
}

// The default location: the user's state directory, created on demand; the
// temporary directory when there is none or it cannot be created.
std::filesystem::path DefaultLogFile(bool createDirectory) {
    // This names the file itself, not a directory, and nothing is created for it: if its parent is
    // missing, the open in Write fails.
    if (const char* file = NonEmptyEnv("OV_LOGFILE")) return file;
    std::filesystem::path dir;
    if (const char* state = NonEmptyEnv("XDG_STATE_HOME"))
        dir = std::filesystem::path(state) / "ovrascope";
    else if (const char* home = NonEmptyEnv("HOME"))
        dir = std::filesystem::path(home) / ".local" / "state" / "ovrascope";
    else
        return TempLogFile(createDirectory);
    // Write passes true and GetLogFilePath false, so merely asking for the path leaves the disk as
    // it is.
    if (createDirectory) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) return TempLogFile(createDirectory);
    }
    return dir / kLogFileName;
}

// The format must take exactly one int. The buffer has ample room for the two- and four-digit
// fields used here, and snprintf would cut a longer result, not overrun it.
void Replace(String& templ, const char* placeholder, const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    templ.ReplaceAll(placeholder, buffer);
}

} // namespace

// ---------------------------------------------------------------------------
// OvLogger

OvLogger::OvLogger(int level) : m_level(level) {}

OvLogger::~OvLogger() = default;

int OvLogger::FirstQuery() {
    return 0;
}

int OvLogger::SecondQuery() {
    return 0;
}

int OvLogger::Write(int, const String&) {
    return 0;
}

// ---------------------------------------------------------------------------
// OvLoggerRef

OvLoggerRef::OvLoggerRef(OvLogger* logger) : m_logger(logger) {}

OvLoggerRef::OvLoggerRef(const OvLoggerRef& other) : OvListnode(other), m_logger(other.m_logger) {}

OvLoggerRef::~OvLoggerRef() = default;

// ---------------------------------------------------------------------------
// OvMasterLogger

OvMasterLogger::OvMasterLogger() : OvLogger(3), m_template("[$hour24:$minute:$second] $mesg") {}

OvMasterLogger::~OvMasterLogger() = default;

int OvMasterLogger::FirstQuery() {
    int any = 0;
    for (OvLoggerRef* ref = m_loggers.First(); ref; ref = m_loggers.Next(ref))
        if (ref->GetLogger() && ref->GetLogger()->FirstQuery()) any = 1;
    return any;
}

int OvMasterLogger::SecondQuery() {
    int any = 0;
    for (OvLoggerRef* ref = m_loggers.First(); ref; ref = m_loggers.Next(ref))
        if (ref->GetLogger() && ref->GetLogger()->SecondQuery()) any = 1;
    return any;
}

int OvMasterLogger::Log(int level, const String& text) {
    // A copy is expanded so that m_template keeps its placeholders for the next message. The time
    // is taken in this call, so a message that waited in the queue is stamped when it is passed
    // on, not when it was logged.
    String expanded(m_template);
    ExpandTemplate(expanded, text);
    int result = 0;
    for (OvLoggerRef* ref = m_loggers.First(); ref; ref = m_loggers.Next(ref)) {
        OvLogger* logger = ref->GetLogger();
        // A higher number means a more verbose message: one of level 4 passes a logger of level 4
        // (4 >= 4) but is not written to one of level 3.
        if (logger && logger->GetLevel() >= level && logger->Write(level, expanded)) result = 1;
    }
    return result;
}

void OvMasterLogger::Register(OvLogger* logger) {
    m_loggers.AddTail(new OvLoggerRef(logger));
}

void OvMasterLogger::Unregister(OvLogger* logger) {
    for (OvLoggerRef* ref = m_loggers.First(); ref; ref = m_loggers.Next(ref)) {
        if (ref->GetLogger() == logger) {
            // Only the list's reference is deleted, not the logger. The loop must end here, as ref
            // can no longer be used to find the next entry.
            delete m_loggers.Remove(ref);
            return;
        }
    }
}

void OvMasterLogger::ExpandTemplate(String& templ, const String& text) {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    ExpandTemplate(templ, text, when);
}

void OvMasterLogger::ExpandTemplate(String& templ, const String& text, const std::tm& when) {
    const int hour = when.tm_hour;
    Replace(templ, "$day", "%02d", when.tm_mday);
    // std::tm counts months from 0 and years from 1900, so March 2024 arrives as 2 and 124.
    Replace(templ, "$month", "%02d", when.tm_mon + 1);
    Replace(templ, "$year", "%4d", when.tm_year + 1900);
    // Only hours above 12 are reduced: 13 gives 01, 12 stays 12 and midnight stays 00.
    Replace(templ, "$hour12", "%02d", hour > 12 ? hour - 12 : hour);
    Replace(templ, "$hour24", "%02d", hour);
    Replace(templ, "$minute", "%02d", when.tm_min);
    Replace(templ, "$second", "%02d", when.tm_sec);
    templ.ReplaceAll("$ampm", hour < 12 ? "AM" : "PM");
    templ.ReplaceAll("$mesg", text.GetText());
}

// ---------------------------------------------------------------------------
// OvOvraDebugLogger

OvOvraDebugLogger::OvOvraDebugLogger() : OvLogger(4) {}

OvOvraDebugLogger::~OvOvraDebugLogger() = default;

int OvOvraDebugLogger::Write(int level, const String& text) {
    const std::filesystem::path path = g_logFilePath.IsEmpty()
                                           ? DefaultLogFile(true)
                                           : std::filesystem::path(g_logFilePath.GetText());
    if (path.empty()) return 0;
    // Appends to a regular file only: a link in place of the log is not followed.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A missing parent directory, a directory under the file's name and a symbolic link there all
    // end here.
    if (fd < 0) return 0;
    // After fdopen succeeds the stream owns the descriptor and fclose closes it; only when it
    // fails must fd be closed directly.
    if (std::FILE* file = fdopen(fd, "a")) {
        std::fprintf(file, "%d : %s\n", level, text.GetText());
        std::fclose(file);
    } else {
        close(fd);
    }
    return 0;
}

void OvOvraDebugLogger::SetLogFilePath(const String& path) {
    g_logFilePath = path;
}

String OvOvraDebugLogger::GetLogFilePath() {
    if (!g_logFilePath.IsEmpty()) return g_logFilePath;
    return String(DefaultLogFile(false).c_str());
}

// ---------------------------------------------------------------------------
// OvApplicationLogger

OvMasterLogger* OvApplicationLogger::s_master = nullptr;

OvApplicationLogger::~OvApplicationLogger() = default;

void OvApplicationLogger::SetMasterLogger(OvMasterLogger* logger) {
    s_master = logger;
}

OvMasterLogger* OvApplicationLogger::GetMasterLogger() {
    return s_master;
}

// ---------------------------------------------------------------------------
// The queue

OvLogString::OvLogString(int level, const String& text)
    : OvListnode(static_cast<unsigned>(level), text) {}

OvLogString::OvLogString(const OvLogString& other) : OvListnode(other) {}

OvLogString::~OvLogString() = default;

OvLogQueue::OvLogQueue() = default;

OvLogQueue::~OvLogQueue() = default;

bool OvLogQueue::Add(int level, const String& text) {
    return AddTail(new OvLogString(level, text)) != nullptr;
}

// ---------------------------------------------------------------------------
// Entry points

int OvLog(int level, const String& text) {
    OvLogQueue& queue = TheLogQueue();
    // The message is queued even when a master is set, so that older waiting messages go out
    // before it.
    queue.Add(level, text);
    TraceOut("%s", text.GetText());
    if (OvMasterLogger* master = OvApplicationLogger::GetMasterLogger()) {
        // Each message is taken out before it is passed on, so a logger that
        // logs from inside Write never sees the same message twice.
        while (OvLogString* first = queue.First()) {
            // The node must live until Log returns, because its text is passed by reference. A
            // nested OvLog runs this same loop and empties the queue, after which the outer loop
            // finds nothing left.
            std::unique_ptr<OvLogString> message(queue.Remove(first));
            master->Log(message->GetLevel(), message->GetText());
        }
    }
    return queue.Count();
}

void InstallOvraDebugLogger() {
    OvMasterLogger* master = OvApplicationLogger::GetMasterLogger();
    if (!master || g_debugLogger) return;
    g_debugLogger = new OvOvraDebugLogger;
    // Registering comes before logging, so the debug logger also receives the line below and any
    // messages still waiting in the queue.
    master->Register(g_debugLogger);
    OvLog(4, "InstallOvraDebugLogger()");
}

void UninstallOvraDebugLogger() {
    OvMasterLogger* master = OvApplicationLogger::GetMasterLogger();
    if (!master || !g_debugLogger) return;
    // Logged while the logger is still registered, so this line reaches the file too. Unregister
    // must then precede delete, because the master's list holds a bare pointer.
    OvLog(4, "UninstallOvraDebugLogger()");
    master->Unregister(g_debugLogger);
    delete g_debugLogger;
    g_debugLogger = nullptr;
}

bool IsOvraDebugLoggerInstalled() {
    return g_debugLogger != nullptr;
}
