/*
 * These tests run against the real process-wide state: the queue, the master pointer, the debug
 * logger and its path. The fixture resets that state before and after each of its tests and points
 * the log file into a private directory, so that no test depends on another. Recording loggers
 * capture what a master passes on, while the file tests read back what the debug logger appended.
 * The template tests do without the fixture, as they expand text directly and queue nothing.
 */
#include "ovlogger.h"

#include "winseam_debug.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A logger that records what it receives.
class RecordingLogger : public OvLogger {
public:
    // `result` is what Write returns and `query` is the answer to both queries, so a test can
    // steer how the master combines them.
    explicit RecordingLogger(int level, int result = 0, int query = 0)
        : OvLogger(level), m_result(result), m_query(query) {}

    int FirstQuery() override {
        ++firstQueries;
        return m_query;
    }
    int SecondQuery() override {
        ++secondQueries;
        return m_query;
    }
    int Write(int level, const String& text) override {
        levels.push_back(level);
        texts.push_back(text.GetText());
        return m_result;
    }

    // Both vectors grow by one in each Write, so the same index in each belongs to the same
    // message.
    std::vector<int> levels;
    std::vector<std::string> texts;
    int firstQueries = 0;
    int secondQueries = 0;

private:
    int m_result;
    int m_query;
};

// Empties the process-wide queue: any OvLog call with a master set passes
// every queued message on.
void DrainQueue() {
    // The temporary master has no loggers, so whatever it is passed is discarded. The previous
    // pointer is put back before `drain` is destroyed.
    OvMasterLogger* previous = OvApplicationLogger::GetMasterLogger();
    OvMasterLogger drain;
    OvApplicationLogger::SetMasterLogger(&drain);
    // Setting a master passes nothing on by itself, so a call is needed to start it; this message
    // leaves the queue with the others.
    OvLog(9, "drain");
    OvApplicationLogger::SetMasterLogger(previous);
}

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before setenv or unsetenv runs, since the pointer from getenv
        // may not survive them. An empty m_old means the variable was unset, which differs from
        // set to an empty string.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Every test starts without a master, without a debug logger, with an empty
// queue and a private directory for log files, and leaves it so.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the master first makes null the value that DrainQueue restores.
        OvApplicationLogger::SetMasterLogger(nullptr);
        DrainQueue();
        ASSERT_FALSE(temp.Path().empty());
        OvOvraDebugLogger::SetLogFilePath(String((dir / "debug.log").c_str()));
    }
    void TearDown() override {
        if (IsOvraDebugLoggerInstalled()) {
            OvMasterLogger cleanup;
            OvApplicationLogger::SetMasterLogger(&cleanup);
            UninstallOvraDebugLogger();
        }
        // This must come before DrainQueue, which would otherwise save and restore a pointer to a
        // master that no longer exists.
        OvApplicationLogger::SetMasterLogger(nullptr);
        DrainQueue();
        OvOvraDebugLogger::SetLogFilePath(String());
    }

    TempDir temp;
    // Must stay declared after `temp`: members are initialised in order of declaration, and this
    // one reads temp.Path().
    const fs::path dir = temp.Path();
};

TEST_F(LoggerTest, WithoutMasterQueuesAndTracesTextUnchanged) {
    // Percent signs would be taken as conversions if the text were used as a format, and $day
    // would change if the trace went through the template.
    const char* texts[] = {"plain", "100% of %s and %d %n", "$day stays"};
    winseam::DebugCapture capture;
    std::string expected;
    int n = 0;
    for (const char* text : texts) {
        EXPECT_EQ(OvLog(3, text), ++n) << "the queue grows by one per call";
        expected += text;
    }
    // The expected text is the plain concatenation, so a line break or prefix added to the trace
    // would fail here.
    EXPECT_EQ(capture.Text(), expected);
    EXPECT_EQ(capture.Calls(), 3);
}

