#include "ovinplace.h"

#include "ovlistctrlex.h"
#include "testlistctrl.h"
#include "windriver.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace testlist;

class InPlaceEditing : public ListDialogTest {
protected:
    // Rows P0 ... P4 with X values 5, 3, 1, 4, 2 and code A; the columns as given.
    TestList& Open(std::vector<Column> columns) {
        TestList& list = New(kOwnerDataDialog);
        list.columns = std::move(columns);
        const char* xs[] = {"5", "3", "1", "4", "2"};
        for (int i = 0; i < 5; ++i)
            list.AddRows("P" + std::to_string(i), {xs[i], "A"});
        Show();
        return list;
    }
    TestList& OpenStandard() {
        return Open({{"Name", LVCFMT_LEFT, 60, 'e'},
                     {"X", LVCFMT_RIGHT, 50, 'e'},
                     {"Code", LVCFMT_LEFT, 40, 'l'},
                     {"Mitte", LVCFMT_CENTER, 50, 'e'}});
    }
    // Opens the editor of the cell as a user does: a click, and a second one on it.
    CWnd* EditCell(int row, int column) {
        EXPECT_TRUE(windriver::ClickCell(Dialog(), kList, row, column));
        EXPECT_TRUE(windriver::ClickCell(Dialog(), kList, row, column));
        return Editor(List());
    }
    // The edits stored since the last call ("set ..." lines of the log).
    std::vector<std::string> Stored() {
        std::vector<std::string> stored;
        for (const std::string& line : List().Take())
            if (line.rfind("set ", 0) == 0) stored.push_back(line);
        return stored;
    }
    // The editor's rectangle in the list's coordinates.
    CRect InList(CWnd& editor) {
        CRect rect;
        editor.GetWindowRect(&rect);
        List().ScreenToClient(&rect);
        return rect;
    }
    CRect Bounds(int row) {
        CRect bounds;
        EXPECT_TRUE(List().GetItemRect(row, &bounds, LVIR_BOUNDS));
        return bounds;
    }
};

TEST_F(InPlaceEditing, TheTextEditLiesOverItsCellWithItsTextSelectedAndTheColumnsJustification) {
    TestList& list = OpenStandard();
    const struct {
        int column;
        int left;  // of its cell
        int width; // of its column
        DWORD justify;
        const char* text;
    } cases[] = {
        {0, 0, 60, ES_LEFT, "P1"},
        {1, 60, 50, ES_RIGHT, "3"},
        {3, 150, 50, ES_CENTER, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto* edit = dynamic_cast<CInPlaceEdit*>(EditCell(1, c.column));
        ASSERT_NE(edit, nullptr);
        const CRect bounds = Bounds(1);
        EXPECT_EQ(InList(*edit),
                  CRect(c.left + 4, bounds.top, c.left + 4 + c.width - 3, bounds.bottom));
        EXPECT_EQ(edit->GetStyle() & (ES_RIGHT | ES_CENTER), c.justify);
        EXPECT_TRUE(edit->GetStyle() & ES_AUTOHSCROLL);
        EXPECT_TRUE(edit->GetStyle() & WS_BORDER);
        EXPECT_EQ(edit->GetDlgCtrlID(), static_cast<int>(CListCtrlEx::kEditorId));
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(Utf8(text), c.text);
        int start = -1, end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, text.GetLength());
        EXPECT_EQ(CWnd::GetFocus(), edit);
        EXPECT_EQ(edit->GetFont()->GetSafeHandle(), list.GetFont()->GetSafeHandle());
        ASSERT_TRUE(windriver::PressKey(Dialog(), "Esc"));
        EXPECT_EQ(Editor(list), nullptr);
    }
}

