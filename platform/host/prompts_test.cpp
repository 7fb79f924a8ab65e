#include "prompts.h"

#include "hostsession.h"
#include "usersystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Prompts = HostSession;

// The point prompt's answer to the next typed answers; NaN coordinates when it gave no point.
AcGePoint3d Prompted() {
    double p[3];
    std::u16string keyword;
    if (hostcore::PromptPoint(u"Punkt", p, keyword) != RTNORM) return {NAN, NAN, NAN};
    return {p[0], p[1], p[2]};
}

TEST_F(Prompts, RelativePointsStartFromTheLastPointAPromptReturned) {
    const double half = std::sqrt(3.0) / 2;
    const struct {
        const char* what;
        std::vector<std::u16string> typed; // each answers one prompt
        AcGePoint3d last;                  // what the last prompt returned
    } cases[] = {
        {"from the origin before the first point", {u"@10,0"}, {10, 0, 0}},
        {"x and y from the last point", {u"5,5,1", u"@1,-2"}, {6, 3, 1}},
        {"x, y and z", {u"5,5,1", u"@1,2,3"}, {6, 7, 4}},
        {"blanks around the numbers", {u"5,5,1", u"@ 1 , 2 "}, {6, 7, 1}},
        {"each point is the next one's start", {u"@1,0", u"@1,0", u"@0,1"}, {2, 1, 0}},
        {"a distance along X", {u"5,5,1", u"@2<0"}, {7, 5, 1}},
        {"a quarter turn is exact", {u"5,5,1", u"@10<90"}, {5, 15, 1}},
        {"half a turn", {u"5,5,1", u"@2<180"}, {3, 5, 1}},
        {"a negative angle", {u"5,5,1", u"@3<-90"}, {5, 2, 1}},
        {"more than a turn", {u"5,5,1", u"@3<450"}, {5, 8, 1}},
        {"a negative distance", {u"5,5,1", u"@-2<0"}, {3, 5, 1}},
        {"thirty degrees", {u"@2<30"}, {2 * half, 1, 0}},
        {"invalid input asks again",
         {u"5,5", u"@", u"@1", u"@1,2,3,4", u"@a<b", u"@1<2<3", u"@1,2<3", u"@1e400,0", u"@0,0"},
         {5, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hostcore::ForgetLastPoint();
        answers.assign(c.typed.begin(), c.typed.end());
        AcGePoint3d got;
        while (!answers.empty())
            got = Prompted();
        EXPECT_NEAR(got.x, c.last.x, 1e-12);
        EXPECT_NEAR(got.y, c.last.y, 1e-12);
        EXPECT_NEAR(got.z, c.last.z, 1e-12);
    }
}

TEST_F(Prompts, ARelativePointBeyondADoubleIsInvalid) {
    answers = {u"1e308,0", u"@1e308,0", u"<esc>"};
    EXPECT_EQ(Prompted().x, 1e308);
    EXPECT_TRUE(std::isnan(Prompted().x));
    EXPECT_NE(transcript.find("Punkt: @1e308,0\nInvalid point.\n"), std::string::npos)
        << transcript;
}

// The last point stays where it is in the world; it is given in the user system current when
// a relative point is typed.
TEST_F(Prompts, TheLastPointIsTakenInTheCurrentUserSystem) {
    answers = {u"1,2,3"};
    Prompted();
    // The user system: origin (10, 0, 0), x along world y; world (1, 2, 3) is (2, 9, 3) in it.
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 1, 0), AcGePoint3d(9, 0, 0)));
    answers = {u"@1,0", u"@5<90"};
    AcGePoint3d p = Prompted();
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 9, 1e-12);
    EXPECT_NEAR(p.z, 3, 1e-12);
    p = Prompted();
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 14, 1e-12);
}

TEST_F(Prompts, ANewDrawingStartsAtTheOriginAgain) {
    answers = {u"7,7,7"};
    Prompted();
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    answers = {u"@1,1"};
    const AcGePoint3d p = Prompted();
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 1);
    EXPECT_EQ(p.z, 0);
}

} // namespace
