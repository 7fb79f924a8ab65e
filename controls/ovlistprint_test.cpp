/*
 * Checks how a list control is printed, from the split of its columns into ranges down to the
 * rectangle and font of a drawn text. Two table tests call the range and limit functions directly.
 * The others mostly build a list, run its print command under a capture and compare the recorded
 * draw calls with positions worked out by hand for a 600 dpi A4 page. The expected numbers hang
 * together: a change to a font, a band height or the test lists' column widths moves the row tops,
 * the rows per page and the page breaks in several tests at once.
 */
#include "ovlistprint.h"

#include "testlistprint.h"
#include "testprinting.h"
#include "winseam_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace testlist;
using winseam::DrawRecord;
using Page = std::vector<DrawRecord>;

// At 600 dots per inch the page is 4961 x 7016. The header font (Garamond 11 pt) is 92 high, a
// line of 110, its band 220; the footer font (9 pt) a line of 90, its band 180; so the body is
// (0, 220, 4961, 6836). The headings (bold Arial 9 pt) fill 220 to 310, the rule lies at 310
// and the rows (Arial 9 pt, lines of 90) start at 320: 72 rows to a page.
constexpr UINT kCell = DT_NOPREFIX;

// The helpers tell the parts of a page apart by font alone: bold marks the headings, plain Arial
// the rows. Header and footer are Garamond and not bold, so neither helper picks them up.
class ListPrint : public ListPrintTest {
protected:
    // The pages of the list's print command, recorded only.
    std::vector<Page> Print(CListCtrlEx& list) {
        // The capture has to be in place while the list prints. The pages are returned as a copy
        // and so outlive it.
        winseam::PrintCapture capture;
        PrintList(list);
        const auto docs = capture.Documents();
        EXPECT_EQ(docs.size(), 1u);
        // The ASSERT macros return without a value and do not compile in a function that returns
        // pages, so the count is checked with EXPECT and the empty case has to leave here before
        // docs[0] is touched.
        if (docs.empty()) return {};
        EXPECT_EQ(docs[0].end, winseam::PrintedDocument::End::Ended);
        return docs[0].pages;
    }
    // The column headings of a page (its DrawText records in the heading font).
    static std::vector<std::string> Headings(const Page& page) {
        std::vector<std::string> headings;
        for (const DrawRecord& r : page)
            if (r.call == winseam::DrawCall::DrawText && r.font.weight == FW_BOLD)
                headings.push_back(r.text);
        return headings;
    }
    // The texts of a page's rows (in the body font), row by row.
    static std::vector<std::vector<std::string>> Rows(const Page& page) {
        std::vector<std::vector<std::string>> rows;
        // No row starts at -1, so the first body record opens a row before rows.back() is used.
        LONG y = -1;
        for (const DrawRecord& r : page) {
            if (r.call != winseam::DrawCall::DrawText || r.font.face != "Arial" ||
                r.font.weight == FW_BOLD)
                continue;
            // A new top edge starts a new row, which relies on the cells of one row being recorded
            // one after another. A cell that prints nothing leaves no record, so a row can come
            // back shorter than the list has columns.
            if (r.rect.top != y) rows.emplace_back();
            y = r.rect.top;
            rows.back().push_back(r.text);
        }
        return rows;
    }
    // Builds the cell texts expected for row i of a point list. Row 79 gives X 4500079.125, Y
    // 5599921.5 and Z 19.75 (79 / 4 = 19, 25 x 3 = 75); a multiple of 4 ends in ".0", so row 72
    // gives Z 18.0.
    static std::vector<std::string> Row(const std::string& name, int i, bool xy, bool z) {
        std::vector<std::string> cells{name};
        if (xy) {
            cells.push_back(std::to_string(4500000 + i) + ".125");
            cells.push_back(std::to_string(5600000 - i) + ".5");
        }
        if (z) cells.push_back(std::to_string(i / 4) + "." + std::to_string(25 * (i % 4)));
        return cells;
    }
};

