/*
 * Runs WinSock-style calls against real descriptors and checks their results and the error codes
 * that WSAGetLastError gives afterwards. Tests of the start itself are plain tests, while the
 * others use a fixture that starts WinSock before the body and cleans up after it. Traffic runs
 * over local socket pairs or loopback TCP connections, with threads where a call has to block.
 * Scoped objects replace the system's answers for injected faults and name lookups, and their
 * effect lasts for the enclosing block.
 */
#include "winsock2.h"

#include "loopbackserver.h"
#include "windows.h"
#include "winseam_sockets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Every test runs inside one WinSock start.
class Sockets : public testing::Test {
protected:
    // Starts are counted, so a test that called WSACleanup itself would make the one in TearDown
    // fail.
    void SetUp() override { ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &m_data), 0); }
    void TearDown() override { EXPECT_EQ(WSACleanup(), 0); }

    // A connected pair of stream sockets, both closed at the end of the test.
    void Pair(SOCKET& a, SOCKET& b) {
        int fds[2];
        // A SOCKET here holds the descriptor number itself, so the tests can pass the same value
        // to WinSock calls and to close or fcntl.
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        a = static_cast<SOCKET>(fds[0]);
        b = static_cast<SOCKET>(fds[1]);
        // The fixture owns both ends from here on. A test that closes one early must also take it
        // off this list, or the destructor would close that number a second time.
        m_open.push_back(fds[0]);
        m_open.push_back(fds[1]);
    }
    // The caller owns the socket and closes it, as it is not put in m_open. EXPECT is used because
    // ASSERT only compiles in functions returning void, so a failed connect still returns the
    // socket.
    SOCKET Connected(int port) {
        const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = LoopbackServer::Loopback(port);
        EXPECT_EQ(connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << WSAGetLastError();
        return s;
    }
    // Runs after TearDown, so these descriptors are closed with the plain system call once WinSock
    // has been cleaned up.
    ~Sockets() override {
        for (int fd : m_open)
            close(fd);
    }

    WSADATA m_data{};
    std::vector<int> m_open;
};

// Collects chunks of up to 256 bytes until recv gives 0 or an error. It therefore returns only
// when the peer has ended its side, and callers see a failure just as shorter text.
std::string Received(SOCKET s) {
    std::string text;
    char buffer[256];
    for (int n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

TEST(WinSock, NothingWorksBeforeTheStartAndEveryStartNeedsItsCleanup) {
    // This has to be a plain test: the fixture would already have started WinSock.
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(gethostbyname("localhost"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);

    WSADATA data{};
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 0));
    // MAKEWORD puts the major number in the low byte, so this asks for 3.1. A version above the
    // highest supported one is not refused but answered with 2.2.
    EXPECT_EQ(WSAStartup(MAKEWORD(3, 1), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    // A refused start returns its error directly and is not counted: three calls so far, two
    // starts, and so two cleanups that succeed and a third that fails.
    EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
    EXPECT_EQ(winseam::WinSockStarts(), 2);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(winseam::WinSockStarts(), 0);
}

TEST(WinSock, TheSeamsFailTheStartTheSocketAndSelect) {
    {
        // The fault lasts until the end of this block, and a start that fails through it must
        // leave the count at 0.
        winseam::SocketFaults faults({.startup = WSASYSNOTREADY});
        WSADATA data{};
        EXPECT_EQ(WSAStartup(MAKEWORD(2, 0), &data), WSASYSNOTREADY);
        EXPECT_EQ(winseam::WinSockStarts(), 0);
    }
    WSADATA data{};
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 0), &data), 0);
    {
        winseam::SocketFaults faults({.socket = WSAEMFILE, .select = WSAENETDOWN});
        EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
        EXPECT_EQ(WSAGetLastError(), WSAEMFILE);
        fd_set set;
        FD_ZERO(&set);
        // The set needs some member, because select refuses empty sets with WSAEINVAL and that
        // would hide the injected error.
        FD_SET(0, &set);
        EXPECT_EQ(select(0, &set, nullptr, nullptr, nullptr), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENETDOWN);
    }
    // The faults ended with the block above, so the same call now succeeds.
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    EXPECT_EQ(closesocket(s), 0);
    EXPECT_EQ(WSACleanup(), 0);
}

TEST_F(Sockets, AConnectionCarriesTheRequestAndTheReplyUntilThePeerCloses) {
    LoopbackServer server("one\ntwo\n");
    ASSERT_NE(server.Port(), 0);
    const SOCKET s = Connected(server.Port());
    const std::string request = "GET /x HTTP/1.0\n\n";
    EXPECT_EQ(send(s, request.data(), static_cast<int>(request.size()), 0),
              static_cast<int>(request.size()));
    EXPECT_EQ(Received(s), "one\ntwo\n");
    // The end of the stream is lasting: a further receive gives 0 again rather than blocking or
    // failing.
    char byte;
    EXPECT_EQ(recv(s, &byte, 1, 0), 0);
    EXPECT_EQ(closesocket(s), 0);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{request});
}