TEST_F(InPlaceEditing, AnEditEndsWithEnterEscapeOrTheFocusLeavingAndNotWithTab) {
    const struct {
        const char* what;
        std::function<void(HWND)> end;
        std::vector<std::string> stored;
        bool stillOpen;
    } cases[] = {
        {"Enter", [](HWND d) { windriver::PressKey(d, "Enter"); }, {"set P1 1 \"12\""}, false},
        {"Escape", [](HWND d) { windriver::PressKey(d, "Esc"); }, {"set P1 1 null"}, false},
        {"a click on another cell",
         [](HWND d) { windriver::ClickCell(d, kList, 3, 0); },
         {"set P1 1 \"12\""},
         false},
        {"another control", [](HWND d) { windriver::Focus(d, kName); }, {"set P1 1 \"12\""}, false},
        {"Tab", [](HWND d) { windriver::PressKey(d, "Tab"); }, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenStandard();
        ASSERT_NE(EditCell(1, 1), nullptr);
        Stored();
        ASSERT_TRUE(windriver::Type(Dialog(), "12"));
        c.end(Dialog());
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Editor(List()) != nullptr, c.stillOpen);
        Close();
    }
}

TEST_F(InPlaceEditing, TypingPastTheRightEdgeWidensTheEditUpToTheListsClientEdge) {
    TestList& list = OpenStandard();
    CWnd* edit = EditCell(1, 1);
    ASSERT_NE(edit, nullptr);
    const CRect before = InList(*edit);
    CRect client;
    list.GetClientRect(&client);
    CClientDC dc(&list);
    CFont* old = dc.SelectObject(list.GetFont());
    std::string typed;
    for (int i = 0; i < 60; ++i) {
        typed += static_cast<char>('a' + i % 26);
        ASSERT_TRUE(windriver::Type(Dialog(), typed.substr(typed.size() - 1)));
        const int width = dc.GetTextExtent(CString(typed.c_str())).cx;
        const CRect now = InList(*edit);
        SCOPED_TRACE(typed);
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.top, before.top);
        EXPECT_EQ(now.bottom, before.bottom);
        EXPECT_EQ(now.right, width + 5 > before.Width()
                                 ? std::min<LONG>(before.left + width + 5, client.right)
                                 : before.right);
    }
    dc.SelectObject(old);
    EXPECT_EQ(InList(*edit).right, client.right);
}

TEST_F(InPlaceEditing, ColumnsTooNarrowForAnEditorOpenNone) {
    TestList& list = Open({{"Name", LVCFMT_LEFT, 60, 't'},
                           {"Vier", LVCFMT_LEFT, 4, 'e'},
                           {"Fuenf", LVCFMT_LEFT, 5, 'e'},
                           {"Neun", LVCFMT_LEFT, 9, 'l'},
                           {"Zehn", LVCFMT_LEFT, 10, 'l'}});
    const struct {
        int column;
        bool editor;
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(EditCell(0, c.column) != nullptr, c.editor);
        if (c.editor) {
            ASSERT_TRUE(windriver::PressKey(Dialog(), "Esc"));
            winseam::PumpMessages();
        }
        EXPECT_EQ(Editor(list), nullptr);
    }
}

// A cell that starts left of the client area, or right of it, is scrolled into view first;
// near the right end the list scrolls less than asked, and the editor still lies on its
// cell.
TEST_F(InPlaceEditing, ACellOutOfViewIsScrolledToAndTheEditorLiesOnIt) {
    TestList& list = Open({{"A", LVCFMT_LEFT, 120, 'e'},
                           {"B", LVCFMT_LEFT, 120, 'e'},
                           {"C", LVCFMT_LEFT, 120, 'e'},
                           {"D", LVCFMT_LEFT, 120, 'e'},
                           {"E", LVCFMT_LEFT, 120, 'e'}});
    CRect client;
    list.GetClientRect(&client);
    ASSERT_LT(client.right, 480);
    const struct {
        int column;
        int scrolledTo; // before F2
        int cellLeft;   // after it
    } cases[] = {
        {0, 100, 0},
        {1, 150, 0},
        {4, 0, 480 - (600 - client.right)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 2, c.column));
        list.Scroll(CSize(-1000, 0));
        list.Scroll(CSize(c.scrolledTo, 0));
        ASSERT_TRUE(windriver::PressKey(Dialog(), "F2"));
        CWnd* edit = Editor(list);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(Bounds(2).left + 120 * c.column, c.cellLeft);
        EXPECT_EQ(InList(*edit).left, c.cellLeft + 4);
        ASSERT_TRUE(windriver::PressKey(Dialog(), "Esc"));
    }
}

