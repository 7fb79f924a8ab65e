// WinSock 2 over POSIX sockets: blocking and non-blocking TCP streams over
// IPv4 as the system uses them. A SOCKET holds the descriptor's number; the
// address structures, the protocol constants and htons/htonl are the POSIX
// ones, which are laid out as WinSock's. The calls behave as WinSock's do:
// nothing works between WSAStartup and WSACleanup but the calls of a started
// process (WSANOTINITIALISED otherwise), failures return SOCKET_ERROR (or
// INVALID_SOCKET, or null) and leave a WSAE code for WSAGetLastError (the
// calling thread's last error, as GetLastError), send sends everything on a
// blocking socket, no call ever raises SIGPIPE, and a call that a signal
// interrupts is taken up again. fd_set is WinSock's list of up to FD_SETSIZE
// sockets, so any descriptor number fits; select waits with poll.
//
// Three names would clash with the C library's of the same parameters, so
// they are macros onto this layer's own: socket, gethostbyname (which asks the
// system's resolver through getaddrinfo and keeps its answer per thread, so
// threads may resolve at once) and fd_set.
//
// The seams of winseam_sockets.h make the start, socket creation and select
// fail, and answer the resolver in place of the system's.
// Not here: UDP and raw sockets, IPv6, the WSA-prefixed extended calls,
// overlapped I/O, WSAAsyncSelect and the other name services.
#pragma once

#include "windef.h"

// The POSIX declarations come first, so that the names this header takes
// over below do not touch them.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/types.h>

// The descriptor's number, as a type of its own: it converts to no integer,
// so a call with a SOCKET always reaches this layer and never the C library's
// function of the same name (static_cast makes one from a number and back).
enum class SOCKET : UINT_PTR {};
constexpr SOCKET INVALID_SOCKET = static_cast<SOCKET>(~static_cast<UINT_PTR>(0));
constexpr int SOCKET_ERROR = -1;

typedef unsigned char u_char;
typedef unsigned short u_short;
typedef unsigned int u_int;
typedef unsigned long u_long;

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
    char szDescription[257];
    char szSystemStatus[129];
};
typedef WSADATA* LPWSADATA;

// The WinSock error codes that the layer reports.
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

// shutdown's directions.
constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

// Starts WinSock for the caller (versions 1.0 up to 2.2; a higher request is
// granted 2.2) and fills `data` when it is not null; 0, or the error code
// itself (WSAVERNOTSUPPORTED below 1.0). Every start needs one WSACleanup.
int WSAStartup(WORD versionRequested, LPWSADATA data);
// Ends one start; SOCKET_ERROR (WSANOTINITIALISED) when none is left.
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// Closes the socket; SOCKET_ERROR (WSAENOTSOCK) for a number that is no
// socket.
int closesocket(SOCKET s);
// Sends all `length` bytes on a blocking socket (as many as fit without
// waiting on a non-blocking one); the count sent, or SOCKET_ERROR (a peer
// that has gone gives WSAECONNRESET or WSAESHUTDOWN, never a signal).
int send(SOCKET s, const char* buffer, int length, int flags);
// At most `length` bytes; 0 when the peer has closed the connection (or
// after shutdown of the receiving side); SOCKET_ERROR with WSAETIMEDOUT when
// the receive timeout ran out, WSAEWOULDBLOCK on a non-blocking socket
// without data.
int recv(SOCKET s, char* buffer, int length, int flags);
// Connects; on a non-blocking socket it starts connecting and fails with
// WSAEWOULDBLOCK, and select reports the socket writable once connected, or
// in the exception set when connecting failed (getsockopt SO_ERROR tells why).
int connect(SOCKET s, const sockaddr* address, int length);
int bind(SOCKET s, const sockaddr* address, int length);
int listen(SOCKET s, int backlog);
// A new socket for the next connection (its peer's address into `address`
// when both pointers are given); INVALID_SOCKET with WSAEWOULDBLOCK on a
// non-blocking socket without one.
SOCKET accept(SOCKET s, sockaddr* address, int* length);
// FIONREAD: the bytes that can be read without waiting; FIONBIO: non-blocking
// when *argument is not 0. Other commands: SOCKET_ERROR (WSAEINVAL).
int ioctlsocket(SOCKET s, long command, u_long* argument);
// SOL_SOCKET's SO_RCVTIMEO and SO_SNDTIMEO take a DWORD of milliseconds (0:
// no limit), as WinSock's; other options as the system takes them.
int setsockopt(SOCKET s, int level, int name, const char* value, int length);
// SO_ERROR gives the pending error as a WSAE code (0 when none); other
// options as the system gives them.
int getsockopt(SOCKET s, int level, int name, char* value, int* length);
int getsockname(SOCKET s, sockaddr* address, int* length);
// Stops receiving, sending or both; a receive that waits on the socket in
// another thread returns at once (0).
int shutdown(SOCKET s, int how);

namespace winsock {

SOCKET socket(int family, int type, int protocol);
// The host's IPv4 addresses; null (WSAHOST_NOT_FOUND, WSANO_DATA, WSATRY_AGAIN
// or WSANO_RECOVERY) when there are none. The entry belongs to the calling
// thread and stays valid until its next call.
hostent* gethostbyname(const char* name);

constexpr u_int kFdSetSize = 64;
struct fd_set {
    u_int fd_count;
    SOCKET fd_array[kFdSetSize];
};

} // namespace winsock

#define socket(family, type, protocol) ::winsock::socket(family, type, protocol)
#define gethostbyname(name) ::winsock::gethostbyname(name)
#define fd_set ::winsock::fd_set

#undef FD_SETSIZE
#undef FD_ZERO
#undef FD_SET
#undef FD_CLR
#undef FD_ISSET
#define FD_SETSIZE ::winsock::kFdSetSize

// Whether the socket is in the set.
int __WSAFDIsSet(SOCKET s, fd_set* set);
inline void WSAFdSetAdd(SOCKET s, fd_set* set) {
    for (u_int i = 0; i < set->fd_count; ++i)
        if (set->fd_array[i] == s) return;
    if (set->fd_count < FD_SETSIZE) set->fd_array[set->fd_count++] = s;
}
inline void WSAFdSetRemove(SOCKET s, fd_set* set) {
    for (u_int i = 0; i < set->fd_count; ++i) {
        if (set->fd_array[i] != s) continue;
        set->fd_array[i] = set->fd_array[--set->fd_count];
        return;
    }
}
#define FD_ZERO(set) ((set)->fd_count = 0)
#define FD_SET(s, set) WSAFdSetAdd(static_cast<SOCKET>(s), (set))
#define FD_CLR(s, set) WSAFdSetRemove(static_cast<SOCKET>(s), (set))
#define FD_ISSET(s, set) __WSAFDIsSet(static_cast<SOCKET>(s), (set))

// Waits until a socket of the sets is readable (data, a closed or failed
// connection, or a connection to accept), writable (connected and room to
// send), or in the exception set (a failed connect, urgent data), or until
// the timeout has passed (null: no limit); the sets then hold only those
// sockets. The count of sockets left in all sets, 0 at the timeout, or
// SOCKET_ERROR (WSAEINVAL when all sets are empty, WSAENOTSOCK for a closed
// socket). `count` is not used, as in WinSock.
int select(int count, fd_set* read, fd_set* write, fd_set* except, const timeval* timeout);
