/*
 * Drives the module-facing calls through a simulated command line: a test fills `answers` with
 * typed lines, makes the call and checks its code, its output and the `transcript`. Named faults
 * switch on failures that input alone cannot produce. Besides prompts, the tests cover coordinate
 * conversion, commands, result buffers, application names, viewports and views. Several steps
 * build on the state left by earlier ones in the same test, so their order matters.
 */
#include "accmd.h"
#include "acdocman.h"
#include "acedads.h"
#include "acgs.h"
#include "acutads.h"
#include "commandline.h"
#include "commands.h"
#include "dbsymtb.h"
#include "faults.h"
#include "hostsession.h"
#include "session.h"
#include "usersystem.h"
#include "view.h"

#include "testresbuf.h"

#include <gtest/gtest.h>

namespace {

using CommandLine = HostSession;

// Each row lists the lines typed for one prompt. Where a line is invalid the prompt asks again, so
// "abc", "1,2,3,4" and "1,,2" are used up before "7,8" gives the point. A missing z is 0.
TEST_F(CommandLine, PointPromptsAcceptPointsKeywordsEscAndEnter) {
    const struct {
        const char* what;
        std::vector<std::u16string> typed;
        int result;
        double point[3];
        const char16_t* keyword;
    } cases[] = {
        {"x,y", {u"1.5,-2"}, RTNORM, {1.5, -2, 0}, nullptr},
        {"x,y,z with blanks", {u" 1 , 2 , 3 "}, RTNORM, {1, 2, 3}, nullptr},
        {"survey coordinates",
         {u"5000123.25,3000456.5,412"},
         RTNORM,
         {5000123.25, 3000456.5, 412},
         nullptr},
        {"invalid input asks again",
         {u"abc", u"1,2,3,4", u"1,,2", u"7,8"},
         RTNORM,
         {7, 8, 0},
         nullptr},
        {"comma is no decimal point", {u"1,5", u"x"}, RTNORM, {1, 5, 0}, nullptr},
        {"local keyword", {u"Abbrechen"}, RTKWORD, {}, u"cancel"},
        {"local keyword abbreviated", {u"a"}, RTKWORD, {}, u"cancel"},
        {"global keyword with underscore", {u"_cancel"}, RTKWORD, {}, u"cancel"},
        {"bare global keyword", {u"cancel"}, RTKWORD, {}, u"cancel"},
        {"ESC", {u"<esc>"}, RTCAN, {}, nullptr},
        {"empty answer", {u""}, RTNONE, {}, nullptr},
        {"end of input", {}, RTCAN, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.assign(c.typed.begin(), c.typed.end());
        // Set again for each row, because keywords last for one prompt. The names before the
        // underscore are local, those after it global, and the global one is what comes back.
        ASSERT_EQ(acedInitGet(0, u"Abbrechen _ cancel"), RTNORM);
        ads_point p = {-1, -1, -1};
        EXPECT_EQ(acedGetPoint(nullptr, u"\nZeichnungspunkt [Abbrechen]", p), c.result);
        if (c.result == RTNORM) {
            EXPECT_EQ(p[0], c.point[0]);
            EXPECT_EQ(p[1], c.point[1]);
            EXPECT_EQ(p[2], c.point[2]);
        }
        ACHAR keyword[512];
        // The ESC and Enter rows follow rows that gave "cancel", so RTERROR here also shows that
        // an old keyword does not linger.
        EXPECT_EQ(acedGetInput(keyword), c.keyword ? RTNORM : RTERROR);
        if (c.keyword) {
            EXPECT_EQ(std::u16string(keyword), c.keyword);
        }
    }
}

// The same answers are typed twice. The first prompt takes "cancel" as a keyword; the second has
// none set, rejects it and gets its RTNORM from "1,1".
TEST_F(CommandLine, KeywordsApplyToTheNextPromptOnly) {
    answers = {u"cancel", u"1,1"};
    acedInitGet(0, u"Abbrechen _ cancel");
    ads_point p;
    EXPECT_EQ(acedGetPoint(nullptr, u"\nPunkt", p), RTKWORD);
    answers = {u"cancel", u"1,1"};
    EXPECT_EQ(acedGetPoint(nullptr, u"\nPunkt", p), RTNORM); // "cancel" is no point now
    EXPECT_NE(transcript.find("Invalid point."), std::string::npos);
}

TEST_F(CommandLine, TheTranscriptShowsPromptsAndEchoedAnswers) {
    answers = {u"oops", u"2,3"};
    ads_point p;
    acedGetPoint(nullptr, u"\nPunkt", p);
    acutPrintf(u"\n%d Zeichenelemente transformiert\n", 12);
    acedAlert(u"No database!");
    // A line break at the start of a line adds no blank line: the count ends with one and the
    // alert begins with one, yet a single break separates them. The first prompt's leading break
    // does not show either.
    EXPECT_EQ(transcript, "Punkt: oops\nInvalid point.\nPunkt: 2,3\n12 Zeichenelemente "
                          "transformiert\n** Alert: No database!\n");
}

TEST_F(CommandLine, SentTextIsServedBeforeTheUsersNextLine) {
    answers = {u"typed"};
    // One string with a line break serves two prompts, and its last part needs no closing break.
    acDocManager->sendStringToExecute(acDocManager->curDocument(), u"first\nsecond");
    ACHAR text[512];
    // The answers are typed in small letters, but the result has the spelling of the keyword list.
    for (const char16_t* expected : {u"First", u"Second", u"Typed"}) {
        acedInitGet(0, u"First Second Typed");
        EXPECT_EQ(acedGetKword(u"\nWahl", text), RTNORM);
        EXPECT_EQ(std::u16string(text), expected);
    }
    EXPECT_FALSE(hostcore::HasQueuedInput());

    hostcore::SetFault("no-document", true);
    EXPECT_EQ(acDocManager->curDocument(), nullptr);
    // Without a document there is no receiver, so the text is refused.
    EXPECT_EQ(acDocManager->sendStringToExecute(nullptr, u"x"), Acad::eInvalidInput);
}

// The prompt gets 7 as the preset value. The rows for Enter and ESC expect 7 back, which shows
// that only a typed number overwrites it.
TEST_F(CommandLine, RealsAndKeywordPromptsGiveTheirResults) {
    const struct {
        const char* what;
        std::u16string typed;
        int result;
        double value;
    } cases[] = {
        {"number", u"2.5", RTNORM, 2.5},    {"integer", u"-3", RTNORM, -3},
        {"exponent", u"1e3", RTNORM, 1000}, {"empty", u"", RTNONE, 7},
        {"ESC", u"<esc>", RTCAN, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers = {c.typed};
        double value = 7;
        EXPECT_EQ(acedGetReal(u"\nWert <7.000000> ", &value), c.result);
        EXPECT_EQ(value, c.value);
    }
    // "nope" matches no keyword, so the prompt asks again and takes "Zwei".
    answers = {u"nope", u"Zwei"};
    acedInitGet(0, u"Eins Zwei");
    ACHAR text[512];
    EXPECT_EQ(acedGetKword(u"\nWahl", text), RTNORM);
    EXPECT_EQ(std::u16string(text), u"Zwei");
}

// The user x axis is (0, 1, 0) and the y axis (-1, 0, 0) in world terms. Point (1, 2, 3) therefore
// lies at (10, 0, 0) + 1 * (0, 1, 0) + 2 * (-1, 0, 0) + 3 * (0, 0, 1) = (8, 1, 3). As a
// displacement it leaves out the origin and gives (-2, 1, 3).
TEST_F(CommandLine, ConversionsFollowTheUserCoordinateSystem) {
    // x axis towards (10, 10, 0) from (10, 0, 0): the user system is turned by 90 degrees.
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 0, 0)));
    resbuf ucs{nullptr, RTSHORT, {}}, wcs{nullptr, RTSHORT, {}};
    ucs.resval.rint = 1;
    wcs.resval.rint = 0;
    const ads_point p = {1, 2, 3};
    ads_point r;
    ASSERT_EQ(acedTrans(p, &ucs, &wcs, 0, r), RTNORM);
    EXPECT_NEAR(r[0], 8, 1e-12);
    EXPECT_NEAR(r[1], 1, 1e-12);
    EXPECT_NEAR(r[2], 3, 1e-12);
    ads_point back;
    ASSERT_EQ(acedTrans(r, &wcs, &ucs, 0, back), RTNORM);
    EXPECT_NEAR(back[0], 1, 1e-12);
    ASSERT_EQ(acedTrans(p, &ucs, &wcs, 1, r), RTNORM); // a displacement does not move
    EXPECT_NEAR(r[0], -2, 1e-12);
    EXPECT_NEAR(r[1], 1, 1e-12);

