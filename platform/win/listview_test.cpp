/*
 * Puts an owner-data, owner-drawn report list into a dialog, drives it with simulated clicks and
 * keys, and checks what the list reports, draws and answers. Each test creates a ListDialog from
 * the fixture's template; its OnInitDialog adds the columns, the row count and the owner-drawn
 * header item. Notifications reach ListDialog::OnNotify, which writes them as short strings to the
 * fixture's log or, for text requests, fills in the text. The drawing classes record each draw
 * call, so tests clear those records before the step they measure. Rows have no stored content:
 * texts come from the dialog and check boxes from the row number.
 */
#include "afxcmn.h"
#include "livecounts.h"
#include "messagesequence.h"
#include "testwindows.h"
#include "windriver.h"
#include "winmenus.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"
#include "winutf.h"
#include "winwindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr UINT kDialog = 310;
constexpr UINT kName = 4001, kList = 4000;
// Rows run from 0 to 9, so kRows itself is the first index that names no row; the tests use it for
// that.
constexpr int kRows = 10;

// The edit box stands before the list so that it is the first tab stop and takes the initial
// focus. The first click on the list therefore also moves the focus, which the notification test
// expects as NM_SETFOCUS.
winres::DialogTemplate ListTemplate(DWORD listStyle) {
    using winres::DialogControl;
    winres::DialogTemplate t;
    t.id = kDialog;
    t.title = u"Punkte";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 300;
    t.cy = 200;
    t.controls = {
        DialogControl{kName, u"EDIT", u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 5, 60, 14},
        DialogControl{kList, u"SysListView32", u"", listStyle | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                      0, 5, 25, 200, 120},
        DialogControl{IDOK, u"BUTTON", u"OK", WS_VISIBLE | WS_TABSTOP, 0, 240, 180, 50, 14},
    };
    return t;
}

// Other state bits are ignored: selected and focused gives "SF", focused alone "F", and neither
// gives "-".
std::string States(UINT state) {
    std::string s = (state & LVIS_SELECTED) ? "S" : "";
    if (state & LVIS_FOCUSED) s += "F";
    return s.empty() ? "-" : s;
}

// A list whose rows draw a check box in column 2 (checked on even rows) and
// whose header item 1 draws an upward arrow, as an owner draws them.
class CheckList : public CListCtrl {
public:
    // Holds one entry per draw call, in order, so a row painted twice appears twice.
    std::vector<int> drawn;
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        drawn.push_back(static_cast<int>(item->itemID));
        CDC* dc = CDC::FromHandle(item->hDC);
        CRect cell(item->rcItem);
        // With the widths from OnInitDialog the cell starts 60 + 50 = 110 pixels from the row's
        // left edge and is 40 wide. Starting from rcItem keeps it in place if the row is shifted
        // sideways.
        cell.left += GetColumnWidth(0) + GetColumnWidth(1);
        cell.right = cell.left + GetColumnWidth(2);
        dc->DrawFrameControl(&cell, DFC_BUTTON,
                             DFCS_BUTTONCHECK | (item->itemID % 2 ? 0 : DFCS_CHECKED));
    }
};

class ArrowHeader : public CHeaderCtrl {
public:
    std::vector<UINT> states;
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        states.push_back(item->itemState);
        CDC* dc = CDC::FromHandle(item->hDC);
        const CRect r(item->rcItem);
        // Three lines close a triangle with its tip at the top. For the header item that ends at x
        // = 110, the tip is at x = 100 and the base runs from 103 to 97.
        dc->MoveTo(r.right - 10, 3);
        dc->LineTo(r.right - 7, r.bottom - 3);
        dc->LineTo(r.right - 13, r.bottom - 3);
        dc->LineTo(r.right - 10, 3);
    }
};

