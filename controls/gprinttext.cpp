// The text side of print units: text blocks with their control characters, dot leaders,
// wrapped cells through the rich-edit control, and the index.
#include "gprinttext.h"

#include "gprintunit.h"

#include <algorithm>
#include <cstring>
#include <utility>

// A control character describes the part after it, so alignment, leader and line start are stored
// in members and handed out by the next call. For Chapter, 0x1C, 0x1E, 12 the first call returns
// Chapter with alignment 0 and stores the leader and alignment 2; the second returns 12 with both.
int GPrintTextLineParser::NextSegment(LPCTSTR text, GPrintTextSegment& out) {
    int alignment = 0;
    BOOL leader = FALSE, newLine = FALSE;
    if (!m_pText) {
        if (!text) return TextEnd;
        m_pText = text;
    } else {
        // The last call stopped on the terminator. The first call must not make this test, because
        // m_cLast is 0 then too.
        if (m_cLast == 0) return TextEnd;
        alignment = std::exchange(m_nAlignment, 0);
        leader = std::exchange(m_bDotLeader, FALSE);
        newLine = std::exchange(m_bNewLine, FALSE);
    }
    out.text.Empty();
    int result = PartEnd;
    for (;;) {
        // m_pText stays on the last character handled, and the step past it is made here: 0 on the
        // first call, 1 normally, 2 after a doubled control character. Once the terminator is
        // reached no further step is taken.
        m_pText += m_nStep;
        const TCHAR c = *m_pText;
        const TCHAR next = c ? m_pText[1] : TCHAR(0); // never past the terminator
        m_nStep = 1;
        m_cLast = c;
        if (c == 0) break;
        if (c == TEXT('\n')) {
            m_nAlignment = 0;
            m_bNewLine = TRUE;
            result = LineEnd;
            break;
        }
        const bool control = c == kPrintLeader || c == kPrintRight || c == kPrintCentre;
        // Pairs are taken from the left: three 0x1F in a row give one literal character and then
        // end the part.
        if (control && next == c) {
            out.text += c;
            m_nStep = 2;
        } else if (c == kPrintLeader) {
            // The mark does not end the part: characters after it still join the current text
            // until 0x1E, 0x1F or a newline.
            m_bDotLeader = TRUE;
        } else if (control) {
            m_nAlignment = c == kPrintRight ? 2 : 1;
            break;
        } else {
            out.text += c;
        }
    }
    out.alignment = alignment;
    out.dotLeader = leader;
    out.newLine = newLine;
    return result;
}

int CountLines(LPCTSTR text) {
    if (!text || !*text) return 0;
    int lines = 1;
    for (; *text; ++text)
        lines += *text == TEXT('\n');
    return lines;
}

BOOL HasDotLeader(LPCTSTR text, BOOL* result) {
    if (!text) return FALSE;
    bool found = false;
    for (; *text && !found; ++text)
        found = *text == kPrintLeader;
    if (result) *result = found;
    return TRUE;
}

int PointsFromHeight(int height, CDC* dc) {
    HDC device = dc ? dc->m_hAttribDC : ::GetDC(nullptr);
    const int points = -MulDiv(height, 72, ::GetDeviceCaps(device, LOGPIXELSY));
    if (!dc) ::ReleaseDC(nullptr, device);
    return points;
}

BOOL CharFormatFromFont(CFont* font, CHARFORMAT* format, CDC* dc) {
    LOGFONT lf{};
    if (!font || !format || !font->GetLogFont(&lf)) return FALSE;
    *format = CHARFORMAT{};
    format->cbSize = sizeof(CHARFORMAT);
    format->dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET;
    format->bCharSet = DEFAULT_CHARSET;
    format->bPitchAndFamily = lf.lfPitchAndFamily;
    // Twips are twentieths of a point. The points are already rounded to whole ones, so -75 at 600
    // dots per inch gives 9 points and 180 twips.
    format->yHeight = 20 * PointsFromHeight(lf.lfHeight, dc);
    // The search stops one short of the field's end, so the zeroed last character of szFaceName
    // stays as the terminator.
    const size_t face =
        std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE - 1, TCHAR(0)) - lf.lfFaceName;
    std::copy(lf.lfFaceName, lf.lfFaceName + face, format->szFaceName);
    auto effect = [&](bool on, DWORD bit) {
        if (!on) return;
        format->dwEffects |= bit;
        format->dwMask |= bit; // the CFM_ and CFE_ bits of these effects are the same
    };
    effect(lf.lfItalic != 0, CFE_ITALIC);
    effect(lf.lfUnderline != 0, CFE_UNDERLINE);
    effect(lf.lfStrikeOut != 0, CFE_STRIKEOUT);
    effect(lf.lfWeight == FW_BOLD, CFE_BOLD);
    return TRUE;
}

