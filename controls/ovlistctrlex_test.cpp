/*
 * Drives a list control inside a dialog with simulated clicks, keys and direct calls, then
 * compares its rows, selection, columns, focus and callbacks with expected values. A test usually
 * builds its list with Make, adjusts the public columns and rows, and calls Show before any input
 * is sent. The test list records the callbacks it receives as short strings; Take returns the
 * record and empties it, so each check sees just what happened since the last Take. Most tables
 * are run top to bottom on one list, so a case starts from the state the previous one left. Loops
 * that build a list per case call Close before the next Make.
 */
#include "ovlistctrlex.h"

#include "testlistctrl.h"
#include "windriver.h"
#include "winseam_dialogs.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace testlist;

class ListCtrlEx : public ListDialogTest {
protected:
    // A list with the columns Name (text edit), X (text edit, right), Aktiv (check cell) and
    // Code (drop-down list), and the rows P0 ... P<n - 1>.
    TestList& Make(UINT templateId = kPlainDialog, int rows = 10) {
        // The list comes back by reference so that a test can still change columns, cells or check
        // states before Show puts them on screen.
        TestList& list = New(templateId);
        list.columns = {{"Name", LVCFMT_LEFT, 60, 'e'},
                        {"X", LVCFMT_RIGHT, 50, 'e'},
                        {"Aktiv", LVCFMT_LEFT, 40, 'c'},
                        {"Code", LVCFMT_LEFT, 40, 'l'}};
        // Row i gets the X text i * 10 followed by ".5", so row 2 reads "20.5"; Aktiv starts empty
        // and Code is "A" in each row. Several tests rely on these exact texts.
        for (int i = 0; i < rows; ++i)
            list.AddRows("P" + std::to_string(i), {std::to_string(i * 10) + ".5", "", "A"});
        return list;
    }
    // The list's client area made `clientWidth` pixels wide.
    void SetClientWidth(int clientWidth) {
        CRect window, client;
        List().GetWindowRect(&window);
        List().GetClientRect(&client);
        // GetWindowRect gives screen coordinates, but MoveWindow on a child window expects those
        // of the parent's client area, so without the conversion the list would jump to another
        // place.
        m_dialog->ScreenToClient(&window);
        // Window width minus client width is what the borders take up. With a window of 204 and a
        // client area of 200 pixels, asking for 300 sets the window to 304. This holds as long as
        // the move does not make a scroll bar appear or vanish.
        List().MoveWindow(window.left, window.top, clientWidth + window.Width() - client.Width(),
                          window.Height());
    }
    // The columns' widths.
    std::vector<int> Widths() {
        std::vector<int> widths;
        for (int c = 0; c < List().ColumnCount(); ++c)
            widths.push_back(List().GetColumnWidth(c));
        return widths;
    }
};

// ---- first use

TEST_F(ListCtrlEx, ATemplateListWithoutOwnerDataIsMadeAgainOnceWithItsIdPlaceParentAndStyles) {
    const struct {
        UINT templateId;
        bool recreated;
        DWORD style; // of the list-view bits
    } cases[] = {
        // The veto on LVS_OWNERDATA keeps the bit out, so the window is made again; the
        // template's other list-view styles go with the old window.
        {kPlainDialog, true, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA},
        {kOwnerDataDialog, false,
         LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA | LVS_SHOWSELALWAYS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        TestList& list = Make(c.templateId, 3);
        Show(false);
        // The handle is kept because it is the only way to tell a window made anew from one that
        // was kept: the C++ object stays the same in both cases.
        const HWND before = list.m_hWnd;
        EXPECT_EQ(list.GetStyle() & LVS_OWNERDRAWFIXED, LVS_OWNERDRAWFIXED);
        CRect place;
        list.GetWindowRect(&place);
        list.RecreateAsOwnerData();
        EXPECT_EQ(list.m_hWnd != before, c.recreated);
        // Only a replaced window has to be gone. In the other case the old handle is still the
        // list's own, so it must be allowed to stay valid.
        EXPECT_FALSE(IsWindow(before) && c.recreated);
        // The low 16 bits of a window style belong to the control class, here the list view; the
        // general WS_ bits lie above them and are compared separately in the next check.
        EXPECT_EQ(list.GetStyle() & 0xFFFF, c.style);
        EXPECT_EQ(list.GetStyle() & (WS_VISIBLE | WS_CHILD | WS_TABSTOP | WS_BORDER),
                  WS_VISIBLE | WS_CHILD | WS_TABSTOP | WS_BORDER);
        EXPECT_EQ(list.GetExStyle(), kTemplateExStyle);
        EXPECT_EQ(list.GetDlgCtrlID(), static_cast<int>(kList));
        EXPECT_EQ(list.GetParent(), m_dialog.get());
        CRect after;
        list.GetWindowRect(&after);
        EXPECT_EQ(after, place);
        // Columns inserted, rows filled, the header the list's own, and no reset of the
        // formats on the way.
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.ColumnCount(), 4);
        EXPECT_EQ(list.GetHeaderCtrl(), &list.Header());
        EXPECT_TRUE(list.Take().empty());
        const HWND made = list.m_hWnd;
        list.RecreateAsOwnerData(); // once only
        EXPECT_EQ(list.m_hWnd, made);
        EXPECT_EQ(list.ColumnCount(), 4);
        // Destroying the window reports the format reset exactly once. Together with the empty
        // record after the recreation, this shows that swapping windows does not count as the end
        // of the list.
        m_dialog->DestroyWindow();
        EXPECT_EQ(list.Take(), std::vector<std::string>{"ResetFormats"});
        Close();
    }
}

