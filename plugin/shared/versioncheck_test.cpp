/*
 * Tests the whole check against a loopback server, with the registry, name resolution and shell
 * replaced by the fixture's seams. The tests that run a check name its server through
 * ServerOverride and compare what it leaves: the request received, the notice shown or the trace
 * lines. RunCheck calls the thread procedure on a std::thread without a stop state and closes the
 * notice by a click; the stop tests go through StartVersionCheck and StopVersionChecks instead.
 * The settings tests call ReadVersionServer directly. An override must outlive its check, since
 * the check's thread reads the environment itself.
 */
#include "versioncheck.h"

#include "dialogresources.h"
#include "heldresolver.h"
#include "loopbackserver.h"
#include "ovregistry.h"
#include "resource.h"
#include "testlocale.h"
#include "testtrace.h"
#include "testwindows.h"
#include "windriver.h"
#include "winseam_registry.h"
#include "winseam_shell.h"
#include "winseam_sockets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The version server's name in the tests, known only to the resolver's seam.
constexpr const char* kServer = "versions.test";
constexpr const char* kDefaultAddress = "http://localhost/";
// The empty line at the end closes the request's header. Line ends are bare line feeds, which is
// what the client sends.
constexpr const char* kRequest = "GET /rovaplankitversion.txt HTTP/1.0\nHost: versions.test\n\n";
// Ends with the blank line that separates header and body, so a test appends just the version and
// the address.
const std::string kHeader = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// The environment's server for the object's lifetime (CTest sets one for every test).
class ServerOverride {
public:
    explicit ServerOverride(const std::string& value) {
        const char* before = std::getenv("OV_VERSION_SERVER");
        m_had = before != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (m_had) m_before = before;
        setenv("OV_VERSION_SERVER", value.c_str(), 1);
    }
    ~ServerOverride() {
        // A variable that was not set is removed again, not left behind as an empty one.
        m_had ? setenv("OV_VERSION_SERVER", m_before.c_str(), 1) : unsetenv("OV_VERSION_SERVER");
    }
    ServerOverride(const ServerOverride&) = delete;
    ServerOverride& operator=(const ServerOverride&) = delete;

private:
    bool m_had = false;
    std::string m_before;
};

std::string At(int port) {
    return std::string(kServer) + ":" + std::to_string(port);
}

// What one run of RunCheck left behind. Without a notice the snapshot stays empty and the cursor
// null.
struct CheckRun {
    bool noticed = false;
    std::string snapshot;     // of the notice
    HCURSOR cursor = nullptr; // shown over the link when it was clicked
    std::vector<std::string> requests;
};

class VersionCheck : public testing::Test {
protected:
    // One check on a thread of its own, with a decimal comma in its locale, against the
    // server; a notice that appears is read, its link clicked when told, and closed.
    CheckRun RunCheck(LoopbackServer& server, bool clickLink = false) {
        // Stays in force until the worker has been joined, because the check reads the variable on
        // that thread.
        ServerOverride target(At(server.Port()));
        std::atomic<bool> done{false};
        std::thread worker([&] {
            // Under this locale a version parsed with the locale's decimal sign would stop at the
            // point of 9.5.
            ScopedCommaLocale comma;
            // With a null stop state StopVersionChecks cannot reach this run; a notice has to be
            // closed by the click below.
            CheckRovaPlankitVersionThread(nullptr);
            done = true;
        });
        CheckRun run;
        // Longer than one receive timeout of the check, so a single stalled receive does not end
        // the search for the notice early.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            // A short wait per round, so that the loop soon sees done when the check ends without
            // a notice.
            HWND notice = windriver::FindDialog(IDD_NEW_VERSION, 20);
            if (!notice) continue;
            run.noticed = true;
            run.snapshot = windriver::Snapshot(notice);
            if (clickLink) {
                EXPECT_TRUE(windriver::Click(notice, IDC_DOWNLOAD_LINK));
                // Read right after the click, while the notice is still open; the click on OK
                // below closes it.
                run.cursor = GetCursor();
            }
            EXPECT_TRUE(windriver::Click(notice, IDOK));
            break;
        }
        // The check has ended after this, so the requests read next are complete.
        worker.join();
        run.requests = server.Requests();
        return run;
    }
    static std::string LinkLine(const std::string& address) {
        return std::to_string(IDC_DOWNLOAD_LINK) + " static \"" + address + "\"";
    }

    winseam::RegistryInMemory m_registry;
    // Just the tests' server name resolves, to the loopback address; another name such as
    // unknown.test fails as an unknown host.
    winseam::ResolverScript m_resolver{{{kServer, {"127.0.0.1"}}}};
    winseam::ShellScript m_shell;
    TestResources m_resources{SharedDialogs(), SharedCursors()};
    TraceLines m_trace;
};

