/*
 * Carries out the Windows calls for creating, deleting and searching files with POSIX calls. Wide
 * paths pass through NativePath first, and a path without an exact UTF-8 form makes the call fail.
 * CreateFileW and FindFirstFileW wrap their state in a KernelObject and give it to
 * winimpl::RegisterHandle. A search reads its whole folder at the start; FindNextFileW then walks
 * the stored names until FindClose.
 */
#include "wincase.h"
#include "windows.h"
#include "winhandles.h"
#include "wintext.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Owns the descriptor: it stays open as long as this object lives and is closed by the destructor.
class FileObject : public winimpl::KernelObject {
public:
    explicit FileObject(int fd) : m_fd(fd) {}
    ~FileObject() override { ::close(m_fd); }

private:
    int m_fd;
};

// The exact UTF-8 form of a non-empty wide path.
bool NativePath(LPCWSTR path, std::string& out) {
    // The null test must come first, since path[0] reads through the pointer.
    return path && path[0] && winimpl::Utf16ToUtf8Exact(path, out);
}

} // namespace

// Supports creating files for writing, and nothing else: other access, security attributes, a
// template or further attributes are refused before the disk is touched. The share mode is
// ignored.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                   LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile) {
    std::string path;
    if (desiredAccess != GENERIC_WRITE || securityAttributes || templateFile ||
        (flagsAndAttributes != FILE_ATTRIBUTE_NORMAL && flagsAndAttributes != 0) ||
        !NativePath(fileName, path))
        return INVALID_HANDLE_VALUE;
    // With O_NONBLOCK, opening a FIFO that has no reader fails at once instead of waiting.
    // O_CLOEXEC keeps the descriptor out of programs started with exec.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (creationDisposition == CREATE_ALWAYS)
        flags |= O_TRUNC;
    else if (creationDisposition == CREATE_NEW)
        flags |= O_EXCL;
    else
        return INVALID_HANDLE_VALUE;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    // O_NONBLOCK only kept the open from waiting for a FIFO reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return winimpl::RegisterHandle(std::make_unique<FileObject>(fd));
}

BOOL DeleteFileW(LPCWSTR fileName) {
    std::string path;
    if (!NativePath(fileName, path)) return FALSE;
    // unlink does not remove folders, so for them the result is FALSE.
    return ::unlink(path.c_str()) == 0 ? TRUE : FALSE;
}

// There are no separate short names here: an existing path is its own short form, and a missing
// one gives 0.
DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD bufferSize) {
    std::string path;
    struct stat st;
    if (!NativePath(longPath, path) || ::stat(path.c_str(), &st) != 0) return 0;
    const size_t length = winimpl::WideLength(longPath);
    // A path of 10 units with a buffer of 10 returns 11, the size needed with the terminator; a
    // buffer of 11 is filled and returns 10.
    if (!shortPath || bufferSize <= length) return static_cast<DWORD>(length + 1);
    // memmove, because a caller may pass the same buffer as source and target.
    std::memmove(shortPath, longPath, (length + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(length);
}

namespace {

// A running file search: the names that matched, handed out in order.
class FindObject : public winimpl::KernelObject {
public:
    // names and folders run in parallel: the same index, next, describes one entry in both.
    std::vector<std::u16string> names;
    std::vector<bool> folders;
    size_t next = 0;
};

// Windows matching of * and ? without regard to case.
bool Matches(const std::u16string& name, size_t n, const std::u16string& pattern, size_t p) {
    while (p < pattern.size()) {
        if (pattern[p] == u'*') {
            // The star tries every rest of the name, the empty one included: for "a*c" and "abc"
            // it tries "bc", then "c", which matches.
            for (size_t k = n; k <= name.size(); ++k)
                if (Matches(name, k, pattern, p + 1)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        if (pattern[p] != u'?' && winimpl::UpperCase(pattern[p]) != winimpl::UpperCase(name[n]))
            return false;
        ++n;
        ++p;
    }
    // The name must be used up as well, so the pattern "tool" does not match "tool.dll".
    return n == name.size();
}

// Needs next to be below names.size(). The copy with its terminator fits because FindFirstFileW
// drops names of MAX_PATH units or more.
void Fill(const FindObject& search, LPWIN32_FIND_DATAW data) {
    *data = WIN32_FIND_DATAW{};
    const std::u16string& name = search.names[search.next];
    data->dwFileAttributes =
        search.folders[search.next] ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::memcpy(data->cFileName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    std::string path;
    if (!data || !NativePath(pattern, path)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::u16string filePattern =
        winimpl::Utf8ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FindObject>();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name8 = entry->d_name;
        if (name8 == "." || name8 == "..") continue;
        const std::u16string name = winimpl::Utf8ToUtf16(name8);
        if (name.size() >= MAX_PATH || !Matches(name, 0, filePattern, 0)) continue;
        struct stat st {};
        const bool folder8 = ::stat((folder + name8).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        search->names.push_back(name);
        search->folders.push_back(folder8);
    }
    ::closedir(dir);
    // A search without a match gets no handle, so a registered one has at least one name.
    if (search->names.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Fill(*search, data);
    ++search->next;
    return winimpl::RegisterHandle(std::move(search));
}

BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    // The cast gives null for a handle of another kind, such as one from CreateFileW.
    auto* search = dynamic_cast<FindObject*>(winimpl::LookupHandle(handle));
    if (!search || !data) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->names.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Fill(*search, data);
    ++search->next;
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    if (!dynamic_cast<FindObject*>(winimpl::LookupHandle(handle))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}
