// WinSock over POSIX sockets, with the seams of winseam_sockets.h.
#include "winsock2.h"

#include "winbase.h"
#include "winseam_sockets.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The C library's names, which the header maps onto this layer's own.
#undef socket
#undef gethostbyname

// What a script shares with the lookups that use it. The answer is set before the state is
// published and not changed afterwards, so it is read without the lock; the mutex guards only the
// names.
struct winseam::ResolverScript::State {
    Answer answer;
    std::mutex mutex;
    std::vector<std::string> names;
};

namespace {

// One mutex guards both seams. Users copy what they need and let go of it before any call that may
// block.
struct Seams {
    std::mutex mutex;
    winseam::SocketFailures failures;
    std::shared_ptr<winseam::ResolverScript::State> resolver;
};

Seams& TheSeams() {
    static Seams* seams = new Seams; // lives as long as any thread may call
    return *seams;
}

// Starts less cleanups, for the whole process. While it is 0, calls that work on a socket fail
// with WSANOTINITIALISED.
std::atomic<int> g_starts{0};

// Gives a copy, so the caller can test its field without the lock.
winseam::SocketFailures Failures() {
    std::lock_guard<std::mutex> lock(TheSeams().mutex);
    return TheSeams().failures;
}

// Turns an errno value into the WinSock code. A connect begun on a non-blocking socket gives
// EINPROGRESS in POSIX but WSAEWOULDBLOCK in WinSock, so it shares a case with EAGAIN. A value not
// listed becomes WSAEINVAL.
int WsaCodeOf(int error) {
    switch (error) {
    case EINTR:
        return WSAEINTR;
    case EBADF:
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN:
    case EINPROGRESS:
        return WSAEWOULDBLOCK;
    case EALREADY:
        return WSAEALREADY;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ENETRESET:
        return WSAENETRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case EPIPE:
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return WSAEHOSTUNREACH;
    default:
        return WSAEINVAL;
    }
}

// Sets the error and gives SOCKET_ERROR, so a caller can fail in one return. Functions that return
// a socket or a pointer put their own failure value after a comma.
int Fail(int code) {
    WSASetLastError(code);
    return SOCKET_ERROR;
}

// Must come straight after the failed call, before anything else can change errno.
int FailErrno() {
    return Fail(WsaCodeOf(errno));
}

bool Started() {
    return g_starts.load() > 0;
}

// The descriptor of a socket of a started process; -1 with the error set
// otherwise.
int Fd(SOCKET s) {
    if (!Started()) return Fail(WSANOTINITIALISED);
    // INVALID_SOCKET has all its bits set, so as an unsigned number it lies above INT_MAX and is
    // refused here; a plain cast to int could turn a large handle into the number of some other
    // descriptor.
    if (static_cast<UINT_PTR>(s) > static_cast<UINT_PTR>(INT_MAX)) return Fail(WSAENOTSOCK);
    return static_cast<int>(s);
}

// A descriptor whose flags cannot be read counts as blocking.
bool IsNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK);
}

// EAGAIN of a blocking socket means that its timeout ran out.
int FailWaiting(int fd) {
    // With a receive timeout of 500 ms, a blocking recv that gets nothing ends here as
    // WSAETIMEDOUT; a non-blocking one ends at once as WSAEWOULDBLOCK.
    return Fail(IsNonBlocking(fd) ? WSAEWOULDBLOCK : WSAETIMEDOUT);
}

// Waits for the events, taking up the wait again after a signal; the poll
// result.
int PollRetrying(pollfd* fds, nfds_t count, int timeoutMs) {
    using clock = std::chrono::steady_clock;
    // The end is fixed before the first wait, so signals do not lengthen the total: with 500 ms
    // and a signal after 200, the next poll waits about 300. A negative timeout waits without end
    // and 0 does not wait; both go to poll unchanged.
    const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
            wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        const int result = poll(fds, count, wait);
        if (result >= 0 || errno != EINTR) return result;
    }
}