// ---- the ranges and their limit

TEST(ListPrintRanges, EndWithTheColumnThatTakesTheWidthPastTheLimitOrWithTheLast) {
    // A range is a pair of first and last column, both included. Column 0 is in no range because
    // it is repeated beside each one, yet its width counts in every sum: {100, 250, 300, 130}
    // against 528.7 runs 350, 650 and ends at column 2, then starts again from 100 and reaches 230
    // with column 3.
    const struct {
        const char* what;
        std::vector<int> widths;
        double limit;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {"no columns", {}, 500, {}},
        {"one column: no range at all", {100}, 500, {}},
        {"everything fits: one range", {100, 100, 100}, 500, {{1, 2}}},
        {"a sum exactly at the limit goes on", {100, 200, 200, 50}, 500, {{1, 3}}},
        {"the column past the limit ends the range, included",
         {100, 250, 300, 130},
         528.7,
         {{1, 2}, {3, 3}}},
        {"a column wider than the limit alone is a range of its own",
         {100, 600, 100, 100},
         500,
         {{1, 1}, {2, 3}}},
        {"every column too wide", {100, 600, 700, 800}, 500, {{1, 1}, {2, 2}, {3, 3}}},
        {"column 0 alone past the limit", {900, 10, 10}, 500, {{1, 1}, {2, 2}}},
        {"columns of no width", {0, 0, 0, 0}, 500, {{1, 3}}},
        {"an unbounded limit",
         {100, 5000, 5000},
         std::numeric_limits<double>::infinity(),
         {{1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListPrintRanges(c.widths, c.limit), c.ranges);
    }
}

// For A4 at 600 dpi, 4961 / 600 x 2.54 is 21.0 cm, at 37.76 screen pixels per cm 793 pixels, and
// over 1.5 that is 528.65. The other resolutions differ slightly because the page width is a whole
// number of dots. A zero resolution or screen size gives no limit at all, whereas a zero body
// gives a limit of 0.
TEST(ListPrintLimit, IsTheBodysCentimetresInScreenPixelsOverOneAndAHalfAtAnyResolution) {
    // The screen: 1280 pixels on 339 mm.
    const double screen = 1280 * 10.0 / 339;
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double screenPerCm;
        int bodyWidth, dpi;
        double limit;
    } cases[] = {
        // 4961 / 600 inch and 2480 / 300 inch are both 21.0 cm of A4.
        {"A4 at 600 dpi", screen, 4961, 600, 528.65},
        {"A4 at 300 dpi", screen, 2480, 300, 528.55},
        {"A4 at 1200 dpi", screen, 9921, 1200, 528.60},
        {"no body", screen, 0, 600, 0.0},
        {"no resolution", screen, 4961, 0, inf},
        {"a screen of no size", 0.0, 4961, 600, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double limit = ListPrintLimit(c.screenPerCm, c.bodyWidth, c.dpi);
        // The difference of two infinities is not a number, so a tolerance means nothing there and
        // the unbounded limits are compared exactly.
        if (std::isinf(c.limit))
            EXPECT_EQ(limit, c.limit);
        else
            EXPECT_NEAR(limit, c.limit, 0.01);
    }
}

// ---- the report

TEST_F(ListPrint, EachRangeRunsOnItsOwnPagesWithHeaderHeadingsRuleRowsAndFooter) {
    // Eighty rows take two pages a range, 72 and 8. The columns split after Y because Name and X
    // come to 350 pixels and Y takes the sum to 650, past the limit of 528.65.
    TestList& list = PointList(80);
    const std::vector<Page> pages = Print(list);
    // Name, X and Y (650 pixels) share the page as 763, 1908 and 2289, Name and Z (230) as
    // 2156 and 2804; each cell's right edge 1.5 % in.
    const RECT xyColumns[] = {{0, 0, 752, 0}, {763, 0, 2643, 0}, {2671, 0, 4926, 0}};
    // Widths and insets are cut to whole dots: 4961 x 100 / 650 gives 763 for Name, less an inset
    // of 11 gives 752. What is cut off is not handed out again, so the last column ends at 4960
    // and, less 42 for Z, at 4918.
    const RECT zColumns[] = {{0, 0, 2124, 0}, {2156, 0, 4918, 0}};
    const struct {
        bool xy;
        int firstRow, rows;
    } expected[] = {{true, 0, 72}, {true, 72, 8}, {false, 0, 72}, {false, 72, 8}};
    ASSERT_EQ(pages.size(), 4u);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p + 1);
        const auto& e = expected[p];
        const std::vector<std::string> titles = e.xy ? std::vector<std::string>{"Name", "X", "Y"}
                                                     : std::vector<std::string>{"Name", "Z"};
        const RECT* columns = e.xy ? xyColumns : zColumns;
        // The texts are listed in drawing order, since whole vectors are compared below: header
        // left, centre and right, then headings, rows and the footer.
        std::vector<DrawnText> texts = {
            {kPrintedAt, {0, 0, 4961, 110}, kCell},
            {"ROVA plankit", {0, 0, 4961, 110}, DT_CENTER | kCell},
            {"Page " + std::to_string(p + 1), {0, 0, 4961, 110}, DT_RIGHT | kCell},
        };
        for (size_t c = 0; c < titles.size(); ++c)
            texts.push_back({titles[c], {columns[c].left, 220, columns[c].right, 310}, kCell});
        for (int r = 0; r < e.rows; ++r) {
            // The text counts through the whole list but the position restarts on each page, so
            // P72 is expected at 320 again.
            const int i = e.firstRow + r;
            const std::vector<std::string> cells = Row("P" + std::to_string(i), i, e.xy, !e.xy);
            for (size_t c = 0; c < cells.size(); ++c)
                texts.push_back({cells[c],
                                 {columns[c].left, 320 + 90 * r, columns[c].right, 410 + 90 * r},
                                 kCell});
        }
        texts.push_back({"Copyright (C) VARN AG Varnwerk", {0, 6836, 4961, 6926}, kCell});
        texts.push_back({"www.varnwerk.example", {0, 6836, 4961, 6926}, DT_CENTER | kCell});
        EXPECT_EQ(TextsOf(pages[p]), texts);

        // The rule under the headings, across the body.
        int rules = 0;
        // The lines are counted as well as checked, because a page without any line would
        // otherwise pass.
        for (const DrawRecord& r : pages[p]) {
            if (r.call != winseam::DrawCall::LineTo) continue;
            ++rules;
            EXPECT_EQ(r.rect.left, 0);
            EXPECT_EQ(r.rect.right, 4961);
            EXPECT_EQ(r.rect.top, 310);
            EXPECT_EQ(r.rect.bottom, 310);
        }
        EXPECT_EQ(rules, 1);
    }
}

