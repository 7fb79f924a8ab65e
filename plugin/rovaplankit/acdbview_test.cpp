/*
 * Sets a known view in the simulated host and checks what GetViewParameters hands back, first with
 * all pointers, then with some or none. Faults then take away the view or the viewports.
 */
#include "acdbview.h"

#include "hostsession.h"
#include "view.h"

#include <gtest/gtest.h>

namespace {

using ViewParameters = HostSession;

TEST_F(ViewParameters, TheCurrentViewportsViewFillsWhatIsAskedFor) {
    hostcore::ViewParameters set;
    set.position = AcGePoint3d(10, 20, 300);
    set.target = AcGePoint3d(10, 20, 0);
    // Already of unit length (0.36 + 0.64 = 1), so the values compare exactly even if the vector
    // is normalised on the way.
    set.up = AcGeVector3d(0.6, 0.8, 0);
    set.fieldWidth = 150.0;
    set.fieldHeight = 100.0;
    hostcore::SetView(set);
    AcGePoint3d position, target;
    AcGeVector3d up;
    double width = 0.0, height = 0.0;
    ASSERT_TRUE(GetViewParameters(&position, &target, &up, &width, &height));
    EXPECT_EQ(position.z, 300.0);
    EXPECT_EQ(target.x, 10.0);
    EXPECT_EQ(up.x, 0.6);
    EXPECT_EQ(width, 150.0);
    EXPECT_EQ(height, 100.0);
    // Any pointer may be left out.
    double onlyHeight = 0.0;
    EXPECT_TRUE(GetViewParameters(nullptr, nullptr, nullptr, nullptr, &onlyHeight));
    EXPECT_EQ(onlyHeight, 100.0);
    // Succeeds with nothing to fill, so the result alone tells whether there is a view.
    EXPECT_TRUE(GetViewParameters(nullptr, nullptr, nullptr, nullptr, nullptr));
}

// No view and no viewport end it with nothing filled, the view and the chain released.
TEST_F(ViewParameters, NoViewAndNoViewportFillNothing) {
    for (const char* fault : {"no-view", "no-viewports"}) {
        SCOPED_TRACE(fault);
        hostcore::SetFault(fault, true);
        // No field width is negative, so a -1 still there afterwards proves that nothing was
        // written.
        double width = -1.0;
        AcGePoint3d position(-1, -1, -1);
        EXPECT_FALSE(GetViewParameters(&position, nullptr, nullptr, &width, nullptr));
        hostcore::SetFault(fault, false);
        EXPECT_EQ(width, -1.0);
        EXPECT_EQ(position.x, -1.0);
    }
}

} // namespace
