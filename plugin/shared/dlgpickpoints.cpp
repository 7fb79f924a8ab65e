/*
 * Collects picked points under advancing names and writes them to a file on request or at OK.
 * AddPoint names each point from m_name, which the edit and spin handlers keep in step with the
 * name field. Picks and changes made through the list set the shared m_modified flag, a successful
 * SaveAs clears it, and CloseDialog uses it to decide whether OK must save first.
 */
#include "dlgpickpoints.h"

#include "afxdlgs.h"
#include "commctrl.h"
#include "hostconnector.h"
#include "ovconvert.h"
#include "pointname.h"

namespace {

// The columns name, X, Y and Z.
const eOvPointRWMask kColumns[] = {eOvRWName, eOvRWX, eOvRWY, eOvRWZ, eOvRWEnd};

// A point's name from the dialog's text: UTF-8 from wide text, 8-bit text as it is.
[[maybe_unused]] String PointName(const CStringW& name) {
    return String(UniToAnsi(name.GetString()));
}
// CString is wide or 8-bit depending on the build, so each build calls just one of the two
// overloads.
[[maybe_unused]] String PointName(const CStringA& name) {
    return String(name.GetString());
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgPickPoints, CDialog)
ON_NOTIFY(UDN_DELTAPOS, IDC_NAME_SPIN, OnDeltaposSpin)
ON_BN_CLICKED(IDC_SAVE_AS, OnSaveAs)
ON_EN_CHANGE(IDC_POINT_NAME, OnChangeName)
END_MESSAGE_MAP()

CDlgPickPoints::CDlgPickPoints(CWnd* parent) : CModelessDialog(parent) {}

CDlgPickPoints::~CDlgPickPoints() = default;

void CDlgPickPoints::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_POINT_LIST, m_list);
    DDX_Text(dx, IDC_POINT_NAME, m_name);
}

BOOL CDlgPickPoints::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.AttachPointList(&m_points, TRUE);
    m_list.SetFormats(kColumns);
    m_list.RecreateAsOwnerData();
    m_list.FitColumns(-1);
    m_list.SetEditMode(1);
    return TRUE;
}

void CDlgPickPoints::OnOK() {
    m_ok = 1;
    CloseDialog();
}

void CDlgPickPoints::OnCancel() {
    m_ok = 0;
    CloseDialog();
}

// The point takes the current name before IncrementName moves on; UpdateData(FALSE) then shows the
// name meant for the next pick.
void CDlgPickPoints::AddPoint(const OvPoint& point) {
    OvPoint copy(point);
    copy.SetName(PointName(m_name));
    m_points.AddCopy(copy);
    m_modified = 1;
    IncrementName();
    UpdateData(FALSE);
}

void CDlgPickPoints::IncrementName() {
    // The :: reaches the free function that this member hides. "A9" becomes "A10".
    m_name = ::IncrementName(m_name);
}

void CDlgPickPoints::DecrementName() {
    // "P010" becomes "P009", while "P0" stays "P0".
    m_name = ::DecrementName(m_name);
}

// AddPoint does not read the field, so each typed change has to reach m_name here.
void CDlgPickPoints::OnChangeName() {
    UpdateData(TRUE);
}

void CDlgPickPoints::OnDeltaposSpin(NMHDR* header, LRESULT* result) {
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    // The field's text is fetched first so that the step starts from what the user sees.
    UpdateData(TRUE);
    // With the control's default range the upper arrow steps by -1.
    if (step->iDelta < 0)
        IncrementName();
    else
        DecrementName();
    UpdateData(FALSE);
    *result = 0;
}

void CDlgPickPoints::OnSaveAs() {
    SaveAs();
}

CDlgPickPoints::Saved CDlgPickPoints::SaveAs() {
    CFileDialog dialog(FALSE, _T(".csv"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       _T("Excel (*.csv)|*.csv|Text (*.txt)|*.txt||"), nullptr);
    if (dialog.DoModal() != IDOK) return Saved::Cancelled;
    const CString path = dialog.GetPathName();
    CString extension = dialog.GetFileExt();
    extension.MakeLower();
    // The extension is in lower case by now, so "points.TXT" is written as text; an ending other
    // than txt, such as "points.dat", gives CSV.
    const BOOL written = extension == _T("txt") ? m_list.WriteText(path, _T(" "))
                                                : m_list.WriteCsv(path, FALSE, FALSE);
    if (!written) {
        CString text;
        text.Format(_T("Die Punkte konnten nicht in \"%s\" gespeichert werden."), path.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return Saved::Failed;
    }
    // Reached only after a successful write; a cancelled or failed save leaves the flag as it was.
    m_modified = 0;
    return Saved::Yes;
}

// The save dialog opens only for OK with unsaved points. Cancelling it still closes this dialog
// and drops them; only a failed write returns early. Nothing may use the object after
// DestroyWindow, which ends in its deletion.
void CDlgPickPoints::CloseDialog() {
    // Points that OK could not save are not dropped: the dialog stays.
    if (m_ok && m_modified && SaveAs() == Saved::Failed) return;
    SendCommandToHost(_T("cancel"));
    DestroyWindow();
}

// ---- the list

int CDlgPickPoints::PointList::SetUserItemText(int row, int column, LPCTSTR text) {
    const int stored = CCoordListCtrl::SetUserItemText(row, column, text);
    // m_modified refers to the dialog's own flag, so a stored edit makes a later OK save again.
    if (stored) m_modified = 1;
    return stored;
}

int CDlgPickPoints::PointList::ToggleCheck(int row, int column) {
    const int toggled = CCoordListCtrl::ToggleCheck(row, column);
    if (toggled) m_modified = 1;
    return toggled;
}

int CDlgPickPoints::PointList::DeleteUserItem(int row) {
    const OvPointList* points = GetPointList();
    const int before = points ? points->Count() : 0;
    const int refresh = CCoordListCtrl::DeleteUserItem(row);
    // The base result is passed on as a refresh value, so the count tells whether a row went: 2
    // before and 1 after marks the points unsaved, 2 and 2 does not.
    if (points && points->Count() != before) m_modified = 1;
    return refresh;
}