TEST_F(ListPrint, HeaderFooterHeadingsAndRowsHaveTheirOwnFonts) {
    TestList& list = PointList(1);
    const std::vector<Page> pages = Print(list);
    ASSERT_EQ(pages.size(), 2u);
    // Heights are points x 600 / 72: 11 pt gives 91.7, rounded to 92, and 9 pt gives 75. A
    // negative height asks GDI for the character height rather than the cell height, and weight 0
    // is FW_DONTCARE.
    const struct {
        std::string text;
        const char* face;
        LONG height, weight;
    } cases[] = {
        {kPrintedAt, "Garamond", -92, 0}, {"ROVA plankit", "Garamond", -92, 0},
        {"Name", "Arial", -75, FW_BOLD},  {"P0", "Arial", -75, 0},
        {"4500000.125", "Arial", -75, 0}, {"www.varnwerk.example", "Garamond", -75, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawRecord* found = nullptr;
        for (const DrawRecord& r : pages[0])
            if (r.call == winseam::DrawCall::DrawText && r.text == c.text) found = &r;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->font.face, c.face);
        EXPECT_EQ(found->font.height, c.height);
        EXPECT_EQ(found->font.weight, c.weight);
        EXPECT_EQ(found->font.charSet, DEFAULT_CHARSET);
    }
}