// Logs what its list tells it and answers the list's texts ("r<row>c<column>").
class ListDialog : public CDialog {
public:
    // The log is held by reference, so it must outlive the dialog; the fixture's member does.
    explicit ListDialog(NotificationLog& log) : CDialog(kDialog), m_log(log) {}
    CheckList m_list;
    ArrowHeader m_header;
    // Counts requests from the list even when they don't ask for text.
    int m_textRequests = 0;

protected:
    BOOL OnInitDialog() override {
        // Must come first: it runs DoDataExchange, which attaches m_list to its window. The column
        // calls below need that window.
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, _T("X"), LVCFMT_RIGHT, 50);
        m_list.InsertColumn(2, _T("Aktiv"), LVCFMT_LEFT, 40);
        m_list.SetItemCountEx(kRows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
        // Attaching m_header to the list's existing header window is what brings the owner-draw
        // request to ArrowHeader::DrawItem.
        m_header.SubclassWindow(m_list.GetHeaderCtrl()->m_hWnd);
        HDITEM item{};
        item.mask = HDI_FORMAT;
        // SetItem replaces the whole format, so the current one is read first and the flag added
        // to it. Otherwise the alignment set by InsertColumn would be lost.
        m_header.GetItem(1, &item);
        item.fmt |= HDF_OWNERDRAW;
        m_header.SetItem(1, &item);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kList, m_list); }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kList) Log(header);
        return CDialog::OnNotify(wParam, lParam, result);
    }

private:
    // A template because the ANSI and wide structures differ in the character type of pszText. The
    // texts are plain ASCII, so one cast serves both.
    template <class ITEM> void Answer(ITEM& item) {
        ++m_textRequests;
        if (!(item.mask & LVIF_TEXT)) return;
        const std::string text =
            "r" + std::to_string(item.iItem) + "c" + std::to_string(item.iSubItem);
        // Stops once the terminating zero is written and never goes past cchTextMax. For "r0c1"
        // and a large buffer it writes five characters and leaves the rest alone.
        for (int i = 0; i < item.cchTextMax; ++i)
            if (!(item.pszText[i] =
                      static_cast<char>(i < static_cast<int>(text.size()) ? text[i] : 0)))
                break;
    }
    // The casts at the top are views of the same memory; each is read only under codes whose
    // notification carries that structure. Text requests are answered but not logged, so
    // repainting doesn't disturb the expected sequences.
    void Log(const NMHDR* header) {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
        const auto* act = reinterpret_cast<const NMITEMACTIVATE*>(header);
        switch (header->code) {
        case LVN_GETDISPINFOA:
            return Answer(
                const_cast<NMLVDISPINFOA*>(reinterpret_cast<const NMLVDISPINFOA*>(header))->item);
        case LVN_GETDISPINFOW:
            return Answer(
                const_cast<NMLVDISPINFOW*>(reinterpret_cast<const NMLVDISPINFOW*>(header))->item);
        // Written as item, new state, old state. Item -1 stands for all rows at once: "changed -1
        // - S" says that the whole selection was cleared.
        case LVN_ITEMCHANGED:
            return m_log.Add("changed " + std::to_string(nm->iItem) + " " + States(nm->uNewState) +
                             " " + States(nm->uOldState));
        // Both ends belong to the range: "range 2 5 S -" covers the four rows 2, 3, 4 and 5.
        case LVN_ODSTATECHANGED: {
            const auto* od = reinterpret_cast<const NMLVODSTATECHANGE*>(header);
            return m_log.Add("range " + std::to_string(od->iFrom) + " " + std::to_string(od->iTo) +
                             " " + States(od->uNewState) + " " + States(od->uOldState));
        }
        case NM_CLICK:
        case NM_DBLCLK:
        case NM_RCLICK: {
            const char* name = header->code == NM_CLICK    ? "NM_CLICK "
                               : header->code == NM_DBLCLK ? "NM_DBLCLK "
                                                           : "NM_RCLICK ";
            return m_log.Add(name + std::to_string(act->iItem) + " " +
                             std::to_string(act->iSubItem) +
                             ((act->uKeyFlags & LVKF_SHIFT) ? " shift" : "") +
                             ((act->uKeyFlags & LVKF_CONTROL) ? " ctrl" : ""));
        }
        case NM_SETFOCUS:
            return m_log.Add("NM_SETFOCUS");
        case NM_KILLFOCUS:
            return m_log.Add("NM_KILLFOCUS");
        case LVN_KEYDOWN:
            return m_log.Add("LVN_KEYDOWN " +
                             std::to_string(reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey));
        case LVN_COLUMNCLICK:
            return m_log.Add("LVN_COLUMNCLICK " + std::to_string(nm->iSubItem));
        // Notifications without a case of their own still show up in the log. The cast makes the
        // code print as the negative number by which the system headers define it.
        default:
            return m_log.Add("code " + std::to_string(static_cast<int>(header->code)));
        }
    }
    NotificationLog& m_log;
};

