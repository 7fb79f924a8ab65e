#include "ovlistctrlex.h"

#include "testlistctrl.h"
#include "windriver.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testlist;
using winseam::DrawCall;
using winseam::DrawRecord;

class RowDrawing : public ListDialogTest {
protected:
    // Columns Name (text), X (right), Aktiv (check cell), Code (centred) and an empty one;
    // rows P0 ... P4, row 1 checked.
    TestList& Open(UINT templateId = kOwnerDataDialog) {
        TestList& list = New(templateId);
        list.columns = {{"Name", LVCFMT_LEFT, 60, 't'},
                        {"X", LVCFMT_RIGHT, 50, 't'},
                        {"Aktiv", LVCFMT_LEFT, 40, 'c'},
                        {"Code", LVCFMT_CENTER, 40, 't'},
                        {"Leer", LVCFMT_LEFT, 30, 't'}};
        list.AddRows("P0 P1 P2 P3 P4", {"1.5", "", "XYZ", ""});
        list.rows[1].checked[2] = true;
        Show();
        return list;
    }
    // What drawing the row once more records.
    std::vector<DrawRecord> DrawRow(int row) {
        TestList& list = m_dialog->m_list;
        winseam::PumpMessages();
        winseam::TakeDrawing(list.m_hWnd);
        CRect bounds;
        EXPECT_TRUE(list.GetItemRect(row, &bounds, LVIR_BOUNDS));
        list.InvalidateRect(&bounds);
        winseam::PumpMessages();
        std::vector<DrawRecord> mine;
        for (const DrawRecord& r : winseam::TakeDrawing(list.m_hWnd))
            if (r.rect.top >= bounds.top && r.rect.bottom <= bounds.bottom) mine.push_back(r);
        return mine;
    }
    static std::vector<const DrawRecord*> Calls(const std::vector<DrawRecord>& records,
                                                DrawCall call) {
        std::vector<const DrawRecord*> found;
        for (const DrawRecord& r : records)
            if (r.call == call) found.push_back(&r);
        return found;
    }
    // Twice the width of a blank in the list's font.
    int Offset() {
        CClientDC dc(&m_dialog->m_list);
        CFont* old = dc.SelectObject(m_dialog->m_list.GetFont());
        const int blank = dc.GetTextExtent(_T(" "), 1).cx;
        dc.SelectObject(old);
        return 2 * blank;
    }
};