TEST_F(LoggerTest, MessagesReachLoggersWhoseLevelIsAtLeastTheMessageLevel) {
    // Level 4 misses the level 3 logger because 3 >= 4 is false, level 3 just reaches it, and
    // level 5 reaches neither.
    struct Case {
        int level;
        bool toLevel3;
        bool toLevel4;
    } cases[] = {{4, false, true}, {2, true, true}, {3, true, true}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OvMasterLogger master;
        master.SetTemplate("$mesg");
        RecordingLogger three(3), four(4);
        master.Register(&three);
        master.Register(&four);
        OvApplicationLogger::SetMasterLogger(&master);
        // The result is 0 even for level 5: a message that no logger accepts still leaves the
        // queue and is not kept for later.
        EXPECT_EQ(OvLog(c.level, "message"), 0);
        EXPECT_EQ(three.texts.size(), c.toLevel3 ? 1u : 0u);
        EXPECT_EQ(four.texts.size(), c.toLevel4 ? 1u : 0u);
        // Without a delivered message `levels` is empty and must not be indexed.
        if (c.toLevel4) {
            EXPECT_EQ(four.levels[0], c.level);
        }
        // `master` ends with this round of the loop, so the shared pointer must be cleared first.
        OvApplicationLogger::SetMasterLogger(nullptr);
    }
}

