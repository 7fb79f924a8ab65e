// The list report: the rows of a report list (CListCtrlEx) printed on the default printer. The
// columns are split into ranges whose screen widths fit the page, each range printed as its own
// run of pages with the list's first column repeated at the left; every page carries a header
// (date and time on the left, the product title centred, "Page %d" on the right), a line of
// bold column headings with a rule under it and a footer (the maker's copyright on the left, its
// homepage centred). The printed columns share the page width in proportion to their screen
// widths; cell texts are the list's printable texts (GetItemText), clipped at their cells.
// Page numbers run on across the ranges.
// A range holds the columns up to the first one that takes the running screen width (column 0
// included) past the limit: 1/1.5 of the body's width in screen pixels, the body measured in
// centimetres through the printer's resolution, so the same list gives the same ranges on any
// printer. A list of one column (or none) prints no page, yet the document is started and
// ended. The title and the page text are strings 8 and 9 of the module's string table
// (kListPrintTitle, kListPrintPage), loaded inside a resource scope (ovresourcedll.h); a
// missing string prints as empty text.
#pragma once

#include "gprintjob.h"
#include "gprintunit.h"

#include <utility>
#include <vector>

class CListCtrlEx;

// The string-table ids of the header's title ("ROVA plankit") and page text ("Page %d").
constexpr UINT kListPrintTitle = 8;
constexpr UINT kListPrintPage = 9;

// The column ranges {first, last} of a list with these screen widths (column 0 first) under
// the limit, in screen pixels: ranges start at column 1 and each ends with the first column
// that takes column 0's width plus the range's widths past the limit (that column included),
// or with the last column. None for fewer than two columns.
std::vector<std::pair<int, int>> ListPrintRanges(const std::vector<int>& screenWidths,
                                                 double limit);

// The limit of a range in screen pixels: the body's width in centimetres (printer units at
// `printerDotsPerInch`) times the screen's pixels per centimetre, over 1.5. Unbounded (one
// range for every column) for a resolution below 1 or a screen of no known size (pixels per
// centimetre not above 0).
double ListPrintLimit(double screenPixelsPerCm, int bodyWidth, int printerDotsPerInch);

class CListCtrlPrintJob : public GPrintJob {
public:
    // Counts the list's columns (asking the list view for column 0, 1, ... until it refuses);
    // none without a list or its window. The list is not owned.
    CListCtrlPrintJob(CListCtrlEx* list, BOOL useDefaultPrinter);
    ~CListCtrlPrintJob() override;

    // With the default-printer flag: the default printer, no dialog (null); otherwise the
    // print info's own dialog.
    CPrintDialog* NeedPrintDialog() override;
    // A data page for each column range (ListPrintRanges under ListPrintLimit of the screen
    // and the printer); nothing without a list, its window or a device context.
    void PrintPages() override;

    CListCtrlEx* m_pList;
    int m_nColumns = 0;
    BOOL m_bUseDefaultPrinter;
};

// The pages of one column range: column 0 and columns first..last of the list, every row.
class CListCtrlDataPage : public GPrintUnit {
public:
    CListCtrlDataPage(GPrintJob* job, CListCtrlEx* list, int firstColumn, int lastColumn);
    ~CListCtrlDataPage() override;

    // Fonts, metrics and columns, then every row on as many pages as it takes; FALSE (nothing
    // printed) without a list.
    BOOL PrintBody() override;
    // Column 0 and columns first..last with their titles, sharing the page width as their
    // screen widths do (equal shares when they are all 0 wide), each with the 1.5 % inset.
    void SetupColumns() override;
    // Body and bold heading fonts (Arial 9 pt), header (Garamond 11 pt) and footer (Garamond
    // 9 pt) fonts, for the printer.
    void CreateFonts() override;
    // Line heights from the fonts' text heights; the header and footer bands two lines of
    // their fonts; then the body between them.
    void InitMetrics() override;
    // The page with its header, then the column headings in the heading font.
    void StartPage() override;
    // The headings, then a rule across the body under them and a gap of 10 units.
    void PrintColumnHeadings(UINT format, UINT hookFlags) override;
    // The maker's copyright on the left and its homepage centred, in the footer font.
    void PrintFooter() override;
    // The date and time, the title and the page number, in the header font.
    void PrintHeader() override;

    CFont m_fontBody;
    CFont m_fontHeading;
    CFont m_fontHeader;
    CFont m_fontFooter;
    int m_nFirstColumn;
    int m_nLastColumn;
    CListCtrlEx* m_pList;

private:
    void InsertListColumn(int position, int column, double total, int count);
    int TextHeight(CFont& font);
    void PrintRow(int row);
};

// A cover page: "The Header Page" in 48-point Arial centred on the page. The list report does
// not print it.
class CListCtrlHeaderPage : public GPrintUnit {
public:
    using GPrintUnit::GPrintUnit;
    // The page; FALSE without a device context to print on.
    BOOL PrintBody() override;
};
