/*
 * Prints small pages through a print unit and compares what was drawn, by text, rectangle and
 * format, with figures worked out by hand. A test hands PrintSynthetic a function that drives the
 * unit, usually inserting columns, laying them out with SetupColumns, opening a page, printing
 * cells, ending the row and closing the page. Checks inside that function see the live position,
 * metrics and overflow in the job and the unit; checks after it see the finished pages, which
 * TextsOf reduces to their texts. Because rectangles are compared exactly, a change in rounding,
 * insets or line heights shows up here.
 */
#include "gprintunit.h"

#include "testprinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The synthetic unit on the default printer: the page is 4961 x 7016, the body (100, 120,
// 4861, 6896); a body line is 120 high.
class PrintUnit : public PrintingAppTest {};

// The format of a cell drawn directly. Formats are compared whole, so an aligned cell is expected
// as its alignment bit joined with this one, and the wrap bit must be gone by the time the text is
// drawn.
constexpr UINT kCell = DT_NOPREFIX;
// The format of a line that came through the rich-edit control, which tells it apart from a
// directly drawn cell. DT_LEFT is 0 and adds nothing to the value.
constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT;

TEST_F(PrintUnit, CellsLieInTheirColumnsAndRowsMoveDownByTheTallestCell) {
    const auto pages = PrintSynthetic([](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("Name"), 0.25);
        u.InsertColumnDef({1, TEXT("Wert"), 0.5, 0});
        u.SetupColumns();
        u.StartPage();
        u.PrintCell(0, TEXT("Ann & Bob"), 0);
        u.PrintCell(1, TEXT("&&1"), DT_RIGHT);
        // Neither a column that does not exist nor a null text may move the position, so x below
        // holds only the widths of columns 0 and 1: 4961 x 0.25 cut to 1240 and 4961 x 0.5 cut to
        // 2480.
        u.PrintCell(2, TEXT("no such column"), 0);
        u.PrintCell(1, nullptr, 0);
        EXPECT_EQ(u.m_pJob->m_ptCurrent.x, 100 + 1240 + 2480);
        u.EndRow(FALSE);
        EXPECT_EQ(u.m_pJob->m_ptCurrent, CPoint(100, 240));
        // Column 0 is left out in this row. The cell still lands at 1340, because its left edge
        // comes from the column's x and not from the running position, which EndRow has put back
        // to 100.
        u.PrintCell(1, TEXT("second"), 0);
        u.EndRow(TRUE);
        u.EndPage();
    });
    ASSERT_EQ(pages.size(), 1u);
    // Width 1240 with the 1.5 % inset: 1240 - 18; the texts as typed.
    EXPECT_EQ(TextsOf(pages[0]), (std::vector<DrawnText>{
                                     {"Ann & Bob", {100, 120, 1322, 240}, kCell},
                                     {"&&1", {1340, 120, 3820, 240}, DT_RIGHT | kCell},
                                     {"second", {1340, 240, 3820, 360}, kCell},
                                 }));
}

TEST_F(PrintUnit, AColumnAThousandWideDrawsItsTextInACellOf985) {
    const auto pages = PrintSynthetic([](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("A"), 0.1);
        // Overrides the 496 that a share of 0.1 gives. SetupColumns assigns only x positions, so
        // the width survives it, and the inset takes 1000 x 0.015 = 15 off the right edge.
        u.GetColumnDef(0, 0)->width = 1000;
        u.SetupColumns();
        u.StartPage();
        u.PrintCell(0, TEXT("x"), 0);
        u.EndPage();
    });
    ASSERT_EQ(TextsOf(pages.at(0)).size(), 1u);
    EXPECT_EQ(TextsOf(pages[0])[0].rect.right - TextsOf(pages[0])[0].rect.left, 985);
}

