// The system's report list: a list view that is always a report with owner data and owner
// drawing and that keeps no cell text. A row is an item datum of the owner's (pointer-sized;
// in practice a pointer to one of its objects, never 0); the columns, cell texts, check
// states, edit types, comparison and the reaction to edits are asked of virtual operations
// that a derived class overrides. Around them the list keeps a copy of the selection as item
// data (so it survives sorting and changes can be told to the owner), fits its columns to
// the keys O and P, leaves with Tab, edits a cell in place on a second click or F2
// (CInPlaceEdit, CInPlaceList), sorts by a header click or the commands 3 and 4 with an
// arrow in its header (CHeaderCtrlEx), and draws its rows itself with check cells ("@C")
// and cells the derived class draws ("@U"). Its context menu sorts, opens the rows in the
// desktop's spreadsheet program, prints and deletes; the rows can be written to CSV and text
// files. Its first use checks the common-controls library once a process.
//
// A list from a dialog template is turned into an owner-data list by re-creating its
// window on first use (RecreateAsOwnerData), since a list view cannot take that style
// later. Row and column indexes are ints, -1 for none; an index outside the rows gives the
// item datum 0, which every operation that needs a datum ignores. A datum finds its row
// through a lookup kept with the rows (the first row that holds it), so selecting k rows,
// taking the selection and selecting again after a sort cost about k log n. The sort
// parameters are class-wide: one list sorts at a time, on the user-interface thread.
// Texts are the build's TCHAR; the 8-bit build answers the list view in the ANSI forms.
#pragma once

#include "afxcmn.h"
#include "ovarray.h"
#include "ovheaderctrlex.h"
#include "ovobject.h"

#include <unordered_map>
#include <vector>

class CListCtrlEx;
class CInPlaceEdit;
class CInPlaceList;

// One row: an item datum of the owner's, which the row neither owns nor reads. Two rows are
// equal when their data are; their order is the sorting list's Compare on the sort column,
// reversed when descending (CompareTo gives only -1, 0 or 1).
class CListCtrlExDataReference {
public:
    explicit CListCtrlExDataReference(DWORD_PTR itemData = 0) : m_itemData(itemData) {}
    CListCtrlExDataReference(const CListCtrlExDataReference&) = default;
    CListCtrlExDataReference& operator=(const CListCtrlExDataReference&) = default;
    virtual ~CListCtrlExDataReference() = default;

    DWORD_PTR GetItemData() const { return m_itemData; }
    bool operator==(const CListCtrlExDataReference& other) const {
        return m_itemData == other.m_itemData;
    }
    // -1, 0 or 1 by the sign of Compare (sort column, this datum, the other's), the opposite
    // sign when descending; 0 without a sorting list.
    int CompareTo(const CListCtrlExDataReference& other) const {
        return CompareData(m_itemData, other.m_itemData);
    }
    // The same for two data.
    static int CompareData(DWORD_PTR a, DWORD_PTR b);
    bool operator<(const CListCtrlExDataReference& other) const { return CompareTo(other) < 0; }
    bool operator<=(const CListCtrlExDataReference& other) const { return CompareTo(other) < 1; }

    // The class-wide parameters of the next sort: the list whose Compare orders the rows, the
    // column and the direction (non-zero ascending).
    static void SetSortParams(CListCtrlEx* list, int column, BYTE ascending);

private:
    DWORD_PTR m_itemData;
    static CListCtrlEx* s_sortList;
    static int s_sortColumn;
    static BYTE s_sortAscending;
};

// The question before rows are deleted, with Yes and No, in the module's language; 1 for Yes.
int ConfirmDelete();
// (major << 16) | minor of the version the library reports through its DllGetVersion (each
// part at most 0xFFFF); 0 when the library, the function or the answer is missing.
DWORD GetDllVersion(LPCTSTR fileName);

// What the draw callback receives for a text cell, just before its text is drawn: the
// context (which the callback may change: colours, font), the list, the row's datum (0 for a
// row outside the rows), the text rectangle, row, column and the owner-draw record.
struct CListCtrlExCellInfo {
    CDC* dc;
    CListCtrlEx* list;
    DWORD_PTR itemData;
    int left;
    int top;
    int right;
    int bottom;
    int row;
    int column;
    DRAWITEMSTRUCT* drawItem;
};

class CListCtrlEx : public CListCtrl {
public:
    // The marker texts of a check cell and of a cell the derived class draws.
    static const TCHAR kCheckCell[];
    static const TCHAR kUserCell[];
    // The control id of both in-place editors.
    static constexpr UINT kEditorId = 1000;

    CListCtrlEx();
    // Destroys the header object and both arrays (the owner's data stay).
    ~CListCtrlEx() override;

    // ---- first use, columns and rows

