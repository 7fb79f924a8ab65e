// A file that is replaced whole or not at all, as drawings and pictures are saved: it is written
// as a temporary file in the folder of the file it replaces (through symbolic links, which
// stay; savefile.h), created exclusively with the permissions of that file, else the usual
// ones, flushed to the disk and then renamed over it. A failure at any step, an AtomicFile given
// up, or a signal that ends the program leaves the earlier file whole and no temporary file
// behind. Every failure reads "<step>: <the system's reason>".
#pragma once

#include <cstdio>
#include <string>

namespace cadsim {

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFile();

    // Creates the temporary file for `path`; false with the reason for a path that names a
    // folder and when the folder does not take a new file.
    bool Create(const std::string& path, std::string& error);
    // The temporary file's stream, null before Create succeeded.
    std::FILE* Stream() const { return m_file; }
    // Flushes, closes and renames the file over `path`. `failure` is the errno of a write that
    // failed before (0 when none), `reason` what it means when the system has no word for it
    // (empty for the system's own). False with the reason, the temporary file removed.
    bool Commit(int failure, const std::string& reason, std::string& error);

private:
    void GiveUp();

    std::string m_path;
    std::string m_temporary;
    std::FILE* m_file = nullptr;
};

} // namespace cadsim