    // Three points on one line span no plane, so they define no axes.
    EXPECT_FALSE(hostcore::SetUcs(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1),
                                  AcGePoint3d(2, 2, 2))); // collinear
    resbuf dcs{nullptr, RTSHORT, {}};
    dcs.resval.rint = 2;
    // A marker: both failing calls below must leave the result untouched.
    r[0] = 42;
    EXPECT_EQ(acedTrans(p, &ucs, &dcs, 0, r), RTERROR);
    hostcore::SetFault("trans-fails", true);
    EXPECT_EQ(acedTrans(p, &ucs, &wcs, 0, r), RTERROR);
    EXPECT_EQ(r[0], 42);
}

// A command is a plain function without arguments, so the runs are counted in a global, which the
// test sets to 0 first.
int g_runs = 0;
void CountRun() {
    ++g_runs;
}

TEST_F(CommandLine, CommandsAreFoundByGlobalAndLocalName) {
    g_runs = 0;
    AcEdCommandStack* stack = acedRegCmds();
    ASSERT_EQ(stack->addCommand(u"Grp", u"_RovaX", u"RovaX", ACRX_CMD_TRANSPARENT, CountRun),
              Acad::eOk);
    // The global name is already taken in the group, and a different local name does not help.
    ASSERT_EQ(stack->addCommand(u"Grp", u"_RovaX", u"Y", 0, CountRun), Acad::eDuplicateKey);
    ASSERT_EQ(stack->addCommand(u"Grp", u"Other", u"Lokal", 0, CountRun), Acad::eOk);
    answers = {u"_RovaX", u"rovax", u"__RovaX", u"Lokal", u"_Other", u"nothing", u"<esc>", u""};
    hostcore::RunCommandLoop();
    // Matches the five answers from "_RovaX" to "_Other", which cover both kinds of name, another
    // case and an extra underscore.
    EXPECT_EQ(g_runs, 5);
    EXPECT_NE(transcript.find("Unknown command \"nothing\"."), std::string::npos);
    EXPECT_EQ(stack->removeGroup(u"Grp"), Acad::eOk);
    EXPECT_EQ(stack->removeGroup(u"Grp"), Acad::eKeyNotFound);
    // With its group gone the command can no longer be run.
    EXPECT_FALSE(hostcore::RunCommand(u"_RovaX"));
}