TEST_F(ListCtrlEx, AListMadeWithCreateHasTheStylesAndItsOwnHeader) {
    TestList& list = Make(kPlainDialog, 2);
    Show(false);
    TestList made;
    made.columns = list.columns;
    made.AddRows("Q0 Q1");
    ASSERT_TRUE(
        made.Create(WS_VISIBLE | LVS_SHOWSELALWAYS, CRect(0, 0, 200, 100), m_dialog.get(), 4100));
    EXPECT_EQ(made.GetStyle() & 0xFFFF,
              LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA | LVS_SHOWSELALWAYS);
    EXPECT_EQ(made.GetHeaderCtrl(), &made.Header());
    const HWND window = made.m_hWnd;
    // Create has already set the owner-data style, so this call must leave the handle alone, and
    // both rows must be counted after it.
    made.RecreateAsOwnerData();
    EXPECT_EQ(made.m_hWnd, window);
    EXPECT_EQ(made.GetItemCount(), 2);
    made.DestroyWindow();
}

// ---- columns and rows

TEST_F(ListCtrlEx, TheColumnPassEndsAtTheFirstColumnTheDerivedClassRefuses) {
    TestList& list = Make(kPlainDialog, 2);
    // The kind 'x' is the one refused. The pass stops at index 2, so Code at index 3 is not
    // inserted either although its kind is valid: two columns remain, not three.
    list.columns[2].kind = 'x';
    Show();
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    list.columns[2].kind = 'c';
    list.Refresh(FALSE); // rows only
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    list.Refresh(TRUE); // the columns deleted and inserted again, not added to
    EXPECT_EQ(list.ColumnCount(), 4);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 4);
    EXPECT_EQ(ListLines(Dialog())[0], "header \"Name\" \"X\" \"Aktiv\" \"Code\"");
}

