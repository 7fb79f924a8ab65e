/*
 * Prints the rows of a list control as a paged table. OnPrint starts a job, whose PrintPages
 * measures the columns, splits them into ranges and runs one CListCtrlDataPage for each range. A
 * data page sets up its fonts, line heights and columns before it prints rows, since the later
 * steps measure with the earlier ones. The position reached on the paper is kept in the job
 * (m_ptCurrent), which the page's drawing code reads and moves on. Column numbers of the list and
 * positions on the page differ, and the code carries both.
 */
#include "ovlistprint.h"

#include "ovlistctrlex.h"
#include "ovresourcedll.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The buffers of a cell text and a column title.
constexpr int kTextLength = 200;

// The maker's texts in the footer.
const TCHAR kCopyright[] = _T("Copyright (C) VARN AG Varnwerk");
const TCHAR kHomepage[] = _T("www.varnwerk.example");

// Screen pixels per centimetre of the screen the list is shown on.
double ScreenPixelsPerCm(CWnd* window) {
    // HORZSIZE is in millimetres, hence the factor 10: 1920 pixels over 480 mm give 40 pixels per
    // centimetre. An unknown size gives 0, which ListPrintLimit takes as no limit.
    CClientDC screen(window);
    const int millimetres = screen.GetDeviceCaps(HORZSIZE);
    return millimetres > 0 ? screen.GetDeviceCaps(HORZRES) * 10.0 / millimetres : 0.0;
}

CString LoadedString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The current local date and time in the user's short formats, joined by a blank.
CString DateAndTime() {
    // Both buffers start empty, so a format call that fails adds no text rather than stray
    // characters.
    TCHAR date[64] = {}, time[64] = {};
    GetDateFormat(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, date, 64);
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, 64);
    return CString(date) + _T(" ") + time;
}

} // namespace

std::vector<std::pair<int, int>> ListPrintRanges(const std::vector<int>& screenWidths,
                                                 double limit) {
    std::vector<std::pair<int, int>> ranges;
    const int count = static_cast<int>(screenWidths.size());
    if (count < 2) return ranges;
    // Column 0 is printed with every range, so its width counts from the start, and again after
    // each reset below.
    double sum = screenWidths[0];
    int first = 1;
    for (int i = 1; i < count; ++i) {
        sum += screenWidths[static_cast<size_t>(i)];
        // The column that passes the limit still belongs to the range it closes. Widths 50, 100,
        // 100, 100 under a limit of 200 reach 150, then 250, which gives {1, 2}; the sum restarts
        // at 50 and the last column closes {3, 3}.
        if (sum <= limit && i != count - 1) continue;
        ranges.emplace_back(first, i);
        first = i + 1;
        sum = screenWidths[0];
    }
    return ranges;
}

double ListPrintLimit(double screenPixelsPerCm, int bodyWidth, int printerDotsPerInch) {
    // Written as a negated comparison so that a NaN also counts as an unknown screen. With an
    // infinite limit no sum passes it, and only the last column closes a range.
    if (printerDotsPerInch < 1 || !(screenPixelsPerCm > 0.0))
        return std::numeric_limits<double>::infinity();
    // Inches times 2.54: a body of 6000 units at 600 dots per inch is 25.4 cm. At 40 screen pixels
    // per centimetre the limit is 1016 / 1.5, about 677 pixels.
    const double bodyCm = bodyWidth * 2.54 / printerDotsPerInch;
    return screenPixelsPerCm * bodyCm / 1.5;
}

// ---- the job

CListCtrlPrintJob::CListCtrlPrintJob(CListCtrlEx* list, BOOL useDefaultPrinter)
    : m_pList(list), m_bUseDefaultPrinter(useDefaultPrinter) {
    if (!m_pList || !m_pList->GetSafeHwnd()) return;
    LVCOLUMN column{};
    column.mask = LVCF_WIDTH;
    // Only the width is asked for, so the probe needs no text buffer. The first index refused is
    // the column count.
    while (m_pList->GetColumn(m_nColumns, &column))
        ++m_nColumns;
}

CListCtrlPrintJob::~CListCtrlPrintJob() = default;

// The null returned with the default printer means that no dialog is to be shown; the printer must
// already be set up by then.
CPrintDialog* CListCtrlPrintJob::NeedPrintDialog() {
    if (!m_bUseDefaultPrinter) return GPrintJob::NeedPrintDialog();
    SetupDefaultPrinter();
    return nullptr;
}

