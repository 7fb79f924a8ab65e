// Test helper for the window layer: a fixture that checks that a test leaves
// nothing alive that it made (windows, GDI objects, menus, references to
// libraries), as every test of a control must.
#pragma once

#include "winseam_drawing.h"
#include "winseam_menus.h"
#include "winseam_messages.h"
#include "winseam_modules.h"

#include <gtest/gtest.h>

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