TEST_F(ListCtrlEx, RowsFollowTheItemSequenceAndTheOperationsOnThem) {
    TestList& list = Make(kPlainDialog, 0);
    Show();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    // This changes the derived class's data after the list was shown empty; the rows are taken
    // over by the Refill in the first case.
    list.AddRows("P0 P1 P2 P3");
    const DWORD_PTR p0 = TestList::Datum(0), p1 = TestList::Datum(1), p2 = TestList::Datum(2),
                    p3 = TestList::Datum(3);
    // Each case works on the rows the one before left behind, so the order is part of the test.
    // Adding P1 again makes a duplicate at the end, and a removal takes just the first match: P0
    // P1 P2 P3 P1 becomes P0 P2 P3 P1. The results are numbers of rows affected, with 0 for a
    // datum of zero or one that has no row.
    const struct {
        const char* what;
        std::function<int()> act;
        int result;
        const char* names;
    } cases[] = {
        {"refill", [&] { return list.Refill(); }, 4, "P0 P1 P2 P3"},
        {"add none", [&] { return list.AddItem(0); }, 0, "P0 P1 P2 P3"},
        {"add again", [&] { return list.AddItem(p1); }, 1, "P0 P1 P2 P3 P1"},
        {"remove", [&] { return list.RemoveItem(p1); }, 1, "P0 P2 P3 P1"},
        {"remove the other", [&] { return list.RemoveItem(p1); }, 1, "P0 P2 P3"},
        {"remove a missing", [&] { return list.RemoveItem(p1); }, 0, "P0 P2 P3"},
        {"update appends", [&] { return list.UpdateItem(p1); }, 1, "P0 P2 P3 P1"},
        {"update redraws", [&] { return list.UpdateItem(p0); }, 1, "P0 P2 P3 P1"},
        {"remove the first", [&] { return list.RemoveItem(p0); }, 1, "P2 P3 P1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.act(), c.result);
        EXPECT_EQ(list.Names(), c.names);
        // An owner-data list view stores no rows, only a count, so that count has to follow each
        // change or the view would ask for rows that do not exist.
        EXPECT_EQ(list.GetItemCount(), list.GetRowCount());
    }
    // The cases end with the order P2 P3 P1, which gives the row numbers 0, 2 and 1 here and -1
    // for P0, removed last.
    EXPECT_EQ(list.FindRow(p2), 0);
    EXPECT_EQ(list.FindRow(p1), 2);
    EXPECT_EQ(list.FindRow(p3), 1);
    EXPECT_EQ(list.FindRow(p0), -1);
    EXPECT_EQ(list.FindRow(0), -1);
    // A datum above 32 bits comes back whole; rows that are none give 0.
    EXPECT_EQ(list.GetItemDataAt(2), p1);
    EXPECT_GT(list.GetItemDataAt(2), DWORD_PTR{0xFFFFFFFF});
    EXPECT_EQ(list.GetItemDataAt(3), 0u);
    EXPECT_EQ(list.GetItemDataAt(-1), 0u);
    EXPECT_EQ(list.GetCurrentItemData(), 0u);
}

TEST_F(ListCtrlEx, TheListViewAsksTheDerivedClassForEveryTextInTheBuildsWidth) {
    TestList& list = Make(kPlainDialog, 3);
    // Letters outside ASCII would show a text passed on in the wrong character width or encoding.
    list.rows[1].cells[0] = "Grüße";
    list.rows[1].checked[2] = true;
    list.columns[3].kind = 'u';
    Show();
    const struct {
        int row;
        int column;
        const char* shown;   // as the list view gives it
        const char* printed; // as GetItemText gives it
    } cases[] = {
        {0, 0, "P0", "P0"}, {1, 0, "Grüße", "Grüße"}, {1, 1, "10.5", "10.5"}, {1, 2, "@C", "1"},
        {0, 2, "@C", "0"},  {2, 3, "@U", ""},         {3, 0, "", ""}, // no such row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column));
        // The qualified call goes past the class's own GetItemText to the list view, which has to
        // request the text. The two ways differ on purpose: a checked cell is "@C" to the view but
        // "1" as printed text.
        EXPECT_EQ(Utf8(list.CListCtrl::GetItemText(c.row, c.column)), c.shown);
        TCHAR text[64] = {};
        list.GetItemText(c.row, c.column, text, 64);
        EXPECT_EQ(Utf8(text), c.printed);
    }
    // A request for a row beyond the rows gets an empty text.
    TCHAR buffer[16] = _T("stale");
    // The request is built by hand and sent to the dialog, since a control sends its notifications
    // to its parent. The buffer starts as "stale" so that a request left unanswered cannot pass
    // for an empty text; index 7 is beyond the three rows.
    NMLVDISPINFO info{};
    info.hdr = {list.m_hWnd, kList, LVN_GETDISPINFO};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = 7;
    info.item.pszText = buffer;
    info.item.cchTextMax = 16;
    m_dialog->SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(Utf8(buffer), "");
    // The data asked for are the rows' own, whole.
    for (DWORD_PTR datum : list.textRequests)
        EXPECT_NE(list.RowOf(datum), nullptr);
}

// ---- the selection copy

TEST_F(ListCtrlEx, SelectionChangesAreToldOneByOneOrAsABatchEndedOnce) {
    Make(kOwnerDataDialog);
    Show();
    using windriver::Modifier;
    // In an entry "select P1 0 1" the first number is 0 for selected and 1 for deselected; the
    // second is 0 for a single change, 1 for a member of a batch and 2 for its end, where "-"
    // stands in place of a row. Deselections come first and are batched apart from selections. Two
    // changes of a kind are told singly, three or more as a batch: Shift+click on row 7 with row 9
    // selected adds just P7 and P8, while dropping all three makes a batch.
    const struct {
        const char* action;
        int row;
        int column;
        Modifier modifier;
        std::vector<std::string> told;
    } cases[] = {
        {"click", 0, 0, Modifier::None, {"select P0 0 0", "click"}},
        {"to five rows",
         4,
         0,
         Modifier::Shift,
         {"select P1 0 1", "select P2 0 1", "select P3 0 1", "select P4 0 1", "select - 0 2",
          "click"}},
        {"to one again",
         9,
         0,
         Modifier::None,
         {"select P0 1 1", "select P1 1 1", "select P2 1 1", "select P3 1 1", "select P4 1 1",
          "select - 1 2", "select P9 0 0", "click"}},
        {"to three rows", 7, 0, Modifier::Shift, {"select P7 0 0", "select P8 0 0", "click"}},
        {"three off",
         5,
         0,
         Modifier::None,
         {"select P7 1 1", "select P8 1 1", "select P9 1 1", "select - 1 2", "select P5 0 0",
          "click"}},
        {"one more", 6, 0, Modifier::Ctrl, {"select P6 0 0", "click"}},
        {"one off", 6, 1, Modifier::Ctrl, {"select P6 1 0", "click"}},
    };
    List().UseCallbacks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, c.row, c.column, c.modifier));
        EXPECT_EQ(List().Take(), c.told);
    }
    // After the last case row 6 is off again, so only P5 is left.
    TOvArray<const void*> selected;
    EXPECT_EQ(List().GetSelectedItemData(selected), 1);
    EXPECT_EQ(*selected.GetAt(0), reinterpret_cast<const void*>(TestList::Datum(5)));
}

