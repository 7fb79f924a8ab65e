// Test helper: a session of the simulated host on a fresh drawing, whose user types the
// answers a test gives ("<esc>" is ESC) and whose command-line text is collected. Afterwards
// nothing may be left open, no iterator, result buffer or view alive and no fault switched on,
// and the Windows stand-in may hold no more GDI objects, device contexts and global memory
// blocks than before.
#pragma once

#include "commandline.h"
#include "dbmodel.h"
#include "faults.h"
#include "session.h"
#include "usersystem.h"
#include "view.h"
#include "winseam_drawing.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

class HostSession : public ::testing::Test {
protected:
    void SetUp() override {
        m_gdi = winseam::GdiCountsNow();
        m_globalMemory = winseam::LiveGlobalMemory();
        hostcore::ClearFaults();
        hostcore::ClearQueue();
        hostcore::SetWorldUcs();
        hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
        hostcore::SetOutputSink([this](const std::string& text) { transcript += text; });
        hostcore::SetInputSource([this]() -> hostcore::Answer {
            if (answers.empty()) return {hostcore::Answer::End, {}};
            const std::u16string a = answers.front();
            answers.pop_front();
            if (a == u"<esc>") return {hostcore::Answer::Escape, {}};
            return {hostcore::Answer::Text, a};
        });
    }
    void TearDown() override {
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
        EXPECT_EQ(hostcore::LiveResultBufferCount(), 0);
        EXPECT_EQ(dbmodel::LiveIteratorCount(), 0);
        EXPECT_EQ(hostcore::LiveViewCount(), 0);
        EXPECT_EQ(winseam::GdiCountsNow().liveObjects, m_gdi.liveObjects);
        EXPECT_EQ(winseam::GdiCountsNow().liveDCs, m_gdi.liveDCs);
        EXPECT_EQ(winseam::LiveGlobalMemory(), m_globalMemory);
        hostcore::ClearQueue();
        hostcore::SetInputSource(nullptr);
        hostcore::SetOutputSink(nullptr);
        hostcore::ClearFaults();
        hostcore::SetWorldUcs();
        hostcore::SetDrawing(nullptr);
    }

    AcDbDatabase* Db() const { return hostcore::Drawing(); }

    std::deque<std::u16string> answers;
    std::string transcript;

private:
    winseam::GdiCounts m_gdi;
    int m_globalMemory = 0;
};
