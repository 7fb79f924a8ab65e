/*
 * Lays out and prints the pages of a job: columns, cells, rows, headings and page breaks. The
 * position and the page rectangles live in the job, while the line heights, margins and the height
 * of the current row live in the unit. Columns are inserted first and placed by PrintBody; then
 * cells raise the row height and EndRow moves down by it, or carries overflowing text to a new
 * page. Drawing goes through PrintDC, and without a usable context the printing methods do
 * nothing.
 */
#include "gprintunit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

GSelectGdiObject::GSelectGdiObject(CDC* dc, CGdiObject* object) : m_pDC(dc) {
    if (!m_pDC || !object || !object->GetSafeHandle()) {
        m_pDC = nullptr;
        return;
    }
    // A context may use separate handles for output and measuring. If they are the same, one
    // selection is enough: a second would return the new object as the old one, and the destructor
    // would leave it selected.
    if (m_pDC->m_hDC != m_pDC->m_hAttribDC)
        m_hOldOutput = ::SelectObject(m_pDC->m_hDC, object->GetSafeHandle());
    if (m_pDC->m_hAttribDC)
        m_hOldAttribute = ::SelectObject(m_pDC->m_hAttribDC, object->GetSafeHandle());
}

GSelectGdiObject::~GSelectGdiObject() {
    if (!m_pDC) return;
    if (m_hOldOutput) ::SelectObject(m_pDC->m_hDC, m_hOldOutput);
    if (m_hOldAttribute) ::SelectObject(m_pDC->m_hAttribDC, m_hOldAttribute);
}

GSelectUnitFont::GSelectUnitFont(GPrintUnit* unit, CFont* font)
    : m_pUnit(unit), m_pPrevious(unit ? unit->GetCurrentFont() : nullptr) {
    if (m_pUnit) m_pUnit->SetCurrentFont(font);
}

GSelectUnitFont::~GSelectUnitFont() {
    if (m_pUnit) m_pUnit->SetCurrentFont(m_pPrevious);
}

GPrintUnit::~GPrintUnit() {
    // The unit owns the sets and their columns; m_pCurrentSet only points to one of them.
    for (INT_PTR s = 0; s < m_sets.GetSize(); ++s) {
        GPrintColumnSet* set = m_sets[s];
        for (INT_PTR c = 0; c < set->GetSize(); ++c)
            delete set->GetAt(c);
        delete set;
    }
    if (m_richEdit.GetSafeHwnd()) m_richEdit.DestroyWindow();
}

// A result that is not null also proves m_pJob and m_pInfo, so callers use both without testing
// them again.
CDC* GPrintUnit::PrintDC() const {
    return m_pJob && m_pJob->m_pDC && m_pJob->m_pDC->GetSafeHdc() && m_pJob->m_pInfo ? m_pJob->m_pDC
                                                                                     : nullptr;
}

void GPrintUnit::InsertColumnById(int position, UINT stringId, double fraction, int set) {
    CString name;
    name.LoadString(stringId);
    InsertColumn(position, name, fraction, set);
}

void GPrintUnit::InsertColumn(int position, LPCTSTR name, double fraction, int set) {
    InsertColumnDef({position, name, fraction, tagPrintColumnDef::InsetRight}, set);
}

namespace {

// (int)(width x fraction), truncated toward zero; 0 for a share that is no finite number and
// the nearest int for a product beyond one.
int ShareOf(int width, double fraction) {
    const double product = width * fraction;
    if (!std::isfinite(product)) return 0;
    return static_cast<int>(std::clamp(product, double(INT_MIN), double(INT_MAX)));
}

// Counts the columns already in the set: after 0.2, 0.3 and 0.3 a Remainder column gets about 0.2,
// and in a full set 0. Columns inserted later do not shrink it.
double Remainder(const GPrintColumnSet& set) {
    double used = 0.0;
    for (INT_PTR i = 0; i < set.GetSize(); ++i)
        used += set.GetAt(i)->fraction;
    return std::max(0.0, 1.0 - used);
}

} // namespace

