/*
 * Writes a list file so that its path never shows half a file, and supplies the separator,
 * temporary folder and problem message that go with it. Create opens a temporary file beside the
 * target, Write collects bytes in m_held, Flush passes them on, and Commit closes the file and
 * renames it into place. A failed write is remembered in m_failed until Commit reports it. GiveUp
 * is the one clean-up path, shared by Create, Commit and the destructor.
 */
#include "ovlistfile.h"

#include "afxwin.h"
#include "ovlanguage.h"
#include "windows.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes go out in blocks of about this size.
constexpr size_t kBlock = 1 << 16;

// The folder of a path ("." for a bare name) and its last part.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    // "/a.csv" gives "/" and "a.csv"; "d/" gives "d" and an empty name, which Create refuses.
    const size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take only part of the bytes, so the loop goes on from where it stopped. An interrupted
// call is repeated; a result of 0 counts as failure, else the loop might never end.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

CCSVListSeperator::CCSVListSeperator() {
    // The count returned includes the terminating null: 0 is a failure and 1 an empty separator,
    // so both take the semicolon.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SLIST, m_separator, 9) < 2) {
        m_separator[0] = _T(';');
        m_separator[1] = 0;
    }
}

OvListFile::~OvListFile() {
    GiveUp();
}

// Can be called repeatedly: the descriptor and the name are reset, so nothing is closed or removed
// twice.
void OvListFile::GiveUp() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_held.clear();
}

bool OvListFile::Create(const std::string& path, bool ownerOnly) {
    GiveUp();
    m_failed = false;
    std::string folder, name;
    SplitPath(path, folder, name);
    if (name.empty()) return false;
    const mode_t mode = ownerOnly ? 0600 : 0666; // the usual ones less the user's mask
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        // The same folder keeps the later rename within one file system, where it replaces the
        // target in one step.
        m_temporary = folder + "/." + name + "." + std::to_string(getpid()) + "." +
                      std::to_string(attempt) + ".tmp";
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a name already taken is worth another attempt number; other errors would come back.
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return false;
    }
    // A file written over keeps its permissions.
    struct stat existing;
    // fchmod sets the bits exactly, whereas the mode given to open is reduced by the umask.
    if (!ownerOnly && ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(m_fd, existing.st_mode & 07777);
    m_path = path;
    m_held.reserve(2 * kBlock);
    return true;
}

bool OvListFile::Flush() {
    if (m_fd < 0) return false;
    // After one failure nothing more is written, but the held bytes are still dropped so that
    // memory does not grow.
    if (!m_failed && !WriteAll(m_fd, m_held.data(), m_held.size())) m_failed = true;
    m_held.clear();
    return !m_failed;
}

void OvListFile::Write(std::string_view bytes) {
    m_held.append(bytes);
    if (m_held.size() >= kBlock) Flush();
}

bool OvListFile::Commit() {
    const bool written = Flush();
    bool closed = false;
    if (m_fd >= 0) {
        closed = ::close(m_fd) == 0;
        m_fd = -1;
    }
    // The order matters: rename runs only after a complete write and a successful close. GiveUp
    // needs m_temporary still set to remove the file.
    if (!written || !closed || ::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        GiveUp();
        return false;
    }
    m_temporary.clear();
    return true;
}

std::string TemporaryFolder() {
    for (const char* variable : {"TMP", "TEMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "/tmp";
}

std::string MakePrivateFolder(const std::string& stem) {
    std::string folder = TemporaryFolder();
    if (folder.back() != '/') folder += '/';
    folder += stem + "XXXXXX";
    // mkdtemp replaces the six X characters inside the string itself, so folder then holds the
    // real name.
    return ::mkdtemp(folder.data()) ? folder : std::string();
}

void ReportListFileProblem(bool written, LPCTSTR path) {
    const bool german = UsesGermanTexts();
    CString text;
    if (!written)
        text.Format(german ? _T("Die Liste konnte nicht in die Datei \"%s\" geschrieben werden.")
                           : _T("The list could not be written to the file \"%s\"."),
                    path ? path : _T(""));
    else
        text.Format(german ? _T("Die Datei \"%s\" konnte nicht ge\u00f6ffnet werden.")
                           : _T("The file \"%s\" could not be opened."),
                    path ? path : _T(""));
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}