TEST_F(LoggerTest, LogResultIsOneWhenAnyLoggerReturnedNonZero) {
    struct Case {
        // A result of 7 comes out as 1, so Log reports a flag and not the logger's own value; with
        // 1 then 0, the later zero does not clear it.
        int first, second, expected;
    } cases[] = {{0, 0, 0}, {0, 7, 1}, {1, 0, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        OvMasterLogger master;
        RecordingLogger a(3, c.first), b(3, c.second);
        master.Register(&a);
        master.Register(&b);
        EXPECT_EQ(master.Log(1, "x"), c.expected);
        EXPECT_EQ(a.texts.size() + b.texts.size(), 2u) << "every logger is asked";
    }
}

TEST_F(LoggerTest, QueuedMessagesReachANewMasterInOrderWithTheNextMessage) {
    // With no master set, the return value is the length of the queue, here 1 and then 2.
    EXPECT_EQ(OvLog(1, "first"), 1);
    EXPECT_EQ(OvLog(2, "second"), 2);
    OvMasterLogger master;
    master.SetTemplate("<$mesg>");
    RecordingLogger logger(9);
    master.Register(&logger);
    OvApplicationLogger::SetMasterLogger(&master);
    EXPECT_TRUE(logger.texts.empty()) << "setting the master flushes nothing by itself";
    // "third" joins the queue behind the two waiting messages and the same call passes on all
    // three, which leaves 0.
    EXPECT_EQ(OvLog(3, "third"), 0);
    EXPECT_EQ(logger.texts, (std::vector<std::string>{"<first>", "<second>", "<third>"}));
    EXPECT_EQ(logger.levels, (std::vector<int>{1, 2, 3}));
}

// A logger that logs again from inside Write must not see a message twice.
class ReentrantLogger : public RecordingLogger {
public:
    ReentrantLogger() : RecordingLogger(9) {}
    int Write(int level, const String& text) override {
        RecordingLogger::Write(level, text);
        // Only the first message triggers a nested call; without this condition each nested
        // message would log another without end.
        if (texts.size() == 1) OvLog(1, "nested");
        return 0;
    }
};

TEST_F(LoggerTest, LoggingFromInsideAWriteDeliversEachMessageOnce) {
    OvLog(1, "queued");
    OvMasterLogger master;
    master.SetTemplate("$mesg");
    ReentrantLogger logger;
    master.Register(&logger);
    OvApplicationLogger::SetMasterLogger(&master);
    // The outer call takes out "queued", whose Write adds "nested" behind "now". The nested call
    // then delivers both, and the outer loop finds the queue empty and returns 0.
    EXPECT_EQ(OvLog(1, "now"), 0);
    // The nested message joins the queue behind "now".
    EXPECT_EQ(logger.texts, (std::vector<std::string>{"queued", "now", "nested"}));
}

TEST_F(LoggerTest, RegisterKeepsDuplicatesAndUnregisterTakesTheFirstOnly) {
    OvMasterLogger master;
    master.SetTemplate("$mesg");
    RecordingLogger a(3), b(3), stranger(3);
    master.Register(&a);
    master.Register(&b);
    master.Register(&a);
    master.Log(1, "one");
    EXPECT_EQ(a.texts.size(), 2u);
    // Unregistering a logger that was never registered leaves all three references in place.
    master.Unregister(&stranger);
    EXPECT_EQ(master.GetLoggers().Count(), 3);
    master.Unregister(&a);
    ASSERT_EQ(master.GetLoggers().Count(), 2);
    EXPECT_EQ(master.GetLoggers().First()->GetLogger(), &b) << "the first reference went";
    master.Log(1, "two");
    // `a` received "one" twice and "two" once through its remaining reference, which makes 3; `b`
    // received each once.
    EXPECT_EQ(a.texts.size(), 3u);
    EXPECT_EQ(b.texts.size(), 2u);
}

TEST_F(LoggerTest, QueriesAreCombinedWithOrAndAskEveryLogger) {
    OvLogger base;
    EXPECT_EQ(base.FirstQuery(), 0);
    EXPECT_EQ(base.SecondQuery(), 0);
    EXPECT_EQ(base.GetLevel(), 3);
    EXPECT_EQ(base.Write(1, "x"), 0);

    OvMasterLogger master;
    EXPECT_EQ(master.GetLevel(), 3);
    EXPECT_EQ(master.FirstQuery(), 0) << "no loggers";
    // The logger that says yes is registered first, so a loop that stopped at the first yes would
    // leave the counters of `no` at 0.
    RecordingLogger yes(3, 0, 1), no(3, 0, 0);
    master.Register(&yes);
    master.Register(&no);
    EXPECT_EQ(master.FirstQuery(), 1);
    EXPECT_EQ(master.SecondQuery(), 1);
    EXPECT_EQ(no.firstQueries, 1) << "asked although an earlier logger said yes";
    EXPECT_EQ(no.secondQueries, 1);
    master.Unregister(&yes);
    EXPECT_EQ(master.FirstQuery(), 0);
}

// Takes the year and month as people write them and converts them to the offsets of std::tm: 2024
// and 3 become 124 and 2.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(LoggerTemplate, ReplacesEveryPlaceholderButLeavesThoseInTheMessage) {
    String templ("$day.$month.$year $hour24:$minute:$second $hour12 $ampm [$mesg] $day");
    // $day stands at both ends of the template to show that each occurrence is replaced. The
    // message brings its own $day and $mesg, which must survive because the text goes in last and
    // is not scanned again.
    OvMasterLogger::ExpandTemplate(templ, "keep $day and $mesg", LocalTime(2024, 3, 5, 7, 8, 9));
    EXPECT_STREQ(templ.GetText(), "05.03.2024 07:08:09 07 AM [keep $day and $mesg] 05");
}

TEST(LoggerTemplate, TwelveHourClock) {
    struct Case {
        int hour, minute;
        // The cases sit around the two borders: AM turns to PM at hour 12, but 12 is subtracted
        // only from hour 13 on, so hour 12 gives "12 PM" and hour 13 "01 PM".
        const char* expected;
    } cases[] = {{0, 30, "00 AM"},
                 {11, 59, "11 AM"},
                 {12, 30, "12 PM"},
                 {13, 30, "01 PM"},
                 {23, 5, "11 PM"}};
    for (const Case& c : cases) {
        String templ("$hour12 $ampm");
        OvMasterLogger::ExpandTemplate(templ, "", LocalTime(2024, 1, 1, c.hour, c.minute, 0));
        EXPECT_STREQ(templ.GetText(), c.expected) << c.hour << ":" << c.minute;
    }
}