TEST_F(VersionCheck, TheRequestIsTheHttpExchangeWithLineFeedsOnly) {
    // 0.1 is below the module's version, so the run ends without a notice and the request is what
    // matters.
    LoopbackServer server(kHeader + "0.1\r\n");
    const CheckRun run = RunCheck(server);
    EXPECT_EQ(run.requests, std::vector<std::string>{kRequest});
    EXPECT_FALSE(run.noticed);
}

TEST_F(VersionCheck, TheReplyDecidesWhetherTheNoticeAppearsAndWithWhichLink) {
    // True in a build whose own version is 1.0. The served 1.01 is newer than that; in a build
    // with another version the same reply is expected to give no notice.
    const bool first = std::string(ModuleVersion()) == "1.0";
    struct Case {
        const char* name;
        LoopbackScript script;
        bool noticed;
        const char* link;
    };
    // Without the blank line the 9.5 counts as part of the header and is not taken as a version.
    // The endless line is 4 << 20, or 4194304, characters without a line end, far more than a
    // version needs. 1e999 read as a floating-point number would overflow to infinity and beat
    // every version, so it must be refused as a number. An address that is not accepted does not
    // suppress the notice; the default address takes its place.
    const Case cases[] = {
        {"newer",
         {.reply = kHeader + "9.5\r\nhttps://example.invalid/get\r\n"},
         true,
         "https://example.invalid/get"},
        {"newer than the first module only",
         {.reply = kHeader + "1.01\r\nhttp://a.invalid/\r\n"},
         first,
         "http://a.invalid/"},
        {"equal", {.reply = kHeader + ModuleVersion() + "\r\nhttp://a.invalid/\r\n"}, false, ""},
        {"older", {.reply = kHeader + "0.9\r\nhttp://a.invalid/\r\n"}, false, ""},
        {"no empty line", {.reply = "HTTP/1.0 200 OK\r\n9.5\r\nhttp://a.invalid/\r\n"}, false, ""},
        {"no second line", {.reply = kHeader + "9.5\r\n"}, true, kDefaultAddress},
        {"garbage",
         {.reply = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\n\n\xff\xfe"},
         false,
         ""},
        {"an immediate close", {.reply = "", .requestEnd = ""}, false, ""},
        {"an endless line", {.reply = std::string(4 << 20, 'x')}, false, ""},
        {"a hostile address",
         {.reply = kHeader + "9.5\r\nfile:///etc/passwd\r\n"},
         true,
         kDefaultAddress},
        {"an address with controls",
         {.reply = kHeader + "9.5\r\nhttp://a.invalid/\x1b[2J\r\n"},
         true,
         kDefaultAddress},
        {"a number that atof would take",
         {.reply = kHeader + "1e999\r\nhttp://a.invalid/\r\n"},
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own for each case, since the script is fixed when it is made and the
        // requests it records belong to one run.
        LoopbackServer server(c.script);
        const CheckRun run = RunCheck(server);
        EXPECT_EQ(run.noticed, c.noticed);
        // Without a notice there is no snapshot to search, and the link in the case is unused.
        if (c.noticed) {
            EXPECT_NE(run.snapshot.find("dialog \"ROVA plankit\""), std::string::npos);
            EXPECT_NE(run.snapshot.find(LinkLine(c.link)), std::string::npos) << run.snapshot;
        }
        // Holds for the failing cases too: the procedure catches what the exchange throws and
        // still writes its end line.
        EXPECT_EQ(m_trace.Lines().back(), "CheckRovaPlankitVersionThread end");
        // The fixture's trace spans all cases; without this, the last line of an earlier run could
        // satisfy the check of the next.
        m_trace.Clear();
    }
    // No case clicked the link, so showing an address must not have opened it.
    EXPECT_TRUE(m_shell.Calls().empty());
}

TEST_F(VersionCheck, TheLinkOpensTheAddressThroughTheShellUnderTheHandCursor) {
    // The query part, with its question mark and equals sign, must reach both the notice and the
    // shell unchanged.
    LoopbackServer server(kHeader + "9.5\r\nhttps://example.invalid/setup?v=9.5\r\n");
    const CheckRun run = RunCheck(server, true);
    ASSERT_TRUE(run.noticed);
    // An assertion that ends the test, because the lines below index the first call.
    ASSERT_EQ(m_shell.Calls().size(), 1u);
    EXPECT_EQ(m_shell.Calls()[0].verb, "open");
    EXPECT_EQ(m_shell.Calls()[0].file, "https://example.invalid/setup?v=9.5");
    EXPECT_EQ(m_shell.Calls()[0].show, SW_SHOWNORMAL);
    // The cursor of the first module that holds it: these tables, unless a module that an
    // earlier test could not unmap in time still holds the same resources.
    const HINSTANCE holder = AfxFindResourceHandle(MAKEINTRESOURCE(IDC_HAND_CURSOR), RT_CURSOR);
    EXPECT_NE(holder, nullptr);
    EXPECT_EQ(run.cursor, LoadCursor(holder, MAKEINTRESOURCE(IDC_HAND_CURSOR)));
    EXPECT_NE(run.cursor, nullptr);
    // The reply's header lines are absent from the trace. A body line is traced with its line feed
    // but without the carriage return the server sent.
    EXPECT_EQ(m_trace.Lines(),
              (std::vector<std::string>{"CheckRovaPlankitVersionThread start", "Line: 9.5\n",
                                        "Line: https://example.invalid/setup?v=9.5\n",
                                        "Neue Version von ROVA plankit!",
                                        "CheckRovaPlankitVersionThread end"}));
}

TEST_F(VersionCheck, AServerThatCannotBeReachedGivesTheStartOneExceptionAndTheEnd) {
    RefusingPort refusing;
    struct Case {
        std::string server;
        const char* exception;
    };
    // The first two cases fail in the socket layer, at the connection and at the name. The third
    // is refused as a setting before any connection is tried, and reaches the same handler because
    // the procedure throws the error text as a std::string.
    const Case cases[] = {
        {At(refusing.Port()), "CheckRovaPlankitVersionThread exception2 No connection could be "
                              "made because the target machine actively refused it."},
        {"unknown.test:80", "CheckRovaPlankitVersionThread exception2 No such host is known."},
        {"versions.test:0",
         "CheckRovaPlankitVersionThread exception2 version server setting OV_VERSION_SERVER "
         "refused: \"versions.test:0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        ServerOverride target(c.server);
        // Called on the test's own thread: every case fails before a version arrives, so no modal
        // notice can block it.
        CheckRovaPlankitVersionThread(nullptr);
        EXPECT_EQ(m_trace.Lines(),
                  (std::vector<std::string>{"CheckRovaPlankitVersionThread start", c.exception,
                                            "CheckRovaPlankitVersionThread end"}));
        m_trace.Clear();
    }
}

TEST_F(VersionCheck, TheServerAndTheDefaultAddressAreSettingsThatTheEnvironmentOverrides) {
    // Spelled out again instead of shared with the code, so that a changed key shows up here.
    const LPCWSTR key = u"Software\\VARN AG Varnwerk\\OVRASCOPE 10";
    VersionServer server;
    std::string error;
    // The registry is still empty, so this gives the built-in defaults.
    ASSERT_TRUE(ReadVersionServer(nullptr, server, error));
    EXPECT_EQ(server.host, "localhost");
    EXPECT_EQ(server.port, 80);
    EXPECT_EQ(server.defaultAddress, kDefaultAddress);

    CRegistry registry;
    ASSERT_TRUE(registry.WriteString(key, u"VersionServerHost", u"versions.example.invalid"));
    ASSERT_TRUE(registry.WriteDWord(key, u"VersionServerPort", 8080));
    ASSERT_TRUE(registry.WriteString(key, u"DownloadAddress", u"https://example.invalid/"));
    // An empty override counts as none, so the values just written to the registry come through.
    ASSERT_TRUE(ReadVersionServer("", server, error));
    EXPECT_EQ(server.host, "versions.example.invalid");
    EXPECT_EQ(server.port, 8080);
    EXPECT_EQ(server.defaultAddress, "https://example.invalid/");
    struct Override {
        const char* text;
        const char* host;
        int port;
    };
    // The first override has no port and keeps the registry's 8080; the second replaces it with
    // 65535, the highest port allowed.
    for (const Override& o : {Override{"mirror.invalid", "mirror.invalid", 8080},
                              Override{"127.0.0.1:65535", "127.0.0.1", 65535}}) {
        SCOPED_TRACE(o.text);
        VersionServer overridden;
        ASSERT_TRUE(ReadVersionServer(o.text, overridden, error));
        EXPECT_EQ(overridden.host, o.host);
        EXPECT_EQ(overridden.port, o.port);
    }
}

TEST_F(VersionCheck, ASettingThatIsNoneIsRefusedWithItsName) {
    const LPCWSTR key = u"Software\\VARN AG Varnwerk\\OVRASCOPE 10";
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda without captures converts to. The override
        // cases write nothing to the registry.
        void (*write)(CRegistry&, LPCWSTR);
        const char* override;
        const char* error;
    };
    // A refused port is reported with empty quotes because its value is not passed on. The host
    // given as a number is reported as localhost, the default that stayed in place. In the last
    // case the control character appears escaped as \x1B in the message.
    const Case cases[] = {
        {"a port as text",
         [](CRegistry& r, LPCWSTR k) { r.WriteString(k, u"VersionServerPort", u"80"); }, nullptr,
         "version server setting VersionServerPort refused: \"\""},
        {"port 0", [](CRegistry& r, LPCWSTR k) { r.WriteDWord(k, u"VersionServerPort", 0); },
         nullptr, "version server setting VersionServerPort refused: \"\""},
        {"an empty host",
         [](CRegistry& r, LPCWSTR k) { r.WriteString(k, u"VersionServerHost", u""); }, nullptr,
         "version server setting VersionServerHost refused: \"\""},
        {"a host with a blank",
         [](CRegistry& r, LPCWSTR k) { r.WriteString(k, u"VersionServerHost", u"a b"); }, nullptr,
         "version server setting VersionServerHost refused: \"a b\""},
        {"a host as a number",
         [](CRegistry& r, LPCWSTR k) { r.WriteDWord(k, u"VersionServerHost", 1); }, nullptr,
         "version server setting VersionServerHost refused: \"localhost\""},
        {"an address that is no web address",
         [](CRegistry& r, LPCWSTR k) { r.WriteString(k, u"DownloadAddress", u"file:///x"); },
         nullptr, "version server setting DownloadAddress refused: \"file:///x\""},
        {"an override port of letters", [](CRegistry&, LPCWSTR) {}, "host:http",
         "version server setting OV_VERSION_SERVER refused: \"host:http\""},
        {"an override port too large", [](CRegistry&, LPCWSTR) {}, "host:65536",
         "version server setting OV_VERSION_SERVER refused: \"host:65536\""},
        {"an override port cut short", [](CRegistry&, LPCWSTR) {}, "host:80x",
         "version server setting OV_VERSION_SERVER refused: \"host:80x\""},
        {"an override without a host", [](CRegistry&, LPCWSTR) {}, ":80",
         "version server setting OV_VERSION_SERVER refused: \":80\""},
        {"an override with a control", [](CRegistry&, LPCWSTR) {}, "host\x1b:80",
         "version server setting OV_VERSION_SERVER refused: \"host\\x1B:80\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty registry; a bad value left by an earlier case could
        // otherwise be refused first and hide the one meant.
        winseam::RegistryInMemory fresh;
        CRegistry registry;
        c.write(registry, key);
        VersionServer server;
        std::string error;
        EXPECT_FALSE(ReadVersionServer(c.override, server, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(server.host, "localhost"); // untouched
    }
}

TEST_F(VersionCheck, AStopWhileTheServerStallsEndsTheCheckAtOnce) {
    // The server sends nothing and keeps the connection open far longer than the test needs, so
    // the check stays in its first receive.
    LoopbackServer server(LoopbackScript{.reply = "", .holdOpen = true, .lifetimeMs = 60000});
    ServerOverride target(At(server.Port()));
    ASSERT_TRUE(StartVersionCheck());
    // Once the request has arrived the check is past connecting, so the stop meets it waiting for
    // the reply.
    ASSERT_TRUE(server.WaitForRequests(1, 10000));
    // The bound is shorter than the check's own receive timeout: only waking it ends it in time.
    static_assert(kVersionCheckStopMs < kVersionCheckTimeoutMs);
    EXPECT_TRUE(StopVersionChecks());
    // There is no exception line: the stopped receive returns an empty line, Ask leaves its loop,
    // and a reply without a version is not newer.
    EXPECT_EQ(m_trace.Lines(), (std::vector<std::string>{"CheckRovaPlankitVersionThread start",
                                                         "CheckRovaPlankitVersionThread end"}));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kRequest});
}

TEST_F(VersionCheck, AStopClosesAnOpenNotice) {
    LoopbackServer server(kHeader + "9.5\r\nhttp://a.invalid/\r\n");
    ServerOverride target(At(server.Port()));
    ASSERT_TRUE(StartVersionCheck());
    // Waits for the open notice, so that the stop has to close a window and not merely a
    // connection.
    ASSERT_NE(windriver::FindDialog(IDD_NEW_VERSION, 10000), nullptr);
    EXPECT_TRUE(StopVersionChecks());
    // Looks for the window itself, beyond the thread's end that the line above reports.
    EXPECT_EQ(windriver::FindDialog(IDD_NEW_VERSION), nullptr);
    EXPECT_EQ(m_trace.Lines().back(), "CheckRovaPlankitVersionThread end");
    EXPECT_TRUE(m_shell.Calls().empty());
}

TEST_F(VersionCheck, AThreadThatOutlivesTheBoundStaysKnownUntilItHasEnded) {
    // Holds the name lookup until Release, at a point where shutting down a connection has nothing
    // to act on.
    HeldResolver slow({"127.0.0.1"});
    RefusingPort refusing;
    ServerOverride target(At(refusing.Port()));
    ASSERT_TRUE(StartVersionCheck());
    // Without this the stop could come before the lookup began, and the thread might end within
    // the short bound.
    slow.WaitUntilAsked();
    // A resolver that does not answer cannot be woken.
    EXPECT_FALSE(StopVersionChecks(20));
    slow.Release();
    // The first call left the check in the list, so this one finds it again and waits for the same
    // thread.
    EXPECT_TRUE(StopVersionChecks(10000));
    // The port would refuse a connection, yet the trace names an interruption: the stop made
    // during the lookup takes effect before the check gets as far as being refused.
    EXPECT_EQ(
        m_trace.Lines(),
        (std::vector<std::string>{
            "CheckRovaPlankitVersionThread start",
            "CheckRovaPlankitVersionThread exception2 A blocking operation was interrupted by "
            "a call to WSACancelBlockingCall.",
            "CheckRovaPlankitVersionThread end"}));
}

} // namespace
