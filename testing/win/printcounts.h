// Test helper for printing: what a printing test must leave as it found it (GDI objects,
// device contexts, global memory) and what it must never do (delete an object or device
// context that is not alive). Counted at construction, checked by Check; public seams only.
#pragma once

#include "winseam_drawing.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

class PrintCounts {
public:
    PrintCounts()
        : m_objects(winseam::GdiCountsNow().liveObjects), m_dcs(winseam::GdiCountsNow().liveDCs),
          m_stale(winseam::GdiCountsNow().staleDeletes), m_blocks(winseam::LiveGlobalMemory()) {}
    void Check() const {
        EXPECT_EQ(winseam::GdiCountsNow().liveObjects, m_objects) << "GDI objects left";
        EXPECT_EQ(winseam::GdiCountsNow().liveDCs, m_dcs) << "device contexts left";
        EXPECT_EQ(winseam::GdiCountsNow().staleDeletes, m_stale) << "deleted twice";
        EXPECT_EQ(winseam::LiveGlobalMemory(), m_blocks) << "global memory left";
    }

private:
    int m_objects, m_dcs, m_stale, m_blocks;
};
