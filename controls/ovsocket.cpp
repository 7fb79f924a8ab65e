#include "ovsocket.h"

#include "afxstr.h"
#include "windows.h"

#include <cstring>

namespace {

std::mutex g_usersMutex;
int g_users = 0; // Socket objects of the process, copies included

void ReleaseUser() {
    std::lock_guard<std::mutex> lock(g_usersMutex);
    if (--g_users == 0) WSACleanup();
}

// The system's text of a WinSock error, without its line end.
std::string ErrorText(int code) {
    WCHAR text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code), 0, text, 512, nullptr);
    if (length == 0) return "WinSock error " + std::to_string(code);
    std::string narrow(CStringA(CStringW(text)).GetString());
    while (!narrow.empty() && (narrow.back() == '\n' || narrow.back() == '\r'))
        narrow.pop_back();
    return narrow;
}

[[noreturn]] void ThrowError(int code) {
    throw ErrorText(code);
}

timeval TimeOf(DWORD ms) {
    return timeval{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000) * 1000};
}

void SetTimeouts(SOCKET handle, DWORD ms) {
    for (int option : {SO_RCVTIMEO, SO_SNDTIMEO})
        setsockopt(handle, SOL_SOCKET, option, reinterpret_cast<const char*>(&ms), sizeof ms);
}

// Waits for a connect in progress: done, failed, stopped or out of time.
void AwaitConnection(SOCKET handle, DWORD timeoutMs, const SocketStop* stop) {
    fd_set write, except;
    FD_ZERO(&write);
    FD_ZERO(&except);
    FD_SET(handle, &write);
    FD_SET(handle, &except);
    const timeval limit = TimeOf(timeoutMs);
    const int ready = select(0, nullptr, &write, &except, timeoutMs ? &limit : nullptr);
    if (ready == SOCKET_ERROR) ThrowError(WSAGetLastError());
    if (stop && stop->IsStopped()) ThrowError(WSAEINTR);
    if (ready == 0) ThrowError(WSAETIMEDOUT);
    int error = 0, length = sizeof error;
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        ThrowError(WSAGetLastError());
    if (error) ThrowError(error);
    if (FD_ISSET(handle, &except)) ThrowError(WSAECONNREFUSED);
}

} // namespace

bool SocketStop::Attach(SOCKET socket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped) return false;
    m_socket = socket;
    return true;
}

void SocketStop::Detach() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_socket = INVALID_SOCKET;
}

void SocketStop::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    // Only a shutdown wakes a call that waits on the socket in another thread;
    // closing it there would not, and its number could be taken meanwhile.
    if (m_socket != INVALID_SOCKET) shutdown(m_socket, SD_BOTH);
}

bool SocketStop::IsStopped() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped;
}

void Socket::Start() {
    std::lock_guard<std::mutex> lock(g_usersMutex);
    if (g_users == 0) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 0), &data) != 0) throw "Could not start WSA";
    }
    ++g_users;
}

Socket::Socket() : m_shared(nullptr) {
    Start();
    const SOCKET handle = socket(AF_INET, SOCK_STREAM, 0);
    if (handle == INVALID_SOCKET) {
        ReleaseUser();
        throw "INVALID_SOCKET";
    }
    m_shared = new Shared{handle, 1, nullptr};
}

Socket::Socket(SOCKET handle) : m_shared(nullptr) {
    Start();
    m_shared = new Shared{handle, 1, nullptr};
}

Socket::Socket(const Socket& other) : m_shared(other.m_shared) {
    Start();
    ++m_shared->users;
}

Socket& Socket::operator=(const Socket& other) {
    ++other.m_shared->users;
    Release();
    m_shared = other.m_shared;
    return *this;
}

Socket::~Socket() {
    Release();
    ReleaseUser();
}

void Socket::Release() {
    if (--m_shared->users > 0) return;
    Close();
    delete m_shared;
    m_shared = nullptr;
}

void Socket::Close() {
    if (m_shared->stop) m_shared->stop->Detach();
    m_shared->stop = nullptr;
    if (m_shared->handle != INVALID_SOCKET) closesocket(m_shared->handle);
    m_shared->handle = INVALID_SOCKET;
}