TEST_F(PrintUnit, EnsureRoomStartsAPageOnlyWhenTheHeightDoesNotFit) {
    // The body ends at 6896, and a height fits while y plus height does not exceed that: 120 +
    // 6776 is exactly 6896 and stays, 6777 makes 6897 and breaks. The line codes stand for 120
    // here, so y = 6776 is the last start that fits. An unknown code counts as height 0, which
    // fits even at the very bottom.
    const struct {
        const char* what;
        int y, height;
        BOOL newPage;
    } cases[] = {
        {"ending exactly at the bottom", 120, 6776, FALSE},
        {"one past the bottom", 120, 6777, TRUE},
        {"a body line that fits", 6776, GPrintUnit::BodyLine, FALSE},
        {"a body line that does not", 6777, GPrintUnit::BodyLine, TRUE},
        {"a heading line", 6777, GPrintUnit::HeadingLine, TRUE},
        {"another code is no height", 6896, -7, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BOOL started = FALSE;
        const auto pages = PrintSynthetic([&](SyntheticUnit& u) {
            u.StartPage();
            u.m_pJob->m_ptCurrent.y = c.y;
            started = u.EnsureRoom(c.height);
            if (started) {
                EXPECT_EQ(u.m_pJob->m_ptCurrent.y, 120);
            }
            u.EndPage();
        });
        EXPECT_EQ(started, c.newPage);
        EXPECT_EQ(pages.size(), c.newPage ? 2u : 1u);
    }
}

TEST_F(PrintUnit, PagesCarryTheHeaderAndFooterAndCountOnBlankPagesOnlyWhenAsked) {
    GPrintInfo* info = nullptr;
    std::vector<UINT> counts;
    const auto pages = PrintSynthetic([&](SyntheticUnit& u) {
        info = u.m_pJob->m_pInfo;
        u.m_header = TEXT("Links\x1F") TEXT("Mitte\x1E") TEXT("Rechts");
        // \x1F ends the left part and \x1E the centred one. The right part is empty here, and an
        // empty part draws nothing, so the footer yields two texts where the header yields three.
        u.m_footer = TEXT("(c) Maker\x1FMaker.example\x1E");
        u.StartPage();
        EXPECT_TRUE(u.m_pJob->IsInPage());
        u.EndPage();
        EXPECT_FALSE(u.m_pJob->IsInPage());
        counts.push_back(info->m_nCurPage);
        u.PrintBlankPage(TRUE);
        counts.push_back(info->m_nCurPage);
        // This still puts out a sheet, so five pages are captured although the counter moves only
        // four times, from 1 to 5.
        u.PrintBlankPage(FALSE);
        counts.push_back(info->m_nCurPage);
        u.StartPage();
        // Closes the open page with its footer and opens the next with its header, so the counter
        // goes from 3 to 4 here and to 5 at the EndPage that follows.
        u.NewPage();
        u.EndPage();
        counts.push_back(info->m_nCurPage);
        EXPECT_EQ(info->m_nPageCounter, static_cast<int>(info->m_nCurPage));
    });
    EXPECT_EQ(counts, (std::vector<UINT>{2, 3, 3, 5}));
    ASSERT_EQ(pages.size(), 5u);
    const std::vector<DrawnText> banded = {
        {"Links", {100, 0, 4861, 60}, kCell},
        {"Mitte", {100, 0, 4861, 60}, DT_CENTER | kCell},
        {"Rechts", {100, 0, 4861, 60}, DT_RIGHT | kCell},
        {"(c) Maker", {100, 6896, 4861, 6956}, kCell},
        {"Maker.example", {100, 6896, 4861, 6956}, DT_CENTER | kCell},
    };
    EXPECT_EQ(TextsOf(pages[0]), banded);
    EXPECT_TRUE(pages[1].empty()) << "a blank page";
    EXPECT_TRUE(pages[2].empty());
    EXPECT_EQ(TextsOf(pages[3]), banded);
    EXPECT_EQ(TextsOf(pages[4]), banded);
    EXPECT_EQ(pages[0][0].font.height, -50) << "the header's own font";
}

TEST_F(PrintUnit, HeadingsAreCutToTheirCellsAndABreakInsideThemPrintsThemOnce) {
    const auto pages = PrintSynthetic([](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("Identifier"), 0.0);
        u.GetColumnDef(0, 0)->width = 300; // a cell of 296: "Identifi" (275) fits
        u.InsertColumn(1, TEXT("X & Y"), 0.2);
        u.SetupColumns();
        u.m_headings = true;
        u.StartPage();
        EXPECT_EQ(u.m_pJob->m_ptCurrent.y, 240);
        // Only 50 units remain and a heading line needs 120, so PrintColumnHeadings breaks the
        // page. Opening the new page already prints the headings, because m_headings is set; the
        // interrupted call must then draw nothing more, or y would end at 360 instead of 240.
        u.m_pJob->m_ptCurrent.y = 6896 - 50;
        u.PrintColumnHeadings(0, 0);
        EXPECT_EQ(u.m_pJob->m_ptCurrent.y, 240);
        u.EndPage();
    });
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<DrawnText> headings = {
        {"Identifi", {100, 120, 396, 240}, kCell},
        {"X & Y", {400, 120, 1378, 240}, kCell},
    };
    EXPECT_EQ(TextsOf(pages[0]), headings);
    EXPECT_EQ(TextsOf(pages[1]), headings) << "once, at the top of the next page";
}

