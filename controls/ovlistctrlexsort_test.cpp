#include "ovlistctrlex.h"

#include "testlistctrl.h"
#include "windriver.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"
#include "winseam_shell.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testlist;

class RowSorting : public ListDialogTest {
protected:
    // Rows named by `names`, their column "Key" (sortable) holding the keys' letters one each,
    // and a column "Fest" that is not sortable.
    TestList& Open(const std::string& names, const std::string& keys) {
        TestList& list = New(kOwnerDataDialog);
        list.columns = {{"Name", LVCFMT_LEFT, 60, 't'},
                        {"Key", LVCFMT_LEFT, 60, 't'},
                        {"Fest", LVCFMT_LEFT, 60, 't', false}};
        list.AddRows(names);
        for (size_t i = 0; i < keys.size() && i < list.rows.size(); ++i)
            list.rows[i].cells[1] = std::string(1, keys[i]);
        Show();
        return list;
    }
    std::string Header() { return ListLines(Dialog()).at(0); }
    // The names of the selected rows, in row order.
    std::string Selected() {
        std::string names;
        for (int row = List().GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = List().GetNextItem(row, LVNI_SELECTED))
            names += (names.empty() ? "" : " ") + List().NameOf(List().GetItemDataAt(row));
        return names;
    }
    std::string CopyNames() {
        std::string names;
        const TOvArray<const void*>& copy = List().GetSelectionCopy();
        for (int i = 0; i < copy.GetSize(); ++i)
            names += (i ? " " : "") + List().NameOf(reinterpret_cast<DWORD_PTR>(*copy.GetAt(i)));
        return names;
    }
    void Command(UINT id) { List().SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(RowSorting, AHeaderClickSortsAscendingThenDescendingAndTheHeaderShowsTheArrow) {
    TestList& list = Open("P0 P1 P2 P3 P4", "dbeac");
    const struct {
        int column;
        const char* names;
        const char* header;
    } cases[] = {
        {1, "P3 P1 P4 P0 P2", "header \"Name\" \"Key\" up \"Fest\""},
        {1, "P2 P0 P4 P1 P3", "header \"Name\" \"Key\" down \"Fest\""},
        {1, "P3 P1 P4 P0 P2", "header \"Name\" \"Key\" up \"Fest\""},
        {0, "P0 P1 P2 P3 P4", "header \"Name\" up \"Key\" \"Fest\""}, // another column: ascending
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, c.column));
        EXPECT_EQ(list.Names(), c.names);
        EXPECT_EQ(list.GetItemCount(), 5);
        EXPECT_EQ(Header(), c.header);
        EXPECT_EQ(ListLines(Dialog()).at(1).rfind("row 0 \"" + list.Names().substr(0, 2) + "\"", 0),
                  0u);
    }
    EXPECT_EQ(list.Header().GetSortColumn(), 0);
    EXPECT_EQ(list.Header().GetSortDirection(), CHeaderCtrlEx::kAscending);
}

TEST_F(RowSorting, AColumnThatCannotBeSortedBeepsOnceAndTakesTheArrowAway) {
    TestList& list = Open("P0 P1 P2", "cab");
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
    winseam::BeepLog beeps;
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 2));
    ASSERT_EQ(beeps.Beeps().size(), 1u);
    EXPECT_EQ(beeps.Beeps()[0].frequency, 1000u);
    EXPECT_EQ(beeps.Beeps()[0].duration, 50u);
    EXPECT_EQ(list.Names(), "P1 P2 P0"); // as the first click left them
    EXPECT_EQ(Header(), "header \"Name\" \"Key\" \"Fest\"");
    EXPECT_EQ(list.Header().GetSortColumn(), 2);
    EXPECT_EQ(list.Header().GetSortDirection(), CHeaderCtrlEx::kNoArrow);
}

TEST_F(RowSorting, TheArrowSitsThreeOffsetsLeftOfTheItemsRightEdgeInTheShadingPens) {
    TestList& list = Open("P0 P1 P2", "cab");
    CHeaderCtrl& header = list.Header();
    CClientDC dc(&header);
    CFont* old = dc.SelectObject(header.GetFont());
    const int o = 2 * dc.GetTextExtent(_T(" "), 1).cx;
    dc.SelectObject(old);
    ASSERT_GT(o, 0);
    CRect item;
    ASSERT_TRUE(header.GetItemRect(1, &item));
    const int r = item.right, b = item.bottom;
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), dark = GetSysColor(COLOR_3DSHADOW);
    struct Line {
        CRect fromTo;
        COLORREF colour;
    };
    const struct {
        const char* direction;
        std::vector<Line> lines;
    } cases[] = {
        {"up",
         {{CRect(r - 2 * o, o - 1, r - 3 * o / 2, b - o), light},
          {CRect(r - 3 * o / 2, b - o, r - 5 * o / 2 - 2, b - o), light},
          {CRect(r - 5 * o / 2 - 1, b - o - 1, r - 2 * o, o - 2), dark}}},
        {"down",
         {{CRect(r - 3 * o / 2, o - 1, r - 2 * o - 1, b - o + 1), light},
          {CRect(r - 2 * o - 1, b - o, r - 5 * o / 2 - 1, o - 1), dark},
          {CRect(r - 5 * o / 2 - 1, o - 1, r - 3 * o / 2, o - 1), dark}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
        winseam::PumpMessages();
        winseam::TakeDrawing(header.m_hWnd);
        header.Invalidate();
        winseam::PumpMessages();
        std::vector<Line> lines;
        const winseam::DrawRecord* title = nullptr;
        const std::vector<winseam::DrawRecord> records = winseam::TakeDrawing(header.m_hWnd);
        for (const winseam::DrawRecord& record : records) {
            if (record.call == winseam::DrawCall::LineTo)
                lines.push_back({CRect(record.rect), record.pen.colour});
            if (record.call == winseam::DrawCall::DrawText && record.text == "Key") title = &record;
        }
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].fromTo, c.lines[i].fromTo);
            EXPECT_EQ(lines[i].colour, c.lines[i].colour);
        }
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(CRect(title->rect), CRect(item.left + o, item.top, r - 3 * o - o, b));
        EXPECT_EQ(title->format, 0x8924u);
        EXPECT_EQ(CRect(title->clip), item);
    }
}