// A blocking connect that a signal interrupted goes on in the background:
// wait for its end and take its result.
int FinishConnect(int fd) {
    // The socket turns writable when the connect ends, whether it worked or not. SO_ERROR then
    // tells which, with 0 for success.
    pollfd p{fd, POLLOUT, 0};
    if (PollRetrying(&p, 1, -1) < 0) return FailErrno();
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return FailErrno();
    return error ? Fail(WsaCodeOf(error)) : 0;
}

// WinSock gives these two options as a DWORD of milliseconds, POSIX as a timeval, so setsockopt
// and getsockopt convert them.
bool IsTimeoutOption(int level, int name) {
    return level == SOL_SOCKET && (name == SO_RCVTIMEO || name == SO_SNDTIMEO);
}

int ResolveError(int error) {
    switch (error) {
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
#endif
        return WSANO_DATA;
    case EAI_SYSTEM:
        // For EAI_SYSTEM the real cause is in errno, so this function has to be called directly
        // after getaddrinfo.
        return WsaCodeOf(errno);
    default:
        return WSANO_RECOVERY;
    }
}

// The name's IPv4 addresses in resolver order, without repeats; 0 or the
// WinSock error.
int ResolveBySystem(const char* name, std::vector<in_addr>& found) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int error = getaddrinfo(name, nullptr, &hints, &list);
    if (error != 0) return ResolveError(error);
    for (const addrinfo* a = list; a; a = a->ai_next) {
        const in_addr address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
        bool seen = false;
        for (const in_addr& f : found)
            seen = seen || f.s_addr == address.s_addr;
        if (!seen) found.push_back(address);
    }
    freeaddrinfo(list);
    return found.empty() ? WSANO_DATA : 0;
}

int ResolveByScript(winseam::ResolverScript::State& script, const char* name,
                    std::vector<in_addr>& found) {
    {
        // The lock covers only the noting of the name. The answer may block, and Names() must be
        // able to run meanwhile.
        std::lock_guard<std::mutex> lock(script.mutex);
        script.names.push_back(name);
    }
    for (const std::string& text : script.answer(name)) {
        in_addr address{};
        if (inet_pton(AF_INET, text.c_str(), &address) == 1) found.push_back(address);
    }
    return found.empty() ? WSAHOST_NOT_FOUND : 0;
}

// The host entry of the calling thread.
struct HostEntry {
    std::string name;
    std::vector<in_addr> addresses;
    std::vector<char*> list;
    char* aliases[1] = {nullptr};
    hostent entry{};
};

// Builds an entry made of pointers into `host`. The addresses must be in place before their
// pointers are taken, and the vectors must not change afterwards. The null at the end of the list
// marks its end for the caller. The pointers hold until the same `host` is filled again.
hostent* Fill(HostEntry& host, const char* name, std::vector<in_addr> addresses) {
    host.name = name;
    host.addresses = std::move(addresses);
    host.list.clear();
    for (in_addr& a : host.addresses)
        host.list.push_back(reinterpret_cast<char*>(&a));
    host.list.push_back(nullptr);
    host.entry.h_name = host.name.data();
    host.entry.h_aliases = host.aliases;
    host.entry.h_addrtype = AF_INET;
    host.entry.h_length = sizeof(in_addr);
    host.entry.h_addr_list = host.list.data();
    return &host.entry;
}

// poll's events for a socket of each set.
constexpr short kReadEvents = POLLIN | POLLPRI;
constexpr short kWriteEvents = POLLOUT;

