#include "versionreply.h"

#include "testlocale.h"
#include "testtrace.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDefault = "http://localhost/";

TEST(VersionNumber, OnlyAWholeFiniteDecimalNumberIsAVersionWhateverTheLocale) {
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {"1.0", true, 1.0},
        {"1.01\r\n", true, 1.01},
        {" 1.02\t\n", true, 1.02},
        {"2", true, 2.0},
        {"10.5", true, 10.5},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x2", false, 0},
        {"1e999", false, 0},
        {"1e5", false, 0},
        {"1,5", false, 0},
        {"+1", false, 0},
        {"1.5beta", false, 0},
        {"1.2.3", false, 0},
        {"", false, 0},
        {" \r\n", false, 0},
        {"\xEF\xBB\xBF"
         "1.0",
         false, 0},
        {"1"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
         false, 0},
    };
    ScopedCommaLocale comma;
    for (const Case& c : cases) {
        SCOPED_TRACE(PrintableText(c.text));
        double value = -7;
        EXPECT_EQ(ParseVersionNumber(c.text, value), c.valid);
        EXPECT_EQ(value, c.valid ? c.value : -7);
    }
}

TEST(DownloadAddress, OnlyAPrintableHttpAddressOfBoundedLengthIsTaken) {
    const std::string longest = "http://a/" + std::string(991, 'x');
    struct Case {
        std::string line;
        std::string taken;
    };
    const Case cases[] = {
        {"http://www.example.invalid/download\r\n", "http://www.example.invalid/download"},
        {"https://example.invalid/a?b=1&c=%20\n", "https://example.invalid/a?b=1&c=%20"},
        {"HTTPS://EXAMPLE.INVALID/", "HTTPS://EXAMPLE.INVALID/"},
        {longest + "\r\n", longest},
        {longest + "x", ""},
        {"http://", ""},
        {"ftp://example.invalid/", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"example.invalid", ""},
        {" http://example.invalid/", ""},
        {"http://example.invalid/a b", ""},
        {"http://example.invalid/\x1b[2J", ""},
        {"http://example.invalid/\x7f", ""},
        {"http://example.invalid/\r\r\n", ""},
        {"http://b\xC3\xA4r.invalid/", ""},
        {std::string("http://a/\0b", 11), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrintableText(c.line));
        EXPECT_EQ(DownloadAddressOf(c.line), c.taken);
    }
}

TEST(PrintableText, EveryByteOutsidePrintableAsciiIsShownAsItsCode) {
    EXPECT_EQ(PrintableText("Line 1.0 ~"), "Line 1.0 ~");
    EXPECT_EQ(PrintableText(std::string("a\tb\r\n\x7f\xff\0", 8)),
              "a\\x09b\\x0D\\x0A\\x7F\\xFF\\x00");
}

// The decisions of a whole reply, for the first module's version and the second's.
TEST(VersionReply, TheServedVersionIsComparedWithTheModulesOwn) {
    struct Case {
        const char* name;
        std::string reply;
        bool newerThan1_0;
        bool newerThan1_02;
        const char* address;
    };
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    const Case cases[] = {
        {"equal to the first", header + "1.0\r\nhttp://a.invalid/\r\n", false, false,
         "http://a.invalid/"},
        {"newer than the first", header + "1.01\r\nhttp://a.invalid/\r\n", true, false,
         "http://a.invalid/"},
        {"equal to the second", header + "1.02\nhttp://a.invalid/\n", true, false,
         "http://a.invalid/"},
        {"newer than both", header + "1.03\nhttp://a.invalid/\nmore\n", true, true,
         "http://a.invalid/"},
        {"older", header + "0.9\r\nhttp://a.invalid/\r\n", false, false, "http://a.invalid/"},
        {"no second line", header + "2.0\r\n", true, true, kDefault},
        {"no empty line", "HTTP/1.0 200 OK\r\n2.0\r\nhttp://a.invalid/\r\n", false, false,
         kDefault},
        {"only a line feed ends the header", "HTTP/1.0 200 OK\n\n2.0\n", true, true, kDefault},
        {"a version that is none", header + "inf\r\nhttp://a.invalid/\r\n", false, false,
         "http://a.invalid/"},
        {"trailing text", header + "2.0 beta\r\n", false, false, kDefault},
        {"a hostile address", header + "2.0\r\njavascript:alert(1)\r\n", true, true, kDefault},
        {"an address with a control", header + "2.0\r\nhttp://a.invalid/\x1b]0;x\x07\r\n", true,
         true, kDefault},
        {"a version in the header", "1.5\r\n\r\n", false, false, kDefault},
        {"empty", "", false, false, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* own : {"1.0", "1.02"}) {
            SCOPED_TRACE(own);
            VersionReply reply(own, kDefault);
            reply.TakeAll(c.reply);
            EXPECT_EQ(reply.IsNewer(),
                      std::string(own) == "1.0" ? c.newerThan1_0 : c.newerThan1_02);
            EXPECT_EQ(reply.Address(), c.address);
            EXPECT_TRUE(reply.WantsMore());
        }
    }
}

TEST(VersionReply, OnlyTheBodyIsTracedAndAsPrintableText) {
    TraceLines trace;
    VersionReply reply("1.0", kDefault);
    reply.TakeAll("HTTP/1.0 200 OK\r\nServer: x\r\n\r\n1.01\r\nhttp://a.invalid/\r\n\xff\x1b[2J\n"
                  "ftp://x/\n");
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"Line: 1.01\n", "Line: http://a.invalid/\n",
                                        "Line: \\xFF\\x1B[2J\n", "Line: ftp://x/\n"}));
    reply.Take("\n");
    VersionReply refused("1.0", kDefault);
    trace.Clear();
    refused.TakeAll("\n1.01\nfile:///etc/passwd\n");
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"Line: 1.01\n", "Line: file:///etc/passwd\n",
                                                       "CheckRovaPlankitVersionThread address "
                                                       "refused"}));
    EXPECT_EQ(refused.Address(), kDefault);
}

TEST(VersionReply, AnEndlessLineOrAnEndlessReplyCutsItThere) {
    const char* const longLine =
        "CheckRovaPlankitVersionThread reply cut at a line of more than 1023 bytes";
    struct Case {
        const char* name;
        std::string reply;
        bool newer;
        const char* address;
        const char* cut;
    };
    const Case cases[] = {
        {"an endless header line", std::string(1 << 20, 'x'), false, kDefault, longLine},
        {"an endless version line", "\n1" + std::string(1 << 20, '0'), false, kDefault, longLine},
        {"an endless address line", "\n2.0\nhttp://" + std::string(1 << 20, 'a'), true, kDefault,
         longLine},
        {"endless lines", "\n2.0\nhttp://a.invalid/\n" + std::string(1 << 20, '\n'), true,
         "http://a.invalid/", "CheckRovaPlankitVersionThread reply cut after 16384 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceLines trace;
        VersionReply reply("1.0", kDefault);
        reply.TakeAll(c.reply);
        EXPECT_FALSE(reply.WantsMore());
        EXPECT_EQ(reply.IsNewer(), c.newer);
        EXPECT_EQ(reply.Address(), c.address);
        ASSERT_FALSE(trace.Lines().empty());
        EXPECT_EQ(trace.Lines().back(), c.cut);
        EXPECT_LE(trace.Lines().size(), VersionReply::kMaxReplyLength + 1);
    }
}

TEST(VersionReply, AnOwnVersionThatIsNoneMakesNothingNewer) {
    VersionReply reply("one", kDefault);
    reply.TakeAll("\n99\n");
    EXPECT_FALSE(reply.IsNewer());
}

} // namespace
