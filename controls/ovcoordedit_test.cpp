#include "ovcoordedit.h"

#include "testlocale.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kEditId = 100; // the edit's control id in its window

// A coordinate edit in a window of its own, as a dialog holds it.
class CoordEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_parent.CreateExW(0, nullptr, u"parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER, CRect(10, 10, 205, 33),
                                  &m_parent, kEditId));
        m_edit.m_ptReference.SetXYZ(1, 2, 3);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    std::string Shown() {
        CString text;
        m_edit.GetWindowText(text);
        return std::string(CStringA(text).GetString());
    }
    void Type(const char* text) { m_edit.SetWindowText(CString(text)); }
    CWnd m_parent;
    COvCoordEdit m_edit;
};

TEST_F(CoordEdit, StartsWithTheDefaults) {
    EXPECT_EQ(m_edit.m_iPrecision, 4);
    EXPECT_EQ(m_edit.m_iMode, 1);
    EXPECT_TRUE(m_edit.m_strSuffix.IsEmpty());
    EXPECT_EQ(m_edit.m_bHasValue, 0);
    EXPECT_EQ(m_edit.m_ptValue.GetX(), 0.0);
    EXPECT_FALSE(m_edit.HasRejectedToken());
}

TEST_F(CoordEdit, TypedTextsGiveTheValuePointAndTheReferenceFillsTheRest) {
    const char* const us = "en_US.UTF-8";
    const char* const de = "de_DE.UTF-8";
    const char* const ch = "de_CH.UTF-8"; // German with a decimal point
    const struct {
        const char* typed;
        int mode;
        const char* suffix;
        const char* user; // the user's locale
        double x, y, z;
        bool rejected;
    } cases[] = {
        {"", 1, "", us, 1, 2, 3, false},
        {"10", 1, "", us, 10, 2, 3, false},
        {"10 20", 1, "", us, 10, 20, 3, false},
        {"   10    20   30  ", 1, "", us, 10, 20, 30, false},
        {"4 5 6 7", 1, "", us, 4, 5, 6, false}, // a fourth token is ignored
        {"4 5 6 [m]", 1, "[m]", us, 4, 5, 6, false},
        {"-1e3 .5 +7", 1, "", us, -1000, 0.5, 7, false},
        {"abc 5", 1, "", us, 1, 5, 3, true},         // no number: X keeps the reference value
        {"inf nan 1e999", 1, "", us, 1, 2, 3, true}, // none is a finite number
        {"-inf -nan 5", 1, "", us, 1, 2, 5, true},
        {"- . x", 1, "", us, 1, 2, 3, true},
        {"1.2.3 1e 0x10", 1, "", us, 1, 2, 3, true},
        {"1.5, 2", 1, "", us, 1, 2, 3, true}, // only the plane form has a separator
        {"7 8 9", 5, "", us, 1, 2, 3, false}, // an unknown mode reads nothing
        // The user's decimal character, never guessed: a comma is one only where it is the
        // user's, and one number is never cut at a mark that is not.
        {"2600100,6 1200200,7 420,8", 1, "", de, 2600100.6, 1200200.7, 420.8, false},
        {"100,5 200,25 0,75", 1, "", de, 100.5, 200.25, 0.75, false},
        {"1.5 2,25", 1, "", de, 1.5, 2.25, 3, false}, // "." is always a decimal mark
        {"2600100,6 5", 1, "", us, 1, 5, 3, true},
        {"2600100,6 5", 1, "", ch, 1, 5, 3, true},
        {"2.600.100,6", 1, "", de, 1, 2, 3, true}, // no digit grouping
        {"1,5,", 1, "", de, 1, 2, 3, true},
        {"100,200,0", 1, "", us, 1, 2, 3, true},
        {"100,200,0", 1, "", de, 1, 2, 3, true},
        // The plane form: "X, Y  suffix".
        {"1.5, 2.5  [m]", 0, "[m]", us, 1.5, 2.5, 3, false}, // the edit's own text
        {"1.5, 2.5  [m]", 0, "", us, 1.5, 2.5, 3, true},     // a suffix the edit did not write
        {"1.5, 2.5", 0, "", us, 1.5, 2.5, 3, false},
        {"1.5 2.5", 0, "", us, 1.5, 2.5, 3, false},
        {"1.5, 2.5 7", 0, "[m]", us, 1.5, 2.5, 7, false}, // a number sets Z
        {"100,5, 200,25", 0, "", de, 100.5, 200.25, 3, false},
        {"100,5, 200,25  [m]", 0, "[m]", de, 100.5, 200.25, 3, false},
        {"100,200,0", 0, "", us, 1, 2, 3, true},
        {"100,200,0", 0, "", de, 1, 2, 3, true},
        {"1.5,, 2", 0, "", us, 1, 2, 3, true},
        {", 2", 0, "", us, 1, 2, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in mode " + std::to_string(c.mode) + " for " +
                     c.user);
        const winseam::UserLocale user(c.user);
        m_edit.m_iMode = c.mode;
        m_edit.m_strSuffix = CString(c.suffix);
        Type(c.typed);
        m_edit.Read();
        EXPECT_EQ(m_edit.m_ptValue.GetX(), c.x);
        EXPECT_EQ(m_edit.m_ptValue.GetY(), c.y);
        EXPECT_EQ(m_edit.m_ptValue.GetZ(), c.z);
        EXPECT_EQ(m_edit.HasRejectedToken(), c.rejected);
        EXPECT_EQ(m_edit.m_bHasValue, 0); // reading never marks a value
    }
}

