// Test helper: a session of the simulated host for the second host's SDS functions, as
// HostSession (hostsession.h) with the face installed, and afterwards no selection set alive
// either.
#pragma once

#include "hostsession.h"
#include "sdsface.h"

class SdsSession : public HostSession {
protected:
    void SetUp() override {
        sdsface::Install();
        HostSession::SetUp();
    }
    void TearDown() override {
        EXPECT_EQ(sdsface::LiveSelectionSetCount(), 0);
        HostSession::TearDown();
    }
};