void CListCtrlPrintJob::PrintPages() {
    // The window is checked again here because the constructor leaves a job without a window in
    // place, merely with no columns.
    if (!m_pList || !m_pList->GetSafeHwnd() || !m_pDC) return;
    const double limit = ListPrintLimit(ScreenPixelsPerCm(m_pList), m_rectBody.Width(),
                                        m_pDC->GetDeviceCaps(LOGPIXELSX));
    std::vector<int> widths;
    for (int c = 0; c < m_nColumns; ++c)
        widths.push_back(m_pList->GetColumnWidth(c));
    for (const auto& [first, last] : ListPrintRanges(widths, limit)) {
        // A new page object for each range, since its columns and their shares of the width depend
        // on the range.
        CListCtrlDataPage page(this, m_pList, first, last);
        page.PrintBody();
    }
}

// ---- the data pages

CListCtrlDataPage::CListCtrlDataPage(GPrintJob* job, CListCtrlEx* list, int firstColumn,
                                     int lastColumn)
    : GPrintUnit(job), m_nFirstColumn(firstColumn), m_nLastColumn(lastColumn), m_pList(list) {}

CListCtrlDataPage::~CListCtrlDataPage() = default;

BOOL CListCtrlDataPage::PrintBody() {
    if (!m_pList) return FALSE;
    // The base step has to come first: StartPage and the rows below need the fonts, line heights
    // and columns.
    GPrintUnit::PrintBody();
    CDC* dc = PrintDC();
    if (!dc) return FALSE;
    StartPage();
    // Selected after StartPage, which prints the headings in their own bold font.
    GSelectGdiObject font(dc, &m_fontBody);
    GSelectUnitFont unitFont(this, &m_fontBody);
    const int rows = m_pList->GetRowCount();
    for (int row = 0; row < rows; ++row)
        PrintRow(row);
    EndPage();
    return TRUE;
}

void CListCtrlDataPage::PrintRow(int row) {
    // Room is asked for before any cell is drawn, so that a page break falls between rows and not
    // inside one.
    EnsureRoom(BodyLine);
    // `position` is the place on the page, `column` the list's own number. For the range 3 to 4,
    // list columns 0, 3 and 4 go to positions 0, 1 and 2.
    auto cell = [&](int position, int column) {
        TCHAR text[kTextLength] = {};
        // A cell whose text cannot be fetched (or is empty) is not printed.
        if (m_pList->GetItemText(row, column, text, kTextLength) > 0 && text[0])
            PrintCell(position, text, 0);
    };
    cell(0, 0);
    for (int column = m_nFirstColumn, position = 1; column <= m_nLastColumn; ++column, ++position)
        cell(position, column);
    // A row of empty cells still takes its line, as it does in the list.
    m_nRowHeight = std::max(m_nRowHeight, m_nBodyLineHeight);
    EndRow(TRUE);
}

void CListCtrlDataPage::SetupColumns() {
    if (m_pList && m_pList->GetSafeHwnd()) {
        const int count = 1 + std::max(0, m_nLastColumn - m_nFirstColumn + 1);
        // The total must cover the same columns, with negative widths taken as 0 as in
        // InsertListColumn, or the shares would not add up to 1.
        double total = std::max(0, m_pList->GetColumnWidth(0));
        for (int c = m_nFirstColumn; c <= m_nLastColumn; ++c)
            total += std::max(0, m_pList->GetColumnWidth(c));
        InsertListColumn(0, 0, total, count);
        for (int c = m_nFirstColumn, position = 1; c <= m_nLastColumn; ++c, ++position)
            InsertListColumn(position, c, total, count);
    }
    // The base class runs last, when all columns of the range have been inserted.
    GPrintUnit::SetupColumns();
}

void CListCtrlDataPage::InsertListColumn(int position, int column, double total, int count) {
    TCHAR title[kTextLength] = {};
    LVCOLUMN lvc{};
    lvc.mask = LVCF_TEXT;
    lvc.pszText = title;
    lvc.cchTextMax = kTextLength;
    // The title buffer starts empty, so a column whose title cannot be fetched gets an empty
    // heading.
    m_pList->GetColumn(column, &lvc);
    // Columns that are all 0 wide share the page equally.
    const double fraction =
        total > 0.0 ? std::max(0, m_pList->GetColumnWidth(column)) / total : 1.0 / count;
    InsertColumn(position, title, fraction, 0);
}

