#include "ovtrace.h"
#include "testlocale.h"
#include "winseam_debug.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(TraceOut, FormatsAndAddsNothing) {
    winseam::DebugCapture capture;
    EXPECT_EQ(TraceOut("%d-%s|%5.2f|%c\n", 42, "x", 3.14159, 'z'), 13);
    EXPECT_EQ(capture.Text(), "42-x| 3.14|z\n");
    EXPECT_EQ(capture.Calls(), 1);

    capture.Clear();
    EXPECT_EQ(TraceOut("no line end"), 11);
    EXPECT_EQ(TraceOut("%s", ""), 0);
    EXPECT_EQ(capture.Text(), "no line end");
}

TEST(TraceOut, NumbersKeepTheDecimalPointInAnyLocale) {
    locale_t comma = OpenCommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    winseam::DebugCapture capture;
    const locale_t previous = uselocale(comma);
    TraceOut("%.2f", 1.5);
    const bool sameLocale = uselocale(previous) == comma;
    freelocale(comma);
    EXPECT_TRUE(sameLocale);
    EXPECT_EQ(capture.Text(), "1.50");
}

TEST(TraceOut, LongTextIsCutToTheBuffer) {
    const struct {
        size_t length;
        size_t traced;
    } cases[] = {
        {TraceBufferSize - 2, TraceBufferSize - 2},
        {TraceBufferSize - 1, TraceBufferSize - 1},
        {TraceBufferSize, TraceBufferSize - 1},
        {10 * TraceBufferSize, TraceBufferSize - 1},
    };
    for (const auto& c : cases) {
        winseam::DebugCapture capture;
        const std::string text(c.length, 'a');
        EXPECT_EQ(TraceOut("%s", text.c_str()), static_cast<int>(c.traced)) << c.length;
        EXPECT_EQ(capture.Text(), text.substr(0, c.traced)) << c.length;
    }
}

TEST(TraceOut, NullFormatTracesNothing) {
    winseam::DebugCapture capture;
    const char* format = nullptr;
    EXPECT_EQ(TraceOut(format), -1);
    EXPECT_EQ(capture.Calls(), 0);
}

TEST(TraceOut, CallsFromManyThreadsStayWhole) {
    winseam::DebugCapture capture;
    constexpr int kThreads = 8, kLines = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                TraceOut("[%d:%03d]", t, i);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(capture.Calls(), kThreads * kLines);
    const std::string& text = capture.Text();
    EXPECT_EQ(text.size(), static_cast<size_t>(kThreads * kLines * 7));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLines; ++i) {
            char line[16];
            std::snprintf(line, sizeof line, "[%d:%03d]", t, i);
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
}

struct PathCase {
    const char* path;
    const char* fileName;
    const char* fileTitle;
    const char* directory;
    const char* extension;
};

const PathCase kPaths[] = {
    {"C:\\a\\b.txt", "b.txt", "b", "C:\\a", "txt"},
    {"\\name", "\\name", "", "", "\\name"}, // the first character is never a separator
    {"name", "name", "", "", "name"},
    {"readme", "readme", "", "", "readme"},
    {"C:\\dir.x\\file", "file", "", "C:\\dir.x", "x\\file"},
    {"C:\\dir\\file", "file", "", "C:\\dir", "C:\\dir\\file"},
    {"C:file", "file", "", "C", "C:file"},
    {"a/b/c.tar.gz", "c.tar.gz", "c.tar", "a/b", "gz"},
    {".profile", ".profile", "", "", ".profile"}, // nor a dot
    {"dir/.profile", ".profile", "", "dir", "profile"},
    {"a.", "a.", "a", "", ""},
    {"dir\\", "", "", "dir", "dir\\"},
    {"", "", "", "", ""},
    {"x", "x", "", "", "x"},
    {"\xC3\xA4/\xC3\xB6.csv", "\xC3\xB6.csv", "\xC3\xB6", "\xC3\xA4", "csv"},
};

TEST(PathHelpers, SplitPathsFromTheBack) {
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.path);
        const String path(c.path);
        EXPECT_STREQ(GetFileName(path).GetText(), c.fileName);
        EXPECT_STREQ(GetFileTitle(path).GetText(), c.fileTitle);
        EXPECT_STREQ(GetDirectoryPart(path).GetText(), c.directory);
        EXPECT_STREQ(GetExtension(path).GetText(), c.extension);
        EXPECT_STREQ(path.GetText(), c.path); // the argument stays as it is
    }
}