// The heading hooks: decoration before the text without bit 0, after it with bit 0.
class HookedUnit : public SyntheticUnit {
public:
    using SyntheticUnit::SyntheticUnit;
    void DrawHeadingDecoration(int column, LPCTSTR, int, RECT, UINT, UINT) override {
        m_calls.push_back("decoration " + std::to_string(column));
    }
    void DrawHeadingText(int column, LPCTSTR text, int length, RECT cell, UINT format,
                         UINT hook) override {
        m_calls.push_back("text " + std::to_string(column));
        // Passes on to the base so that the heading is still drawn; the override only records when
        // the call came.
        SyntheticUnit::DrawHeadingText(column, text, length, cell, format, hook);
    }
    std::vector<std::string> m_calls;
};

TEST_F(PrintUnit, HeadingDecorationsComeBeforeOrAfterTheTextAsTheHookFlagsSay) {
    // Without any hook flag there is no decoration at all. Bit 0 puts it after the text, and a
    // flag other than bit 0, such as 2, puts it before.
    const struct {
        UINT hook;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"text 0"}},
        {2, {"decoration 0", "text 0"}},
        {1, {"text 0", "decoration 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        winseam::PrintCapture capture;
        std::vector<std::string> calls;
        FunctionJob job([&](FunctionJob& j) {
            HookedUnit u(&j);
            u.InsertColumn(0, TEXT("A"), 0.2);
            // Creates the fonts and metrics and lays out the columns. It has to follow
            // InsertColumn, since a column added later would have no x position yet.
            u.PrintBody();
            u.StartPage();
            u.PrintColumnHeadings(0, c.hook);
            u.EndPage();
            calls = u.m_calls;
        });
        EXPECT_EQ(job.Print(), GPrintJob::PrintDone);
        EXPECT_EQ(calls, c.calls);
    }
}

const TCHAR* const kLong = TEXT("one two three four five six seven eight nine ten eleven twelve "
                                "thirteen fourteen");

TEST_F(PrintUnit, AWrappedCellRunsToTheBottomAndGoesOnAtTheTopOfTheNextPage) {
    int rows = 0;
    const auto pages = PrintSynthetic([&](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("Text"), 0.25);
        u.InsertColumn(1, TEXT("Nr"), 0.1);
        u.SetupColumns();
        u.m_headings = true;
        GSelectUnitFont font(&u, &u.m_body);
        u.StartPage();
        // Leaves 250 units, room for two lines of 120 that end at 6886; a third would end at 7006,
        // below the body. The words from "twelve" on therefore become the column's overflow.
        u.m_pJob->m_ptCurrent.y = 6896 - 250;
        u.PrintCell(0, kLong, GPrintUnit::kWrap);
        // Starts at 6646 beside the first wrapped line, since a cell moves the position only to
        // the right and the row goes down in EndRow.
        u.PrintCell(1, TEXT("7"), 0);
        EXPECT_EQ(u.GetColumnDef(0)->overflow, CString(TEXT("twelve thirteen fourteen")));
        // Opens a page, which prints its headings from 120 to 240, and prints the rest at 240. The
        // rest is now narrower than the cell, so it is drawn directly, in the cell format and not
        // the line format.
        EXPECT_TRUE(u.EndRow(TRUE));
        rows = u.m_pJob->m_ptCurrent.y;
        u.EndPage();
    });
    EXPECT_EQ(rows, 240 + 120) << "below the headings and the rest of the row";
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TextsOf(pages[0]),
              (std::vector<DrawnText>{
                  {"Text", {100, 120, 1322, 240}, kCell},
                  {"Nr", {1340, 120, 1829, 240}, kCell},
                  {"one two three four five six", {100, 6646, 1322, 6766}, kLine},
                  {"seven eight nine ten eleven", {100, 6766, 1322, 6886}, kLine},
                  {"7", {1340, 6646, 1829, 6766}, kCell},
              }));
    EXPECT_EQ(TextsOf(pages[1]), (std::vector<DrawnText>{
                                     {"Text", {100, 120, 1322, 240}, kCell},
                                     {"Nr", {1340, 120, 1829, 240}, kCell},
                                     {"twelve thirteen fourteen", {100, 240, 1322, 360}, kCell},
                                 }))
        << "only the overflowing column goes on";
    EXPECT_EQ(pages[0][2].font.height, -100) << "the unit's current font, in points of the printer";
}