TEST_F(Sockets, ABlockingSendSendsEverythingThatDoesNotFitInOneGo) {
    SOCKET a, b;
    Pair(a, b);
    // With a send buffer this small, 2 MiB cannot be taken by one system call, so send has to
    // carry on with the rest before it returns the full 2097152.
    const int small = 4096;
    ASSERT_EQ(
        setsockopt(a, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small),
        0);
    const std::string data(2 * 1024 * 1024, 'x');
    std::string arrived;
    // The reader must run before the send starts. With nobody draining the other end, the blocking
    // send would never finish.
    std::thread reader([&] { arrived = Received(b); });
    EXPECT_EQ(send(a, data.data(), static_cast<int>(data.size()), 0),
              static_cast<int>(data.size()));
    // Received returns only at the end of the stream, so without this the join would wait forever.
    shutdown(a, SD_SEND);
    reader.join();
    EXPECT_EQ(arrived.size(), data.size());
}

TEST_F(Sockets, SendingToAPeerThatHasGoneFailsWithoutASignal) {
    SOCKET a, b;
    Pair(a, b);
    // Pair adds b last, so pop_back removes just that entry and leaves a to the destructor.
    close(static_cast<int>(b));
    m_open.pop_back();
    const char text[] = "lost";
    // A plain write to a closed peer raises SIGPIPE, whose default action would end the whole test
    // program.
    EXPECT_EQ(send(a, text, 4, 0), SOCKET_ERROR);
    const int error = WSAGetLastError();
    EXPECT_TRUE(error == WSAESHUTDOWN || error == WSAECONNRESET) << error;
}

// An empty handler is needed, since a signal set to SIG_IGN would not interrupt a system call at
// all.
extern "C" void IgnoreSignal(int) {}

