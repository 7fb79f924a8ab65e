// A print unit prints one self-contained piece of a print job (gprintjob.h): it creates its
// fonts, measures its line heights and bands, defines columns as fractions of the page width in
// numbered column sets, and prints rows of cells, starting and ending pages as the rows run
// down the body, with the header above and the footer below it on every page. Subclasses fill
// in the fonts, metrics, columns, header, footer and body. Page state (position, open page,
// counters) lives in the job, so units may print one after another into one document.
// Coordinates are logical units of the job's device context (printer pixels in MM_TEXT).
// Cells are clipped to their columns; a cell that must wrap goes through a hidden rich-edit
// control and what does not fit on the page is carried to the next page, where the row goes
// on; a text that cannot fit even a fresh page ends as one clipped line. Texts are drawn as
// typed ("&" is no prefix). Without a job, or before the job has its device context and print
// info, the operations that measure or print do nothing. Bad column or set numbers are refused
// with the platform's invalid-argument exception (afx.h).
#pragma once

#include "gprintjob.h"
#include "gprinttext.h"

// One column: its name, the part of a wrapped cell that did not fit on the page, its share of
// the page width, its width and left edge, and its flags (InsetRight: the cell's right edge
// comes in by 1.5 % of its width; AlwaysRich: cells always go through the rich-edit control).
struct tagPrintColumnDef {
    enum { InsetRight = 1, AlwaysRich = 2 };
    CString name;
    CString overflow;
    double fraction = 0.0;
    int width = 0;
    int x = 0;
    int flags = 0;
};

// A column to insert: its position in the set, its name (a text, or a string-resource id with
// NameIsId, as MAKEINTRESOURCE makes it), its share of the page width and the column flags,
// plus NameIsId and Remainder (the share is what the set's columns leave of the whole, 1.0).
struct GPrintColumnSpec {
    enum { NameIsId = 4, Remainder = 8 };
    int position = 0;
    LPCTSTR name = nullptr;
    double fraction = 0.0;
    int flags = 0;
};

typedef CTypedPtrArray<CPtrArray, tagPrintColumnDef*> GPrintColumnSet;

// What SaveState and RestoreState copy: the print info's drawing rectangle, the job's body
// rectangle and position, and the unit's eight metrics.
struct GPrintUnitState {
    int drawRect[4];
    int bodyRect[4];
    int position[2];
    int metrics[8];
};

// Selects a GDI object into a device context for the scope's lifetime: into the output handle
// when it differs from the attribute handle, and into the attribute handle; the objects
// selected before come back at the end. Nothing happens without a device context or object.
class GSelectGdiObject {
public:
    GSelectGdiObject(CDC* dc, CGdiObject* object);
    virtual ~GSelectGdiObject();
    GSelectGdiObject(const GSelectGdiObject&) = delete;
    GSelectGdiObject& operator=(const GSelectGdiObject&) = delete;

private:
    CDC* m_pDC;
    HGDIOBJ m_hOldOutput = nullptr;
    HGDIOBJ m_hOldAttribute = nullptr;
};

class GPrintUnit;

// Makes a font the unit's current font (the rich-edit control's) for the scope's lifetime.
struct GSelectUnitFont {
    GSelectUnitFont(GPrintUnit* unit, CFont* font);
    ~GSelectUnitFont();
    GSelectUnitFont(const GSelectUnitFont&) = delete;
    GSelectUnitFont& operator=(const GSelectUnitFont&) = delete;
    GPrintUnit* m_pUnit;
    CFont* m_pPrevious;
};

class GPrintUnit : public CObject {
public:
    // Wrapping asked of DrawCellText (the format bit that the overflow of a row uses).
    static constexpr UINT kWrap = 0x2000;
    // The height codes of EnsureRoom and GetLineHeight.
    enum { HeadingLine = -1, BodyLine = -2 };

    explicit GPrintUnit(GPrintJob* job = nullptr) : m_pJob(job) {}
    ~GPrintUnit() override;

    void SetJob(GPrintJob* job) { m_pJob = job; }
    GPrintJob* GetJob() const { return m_pJob; }
    // Loads the column's name from the string table; InsertColumn.
    void InsertColumnById(int position, UINT stringId, double fraction, int set = 0);
    // Inserts a column into set `set` (a new set when `set` is the number of sets), its width
    // (int)(page width x fraction) (0 for a share that is no finite number).
    void InsertColumnDef(const GPrintColumnSpec& spec, int set = 0);
    void SelectColumnSet(int set);
    // Set -1: the current set; none when there is no current set.
    tagPrintColumnDef* GetColumnDef(int column, int set = -1) const;
    // BodyLine and HeadingLine give their heights, any other code 0.
    int GetLineHeight(int code) const;
    void SaveState(GPrintUnitState& state) const;
    void RestoreState(const GPrintUnitState& state);
    void AddIndexEntry(const GIndexItem& item);
    CFont* GetCurrentFont() const { return m_pCurrentFont; }
    void SetCurrentFont(CFont* font) { m_pCurrentFont = font; }

