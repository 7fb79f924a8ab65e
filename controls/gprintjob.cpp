/*
 * Runs a print job from the choice of printer to the end of the spooler document. Print fixes the
 * order of the steps, which hand their results on through the job's fields. The central one is
 * m_pPD: it points either into the print info's dialog or at a copy the job owns, and the device
 * context, device names and file choice are read from it. Index entries take a separate route,
 * through a slot pointer that nested selection scopes swap and restore.
 */
#include "gprintjob.h"

#include "gprintunit.h"

#include <algorithm>

INT_PTR GBogusPrintDialog::DoModal() {
    CreatePrinterDC();
    return IDOK;
}

// Deleting a child tree runs this destructor again, so a whole hierarchy goes with its root. An
// entry with children may therefore sit in one tree only.
GPrintIndexTree::~GPrintIndexTree() {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete ElementAt(i).m_pChildren;
}

// The order matters: the handles are read from the dialog before it goes, and UsesInfoDialog needs
// m_pInfo, which goes last and takes its own dialog along.
GPrintJob::~GPrintJob() {
    // The device context is the print-dialog data's: its owner below deletes it.
    if (m_pDC) m_pDC->Detach();
    delete m_pDC;
    FreeOwnPrintData();
    if (m_bFreeDialogHandles && m_pDialog) {
        if (m_pDialog->m_pd.hDevMode) GlobalFree(m_pDialog->m_pd.hDevMode);
        if (m_pDialog->m_pd.hDevNames) GlobalFree(m_pDialog->m_pd.hDevNames);
    }
    if (!UsesInfoDialog()) delete m_pDialog;
    delete m_pInfo;
}

void GPrintJob::FreeOwnPrintData() {
    if (!(m_dwFlags & OwnsPrintData)) return;
    // Only the device context is deleted: the device mode and names were copied as handles, and
    // the application keeps those.
    if (m_pPD && m_pPD->hDC) ::DeleteDC(m_pPD->hDC);
    delete m_pPD;
    m_pPD = nullptr;
    m_dwFlags &= ~OwnsPrintData;
}

int GPrintJob::Print() {
    delete m_pInfo;
    m_pInfo = new GPrintInfo;
    m_pDialog = NeedPrintDialog();
    if (m_pDialog) {
        // With the print info's dialog, this makes m_pPD refer to the dialog's own record before
        // it is shown, so the steps below see the user's choices without copying.
        if (!SyncPageRange()) return PrintFailed;
        if (DoPrintDialog() != IDOK) return PrintCancelled;
    }
    if (!GetPrintToFileName(m_strOutput)) return PrintFileCancelled;
    m_pDC = CreatePrinterDC();
    // A record without a device context still yields a CDC object, so the handle is tested as well
    // as the pointer.
    if (!m_pDC || !m_pDC->GetSafeHdc() || !m_pPD || !m_pPD->hDevMode || !m_pPD->hDevNames)
        return PrintFailed;
    PrepareDC();
    GetPageRect();
    DOCINFO info{};
    GetDocInfo(&info);
    OnBeginPrinting();
    if (!StartDoc(&info)) return PrintFailed;
    PrintPages();
    const BOOL ended = EndDoc(FALSE);
    OnEndPrinting(!ended);
    return ended ? PrintDone : PrintFailed;
}

void GPrintJob::AddIndexEntry(const GIndexItem& item) {
    if (!m_ppIndexTree) return;
    if (!*m_ppIndexTree) *m_ppIndexTree = new GPrintIndexTree;
    (*m_ppIndexTree)->Add(item);
}

void GPrintJob::SetInPage(BOOL inPage) {
    if (inPage)
        m_dwFlags |= PageOpen;
    else
        m_dwFlags &= ~PageOpen;
}

namespace {

// The text at a character offset of the device names block; false when it does not end
// inside the block.
bool NameAt(const TCHAR* block, size_t chars, WORD offset, CString& text) {
    // Offsets count characters, not bytes. In a block of 20 characters, offset 20 is refused, and
    // so is a text without a terminator up to character 19.
    if (offset >= chars) return false;
    const TCHAR* end = std::find(block + offset, block + chars, TCHAR(0));
    if (end == block + chars) return false;
    text = CString(block + offset, static_cast<int>(end - block - offset));
    return true;
}

} // namespace

BOOL GPrintJob::GetDeviceNames(CString& driver, CString& device, CString& output) const {
    driver.Empty();
    device.Empty();
    output.Empty();
    if (!m_pPD || !m_pPD->hDevNames) return FALSE;
    const size_t size = GlobalSize(m_pPD->hDevNames);
    auto* names = static_cast<const DEVNAMES*>(GlobalLock(m_pPD->hDevNames));
    if (!names) return FALSE;
    const auto* block = reinterpret_cast<const TCHAR*>(names);
    const size_t chars = size / sizeof(TCHAR);
    // The size test comes first, so the offsets are read only from a complete DEVNAMES. A later
    // text can fail after earlier ones were filled, hence the emptying below.
    const bool ok = size >= sizeof(DEVNAMES) &&
                    NameAt(block, chars, names->wDriverOffset, driver) &&
                    NameAt(block, chars, names->wDeviceOffset, device) &&
                    NameAt(block, chars, names->wOutputOffset, output);
    GlobalUnlock(m_pPD->hDevNames);
    if (!ok) {
        driver.Empty();
        device.Empty();
        output.Empty();
    }
    return ok;
}

BOOL GPrintJob::UsesInfoDialog() const {
    return m_pInfo && m_pDialog && m_pDialog == m_pInfo->m_pPD;
}

CPrintDialog* GPrintJob::NeedPrintDialog() {
    return m_pInfo ? m_pInfo->m_pPD : nullptr;
}

