/*
 * Binds the link control to its dialog item and sets its look and text once the window exists.
 */
#include "dlgnewversion.h"

CDlgNewVersion::CDlgNewVersion(CWnd* parent) : CDialog(IDD, parent) {}

CDlgNewVersion::~CDlgNewVersion() = default;

void CDlgNewVersion::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DOWNLOAD_LINK, m_link);
}

BOOL CDlgNewVersion::OnInitDialog() {
    CDialog::OnInitDialog();
    const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDC_HAND_CURSOR), RT_CURSOR);
    // The text is set once here, so m_downloadAddress must be filled before DoModal. A COLORREF is
    // 0x00BBGGRR, hence blue.
    m_link.SetNotify(true)
        .SetLinkCursor(module ? ::LoadCursor(module, MAKEINTRESOURCE(IDC_HAND_CURSOR)) : nullptr)
        .SetTextColor(0x00FF0000)
        .SetFontUnderline(true)
        .SetText(m_downloadAddress);
    return TRUE;
}
