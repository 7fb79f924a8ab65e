// Test helper for the window layer: a fixture that checks that a test leaves
// nothing alive that it made (windows, GDI objects, menus, references to
// libraries), as every test of a control must; and one that also checks device
// contexts and global memory and that nothing was deleted twice, as every test
// of printing must.
#pragma once

#include "printcounts.h"
#include "winseam_drawing.h"
#include "winseam_menus.h"
#include "winseam_messages.h"
#include "winseam_modules.h"

#include <gtest/gtest.h>

#include <optional>

class LiveObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_windows = winseam::LiveWindows();
        m_objects = winseam::GdiCountsNow().liveObjects;
        m_menus = winseam::LiveMenus();
        m_libraries = winseam::LoadedLibraries();
    }
    void TearDown() override {
        EXPECT_EQ(winseam::LiveWindows(), m_windows);
        EXPECT_EQ(winseam::GdiCountsNow().liveObjects, m_objects);
        EXPECT_EQ(winseam::LiveMenus(), m_menus);
        EXPECT_EQ(winseam::LoadedLibraries(), m_libraries);
    }

private:
    int m_windows = 0;
    int m_objects = 0;
    int m_menus = 0;
    int m_libraries = 0;
};

class LiveObjectsAndMemoryTest : public LiveObjectsTest {
protected:
    void SetUp() override {
        LiveObjectsTest::SetUp();
        m_counts.emplace();
    }
    void TearDown() override {
        m_counts->Check();
        LiveObjectsTest::TearDown();
    }

private:
    std::optional<PrintCounts> m_counts;
};