// The rows selected before the sort are selected after it at their new places, by datum;
// the selection is the list view's as it is at the sort (here set behind the list's back),
// and the derived class hears of the change first.
TEST_F(RowSorting, SelectedRowsStaySelectedAtTheirNewPlaces) {
    TestList& list = Open("P0 P1 P2 P3 P4", "dbeac");
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 4, 0, windriver::Modifier::Ctrl));
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // not taken yet
    list.SetItemState(0, 0, LVIS_SELECTED);
    list.Take();
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1)); // P3 P1 P4 P0 P2
    EXPECT_EQ(list.Take(), (std::vector<std::string>{"select P0 1 0", "select P2 0 0"}));
    EXPECT_EQ(Selected(), "P4 P2");
    EXPECT_EQ(CopyNames(), "P2 P4");                         // as taken: not reordered by the sort
    EXPECT_EQ(list.GetCurrentRow(), 2);                      // the row of the copy's last datum
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1)); // P2 P0 P4 P1 P3
    EXPECT_TRUE(list.Take().empty());
    EXPECT_EQ(Selected(), "P2 P4");
    EXPECT_EQ(CopyNames(), "P4 P2");    // taken again before the sort, in row order
    EXPECT_EQ(list.GetCurrentRow(), 0); // P2's
}

TEST_F(RowSorting, TheSortCommandsSortTheCurrentColumnWhetherItMaySortOrNot) {
    TestList& list = Open("P0 P1 P2 P3", "dbca");
    list.rows[0].cells[2] = "z";
    list.rows[3].cells[2] = "y";
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 1));
    Command(4);
    EXPECT_EQ(list.Names(), "P0 P2 P1 P3");
    EXPECT_EQ(Header(), "header \"Name\" \"Key\" down \"Fest\"");
    Command(3);
    EXPECT_EQ(list.Names(), "P3 P1 P2 P0");
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 2)); // Fest: "y" "" "" "z"
    winseam::BeepLog beeps;
    Command(3);
    EXPECT_EQ(list.Names().substr(6), "P3 P0");
    EXPECT_TRUE(beeps.Beeps().empty());
    EXPECT_EQ(Header(), "header \"Name\" \"Key\" \"Fest\" up");
}

// Equal keys end where the two sorts put them: nine rows take one partition around the
// middle row, eight the selection sort alone (descending is not ascending reversed).
TEST_F(RowSorting, RowsWithEqualKeysEndInTheOrderOfTheSorts) {
    const struct {
        const char* keys;
        UINT command;
        const char* names;
    } cases[] = {
        {"CABCBACBA", 3, "r5 r1 r8 r2 r4 r7 r0 r6 r3"},
        {"CABCBACB", 3, "r5 r1 r2 r7 r4 r0 r3 r6"},
        {"CABCBACB", 4, "r0 r6 r3 r2 r4 r7 r1 r5"},
        {"AB", 4, "r1 r0"},
        {"A", 4, "r0"},
        {"", 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.command));
        std::string names;
        for (size_t i = 0; c.keys[i]; ++i)
            names += (i ? " r" : "r") + std::to_string(i);
        TestList& list = Open(names, c.keys);
        if (list.GetRowCount() > 0) {
            ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 1));
        }
        Command(c.command);
        EXPECT_EQ(list.Names(), c.names);
        Close();
    }
}

TEST_F(RowSorting, TheRowComparisonFollowsTheThreeSortParametersAndNeverOverflows) {
    TestList& list = Open("P0 P1", "ab");
    const CListCtrlExDataReference a(TestList::Datum(0)), b(TestList::Datum(1)),
        alsoA(TestList::Datum(0));
    const struct {
        CListCtrlEx* list;
        int column;
        BYTE ascending;
        bool extreme;
        int aToB;
    } cases[] = {
        {&list, 1, 1, false, -1}, {&list, 1, 0, false, 1},   {&list, 1, 1, true, -1},
        {&list, 1, 0, true, 1}, // INT_MIN from Compare: its sign, reversed, without overflow
        {&list, 2, 1, false, 0},  {nullptr, 1, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.ascending) +
                     (c.extreme ? " extreme" : "") + (c.list ? "" : " no list"));
        list.extremeComparison = c.extreme;
        CListCtrlExDataReference::SetSortParams(c.list, c.column, c.ascending);
        EXPECT_EQ(a.CompareTo(b), c.aToB);
        EXPECT_EQ(b.CompareTo(a), -c.aToB);
        EXPECT_EQ(a < b, c.aToB < 0);
        EXPECT_EQ(a <= b, c.aToB <= 0);
        EXPECT_EQ(a.CompareTo(alsoA), 0);
    }
    EXPECT_TRUE(a == alsoA); // by datum, without Compare
    EXPECT_FALSE(a == b);
    // A list sorted through extreme answers comes out as through plain ones.
    list.extremeComparison = true;
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 1));
    Command(4);
    EXPECT_EQ(list.Names(), "P1 P0");
}

} // namespace
