// Test helper: a TCP server on 127.0.0.1 with a port of the system's choice that serves a
// scripted reply, so that socket code can be tested without any traffic leaving the machine.
// Each connection is read up to the end of its request, answered with the reply and closed
// (or held open until the peer closes). The server serves a bounded number of connections and
// ends by itself when they are done or its lifetime has run out, whatever the peer does; the
// destructor ends it at once. It uses the system's sockets directly, not the Windows stand-in,
// so that it is an independent peer. RefusingPort is a port on 127.0.0.1 where a connection is
// refused.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LoopbackScript {
    std::string reply;
    // The request ends with this text (inclusive); the server reads nothing first when it is
    // empty. A request also ends when the peer stops sending or after 64 KiB.
    std::string requestEnd = "\n\n";
    // After the reply the connection stays open, sending nothing, until the peer closes it.
    bool holdOpen = false;
    int connections = 1;
    int lifetimeMs = 10000;
};

class LoopbackServer {
public:
    explicit LoopbackServer(LoopbackScript script) : m_script(std::move(script)) {
        m_listener = (socket)(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (m_listener < 0 || pipe2(m_wake, O_CLOEXEC) != 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    explicit LoopbackServer(const std::string& reply) : LoopbackServer(LoopbackScript{reply}) {}
    ~LoopbackServer() {
        if (m_wake[1] >= 0) {
            const char stop = 0;
            (void)!write(m_wake[1], &stop, 1);
        }
        if (m_thread.joinable()) m_thread.join();
        for (int fd : {m_listener, m_wake[0], m_wake[1]})
            if (fd >= 0) close(fd);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // 0 when the server could not be set up.
    int Port() const { return m_port; }
    // Waits until `count` requests have arrived or `timeoutMs` have passed; true when they
    // have.
    bool WaitForRequests(size_t count, int timeoutMs) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_requests.size() >= count; });
    }
    // Waits until the server has ended (at most its lifetime), then gives the requests in
    // the order they came.
    std::vector<std::string> Requests() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ended || !m_thread.joinable(); });
        return m_requests;
    }

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

private:
    using Clock = std::chrono::steady_clock;

    // Waits for the events on fd; false at the end of the lifetime or when told to stop.
    bool Wait(int fd, short events) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p[2] = {{fd, events, 0}, {m_wake[0], POLLIN, 0}};
            const int n = poll(p, 2, static_cast<int>(left.count()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || p[1].revents) return false;
            if (p[0].revents) return true;
        }
    }
    std::string ReadRequest(int fd) {
        std::string request;
        char buffer[4096];
        while (!m_script.requestEnd.empty() && request.size() < 65536 &&
               request.find(m_script.requestEnd) == std::string::npos && Wait(fd, POLLIN)) {
            const ssize_t n = ::recv(fd, static_cast<void*>(buffer), sizeof buffer, 0);
            if (n <= 0 && !(n < 0 && (errno == EINTR || errno == EAGAIN))) break;
            if (n > 0) request.append(buffer, static_cast<size_t>(n));
        }
        return request;
    }
    void SendReply(int fd) {
        size_t sent = 0;
        while (sent < m_script.reply.size() && Wait(fd, POLLOUT)) {
            const ssize_t n = ::send(fd, static_cast<const void*>(m_script.reply.data() + sent),
                                     m_script.reply.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EINTR && errno != EAGAIN) return;
            if (n > 0) sent += static_cast<size_t>(n);
        }
    }
    void HoldUntilClosed(int fd) {
        char buffer[4096];
        while (Wait(fd, POLLIN)) {
            const ssize_t n = ::recv(fd, static_cast<void*>(buffer), sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return;
        }
    }
    void Serve(int fd) {
        const std::string request = ReadRequest(fd);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        m_changed.notify_all();
        SendReply(fd);
        if (m_script.holdOpen) HoldUntilClosed(fd);
    }
    void Run() {
        m_deadline = Clock::now() + std::chrono::milliseconds(m_script.lifetimeMs);
        for (int served = 0; served < m_script.connections && Wait(m_listener, POLLIN);) {
            const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) continue;
            Serve(fd);
            close(fd);
            ++served;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_changed.notify_all();
    }

    LoopbackScript m_script;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    Clock::time_point m_deadline{};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_requests;
    bool m_ended = false;
    std::thread m_thread;
};

// A port on 127.0.0.1 that is bound but not listening for the object's lifetime, so a
// connection to it is refused and no other program can take it meanwhile.
class RefusingPort {
public:
    RefusingPort() : m_fd((socket)(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address = LoopbackServer::Loopback(0);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (m_fd >= 0) close(m_fd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd;
    int m_port = 0;
};