TEST_F(CoordEdit, WritingShowsThePointByTheMode) {
    OvPoint p(7, 1.23456, -5.678, 3);
    p.SetDx(3);
    p.SetDy(4);
    p.SetDz(12);
    const struct {
        int mode, precision;
        const char* suffix;
        const char* shown;
    } cases[] = {
        {1, 4, "", "1.2346  -5.6780  3.0000 "},
        {0, 2, "[m]", "1.23, -5.68  [m]"},
        {2, 3, "", "3.000  4.000  12.000 (13.000) "},
        {1, 0, "mm", "1  -6  3 mm"},
        {9, 4, "", "1  -6  3 mm"}, // an unknown mode leaves the text as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        m_edit.m_iMode = c.mode;
        m_edit.m_iPrecision = c.precision;
        m_edit.m_strSuffix = CString(c.suffix);
        m_edit.Write(p);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(m_edit.m_bHasValue, 1);
        EXPECT_EQ(m_edit.m_ptValue.GetNumber(), 7u);
    }
}

TEST_F(CoordEdit, AWrittenPointReadsBackRoundedToThePrecision) {
    m_edit.Write(OvPoint(0, 1.23456789, 98765.4321, -0.00004));
    OvPoint back;
    m_edit.Read(back);
    EXPECT_DOUBLE_EQ(back.GetX(), 1.2346);
    EXPECT_DOUBLE_EQ(back.GetY(), 98765.4321);
    EXPECT_DOUBLE_EQ(back.GetZ(), -0.0);
    EXPECT_FALSE(m_edit.HasRejectedToken());
}

TEST_F(CoordEdit, ReadingIntoAPointChangesOnlyWhatTheModeGives) {
    OvPoint p(0, 1, 2, 3);
    p.SetDx(0.5);
    m_edit.m_iMode = 2;
    Type("0.1 0.2 0.3 (0.37)");
    m_edit.Read(p);
    EXPECT_EQ(p.GetDx(), 0.1);
    EXPECT_EQ(p.GetDz(), 0.3);
    EXPECT_EQ(p.GetX(), 1.0);
    EXPECT_EQ(m_edit.m_ptValue.GetX(), 0.0); // the value point stays
}

TEST_F(CoordEdit, WritingKeepsTheCaretWhereTheSelectionBegan) {
    Type("abcdefghij");
    m_edit.SetSel(3, 6);
    m_edit.Write(OvPoint(0, 1, 2, 3));
    int start = -1, end = -1;
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
}

// The thread's locale changes neither what the edit shows nor how it reads it back.
TEST_F(CoordEdit, NumbersAreShownAndReadWithAPointWhateverTheThreadLocale) {
    const ScopedCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const winseam::UserLocale user("en_US.UTF-8");
    const struct {
        int mode;
        const char* shown;
    } cases[] = {
        {0, "12.5000, -3.2500  [m]"},
        {1, "12.5000  -3.2500  0.1250 [m]"},
        {2, "12.5000  -3.2500  0.1250 (12.9162) [m]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        m_edit.m_iMode = c.mode;
        m_edit.m_strSuffix = CString("[m]");
        OvPoint p(0, 12.5, -3.25, 0.125);
        p.SetDx(12.5);
        p.SetDy(-3.25);
        p.SetDz(0.125);
        m_edit.Write(p);
        EXPECT_EQ(Shown(), c.shown);
        OvPoint back(0, 0, 0, 9);
        m_edit.Read(back);
        EXPECT_FALSE(m_edit.HasRejectedToken());
        EXPECT_EQ(c.mode == 2 ? back.GetDx() : back.GetX(), 12.5);
        EXPECT_EQ(c.mode == 2 ? back.GetDy() : back.GetY(), -3.25);
        EXPECT_EQ(c.mode == 2 ? back.GetDz() : back.GetZ(), c.mode == 0 ? 9.0 : 0.125);
    }
}

// What the edit shows in a German user's session reads back as itself.
TEST_F(CoordEdit, AWrittenPointReadsBackForADecimalCommaUser) {
    const winseam::UserLocale user("de_DE.UTF-8");
    m_edit.Write(OvPoint(0, 2600100.625, 1200200.75, 420.5));
    OvPoint back;
    m_edit.Read(back);
    EXPECT_FALSE(m_edit.HasRejectedToken());
    EXPECT_EQ(back.GetX(), 2600100.625);
    EXPECT_EQ(back.GetY(), 1200200.75);
    EXPECT_EQ(back.GetZ(), 420.5);
}

} // namespace