TEST_F(RowDrawing, ASelectedRowIsHighlightedWhileTheListHasTheFocusOrAlwaysShowsItsSelection) {
    const struct {
        const char* what;
        UINT templateId;
        bool selected;
        bool focus;
        bool highlighted;
    } cases[] = {
        {"selected, focus", kPlainDialog, true, true, true},
        {"selected, no focus", kPlainDialog, true, false, false},
        {"selected, no focus, always shown", kOwnerDataDialog, true, false, true},
        {"not selected", kOwnerDataDialog, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestList& list = Open(c.templateId);
        if (c.selected) list.SelectRow(1, TRUE);
        if (c.focus)
            list.SetFocus();
        else
            m_dialog->GetDlgItem(kName)->SetFocus();
        const std::vector<DrawRecord> records = DrawRow(1);
        const auto fills = Calls(records, DrawCall::FillRect);
        ASSERT_FALSE(fills.empty());
        CRect bounds, label;
        list.GetItemRect(1, &bounds, LVIR_BOUNDS);
        list.GetItemRect(1, &label, LVIR_LABEL);
        const CRect highlight(label.left, bounds.top, bounds.right, bounds.bottom);
        EXPECT_EQ(CRect(fills.back()->rect), highlight);
        EXPECT_EQ(fills.back()->brush.colour,
                  c.highlighted ? GetSysColor(COLOR_HIGHLIGHT) : list.GetBkColor());
        const auto texts = Calls(records, DrawCall::DrawText);
        ASSERT_EQ(texts.size(), 3u); // P1, 1.5 and XYZ; the empty cell draws nothing
        for (const DrawRecord* text : texts)
            EXPECT_EQ(text->textColour, c.highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                      : GetSysColor(COLOR_WINDOWTEXT));
        const auto focusRects = Calls(records, DrawCall::FocusRect);
        EXPECT_EQ(focusRects.size(), c.selected && c.focus ? 1u : 0u);
        if (!focusRects.empty()) {
            EXPECT_EQ(CRect(focusRects[0]->rect), highlight);
        }
        Close();
    }
}

TEST_F(RowDrawing, TextCellsAreDrawnInTheirRectanglesWithTheirFormatsAndClips) {
    TestList& list = Open();
    const int offset = Offset();
    ASSERT_GT(offset, 0);
    CRect bounds, label;
    list.GetItemRect(2, &bounds, LVIR_BOUNDS);
    list.GetItemRect(2, &label, LVIR_LABEL);
    const std::vector<DrawRecord> records = DrawRow(2);
    const auto texts = Calls(records, DrawCall::DrawText);
    ASSERT_EQ(texts.size(), 3u);
    const struct {
        const char* text;
        CRect rect;
        UINT format;
        CRect clip;
    } cases[] = {
        // Column 0 in its label, not clipped to it, but the context to the cell.
        {"P2", CRect(label.left + offset / 2, bounds.top, label.right - offset, bounds.bottom),
         0x8924, CRect(bounds.left, bounds.top, bounds.left + 60, bounds.bottom)},
        {"1.5", CRect(60 + offset, bounds.top, 110 - offset, bounds.bottom), 0x8826, bounds},
        {"XYZ", CRect(150 + offset, bounds.top, 190 - offset, bounds.bottom), 0x8825, bounds},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(texts[i]->text, c.text);
        EXPECT_EQ(CRect(texts[i]->rect), c.rect);
        EXPECT_EQ(texts[i]->format, c.format);
        EXPECT_EQ(CRect(texts[i]->clip), c.clip);
    }
    EXPECT_EQ(list.CharWidth(), offset / 2 * 3);
}

TEST_F(RowDrawing, ACheckCellIsACheckBoxFillingItsCellAndItsMarkerNeverShows) {
    TestList& list = Open();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        CRect bounds;
        list.GetItemRect(row, &bounds, LVIR_BOUNDS);
        const std::vector<DrawRecord> records = DrawRow(row);
        const auto boxes = Calls(records, DrawCall::FrameControl);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(CRect(boxes[0]->rect), CRect(110, bounds.top, 150, bounds.bottom));
        EXPECT_EQ(boxes[0]->controlType, DFC_BUTTON);
        EXPECT_EQ(boxes[0]->controlState, DFCS_BUTTONCHECK | (row == 1 ? DFCS_CHECKED : 0));
        for (const DrawRecord* text : Calls(records, DrawCall::DrawText))
            EXPECT_NE(text->text, "@C");
    }
    const std::vector<std::string> lines = ListLines(m_dialog->m_hWnd);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "row 0 \"P0\" \"1.5\" [ ] \"XYZ\" \"\"");
    EXPECT_EQ(lines[2], "row 1 \"P1\" \"1.5\" [x] \"XYZ\" \"\"");
}

