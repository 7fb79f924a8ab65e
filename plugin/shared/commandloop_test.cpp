// The commands' loops of the shared sources against the tests' own host connector: the same
// loops and dialogs that the modules run, with picks, a user system and a drawing of the test's
// own.
#include "commandloop.h"

#include "dialogresources.h"
#include "dlgpickpoints.h"
#include "hostconnector.h"
#include "ovcontrolsresources.h"
#include "resource.h"
#include "windriver.h"

#include <gtest/gtest.h>

namespace {

class MoveDrawingLoop : public ::testing::Test {
protected:
    void SetUp() override { testhost::Host() = testhost::State(); }
    void TearDown() override {
        EXPECT_TRUE(windriver::OpenDialogs().empty());
        testhost::Host() = testhost::State();
    }

    // Types the target of row 1 and presses OK in the open dialog.
    static testhost::Answer TargetAndOk(const char* target) {
        return testhost::Step([target] {
            const HWND dialog = windriver::FindDialog(IDD_MOVE_DRAWING);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(windriver::SetText(dialog, IDC_TARGET_1, target));
            EXPECT_TRUE(windriver::Click(dialog, IDOK));
        });
    }

    winres::ModuleRegistration m_resources{winres::ModuleResources{{}, SharedDialogs()}};
};

// A user system turned a quarter about Z and moved to (100, 0, 0): a pick at its origin with the
// target 10 0 0 in it moves the drawing by (0, 10, 0) in world coordinates.
TEST_F(MoveDrawingLoop, OkTransformsTheDrawingThroughTheCommandsUserSystem) {
    testhost::Host().ucs = {{{0, -1, 0, 100}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    testhost::Host().answers = {testhost::Point(0, 0, 0), TargetAndOk("10 0 0")};
    RunMoveDrawingLoop();
    ASSERT_EQ(testhost::Host().transformed.size(), 1u);
    const HostMatrix& m = testhost::Host().transformed[0];
    const double expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 10}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m.m[i][j], expected[i][j], 1e-12) << i << "," << j;
    ASSERT_EQ(testhost::Host().sent.size(), 1u);
    EXPECT_EQ(testhost::Host().sent[0], CString(_T("cancel")));
}

// A host that cannot convert takes no pick: the loop says so and asks again; OK stays disabled.
TEST_F(MoveDrawingLoop, APickThatCannotBeConvertedIsNotTaken) {
    testhost::Host().transFails = true;
    testhost::Host().answers = {testhost::Point(1, 2, 3), testhost::Step([] {
                                    const HWND dialog = windriver::FindDialog(IDD_MOVE_DRAWING);
                                    EXPECT_EQ(windriver::Click(dialog, IDOK).status,
                                              windriver::Status::Disabled);
                                })};
    RunMoveDrawingLoop(); // ends with the script: ESC
    ASSERT_EQ(testhost::Host().printed.size(), 1u);
    EXPECT_EQ(testhost::Host().printed[0],
              CString(_T("\nPunkt nicht übernommen: Umrechnung der Koordinaten fehlgeschlagen")));
    EXPECT_TRUE(testhost::Host().transformed.empty());
    EXPECT_TRUE(testhost::Host().sent.empty());
}

class PickPointsLoop : public ::testing::Test {
protected:
    void SetUp() override { testhost::Host() = testhost::State(); }
    void TearDown() override {
        EXPECT_TRUE(windriver::OpenDialogs().empty());
        testhost::Host() = testhost::State();
    }
    // A step that checks the open dialog's points: their names and X, in order.
    static testhost::Answer ExpectPoints(std::vector<std::pair<std::string, double>> expected) {
        return testhost::Step([expected] {
            ASSERT_TRUE(CDlgPickPoints::HasInstance());
            const OvPointList& points = CDlgPickPoints::GetInstance()->GetPointList();
            std::vector<std::pair<std::string, double>> held;
            for (const OvPoint* p = points.First(); p; p = points.Next(p))
                held.emplace_back(p->GetName().GetText(), p->GetX());
            EXPECT_EQ(held, expected);
        });
    }

    winres::ModuleRegistration m_resources{winres::ModuleResources{
        .strings = ControlsStrings(), .dialogs = SharedDialogs(), .menus = ControlsMenus()}};
};

// Points go to the dialog as the prompt gives them, in the current user system: the loop
// converts nothing, also when the system changes while it runs.
TEST_F(PickPointsLoop, PointsGoToTheDialogAsPicked) {
    testhost::Host().ucs = {{{0, -1, 0, 100}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    testhost::Host().answers = {testhost::Point(1, 2, 3),
                                testhost::Step([] { testhost::Host().transFails = true; }),
                                testhost::Point(-4, 5, 6), ExpectPoints({{"1", 1}, {"2", -4}})};
    RunPickPointsLoop(); // ends with the script: ESC
    EXPECT_TRUE(testhost::Host().printed.empty());
    EXPECT_TRUE(testhost::Host().sent.empty());
}

// ESC, an empty answer and either keyword end the loop and take the dialog with its points;
// nothing is sent or saved.
TEST_F(PickPointsLoop, AnyOtherAnswerEndsTheLoopAndTheDialog) {
    testhost::Answer empty;
    empty.code = RTNONE;
    const struct {
        const char* what;
        testhost::Answer answer;
    } cases[] = {{"ESC", testhost::Answer()},
                 {"an empty answer", empty},
                 {"Abbrechen", testhost::Keyword(_T("Abbrechen"))},
                 {"cancel", testhost::Keyword(_T("cancel"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testhost::Host() = testhost::State();
        testhost::Host().answers = {testhost::Point(1, 1, 0), c.answer,
                                    testhost::Step([] { ADD_FAILURE() << "asked again"; })};
        RunPickPointsLoop();
        EXPECT_FALSE(CDlgPickPoints::HasInstance());
        EXPECT_TRUE(testhost::Host().sent.empty());
    }
}

// A point picked after the dialog closed but before its "cancel" arrives opens a new dialog
// with that point alone, which the loop's end then closes.
TEST_F(PickPointsLoop, APointPickedAfterTheDialogClosedOpensANewOneThatTheEndCloses) {
    testhost::Host().answers = {
        testhost::Point(1, 1, 0), testhost::Step([] {
            ASSERT_TRUE(windriver::PressClose(windriver::FindDialog(IDD_PICK_POINTS)));
            ASSERT_FALSE(CDlgPickPoints::HasInstance());
            // Ahead of the "cancel" that the close sent.
            testhost::Host().answers.push_front(ExpectPoints({{"1", 7}}));
            testhost::Host().answers.push_front(testhost::Point(7, 7, 0));
        })};
    RunPickPointsLoop();
    EXPECT_FALSE(CDlgPickPoints::HasInstance());
    EXPECT_EQ(testhost::Host().sent, std::vector<CString>{_T("cancel")});
}

} // namespace