TEST_F(ListPrint, TheSameListPrintsTheSameRangesAndPagesAtAnyResolution) {
    TestList& list = PointList(80);
    // The limit is 528.65 at 600 dpi and 528.55 at 300 dpi. Both lie between 350 and 650 pixels,
    // so the first range still ends with Y.
    for (int dpi : {600, 300}) {
        SCOPED_TRACE(dpi);
        winseam::PrinterResolution resolution(dpi);
        const std::vector<Page> pages = Print(list);
        ASSERT_EQ(pages.size(), 4u);
        const std::vector<std::string> xy{"Name", "X", "Y"}, z{"Name", "Z"};
        EXPECT_EQ(Headings(pages[0]), xy);
        EXPECT_EQ(Headings(pages[1]), xy);
        EXPECT_EQ(Headings(pages[2]), z);
        EXPECT_EQ(Headings(pages[3]), z);
        // P72 at the top of the second page shows that 72 rows fit the first page at either
        // resolution.
        EXPECT_EQ(Rows(pages[1]).front(), Row("P72", 72, true, false));
        EXPECT_EQ(Rows(pages[3]).back(), Row("P79", 79, false, true));
    }
}

TEST_F(ListPrint, PageNumbersRunOnAcrossRangesAndTheHeadingsRepeatOnEveryPage) {
    TestList& list = PointList(150); // three pages a range
    const std::vector<Page> pages = Print(list);
    ASSERT_EQ(pages.size(), 6u);
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const std::vector<std::string> words = WordsOf(pages[p]);
        ASSERT_GE(words.size(), 3u);
        // The page number is the third text drawn, after the print time and the title.
        EXPECT_EQ(words[2], "Page " + std::to_string(p + 1));
        EXPECT_EQ(Headings(pages[p]).front(), "Name");
        // 150 rows fall into 72, 72 and 6, so the third page of either range is the short one.
        EXPECT_EQ(Rows(pages[p]).size(), p % 3 == 2 ? 6u : 72u);
    }
}

TEST_F(ListPrint, AColumnWiderThanTheLimitIsARangeOfItsOwnBesideColumnZero) {
    TestList& list = New(kPlainDialog);
    // Name and Bemerkung come to 700 pixels, past the limit near 528.65, which ends the first
    // range at once. Name, X and Y come to 300 and share the second.
    list.columns = {{"Name", LVCFMT_LEFT, 100},
                    {"Bemerkung", LVCFMT_LEFT, 600},
                    {"X", LVCFMT_LEFT, 100},
                    {"Y", LVCFMT_LEFT, 100}};
    list.AddRows("P1 P2", {"lang", "1", "2"});
    Show();
    const std::vector<Page> pages = Print(list);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Headings(pages[0]), (std::vector<std::string>{"Name", "Bemerkung"}));
    EXPECT_EQ(Headings(pages[1]), (std::vector<std::string>{"Name", "X", "Y"}));
    EXPECT_EQ(Rows(pages[0]),
              (std::vector<std::vector<std::string>>{{"P1", "lang"}, {"P2", "lang"}}));
    EXPECT_EQ(Rows(pages[1]),
              (std::vector<std::vector<std::string>>{{"P1", "1", "2"}, {"P2", "1", "2"}}));
}

TEST_F(ListPrint, AListOfOneColumnPrintsNoPageButStartsAndEndsItsDocument) {
    TestList& list = New(kPlainDialog);
    list.columns = {{"Name", LVCFMT_LEFT, 100}};
    list.AddRows("P1 P2");
    Show();
    // An empty result here still means one document that ended normally, because Print has checked
    // that. A single column yields no range, hence no page.
    EXPECT_TRUE(Print(list).empty());
}