    // The first-use pass: a list without the owner-data style is destroyed and made again
    // with it (same id, parent, rectangle and extended style; visible, report, owner-drawn;
    // every other list-view style of the template is dropped), one with it only becomes a
    // report; then the columns are inserted and the rows filled. Nothing after the first
    // run, nor without a window.
    void RecreateAsOwnerData();
    // Asks GetUserHeaderText for columns 0, 1, ... and inserts them until the first it
    // refuses (columns behind it are not asked); existing columns stay. The count inserted.
    int InsertColumns();
    // Rebuilds the rows from GetFirstItemData and GetNextItemData (until 0) and empties the
    // selection copy; the row count.
    int Refill();
    // Under the redraw lock: with `reinsertColumns` every column is deleted and the columns
    // inserted again; then Refill. Nothing without a window.
    void Refresh(BOOL reinsertColumns);
    // Appends a row; 0 for the datum 0, else 1.
    int AddItem(DWORD_PTR itemData);
    // Removes the datum's first row and its entry in the selection copy; 1 when it had one.
    int RemoveItem(DWORD_PTR itemData);
    // Redraws the datum's row, or appends one when it has none; 1.
    int UpdateItem(DWORD_PTR itemData);
    // The first row that holds the datum; -1 for none and for 0.
    int FindRow(DWORD_PTR itemData);
    int GetRowCount() const { return m_rows.GetSize(); }
    // The row's datum; 0 outside the rows.
    DWORD_PTR GetItemDataAt(int row) const;
    // The current row's datum; 0 when there is none.
    DWORD_PTR GetCurrentItemData() const { return GetItemDataAt(m_currentRow); }
    int GetCurrentRow() const { return m_currentRow; }
    int GetCurrentColumn() const { return m_currentColumn; }

    // ---- selection

    // Selects (selected and focused) or deselects the row and makes it the current row (-1
    // when deselected), scrolls it into view and takes the selection with notification. A
    // row outside the rows changes nothing.
    void SelectRow(int row, BOOL select);
    // SelectRow on the datum's row; nothing when it has none.
    void SelectItem(DWORD_PTR itemData, BOOL select);
    // Sets or clears the selected state of the row of every datum of the array; the current
    // row becomes the row of the last datum (-1 when it has none). An empty array changes
    // nothing.
    void SelectItems(const TOvArray<const void*>& itemData, BOOL select);
    // Empties the array and appends the datum of every selected row in row order; the count.
    int GetSelectedItemData(TOvArray<const void*>& itemData);
    // Takes the selection as the list view has it now into the selection copy; with `notify`
    // tells OnItemSelected what changed since the copy was last taken: the deselected data
    // first (state 1), then the newly selected ones (state 0), each one by one (batch 0)
    // when there are at most two, else silently (batch 1) followed by one batch end (datum
    // 0, batch 2).
    void UpdateSelection(BOOL notify);
    const TOvArray<const void*>& GetSelectionCopy() const { return m_selection; }

    // ---- cells and columns

    // The cell under a client point: row and column stored and 1; 0 (nothing stored) when
    // either hit test misses.
    int HitTestCell(CPoint point, int& row, int& column);
    // HitTestCell at the position of the last message, into the current row and column.
    int HitTestMessagePos();
    // The column's width in characters (the character width, 6 while it is 0), raised to
    // `min` and lowered to `max` where those are non-zero. While a list file is written, the
    // width the column had when the write began.
    int GetColumnWidthInChars(int column, int min, int max) const;
    // Fits the column (-1: every column) to the client width: shrinking never below 1 pixel
    // for one column, and for all keeps a column's width where it would end at 10 pixels or
    // less; growing gives the whole difference to the column, or an equal share to each with
    // the remainder to the last. Nothing without columns.
    void FitColumns(int column);
    // The widest cell text of the column over every row (measured in the list's font) plus
    // 16 pixels becomes its width.
    void AutoSizeColumn(int column);
    // The nested redraw lock: the first lock turns redrawing off; the last unlock turns it on
    // and redraws the whole list with its background.
    void LockRedraw(BOOL unlock);
    // Invalidates the focused row and, unless the list always shows its selection, every
    // selected row, from the label's left edge to the row's right edge; then paints.
    void InvalidateSelection();
    void SetEditMode(int mode) { m_editMode = mode; }
    // Invalidates the whole list (with its background unless `keepBackground`) and paints.
    void Redraw(BOOL keepBackground);
    // The comparisons of rows the last sort made (of keys or through Compare).
    long long GetSortComparisons() const { return m_sortComparisons; }
    // The list view's cell text as printed: "@C" becomes "1" or "0" by IsChecked, "@U" becomes
    // empty, every other text (one that only begins with "@" too) stays. The length the list
    // view gave.
    int GetItemText(int row, int column, LPTSTR text, int length);

    // ---- list files and the common-controls check