TEST(PathHelpers, JoinPathAddsOneBackslashAtMost) {
    const struct {
        const char* directory;
        const char* name;
        const char* joined;
    } cases[] = {
        {"C:\\dir\\", "x", "C:\\dir\\x"},
        {"C:\\dir", "\\x", "C:\\dir\\x"},
        {"C:\\dir", "x", "C:\\dir\\x"},
        {"", "x", "x"},
        {"", "", ""},
        {"C:/dir", "x", "C:/dir\\x"}, // only the backslash counts
        {"C:\\dir", "/x", "C:\\dir\\/x"},
        {"C:\\dir\\", "\\x", "C:\\dir\\\\x"}, // both kept: nothing is removed
        {"dir", "", "dir\\"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(JoinPath(c.directory, c.name).GetText(), c.joined)
            << c.directory << " + " << c.name;
}

TEST(PathHelpers, SetExtensionReplacesOnlyInTheLastComponent) {
    const struct {
        const char* path;
        const char* extension;
        const char* result;
    } cases[] = {
        {"a\\b.txt", "csv", "a\\b.csv"},
        {"a.d\\b", "csv", "a.d\\b.csv"},
        {"a.d/b", "csv", "a.d/b.csv"},
        {"C:b", "csv", "C:b.csv"},
        {"b.tar.gz", "zip", "b.tar.zip"},
        {"b.", "csv", "b.csv"},
        {".txt", "csv", ".txt.csv"}, // the first character is not a dot here
        {"", "csv", ".csv"},
        {"b.txt", "", "b."},
    };
    for (const auto& c : cases) {
        String path(c.path);
        EXPECT_EQ(&SetExtension(path, c.extension), &path);
        EXPECT_STREQ(path.GetText(), c.result) << c.path;
    }
}

class FileExistsTest : public testing::Test {
protected:
    TempDir temp;
    const std::string m_dir = temp.Path().string();
};

TEST_F(FileExistsTest, OnlyWhatCanBeOpenedForReading) {
    const std::string file = m_dir + "/\xC3\xA4.txt";
    std::ofstream(file) << "x";
    const std::string empty = m_dir + "/empty";
    std::ofstream{empty};
    const std::string fifo = m_dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {file, true},
        {empty, true},
        {fifo, true}, // opened without waiting for a writer
        {m_dir, false},
        {m_dir + "/missing", false},
        {file + "/below", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path.c_str()), c.exists) << c.path;
    EXPECT_TRUE(fs::exists(file)); // the stream is closed again, the file left alone

    if (geteuid() != 0) { // root reads whatever the mode says
        const std::string locked = m_dir + "/locked";
        std::ofstream(locked) << "x";
        ASSERT_EQ(chmod(locked.c_str(), 0), 0);
        EXPECT_FALSE(FileExists(locked.c_str()));
    }
}

TEST(RoundToStep, ModesAndZeroStep) {
    const double nan = std::nan("");
    const struct {
        double value, step;
        int mode;
        double expected;
    } cases[] = {
        {-7.5, 5, 0, -10}, // halves away from zero
        {7.5, 5, 0, 10},        {7.4, 5, 0, 5},
        {-7.4, 5, 0, -5},       {2.4, 5, 0, 0},
        {0, 5, 0, 0},           {10, 5, 1, 15}, // a multiple moves one step further
        {12, 5, 1, 15},         {-12, 5, 1, -15},
        {0, 5, 1, 0},           {-12, 5, -1, -15}, // downwards
        {12, 5, -1, 10},        {10, 5, -1, 10},
        {0.26, 0.25, -1, 0.25}, {1.23, 0, 0, 1.23}, // step 0: unchanged in every mode
        {-1.23, 0, 1, -1.23},   {1e300, 0, -1, 1e300},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.value, c.step, c.mode), c.expected)
            << c.value << " step " << c.step << " mode " << c.mode;
    EXPECT_TRUE(std::isnan(RoundToStep(nan, 0, 0)));
    EXPECT_TRUE(std::isnan(RoundToStep(nan, 5, -1)));
}

