// The coordinate list: a report list (CListCtrlEx) that shows an OvPointList, one row a point,
// the row's item datum being the point itself, and the columns the codes of its format (one
// column a code, up to the first code that has no column). The list holds no copies: it
// observes the point list, so inserted, changed and removed points show without the owner's
// help (a change without a point rebuilds the rows), and it tells the point list of its own
// changes (edits, check toggles, selection) as modifications that name the list as the
// observer to skip. Deleting a row removes the point from the point list and deletes it.
//
// A column may show lengths in a display unit other than the one they are stored in (its unit
// pair); the context menu then offers the units. Lengths show with as many decimals as the
// column is wide (3 to 16), numbers with "." (with the user's decimal character while a list
// file is written), independently of any locale the thread has. Typed numbers take "." or the
// user's decimal character; a text that does not begin with a number (blanks aside), and a
// number the field cannot hold, is refused: nothing is stored and nothing is told. A number
// followed by other text is stored.
//
// Texts are UTF-8 in the points and the build's TCHAR in the list. The point list must outlive
// the list or be replaced (AttachPointList) before it goes; should it go first, the list shows
// no rows from then on. User-interface thread only.
#pragma once

#include "ovexport.h"
#include "ovformat.h"
#include "ovlistctrlex.h"
#include "ovobserver.h"
#include "ovpointlist.h"

// Which points a coordinate list shows.
class CCoordListFilter {
public:
    virtual ~CCoordListFilter() = default;
    // Non-zero to show the point, given as its numbered, named part.
    virtual int Accept(const OvObject& point) = 0;
};

class CCoordListCtrlBase : public CListCtrlEx, public OvObserver {
public:
    // Observes the list (none: shows nothing) and takes its column codes, not its units.
    explicit CCoordListCtrlBase(OvPointList* points = nullptr);
    // Deletes the filter; the observer leaves the point list.
    ~CCoordListCtrlBase() override;

    // Shows another list (none: nothing) and, when asked, takes its column codes; rows that
    // were shown already are rebuilt from it.
    void AttachPointList(OvPointList* points, BOOL takeFormats);
    // The columns from a list of codes ended by 0, each without units; null takes the codes of
    // the attached list (none without one).
    void SetFormats(const eOvPointRWMask* codes);
    // The unit pair (stored, shown) of the first column with the code; its index, -1 when no
    // column has it.
    int SetColumnUnit(eOvPointRWMask code, int storedUnit, int displayUnit);
    // Replaces the filter (null: every point shows; the list deletes the old one) and rebuilds
    // the rows.
    void SetFilter(CCoordListFilter* filter);
    // The row's point; null outside the rows.
    OvPoint* GetPointAt(int row) const;
    OvPointList* GetPointList() const { return m_points; }
    const OvPointFormat& GetFormats() const { return m_formats; }

    // "" for 0; "mm", "cm", "m", "µm", "ft", "in" for the units 1 to 6, in square brackets when
    // asked; "??" for any other unit.
    static CString GetUnitSuffix(int unit, BOOL bracketed);

    // The rows: the list's points in order, those the filter refuses left out.
    DWORD_PTR GetFirstItemData() override;
    DWORD_PTR GetNextItemData(DWORD_PTR point) override;
    // The column of the code: its title (with a blank and the bracketed display unit when it
    // has one), justification and width; 0 for a code without a column.
    int GetUserHeaderText(CString& title, int& format, int& width, int column) override;
    // The cell of the point; 0 (an empty text) without a point or a column. Texts longer than
    // the buffer are cut.
    int GetUserItemText(LPTSTR buffer, int length, DWORD_PTR point, int row, int column) override;
    // Marks the point selected (flag 0x1) or not; a single change and a batch's end are told.
    void OnItemSelected(DWORD_PTR point, int state, int batch) override;
    // The units of a column with a display unit, the one it shows checked.
    void ExtendContextMenu(CMenu* menu) override;
    // The column's flag bit of the row's point; 0 for other columns.
    int IsChecked(int row, int column, LPDRAWITEMSTRUCT item) override;
    // Flips the check column's bit (of the three bits 0x4, 0x8 and 0x10 at most one ends set);
    // 0 for other columns.
    int ToggleCheck(int row, int column) override;
    int GetEditType(int row, int column) override;
    // The eight axis texts for the mask column, the point's selected; 0 for other columns.
    int FillEditList(int row, int column, CInPlaceList* list) override;
    // Stores the typed text in the point; 0 when nothing was stored (no point, a cancelled
    // edit, a column that is not edited, a refused number).
    int SetUserItemText(int row, int column, LPCTSTR text) override;
    // Removes the row's point from the point list and deletes it (the row goes with the list's
    // notice); 0, so the rows are not rebuilt.
    int DeleteUserItem(int row) override;
    int IsColumnSortable(int column) override;
    // By the column's field, three-way; 0 without a point or a column.
    int Compare(int column, DWORD_PTR a, DWORD_PTR b) override;
    // The point's value in the column as a number; none for names and values that are not
    // numbers (those sort through Compare).
    int GetSortKey(int column, DWORD_PTR datum, double& key) override;
    // Removes the column codes.
    void ResetFormats() override;

    // The point list's notices.
    void Notify(const OvNotifyMessage& message) override;

protected:
    // The column's header, with the German titles of the string table or the built-in ones.
    int HeaderText(CString& title, int& format, int& width, int column, bool germanTitles);
    // The unit commands 34100 to 34105: µm, mm, cm, m, in, ft.
    afx_msg void OnUnit(UINT command);
    DECLARE_MESSAGE_MAP()

private:
    // Tells the point list that the point (null: several) was changed by this list.
    void Modified(OvPoint* point);
    // The first point from this one on that the filter accepts.
    DWORD_PTR Accepted(OvPoint* point);

    OvPointList* m_points = nullptr;
    // The same list as a list of points, through which it is iterated and told of changes
    // (also while the point list is being destroyed).
    TOvListHeader<OvPoint>* m_list = nullptr;
    OvPointFormat m_formats;
    CCoordListFilter* m_filter = nullptr;
};

// The coordinate list with the German column titles of the string table.
class OV_EXPORT CCoordListCtrl : public CCoordListCtrlBase {
public:
    CCoordListCtrl();
    explicit CCoordListCtrl(OvPointList* points);
    ~CCoordListCtrl() override;

    int GetUserHeaderText(CString& title, int& format, int& width, int column) override;

protected:
    DECLARE_MESSAGE_MAP()
};