// Merges the sets of a select into one list for poll. Both vectors run in parallel: index k means
// the same socket in each. A socket in the read and the write set gets one entry with the events
// of both.
struct Watched {
    std::vector<pollfd> fds;
    std::vector<SOCKET> sockets;
    void Add(const fd_set* set, short events) {
        if (!set) return;
        for (u_int i = 0; i < set->fd_count; ++i) {
            size_t k = 0;
            while (k < sockets.size() && sockets[k] != set->fd_array[i])
                ++k;
            if (k == sockets.size()) {
                sockets.push_back(set->fd_array[i]);
                // A number too large for a descriptor becomes -1, which poll would silently pass
                // over; select looks for it and refuses the call.
                const auto number = static_cast<UINT_PTR>(set->fd_array[i]);
                fds.push_back({number > INT_MAX ? -1 : static_cast<int>(number), 0, 0});
            }
            fds[k].events = static_cast<short>(fds[k].events | events);
        }
    }
    short EventsOf(SOCKET s) const {
        for (size_t k = 0; k < sockets.size(); ++k)
            if (sockets[k] == s) return fds[k].revents;
        return 0;
    }
};

// Keeps the sockets of the set whose events satisfy `ready`; how many.
template <class Ready> u_int Keep(fd_set* set, const Watched& watched, Ready ready) {
    if (!set) return 0;
    // `kept` never runs ahead of `i`, so the set can be packed in place: {4, 7, 9} with 4 and 9
    // ready becomes {4, 9} with a count of 2.
    u_int kept = 0;
    for (u_int i = 0; i < set->fd_count; ++i)
        if (ready(watched.EventsOf(set->fd_array[i]))) set->fd_array[kept++] = set->fd_array[i];
    set->fd_count = kept;
    return kept;
}

// No timeout gives -1, poll's wait without end; a negative part gives -2, which select refuses.
// Microseconds are rounded up so that a short wait does not become no wait: 1 s and 1 us give
// 1001. Longer times than an int holds are cut to INT_MAX.
int TimeoutMs(const timeval* timeout) {
    if (!timeout) return -1;
    if (timeout->tv_sec < 0 || timeout->tv_usec < 0) return -2;
    const long long ms = static_cast<long long>(timeout->tv_sec) * 1000 +
                         (static_cast<long long>(timeout->tv_usec) + 999) / 1000;
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

} // namespace

int WSAStartup(WORD versionRequested, LPWSADATA data) {
    // The failure is returned directly and not set as the last error, and the start is not
    // counted.
    if (const int failure = Failures().startup) return failure;
    // The low byte is the major version. A request for 1.1 is granted as it stands, while 3.0 gets
    // 2.2, the highest offered.
    const BYTE major = LOBYTE(versionRequested), minor = HIBYTE(versionRequested);
    if (major < 1) return WSAVERNOTSUPPORTED;
    const WORD granted =
        (major > 2 || (major == 2 && minor > 2)) ? MAKEWORD(2, 2) : versionRequested;
    if (data) {
        *data = WSADATA{};
        data->wVersion = granted;
        data->wHighVersion = MAKEWORD(2, 2);
        std::strcpy(data->szDescription, "WinSock 2 over POSIX sockets");
        std::strcpy(data->szSystemStatus, "Running");
    }
    ++g_starts;
    return 0;
}

int WSACleanup() {
    // Takes one off only from a positive count. When another thread got in between, the exchange
    // fails and reloads `starts`, so of two threads ending the last start one succeeds and the
    // other gets WSANOTINITIALISED.
    int starts = g_starts.load();
    do {
        if (starts <= 0) return Fail(WSANOTINITIALISED);
    } while (!g_starts.compare_exchange_weak(starts, starts - 1));
    return 0;
}

int WSAGetLastError() {
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error) {
    SetLastError(static_cast<DWORD>(error));
}

SOCKET winsock::socket(int family, int type, int protocol) {
    if (!Started()) return Fail(WSANOTINITIALISED), INVALID_SOCKET;
    if (const int failure = Failures().socket) return Fail(failure), INVALID_SOCKET;
    // SOCK_CLOEXEC keeps the socket from being inherited by programs that this process starts.
    const int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) return FailErrno(), INVALID_SOCKET;
    return static_cast<SOCKET>(fd);
}

