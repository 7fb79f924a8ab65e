#include "windows.h"
#include "winhandles.h"
#include "winutf.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileObject : public winimpl::KernelObject {
public:
    explicit FileObject(int fd) : m_fd(fd) {}
    ~FileObject() override { ::close(m_fd); }

private:
    int m_fd;
};

// The exact UTF-8 form of a non-empty wide path.
bool NativePath(LPCWSTR path, std::string& out) {
    return path && path[0] && winimpl::Utf16ToUtf8Exact(path, out);
}

} // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                   LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile) {
    std::string path;
    if (desiredAccess != GENERIC_WRITE || securityAttributes || templateFile ||
        (flagsAndAttributes != FILE_ATTRIBUTE_NORMAL && flagsAndAttributes != 0) ||
        !NativePath(fileName, path))
        return INVALID_HANDLE_VALUE;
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
    return ::unlink(path.c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD bufferSize) {
    std::string path;
    struct stat st;
    if (!NativePath(longPath, path) || ::stat(path.c_str(), &st) != 0) return 0;
    const size_t length = winimpl::WideLength(longPath);
    if (!shortPath || bufferSize <= length) return static_cast<DWORD>(length + 1);
    std::memmove(shortPath, longPath, (length + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(length);
}
