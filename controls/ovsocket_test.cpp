#include "ovsocket.h"

#include "loopbackserver.h"
#include "winseam_sockets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <future>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kHost = "versions.test";

// Every test resolves its host name through the seam, to the loopback address.
class SocketLayer : public testing::Test {
protected:
    winseam::ResolverScript m_resolver{{{kHost, {"127.0.0.1"}}}};
};

bool IsOpen(SOCKET s) {
    return fcntl(static_cast<int>(s), F_GETFD) != -1;
}

// What a throwing statement threw, as text ("" when it threw nothing).
template <class F> std::string Thrown(F statement) {
    try {
        statement();
    } catch (const char* text) {
        return std::string("char*: ") + text;
    } catch (const std::string& text) {
        return "string: " + text;
    }
    return "";
}

TEST_F(SocketLayer, ALineEndsAtItsLineFeedAndTheClosedConnectionGivesNothing) {
    struct Case {
        const char* sent;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"abc\r\n", {"abc\r\n", ""}},
        {"abc", {"abc", ""}},
        {"one\ntwo\n\nlast", {"one\n", "two\n", "\n", "last", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        LoopbackServer server(LoopbackScript{.reply = c.sent, .requestEnd = ""});
        SocketClient client(kHost, server.Port());
        for (const std::string& line : c.lines)
            EXPECT_EQ(client.ReceiveLine(), line);
    }
}

TEST_F(SocketLayer, AnEndlessLineIsTakenInPiecesOfTheLongestLength) {
    LoopbackServer server(LoopbackScript{.reply = std::string(25, 'x') + "\n", .requestEnd = ""});
    SocketClient client(kHost, server.Port());
    EXPECT_EQ(client.ReceiveLine(10), std::string(10, 'x'));
    EXPECT_EQ(client.ReceiveLine(10), std::string(10, 'x'));
    EXPECT_EQ(client.ReceiveLine(10), "xxxxx\n");
}

TEST_F(SocketLayer, TheRequestGoesOutAsLinesEndedByALineFeedOnly) {
    LoopbackServer server("HTTP/1.0 200 OK\r\n");
    {
        SocketClient client(kHost, server.Port());
        client.SendLine("GET /a HTTP/1.0");
        EXPECT_EQ(client.SendBytes("Host: x\n"), 8);
        client.SendLine("");
        EXPECT_EQ(client.ReceiveLine(), "HTTP/1.0 200 OK\r\n");
    }
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"GET /a HTTP/1.0\nHost: x\n\n"});
}

TEST_F(SocketLayer, ReceiveBytesTakesWhatHasArrivedWithoutWaiting) {
    LoopbackServer server(LoopbackScript{.reply = "12345", .requestEnd = "", .holdOpen = true});
    SocketClient client(kHost, server.Port());
    SocketReadSet arrived(client, nullptr, 0);
    ASSERT_TRUE(arrived.IsReadable(client));
    EXPECT_EQ(client.ReceiveBytes(), "12345"); // one segment on the loopback
    EXPECT_EQ(client.ReceiveBytes(), "");      // the peer stays silent: nothing, and no wait
}

TEST_F(SocketLayer, CopiesShareTheHandleAndTheLastOneClosesItAndEndsWinSock) {
    SOCKET handle;
    {
        auto first = std::make_unique<Socket>();
        handle = first->Handle();
        Socket second(*first);
        EXPECT_EQ(winseam::WinSockStarts(), 1);
        first.reset();
        EXPECT_TRUE(IsOpen(handle));
        EXPECT_EQ(second.Handle(), handle);
    }
    EXPECT_FALSE(IsOpen(handle));
    EXPECT_EQ(winseam::WinSockStarts(), 0);
}

TEST_F(SocketLayer, AssigningClosesTheTargetsHandleWhenItWasItsOnlyUser) {
    Socket target, source, alsoSource;
    const SOCKET old = target.Handle();
    alsoSource = source;
    target = source;
    EXPECT_FALSE(IsOpen(old));
    EXPECT_EQ(target.Handle(), source.Handle());
    target = target;
    EXPECT_TRUE(IsOpen(source.Handle()));
}

TEST_F(SocketLayer, ASocketClosedByCloseIsNotClosedAgainWhenItsNumberIsTakenMeanwhile) {
    auto closed = std::make_unique<Socket>();
    Socket copy(*closed);
    const SOCKET number = closed->Handle();
    closed->Close();
    EXPECT_EQ(copy.Handle(), INVALID_SOCKET);
    Socket newcomer; // takes the lowest free number, the one just closed
    ASSERT_EQ(newcomer.Handle(), number);
    closed.reset();
    copy.Close();
    EXPECT_TRUE(IsOpen(newcomer.Handle()));
}

TEST_F(SocketLayer, SocketsMadeAndEndedOnManyThreadsAtOnceCountWinSockRight) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                try {
                    Socket a;
                    Socket b(a);
                    if (a.Handle() == INVALID_SOCKET) ++failures;
                } catch (...) {
                    ++failures;
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(winseam::WinSockStarts(), 0);
}