TEST_F(ListCtrlEx, SelectingByDatumSetsTheStatesAndTheCurrentRow) {
    TestList& list = Make(kOwnerDataDialog);
    Show();
    TOvArray<const void*> data;
    // The data are out of row order and 99 matches no row. The unknown one is skipped, and the
    // current row becomes 4 because that datum comes last, not because it is the highest row.
    for (int i : {7, 2, 99, 4})
        data.Add(reinterpret_cast<const void*>(TestList::Datum(i)));
    list.SelectItems(data, TRUE);
    EXPECT_EQ(list.GetCurrentRow(), 4);
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    TOvArray<const void*> selected;
    // The selected data come back in row order, 2, 4, 7, and not in the order they were passed in.
    ASSERT_EQ(list.GetSelectedItemData(selected), 3);
    EXPECT_EQ(*selected.GetAt(0), reinterpret_cast<const void*>(TestList::Datum(2)));
    EXPECT_EQ(*selected.GetAt(2), reinterpret_cast<const void*>(TestList::Datum(7)));
    EXPECT_TRUE(list.Take().empty()); // selecting by datum tells nothing by itself
    // With FALSE the selection is taken over silently: the copy holds the three data, yet nothing
    // is recorded.
    list.UpdateSelection(FALSE);
    EXPECT_TRUE(list.Take().empty());
    EXPECT_EQ(list.GetSelectionCopy().GetSize(), 3);
    data.RemoveAll();
    data.Add(reinterpret_cast<const void*>(TestList::Datum(99)));
    list.SelectItems(data, FALSE);
    EXPECT_EQ(list.GetCurrentRow(), -1); // the last datum has no row
    // Unlike SelectItems, changing a single item reports the change at once.
    list.SelectItem(TestList::Datum(7), FALSE);
    EXPECT_EQ(list.Take(), std::vector<std::string>{"select P7 1 0"});
    // Selecting a row adds to the selection and makes the row current. Rows 2 and 4 are still
    // selected at this point, which is why no deselection is told.
    list.SelectRow(8, TRUE);
    EXPECT_EQ(list.GetCurrentRow(), 8);
    EXPECT_EQ(list.GetItemState(8, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetCurrentItemData(), TestList::Datum(8));
    EXPECT_EQ(list.Take(), std::vector<std::string>{"select P8 0 0"});
    list.SelectRow(12, TRUE); // no such row
    EXPECT_EQ(list.GetCurrentRow(), 8);
    list.SelectItem(TestList::Datum(99), TRUE);
    EXPECT_TRUE(list.Take().empty());
}

// Home, End and Shift+End move the selection as the arrows do, so they take it too; the
// current row follows the first datum after moving up, the last after moving down.
TEST_F(ListCtrlEx, KeyboardNavigationTakesTheSelectionAndMovesTheCurrentRow) {
    TestList& list = Make(kOwnerDataDialog);
    Show();
    // The start state is rows 2 and 3 selected with the focus on 3; what the two clicks recorded
    // is dropped before the keys begin.
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 2, 0));
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 3, 0, windriver::Modifier::Ctrl));
    list.Take();
    using windriver::Modifier;
    // Ctrl with an arrow moves only the list view's focus. Ctrl+Down puts it on row 4 while the
    // current row is the last selected one, 3; Ctrl+Up brings it back to 3 while the current row
    // becomes the first selected, 2. Plain Down therefore selects row 4, not 3. Later, Shift+End
    // extends from row 1 to 9: nine rows are selected but only eight are told, as P1 already was.
    const struct {
        const char* key;
        Modifier modifier;
        int current;
        int selected;
        std::vector<std::string> told;
    } cases[] = {
        {"Down", Modifier::Ctrl, 3, 2, {}},
        {"Up", Modifier::Ctrl, 2, 2, {}},
        {"Down", Modifier::None, 4, 1, {"select P2 1 0", "select P3 1 0", "select P4 0 0"}},
        {"Home", Modifier::None, 0, 1, {"select P4 1 0", "select P0 0 0"}},
        {"End", Modifier::None, 9, 1, {"select P0 1 0", "select P9 0 0"}},
        {"Home",
         Modifier::Shift,
         0,
         10,
         {"select P0 0 1", "select P1 0 1", "select P2 0 1", "select P3 0 1", "select P4 0 1",
          "select P5 0 1", "select P6 0 1", "select P7 0 1", "select P8 0 1", "select - 0 2"}},
        // The ten rows fit on one page.
        {"PageDown",
         Modifier::None,
         9,
         1,
         {"select P0 1 1", "select P1 1 1", "select P2 1 1", "select P3 1 1", "select P4 1 1",
          "select P5 1 1", "select P6 1 1", "select P7 1 1", "select P8 1 1", "select - 1 2"}},
        {"PageUp", Modifier::None, 0, 1, {"select P9 1 0", "select P0 0 0"}},
        {"Down", Modifier::None, 1, 1, {"select P0 1 0", "select P1 0 0"}},
        {"End",
         Modifier::Shift,
         9,
         9,
         {"select P2 0 1", "select P3 0 1", "select P4 0 1", "select P5 0 1", "select P6 0 1",
          "select P7 0 1", "select P8 0 1", "select P9 0 1", "select - 0 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(windriver::PressKey(Dialog(), c.key, c.modifier));
        EXPECT_EQ(list.Take(), c.told);
        EXPECT_EQ(list.GetCurrentRow(), c.current);
        EXPECT_EQ(list.GetSelectionCopy().GetSize(), c.selected);
        // The copy the list keeps and the list view's own count must agree after each key.
        EXPECT_EQ(static_cast<int>(list.GetSelectedCount()), c.selected);
    }
    // A click ends the navigation: drawing takes the selection no more.
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 5, 0));
    EXPECT_EQ(list.KeyboardNavigation(), 0);
}