TEST_F(PrintUnit, ACellThatFitsIsDrawnDirectlyEvenWhenWrappingIsAsked) {
    const auto pages = PrintSynthetic([](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("Text"), 0.25);
        u.SetupColumns();
        u.StartPage();
        u.PrintCell(0, TEXT("short & sweet"), GPrintUnit::kWrap | DT_CENTER);
        u.EndPage();
    });
    EXPECT_EQ(
        TextsOf(pages.at(0)),
        (std::vector<DrawnText>{{"short & sweet", {100, 120, 1322, 240}, DT_CENTER | kCell}}));
}

TEST_F(PrintUnit, ATextThatCanNeverFitAPageEndsAsAClippedLine) {
    const auto pages = PrintSynthetic([](SyntheticUnit& u) {
        u.m_nHeaderBandHeight = 6000; // a body of 896 - 6000: smaller than one line
        u.m_nFooterBandHeight = 916;
        // Changing the bands does not move the body by itself, and StartPage takes its position
        // from the body, so this must come first. The body now runs from 6000 to 7016 - 916 =
        // 6100, less than one line of 120.
        u.CalcBodyRect();
        ASSERT_EQ(u.m_pJob->m_rectBody.Height(), 100);
        GSelectUnitFont font(&u, &u.m_body); // lines of 120
        u.InsertColumn(0, TEXT("Text"), 0.25);
        u.SetupColumns();
        u.StartPage();
        u.PrintCell(0, kLong, GPrintUnit::kWrap);
        u.EndRow(TRUE);
        u.EndPage();
    });
    ASSERT_EQ(pages.size(), 2u) << "not endless pages";
    EXPECT_TRUE(TextsOf(pages[0]).empty());
    const CString all(kLong);
    // The first page takes no line and passes the whole text on. The second, though fresh, cannot
    // take one either, so the full text is drawn once, clipped to the cell, and nothing is left
    // over that could ask for a third page.
    EXPECT_EQ(TextsOf(pages[1]),
              (std::vector<DrawnText>{
                  {std::string(CStringA(all).GetString()), {100, 6000, 1322, 6120}, kCell}}));
}

TEST_F(PrintUnit, WithoutTheRichEditControlACellIsDrawnClippedNotLost) {
    m_app->m_pMainWnd = nullptr; // no parent: the control cannot be made
    const auto pages = PrintSynthetic([](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("Text"), 0.25);
        u.SetupColumns();
        u.StartPage();
        u.PrintCell(0, kLong, GPrintUnit::kWrap);
        // A cell drawn clipped leaves no rest behind. If it did, EndRow would start another page
        // for it and the page count below would be 2.
        EXPECT_TRUE(u.GetColumnDef(0)->overflow.IsEmpty());
        u.EndRow(TRUE);
        u.EndPage();
    });
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(TextsOf(pages[0]).size(), 1u);
    EXPECT_EQ(CRect(TextsOf(pages[0])[0].rect), (RECT{100, 120, 1322, 240}));
}

