// Blocking TCP streams over WinSock: a reference-counted Socket whose copies
// share one handle, a SocketClient that connects to a host and port, a
// SocketServer that listens, and a readiness test over up to 64 sockets.
// Texts are 8-bit strings in both builds.
//
// WinSock is started when the first Socket object of the process is made
// and cleaned up when the last one ends; every object and every copy counts
// once, under a lock, so sockets may be made and ended on several threads.
// One Socket and its copies belong to one thread at a time, except for a
// SocketStop, which another thread uses to end the socket's waiting calls.
//
// Failures throw one of two kinds: a plain character pointer ("Could not
// start WSA", "INVALID_SOCKET", "Invalid Socket", "Error in select") for the
// start, socket creation, accept and select; a std::string with the system's
// text of the WinSock error for a SocketClient that cannot resolve or
// connect. Sends and receives throw nothing.
#pragma once

#include "winsock2.h"

#include <cstddef>
#include <mutex>
#include <string>

// Lets another thread end the waiting calls of a socket: Stop shuts down the
// socket that is attached (a connect, send or receive that waits on it
// returns at once) and makes every later Attach fail, so that a socket made
// after the stop is never used. A stop is used by one socket at a time.
class SocketStop {
public:
    SocketStop() = default;
    SocketStop(const SocketStop&) = delete;
    SocketStop& operator=(const SocketStop&) = delete;

    // Takes the socket; false (nothing taken) once stopped.
    bool Attach(SOCKET socket);
    // Lets go of the socket, before it is closed.
    void Detach();
    void Stop();
    bool IsStopped() const;

private:
    mutable std::mutex m_mutex;
    SOCKET m_socket = INVALID_SOCKET;
    bool m_stopped = false;
};

class Socket {
public:
    // The longest line ReceiveLine collects unless told otherwise.
    static constexpr size_t kMaxLineLength = 65536;

    // Counts one more user of WinSock, starting it for the first; throws "Could
    // not start WSA" (and counts nothing) when it cannot be started.
    static void Start();

    // A new TCP socket; throws "INVALID_SOCKET" when none can be made.
    Socket();
    // Takes over the handle (to be closed by the last copy).
    explicit Socket(SOCKET handle);
    // Shares the other's handle.
    Socket(const Socket& other);
    // Shares the other's handle; the handle held before is closed when this
    // was its last user.
    Socket& operator=(const Socket& other);
    // The last user of the handle closes it (unless Close did); the last
    // Socket of the process cleans WinSock up.
    virtual ~Socket();

    // Closes the handle for every copy: each sees it closed from now on, and
    // none closes it again.
    void Close();
    // One send of all the bytes (none for an empty string); send's result.
    int SendBytes(const std::string& bytes);
    // The line with a line feed ("\n") appended, sent whole; failures are
    // ignored.
    void SendLine(std::string line);
    // Bytes up to and including the next line feed; what came before the peer
    // closed the connection (perhaps nothing); the first `maxLength` bytes
    // when no line feed came among them; "" after a receive error or timeout,
    // whatever had arrived. A carriage return is an ordinary byte.
    std::string ReceiveLine(size_t maxLength = kMaxLineLength);
    // Everything that has arrived, without waiting for more; "" when the
    // pending count cannot be asked.
    std::string ReceiveBytes();
    // The shared handle; INVALID_SOCKET after Close.
    SOCKET Handle() const;

protected:
    // While set, the stop holds the handle; it is let go before the handle is
    // closed.
    void AttachStop(SocketStop* stop);

private:
    struct Shared {
        SOCKET handle;
        int users;
        SocketStop* stop;
    };
    void Release();
    Shared* m_shared;
};

class SocketClient : public Socket {
public:
    // How long connecting and each receive wait by default.
    static constexpr DWORD kDefaultTimeoutMs = 30000;

    // Connects to the first IPv4 address of the host, waiting at most
    // `timeoutMs` (0: as long as the system lets it), then makes every send
    // and receive wait at most that long. With a stop, the socket is attached
    // to it from the start, so a stop ends the connect and every later wait.
    // Throws what Socket() throws, and a std::string with the system's text
    // when the host is unknown, the port is none (outside 0 to 65535),
    // connecting fails, takes too long or is stopped.
    SocketClient(const std::string& host, int port, DWORD timeoutMs = kDefaultTimeoutMs,
                 SocketStop* stop = nullptr);
    ~SocketClient() override;

private:
    void Connect(const std::string& host, int port, DWORD timeoutMs, const SocketStop* stop);
};

class SocketServer : public Socket {
public:
    // Listens on every address of the machine at the port (0: one the system
    // chooses) with the backlog; non-blocking when the flag is 1. Throws what
    // Socket() throws, and "INVALID_SOCKET" when the port cannot be bound.
    SocketServer(int port, int backlog, int nonBlocking);
    ~SocketServer() override;

    // The next connection as a new Socket that the caller deletes; null on a
    // non-blocking server without one. Throws "Invalid Socket" for any other
    // failure.
    Socket* Accept();
};

// A readiness test laid out as a WinSock fd_set: made of one or two sockets,
// it holds those of them that can be read from (data, a closed connection or
// a connection to accept).
class SocketReadSet : public fd_set {
public:
    // Mode 1 looks without waiting; any other mode waits until one is
    // readable. The second socket may be null. Throws "Error in select".
    SocketReadSet(const Socket& first, const Socket* second, int mode);
    bool IsReadable(const Socket& socket);
};
