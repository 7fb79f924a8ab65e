/*
 * Replaces a file in two steps: Create opens a temporary file for the resolved target, the caller
 * writes to its stream, and Commit renames it over the target. A set m_file means a stream to
 * close, a filled m_temporary a file to remove. GiveUp clears both.
 */
#include "atomicfile.h"

#include "savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cadsim {
namespace {

std::string Reason(const char* step, int error) {
    return std::string(step) + ": " + std::strerror(error);
}

} // namespace

AtomicFile::~AtomicFile() {
    GiveUp();
}

void AtomicFile::GiveUp() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        ForgetTemporary();
    }
    m_temporary.clear();
}

bool AtomicFile::Create(const std::string& path, std::string& error) {
    GiveUp();
    std::filesystem::path target(path);
    if (target.filename().empty()) {
        error = "\"" + path + "\" names a folder, not a file";
        return false;
    }
    // Through a symbolic link the file it points to is replaced, and the link stays.
    std::string resolved;
    if (!SaveTarget(path, resolved, error)) return false;
    const int fd = CreateTemporary(resolved, m_temporary);
    if (fd < 0) {
        // With the name empty, a later GiveUp does not unlink a file that was never created.
        m_temporary.clear();
        error = Reason("cannot create a file in the folder", errno);
        return false;
    }
    // A file saved over keeps its permissions.
    struct stat existing;
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    if (stat(resolved.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
    m_file = fdopen(fd, "w");
    if (!m_file) {
        error = Reason("cannot write", errno);
        // Without a stream nothing owns the descriptor, and GiveUp closes only m_file.
        close(fd);
        GiveUp();
        return false;
    }
    m_path = resolved;
    return true;
}

bool AtomicFile::Commit(int failure, const std::string& reason, std::string& error) {
    if (!m_file) {
        error = "cannot write: the file was not created";
        return false;
    }
    const char* step = "cannot write";
    if (!failure && std::fflush(m_file) != 0) failure = errno;
    // The data reaches the disk before the rename, so the final name does not come to stand for
    // contents that were never written out.
    if (!failure && fsync(fileno(m_file)) != 0) failure = errno, step = "cannot flush to the disk";
    // Runs even after a failure, and m_file is then cleared so that GiveUp does not close it
    // twice.
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0 && !failure) failure = errno;
    if (!failure && std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        failure = errno, step = "cannot replace the file";
    if (!failure) {
        ForgetTemporary();
        m_temporary.clear();
        return true;
    }
    error = reason.empty() ? Reason(step, failure) : std::string(step) + ": " + reason;
    GiveUp();
    return false;
}

} // namespace cadsim