// With LVS_OWNERDATA the list keeps just a row count and asks its parent for texts;
// LVS_OWNERDRAWFIXED sends row painting to DrawItem.
class Lists : public LiveObjectsTest {
protected:
    Lists()
        : m_module(
              {ListTemplate(LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS)}) {
    }
    NotificationLog m_log;
    TestResources m_module;
};

TEST_F(Lists, AListDrivenAsAUserWouldNotifiesItsParentInTheOrderOfTheRealControl) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    winseam::PumpMessages();
    // Drops what creation and first display logged, so the first case starts with an empty log.
    m_log.Take();
    using windriver::Modifier;
    // The cases build on each other: each starts from the selection and focus the one before left.
    // The click selects row 2, which the shift click uses as its anchor to select 2 to 5. The ctrl
    // click takes row 3 out of that selection but gives it the focus, so Down moves on to row 4
    // and shift End selects 4 to 9. Inserting, removing or reordering a case changes what the
    // later ones must expect.
    const struct {
        const char* action;
        std::function<windriver::Result(HWND)> act;
        std::vector<ExpectedMessage> expected;
    } cases[] = {
        {"click",
         [](HWND d) { return windriver::ClickCell(d, kList, 2, 1); },
         {{"NM_SETFOCUS"}, {"changed 2 SF -"}, {"NM_CLICK 2 1"}}},
        {"shift click",
         [](HWND d) { return windriver::ClickCell(d, kList, 5, 0, Modifier::Shift); },
         {{"LVN_KEYDOWN 16"},
          {"changed -1 - S"},
          {"changed 2 - F"},
          {"range 2 5 S -"},
          {"changed 5 SF S"},
          {"NM_CLICK 5 0 shift"}}},
        {"ctrl click",
         [](HWND d) { return windriver::ClickCell(d, kList, 3, 0, Modifier::Ctrl); },
         {{"LVN_KEYDOWN 17"}, {"changed 5 S SF"}, {"changed 3 F S"}, {"NM_CLICK 3 0 ctrl"}}},
        {"down",
         [](HWND d) { return windriver::PressKey(d, "Down"); },
         {{"LVN_KEYDOWN 40"}, {"changed -1 - S"}, {"changed 3 - F"}, {"changed 4 SF -"}}},
        {"shift end",
         [](HWND d) { return windriver::PressKey(d, "End", Modifier::Shift); },
         {{"LVN_KEYDOWN 16"},
          {"LVN_KEYDOWN 35"},
          {"changed -1 - S"},
          {"changed 4 - F"},
          {"range 4 9 S -"},
          {"changed 9 SF S"}}},
        {"header",
         [](HWND d) { return windriver::ClickHeader(d, kList, 2); },
         {{"LVN_COLUMNCLICK 2"}}},
        {"double click",
         [](HWND d) { return windriver::DoubleClickCell(d, kList, 1, 1); },
         {{"changed -1 - S"},
          {"changed 9 - F"},
          {"changed 1 SF -"},
          {"NM_CLICK 1 1"},
          {"NM_DBLCLK 1 1"}}},
        {"right click",
         [](HWND d) { return windriver::RightClickCell(d, kList, 7, 0); },
         {{"changed -1 - S"}, {"changed 1 - F"}, {"changed 7 SF -"}, {"NM_RCLICK 7 0"}}},
        {"F2", [](HWND d) { return windriver::PressKey(d, "f2"); }, {{"LVN_KEYDOWN 113"}}},
        {"tab away", [](HWND d) { return windriver::Focus(d, kName); }, {{"NM_KILLFOCUS"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // An assertion rather than an expectation, because the later cases would start from the
        // wrong state if this action failed.
        ASSERT_TRUE(c.act(dialog.m_hWnd));
        EXPECT_TRUE(FollowsSequence(m_log.Take(), c.expected));
    }
    // Destroyed while the ListDialog is still whole, so notifications sent during teardown still
    // reach its own OnNotify.
    dialog.DestroyWindow();
}

TEST_F(Lists, OnlyTheRowsThatShowAreDrawnAndAskedForTheirTexts) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    dialog.m_list.SetItemCountEx(100000, 0);
    winseam::PumpMessages();
    const int page = dialog.m_list.GetCountPerPage();
    ASSERT_GT(page, 2);
    // The first paint is over by now; clearing both records leaves just the work caused by the
    // click and the key press.
    dialog.m_list.drawn.clear();
    dialog.m_textRequests = 0;
    ASSERT_TRUE(windriver::ClickCell(dialog.m_hWnd, kList, 0, 0));
    ASSERT_TRUE(windriver::PressKey(dialog.m_hWnd, "End", windriver::Modifier::Shift));
    // The click makes row 0 the anchor, so shift End selects rows 0 to 99999.
    EXPECT_EQ(dialog.m_list.GetSelectedCount(), 100000u);
    EXPECT_EQ(dialog.m_list.GetTopIndex(), 100000 - page);
    // Allows three full repaints, each with one partly visible row beyond the page. With a page of
    // 10 that is 33 draws at most, whatever the row count.
    EXPECT_LE(dialog.m_list.drawn.size(), static_cast<size_t>(3 * (page + 1)));
    EXPECT_EQ(dialog.m_textRequests, 0); // an owner-drawn list asks for nothing itself
    // The search begins after the given row, so 99990 finds 99991, and -1 includes row 0.
    EXPECT_EQ(dialog.m_list.GetNextItem(99990, LVNI_SELECTED), 99991);
    EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_FOCUSED), 99999);
    // Shrinking cuts the selection down to the rows that remain. The focused row 99999 is gone,
    // and the focus does not pass to another row.
    dialog.m_list.SetItemCountEx(50, LVSICF_NOSCROLL);
    EXPECT_EQ(dialog.m_list.GetSelectedCount(), 50u);
    EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_FOCUSED), -1);
    dialog.DestroyWindow();
}