TEST_F(RowDrawing, ColumnZeroAlwaysTakesItsCellAndAUserCellIsTheDerivedClasss) {
    TestList& list = New(kOwnerDataDialog);
    list.columns = {{"Aktiv", LVCFMT_LEFT, 30, 'c'}, {"Bild", LVCFMT_LEFT, 40, 'u'}};
    list.AddRows("P0 P1");
    list.rows[0].checked[0] = true;
    Show();
    list.Take();
    CRect bounds;
    list.GetItemRect(0, &bounds, LVIR_BOUNDS);
    const std::vector<DrawRecord> records = DrawRow(0);
    const auto boxes = Calls(records, DrawCall::FrameControl);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CRect(boxes[0]->rect), CRect(0, bounds.top, 30, bounds.bottom));
    EXPECT_EQ(boxes[0]->controlState, DFCS_BUTTONCHECK | DFCS_CHECKED);
    const auto drawn = Calls(records, DrawCall::Rectangle);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(CRect(drawn[0]->rect), CRect(30, bounds.top, 70, bounds.bottom));
    EXPECT_TRUE(Calls(records, DrawCall::DrawText).empty());
    EXPECT_EQ(list.Take(), std::vector<std::string>{"user 0 1"});
}

// The owner's callback sees every text cell before its text is drawn and may change the
// context; check cells and user cells are no text cells.
TEST_F(RowDrawing, TheDrawCallbackSeesEachTextCellAndItsColourIsTheTextsColour) {
    TestList& list = Open();
    list.UseCallbacks();
    list.recolour = true;
    list.callbackTextColour = RGB(200, 0, 0);
    CRect bounds;
    list.GetItemRect(3, &bounds, LVIR_BOUNDS);
    const std::vector<DrawRecord> records = DrawRow(3);
    ASSERT_EQ(list.cellInfos.size(), 3u);
    const int columns[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CListCtrlExCellInfo& info = list.cellInfos[i];
        EXPECT_EQ(info.list, &list);
        EXPECT_EQ(info.itemData, TestList::Datum(3)); // whole, above 32 bits
        EXPECT_EQ(info.row, 3);
        EXPECT_EQ(info.column, columns[i]);
        EXPECT_EQ(info.top, bounds.top);
        EXPECT_EQ(info.bottom, bounds.bottom);
        EXPECT_EQ(list.drawnItems[i], 3);
    }
    const int offset = Offset();
    EXPECT_EQ(list.cellInfos[1].left, 60 + offset);
    EXPECT_EQ(list.cellInfos[1].right, 110 - offset);
    for (const DrawRecord* text : Calls(records, DrawCall::DrawText))
        EXPECT_EQ(text->textColour, RGB(200, 0, 0));
}

// InvalidateSelection repaints at once the focused row and, unless the list always shows its
// selection, every selected row, from the label's left edge on (the window's update region
// is one rectangle, so the rows between come along).
TEST_F(RowDrawing, InvalidatingTheSelectionRepaintsTheRowsItConcerns) {
    const struct {
        UINT templateId;
        std::vector<std::string> drawn;
    } cases[] = {{kPlainDialog, {"P1", "P2", "P3"}}, {kOwnerDataDialog, {"P3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        TestList& list = Open(c.templateId);
        list.ModifyStyle(LVS_SINGLESEL, 0);
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        winseam::PumpMessages();
        winseam::TakeDrawing(list.m_hWnd);
        list.InvalidateSelection(); // painted before it returns
        std::vector<std::string> drawn;
        for (const DrawRecord& r : winseam::TakeDrawing(list.m_hWnd))
            if (r.call == DrawCall::DrawText && r.text[0] == 'P') drawn.push_back(r.text);
        EXPECT_EQ(drawn, c.drawn);
        Close();
    }
}

// A row beyond the rows (an owner-draw request the list view would not make) has an empty
// column 0, which still runs through the cell drawing, with datum 0.
TEST_F(RowDrawing, ARowBeyondTheRowsGivesTheCallbackDatumZero) {
    TestList& list = Open();
    list.UseCallbacks();
    CClientDC dc(&list);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.itemID = 7;
    item.hwndItem = list.m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = CRect(0, 200, 200, 217);
    list.DrawItem(&item);
    ASSERT_EQ(list.cellInfos.size(), 1u); // column 0 always runs through the cell drawing
    EXPECT_EQ(list.cellInfos[0].itemData, 0u);
    EXPECT_EQ(list.cellInfos[0].row, 7);
}

} // namespace