TEST_F(ListPrint, ColumnsThatAreAllOfNoWidthShareThePageEqually) {
    TestList& list = New(kPlainDialog);
    // The widths add up to 0, which stays below the limit and makes one range, but gives no
    // proportion to share the page by.
    list.columns = {{"A", LVCFMT_LEFT, 0}, {"B", LVCFMT_LEFT, 0}, {"C", LVCFMT_LEFT, 0}};
    list.AddRows("a1", {"b1", "c1"});
    Show();
    const std::vector<Page> pages = Print(list);
    ASSERT_EQ(pages.size(), 1u);
    // 4961 / 3 = 1653 each, 24 in on the right.
    const std::vector<DrawnText> texts = TextsOf(pages[0]);
    // Three header texts, three headings, three cells and two footer texts. The count must hold
    // before the iterator offsets below are used.
    ASSERT_EQ(texts.size(), 3u + 3u + 3u + 2u);
    EXPECT_EQ(std::vector<DrawnText>(texts.begin() + 3, texts.begin() + 9),
              (std::vector<DrawnText>{{"A", {0, 220, 1629, 310}, kCell},
                                      {"B", {1653, 220, 3282, 310}, kCell},
                                      {"C", {3306, 220, 4935, 310}, kCell},
                                      {"a1", {0, 320, 1629, 410}, kCell},
                                      {"b1", {1653, 320, 3282, 410}, kCell},
                                      {"c1", {3306, 320, 4935, 410}, kCell}}));
}

TEST_F(ListPrint, CellsArePrintedAsTheListPrintsThemClippedAtTheirEdges) {
    TestList& list = New(kPlainDialog);
    // The widths add up to 230 pixels, so one range takes all four columns. 'c' makes a check
    // column and 'u' one that the owner draws.
    list.columns = {{"Name", LVCFMT_LEFT, 110},
                    {"Aktiv", LVCFMT_LEFT, 40, 'c'},
                    {"Bild", LVCFMT_LEFT, 40, 'u'},
                    {"Bemerkung", LVCFMT_LEFT, 40}};
    list.AddRows("P1 P2 P3", {"", "", ""});
    list.rows[0].checked[1] = true;
    list.rows[0].cells[3] = "a remark far too long for its narrow column";
    Show();
    const std::vector<Page> pages = Print(list);
    ASSERT_EQ(pages.size(), 1u);
    // A check cell prints 1 or 0; a cell the owner draws and an empty text print nothing, yet a
    // row keeps its line.
    EXPECT_EQ(
        Rows(pages[0]),
        (std::vector<std::vector<std::string>>{
            {"P1", "1", "a remark far too long for its narrow column"}, {"P2", "0"}, {"P3", "0"}}));
    // Columns of 2372 and 862 (4961 x 110 / 230 and x 40 / 230): the remark is drawn into its
    // cell, which clips it, and the rows follow one line apart.
    const std::vector<DrawnText> texts = TextsOf(pages[0]);
    // Seven cells are drawn instead of twelve: P1 lacks the owner-drawn one, P2 and P3 lack that
    // and the empty remark. Bild still gets its heading, so the cells start at 3 + 4 = 7.
    ASSERT_EQ(texts.size(), 3u + 4u + 7u + 2u);
    // The format holds no DT_NOCLIP, so DrawText itself cuts the long remark at the cell's right
    // edge. The insets are 35 (1.5 % of 2372) and 12 (of 862).
    EXPECT_EQ(
        std::vector<DrawnText>(texts.begin() + 7, texts.begin() + 14),
        (std::vector<DrawnText>{
            {"P1", {0, 320, 2372 - 35, 410}, kCell},
            {"1", {2372, 320, 3234 - 12, 410}, kCell},
            {"a remark far too long for its narrow column", {4096, 320, 4958 - 12, 410}, kCell},
            {"P2", {0, 410, 2372 - 35, 500}, kCell},
            {"0", {2372, 410, 3234 - 12, 500}, kCell},
            {"P3", {0, 500, 2372 - 35, 590}, kCell},
            {"0", {2372, 500, 3234 - 12, 590}, kCell},
        }));
}