TEST_F(Lists, ASnapshotShowsTheHeaderWithItsArrowTheRowsThatShowAndTheCheckCells) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(windriver::ClickCell(dialog.m_hWnd, kList, 1, 0));
    ASSERT_TRUE(windriver::ClickHeader(dialog.m_hWnd, kList, 1));
    // The owner-drawn header item was drawn pressed while the button was down.
    EXPECT_NE(std::find(dialog.m_header.states.begin(), dialog.m_header.states.end(), ODS_SELECTED),
              dialog.m_header.states.end());
    // The snapshot combines several sources: quoted row texts come from the dialog's answers,
    // while "up" and the check marks come from what ArrowHeader and CheckList draw. Row 0 is even
    // and so checked, row 1 is not.
    const std::string text = windriver::Snapshot(dialog.m_hWnd);
    EXPECT_NE(text.find("  4000 list \"\" enabled focused\n"
                        "    header \"Name\" \"X\" up \"Aktiv\"\n"
                        "    row 0 \"r0c0\" \"r0c1\" [x]\n"
                        "    row 1 selected focused \"r1c0\" \"r1c1\" [ ]\n"),
              std::string::npos)
        << text;
    dialog.DestroyWindow();
}

TEST_F(Lists, CellsAndHeadersThatAreNoneOrCannotBeUsedSayWhy) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    // The driver calls run while this array is being initialised, in the order listed; the loop
    // below merely compares their results. Valid columns are 0 to 2, and 99 is no control of the
    // template.
    const struct {
        const char* what;
        windriver::Result result;
        windriver::Status status;
    } cases[] = {
        {"row", windriver::ClickCell(dialog.m_hWnd, kList, kRows, 0), windriver::Status::NoItem},
        {"column", windriver::ClickCell(dialog.m_hWnd, kList, 0, 3), windriver::Status::NoItem},
        {"header", windriver::ClickHeader(dialog.m_hWnd, kList, 5), windriver::Status::NoItem},
        {"kind", windriver::ClickCell(dialog.m_hWnd, kName, 0, 0), windriver::Status::WrongKind},
        {"control", windriver::ClickCell(dialog.m_hWnd, 99, 0, 0), windriver::Status::NoControl},
        {"key", windriver::PressKey(dialog.m_hWnd, "Hyper"), windriver::Status::WrongKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.status, c.status);
    }
    EXPECT_EQ(windriver::ClickCell(dialog.m_hWnd, kList, kRows, 0).message,
              "no cell 10 0 in list 4000");
    // Disabled only after the cases above, which need a usable list. Cell 0 0 exists, so the
    // message can come from nothing but the disabled state.
    dialog.m_list.EnableWindow(FALSE);
    EXPECT_EQ(windriver::ClickCell(dialog.m_hWnd, kList, 0, 0).message, "(disabled)");
    dialog.DestroyWindow();
}