    // Writes the rows to a file, one line a row and every cell followed by the separator (the
    // user's list separator from the locale data, ";" when it gives none), after a line of the
    // column titles when `header` is set; lines end in CR LF. A check cell is written "1" or
    // "0", a cell the derived class draws ("@U") and a cell without a text are left out (the
    // cells after it move one column to the left); a cell that holds the separator, a double
    // quote, a CR or a LF is written in double quotes with its quotes doubled. Numbers take
    // the user's decimal character (GetNumberDecimal). Texts are UTF-8 in the wide build and as
    // they are in the 8-bit build. The file is replaced whole or not at all: TRUE when it was
    // written; FALSE (nothing under the path changed) when it could not be created, written or
    // closed, and for a null or empty path. With `openInExcel` the file (readable by its owner
    // alone) is handed to the desktop's program for such files, and a file that could not be
    // written or opened is reported in a message box.
    BOOL WriteCsv(LPCTSTR path, BOOL header, BOOL openInExcel);
    // The same with the given separator (null: none) and always the line of titles.
    BOOL WriteText(LPCTSTR path, LPCTSTR separator);
    // The decimal character for numbers in cell texts: the user's while a list file is being
    // written, else '.'.
    char GetNumberDecimal() const { return m_numberDecimal; }
    // The check of the common-controls library that a list's first use runs: once a process,
    // version 5.0 or later passes. An older library (or one that tells no version) is reported
    // in a message box (Abort, Retry, Ignore): Ignore lets the lists be set up as usual,
    // Retry checks once more, and a failed check leaves every list of the process unusable
    // (no columns, no rows, the window disabled) without a further report. Non-zero when the
    // lists may be used.
    static int CheckCommonControlsVersion();
    // Forgets the check's outcome, so that the next first use checks again.
    static void ForgetCommonControlsCheck();

    // The owner callbacks: after a selection click (argument: the list), and for every text
    // cell before its text is drawn (argument: a CListCtrlExCellInfo). An empty Link is none.
    void SetClickCallback(const Link& callback) { m_clickCallback = callback; }
    void SetDrawCallback(const Link& callback) { m_drawCallback = callback; }

    // ---- in-place editing

    // Starts the editor of the current cell's edit type (1 text, 2 drop-down list) when
    // editing is allowed and the current row is a row; nothing otherwise.
    void EditCurrentCell();
    // An editor over the current cell; null when none was made (no such column, a column
    // narrower than 5 pixels for text or 10 for a list, no current row).
    CInPlaceEdit* EditCellText();
    CInPlaceList* EditCellList();

    // ---- the virtual operations of a derived class (defaults in brackets)

    // At the start of every column pass [nothing].
    virtual void PreInsertColumns() {}
    // Before the rows are rebuilt [nothing].
    virtual void PreRefill() {}
    // The first item datum, 0 for none [0].
    virtual DWORD_PTR GetFirstItemData() { return 0; }
    // The datum after this one, 0 at the end [0].
    virtual DWORD_PTR GetNextItemData(DWORD_PTR) { return 0; }
    // The column's title, justification (LVCFMT_LEFT, LVCFMT_RIGHT) and width in pixels;
    // non-zero when the column exists [0].
    virtual int GetUserHeaderText(CString&, int&, int&, int) { return 0; }
    // Fills the buffer of `length` characters with the cell's text; non-zero when the cell
    // has one [0].
    virtual int GetUserItemText(LPTSTR, int, DWORD_PTR, int, int) { return 0; }
    // Draws a "@U" cell completely into the cell rectangle [nothing].
    virtual void OnDrawUserCell(CDC*, const CRect&, int, int, LPDRAWITEMSTRUCT) {}
    // Runs before a text cell's text is drawn into the text rectangle [the draw callback].
    virtual void DrawUserCell(CDC* dc, const CRect& rect, int row, int column,
                              LPDRAWITEMSTRUCT item);
    // The datum's row was selected (state 0) or deselected (1): one by one (batch 0), part of
    // a batch (1) or the batch's end (2, datum 0) [nothing].
    virtual void OnItemSelected(DWORD_PTR, int, int) {}
    // Appends entries to the context menu before it shows [nothing].
    virtual void ExtendContextMenu(CMenu*) {}
    // Non-zero when the check cell is checked; the record is null outside drawing [1].
    virtual int IsChecked(int, int, LPDRAWITEMSTRUCT) { return 1; }
    // Toggles a check cell; non-zero when it did [0].
    virtual int ToggleCheck(int, int) { return 0; }
    // 0 not editable, 1 a text edit, 2 a drop-down list [0].
    virtual int GetEditType(int, int) { return 0; }
    // Fills the drop-down list and selects the cell's entry [0].
    virtual int FillEditList(int, int, CInPlaceList*) { return 0; }
    // Stores an edited text (null: the edit was cancelled); non-zero when stored [0].
    virtual int SetUserItemText(int, int, LPCTSTR) { return 0; }
    // Deletes the row's object; non-zero when the list must be refreshed [0].
    virtual int DeleteUserItem(int) { return 0; }
    // Non-zero when the column may be sorted [0].
    virtual int IsColumnSortable(int) { return 0; }
    // Negative, zero or positive as datum a sorts before, with or after datum b [0].
    virtual int Compare(int, DWORD_PTR, DWORD_PTR) { return 0; }
    // The datum's sort key in the column: non-zero with `key` set when Compare orders every
    // two data of the column as their keys do, which lets a sort compare the keys instead of
    // asking Compare for every pair; a key that is not a number is none [0].
    virtual int GetSortKey(int, DWORD_PTR, double&) { return 0; }
    // When the window is finally destroyed [nothing].
    virtual void ResetFormats() {}