TEST_F(ListPrint, ThePrintCommandUsesTheDefaultPrinterUnderTheWaitCursorAndShowsNoDialog) {
    TestList& list = PointList(3);
    winseam::PrintDialogScript dialogs;
    // The count of wait cursors runs on between tests, so the difference is what matters. A depth
    // of 0 afterwards shows that the cursor was given back.
    const int begun = winseam::WaitCursorNow().begun;
    EXPECT_EQ(Print(list).size(), 2u);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_EQ(winseam::WaitCursorNow().begun, begun + 1);
    EXPECT_EQ(winseam::WaitCursorNow().depth, 0);
}

TEST_F(ListPrint, WithoutAPrinterThePrintCommandPrintsNothing) {
    TestList& list = PointList(3);
    winseam::NoPrinter none;
    winseam::PrintCapture capture;
    PrintList(list);
    // Unlike a list of one column, a missing printer does not even start a document. The wait
    // cursor has to be released on this path too.
    EXPECT_TRUE(capture.Documents().empty());
    EXPECT_EQ(winseam::WaitCursorNow().depth, 0);
}

TEST_F(ListPrint, AJobWithoutAListEndsAnEmptyDocumentAndAPageWithoutAListPrintsNothing) {
    winseam::PrintCapture capture;
    CListCtrlPrintJob job(nullptr, TRUE);
    EXPECT_EQ(job.m_nColumns, 0);
    EXPECT_EQ(job.Print(), GPrintJob::PrintDone);
    const auto docs = capture.Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs[0].pages.empty());
    // The job above makes no page without a list, so the page is built by hand to reach its own
    // handling of a null list.
    CListCtrlDataPage page(&job, nullptr, 1, 2);
    EXPECT_FALSE(page.PrintBody());
}

TEST_F(ListPrint, AJobCountsTheListsColumnsAndShowsThePrintDialogOnlyWithoutTheDefaultFlag) {
    TestList& list = PointList(1);
    winseam::PrintDialogScript dialogs;
    // The cancel is scripted before the job prints, so the one dialog it shows is answered at
    // once.
    dialogs.Cancel();
    CListCtrlPrintJob job(&list, FALSE);
    // The count is known before Print runs and includes column 0: Name, X, Y and Z.
    EXPECT_EQ(job.m_nColumns, 4);
    EXPECT_EQ(job.Print(), GPrintJob::PrintCancelled);
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
}

TEST_F(ListPrint, TheCoverPageCentresItsTitleOnThePage) {
    winseam::PrintCapture capture;
    // The cover page is drawn from within the job's callback, while a document is being printed.
    FunctionJob job([](FunctionJob& j) {
        CListCtrlHeaderPage cover(&j);
        EXPECT_TRUE(cover.PrintBody());
    });
    ASSERT_EQ(job.Print(), GPrintJob::PrintDone);
    const auto docs = capture.Documents();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 1u);
    const std::vector<DrawnText> texts = TextsOf(docs[0].pages[0]);
    // The title is centred on the whole sheet, not on the body from 220 to 6836, and no header or
    // footer is drawn around it. DT_VCENTER takes effect only together with DT_SINGLELINE.
    EXPECT_EQ(texts, (std::vector<DrawnText>{{"The Header Page",
                                              {0, 0, 4961, 7016},
                                              DT_CENTER | DT_VCENTER | DT_SINGLELINE}}));
    EXPECT_EQ(docs[0].pages[0].back().font.height, -400);
    EXPECT_EQ(docs[0].pages[0].back().font.face, "Arial");
    // Without a job the page draws nothing and reports failure.
    CListCtrlHeaderPage alone(nullptr);
    EXPECT_FALSE(alone.PrintBody());
}

} // namespace