    // Free text (gprinttext.h): a block of format 0 in the header band, the footer band, or at
    // the current position (making room first and moving below it).
    void PrintTextBlock(LPCTSTR text, UINT format, int left, int top, int right, int lineHeight,
                        int flags);
    void PrintHeaderText(LPCTSTR text);
    void PrintFooterText(LPCTSTR text);
    void PrintText(LPCTSTR text, UINT format = 0, int lineHeight = 0);
    // Draws as many copies of `ch` as fit the rectangle's width, as one line.
    void FillWithChar(TCHAR ch, RECT* rect);
    void FillWithDots(RECT* rect) { FillWithChar(TEXT('.'), rect); }

    // Fonts, metrics and columns (CreateFonts, InitMetrics, SetupColumns); TRUE.
    virtual BOOL PrintBody();
    // Lays out the x positions of every set from the body's left edge.
    virtual void SetupColumns();
    virtual void CreateFonts() {}
    virtual void InitMetrics() {}
    // InsertColumnDef with the column flag InsetRight.
    virtual void InsertColumn(int position, LPCTSTR name, double fraction, int set = 0);
    // Opens a page (the position at the body's top left) and prints the header.
    virtual void StartPage();
    // Prints the footer, closes the page and advances both page counters.
    virtual void EndPage();
    // A page with nothing on it (no header, footer or open-page mark); with `count` the page
    // counters advance.
    virtual void PrintBlankPage(BOOL count);
    // TRUE when `height` (or a height code) did not fit below the position and a new page was
    // started; a height that ends exactly at the body's bottom fits.
    virtual BOOL EnsureRoom(int height);
    // Ends the row (the position moves below it). With `handleOverflow` and columns holding
    // the rest of wrapped cells: a new page on which those columns print their rest (and so on
    // while rests remain); TRUE then.
    virtual BOOL EndRow(BOOL handleOverflow);
    virtual void NewPage();
    virtual BOOL ContinuePrinting() const;
    // Switches the device context's mapping mode, converting the metrics, body, position and
    // drawing rectangle to the new units; the old mode.
    virtual int SetMapMode(int mode);
    // Draws a cell of the current set at the position (nothing for a null text or a column
    // that is none) and moves right by the column's width.
    virtual void PrintCell(int column, LPCTSTR text, UINT format);
    // Draws the cell's text, wrapping through the rich-edit control when asked (kWrap) and the
    // text is at least as wide as the cell, or always for an AlwaysRich column; the height
    // used. The rest of a wrapped text that does not fit becomes the column's overflow.
    virtual int DrawCellText(LPCTSTR text, int length, RECT cell, UINT format, int column,
                             tagPrintColumnDef* def);
    // Lays out (and with `render` draws) the range through the rich-edit control; the index of
    // the first character not printed.
    virtual long FormatRange(LPCTSTR text, int length, RECT cell, UINT format, int column,
                             tagPrintColumnDef* def, FORMATRANGE* range, BOOL render);
    // One line of column names, each cut to its cell; a page break inside does not print them
    // twice.
    virtual void PrintColumnHeadings(UINT format, UINT hookFlags);
    virtual void DrawHeadingText(int column, LPCTSTR text, int length, RECT cell, UINT format,
                                 UINT hookFlags);
    virtual void DrawHeadingDecoration(int, LPCTSTR, int, RECT, UINT, UINT) {}
    virtual void PrintFooter() {}
    virtual void PrintHeader() {}
    // The body: the print info's drawing rectangle less the bands and margins.
    virtual void CalcBodyRect();
    virtual void PrintTextBlock(GPrintTextBlock* block);
    // Every entry of the tree, and the children of each below it one level further in.
    virtual void PrintIndex(GPrintIndexTree* tree, int level);
    // The entry's text, with its page number right-aligned behind a row of dots when asked.
    virtual void PrintIndexEntry(const GIndexItem& item, int level);
    // No font, an indent of 100 per level, the text's own height.
    virtual GPrintIndexStyle GetIndexEntryStyle(const GIndexItem& item, int level);

    int m_nRowHeight = 0;
    int m_nHeadingLineHeight = 0;
    int m_nFooterBandHeight = 0;
    int m_nHeaderBandHeight = 0;
    int m_nRightMargin = 0;
    int m_nLeftMargin = 0;
    int m_nFooterLineHeight = 0;
    int m_nHeaderLineHeight = 0;
    int m_nBodyLineHeight = 0;
    GPrintColumnSet* m_pCurrentSet = nullptr;
    CTypedPtrArray<CPtrArray, GPrintColumnSet*> m_sets;
    CRichEditCtrl m_richEdit;
    CFont* m_pCurrentFont = nullptr;
    BOOL m_bInHeadings = FALSE;
    GPrintJob* m_pJob;

protected:
    // The job's device context when it can print (a device context and print info).
    CDC* PrintDC() const;
    // The cell of a column at the position, `height` high, its right edge inset under
    // InsetRight.
    CRect CellRect(const tagPrintColumnDef& def, int height) const;
    // The text of a cell drawn directly, clipped to the cell; its height.
    int DrawClipped(LPCTSTR text, int length, const RECT& cell, UINT format);

private:
    bool HasOverflow() const;
    bool MakeRichEdit(const RECT& cell);
    int* Metric(int index);
};