TEST_F(Lists, RowsLieUnderTheHeaderAndHitTestsFollowTheScrollPosition) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    CListCtrl& list = dialog.m_list;
    // MS Sans Serif 8 pt has a cell height of 13: rows of 17 under a header of 19.
    CRect row;
    ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
    // Row 2 spans y = 53 to 70, and its width is the sum of the columns, 60 + 50 + 40 = 150.
    EXPECT_EQ(row, CRect(0, 19 + 2 * 17, 150, 19 + 3 * 17));
    // The label rectangle covers column 0 alone, hence the right edge at 60.
    ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_LABEL));
    EXPECT_EQ(row.right, 60);
    EXPECT_FALSE(list.GetItemRect(kRows, &row, LVIR_BOUNDS));
    // The points sit on the edges: y = 19 is the first pixel of row 0, y = 86 the last of row 3, x
    // = 149 the last of column 2 and x = 150 the first beyond it. For y = 40, (40 - 19) / 17
    // rounds down to row 1.
    const struct {
        CPoint point;
        int row;
        int column;
        UINT flags;
    } cases[] = {{{10, 5}, -1, -1, LVHT_ABOVE},
                 {{10, 19}, 0, 0, LVHT_ONITEMLABEL},
                 {{70, 19 + 17 * 3 + 16}, 3, 1, LVHT_ONITEMLABEL},
                 {{149, 40}, 1, 2, LVHT_ONITEMLABEL},
                 {{150, 40}, -1, -1, LVHT_NOWHERE},
                 {{10, 19 + 17 * kRows}, -1, -1, LVHT_NOWHERE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        LVHITTESTINFO info{};
        info.pt = c.point;
        EXPECT_EQ(list.SubItemHitTest(&info), c.row);
        EXPECT_EQ(info.iSubItem, c.column);
        EXPECT_EQ(info.flags, c.flags);
    }
    // Ten rows would leave too little to scroll; with 100, row 50 starts out below the visible
    // page.
    list.SetItemCountEx(100, LVSICF_NOSCROLL);
    EXPECT_TRUE(list.EnsureVisible(50, FALSE));
    // The list scrolls just far enough to make row 50 the last full row of the page.
    EXPECT_EQ(list.GetTopIndex(), 50 - list.GetCountPerPage() + 1);
    EXPECT_TRUE(list.Scroll(CSize(20, -17 * 5)));
    // Scrolling up by 5 rows of 17 pixels takes the top from 50 - page + 1 to 50 - page - 4.
    EXPECT_EQ(list.GetTopIndex(), 50 - list.GetCountPerPage() - 4);
    EXPECT_EQ(list.HitTest(CPoint(0, 19)), list.GetTopIndex()); // no room to scroll sideways
    dialog.DestroyWindow();
}

