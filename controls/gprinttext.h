// Print text: free text carries its layout in control characters. 0x1F ends the current part
// and centres the next, 0x1E ends it and right-aligns the next, 0x1C asks for a dot leader
// before the next part, a newline ends the part and starts the next line, left-aligned; a
// doubled control character stands for itself once and ends nothing. The parser never reads
// past the text's terminating NUL. Print units (gprintunit.h) draw such texts as blocks, and
// draw cells through a hidden rich-edit control when they must wrap.
#pragma once

#include "afxcmn.h"

class GPrintIndexTree;

constexpr TCHAR kPrintCentre = 0x1F;
constexpr TCHAR kPrintRight = 0x1E;
constexpr TCHAR kPrintLeader = 0x1C;

// A text block: the text (newlines and control characters allowed), DrawText flags added to
// every part, the first line's box (left, top, right; each line is one line height high) and
// the line height (0: the unit's body line height). Flags: MakeRoom makes room for all lines
// first (a new page when they do not fit), Advance moves the position below the block.
struct GPrintTextBlock {
    enum { MakeRoom = 1, Advance = 2 };
    LPCTSTR text = nullptr;
    UINT format = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int lineHeight = 0;
    int flags = 0;
};

// One part of a text: its characters (control characters resolved), its alignment (0 left,
// 1 centred, 2 right), whether a dot leader goes before it and whether it starts a new line.
struct GPrintTextSegment {
    CString text;
    int alignment = 0;
    BOOL dotLeader = FALSE;
    BOOL newLine = FALSE;
};

// Walks one text part by part. The text is taken on the first call; later calls go on in it.
class GPrintTextLineParser {
public:
    // NextSegment's results: the text is used up (no part), a part ended by 0x1E, 0x1F or the
    // end of the text, a part ended by a newline.
    enum { TextEnd = 1, PartEnd = 2, LineEnd = 3 };

    GPrintTextLineParser() = default;
    virtual ~GPrintTextLineParser() = default;
    // The next part into `out`; TextEnd for a null text.
    int NextSegment(LPCTSTR text, GPrintTextSegment& out);

private:
    LPCTSTR m_pText = nullptr;
    int m_nStep = 0;
    TCHAR m_cLast = 0;
    int m_nAlignment = 0;
    BOOL m_bDotLeader = FALSE;
    BOOL m_bNewLine = FALSE;
};

// How an index entry prints: its font (none keeps the current one), its indent and its line
// height (0: the text's own height).
struct GPrintIndexStyle {
    CFont* font = nullptr;
    int indent = 0;
    int height = 0;
};

// 0 for a null or empty text, else 1 + the number of newlines.
int CountLines(LPCTSTR text);
// FALSE for a null text; else TRUE, with `result` telling whether the text holds 0x1C.
BOOL HasDotLeader(LPCTSTR text, BOOL* result);
// Points of a font height in pixels of the device context's attribute handle (the screen's
// without a device context): -MulDiv(height, 72, LOGPIXELSY).
int PointsFromHeight(int height, CDC* dc);
// The rich-edit character format of a font: size (in twips, from PointsFromHeight), face (cut
// to the field) and character set DEFAULT_CHARSET in the mask, pitch and family, italic,
// underline and strike-out when set, bold only for a weight of exactly FW_BOLD. FALSE without
// a font or a format, or when the font's LOGFONT cannot be read.
BOOL CharFormatFromFont(CFont* font, CHARFORMAT* format, CDC* dc);
