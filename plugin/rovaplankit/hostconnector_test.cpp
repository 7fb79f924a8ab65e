#include "hostconnector.h"

#include "faults.h"
#include "hostsession.h"
#include "usersystem.h"

#include <gtest/gtest.h>

namespace {

class HostConnector : public HostSession {};

// The user system as a matrix, and directions converted without the origin's shift.
TEST_F(HostConnector, TheUserSystemAndDirectionsComeFromTheHostsConversion) {
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 1, 0), AcGePoint3d(99, 0, 0)));
    AcGeMatrix3d system;
    ASSERT_TRUE(HostGetUserSystem(system));
    EXPECT_TRUE(system.isEqualTo(hostcore::UcsToWorld()));
    const double d[3] = {1, 0, 0};
    double out[3] = {7, 7, 7};
    EXPECT_EQ(HostTrans(d, 1, 0, true, out), RTNORM);
    EXPECT_NEAR(out[0], 0, 1e-12);
    EXPECT_NEAR(out[1], 1, 1e-12);
    EXPECT_EQ(HostTrans(d, 1, 0, false, out), RTNORM);
    EXPECT_NEAR(out[0], 100, 1e-12);

    hostcore::SetFault("trans-fails", true);
    AcGeMatrix3d kept = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
    EXPECT_FALSE(HostGetUserSystem(kept));
    EXPECT_TRUE(kept.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))));
    EXPECT_NE(HostTrans(d, 1, 0, false, out), RTNORM);
    EXPECT_EQ(out[0], 100); // unchanged
}

// A pick in the command's own system stays exactly as picked; one made after the system
// changed is converted into it.
TEST_F(HostConnector, PicksAreTakenIntoTheCommandsUserSystem) {
    HostUserSystem start;
    ASSERT_TRUE(HostGetUserSystem(start));
    double p[3] = {0.1, 0.2, 0.3};
    ASSERT_TRUE(HostToUserSystem(start, p));
    EXPECT_EQ(p[0], 0.1);
    EXPECT_EQ(p[2], 0.3);
    ASSERT_TRUE(
        hostcore::SetUcs(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 1, 0), AcGePoint3d(99, 0, 0)));
    double q[3] = {0, 0, 0};
    ASSERT_TRUE(HostToUserSystem(start, q));
    EXPECT_NEAR(q[0], 100, 1e-12);
    EXPECT_NEAR(q[1], 0, 1e-12);
    hostcore::SetFault("trans-fails", true);
    EXPECT_FALSE(HostToUserSystem(start, q));
}

} // namespace