// Delete takes the selection as the list view has it now (here changed behind the list's
// back), so that no command acts on rows that are no longer selected; afterwards nothing is
// selected and there is no current row.
TEST_F(ListCtrlEx, DeleteTakesTheSelectionAsTheListViewHasItNow) {
    TestList& list = Make(kOwnerDataDialog, 5);
    Show();
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 1, 0));
    // Setting the states directly leaves the list's copy still holding P1. The differences must
    // therefore show up only when Delete is pressed: P1 off, P3 on, and then the deletion of P3
    // alone.
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, 0, LVIS_SELECTED);
    list.Take();
    // The scripted Yes answers the confirmation, which would otherwise wait for a user; exactly
    // one box must have been asked for.
    winseam::MessageBoxScript boxes;
    boxes.Answer(IDYES);
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Delete"));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(list.Take(),
              (std::vector<std::string>{"select P1 1 0", "select P3 0 0", "delete P3"}));
    EXPECT_EQ(list.GetSelectionCopy().GetSize(), 0);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_EQ(list.GetCurrentRow(), -1);
}

// ---- clicks

TEST_F(ListCtrlEx, ACheckCellTogglesWithoutTheClickCallbackAndASecondClickStartsTheEditor) {
    TestList& list = Make(kOwnerDataDialog);
    Show();
    list.UseCallbacks();
    // An editor opens only on a click on the cell that is already current. Going from column 2 to
    // column 1 of row 4 is therefore a plain click, and so is moving on to row 5.
    const struct {
        int row;
        int column;
        std::vector<std::string> told;
        bool editor;
    } cases[] = {
        {1, 0, {"select P1 0 0", "click"}, false},
        {1, 0, {"click"}, true}, // the same cell again
        {1, 2, {"toggle P1 2"}, false},
        {1, 2, {"toggle P1 2"}, false}, // a check cell is no editor
        // The click selects row 4 and the selection is taken, but silently: the derived
        // class is not told of it, now or later.
        {4, 2, {"toggle P4 2"}, false},
        {4, 1, {"click"}, false},
        {5, 1, {"select P4 1 0", "select P5 0 0", "click"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.column));
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, c.row, c.column));
        EXPECT_EQ(list.Take(), c.told);
        CWnd* editor = Editor(list);
        EXPECT_EQ(editor != nullptr, c.editor);
        // An open editor is closed before the next case so that it cannot be mistaken for a new
        // one, and the Take after it drops whatever closing it recorded.
        if (editor) {
            ASSERT_TRUE(windriver::PressKey(Dialog(), "Esc"));
        }
        list.Take();
    }
    // Row 1 was toggled twice and is back to unchecked; row 4 was toggled once.
    EXPECT_TRUE(list.rows[1].checked[2] == false);
    EXPECT_TRUE(list.rows[4].checked[2]);
}

