// The modeless dialog of the command "RovaPtPick": every point picked while it is open is
// appended to its point list under the name shown in the dialog, and the name then advances
// (pointname.h; the spin control steps it either way). A coordinate list shows the points with
// the columns name, X, Y and Z, where they can be edited, sorted and deleted. "Speichern als..."
// writes them as CSV or, for a file ending in .txt in any case, as blank-separated text. OK
// saves points that are not saved yet first; OK and Cancel (the close box, or ESC outside the
// list, which keeps ESC for its own editing) end the command's point prompt by sending "cancel" and
// close the dialog. At most one instance exists in the process (modelessdialog.h); it deletes
// itself, and its points, when its window is gone. Destroyed otherwise (DestroyInstance), it saves
// nothing and sends nothing.
//
// Points count as unsaved from the first pick until a save wrote them, and again after any
// pick, edit, check toggle or deletion that changed them. A save that could not write the file
// leaves them unsaved and says so in a message box; when it was OK's save, the dialog stays
// open and nothing is sent. Names are the build's TCHAR in the dialog and UTF-8 in the points
// of the wide build; the 8-bit build takes them as they are.
#pragma once

#include "afxwin.h"
#include "modelessdialog.h"
#include "ovcoordlistctrl.h"
#include "ovpointlist.h"
#include "resource.h"

class CDlgPickPoints : public CModelessDialog<CDlgPickPoints> {
public:
    enum { IDD = IDD_PICK_POINTS };

    explicit CDlgPickPoints(CWnd* parent = nullptr);
    ~CDlgPickPoints() override;

    // Appends a copy of the point (its coordinates as picked, number 0) under the current name,
    // marks the points unsaved and shows the next name (an emptied name field gives a point
    // without a name and then the name 1).
    void AddPoint(const OvPoint& point);
    // The current name one up or one down (never below 0), not yet shown.
    void IncrementName();
    void DecrementName();
    // Saves unsaved points first when OK was pressed; unless that save failed, sends "cancel"
    // and destroys the window.
    virtual void CloseDialog();

    const OvPointList& GetPointList() const { return m_points; }
    const CString& GetNextName() const { return m_name; }
    bool IsModified() const { return m_modified != 0; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnDeltaposSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnSaveAs();
    afx_msg void OnChangeName();
    DECLARE_MESSAGE_MAP()

private:
    // The coordinate list of the dialog: an edit, check toggle or deletion that changed a point
    // marks the points unsaved.
    class PointList : public CCoordListCtrl {
    public:
        explicit PointList(BYTE& modified) : m_modified(modified) {}
        int SetUserItemText(int row, int column, LPCTSTR text) override;
        int ToggleCheck(int row, int column) override;
        int DeleteUserItem(int row) override;

    private:
        BYTE& m_modified;
    };

    enum class Saved { Yes, Failed, Cancelled };
    // The file dialog, then the file written as CSV or text by its extension; a file that could
    // not be written is told in a message box.
    Saved SaveAs();

    // The points are declared before the list so that they outlive it.
    OvPointList m_points;
    BYTE m_modified = 0;
    PointList m_list{m_modified};
    CString m_name = _T("1");
    BYTE m_ok = 0;
};