TEST_F(CommandLine, ResultBuffersAreCountedUntilReleased) {
    resbuf* a = acutNewRb(RTSTR);
    a->resval.rstring = acutNewString(u"text");
    a->rbnext = acutNewRb(RTSHORT);
    // Both linked buffers count, though only the first holds a string.
    EXPECT_EQ(hostcore::LiveResultBufferCount(), 2);
    resbuf layer{nullptr, 0, {}};
    ASSERT_EQ(acedGetVar(u"CLAYER", &layer), RTNORM);
    EXPECT_EQ(std::u16string(layer.resval.rstring), u"0");
    // The buffer `layer` lives on the stack and must not go to acutRelRb, so its string is
    // released by itself.
    acutDelString(layer.resval.rstring);
    acutRelRb(a);
    // Releasing the head releases the buffer linked to it as well.
    EXPECT_EQ(hostcore::LiveResultBufferCount(), 0);
}

// A name is registered once; registering it again, an empty name, no drawing and the failure are
// refused, as the host refuses them.
TEST_F(CommandLine, ApplicationsAreRegisteredOnceInTheDrawing) {
    // Looks the name up in the drawing's own table and closes the table again before returning.
    const auto registered = [this](const ACHAR* name) {
        AcDbRegAppTable* table = nullptr;
        EXPECT_EQ(Db()->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
        const bool has = table->has(name);
        table->close();
        return has;
    };
    EXPECT_EQ(acdbRegApp(u"OVRASCOPE"), RTNORM);
    // Registered in capitals and found in small letters: the lookup ignores case.
    EXPECT_TRUE(registered(u"ovrascope"));
    const struct {
        const char* what;
        const ACHAR* name;
        const char* fault;
    } refused[] = {
        {"again", u"OVRASCOPE", nullptr},
        {"in another case", u"ovrascope", nullptr},
        {"the host's own", u"ACAD", nullptr},
        {"an empty name", u"", nullptr},
        {"a null name", nullptr, nullptr},
        {"the failure", u"NEU", "regapp-fails"},
        {"the failure of the table", u"NEU", "add-record-fails"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        if (r.fault) hostcore::SetFault(r.fault, true);
        EXPECT_EQ(acdbRegApp(r.name), RTERROR);
        // Switched off again so that the next row fails for its own reason.
        if (r.fault) hostcore::SetFault(r.fault, false);
    }
    // Neither of the two failures may leave the name behind.
    EXPECT_FALSE(registered(u"NEU"));
    hostcore::SetDrawing(nullptr);
    EXPECT_EQ(acdbRegApp(u"NEU"), RTERROR);
    // Puts a drawing back in place of the one taken away.
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
}

TEST_F(CommandLine, TheViewportsAndTheirViewReachAModule) {
    resbuf* ports = nullptr;
    ASSERT_EQ(acedVports(&ports), RTNORM);
    // The one viewport has number 2 and reaches from (0, 0) to (1, 1); the corners carry z 0.
    EXPECT_EQ(ChainText(ports), "5003 2\n5002 0,0,0\n5002 1,1,0\n");
    acutRelRb(ports);
    EXPECT_EQ(acedVports(nullptr), RTERROR);
    hostcore::SetFault("no-viewports", true);
    ports = acutNewRb(RTSHORT);
    // acedVports overwrites the pointer without releasing what it held, so the test keeps the old
    // buffer to release it itself.
    resbuf* kept = ports;
    EXPECT_EQ(acedVports(&ports), RTNORM);
    EXPECT_EQ(ports, nullptr);
    acutRelRb(kept);
    hostcore::SetFault("no-viewports", false);

    hostcore::ViewParameters set;
    set.position = AcGePoint3d(10, 20, 30);
    set.target = AcGePoint3d(10, 20, 0);
    set.up = AcGeVector3d(0, 1, 0);
    set.fieldWidth = 150.0;
    set.fieldHeight = 100.0;
    hostcore::SetView(set);
    AcGsManager* manager = acgsGetGsManager();
    ASSERT_NE(manager, nullptr);
    AcGsView* view = manager->createView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(hostcore::LiveViewCount(), 1);
    // A failed call must come before the successful one to show that the number, and not the view,
    // is refused.
    EXPECT_FALSE(acgsGetViewParameters(1, view)) << "no viewport 1 in model space";
    EXPECT_FALSE(acgsGetViewParameters(2, nullptr));
    ASSERT_TRUE(acgsGetViewParameters(2, view));
    EXPECT_EQ(view->position().z, 30.0);
    EXPECT_EQ(view->target().y, 20.0);
    EXPECT_EQ(view->upVector().y, 1.0);
    EXPECT_EQ(view->fieldWidth(), 150.0);
    EXPECT_EQ(view->fieldHeight(), 100.0);
    // The caller owns a view from createView.
    delete view;
    hostcore::SetFault("no-view", true);
    EXPECT_EQ(manager->createView(), nullptr);
    // A new drawing is seen from above again.
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    hostcore::ViewParameters fresh;
    ASSERT_TRUE(hostcore::ViewOf(2, fresh));
    // The height of 30 set above does not carry over to the new drawing.
    EXPECT_EQ(fresh.position.z, 1.0);
    EXPECT_EQ(fresh.fieldWidth, hostcore::ViewParameters().fieldWidth);
}

} // namespace
