/*
 * Checks the rounding and limits of MulDiv by a table, then the mapping modes on a "PDF" device
 * context. The fixture makes a new context for each of its tests and deletes it afterwards, so a
 * mode set in one test does not reach the next. Points go from device to logical units and back,
 * and the extents are read in both modes. The last test checks that text and line calls fail in
 * MM_TWIPS and that text calls work again in MM_TEXT.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesWhatItCannotGive) {
    // The rows cover each combination of signs, a quotient below a half step (5 * 72 / 600 = 0.6,
    // so 1), an overflow, a zero divisor and INT_MIN, which must survive although its magnitude
    // does not fit an int.
    const struct {
        int number, numerator, denominator, result;
    } cases[] = {
        {90, 600, 720, 75},
        {7, 1, 2, 4},
        {-7, 1, 2, -4},
        {7, -1, 2, -4},
        {-7, -1, -2, -4},
        {5, 72, 600, 1},
        {100000, 100000, 100, 100000000},
        {INT_MAX, 2, 1, -1},
        {1, 2, 0, -1},
        {INT_MIN, 1, 1, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " * " + std::to_string(c.numerator) + " / " +
                     std::to_string(c.denominator));
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
    }
}

// A printer: 600 dots per inch, so a pixel is 2.4 twips.
class Twips : public testing::Test {
protected:
    void SetUp() override { m_dc = CreateDCW(nullptr, u"PDF", nullptr, nullptr); }
    void TearDown() override { DeleteDC(m_dc); }
    HDC m_dc = nullptr;
};

TEST_F(Twips, ConversionsFollowTheModeAndYGrowsUpwards) {
    const struct {
        int mode;
        POINT device, logical;
    } cases[] = {
        {MM_TEXT, {600, 1200}, {600, 1200}},
        {MM_TWIPS, {600, 1200}, {1440, -2880}},
        {MM_TWIPS, {5, 5}, {12, -12}},
        {MM_TWIPS, {-600, 0}, {-1440, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(SetMapMode(m_dc, c.mode), 0);
        // The converted point is fed back into LPtoDP, so the table's values must be ones that
        // survive the round trip.
        POINT p = c.device;
        EXPECT_TRUE(DPtoLP(m_dc, &p, 1));
        EXPECT_EQ(p.x, c.logical.x);
        EXPECT_EQ(p.y, c.logical.y);
        EXPECT_TRUE(LPtoDP(m_dc, &p, 1));
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
    }
    EXPECT_FALSE(DPtoLP(nullptr, nullptr, 0));
    EXPECT_EQ(SetMapMode(m_dc, 3), 0) << "MM_LOMETRIC is not here";
    // A refused mode leaves the one before it in place, here that of the table's last row.
    EXPECT_EQ(GetMapMode(m_dc), MM_TWIPS);
}

TEST_F(Twips, ExtentsAreTheModesAndSettingThemChangesNothing) {
    SetMapMode(m_dc, MM_TWIPS);
    SIZE window{}, viewport{}, previous{};
    EXPECT_TRUE(GetWindowExtEx(m_dc, &window));
    EXPECT_TRUE(GetViewportExtEx(m_dc, &viewport));
    EXPECT_EQ(window.cx, 1440);
    EXPECT_EQ(window.cy, 1440);
    EXPECT_EQ(viewport.cx, 600);
    EXPECT_EQ(viewport.cy, -600);
    // A positive height would turn the y axis over if it were taken; the next read still gives
    // -600.
    EXPECT_TRUE(SetViewportExtEx(m_dc, 600, 600, &previous));
    EXPECT_EQ(previous.cy, -600);
    EXPECT_TRUE(GetViewportExtEx(m_dc, &viewport));
    EXPECT_EQ(viewport.cy, -600);
    SetMapMode(m_dc, MM_TEXT);
    EXPECT_TRUE(SetWindowExtEx(m_dc, 5, 5, &previous));
    EXPECT_EQ(previous.cx, 1);
}

TEST_F(Twips, NothingIsDrawnOrMeasuredInLogicalUnits) {
    SetMapMode(m_dc, MM_TWIPS);
    RECT r{0, 0, 100, 100};
    SIZE size{};
    TEXTMETRICW tm{};
    EXPECT_FALSE(TextOutW(m_dc, 0, 0, u"x", 1));
    EXPECT_EQ(DrawTextW(m_dc, u"x", 1, &r, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint32W(m_dc, u"x", 1, &size));
    EXPECT_FALSE(GetTextMetricsW(m_dc, &tm));
    EXPECT_FALSE(LineTo(m_dc, 5, 5));
    SetMapMode(m_dc, MM_TEXT);
    EXPECT_TRUE(TextOutW(m_dc, 0, 0, u"x", 1));
    EXPECT_TRUE(GetTextExtentPoint32W(m_dc, u"x", 1, &size));
}

} // namespace