int closesocket(SOCKET s) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    struct stat info {};
    // Only a socket is closed: the number of a file is left alone.
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return Fail(WSAENOTSOCK);
    // On Linux the descriptor is released even when close reports EINTR. Closing again could hit
    // the same number, reused by another thread.
    return close(fd) == 0 || errno == EINTR ? 0 : FailErrno();
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (length < 0 || (!buffer && length > 0)) return Fail(WSAEFAULT);
    // Goes on until everything is taken. If the buffer is full after 300 of 1000 bytes, EAGAIN
    // ends the call with 300; with nothing sent yet it is an error. Any other error but EINTR
    // gives SOCKET_ERROR even when a part went out. A length of 0 returns 0 without a system call.
    int sent = 0;
    while (sent < length) {
        // Without MSG_NOSIGNAL, sending on a closed connection would raise SIGPIPE, which by
        // default ends the process; so it fails with EPIPE.
        const ssize_t n = ::send(fd, static_cast<const void*>(buffer + sent),
                                 static_cast<size_t>(length - sent), flags | MSG_NOSIGNAL);
        if (n >= 0) {
            sent += static_cast<int>(n);
        } else if (errno == EAGAIN && sent > 0) {
            break;
        } else if (errno == EAGAIN) {
            return FailWaiting(fd);
        } else if (errno != EINTR) {
            return FailErrno();
        }
    }
    return sent;
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (length < 0 || (!buffer && length > 0)) return Fail(WSAEFAULT);
    for (;;) {
        const ssize_t n =
            ::recv(fd, static_cast<void*>(buffer), static_cast<size_t>(length), flags);
        // One successful read is enough, even if it is shorter than the buffer. On a stream, 0 for
        // a nonzero length means that the other side has closed.
        if (n >= 0) return static_cast<int>(n);
        if (errno == EAGAIN) return FailWaiting(fd);
        if (errno != EINTR) return FailErrno();
    }
}

int connect(SOCKET s, const sockaddr* address, int length) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (!address || length < 0) return Fail(WSAEFAULT);
    if (::connect(fd, address, static_cast<socklen_t>(length)) == 0) return 0;
    // Only a blocking socket waits for the outcome here; on a non-blocking one the interruption is
    // reported as WSAEINTR.
    if (errno == EINTR && !IsNonBlocking(fd)) return FinishConnect(fd);
    return FailErrno();
}

int bind(SOCKET s, const sockaddr* address, int length) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (!address || length < 0) return Fail(WSAEFAULT);
    return ::bind(fd, address, static_cast<socklen_t>(length)) == 0 ? 0 : FailErrno();
}

int listen(SOCKET s, int backlog) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    return ::listen(fd, backlog) == 0 ? 0 : FailErrno();
}

SOCKET accept(SOCKET s, sockaddr* address, int* length) {
    const int fd = Fd(s);
    if (fd < 0) return INVALID_SOCKET;
    // An address needs a length to go with it. A length without an address is accepted and left as
    // it was.
    if ((address && !length) || (length && *length < 0)) return Fail(WSAEFAULT), INVALID_SOCKET;
    socklen_t size = length ? static_cast<socklen_t>(*length) : 0;
    for (;;) {
        const int client = accept4(fd, address, address ? &size : nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            if (address) *length = static_cast<int>(size);
            return static_cast<SOCKET>(client);
        }
        if (errno == EAGAIN) return FailWaiting(fd), INVALID_SOCKET;
        if (errno != EINTR) return FailErrno(), INVALID_SOCKET;
    }
}

