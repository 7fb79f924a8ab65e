#include "ovtrace.h"
#include "ovobject.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Diagnostics read the same on every machine: numbers are traced with the
// decimal point, whatever locale the user or the host has set.
locale_t TraceLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

int TraceOut(const char* format, ...) {
    if (!format) return -1;
    char buffer[TraceBufferSize];
    const locale_t previous = TraceLocale() ? uselocale(TraceLocale()) : static_cast<locale_t>(0);
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (previous) uselocale(previous);
    if (n < 0) return -1;
    OutputDebugStringA(buffer);
    return std::min(n, TraceBufferSize - 1);
}

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// The index of the last character from index 1 on that matches; -1 when none does.
template <class Match> int ScanBack(const String& s, Match match) {
    const char* text = s.GetText();
    for (int i = s.Length() - 1; i >= 1; --i)
        if (match(text[i])) return i;
    return -1;
}

String Range(const String& s, int pos, int len) {
    String copy(s);
    return String(copy.Mid(pos, len));
}

String After(const String& s, int pos) {
    return Range(s, pos + 1, s.Length() - pos - 1);
}

} // namespace

String GetFileName(const String& path) {
    const int i = ScanBack(path, IsSeparator);
    return i < 0 ? path : After(path, i);
}

String GetFileTitle(const String& path) {
    const String name = GetFileName(path);
    const int dot = ScanBack(name, [](char c) { return c == '.'; });
    return dot < 0 ? String() : Range(name, 0, dot);
}

String GetDirectoryPart(const String& path) {
    const int i = ScanBack(path, IsSeparator);
    return i < 0 ? String() : Range(path, 0, i);
}

String JoinPath(const String& directory, const String& name) {
    if (directory.Length() == 0) return name;
    String result(directory);
    const bool dirEnds = directory.GetText()[directory.Length() - 1] == '\\';
    const bool nameBegins = name.GetText()[0] == '\\';
    if (!dirEnds && !nameBegins) result += '\\';
    result += name;
    return result;
}

bool FileExists(const String& path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.GetText(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool isFile = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return isFile;
}

String GetExtension(const String& path) {
    const int dot = ScanBack(path, [](char c) { return c == '.'; });
    return dot < 0 ? path : After(path, dot);
}

String& SetExtension(String& path, const String& extension) {
    const int i = ScanBack(path, [](char c) { return c == '.' || IsSeparator(c); });
    if (i >= 0 && path.GetText()[i] == '.') path.Erase(i, path.Length() - i);
    path += '.';
    path += extension;
    return path;
}

double RoundToStep(double value, double step, int mode) {
    if (step == 0) return value;
    if (mode == 0) return Sign(value) * std::floor((std::fabs(value) + step / 2) / step) * step;
    if (mode > 0) return Sign(value) * std::floor((std::fabs(value) + step) / step) * step;
    return std::floor(value / step) * step;
}

bool IsReadablePointer(const void* pointer) {
    if (!pointer) return false;
    char byte;
    iovec local{&byte, 1};
    iovec remote{const_cast<void*>(pointer), 1};
    const ssize_t n = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
    if (n == 1) return true;
    // Some sandboxes forbid the call; the pipe probe needs no permission.
    if (n < 0 && (errno == EPERM || errno == ENOSYS)) return ovdetail::IsReadableByPipe(pointer);
    return false;
}

namespace ovdetail {

bool IsReadableByPipe(const void* pointer) {
    if (!pointer) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    // The raw system call: the kernel checks the address, and no sanitizer
    // interceptor reads it first.
    const long n = ::syscall(SYS_write, fds[1], pointer, 1);
    ::close(fds[0]);
    ::close(fds[1]);
    return n == 1;
}

} // namespace ovdetail

OvDifftime::OvDifftime() : m_start{}, m_stop{} {
    Start();
}

OvDifftime::~OvDifftime() = default;

void OvDifftime::Start() {
    GetSystemTime(&m_start);
}

void OvDifftime::Stop() {
    GetSystemTime(&m_stop);
}

namespace {

double SecondsOfDay(const SYSTEMTIME& t) {
    return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

} // namespace

double OvDifftime::GetSeconds() const {
    return SecondsOfDay(m_stop) - SecondsOfDay(m_start);
}

double OvDifftime::GetElapsed() {
    Stop();
    return GetSeconds();
}