    // ---- MFC

    // Key-downs and key-ups go straight to the control (Tab, Enter, Escape and the arrows
    // reach it, not the dialog's keys).
    BOOL PreTranslateMessage(MSG* msg) override;
    // Draws one row (the row drawing of the list).
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnListKeyDown(NMHDR* header, LRESULT* result);
    afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    // The context menu at the clicked cell: sort ascending (3) and descending (4), greyed for
    // a column that cannot be sorted, "Microsoft Excel..." (5), print (6) and delete (7),
    // greyed while deleting is off; German or English by the user-interface language, and
    // whatever ExtendContextMenu adds. Nothing shows without the menu resource.
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    // Command 7 and the Delete key: the selection as the list view has it now is deleted row
    // by row through DeleteUserItem, after a question (delete mode 1) or without (mode 2); any
    // other mode deletes nothing. The selection copy is empty afterwards and there is no
    // current row.
    afx_msg void OnDelete();
    // Command 5: the rows with their titles written to "Rovaplankit.csv" in a new folder of
    // its own under the temporary folder, then opened (WriteCsv).
    afx_msg void OnExcelExport();
    // Command 6: prints the list on the default printer under the wait cursor (ovlistprint.cpp).
    afx_msg void OnPrint();
    DECLARE_MESSAGE_MAP()

    // Sorts the rows by the column (the selection copy taken first, carried over by datum)
    // and shows the arrow of the direction.
    void SortRows(int column, bool ascending);

    int m_initialised = 0;
    int m_recreating = 0;
    BYTE m_keyboardNavigation = 0;
    BYTE m_navigatingUpwards = 0;
    TOvArray<CListCtrlExDataReference> m_rows;
    TOvArray<const void*> m_selection;
    int m_charWidth = 6;
    int m_highlightMode = 1;
    int m_redrawLocks = 0;
    CHeaderCtrlEx m_header;
    int m_columnCount = 0;
    int m_headerSubclassed = 0;
    int m_editMode = 1;
    int m_deleteMode = 1;
    int m_currentRow = -1;
    long long m_sortComparisons = 0;
    int m_currentColumn = 0;
    Link m_clickCallback;
    Link m_drawCallback;
    // The common-controls check failed: the list is never set up.
    bool m_unusable = false;

private:
    // The first row of each datum; rebuilt when the rows were reordered.
    void IndexRows();
    void ForgetRowIndex() { m_rowIndexValid = false; }
    void RecreateWindow();
    void SubclassHeader();
    // The current cell's placement for an editor: its column exists and is at least
    // `minWidth` wide; the list scrolled sideways when the cell starts outside the client
    // area. False when no editor can be placed.
    bool EditorRect(int minWidth, CRect& rect);
    void FitAllColumns(int difference, bool shrink);
    void DrawCell(CDC& dc, const CRect& cell, const CRect& text, int row, int column,
                  const CString& value, UINT format, LPDRAWITEMSTRUCT item);
    void FinishKeyboardNavigation();
    // The selected rows in row order.
    std::vector<int> SelectedRows() const;
    // The data of the rows (the datum 0 left out).
    std::vector<const void*> DataOfRows(const std::vector<int>& rows) const;
    // Whether the selection copy holds exactly these data in this order.
    bool SelectionCopyIs(const std::vector<const void*>& data) const;
    void SetSelectionCopy(const std::vector<const void*>& data);

    // The rows written with the separator (a file readable by its owner alone when asked).
    BOOL WriteListFile(LPCTSTR path, const TCHAR* separator, bool header, bool ownerOnly);
    class WritingScope;

    std::unordered_map<DWORD_PTR, int> m_rowOf;
    // While a list file is written: the columns' widths as the write began (it runs on the
    // user-interface thread, so they cannot change meanwhile) and the user's decimal character.
    std::vector<int> m_writingWidths;
    char m_numberDecimal = '.';
    bool m_rowIndexValid = true;
    bool m_painting = false;
    bool m_selectionTakenInPaint = false;
};