TEST_F(InPlaceEditing, TheDropDownListOffersTheChoicesAndEndsAsTheEditDoes) {
    const struct {
        const char* what;
        std::function<void(HWND)> end;
        std::vector<std::string> stored;
    } cases[] = {
        {"choosing",
         [](HWND d) { windriver::Choose(d, CListCtrlEx::kEditorId, "C"); },
         {"set P1 2 \"C\""}},
        {"Enter", [](HWND d) { windriver::PressKey(d, "Enter"); }, {"set P1 2 \"A\""}},
        {"Escape", [](HWND d) { windriver::PressKey(d, "Esc"); }, {"set P1 2 null"}},
        {"Escape while open",
         [](HWND d) {
             windriver::Click(d, CListCtrlEx::kEditorId); // drops it down
             windriver::PressKey(d, "Esc");
         },
         {"set P1 2 null"}},
        {"Down, then another control",
         [](HWND d) {
             windriver::PressKey(d, "Down");
             windriver::Focus(d, kName);
         },
         {"set P1 2 \"B\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestList& list = OpenStandard();
        auto* combo = dynamic_cast<CInPlaceList*>(EditCell(1, 2));
        ASSERT_NE(combo, nullptr);
        const CRect bounds = Bounds(1);
        EXPECT_EQ(InList(*combo), CRect(110 + 4, bounds.top, 110 + 4 + 40 - 3,
                                        bounds.bottom + 5 * bounds.Height()));
        EXPECT_EQ(combo->GetItemHeight(-1), bounds.Height());
        EXPECT_EQ(combo->GetDroppedWidth(), 40);
        EXPECT_EQ(combo->GetCount(), 3);
        EXPECT_EQ(combo->GetCurSel(), 0); // the cell's entry
        EXPECT_EQ(combo->GetStyle() & 0x3, CBS_DROPDOWNLIST);
        EXPECT_EQ(CWnd::GetFocus(), combo);
        Stored();
        c.end(Dialog());
        winseam::PumpMessages(); // the posted close
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Editor(list), nullptr);
        Close();
    }
}

// The edit lands on the row of the datum it began on, found again at its end: after a sort
// under the editor that is another row; when the datum's row went, nothing is stored.
TEST_F(InPlaceEditing, AnEditLandsOnTheRowOfItsDatumOrNowhereWhenTheRowWent) {
    TestList& list = OpenStandard();
    ASSERT_NE(EditCell(2, 3), nullptr); // P2, whose X is 1
    ASSERT_TRUE(windriver::Type(Dialog(), "neu"));
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1)); // by X: P2 P4 P1 P3 P0
    EXPECT_EQ(list.Names(), "P2 P4 P1 P3 P0");
    ASSERT_NE(Editor(list), nullptr); // a header click takes no focus
    Stored();
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Enter"));
    EXPECT_EQ(Stored(), std::vector<std::string>{"set P2 3 \"neu\""});
    EXPECT_EQ(list.rows[2].cells[3], "neu");

    ASSERT_NE(EditCell(3, 3), nullptr); // P3
    ASSERT_TRUE(windriver::Type(Dialog(), "weg"));
    list.RemoveItem(TestList::Datum(3));
    Stored();
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Enter"));
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(list.rows[3].cells[3], "");
}

TEST_F(InPlaceEditing, ClosingTheDialogWhileEditingEndsTheEditAndLeavesNothingBehind) {
    OpenStandard();
    ASSERT_NE(EditCell(0, 0), nullptr);
    ASSERT_TRUE(windriver::Type(Dialog(), "Q"));
    Stored();
    m_dialog->DestroyWindow();
    EXPECT_EQ(Stored(), std::vector<std::string>{"set P0 0 \"Q\""});
}

} // namespace