void GPrintUnit::PrintTextBlock(LPCTSTR text, UINT format, int left, int top, int right,
                                int lineHeight, int flags) {
    GPrintTextBlock block{text, format, left, top, right, lineHeight, flags};
    PrintTextBlock(&block);
}

// The band starts m_nHeaderBandHeight above the body, the reverse of CalcBodyRect. Neither this
// nor the footer text asks for MakeRoom: a page break from inside a header or footer would print
// it again.
void GPrintUnit::PrintHeaderText(LPCTSTR text) {
    if (!m_pJob) return;
    const CRect& body = m_pJob->m_rectBody;
    PrintTextBlock(text, 0, body.left, body.top - m_nHeaderBandHeight, body.right,
                   m_nHeaderLineHeight, 0);
}

void GPrintUnit::PrintFooterText(LPCTSTR text) {
    if (!m_pJob) return;
    const CRect& body = m_pJob->m_rectBody;
    PrintTextBlock(text, 0, body.left, body.bottom, body.right, m_nFooterLineHeight, 0);
}

void GPrintUnit::PrintText(LPCTSTR text, UINT format, int lineHeight) {
    if (!m_pJob) return;
    PrintTextBlock(text, format, m_pJob->m_rectBody.left, m_pJob->m_ptCurrent.y,
                   m_pJob->m_rectBody.right, lineHeight,
                   GPrintTextBlock::MakeRoom | GPrintTextBlock::Advance);
}

void GPrintUnit::FillWithChar(TCHAR ch, RECT* rect) {
    CDC* dc = PrintDC();
    if (!dc || !rect) return;
    const int width = dc->GetTextExtent(&ch, 1).cx;
    if (width <= 0) return;
    // Whole characters only: 4336 pixels and a dot 25 wide give 173. A rectangle whose right lies
    // before its left counts as empty.
    const int count = std::max(0, static_cast<int>(rect->right - rect->left)) / width;
    if (count <= 0) return;
    const CString fill(ch, count);
    dc->DrawText(fill, rect, DT_SINGLELINE | DT_NOPREFIX);
}

namespace {

UINT AlignmentFlag(int alignment) {
    return alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
}

// Where a part of measured width `width` lies in the box, [x0, x1).
void PartExtent(const CRect& box, const GPrintTextSegment& part, int width, int& x0, int& x1) {
    const int room = box.Width();
    // An empty part sits at the right edge with no width, so a leader before it runs to the end of
    // the line.
    if (part.text.IsEmpty()) {
        x0 = x1 = box.right;
    } else if (part.alignment == 1) {
        x0 = box.left + std::max(0, (room - width) / 2);
        x1 = x0 + width;
    } else if (part.alignment == 2) {
        x1 = box.right;
        x0 = box.right - std::min(room, width);
    } else {
        x0 = box.left;
        x1 = box.left + std::min(room, width);
    }
}

} // namespace

void GPrintUnit::PrintTextBlock(GPrintTextBlock* block) {
    CDC* dc = PrintDC();
    if (!block || !dc) return;
    const int lineHeight = block->lineHeight ? block->lineHeight : m_nBodyLineHeight;
    const int lines = std::max(1, CountLines(block->text));
    // Room is asked for once, for all lines, before anything is drawn. After a page break
    // block->top belongs to the old page, so the new position replaces it.
    int top = block->top;
    if ((block->flags & GPrintTextBlock::MakeRoom) && EnsureRoom(lineHeight * lines))
        top = m_pJob->m_ptCurrent.y;
    CRect box(block->left, top, block->right, top + lineHeight);
    int previousRight = 0;
    BOOL leaders = FALSE;
    HasDotLeader(block->text, &leaders);
    int lineCount = 1;
    GPrintTextLineParser parser;
    GPrintTextSegment part;
    for (int result;
         (result = parser.NextSegment(block->text, part)) != GPrintTextLineParser::TextEnd;) {
        if (result == GPrintTextLineParser::LineEnd) ++lineCount;
        // The line moves down before the test for empty parts, or an empty line would take no
        // height.
        if (part.newLine) box.OffsetRect(0, lineHeight);
        if (part.text.IsEmpty() && !part.dotLeader) continue;
        if (!part.text.IsEmpty())
            dc->DrawText(part.text, &box,
                         block->format | AlignmentFlag(part.alignment) | DT_NOPREFIX);
        if (!leaders) continue;
        int x0 = 0, x1 = 0;
        PartExtent(box, part, dc->GetTextExtent(part.text).cx, x0, x1);
        if (part.dotLeader && x0 > previousRight) {
            CRect dots(previousRight, box.top, x0, box.bottom);
            FillWithDots(&dots);
        }
        previousRight = x1;
    }
    // The row height is set even without Advance; EndRow uses it to move down and then clears it.
    m_nRowHeight = lineHeight * lineCount;
    if (block->flags & GPrintTextBlock::Advance) EndRow(FALSE);
}

