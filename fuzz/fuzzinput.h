// Fuzz helper: the input of one run as a file that the readers of the system open by name.
// The file lives in memory (memfd) and is named through /proc/self/fd, so no run writes to
// the disk.
#pragma once

#include "fuzzcheck.h"
#include "ovlogger.h"
#include "ovstring.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class FuzzFile {
public:
    FuzzFile(const uint8_t* data, size_t size) : m_fd(memfd_create("fuzz", 0)) {
        if (m_fd < 0) return;
        size_t written = 0;
        while (written < size) {
            const ssize_t n = write(m_fd, data + written, size - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~FuzzFile() {
        if (m_fd >= 0) close(m_fd);
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    bool Ok() const { return !m_path.empty(); }
    String Path() const { return String(m_path.c_str()); }

private:
    int m_fd;
    std::string m_path;
};

// Passes the messages the run queued for the logger on, so that the queue, which lives for the
// process, does not grow from run to run.
inline void DrainLog() {
    OvMasterLogger drain;
    OvApplicationLogger::SetMasterLogger(&drain);
    OvLog(9, "drain");
    OvApplicationLogger::SetMasterLogger(nullptr);
}
