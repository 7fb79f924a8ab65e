// The move-drawing command of the shared sources against the tests' own host connector: the
// same loop and dialog that the modules run, with picks, a user system and a drawing of the
// test's own.
#include "commandloop.h"

#include "dialogresources.h"
#include "hostconnector.h"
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

} // namespace