TEST(LoggerTemplate, DefaultTemplateStampsTheLocalTime) {
    OvMasterLogger master;
    EXPECT_STREQ(master.GetTemplate().GetText(), "[$hour24:$minute:$second] $mesg");
    String templ(master.GetTemplate());
    // This overload reads the clock, so only the fixed characters and the length can be checked:
    // 10 for the stamp, 1 for the space and 4 for "text" make 15.
    OvMasterLogger::ExpandTemplate(templ, "text");
    // "[hh:mm:ss] text"
    ASSERT_EQ(templ.Length(), 15);
    const std::string s = templ.GetText();
    EXPECT_EQ(s[0], '[');
    EXPECT_EQ(s[3], ':');
    EXPECT_EQ(s[6], ':');
    EXPECT_EQ(s.substr(9), "] text");
}

TEST_F(LoggerTest, DebugLoggerNeedsAMasterAndIsInstalledOnce) {
    const fs::path file = dir / "debug.log";
    InstallOvraDebugLogger();
    EXPECT_FALSE(IsOvraDebugLoggerInstalled());
    EXPECT_FALSE(fs::exists(file)) << "no file before a debug logger is installed";

    // Waits in the queue until the install call logs its own message, which is why it comes first
    // in the file.
    OvLog(2, "early");
    OvMasterLogger master;
    master.SetTemplate("$mesg");
    OvApplicationLogger::SetMasterLogger(&master);
    InstallOvraDebugLogger();
    // The second call returns before it creates or logs anything, so the list holds one reference
    // and the file one install line.
    InstallOvraDebugLogger();
    EXPECT_TRUE(IsOvraDebugLoggerInstalled());
    EXPECT_EQ(master.GetLoggers().Count(), 1);
    OvLog(4, "note");
    // Level 5 is above the debug logger's 4, so this line must be absent from the file below.
    OvLog(5, "too verbose");

    OvApplicationLogger::SetMasterLogger(nullptr);
    UninstallOvraDebugLogger();
    EXPECT_TRUE(IsOvraDebugLoggerInstalled()) << "uninstalling without a master does nothing";

    OvApplicationLogger::SetMasterLogger(&master);
    UninstallOvraDebugLogger();
    EXPECT_FALSE(IsOvraDebugLoggerInstalled());
    EXPECT_EQ(master.GetLoggers().Count(), 0);
    EXPECT_EQ(ReadText(file), "2 : early\n"
                              "4 : InstallOvraDebugLogger()\n"
                              "4 : note\n"
                              "4 : UninstallOvraDebugLogger()\n");
}