// Records the font selected into the context each row is drawn into.
class FontList : public CListCtrl {
public:
    std::vector<std::string> faces;
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        // Read from the drawing context, not from the window, so it shows the font really in use
        // while the row is painted.
        LOGFONTW font{};
        GetObjectW(GetCurrentObject(item->hDC, OBJ_FONT), sizeof font, &font);
        faces.push_back(winimpl::Utf16ToUtf8(font.lfFaceName) + " " +
                        std::to_string(font.lfHeight));
    }
};

TEST_F(Lists, AListWithoutAFontOfItsOwnDrawsAndAnswersWithTheFontItsRowsAreLaidOutWith) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.ShowWindow(SW_SHOW);
    FontList list;
    // Created directly rather than from the dialog template, so nothing here gives it a font.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED,
                            CRect(0, 0, 200, 100), &dialog, 4100));
    list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 60);
    list.SetItemCountEx(2, 0);
    EXPECT_EQ(SendMessageW(list.m_hWnd, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
    winseam::PumpMessages();
    // One entry for each of the two rows: the list was painted exactly once.
    EXPECT_EQ(list.faces, (std::vector<std::string>{"MS Shell Dlg -11", "MS Shell Dlg -11"}));
    list.faces.clear();
    windriver::Snapshot(dialog.m_hWnd); // draws the rows once more, into its own context
    EXPECT_EQ(list.faces, (std::vector<std::string>{"MS Shell Dlg -11", "MS Shell Dlg -11"}));
    // A list given a font draws with that one, in the snapshot too.
    LOGFONTW courier{};
    courier.lfHeight = -13;
    // Copies the 11 characters of the name; the terminating zero is there already because the
    // structure was zero-initialised.
    std::u16string(u"Courier New").copy(courier.lfFaceName, 11);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&courier));
    list.SetFont(&font);
    list.faces.clear();
    windriver::Snapshot(dialog.m_hWnd);
    ASSERT_FALSE(list.faces.empty());
    EXPECT_EQ(list.faces[0], "Courier New -13");
    // The window must go before the font it uses. At the end of the scope font would be destroyed
    // ahead of list, since it was declared later.
    list.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(Lists, TheOwnerDataStyleStaysAsTheListWasMade) {
    ListDialog dialog(m_log);
    ASSERT_TRUE(dialog.Create(kDialog));
    HWND list = dialog.m_list.m_hWnd;
    const DWORD style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
    // Tries to remove the owner-data bit from a list that was created with it; the bit must still
    // be there afterwards.
    SetWindowLong(list, GWL_STYLE, static_cast<LONG>(style & ~LVS_OWNERDATA));
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & LVS_OWNERDATA);
    HWND plain = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | LVS_REPORT, 0, 0, 100, 100,
                                 dialog.m_hWnd, nullptr, nullptr, nullptr);
    // The reverse: adding the owner-data bit later is ignored, while LVS_SHOWSELALWAYS from the
    // same call is taken over. So the one bit is held back, not the whole style change.
    SetWindowLong(plain, GWL_STYLE, WS_CHILD | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(plain, GWL_STYLE)),
              WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS);
    DestroyWindow(plain);
    dialog.DestroyWindow();
}

} // namespace
