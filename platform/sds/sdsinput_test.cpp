/*
 * Checks formatted output, queued text, coordinate conversion and the point prompt through the SDS
 * calls, with a scripted session in place of a user. Tests put what the user types into `answers`
 * and read what the command line showed from `transcript`. Outputs are filled with marker values
 * before most calls, so that a failing call which still wrote something would be noticed.
 */
#include "sds.h"

#include "faults.h"
#include "sdssession.h"
#include "testlocale.h"
#include "usersystem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using SdsInput = SdsSession;

// 8-bit text is UTF-8 here; a line end at the start of the line prints nothing.
TEST_F(SdsInput, PrintingFormatsAsCStringAndTakesUtf8) {
    // The line end that closes this text puts the next call's output on a line of its own; the
    // expected transcript has none in front and one between the two.
    EXPECT_EQ(sds_printf("\n%d Zeichenelemente transformiert\n", 12), RTNORM);
    EXPECT_EQ(sds_printf("Maßstab %f %s", 2.5, "Straße"), RTNORM);
    EXPECT_EQ(sds_printf(nullptr), RTERROR);
    EXPECT_EQ(transcript, "12 Zeichenelemente transformiert\nMaßstab 2.500000 Straße");
    // Numbers are written as CString::Format writes them, in any locale.
    ScopedCommaLocale comma;
    // Cleared so that the transcript holds the number alone. The expected text comes from CStringA
    // rather than a literal, so the test asks for agreement, whichever decimal separator that
    // gives.
    transcript.clear();
    sds_printf("%f", 2.5);
    CStringA expected;
    expected.Format("%f", 2.5);
    EXPECT_EQ(transcript, expected.GetString());
}

// Sent text is served before the user's answers, one answer per line end.
TEST_F(SdsInput, SentTextComesBeforeTheUsersAnswers) {
    answers = {u"typed"};
    // Text without a line end is still a whole answer: it is not joined to the text sent next,
    // whose one line end makes two answers.
    EXPECT_EQ(sds_sendmessage("cancel"), RTNORM);
    EXPECT_EQ(sds_sendmessage("_RovaCoordDef\nÄ"), RTNORM);
    EXPECT_EQ(sds_sendmessage(nullptr), RTERROR);
    for (const char16_t* expected : {u"cancel", u"_RovaCoordDef", u"Ä", u"typed"}) {
        const hostcore::Answer a = hostcore::NextAnswer();
        EXPECT_EQ(a.kind, hostcore::Answer::Text);
        EXPECT_EQ(a.text, expected);
    }
}

TEST_F(SdsInput, ConversionsBetweenTheWorldAndTheUserSystem) {
    // The user X axis points along world Y and the user Y axis along negative world X, so user (x,
    // y, z) is world (100 - y, x, z): (1, 2, 3) becomes (98, 1, 3). A displacement leaves out the
    // origin and gives (-2, 1, 3).
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 1, 0), AcGePoint3d(99, 0, 0)));
    sds_resbuf world{nullptr, RTSHORT, {}}, user{nullptr, RTSHORT, {}}, other{nullptr, RTSHORT, {}},
        notShort{nullptr, RTREAL, {}};
    world.resval.rint = 0;
    user.resval.rint = 1;
    other.resval.rint = 2;
    notShort.resval.rreal = 1.0;
    const sds_point p = {1, 2, 3};
    const struct {
        const char* what;
        const sds_resbuf* from;
        const sds_resbuf* to;
        int displacement;
        const char* fault;
        int code;
        double expected[3];
    } cases[] = {
        {"user to world", &user, &world, 0, nullptr, RTNORM, {98, 1, 3}},
        {"world to user", &world, &user, 0, nullptr, RTNORM, {2, 99, 3}},
        {"a direction", &user, &world, 1, nullptr, RTNORM, {-2, 1, 3}},
        {"another system", &user, &other, 0, nullptr, RTERROR, {7, 7, 7}},
        {"no short", &notShort, &world, 0, nullptr, RTERROR, {7, 7, 7}},
        {"no conversion", &user, &world, 0, "trans-fails", RTERROR, {7, 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fault is cleared right after the call, so the rows stay independent of their order.
        if (c.fault) hostcore::SetFault(c.fault, true);
        sds_point result = {7, 7, 7};
        EXPECT_EQ(sds_trans(p, c.from, c.to, c.displacement, result), c.code);
        hostcore::ClearFaults();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(result[i], c.expected[i], 1e-12) << i;
    }
    sds_point result;
    EXPECT_EQ(sds_trans(nullptr, &user, &world, 0, result), RTERROR);
    EXPECT_EQ(sds_trans(p, &user, &world, 0, nullptr), RTERROR);
}

// The point prompt with the loop's keywords, and the keyword it was answered with.
TEST_F(SdsInput, ThePointPromptTakesPointsAndBothKeywordForms) {
    const struct {
        const char16_t* typed;
        int code;
        const char* keyword; // what sds_getinput gives, null for RTERROR
    } cases[] = {
        {u"10,20,5", RTNORM, nullptr}, {u"Abbrechen", RTKWORD, "cancel"},
        {u"ab", RTKWORD, "cancel"},    {u"_cancel", RTKWORD, "cancel"},
        {u"<esc>", RTCAN, nullptr},    {u"", RTNONE, nullptr},
    };
    // The order of the rows matters: <esc> follows three keyword answers, so sds_getinput has to
    // forget the earlier "cancel" to fail there.
    for (const auto& c : cases) {
        SCOPED_TRACE(hostcore::ToUtf8(c.typed));
        answers = {c.typed};
        EXPECT_EQ(sds_initget(0, "Abbrechen _ cancel "), RTNORM);
        sds_point point = {7, 7, 7};
        EXPECT_EQ(sds_getpoint(nullptr, "\nZeichnungspunkt [Abbrechen]", point), c.code);
        EXPECT_EQ(point[0], c.code == RTNORM ? 10.0 : 7.0);
        // Starts as "x" because sds_getinput empties the buffer when there is no keyword, which an
        // empty start would not show.
        char keyword[512] = "x";
        EXPECT_EQ(sds_getinput(keyword), c.keyword ? RTNORM : RTERROR);
        EXPECT_STREQ(keyword, c.keyword ? c.keyword : "");
    }
    EXPECT_NE(transcript.find("Zeichnungspunkt [Abbrechen]: 10,20,5\n"), std::string::npos);
    EXPECT_EQ(sds_getinput(nullptr), RTERROR);
}

// A keyword longer than the host's buffer is cut where a character begins.
TEST_F(SdsInput, ALongKeywordIsCutAtACharacter) {
    // The word has 2 + 600 bytes and its characters begin at even offsets. CopyText starts at 511,
    // finds a continuation byte, steps back to 510 and keeps "XX" and 254 whole letters.
    std::string word = "XX";
    for (int i = 0; i < 300; ++i)
        word += "ä"; // two bytes each: the 512th byte is the second half of one
    answers = {hostcore::ToUtf16(word)};
    sds_initget(0, word.c_str());
    sds_point point;
    ASSERT_EQ(sds_getpoint(nullptr, "Punkt", point), RTKWORD);
    char keyword[512];
    ASSERT_EQ(sds_getinput(keyword), RTNORM);
    EXPECT_EQ(std::string(keyword), word.substr(0, 510));
}

} // namespace