// A click on no cell leaves no current cell behind: it toggles no check cell of an earlier
// click, starts no editor, and F2 after it opens none.
TEST_F(ListCtrlEx, AClickOnNoCellActsOnNoEarlierCell) {
    TestList& list = Make(kOwnerDataDialog, 3);
    Show();
    CRect last;
    ASSERT_TRUE(list.GetItemRect(2, &last, LVIR_BOUNDS));
    // Five pixels below the last row hits no item. The x of 20 still lies within the first column,
    // 60 pixels wide, so in the second case only the missing row keeps the name cell from being
    // edited.
    const CPoint belowTheRows(20, last.bottom + 5);
    const struct {
        int column;
        std::vector<std::string> toldAfterMiss;
    } cases[] = {
        {2, {"select P1 1 0"}}, // the check cell of row 1 stays as it is
        {0, {"select P1 1 0"}}, // no editor on the name of row 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 1, c.column));
        list.Take();
        ClickAt(list.m_hWnd, belowTheRows);
        EXPECT_EQ(list.Take(), c.toldAfterMiss);
        EXPECT_EQ(list.GetCurrentRow(), -1);
        EXPECT_EQ(Editor(list), nullptr);
        ASSERT_TRUE(windriver::PressKey(Dialog(), "F2"));
        EXPECT_EQ(Editor(list), nullptr);
    }
    EXPECT_TRUE(list.rows[1].checked[2]);  // toggled once, by the click on it
    EXPECT_EQ(list.GetCurrentColumn(), 0); // the column stays as the last hit
}

