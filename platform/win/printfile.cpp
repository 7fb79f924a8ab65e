// The files printed documents are written to.
#include "winprinter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace winimpl {
namespace {

std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

} // namespace

// Returns a descriptor open for writing, which the caller closes, and sets path; on failure
// returns -1 and sets error. Numbers are tried from 1, so with print-1.pdf and print-2.pdf present
// the result is print-3.pdf.
int CreatePrintFile(const std::string& folder, std::string& path, std::string& error) {
    // Held open so that each try looks in the same folder, even if its path is renamed meanwhile.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = Reason("print folder " + folder, errno);
        return -1;
    }
    int fd = -1;
    for (long n = 1; n < INT_MAX && fd < 0; ++n) {
        const std::string name = "print-" + std::to_string(n) + ".pdf";
        // O_EXCL also refuses a symbolic link in the name's place, dangling or not.
        fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
        } else if (errno != EEXIST) {
            error = Reason(folder + "/" + name, errno);
            break;
        }
    }
    if (fd < 0 && error.empty()) error = "print folder " + folder + " has no free print-N.pdf";
    close(dir);
    return fd;
}

// Unlike CreatePrintFile this follows links and empties a file that is already there.
int OpenChosenFile(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) error = Reason(path, errno);
    return fd;
}

} // namespace winimpl
