/*
 * Checks the fault registry from both ends: the names it lists and their order, and that setting a
 * switch by name changes what the drawing model, the host services and the coordinate conversion
 * do. The registry is shared by the whole process, so the fixture turns the switches off after
 * each test.
 */
#include "faults.h"

#include "dbapserv.h"
#include "dbmodel.h"
#include "usersystem.h"

#include <gtest/gtest.h>

namespace {

class Faults : public ::testing::Test {
protected:
    void TearDown() override { hostcore::ClearFaults(); }
};

// The core names the drawing's failures and its own; a face adds its own names after them.
TEST_F(Faults, TheCoreNamesTheDrawingsFailuresAndItsOwn) {
    const std::vector<std::string> expected = {
        "no-database",   "no-block-table",   "no-model-space", "entity-open",      "layer-open",
        "null-layer-id", "refuse-transform", "append-fails",   "add-record-fails", "no-iterator",
        "trans-fails",   "regapp-fails",     "no-viewports"};
    const std::vector<std::string> names = hostcore::FaultNames();
    // Guards the range below, which reads the first 13 names and would run past the end of a
    // shorter list.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);

    // Static because the registry keeps its address after this test returns, and the ClearFaults
    // in TearDown writes through it.
    static std::atomic<bool> own{false};
    hostcore::RegisterFault("test-fault", own);
    hostcore::RegisterFault("test-fault", own); // once only
    EXPECT_EQ(hostcore::FaultNames().back(), "test-fault");
    EXPECT_EQ(hostcore::FaultNames().size(), names.size() + 1);
    EXPECT_TRUE(hostcore::SetFault("test-fault", true));
    // Reads the flag itself, which shows that the registry writes to the caller's variable and not
    // to a copy.
    EXPECT_TRUE(own);
    hostcore::ClearFaults();
    EXPECT_FALSE(own);
}

// A switch set by name is the one the layer reads.
TEST_F(Faults, SwitchesByNameReachTheCallsTheyName) {
    EXPECT_FALSE(hostcore::SetFault("no-such-fault", true));
    EXPECT_FALSE(hostcore::IsFaultOn("no-such-fault"));

    ASSERT_TRUE(hostcore::SetFault("refuse-transform", true));
    EXPECT_TRUE(dbmodel::IsFaultOn(dbmodel::Fault::RefuseTransform));
    EXPECT_TRUE(hostcore::IsFaultOn("refuse-transform"));

    AcDbDatabase db;
    dbmodel::SetWorkingDatabase(&db);
    // The switch hides the working database without dropping it: once it is off, the same pointer
    // comes back with no new SetWorkingDatabase.
    ASSERT_TRUE(hostcore::SetFault("no-database", true));
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    hostcore::SetFault("no-database", false);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), &db);
    // db is a local variable, so the global pointer to it is reset before it goes out of scope.
    dbmodel::SetWorkingDatabase(nullptr);

    const double p[3] = {1, 2, 3};
    // Starts at zero so that a refused conversion that still wrote its result would show: out[0]
    // stays 0 while the fault is on and becomes 1 afterwards.
    double out[3] = {0, 0, 0};
    ASSERT_TRUE(hostcore::SetFault("trans-fails", true));
    EXPECT_FALSE(hostcore::Convert(p, 1, 0, false, out));
    EXPECT_EQ(out[0], 0.0);
    hostcore::ClearFaults();
    EXPECT_TRUE(hostcore::Convert(p, 1, 0, false, out));
    EXPECT_EQ(out[0], 1.0);
    EXPECT_FALSE(hostcore::Convert(p, 2, 0, false, out)); // only the world and the user system
}

} // namespace