void GPrintUnit::InsertColumnDef(const GPrintColumnSpec& spec, int set) {
    // Sets are only ever added at the end.
    if (set > m_sets.GetSize()) AfxThrowInvalidArgException();
    // A set index equal to the count makes a new set. It is held here until the column is in it,
    // so an exception on the way leaves m_sets unchanged.
    std::unique_ptr<GPrintColumnSet> made;
    GPrintColumnSet* columns = nullptr;
    if (set < m_sets.GetSize()) {
        columns = m_sets[set];
    } else {
        made = std::make_unique<GPrintColumnSet>();
        columns = made.get();
    }
    auto def = std::make_unique<tagPrintColumnDef>();
    // With NameIsId the pointer value itself is a string resource number and is not read as text.
    if (spec.flags & GPrintColumnSpec::NameIsId)
        def->name.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(spec.name)));
    else if (spec.name)
        def->name = spec.name;
    def->fraction =
        (spec.flags & GPrintColumnSpec::Remainder) ? Remainder(*columns) : spec.fraction;
    // Widths are shares of the whole drawing rectangle, not of the body, and are fixed at
    // insertion; without a job or its info they are 0.
    const int pageWidth = m_pJob && m_pJob->m_pInfo ? m_pJob->m_pInfo->m_rectDraw.Width() : 0;
    def->width = ShareOf(pageWidth, def->fraction);
    def->flags = spec.flags & (tagPrintColumnDef::InsetRight | tagPrintColumnDef::AlwaysRich);
    columns->InsertAt(spec.position, def.get());
    def.release();
    if (made) m_sets.Add(made.release());
}

void GPrintUnit::SelectColumnSet(int set) {
    m_pCurrentSet = m_sets[set];
}

tagPrintColumnDef* GPrintUnit::GetColumnDef(int column, int set) const {
    const GPrintColumnSet* columns = set == -1 ? m_pCurrentSet : m_sets[set];
    return columns ? columns->GetAt(column) : nullptr;
}

int GPrintUnit::GetLineHeight(int code) const {
    if (code == BodyLine) return m_nBodyLineHeight;
    if (code == HeadingLine) return m_nHeadingLineHeight;
    return 0;
}

// The order is shared with GPrintUnitState::metrics and with SetMapMode, which treats 3 and 4, the
// side margins, as horizontal.
int* GPrintUnit::Metric(int index) {
    int* const metrics[8] = {&m_nHeadingLineHeight, &m_nFooterBandHeight, &m_nHeaderBandHeight,
                             &m_nRightMargin,       &m_nLeftMargin,       &m_nFooterLineHeight,
                             &m_nHeaderLineHeight,  &m_nBodyLineHeight};
    return metrics[index];
}

void GPrintUnit::SaveState(GPrintUnitState& state) const {
    auto* self = const_cast<GPrintUnit*>(this);
    const CRect draw = m_pJob && m_pJob->m_pInfo ? m_pJob->m_pInfo->m_rectDraw : CRect();
    const CRect body = m_pJob ? m_pJob->m_rectBody : CRect();
    const CPoint at = m_pJob ? m_pJob->m_ptCurrent : CPoint();
    state = {{draw.left, draw.top, draw.right, draw.bottom},
             {body.left, body.top, body.right, body.bottom},
             {at.x, at.y},
             {}};
    for (int i = 0; i < 8; ++i)
        state.metrics[i] = *self->Metric(i);
}

void GPrintUnit::RestoreState(const GPrintUnitState& state) {
    for (int i = 0; i < 8; ++i)
        *Metric(i) = state.metrics[i];
    if (!m_pJob) return;
    const int* d = state.drawRect;
    const int* b = state.bodyRect;
    if (m_pJob->m_pInfo) m_pJob->m_pInfo->m_rectDraw = CRect(d[0], d[1], d[2], d[3]);
    m_pJob->m_rectBody = CRect(b[0], b[1], b[2], b[3]);
    m_pJob->m_ptCurrent = CPoint(state.position[0], state.position[1]);
}

void GPrintUnit::AddIndexEntry(const GIndexItem& item) {
    if (m_pJob) m_pJob->AddIndexEntry(item);
}

BOOL GPrintUnit::PrintBody() {
    CreateFonts();
    InitMetrics();
    // Comes last because the columns start at m_rectBody.left, which has to be set by then.
    SetupColumns();
    return TRUE;
}

void GPrintUnit::SetupColumns() {
    for (INT_PTR s = 0; s < m_sets.GetSize(); ++s) {
        GPrintColumnSet* set = m_sets[s];
        if (!m_pCurrentSet) m_pCurrentSet = set;
        int x = m_pJob ? m_pJob->m_rectBody.left : 0;
        for (INT_PTR c = 0; c < set->GetSize(); ++c) {
            set->GetAt(c)->x = x;
            x += set->GetAt(c)->width;
        }
    }
}

void GPrintUnit::StartPage() {
    CDC* dc = PrintDC();
    if (!dc) return;
    m_pJob->SetInPage(TRUE);
    m_pJob->m_ptCurrent = m_pJob->m_rectBody.TopLeft();
    ::StartPage(dc->m_hDC);
    PrintHeader();
}

