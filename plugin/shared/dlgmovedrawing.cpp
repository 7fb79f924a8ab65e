/*
 * Feeds picked points, typed targets and check boxes into one transformation and applies it to the
 * drawing when the dialog closes through OK. Picks enter at AddDrawingPoint, clicks and typed
 * changes through the message map, and both routes end in CalcTrafo, which rebuilds m_matrix from
 * the rows. OnOK and OnCancel differ just in m_apply, which CloseDialog reads before it ends the
 * command.
 */
#include "dlgmovedrawing.h"

#include "matrixfunctions.h"
#include "ovtrace.h"

namespace {

const UINT kPicked[3] = {IDC_PICKED_1, IDC_PICKED_2, IDC_PICKED_3};
const UINT kTargets[3] = {IDC_TARGET_1, IDC_TARGET_2, IDC_TARGET_3};
const UINT kUse[3] = {IDC_USE_1, IDC_USE_2, IDC_USE_3};

} // namespace

BEGIN_MESSAGE_MAP(CDlgMoveDrawing, CDialog)
ON_EN_SETFOCUS(IDC_PICKED_1, OnSetFocusActual1)
ON_EN_SETFOCUS(IDC_PICKED_2, OnSetFocusActual2)
ON_EN_SETFOCUS(IDC_PICKED_3, OnSetFocusActual3)
ON_BN_CLICKED(IDC_USE_1, CalcTrafo)
ON_BN_CLICKED(IDC_USE_2, CalcTrafo)
ON_BN_CLICKED(IDC_USE_3, CalcTrafo)
ON_BN_CLICKED(IDC_SCALE, CalcTrafo)
ON_EN_CHANGE(IDC_TARGET_1, CalcTrafo)
ON_EN_CHANGE(IDC_TARGET_2, CalcTrafo)
ON_EN_CHANGE(IDC_TARGET_3, CalcTrafo)
END_MESSAGE_MAP()

CDlgMoveDrawing::CDlgMoveDrawing(CWnd* parent) : CModelessDialog(parent) {}

CDlgMoveDrawing::~CDlgMoveDrawing() = default;

void CDlgMoveDrawing::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int k = 0; k < 3; ++k) {
        DDX_Control(dx, kPicked[k], m_picked[k]);
        DDX_Control(dx, kTargets[k], m_target[k]);
    }
}

BOOL CDlgMoveDrawing::OnInitDialog() {
    CDialog::OnInitDialog();
    CalcTrafo();
    return TRUE;
}

// CDialog::OnOK is not called, since its EndDialog would merely hide a modeless dialog;
// CloseDialog destroys the window instead.
void CDlgMoveDrawing::OnOK() {
    m_apply = 1;
    CloseDialog();
}

void CDlgMoveDrawing::OnCancel() {
    m_apply = 0;
    CloseDialog();
}

void CDlgMoveDrawing::OnSetFocusActual1() {
    m_slot = 0;
}
void CDlgMoveDrawing::OnSetFocusActual2() {
    m_slot = 1;
}
void CDlgMoveDrawing::OnSetFocusActual3() {
    m_slot = 2;
}

void CDlgMoveDrawing::AddDrawingPoint(const OvPoint& point) {
    if (m_slot >= 0 && m_slot < 3) {
        const int k = m_slot;
        // The reference point goes in before CalcTrafo below reads the target again.
        m_target[k].m_ptReference = point;
        m_picked[k].Write(point);
        // Row 3 (slot 2) leads back to row 1, as (2 + 1) % 3 is 0; k keeps the row just filled for
        // its check box.
        m_slot = (k + 1) % 3;
        CheckDlgButton(kUse[k], BST_CHECKED);
    }
    // CheckDlgButton sends no BN_CLICKED, so a pick has to start the calculation itself.
    CalcTrafo();
}

void CDlgMoveDrawing::CalcTrafo() {
    TrafoPair pairs[3];
    for (int k = 0; k < 3; ++k) {
        m_target[k].Read();
        pairs[k].use = IsDlgButtonChecked(kUse[k]) == BST_CHECKED;
        pairs[k].hasValue = m_picked[k].m_bHasValue != 0;
        pairs[k].picked = m_picked[k].m_ptValue;
        pairs[k].target = m_target[k].m_ptValue;
        pairs[k].targetRejected = m_target[k].HasRejectedToken();
    }
    const TrafoResult result = ::CalcTrafo(pairs, IsDlgButtonChecked(IDC_SCALE) == BST_CHECKED);
    m_matrix = result.matrix;
    if (CWnd* description = GetDlgItem(IDC_DESCRIPTION))
        description->SetWindowText(result.description);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(result.okEnabled);
}

void CDlgMoveDrawing::SetUserSystem(const HostUserSystem& system) {
    m_userSystem = system;
    m_hasUserSystem = true;
}

bool CDlgMoveDrawing::WorldMatrix(HostMatrix& world) const {
    // Without a user system the && stops before HostWorldMatrix, and CloseDialog then prints its
    // failure message.
    return m_hasUserSystem && HostWorldMatrix(m_userSystem, m_matrix, world);
}

void CDlgMoveDrawing::CloseDialog() {
    if (m_apply) {
        TraceOut("Transform");
        CalcTrafo();
        if (HostIsIdentity(m_matrix)) {
            TraceOut("Ident Matrix");
        } else {
            CWaitCursor wait;
            double values[16];
            HostMatrixToArray(m_matrix, values);
            TraceMatrix4x4(values);
            HostMatrix world;
            if (WorldMatrix(world))
                TransformDrawing(world);
            else
                HostPrint(_T("\nZeichnung nicht transformiert: Umrechnung der Koordinaten ")
                          _T("fehlgeschlagen\n"));
        }
    }
    // Cancel, an identity matrix and a failed conversion arrive here too, so the command's prompt
    // ends in each case. DestroyWindow comes last because PostNcDestroy deletes this object.
    SendCommandToHost(_T("cancel"));
    DestroyWindow();
}