TEST_F(LoggerTest, DebugLoggerLosesLinesItCannotWriteSilently) {
    OvOvraDebugLogger logger;
    EXPECT_EQ(logger.GetLevel(), 4);
    // The first path is a directory, which cannot be opened for writing. The second has a missing
    // parent, which Write does not create for a path that was set explicitly.
    for (const fs::path& bad : {dir, dir / "missing" / "x.log"}) {
        OvOvraDebugLogger::SetLogFilePath(String(bad.c_str()));
        // Write returns 0 on success as well, so only the file's contents can tell the two apart.
        EXPECT_EQ(logger.Write(1, "lost"), 0);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    const fs::path good = dir / "good.log";
    OvOvraDebugLogger::SetLogFilePath(String(good.c_str()));
    EXPECT_EQ(logger.Write(3, "kept 100%"), 0);
    EXPECT_EQ(logger.Write(1, "appended"), 0);
    EXPECT_EQ(ReadText(good), "3 : kept 100%\n1 : appended\n");
}

TEST_F(LoggerTest, DefaultLogFileLiesWhereTheUserCanWrite) {
    // The path set by the fixture would win over the environment, so it is cleared first.
    OvOvraDebugLogger::SetLogFilePath(String());
    const std::string d = dir.string();
    // The rows follow the order of precedence, each falling through to a later source. The third
    // uses empty strings to show that they count as unset. Only paths are asked for, so /state and
    // /home/u need not exist.
    struct Case {
        const char* logfile;
        const char* state;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/own.log", "/state", "/home/u", "/x/own.log"},
        {nullptr, "/state", "/home/u", "/state/ovrascope/OvraProtokoll.log"},
        {"", "", "/home/u", "/home/u/.local/state/ovrascope/OvraProtokoll.log"},
        {nullptr, nullptr, nullptr,
         d + "/ovrascope-" + std::to_string(getuid()) + "/OvraProtokoll.log"},
    };
    // The temporary directory is looked up through TMPDIR and must be an existing directory, hence
    // the test's own.
    ScopedEnv tmp("TMPDIR", d.c_str());
    for (const Case& c : cases) {
        // These are destroyed at the end of each round, so each row starts from the original
        // environment.
        ScopedEnv a("OV_LOGFILE", c.logfile), b("XDG_STATE_HOME", c.state), h("HOME", c.home);
        EXPECT_EQ(std::string(OvOvraDebugLogger::GetLogFilePath().GetText()), c.expected);
    }
    OvOvraDebugLogger::SetLogFilePath("/set/explicitly.log");
    EXPECT_STREQ(OvOvraDebugLogger::GetLogFilePath().GetText(), "/set/explicitly.log");
}

TEST_F(LoggerTest, DefaultLogFileDirectoryIsCreatedOnFirstWrite) {
    OvOvraDebugLogger::SetLogFilePath(String());
    ScopedEnv a("OV_LOGFILE", nullptr), b("XDG_STATE_HOME", nullptr), h("HOME", dir.c_str());
    OvOvraDebugLogger logger;
    // Constructing the logger creates nothing; the directories appear with the first line written.
    EXPECT_FALSE(fs::exists(dir / ".local"));
    logger.Write(2, "hello");
    EXPECT_EQ(ReadText(dir / ".local/state/ovrascope/OvraProtokoll.log"), "2 : hello\n");
}

// Without a home the log goes to a directory of the user's own in the temporary
// directory, and a link planted in place of the log file is not followed.
TEST_F(LoggerTest, TemporaryLogFollowsNoLink) {
    OvOvraDebugLogger::SetLogFilePath(String());
    ScopedEnv tmp("TMPDIR", dir.c_str()), a("OV_LOGFILE", nullptr), b("XDG_STATE_HOME", nullptr),
        h("HOME", nullptr);
    OvOvraDebugLogger logger;
    logger.Write(1, "first");
    const fs::path own = dir / ("ovrascope-" + std::to_string(getuid()));
    // The mask keeps only the read, write and execute bits, which must be exactly 0700: full
    // access for the owner and none for others.
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(ReadText(own / "OvraProtokoll.log"), "1 : first\n");

    // The name must be free, as create_symlink fails when something already exists under it.
    fs::remove(own / "OvraProtokoll.log");
    { std::ofstream(dir / "victim") << "untouched"; }
    fs::create_symlink(dir / "victim", own / "OvraProtokoll.log");
    // The directory exists by now and still passes the ownership check, so it is the open with
    // O_NOFOLLOW that refuses the link and drops the line.
    logger.Write(1, "second");
    EXPECT_EQ(ReadText(dir / "victim"), "untouched");
}

TEST_F(LoggerTest, QueueAddAppendsAtTheEnd) {
    OvLogQueue queue;
    EXPECT_TRUE(queue.Add(2, "a"));
    // The level is stored in the node as an unsigned number and converted back on reading, so a
    // negative one shows that the round trip keeps the sign.
    EXPECT_TRUE(queue.Add(-1, "b"));
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.First()->GetLevel(), 2);
    EXPECT_STREQ(queue.First()->GetText().GetText(), "a");
    EXPECT_EQ(queue.Last()->GetLevel(), -1);
    OvLogString copy(*queue.Last());
    EXPECT_STREQ(copy.GetText().GetText(), "b");
}

} // namespace