TEST_F(Sockets, AReceiveThatASignalInterruptsGoesOnWaiting) {
    struct sigaction quiet {
    }, previous{};
    quiet.sa_handler = &IgnoreSignal; // no SA_RESTART: the system call ends with EINTR
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &previous), 0);
    SOCKET a, b;
    Pair(a, b);
    // The value -2 is neither a byte count nor SOCKET_ERROR, so it shows that recv has not
    // returned yet.
    std::atomic<int> result{-2};
    char byte = 0;
    std::thread waiting([&] { result = recv(a, &byte, 1, 0); });
    // One signal could arrive before the thread has reached recv. Twenty of them, 5 ms apart,
    // spread over about 100 ms make a hit during the wait very likely.
    for (int i = 0; i < 20; ++i) {
        pthread_kill(waiting.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(result.load(), -2);
    EXPECT_EQ(send(b, "!", 1, 0), 1);
    waiting.join();
    // Put back only after the join, because the default action of SIGUSR1 ends the process.
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(byte, '!');
}

TEST_F(Sockets, AShutdownFromAnotherThreadEndsAWaitingReceive) {
    LoopbackServer server(LoopbackScript{.reply = "", .requestEnd = "", .holdOpen = true});
    const SOCKET s = Connected(server.Port());
    std::atomic<int> result{-2};
    std::thread waiting([&] {
        char byte;
        result = recv(s, &byte, 1, 0);
    });
    // Either order passes: a receive already waiting is woken, and one that starts after the
    // shutdown finds the stream ended. Both give 0.
    EXPECT_EQ(shutdown(s, SD_BOTH), 0);
    waiting.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(Sockets, WaitingCallsReportWhyTheyGaveUp) {
    SOCKET a, b;
    Pair(a, b);
    char byte;
    // WinSock takes this timeout as a DWORD in milliseconds, where the system call wants a
    // timeval. The value must survive the way there and back as 20.
    const DWORD timeout = 20;
    ASSERT_EQ(setsockopt(a, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
                         sizeof timeout),
              0);
    DWORD read = 0;
    int length = sizeof read;
    EXPECT_EQ(getsockopt(a, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&read), &length), 0);
    EXPECT_EQ(read, timeout);
    EXPECT_EQ(recv(a, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);

    // From here b never waits, so an empty receive reports WSAEWOULDBLOCK, unlike the timeout on a
    // above.
    u_long on = 1;
    ASSERT_EQ(ioctlsocket(b, FIONBIO, &on), 0);
    EXPECT_EQ(recv(b, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

    const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, so parallel runs do not collide.
    const sockaddr_in any = LoopbackServer::Loopback(0);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(ioctlsocket(listener, FIONBIO, &on), 0);
    EXPECT_EQ(accept(listener, nullptr, nullptr), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(ioctlsocket(listener, 0x1234, &on), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    EXPECT_EQ(closesocket(listener), 0);
}

TEST_F(Sockets, PendingBytesAreCountedAndAListenerIsReadableWithAConnection) {
    SOCKET a, b;
    Pair(a, b);
    EXPECT_EQ(send(b, "12345", 5, 0), 5);
    u_long pending = 0;
    ASSERT_EQ(ioctlsocket(a, FIONREAD, &pending), 0);
    EXPECT_EQ(pending, 5u);

    const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackServer::Loopback(0);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    int length = sizeof address;
    // The bind used port 0, so the port really chosen has to be read back before a client can
    // connect.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const SOCKET client = Connected(ntohs(address.sin_port));
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener, &set);
    FD_SET(a, &set);
    FD_SET(b, &set);
    // Two of three are ready: the listener has a connection to accept and a has five unread bytes,
    // while nothing was sent to b. Select removes b from the set. The null timeout sets no limit,
    // but both events have already happened.
    EXPECT_EQ(select(0, &set, nullptr, nullptr, nullptr), 2);
    EXPECT_TRUE(FD_ISSET(listener, &set));
    EXPECT_TRUE(FD_ISSET(a, &set));
    EXPECT_FALSE(FD_ISSET(b, &set));
    const SOCKET served = accept(listener, nullptr, nullptr);
    EXPECT_NE(served, INVALID_SOCKET);
    for (SOCKET s : {served, client, listener})
        EXPECT_EQ(closesocket(s), 0);
}

TEST_F(Sockets, SelectTellsTimeoutsEmptySetsAndClosedSocketsApart) {
    SOCKET a, b;
    Pair(a, b);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(a, &set);
    // Zero seconds and one microsecond, so the select gives up almost at once.
    const timeval now{0, 1};
    EXPECT_EQ(select(0, &set, nullptr, nullptr, &now), 0);
    EXPECT_EQ(set.fd_count, 0u);
    // The timeout above emptied the set, and waiting on nothing is an error. Code that loops on
    // select must therefore fill its sets again before each call.
    EXPECT_EQ(select(0, &set, nullptr, nullptr, &now), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);

    const SOCKET gone = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(closesocket(gone), 0);
    // No descriptor is opened between the close and the select, so the number cannot have been
    // reused and is still invalid.
    FD_SET(gone, &set);
    EXPECT_EQ(select(0, &set, nullptr, nullptr, &now), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(Sockets, ASetHoldsSixtyFourSocketsOfAnyNumber) {
    fd_set set;
    FD_ZERO(&set);
    // Of these 100 numbers the first 64, 3000 to 3063, are kept and the others dropped silently.
    // None is an open descriptor, as the set merely stores numbers.
    for (int s = 3000; s < 3100; ++s)
        FD_SET(s, &set);
    FD_SET(3000, &set);
    EXPECT_EQ(set.fd_count, 64u);
    // Removing one member leaves the others in place: 3063, the last one accepted, is still found.
    FD_CLR(3010, &set);
    EXPECT_EQ(set.fd_count, 63u);
    EXPECT_FALSE(FD_ISSET(3010, &set));
    EXPECT_TRUE(FD_ISSET(3063, &set));
}

TEST_F(Sockets, SelectWaitsOnDescriptorsAboveTheSystemsSetLimit) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t wanted = 2100;
    // Only the soft limit is raised, which needs no privilege up to the hard limit. It stays
    // raised for the rest of the process.
    if (limit.rlim_cur < wanted && limit.rlim_max >= wanted) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);
    } else if (limit.rlim_cur < wanted) {
        GTEST_SKIP() << "no descriptor above 2000 allowed";
    }
    SOCKET a, b;
    Pair(a, b);
    // Gives the lowest free number from 2000 up, beyond the 1024 that a system fd_set can hold. It
    // refers to the same socket as a, so what b sends is readable here.
    const int high = fcntl(static_cast<int>(a), F_DUPFD_CLOEXEC, 2000);
    ASSERT_GE(high, 2000);
    m_open.push_back(high);
    EXPECT_EQ(send(b, "x", 1, 0), 1);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(high, &set);
    // Data is already waiting, so the five seconds only keep a failure from hanging the run.
    const timeval wait{5, 0};
    EXPECT_EQ(select(0, &set, nullptr, nullptr, &wait), 1);
    EXPECT_TRUE(FD_ISSET(high, &set));
    char byte;
    EXPECT_EQ(recv(static_cast<SOCKET>(high), &byte, 1, 0), 1);
}

TEST_F(Sockets, AFailedConnectInTheBackgroundShowsInTheExceptionSet) {
    RefusingPort refusing;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    u_long on = 1;
    ASSERT_EQ(ioctlsocket(s, FIONBIO, &on), 0);
    const sockaddr_in address = LoopbackServer::Loopback(refusing.Port());
    const int started = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (started == SOCKET_ERROR) {
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        fd_set write, except;
        FD_ZERO(&write);
        FD_ZERO(&except);
        FD_SET(s, &write);
        FD_SET(s, &except);
        const timeval wait{5, 0};
        // WinSock reports a failed connect in the exception set alone, while the system also marks
        // such a socket writable. The count of 1 shows that it is not reported twice.
        EXPECT_EQ(select(0, nullptr, &write, &except, &wait), 1);
        EXPECT_FALSE(FD_ISSET(s, &write));
        EXPECT_TRUE(FD_ISSET(s, &except));
    }
    int error = 0, length = sizeof error;
    EXPECT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length), 0);
    EXPECT_EQ(error, started == SOCKET_ERROR ? WSAECONNREFUSED : 0);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(Sockets, OnlyASocketIsClosed) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // A pipe end is a valid descriptor but no socket. The refusal must come before any close,
    // which the fcntl call below confirms.
    EXPECT_EQ(closesocket(static_cast<SOCKET>(fds[0])), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_NE(fcntl(fds[0], F_GETFD), -1); // still open
    close(fds[0]);
    close(fds[1]);
}

TEST_F(Sockets, TheResolverScriptAnswersInPlaceOfTheSystem) {
    winseam::ResolverScript resolver(
        {{"versions.test", {"127.0.0.2", "not an address", "10.1.2.3"}}});
    const hostent* host = gethostbyname("versions.test");
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host->h_name, "versions.test");
    EXPECT_EQ(host->h_addrtype, AF_INET);
    ASSERT_NE(host->h_addr_list[0], nullptr);
    ASSERT_NE(host->h_addr_list[1], nullptr);
    EXPECT_EQ(host->h_addr_list[2], nullptr);
    char text[INET_ADDRSTRLEN];
    EXPECT_STREQ(inet_ntop(AF_INET, host->h_addr_list[1], text, sizeof text), "10.1.2.3");
    // With a script in place, a name it lacks fails instead of going to the system, and is still
    // recorded in Names.
    EXPECT_EQ(gethostbyname("unknown.test"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    EXPECT_EQ(resolver.Names(), (std::vector<std::string>{"versions.test", "unknown.test"}));
}

TEST_F(Sockets, EachThreadKeepsItsOwnHostEntry) {
    winseam::ResolverScript resolver({{"a.test", {"127.0.0.1"}}, {"b.test", {"127.0.0.2"}}});
    const hostent* mine = gethostbyname("a.test");
    ASSERT_NE(mine, nullptr);
    // If the threads shared one entry, this lookup would overwrite what mine points to, and the
    // checks below would see b.test.
    std::thread other([] { EXPECT_NE(gethostbyname("b.test"), nullptr); });
    other.join();
    EXPECT_STREQ(mine->h_name, "a.test");
    in_addr first;
    // The list holds plain char pointers, so the address is copied out rather than read through a
    // cast pointer that might be misaligned.
    std::memcpy(&first, mine->h_addr_list[0], sizeof first);
    EXPECT_EQ(ntohl(first.s_addr), INADDR_LOOPBACK);
}

TEST_F(Sockets, TheSystemResolverTakesANumericAddress) {
    // No script is active here, and a numeric address needs no name server, so the test works
    // without a network.
    const hostent* host = gethostbyname("127.0.0.1");
    ASSERT_NE(host, nullptr);
    in_addr first;
    std::memcpy(&first, host->h_addr_list[0], sizeof first);
    EXPECT_EQ(ntohl(first.s_addr), INADDR_LOOPBACK);
}

// Needs no WinSock start, as the texts come from FormatMessageW.
TEST(WinSock, TheSystemKnowsTheTextsOfConnectingAndResolving) {
    WCHAR text[256] = {};
    for (int code : {WSAECONNREFUSED, WSAETIMEDOUT, WSAEINTR, WSAHOST_NOT_FOUND}) {
        SCOPED_TRACE(code);
        EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(code), 0, text, 256, nullptr),
                  0u);
    }
    // The exact comparison includes the line break that ends a system message, which callers have
    // to strip for display.
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, WSAECONNREFUSED, 0, text, 256, nullptr);
    EXPECT_EQ(std::u16string(text),
              u"No connection could be made because the target machine actively refused it.\r\n");
}

} // namespace
