// The path splitter of tchar.h.
#include "tchar.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Splits a path into drive, folder, name and extension for wide and narrow characters with one
// template. Split cuts the pieces from a local copy of the path, then stores each through Put,
// which refuses a piece that does not fit with its terminator. On an error the outputs are
// emptied, so a caller finds no partial result.
template <class Char> bool Put(const std::basic_string<Char>& part, Char* out, size_t size) {
    if (!out) return size == 0;
    if (part.size() + 1 > size) return false;
    std::memcpy(out, part.c_str(), (part.size() + 1) * sizeof(Char));
    return true;
}

template <class Char> void Clear(Char* out, size_t size) {
    if (out && size > 0) out[0] = 0;
}

template <class Char>
errno_t Split(const Char* path, Char* drive, size_t driveSize, Char* dir, size_t dirSize,
              Char* fname, size_t fnameSize, Char* ext, size_t extSize) {
    Clear(drive, driveSize);
    Clear(dir, dirSize);
    Clear(fname, fnameSize);
    Clear(ext, extSize);
    // A part may be skipped by passing null with size 0; null with any other size is rejected.
    if (!path || (!drive && driveSize) || (!dir && dirSize) || (!fname && fnameSize) ||
        (!ext && extSize))
        return EINVAL;
    std::basic_string<Char> rest(path);
    std::basic_string<Char> d;
    // Only one ASCII letter before the colon counts as a drive; otherwise the colon stays in the
    // folder or name.
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        d = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const size_t slash = rest.find_last_of(std::basic_string<Char>{Char('/'), Char('\\')});
    // The folder keeps its last slash, and without a slash it is empty. "C:\docs\a.tar.gz" gives
    // "C:", "\docs\", "a.tar" and ".gz".
    const size_t nameStart = slash == std::basic_string<Char>::npos ? 0 : slash + 1;
    const std::basic_string<Char> folder = rest.substr(0, nameStart);
    std::basic_string<Char> name = rest.substr(nameStart);
    // Searching after the last slash keeps dots in folder names out of the extension. A name such
    // as ".rc" becomes an empty name with extension ".rc".
    const size_t dot = name.rfind(Char('.'));
    std::basic_string<Char> extension;
    if (dot != std::basic_string<Char>::npos) {
        extension = name.substr(dot);
        name.resize(dot);
    }
    if (!Put(d, drive, driveSize) || !Put(folder, dir, dirSize) || !Put(name, fname, fnameSize) ||
        !Put(extension, ext, extSize)) {
        // Earlier parts may already be written when a later one does not fit, so all four are
        // emptied again.
        Clear(drive, driveSize);
        Clear(dir, dirSize);
        Clear(fname, fnameSize);
        Clear(ext, extSize);
        return ERANGE;
    }
    return 0;
}

} // namespace

errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveSize, WCHAR* dir, size_t dirSize,
                      WCHAR* fname, size_t fnameSize, WCHAR* ext, size_t extSize) {
    return Split(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}

errno_t _splitpath_s(const char* path, char* drive, size_t driveSize, char* dir, size_t dirSize,
                     char* fname, size_t fnameSize, char* ext, size_t extSize) {
    return Split(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}