int ioctlsocket(SOCKET s, long command, u_long* argument) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (!argument) return Fail(WSAEFAULT);
    if (command == static_cast<long>(FIONREAD)) {
        int pending = 0;
        if (ioctl(fd, FIONREAD, &pending) != 0) return FailErrno();
        *argument = static_cast<u_long>(pending);
        return 0;
    }
    if (command == static_cast<long>(FIONBIO)) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0) return FailErrno();
        // Changes the one bit and keeps the descriptor's other flags; an argument of 0 makes the
        // socket blocking again.
        const int wanted = *argument ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
        return fcntl(fd, F_SETFL, wanted) == 0 ? 0 : FailErrno();
    }
    return Fail(WSAEINVAL);
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (!value || length < 0) return Fail(WSAEFAULT);
    if (IsTimeoutOption(level, name)) {
        if (length < static_cast<int>(sizeof(DWORD))) return Fail(WSAEFAULT);
        DWORD ms = 0;
        // Copied bytewise because a char pointer need not be aligned for a DWORD. A value of 1500
        // then becomes 1 s and 500000 us.
        std::memcpy(&ms, value, sizeof ms);
        const timeval time{static_cast<time_t>(ms / 1000),
                           static_cast<suseconds_t>(ms % 1000) * 1000};
        return ::setsockopt(fd, level, name, &time, sizeof time) == 0 ? 0 : FailErrno();
    }
    return ::setsockopt(fd, level, name, static_cast<const void*>(value),
                        static_cast<socklen_t>(length)) == 0
               ? 0
               : FailErrno();
}

int getsockopt(SOCKET s, int level, int name, char* value, int* length) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (!value || !length || *length < 0) return Fail(WSAEFAULT);
    if (level == SOL_SOCKET && name == SO_ERROR) {
        if (*length < static_cast<int>(sizeof(int))) return Fail(WSAEFAULT);
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, level, name, &error, &size) != 0) return FailErrno();
        // The pending error is an errno value and is translated like any other. 0 has to be kept
        // apart, since WsaCodeOf would make WSAEINVAL of it.
        error = error ? WsaCodeOf(error) : 0;
        std::memcpy(value, &error, sizeof error);
        *length = sizeof error;
        return 0;
    }
    if (IsTimeoutOption(level, name)) {
        if (*length < static_cast<int>(sizeof(DWORD))) return Fail(WSAEFAULT);
        timeval time{};
        socklen_t size = sizeof time;
        if (::getsockopt(fd, level, name, &time, &size) != 0) return FailErrno();
        // The reverse of setsockopt: 2 s and 250000 us give 2250. Fractions of a millisecond are
        // dropped.
        const DWORD ms = static_cast<DWORD>(time.tv_sec * 1000 + time.tv_usec / 1000);
        std::memcpy(value, &ms, sizeof ms);
        *length = sizeof ms;
        return 0;
    }
    // Other options pass through untranslated; `size` carries the room in the buffer in and the
    // length written out.
    socklen_t size = static_cast<socklen_t>(*length);
    if (::getsockopt(fd, level, name, static_cast<void*>(value), &size) != 0) return FailErrno();
    *length = static_cast<int>(size);
    return 0;
}

int getsockname(SOCKET s, sockaddr* address, int* length) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (!address || !length || *length < 0) return Fail(WSAEFAULT);
    socklen_t size = static_cast<socklen_t>(*length);
    if (::getsockname(fd, address, &size) != 0) return FailErrno();
    *length = static_cast<int>(size);
    return 0;
}

int shutdown(SOCKET s, int how) {
    const int fd = Fd(s);
    if (fd < 0) return SOCKET_ERROR;
    if (how != SD_RECEIVE && how != SD_SEND && how != SD_BOTH) return Fail(WSAEINVAL);
    return ::shutdown(fd, how) == 0 ? 0 : FailErrno();
}

hostent* winsock::gethostbyname(const char* name) {
    if (!Started()) return Fail(WSANOTINITIALISED), nullptr;
    if (!name) return Fail(WSAEFAULT), nullptr;
    std::shared_ptr<winseam::ResolverScript::State> script;
    {
        // Copies the pointer and drops the lock, so a resolver that blocks holds up no other
        // socket call. The copy also keeps the state alive if the script ends during the lookup.
        std::lock_guard<std::mutex> lock(TheSeams().mutex);
        script = TheSeams().resolver;
    }
    std::vector<in_addr> found;
    const int error = script ? ResolveByScript(*script, name, found) : ResolveBySystem(name, found);
    if (error) return Fail(error), nullptr;
    // Each thread has its own entry, which the caller must not free; the thread's next successful
    // lookup overwrites it.
    thread_local HostEntry host;
    return Fill(host, name, std::move(found));
}

