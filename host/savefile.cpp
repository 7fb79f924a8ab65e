#include "savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace cadsim {
namespace {

constexpr int kMaxLinks = 40;

// The registered temporary file, for the handler of a terminating signal; written only while
// those signals are held, so the handler never sees half a name.
char g_temporary[4096 + 128];

// Holds SIGINT, SIGTERM and SIGHUP for its lifetime (errno is kept).
class HeldSignals {
public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signal);
        const int saved = errno;
        pthread_sigmask(SIG_BLOCK, &held, &m_before);
        errno = saved;
    }
    ~HeldSignals() {
        const int saved = errno;
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
        errno = saved;
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t m_before;
};

void Register(const std::string& name) {
    // A name too long to register is a name too long to create.
    if (name.size() < sizeof g_temporary) std::memcpy(g_temporary, name.c_str(), name.size() + 1);
}

} // namespace

bool SaveTarget(const std::string& path, std::string& target, std::string& error) {
    target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = "cannot read the link \"" + target + "\": " + ec.message();
            return false;
        }
        target = to.is_absolute() ? to.string()
                                  : (std::filesystem::path(target).parent_path() / to).string();
    }
    error = "more than " + std::to_string(kMaxLinks) + " symbolic links lead from \"" + path + "\"";
    return false;
}

int CreateTemporary(const std::string& target, std::string& name) {
    std::filesystem::path file(target);
    if (file.parent_path().empty()) file = std::filesystem::path(".") / file;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name =
            (file.parent_path() / ("." + file.filename().string() + "." + std::to_string(getpid()) +
                                   "." + std::to_string(attempt) + ".tmp"))
                .string();
        HeldSignals held;
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) Register(name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void ForgetTemporary() {
    HeldSignals held;
    g_temporary[0] = '\0';
}

void RemoveTemporaryOnSignal() {
    if (g_temporary[0]) unlink(g_temporary);
}

} // namespace cadsim