TEST_F(PrintUnit, ColumnSetsGrowAtTheEndAndRefuseNumbersOutside) {
    PrintSynthetic([](SyntheticUnit& u) {
        u.InsertColumn(0, TEXT("a"), 0.25);
        u.InsertColumnDef({1, TEXT("b"), 0.5, 0});
        // The share is 1.0 - 0.25 - 0.5 = 0.25. It is taken from the columns already in the set,
        // so such a column has to be inserted after those it makes room for.
        u.InsertColumnDef({2, nullptr, 0.0, GPrintColumnSpec::Remainder});
        // Set 1 equals the number of sets at this moment, which is the one number outside the
        // existing sets that is accepted, and creates a new set.
        u.InsertColumnDef({0,
                           reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(AFX_IDS_PRINTCAPTION)),
                           std::nan(""), GPrintColumnSpec::NameIsId},
                          1);
        EXPECT_EQ(u.GetColumnDef(2, 0)->fraction, 0.25) << "what the set leaves of the whole";
        EXPECT_EQ(u.GetColumnDef(2, 0)->width, 1240);
        EXPECT_EQ(u.GetColumnDef(0, 1)->name, CString(TEXT("Print to File")));
        EXPECT_EQ(u.GetColumnDef(0, 1)->width, 0) << "a share that is no number";
        EXPECT_EQ(u.GetColumnDef(0), nullptr) << "no current set yet";
        // Makes the first set current when none is, and gives the columns of both sets their x
        // from the body's left edge; that is why column 0 of set 1 also lies at 100.
        u.SetupColumns();
        EXPECT_EQ(u.GetColumnDef(0)->name, CString(TEXT("a"))) << "the first set";
        u.SelectColumnSet(1);
        EXPECT_EQ(u.GetColumnDef(0)->x, 100);
        const struct {
            const char* what;
            std::function<void()> misuse;
        } cases[] = {
            {"a set beyond the next", [&] { u.InsertColumn(0, TEXT("c"), 0.1, 3); }},
            {"a position beyond the set", [&] { u.InsertColumn(5, TEXT("c"), 0.1, 0); }},
            {"a column beyond the set", [&] { u.GetColumnDef(3, 0); }},
            {"a set that is none", [&] { u.GetColumnDef(0, 2); }},
            {"selecting a set that is none", [&] { u.SelectColumnSet(-1); }},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            try {
                c.misuse();
                ADD_FAILURE() << "accepted";
            } catch (CInvalidArgException* e) {
                // The exception is thrown as a pointer, as MFC does, and whoever catches it has to
                // release it with Delete.
                e->Delete();
            }
        }
        // A refused call must leave nothing half done: no empty set and no extra column.
        EXPECT_EQ(u.m_sets.GetSize(), 2);
        EXPECT_EQ(u.m_sets[0]->GetSize(), 3);
    });
}

TEST_F(PrintUnit, TwipsConvertTheMetricsAndTheBodyAndBackAgain) {
    PrintSynthetic([](SyntheticUnit& u) {
        u.m_pJob->m_ptCurrent = CPoint(100, 600);
        GPrintUnitState before;
        u.SaveState(before);
        EXPECT_EQ(u.SetMapMode(MM_TWIPS), MM_TEXT);
        EXPECT_EQ(u.m_nBodyLineHeight, 288);
        EXPECT_EQ(u.m_nLeftMargin, 240);
        // At 600 units to the inch a twip conversion multiplies by 1440 / 600 = 2.4: 120 becomes
        // 288, and 4861 becomes 11666.4, kept as 11666.
        EXPECT_EQ(u.m_pJob->m_rectBody, (RECT{240, 288, 11666, 16550}));
        EXPECT_EQ(u.m_pJob->m_ptCurrent, CPoint(240, 1440));
        EXPECT_EQ(u.m_pJob->m_pInfo->m_rectDraw, (RECT{0, 0, 11906, 16838}));
        EXPECT_EQ(u.m_pJob->m_pDC->GetWindowExt(), CSize(1440, 1440));
        EXPECT_EQ(u.SetMapMode(MM_TEXT), MM_TWIPS);
        GPrintUnitState after;
        u.SaveState(after);
        // On the way back 11666 / 2.4 is 4860.83, so cutting off the fraction would lose a unit
        // and give 4860. Comparing bytes works because the state holds nothing but int arrays and
        // so has no padding.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "back where it was";
        u.m_nBodyLineHeight = 5;
        u.m_pJob->m_rectBody = CRect();
        u.RestoreState(before);
        EXPECT_EQ(u.m_nBodyLineHeight, 120);
        EXPECT_EQ(u.m_pJob->m_rectBody, (RECT{100, 120, 4861, 6896}));
    });
}