// Pages that were mapped and then taken away or made inaccessible.
class ReadablePointer : public testing::Test {
protected:
    void SetUp() override {
        m_page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* unmapped =
            mmap(nullptr, m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(unmapped, MAP_FAILED);
        ASSERT_EQ(munmap(unmapped, m_page), 0);
        m_unmapped = unmapped;
        void* guarded =
            mmap(nullptr, m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(guarded, MAP_FAILED);
        ASSERT_EQ(mprotect(guarded, m_page, PROT_NONE), 0);
        m_guarded = guarded;
    }
    void TearDown() override {
        if (m_guarded) munmap(m_guarded, m_page);
    }

    struct Case {
        const char* what;
        const void* pointer;
        bool readable;
    };
    std::vector<Case> Cases() const {
        static const char kText[] = "rodata";
        const int onStack = 1;
        const std::unique_ptr<int> onHeap = std::make_unique<int>(2);
        return {
            {"null", nullptr, false},
            {"stack", &onStack, true}, // only the address is kept
            {"heap", onHeap.get(), true},
            {"read-only data", kText, true},
            {"unmapped page", m_unmapped, false},
            {"PROT_NONE page", m_guarded, false},
            {"last byte of PROT_NONE page", static_cast<const char*>(m_guarded) + m_page - 1,
             false},
            {"low address", reinterpret_cast<const void*>(uintptr_t{16}), false},
            {"kernel address", reinterpret_cast<const void*>(~uintptr_t{0} - 4095), false},
        };
    }

    size_t m_page = 0;
    void* m_unmapped = nullptr;
    void* m_guarded = nullptr;
};

TEST_F(ReadablePointer, ProbeAnswersWithoutFaulting) {
    for (const Case& c : Cases())
        EXPECT_EQ(IsReadablePointer(c.pointer), c.readable) << c.what;
}

TEST_F(ReadablePointer, PipeProbeAgrees) {
    for (const Case& c : Cases())
        EXPECT_EQ(ovdetail::IsReadableByPipe(c.pointer), c.readable) << c.what;
}

// Sets the two times directly, so GetSeconds is checked without waiting.
class Stopwatch : public OvDifftime {
public:
    void SetTimes(const SYSTEMTIME& start, const SYSTEMTIME& stop) {
        m_start = start;
        m_stop = stop;
    }
    const SYSTEMTIME& StartTime() const { return m_start; }
    const SYSTEMTIME& StopTime() const { return m_stop; }
};

SYSTEMTIME At(WORD day, WORD hour, WORD minute, WORD second, WORD ms) {
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    t.wMilliseconds = ms;
    return t;
}

TEST(OvDifftime, SecondsFromTheTimeOfDayOnly) {
    const struct {
        const char* what;
        SYSTEMTIME start, stop;
        double seconds;
    } cases[] = {
        {"same instant", At(1, 10, 0, 0, 0), At(1, 10, 0, 0, 0), 0},
        {"milliseconds", At(1, 10, 0, 0, 250), At(1, 10, 0, 1, 0), 0.75},
        {"hours and minutes", At(1, 8, 30, 15, 500), At(1, 10, 45, 0, 0),
         2 * 3600 + 14 * 60 + 44.5},
        {"date ignored", At(1, 10, 0, 0, 0), At(9, 10, 0, 5, 0), 5},
        {"over midnight", At(1, 23, 59, 59, 500), At(2, 0, 0, 0, 250), -86399.25},
    };
    for (const auto& c : cases) {
        Stopwatch watch;
        watch.SetTimes(c.start, c.stop);
        EXPECT_DOUBLE_EQ(watch.GetSeconds(), c.seconds) << c.what;
    }
}

TEST(OvDifftime, ConstructionStartsAndGetElapsedStops) {
    Stopwatch watch;
    EXPECT_NE(watch.StartTime().wYear, 0); // started
    EXPECT_EQ(watch.StopTime().wYear, 0);  // stop time still zeroed
    EXPECT_EQ(watch.StopTime().wHour, 0);
    EXPECT_EQ(watch.StopTime().wMilliseconds, 0);
    const double elapsed = watch.GetElapsed();
    EXPECT_NE(watch.StopTime().wYear, 0);
    EXPECT_DOUBLE_EQ(elapsed, watch.GetSeconds());
    watch.Start();
    watch.Stop();
    EXPECT_GE(watch.StopTime().wYear, watch.StartTime().wYear);
}

} // namespace