void GPrintUnit::EndPage() {
    CDC* dc = PrintDC();
    if (!dc) return;
    m_pJob->SetInPage(FALSE);
    // The footer has to be drawn before the page is closed, and the counters rise after it, so
    // header and footer see the same page number.
    PrintFooter();
    ::EndPage(dc->m_hDC);
    ++m_pJob->m_pInfo->m_nCurPage;
    ++m_pJob->m_pInfo->m_nPageCounter;
}

void GPrintUnit::NewPage() {
    EndPage();
    StartPage();
}

void GPrintUnit::PrintBlankPage(BOOL count) {
    CDC* dc = PrintDC();
    if (!dc) return;
    m_pJob->m_ptCurrent = m_pJob->m_rectBody.TopLeft();
    ::StartPage(dc->m_hDC);
    ::EndPage(dc->m_hDC);
    // Without counting, the next page takes the number this one would have had.
    if (!count) return;
    ++m_pJob->m_pInfo->m_nCurPage;
    ++m_pJob->m_pInfo->m_nPageCounter;
}

BOOL GPrintUnit::EnsureRoom(int height) {
    if (!PrintDC()) return FALSE;
    // Heights below 1 are codes such as HeadingLine. A block that ends exactly at the bottom of
    // the body still fits: with a bottom of 6896, a height of 200 fits at 6696 but not at 6697.
    if (height < 1) height = GetLineHeight(height);
    if (m_pJob->m_ptCurrent.y + height <= m_pJob->m_rectBody.bottom) return FALSE;
    EndPage();
    StartPage();
    return TRUE;
}

bool GPrintUnit::HasOverflow() const {
    for (INT_PTR c = 0; m_pCurrentSet && c < m_pCurrentSet->GetSize(); ++c)
        if (!m_pCurrentSet->GetAt(c)->overflow.IsEmpty()) return true;
    return false;
}

BOOL GPrintUnit::EndRow(BOOL handleOverflow) {
    if (!PrintDC()) return FALSE;
    if (!handleOverflow || !HasOverflow()) {
        m_pJob->m_ptCurrent.y += m_nRowHeight;
        m_pJob->m_ptCurrent.x = m_pJob->m_rectBody.left;
        m_nRowHeight = 0;
        return FALSE;
    }
    // Overflow left by DrawCellText goes onto a new page in the same columns. The closing
    // EndRow(TRUE) repeats this until no column has text left.
    NewPage();
    // Header or footer text printed during NewPage may have set the row height through
    // PrintTextBlock.
    m_nRowHeight = 0;
    for (INT_PTR c = 0; c < m_pCurrentSet->GetSize(); ++c) {
        tagPrintColumnDef* def = m_pCurrentSet->GetAt(c);
        if (def->overflow.IsEmpty()) continue;
        // Copied and cleared first, since DrawCellText writes overflow only when something is left
        // over, and the copy shows whether any of it was printed.
        const CString text = def->overflow;
        def->overflow.Empty();
        PrintCell(static_cast<int>(c), text, kWrap);
        // Not one character fitted a fresh page: the text ends as one clipped line.
        if (def->overflow == text) {
            // Text that never gets shorter would otherwise start new pages without end.
            def->overflow.Empty();
            DrawClipped(text, text.GetLength(), CellRect(*def, m_nBodyLineHeight), 0);
        }
    }
    EndRow(TRUE);
    m_nRowHeight = 0;
    return TRUE;
}

BOOL GPrintUnit::ContinuePrinting() const {
    return m_pJob && m_pJob->m_pInfo && m_pJob->m_pInfo->m_bContinuePrinting;
}

namespace {

// A length along y (vertical) or x through the context's mapping, as its absolute value.
int Convert(CDC& dc, int value, bool vertical, bool toDevice) {
    POINT p{vertical ? 0 : value, vertical ? value : 0};
    toDevice ? dc.LPtoDP(&p) : dc.DPtoLP(&p);
    return std::abs(vertical ? p.y : p.x);
}

void ConvertRect(CDC& dc, CRect& r, bool toDevice) {
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    toDevice ? dc.LPtoDP(corners, 2) : dc.DPtoLP(corners, 2);
    r = CRect(std::abs(corners[0].x), std::abs(corners[0].y), std::abs(corners[1].x),
              std::abs(corners[1].y));
}

} // namespace