TEST_F(SocketLayer, TheLayersFailuresThrowItsTexts) {
    struct Case {
        winseam::SocketFailures failures;
        std::string thrown;
    };
    const Case cases[] = {
        {{.startup = WSASYSNOTREADY}, "char*: Could not start WSA"},
        {{.socket = WSAEMFILE}, "char*: INVALID_SOCKET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrown);
        winseam::SocketFaults faults(c.failures);
        EXPECT_EQ(Thrown([] { Socket s; }), c.thrown);
        EXPECT_EQ(winseam::WinSockStarts(), 0);
    }
    Socket s;
    winseam::SocketFaults faults({.select = WSAENETDOWN});
    EXPECT_EQ(Thrown([&] { SocketReadSet set(s, nullptr, 1); }), "char*: Error in select");
}

TEST_F(SocketLayer, AClientThatCannotConnectThrowsTheSystemsText) {
    RefusingPort refusing;
    struct Case {
        const char* host;
        int port;
        std::string thrown;
    };
    const Case cases[] = {
        {"unknown.test", refusing.Port(), "string: No such host is known."},
        {kHost, refusing.Port(),
         "string: No connection could be made because the target machine actively refused it."},
        {kHost, 65536, "string: An invalid argument was supplied."},
        {kHost, -1, "string: An invalid argument was supplied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host + std::string(":") + std::to_string(c.port));
        EXPECT_EQ(Thrown([&] { SocketClient client(c.host, c.port); }), c.thrown);
        EXPECT_EQ(winseam::WinSockStarts(), 0);
    }
}

TEST_F(SocketLayer, AReceiveGivesUpOnASilentPeerAfterTheTimeout) {
    LoopbackServer server(LoopbackScript{.reply = "half", .requestEnd = "", .holdOpen = true});
    SocketClient client(kHost, server.Port(), 50);
    EXPECT_EQ(client.ReceiveLine(), ""); // what had arrived is dropped
}

// A listener whose queue is full: the system drops further connection requests, so a connect
// to it waits until it gives up.
class FullListener {
public:
    FullListener() : m_server(0, 0, 0) {
        sockaddr_in address{};
        int length = sizeof address;
        getsockname(m_server.Handle(), reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_waiting = std::make_unique<SocketClient>(kHost, m_port);
    }
    int Port() const { return m_port; }

private:
    SocketServer m_server;
    int m_port = 0;
    std::unique_ptr<SocketClient> m_waiting;
};

TEST_F(SocketLayer, AConnectThatTakesTooLongGivesUp) {
    FullListener full;
    EXPECT_EQ(Thrown([&] { SocketClient client(kHost, full.Port(), 100); }),
              "string: A connection attempt failed because the connected party did not properly "
              "respond after a period of time, or established connection failed because "
              "connected host has failed to respond.");
}

TEST_F(SocketLayer, AStopEndsAConnectAndAReceiveThatWaitAndRefusesANewSocket) {
    FullListener full;
    SocketStop connecting;
    auto connect = std::async(std::launch::async, [&] {
        return Thrown([&] { SocketClient client(kHost, full.Port(), 60000, &connecting); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    connecting.Stop();
    EXPECT_EQ(connect.get(),
              "string: A blocking operation was interrupted by a call to WSACancelBlockingCall.");

    LoopbackServer server(LoopbackScript{.reply = "", .requestEnd = "", .holdOpen = true});
    SocketStop receiving;
    SocketClient client(kHost, server.Port(), 60000, &receiving);
    auto receive = std::async(std::launch::async, [&] { return client.ReceiveLine(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    receiving.Stop();
    EXPECT_EQ(receive.get(), "");

    EXPECT_EQ(Thrown([&] { SocketClient again(kHost, server.Port(), 60000, &receiving); }),
              "string: A blocking operation was interrupted by a call to WSACancelBlockingCall.");
}

TEST_F(SocketLayer, ANonBlockingServerWithoutAConnectionAcceptsNothing) {
    SocketServer server(0, 1, 1);
    EXPECT_EQ(server.Accept(), nullptr);
    sockaddr_in address{};
    int length = sizeof address;
    ASSERT_EQ(getsockname(server.Handle(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    SocketClient client(kHost, ntohs(address.sin_port));
    SocketReadSet ready(server, &client, 0);
    EXPECT_TRUE(ready.IsReadable(server));
    EXPECT_FALSE(ready.IsReadable(client));
    std::unique_ptr<Socket> accepted(server.Accept());
    ASSERT_NE(accepted, nullptr);
    accepted->SendLine("hi");
    SocketReadSet now(client, &client, 0);
    EXPECT_EQ(now.fd_count, 1u);
    EXPECT_EQ(client.ReceiveLine(), "hi\n");
    SocketReadSet after(client, nullptr, 1);
    EXPECT_FALSE(after.IsReadable(client));
}

TEST_F(SocketLayer, AServerThatCannotBindThrows) {
    SocketServer first(0, 1, 0);
    sockaddr_in address{};
    int length = sizeof address;
    ASSERT_EQ(getsockname(first.Handle(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    EXPECT_EQ(Thrown([&] { SocketServer second(ntohs(address.sin_port), 1, 0); }),
              "char*: INVALID_SOCKET");
    EXPECT_EQ(Thrown([] { SocketServer none(70000, 1, 0); }), "char*: INVALID_SOCKET");
}

} // namespace