// When the margins or bands overlap, the edges cross and are put back in order. With margins of
// 3000 the left edge is 3000 and the right one 4961 - 3000 = 1961, so the body runs from 1961 to
// 3000.
TEST_F(PrintUnit, TheBodyIsTheDrawingRectangleLessBandsAndMarginsInOrder) {
    const struct {
        int left, right, header, footer;
        RECT body;
    } cases[] = {
        {100, 100, 120, 120, {100, 120, 4861, 6896}},
        {0, 0, 0, 0, {0, 0, 4961, 7016}},
        {3000, 3000, 120, 120, {1961, 120, 3000, 6896}},
        {0, 0, 4000, 4000, {0, 3016, 4961, 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left + c.header);
        PrintSynthetic([&](SyntheticUnit& u) {
            u.m_nLeftMargin = c.left;
            u.m_nRightMargin = c.right;
            u.m_nHeaderBandHeight = c.header;
            u.m_nFooterBandHeight = c.footer;
            u.CalcBodyRect();
            EXPECT_EQ(u.m_pJob->m_rectBody, c.body);
        });
    }
}

TEST_F(PrintUnit, SelectingAGdiObjectForAScopeReachesBothHandlesAndPutsTheOldOnesBack) {
    CFont font;
    font.CreateFontIndirect(SyntheticUnit::Font(-80));
    HDC output = CreateDC(nullptr, TEXT("PDF"), nullptr, nullptr);
    HDC attribute = CreateDC(nullptr, TEXT("PDF"), nullptr, nullptr);
    const HGDIOBJ before = GetCurrentObject(output, OBJ_FONT);
    CDC dc;
    // The handles are set directly, not with Attach, which would set both to the same one; the
    // loop needs the attribute handle to vary.
    dc.m_hDC = output;
    // With a single handle the font must be selected only once. A second selection would return
    // the new font as the old object, and the scope's end would put that back instead of the
    // original.
    for (HDC second : {output, attribute}) {
        SCOPED_TRACE(second == output ? "one handle" : "two handles");
        dc.m_hAttribDC = second;
        {
            GSelectGdiObject select(&dc, &font);
            EXPECT_EQ(GetCurrentObject(output, OBJ_FONT), font.GetSafeHandle());
            EXPECT_EQ(GetCurrentObject(second, OBJ_FONT), font.GetSafeHandle());
        }
        EXPECT_EQ(GetCurrentObject(output, OBJ_FONT), before);
        EXPECT_EQ(GetCurrentObject(second, OBJ_FONT), before);
    }
    GSelectGdiObject none(&dc, nullptr);
    GSelectGdiObject nowhere(nullptr, &font);
    EXPECT_EQ(GetCurrentObject(output, OBJ_FONT), before);
    // The CDC destructor deletes the handle it holds, so both are cleared before the test deletes
    // the device contexts itself.
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    DeleteDC(output);
    DeleteDC(attribute);
}

TEST_F(PrintUnit, AUnitWithoutAJobPrintsNothing) {
    SyntheticUnit u(nullptr);
    u.StartPage();
    u.PrintCell(0, TEXT("x"), 0);
    EXPECT_FALSE(u.EnsureRoom(100));
    EXPECT_FALSE(u.EndRow(TRUE));
    u.PrintText(TEXT("x"));
    u.EndPage();
    EXPECT_EQ(u.GetLineHeight(GPrintUnit::BodyLine), 0);
    EXPECT_FALSE(u.ContinuePrinting());
}

} // namespace