TEST_F(ListCtrlEx, F2EditsTheCurrentCellWhenEditingIsAllowed) {
    TestList& list = Make(kOwnerDataDialog, 3);
    Show();
    // The list gets the focus without a click, so F2 reaches it while no cell has been chosen.
    ASSERT_TRUE(windriver::Focus(Dialog(), kList));
    ASSERT_TRUE(windriver::PressKey(Dialog(), "F2"));
    EXPECT_EQ(Editor(list), nullptr); // no current cell yet
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 2, 1));
    list.SetEditMode(0);
    ASSERT_TRUE(windriver::PressKey(Dialog(), "F2"));
    EXPECT_EQ(Editor(list), nullptr);
    list.SetEditMode(1);
    ASSERT_TRUE(windriver::PressKey(Dialog(), "F2"));
    // Column X has the kind 'e', for which the in-place editor is a text edit; the cast checks the
    // type as well as its presence.
    ASSERT_NE(dynamic_cast<CInPlaceEdit*>(Editor(list)), nullptr);
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Esc"));
    EXPECT_EQ(Editor(list), nullptr);
    // A current row that the rows lost since opens nothing either.
    list.RemoveItem(TestList::Datum(2));
    // Two rows are left, so a current row of 2 would now be past the end.
    ASSERT_TRUE(windriver::PressKey(Dialog(), "F2"));
    EXPECT_EQ(Editor(list), nullptr);
}

// ---- keys and columns

TEST_F(ListCtrlEx, TheKeysOAndPFitTheColumnsToTheClientArea) {
    // O spreads the difference evenly and gives the remainder to the last column: 301 - 290 = 11
    // is 3 for each of three columns plus 2, so 40 becomes 45. A column that would shrink to 10
    // pixels keeps its width: at 142 the share is -12 / 3 = -4, 14 stays, and the total of 146
    // remains wider than the client area. P gives the whole difference to the current column,
    // unless that would leave it less than 1 pixel, as with 20 - 20 = 0.
    const struct {
        const char* what;
        std::vector<int> widths;
        int client;
        const char* key;
        std::vector<int> fitted;
    } cases[] = {
        {"all wider", {100, 150}, 300, "O", {125, 175}},
        {"all narrower", {100, 150}, 240, "O", {95, 145}},
        {"remainder to the last", {100, 150, 40}, 301, "O", {103, 153, 45}},
        {"shrinking the remainder", {100, 150, 40}, 280, "O", {97, 147, 36}},
        {"a column at 10 pixels keeps its width", {100, 14, 40}, 142, "O", {96, 14, 36}},
        {"the current column grows", {100, 150}, 300, "P", {100, 200}},
        {"the current column shrinks", {100, 150}, 200, "P", {100, 100}},
        {"never below 1 pixel", {100, 20}, 100, "P", {100, 20}},
        {"equal", {100, 150}, 250, "O", {100, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestList& list = Make(kOwnerDataDialog, 3);
        list.columns.resize(c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i)
            list.columns[i] = {"C" + std::to_string(i), LVCFMT_LEFT, c.widths[i], 't'};
        Show();
        SetClientWidth(c.client);
        // The click gives the list the focus and makes column 1 current, which is the column P
        // resizes.
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 1));
        ASSERT_TRUE(windriver::PressKey(Dialog(), c.key));
        EXPECT_EQ(Widths(), c.fitted);
        Close();
    }
}

TEST_F(ListCtrlEx, TabMovesTheFocusToTheNextOrPreviousTabStopOfTheParent) {
    Make(kOwnerDataDialog, 3);
    Show();
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    // The expected targets follow the template's tab order: the name field comes before the list
    // and the OK button after it.
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Tab"));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(Dialog(), IDOK));
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 1)); // another cell: no editor
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Tab", windriver::Modifier::Shift));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(Dialog(), kName));
    EXPECT_TRUE(m_dialog->IsWindowVisible()); // the keys went to the list, not the dialog
}