BOOL GPrintJob::SyncPageRange() {
    if (!UsesInfoDialog()) return TRUE;
    PRINTDLG& pd = m_pDialog->m_pd;
    if (pd.nMaxPage < pd.nMinPage) pd.nMaxPage = pd.nMinPage;
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    m_pPD = &pd;
    return TRUE;
}

int GPrintJob::DoPrintDialog() {
    if (!m_pDialog) return IDCANCEL;
    if (!UsesInfoDialog()) return static_cast<int>(m_pDialog->DoModal());
    CWinApp* app = AfxGetApp();
    // Set before the dialog runs, so the destructor gives the handles back after a cancelled
    // dialog too.
    m_bFreeDialogHandles = !app;
    const INT_PTR result = app ? app->DoPrintDialog(m_pDialog) : m_pDialog->DoModal();
    if (result == IDOK) {
        if (app) m_pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
        m_pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    }
    return static_cast<int>(result);
}

BOOL GPrintJob::GetPrintToFileName(CString& name) {
    if (!m_pPD || !(m_pPD->Flags & PD_PRINTTOFILE)) return TRUE;
    CString extension, file, filter, caption;
    extension.LoadString(AFX_IDS_PRINTDEFAULTEXT);
    file.LoadString(AFX_IDS_PRINTDEFAULT);
    filter.LoadString(AFX_IDS_PRINTFILTER);
    caption.LoadString(AFX_IDS_PRINTCAPTION);
    CFileDialog dialog(FALSE, extension, file,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter, nullptr);
    dialog.m_strTitle = CStringW(caption);
    if (dialog.DoModal() != IDOK) return FALSE;
    name = dialog.GetPathName();
    return TRUE;
}

CDC* GPrintJob::CreatePrinterDC() {
    if (!m_pPD) return nullptr;
    CDC* dc = new CDC;
    dc->Attach(m_pPD->hDC);
    return dc;
}

void GPrintJob::OnEndPrinting(BOOL aborted) {
    if (aborted || !m_pPD || !m_pPD->hDevMode) return;
    if (auto* mode = static_cast<DEVMODE*>(GlobalLock(m_pPD->hDevMode))) {
        // The device mode can be the application's shared one, where the copies chosen for this
        // print would otherwise carry over to the next.
        mode->dmCopies = 1;
        GlobalUnlock(m_pPD->hDevMode);
    }
}

BOOL GPrintJob::StartDoc(DOCINFO* info) {
    if (m_pDC && ::StartDoc(m_pDC->m_hDC, info) > 0) return TRUE;
    OnEndPrinting(TRUE);
    EndDoc(TRUE);
    return FALSE;
}

BOOL GPrintJob::EndDoc(BOOL aborted) {
    if (!m_pDC || !m_pDC->m_hDC) return FALSE;
    const int result = aborted ? ::AbortDoc(m_pDC->m_hDC) : ::EndDoc(m_pDC->m_hDC);
    // Detaching leaves the handle for its owner to delete; a second call finds none and returns
    // FALSE.
    m_pDC->Detach();
    return result > 0;
}

void GPrintJob::PrepareDC() {
    if (!m_pDC) return;
    m_pDC->m_bPrinting = TRUE;
    m_pDC->SetMapMode(MM_TEXT);
}

void GPrintJob::GetPageRect() {
    if (!m_pInfo || !m_pDC) return;
    CRect page(0, 0, m_pDC->GetDeviceCaps(HORZRES), m_pDC->GetDeviceCaps(VERTRES));
    m_pInfo->m_rectDraw = page;
    m_rectPage = page;
    CRect margins;
    if (GetMargins(&margins)) {
        page.left += margins.left;
        page.top += margins.top;
        page.right -= margins.right;
        page.bottom -= margins.bottom;
        // Margins that together exceed the page make the edges cross; this swaps them back into
        // order.
        page.NormalizeRect();
    }
    m_rectBody = page;
    m_pDC->DPtoLP(&m_pInfo->m_rectDraw);
}

BOOL GPrintJob::GetMargins(RECT*) {
    return FALSE;
}

void GPrintJob::GetDocInfo(DOCINFO* info) {
    if (!info) return;
    *info = DOCINFO{};
    info->cbSize = sizeof(DOCINFO);
    // The pointer borrows m_strOutput's buffer, so that string must not change until StartDoc has
    // used it.
    if (!m_strOutput.IsEmpty()) info->lpszOutput = m_strOutput.GetString();
}

void GPrintJob::SetupDefaultPrinter() {
    FreeOwnPrintData();
    m_dwFlags |= OwnsPrintData;
    m_pPD = new PRINTDLG{};
    if (CWinApp* app = AfxGetApp()) {
        // This dialog ends with the block, so its record is copied out. The device context made in
        // its DoModal passes to the job with that copy.
        GBogusPrintDialog bogus;
        app->DoPrintDialog(&bogus);
        *m_pPD = bogus.m_pd;
    }
}

// The old slot is read in the initializer list, before the body replaces it, so nested scopes must
// end in reverse order.
GSelectPrintJobIndexTree::GSelectPrintJobIndexTree(GPrintJob* job, GPrintIndexTree** slot)
    : m_pJob(job), m_ppPrevious(job ? job->m_ppIndexTree : nullptr) {
    if (m_pJob) m_pJob->m_ppIndexTree = slot;
}

GSelectPrintJobIndexTree::GSelectPrintJobIndexTree(GPrintUnit* unit, GPrintIndexTree** slot)
    : GSelectPrintJobIndexTree(unit ? unit->GetJob() : nullptr, slot) {}

GSelectPrintJobIndexTree::~GSelectPrintJobIndexTree() {
    if (m_pJob) m_pJob->m_ppIndexTree = m_ppPrevious;
}