int __WSAFDIsSet(SOCKET s, fd_set* set) {
    if (!set) return 0;
    for (u_int i = 0; i < set->fd_count; ++i)
        if (set->fd_array[i] == s) return 1;
    return 0;
}

int select(int, fd_set* read, fd_set* write, fd_set* except, const timeval* timeout) {
    if (!Started()) return Fail(WSANOTINITIALISED);
    if (const int failure = Failures().select) return Fail(failure);
    Watched watched;
    watched.Add(read, kReadEvents);
    watched.Add(write, kWriteEvents);
    watched.Add(except, POLLPRI);
    // With no socket in any set the call fails at once, even if a timeout was given.
    if (watched.fds.empty()) return Fail(WSAEINVAL);
    for (const pollfd& p : watched.fds)
        if (p.fd < 0) return Fail(WSAENOTSOCK);
    const int wait = TimeoutMs(timeout);
    if (wait < -1) return Fail(WSAEINVAL);
    if (PollRetrying(watched.fds.data(), watched.fds.size(), wait) < 0) return FailErrno();
    // Up to here the caller's sets are untouched, so each error leaves them as they were. The Keep
    // calls below rewrite them.
    for (const pollfd& p : watched.fds)
        if (p.revents & POLLNVAL) return Fail(WSAENOTSOCK);
    // A closed or failed connection counts as readable, because a recv on it returns at once with
    // the end or the error.
    const u_int readable =
        Keep(read, watched, [](short e) { return (e & (POLLIN | POLLHUP | POLLERR)) != 0; });
    // A failed connect can raise POLLOUT together with POLLERR. It is left out here and reported
    // through the except set, as WinSock does.
    const u_int writable =
        Keep(write, watched, [](short e) { return (e & POLLOUT) && !(e & POLLERR); });
    const u_int failed =
        Keep(except, watched, [](short e) { return (e & (POLLPRI | POLLERR)) != 0; });
    // Counts entries and not sockets: one that is both readable and writable adds 2. After a
    // timeout all sets are empty and the result is 0.
    return static_cast<int>(readable + writable + failed);
}

namespace winseam {

SocketFaults::SocketFaults(const SocketFailures& failures) {
    std::lock_guard<std::mutex> lock(TheSeams().mutex);
    TheSeams().failures = failures;
}

SocketFaults::~SocketFaults() {
    std::lock_guard<std::mutex> lock(TheSeams().mutex);
    // A fresh record is all zeros, which lets every call run again.
    TheSeams().failures = SocketFailures{};
}

ResolverScript::ResolverScript(Answer answer) : m_state(std::make_shared<State>()) {
    m_state->answer = std::move(answer);
    std::lock_guard<std::mutex> lock(TheSeams().mutex);
    TheSeams().resolver = m_state;
}

// The table moves into the function, which owns it from then on. A name not in it gives an empty
// list, and ResolveByScript makes WSAHOST_NOT_FOUND of that.
ResolverScript::ResolverScript(std::map<std::string, std::vector<std::string>> table)
    : ResolverScript([table = std::move(table)](const std::string& name) {
          const auto found = table.find(name);
          return found == table.end() ? std::vector<std::string>() : found->second;
      }) {}

ResolverScript::~ResolverScript() {
    std::lock_guard<std::mutex> lock(TheSeams().mutex);
    // Drops only the seam's own reference. A lookup already in progress still finishes with this
    // script's answer; later ones go to the system.
    TheSeams().resolver.reset();
}

std::vector<std::string> ResolverScript::Names() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->names;
}

int WinSockStarts() {
    return g_starts.load();
}

} // namespace winseam