// Enter and Escape go to the list, not to the dialog's buttons.
TEST_F(ListCtrlEx, KeysGoStraightToTheListAndNotToTheDialog) {
    Make(kOwnerDataDialog, 3);
    Show();
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    // In ordinary dialog handling Enter presses the default button and Escape cancels, either of
    // which could close the dialog; a dialog still visible with the focus on the list shows that
    // neither happened.
    for (const char* key : {"Enter", "Esc"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(windriver::PressKey(Dialog(), key));
        EXPECT_TRUE(m_dialog->IsWindowVisible());
        EXPECT_EQ(::GetFocus(), List().m_hWnd);
    }
}

TEST_F(ListCtrlEx, ColumnWidthsInCharactersUseTheWidthTheRowsWereDrawnWith) {
    TestList& list = Make(kOwnerDataDialog, 3);
    list.columns[0].width = 60;
    Show();
    // Three blanks of the list's font, as the rows were drawn in it.
    CClientDC dc(&list);
    // A new device context starts with the system's default font, so the list's font must be
    // selected before measuring, and the old one put back before the context is released.
    CFont* old = dc.SelectObject(list.GetFont());
    const int blank = dc.GetTextExtent(_T(" "), 1).cx;
    dc.SelectObject(old);
    ASSERT_GT(blank, 0);
    EXPECT_EQ(list.CharWidth(), 3 * blank);
    // A limit of 0 means no limit. If three blanks were 9 pixels wide, 60 / 9 would give 6
    // characters; a minimum of 60 raises that to 60 and a maximum of 1 lowers it to 1.
    const struct {
        int min;
        int max;
        int chars;
    } cases[] = {{0, 0, 60 / (3 * blank)},
                 {60, 0, 60},
                 {0, 1, 1},
                 {6, 19, std::clamp(60 / (3 * blank), 6, 19)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.max));
        EXPECT_EQ(list.GetColumnWidthInChars(0, c.min, c.max), c.chars);
    }
    list.AutoSizeColumn(1);
    // The automatic width is that of the widest text in the column plus 16 pixels, so the expected
    // value is worked out from the three X texts in the list's own font.
    int widest = 0;
    for (const TCHAR* text : {_T("0.5"), _T("10.5"), _T("20.5")})
        widest = std::max(widest, list.GetStringWidth(text));
    EXPECT_EQ(list.GetColumnWidth(1), widest + 16);
}

TEST_F(ListCtrlEx, TheRedrawLockNestsAndTheLastUnlockRedrawsTheWholeList) {
    TestList& list = Make(kOwnerDataDialog, 3);
    Show();
    // Paint messages are delivered only when the queue is empty of others, so the pending ones are
    // pumped before the count is read.
    const auto paints = [&] {
        winseam::PumpMessages();
        return winseam::PaintCountsOf(list.m_hWnd).paints;
    };
    const int before = paints();
    // Two locks need two unlocks. The invalidation in between stays unpainted after the first
    // unlock, and the second brings exactly one paint.
    list.LockRedraw(FALSE);
    list.LockRedraw(FALSE);
    list.Invalidate();
    EXPECT_EQ(paints(), before);
    list.LockRedraw(TRUE);
    EXPECT_EQ(paints(), before);
    list.LockRedraw(TRUE);
    EXPECT_EQ(paints(), before + 1);
    // If the surplus unlock took the count to -1, the lock after it would only bring it back to 0
    // and the Invalidate would paint; the unchanged count rules that out.
    list.LockRedraw(TRUE); // one unlock too many stays at no lock
    list.LockRedraw(FALSE);
    list.Invalidate();
    EXPECT_EQ(paints(), before + 1);
    list.LockRedraw(TRUE);
    EXPECT_EQ(paints(), before + 2);
    list.Redraw(TRUE);
    // The count is read without pumping messages, so the paint must have happened inside Redraw
    // itself.
    EXPECT_EQ(winseam::PaintCountsOf(list.m_hWnd).paints, before + 3); // at once
}

TEST_F(ListCtrlEx, ScrollingGivesTheListTheFocusFirst) {
    // Forty rows are more than fit on the page, which gives the vertical scroll somewhere to go.
    TestList& list = Make(kOwnerDataDialog, 40);
    Show();
    for (UINT message : {WM_VSCROLL, WM_HSCROLL}) {
        SCOPED_TRACE(message);
        // The focus is moved away before each message; otherwise the second pass would succeed
        // merely because the first had left it on the list.
        m_dialog->GetDlgItem(kName)->SetFocus();
        list.SendMessage(message, SB_LINEDOWN, 0);
        EXPECT_EQ(::GetFocus(), list.m_hWnd);
    }
    // Only the vertical message moves the rows, by one line; for WM_HSCROLL the same code means
    // one step to the right.
    EXPECT_EQ(list.GetTopIndex(), 1);
}

} // namespace