void Socket::AttachStop(SocketStop* stop) {
    m_shared->stop = stop;
}

SOCKET Socket::Handle() const {
    return m_shared->handle;
}

int Socket::SendBytes(const std::string& bytes) {
    return send(m_shared->handle, bytes.data(), static_cast<int>(bytes.size()), 0);
}

void Socket::SendLine(std::string line) {
    line += '\n';
    SendBytes(line);
}

std::string Socket::ReceiveLine(size_t maxLength) {
    std::string line;
    while (line.size() < maxLength) {
        char byte = 0;
        const int received = recv(m_shared->handle, &byte, 1, 0);
        if (received == 0) return line;
        if (received < 0) return std::string();
        line += byte;
        if (byte == '\n') return line;
    }
    return line;
}

std::string Socket::ReceiveBytes() {
    std::string bytes;
    u_long pending = 0;
    if (ioctlsocket(m_shared->handle, FIONREAD, &pending) != 0) return bytes;
    while (pending != 0) {
        char buffer[1024];
        const int wanted = static_cast<int>(pending < sizeof buffer ? pending : sizeof buffer);
        const int received = recv(m_shared->handle, buffer, wanted, 0);
        if (received < 1) break;
        bytes.append(buffer, static_cast<size_t>(received));
        if (ioctlsocket(m_shared->handle, FIONREAD, &pending) != 0) break;
    }
    return bytes;
}

SocketClient::SocketClient(const std::string& host, int port, DWORD timeoutMs, SocketStop* stop) {
    if (stop && !stop->Attach(Handle())) ThrowError(WSAEINTR);
    AttachStop(stop);
    Connect(host, port, timeoutMs, stop);
}

SocketClient::~SocketClient() = default;

void SocketClient::Connect(const std::string& host, int port, DWORD timeoutMs,
                           const SocketStop* stop) {
    if (port < 0 || port > 65535) ThrowError(WSAEINVAL);
    const hostent* entry = gethostbyname(host.c_str());
    if (!entry || !entry->h_addr_list[0]) ThrowError(WSAGetLastError());
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    std::memcpy(&address.sin_addr, entry->h_addr_list[0], sizeof address.sin_addr);
    u_long nonBlocking = 1;
    ioctlsocket(Handle(), FIONBIO, &nonBlocking);
    const bool started =
        connect(Handle(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = started ? 0 : WSAGetLastError();
    // Checked after the connect began, so that a stop from now on wakes the wait.
    if (stop && stop->IsStopped()) ThrowError(WSAEINTR);
    if (!started && error != WSAEWOULDBLOCK) ThrowError(error);
    if (!started) AwaitConnection(Handle(), timeoutMs, stop);
    nonBlocking = 0;
    ioctlsocket(Handle(), FIONBIO, &nonBlocking);
    SetTimeouts(Handle(), timeoutMs);
}

SocketServer::SocketServer(int port, int backlog, int nonBlocking) {
    if (nonBlocking == 1) {
        u_long on = 1;
        ioctlsocket(Handle(), FIONBIO, &on);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<u_short>(port));
    if (port < 0 || port > 65535 ||
        bind(Handle(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw "INVALID_SOCKET";
    listen(Handle(), backlog);
}

SocketServer::~SocketServer() = default;

Socket* SocketServer::Accept() {
    const SOCKET client = accept(Handle(), nullptr, nullptr);
    if (client != INVALID_SOCKET) return new Socket(client);
    if (WSAGetLastError() == WSAEWOULDBLOCK) return nullptr;
    throw "Invalid Socket";
}

SocketReadSet::SocketReadSet(const Socket& first, const Socket* second, int mode) {
    FD_ZERO(this);
    FD_SET(first.Handle(), this);
    if (second) FD_SET(second->Handle(), this);
    const timeval now{0, 1};
    if (select(0, this, nullptr, nullptr, mode == 1 ? &now : nullptr) == SOCKET_ERROR)
        throw "Error in select";
}

bool SocketReadSet::IsReadable(const Socket& socket) {
    return __WSAFDIsSet(socket.Handle(), this) != 0;
}
