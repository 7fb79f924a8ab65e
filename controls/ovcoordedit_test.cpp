#include "ovcoordedit.h"

#include "testlocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A coordinate edit in a window of its own, as a dialog holds it.
class CoordEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_parent.CreateExW(0, nullptr, u"parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER, CRect(10, 10, 205, 33),
                                  &m_parent, 4006));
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
    const struct {
        const char* typed;
        int mode;
        double x, y, z;
        bool rejected;
    } cases[] = {
        {"", 1, 1, 2, 3, false},
        {"10", 1, 10, 2, 3, false},
        {"10 20", 1, 10, 20, 3, false},
        {"   10    20   30  ", 1, 10, 20, 30, false},
        {"4 5 6 7", 1, 4, 5, 6, false}, // a fourth token is ignored
        {"-1e3 .5 +7", 1, -1000, 0.5, 7, false},
        {"1.5, 2.5  [m]", 0, 1.5, 2.5, 3, true}, // the suffix no longer sets Z to 0
        {"1.5, 2.5", 0, 1.5, 2.5, 3, false},
        {"abc 5", 1, 1, 5, 3, true},         // no number: X keeps the reference value
        {"1,5 2", 1, 1, 2, 3, false},        // a leading number with trailing text
        {"inf nan 1e999", 1, 1, 2, 3, true}, // none is a finite number
        {"- . x", 1, 1, 2, 3, true},
        {"7 8 9", 5, 1, 2, 3, false}, // an unknown mode reads nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_edit.m_iMode = c.mode;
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

TEST_F(CoordEdit, NumbersAreReadWithAPointWhateverTheLocale) {
    {
        const ScopedCommaLocale comma;
        if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
        Type("1.5 2.25");
        m_edit.Read();
    }
    EXPECT_EQ(m_edit.m_ptValue.GetX(), 1.5);
    EXPECT_EQ(m_edit.m_ptValue.GetY(), 2.25);
}

} // namespace