int GPrintUnit::SetMapMode(int mode) {
    CDC* dc = PrintDC();
    if (!dc) return 0;
    // Device pixels are the step between the modes: the old logical values become pixels, the mode
    // changes, and the pixels become the new logical values.
    auto convertAll = [&](bool toDevice) {
        for (int i = 0; i < 8; ++i)
            *Metric(i) = Convert(*dc, *Metric(i), i != 3 && i != 4, toDevice);
        ConvertRect(*dc, m_pJob->m_rectBody, toDevice);
        ConvertRect(*dc, m_pJob->m_pInfo->m_rectDraw, toDevice);
        POINT at = m_pJob->m_ptCurrent;
        toDevice ? dc->LPtoDP(&at) : dc->DPtoLP(&at);
        m_pJob->m_ptCurrent = CPoint(std::abs(at.x), std::abs(at.y));
    };
    if (dc->GetMapMode() != MM_TEXT) convertAll(true);
    const int old = dc->SetMapMode(mode);
    convertAll(false);
    const CSize viewport = dc->GetViewportExt(), window = dc->GetWindowExt();
    dc->SetWindowExt(std::abs(window.cx), std::abs(window.cy));
    dc->SetViewportExt(std::abs(viewport.cx), std::abs(viewport.cy));
    return old;
}

CRect GPrintUnit::CellRect(const tagPrintColumnDef& def, int height) const {
    const int y = m_pJob ? m_pJob->m_ptCurrent.y : 0;
    // The x comes from the column and not from the current position, so cells of a row can be
    // printed in any order. InsetRight then takes 1.5 percent off the right, truncated: a width of
    // 990 loses 14.
    CRect cell(def.x, y, def.x + def.width, y + height);
    if (def.flags & tagPrintColumnDef::InsetRight)
        cell.right += static_cast<int>((cell.right - cell.left) * -0.015);
    return cell;
}

int GPrintUnit::DrawClipped(LPCTSTR text, int length, const RECT& cell, UINT format) {
    CDC* dc = PrintDC();
    if (!dc) return 0;
    CRect box(cell);
    return dc->DrawText(text, length, &box, format | DT_NOPREFIX);
}

void GPrintUnit::PrintCell(int column, LPCTSTR text, UINT format) {
    if (!text || !PrintDC() || !m_pCurrentSet || column < 0 || column >= m_pCurrentSet->GetSize())
        return;
    tagPrintColumnDef* def = m_pCurrentSet->GetAt(column);
    const int height = DrawCellText(text, static_cast<int>(std::char_traits<TCHAR>::length(text)),
                                    CellRect(*def, m_nBodyLineHeight), format, column, def);
    m_nRowHeight = std::max(m_nRowHeight, height);
    m_pJob->m_ptCurrent.x += def->width;
}

void GPrintUnit::PrintColumnHeadings(UINT format, UINT hookFlags) {
    // EnsureRoom below can start a page, and a PrintHeader that prints headings would come back
    // here; the flag stops that.
    if (m_bInHeadings || !PrintDC()) return;
    m_bInHeadings = TRUE;
    EnsureRoom(HeadingLine);
    for (INT_PTR c = 0; m_pCurrentSet && c < m_pCurrentSet->GetSize(); ++c) {
        const tagPrintColumnDef& def = *m_pCurrentSet->GetAt(c);
        const CRect cell = CellRect(def, m_nHeadingLineHeight);
        const int column = static_cast<int>(c);
        // Bit 0 of hookFlags puts the decoration after the text, other bits alone put it before: 2
        // draws it first, 1 or 3 last, and 0 not at all.
        if (hookFlags && !(hookFlags & 1))
            DrawHeadingDecoration(column, def.name, def.name.GetLength(), cell, format, hookFlags);
        DrawHeadingText(column, def.name, def.name.GetLength(), cell, format, hookFlags);
        if (hookFlags & 1)
            DrawHeadingDecoration(column, def.name, def.name.GetLength(), cell, format, hookFlags);
    }
    m_nRowHeight = m_nHeadingLineHeight;
    EndRow(FALSE);
    m_bInHeadings = FALSE;
}

void GPrintUnit::DrawHeadingText(int, LPCTSTR text, int length, RECT cell, UINT format, UINT) {
    CDC* dc = PrintDC();
    if (!dc || !text) return;
    const int width = cell.right - cell.left;
    SIZE size{};
    // Cuts characters from the end until the rest fits: at 50 each, a width of 120 keeps two.
    while (length > 0 && ::GetTextExtentPoint32(dc->m_hAttribDC, text, length, &size) &&
           size.cx > width)
        --length;
    dc->DrawText(text, length, &cell, format | DT_NOPREFIX);
}

void GPrintUnit::CalcBodyRect() {
    if (!m_pJob || !m_pJob->m_pInfo) return;
    CRect body = m_pJob->m_pInfo->m_rectDraw;
    body.top += m_nHeaderBandHeight;
    body.bottom -= m_nFooterBandHeight;
    body.left += m_nLeftMargin;
    body.right -= m_nRightMargin;
    // Margins or bands larger than the page make the edges cross, and this swaps them back: a left
    // of 900 and a right of 800 become 800 and 900.
    body.NormalizeRect();
    m_pJob->m_rectBody = body;
}