void CListCtrlDataPage::CreateFonts() {
    // Without a job the device context is null, and MFC then scales the point sizes for the
    // screen.
    CDC* dc = m_pJob ? m_pJob->m_pDC : nullptr;
    m_fontBody.CreatePointFont(90, _T("Arial"), dc);
    LOGFONT heading{};
    // CreatePointFontIndirect reads lfHeight in tenths of a point, as CreatePointFont does its
    // size: 90 is 9 points. The six characters copied below are "Arial" and its terminating null.
    heading.lfHeight = 90;
    heading.lfWeight = FW_BOLD;
    heading.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(_T("Arial"), 6, heading.lfFaceName);
    m_fontHeading.CreatePointFontIndirect(&heading, dc);
    m_fontHeader.CreatePointFont(110, _T("Garamond"), dc);
    m_fontFooter.CreatePointFont(90, _T("Garamond"), dc);
}

// Measured on the printing device context with the font selected; 0 without a context.
int CListCtrlDataPage::TextHeight(CFont& font) {
    CDC* dc = PrintDC();
    if (!dc) return 0;
    GSelectGdiObject selected(dc, &font);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    return metrics.tmHeight;
}

void CListCtrlDataPage::InitMetrics() {
    m_nHeaderLineHeight = TextHeight(m_fontHeader);
    m_nHeaderBandHeight = 2 * m_nHeaderLineHeight;
    m_nFooterLineHeight = TextHeight(m_fontFooter);
    m_nFooterBandHeight = 2 * m_nFooterLineHeight;
    m_nBodyLineHeight = TextHeight(m_fontBody);
    m_nHeadingLineHeight = TextHeight(m_fontHeading);
    // Comes last because the body is what the header and footer bands set above leave free.
    CalcBodyRect();
}

void CListCtrlDataPage::StartPage() {
    GPrintUnit::StartPage();
    GSelectGdiObject font(PrintDC(), &m_fontHeading);
    PrintColumnHeadings(0, 0);
}

void CListCtrlDataPage::PrintColumnHeadings(UINT format, UINT hookFlags) {
    // A page break inside the headings draws no rule of its own.
    if (m_bInHeadings) return;
    GPrintUnit::PrintColumnHeadings(format, hookFlags);
    CDC* dc = PrintDC();
    if (!dc) return;
    // The base class has moved the current position past the headings, so the rule is drawn there.
    // The 10 units added afterwards keep the first row clear of it.
    const int y = m_pJob->m_ptCurrent.y;
    dc->MoveTo(m_pJob->m_rectBody.left, y);
    dc->LineTo(m_pJob->m_rectBody.right, y);
    m_pJob->m_ptCurrent.y += 10;
}

void CListCtrlDataPage::PrintHeader() {
    if (!PrintDC()) return;
    // Must be in place before the strings are loaded below, and stays until the header is printed.
    CResourceDll resources;
    GSelectGdiObject font(PrintDC(), &m_fontHeader);
    CString page;
    // Format takes variable arguments, so the page number is cast to exactly the int that %d
    // expects.
    page.Format(LoadedString(kListPrintPage), static_cast<int>(m_pJob->m_pInfo->m_nCurPage));
    PrintHeaderText(DateAndTime() + kPrintCentre + LoadedString(kListPrintTitle) + kPrintRight +
                    page);
}

void CListCtrlDataPage::PrintFooter() {
    if (!PrintDC()) return;
    CResourceDll resources;
    GSelectGdiObject font(PrintDC(), &m_fontFooter);
    // Nothing follows the last marker, so the right-hand part stays empty.
    PrintFooterText(CString(kCopyright) + kPrintCentre + kHomepage + kPrintRight);
}

// ---- the cover page

BOOL CListCtrlHeaderPage::PrintBody() {
    CDC* dc = PrintDC();
    if (!dc) return FALSE;
    CFont font;
    // Sizes are in tenths of a point, so 480 is 48 points.
    font.CreatePointFont(480, _T("Arial"), dc);
    StartPage();
    {
        GSelectGdiObject selected(dc, &font);
        // A copy, because DrawText takes a rectangle it may change. DT_VCENTER works only together
        // with DT_SINGLELINE.
        CRect page = m_pJob->m_rectPage;
        dc->DrawText(_T("The Header Page"), -1, &page, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPage();
    return TRUE;
}

// ---- the list's print command

void CListCtrlEx::OnPrint() {
    CWaitCursor wait;
    // TRUE selects the default printer, so the command prints without asking. The job lives on the
    // stack and keeps only a pointer to this list.
    CListCtrlPrintJob job(this, TRUE);
    job.Print();
}