bool GPrintUnit::MakeRichEdit(const RECT& cell) {
    if (m_richEdit.GetSafeHwnd()) return true;
    return m_richEdit.Create(WS_CHILD | ES_MULTILINE, cell, AfxGetMainWnd(), 0) != FALSE;
}

int GPrintUnit::DrawCellText(LPCTSTR text, int length, RECT cell, UINT format, int column,
                             tagPrintColumnDef* def) {
    CDC* dc = PrintDC();
    if (!dc || !text) return 0;
    SIZE size{};
    ::GetTextExtentPoint32(dc->m_hAttribDC, text, length, &size);
    const bool alwaysRich = def && (def->flags & tagPrintColumnDef::AlwaysRich);
    if (!alwaysRich) {
        const bool wrapAsked = (format & kWrap) != 0;
        // kWrap is the unit's own flag and must not reach DrawText from here.
        format &= ~kWrap;
        if (!wrapAsked || size.cx < cell.right - cell.left)
            return DrawClipped(text, length, cell, format);
    }
    // Without the control the cell is not lost: it is drawn clipped.
    if (!MakeRichEdit(cell)) return DrawClipped(text, length, cell, format);
    // A wrapped cell may use the page down to the end of the body; what does not fit there becomes
    // overflow.
    cell.bottom = m_pJob->m_rectBody.bottom;
    if (m_pCurrentFont) {
        m_richEdit.SetFont(m_pCurrentFont, TRUE);
        CHARFORMAT cf;
        if (CharFormatFromFont(m_pCurrentFont, &cf, dc)) m_richEdit.SetDefaultCharFormat(cf);
    }
    const CString all(text, length);
    m_richEdit.SetWindowText(all);
    const LONG count = m_richEdit.GetTextLength();
    // FORMATRANGE takes twips. In MM_TWIPS y grows upwards, so the converted top and bottom are
    // negative until std::abs.
    int mode = dc->SetMapMode(MM_TWIPS);
    CRect twips(cell);
    dc->DPtoLP(&twips);
    twips.top = std::abs(twips.top);
    twips.bottom = std::abs(twips.bottom);
    dc->SetMapMode(mode);
    FORMATRANGE range{dc->m_hDC, dc->m_hAttribDC, twips, twips, {0, count}};
    const long printed = FormatRange(text, length, cell, format, column, def, &range, TRUE);
    // FormatRange returns the index of the first character not printed. With 100 characters and 60
    // printed, the last 40 wait in def->overflow for EndRow.
    if (printed < count && def) def->overflow = all.Right(count - printed);
    mode = dc->SetMapMode(MM_TWIPS);
    // FormatRange has set rc to the area it used; in pixels its height becomes the row height
    // PrintCell keeps.
    CRect used(range.rc);
    dc->LPtoDP(&used);
    dc->SetMapMode(mode);
    return std::abs(used.bottom - used.top);
}

long GPrintUnit::FormatRange(LPCTSTR, int, RECT, UINT, int, tagPrintColumnDef*, FORMATRANGE* range,
                             BOOL render) {
    return m_richEdit.FormatRange(range, render);
}

// An entry prints before its children, which go one level deeper; a null tree prints nothing.
void GPrintUnit::PrintIndex(GPrintIndexTree* tree, int level) {
    for (INT_PTR i = 0; tree && i < tree->GetSize(); ++i) {
        const GIndexItem& item = tree->GetAt(i);
        PrintIndexEntry(item, level);
        if (item.m_pChildren) PrintIndex(item.m_pChildren, level + 1);
    }
}

void GPrintUnit::PrintIndexEntry(const GIndexItem& item, int level) {
    CDC* dc = PrintDC();
    if (!dc) return;
    CString text = item.m_strText;
    if (item.m_nFlags & GIndexItem::IndexShowPage) {
        // Intro on page 1 becomes Intro, 0x1C, 0x1E, 1. The leader mark must come first, or the
        // dots would belong to a later part than the number.
        if (item.m_nFlags & GIndexItem::IndexDotLeader) text += kPrintLeader;
        text += kPrintRight;
        text.AppendFormat(TEXT("%d"), item.m_nPage);
    }
    const GPrintIndexStyle style = GetIndexEntryStyle(item, level);
    // Selected before the height is measured and not put back afterwards, so a style font also
    // holds for later entries that name none.
    if (style.font) dc->SelectObject(style.font);
    const int height = style.height ? style.height : dc->GetTextExtent(text).cy;
    PrintTextBlock(text, 0, m_pJob->m_rectBody.left + style.indent, m_pJob->m_ptCurrent.y,
                   m_pJob->m_rectBody.right, height,
                   GPrintTextBlock::MakeRoom | GPrintTextBlock::Advance);
}

GPrintIndexStyle GPrintUnit::GetIndexEntryStyle(const GIndexItem&, int level) {
    return {nullptr, level * 100, 0};
}
