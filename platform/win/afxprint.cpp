// MFC's printing: the print dialog, the print information, the application's printer
// selection, point fonts, and the framework's print strings.
#include "afxdlgs.h"
#include "afxext.h"
#include "afxres.h"
#include "winprinter.h"

#include <cstdlib>

namespace {

// The framework's own texts, in a resource table of the layer. It stays registered for the
// life of the process (the registry's own statics may be gone before any unregistering).
const char g_frameworkModule = 0;
const bool g_frameworkStrings = [] {
    winres::RegisterModule(
        reinterpret_cast<HINSTANCE>(const_cast<char*>(&g_frameworkModule)),
        {.strings = {
             {AFX_IDS_PREVIEWPAGEDESC, u"Page %u\nPages %u-%u\n"},
             {AFX_IDS_PRINTDEFAULTEXT, u"pdf"},
             {AFX_IDS_PRINTDEFAULT, u"Output.pdf"},
             {AFX_IDS_PRINTFILTER, u"PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"},
             {AFX_IDS_PRINTCAPTION, u"Print to File"},
         }});
    return true;
}();

// One static object is thrown by pointer, so a catcher must not use plain delete on it; Delete()
// is the call for that.
CInvalidArgException g_invalidArgument;

// Turns tenths of a point into logical units; 720 is 10 tenths times 72 points to the inch. At 600
// dpi a height of 90 gives 600 * 90 / 720 = 75 pixels.
template <class Font> BOOL PointFont(CFont& object, Font font, CDC* dc) {
    HDC device = dc ? dc->m_hAttribDC : ::GetDC(nullptr);
    POINT height{0, MulDiv(::GetDeviceCaps(device, LOGPIXELSY), font.lfHeight, 720)};
    POINT origin{0, 0};
    ::DPtoLP(device, &height, 1);
    ::DPtoLP(device, &origin, 1);
    // Subtracting the converted origin drops any viewport or window offset, leaving a length.
    // Negative asks for the character height without internal leading.
    font.lfHeight = -std::abs(height.y - origin.y);
    if (!dc) ::ReleaseDC(nullptr, device);
    return object.CreateFontIndirect(&font);
}

} // namespace

void AfxThrowInvalidArgException() {
    throw &g_invalidArgument;
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* font, CDC* dc) {
    return font ? PointFont(*this, *font, dc) : FALSE;
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* font, CDC* dc) {
    return font ? PointFont(*this, *font, dc) : FALSE;
}

INT_PTR CPrintDialog::DoModal() {
    m_pd.lStructSize = sizeof m_pd;
    const BOOL chosen = m_wide ? PrintDlgW(&m_pd) : PrintDlgA(&m_pd);
    return chosen ? IDOK : IDCANCEL;
}

HDC CPrintDialog::CreatePrinterDC() {
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
    m_pd.hDC = winimpl::CreateDCFromHandles(m_pd.hDevNames, m_pd.hDevMode, m_wide);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const {
    if (!(m_pd.Flags & PD_USEDEVMODECOPIES) || !m_pd.hDevMode) return m_pd.nCopies;
    const void* mode = GlobalLock(m_pd.hDevMode);
    if (!mode) return m_pd.nCopies;
    const int copies = m_wide ? static_cast<const DEVMODEW*>(mode)->dmCopies
                              : static_cast<const DEVMODEA*>(mode)->dmCopies;
    GlobalUnlock(m_pd.hDevMode);
    return copies;
}

CPrintInfo::~CPrintInfo() {
    if (m_pPD && m_pPD->m_pd.hDC) {
        ::DeleteDC(m_pPD->m_pd.hDC);
        // The handles to the device mode and names are not freed here; they stay with the caller.
        m_pPD->m_pd.hDC = nullptr;
    }
    delete m_pPD;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog) {
    if (!dialog) return IDCANCEL;
    if (!m_hDevNames) {
        // A device mode without device names is dropped, so that both come from the same default
        // printer.
        if (m_hDevMode) m_hDevMode = GlobalFree(m_hDevMode);
        winimpl::DefaultPrinterHandles(dialog->WideTexts(), m_hDevMode, m_hDevNames);
    }
    dialog->m_pd.hDevMode = m_hDevMode;
    dialog->m_pd.hDevNames = m_hDevNames;
    const INT_PTR result = dialog->DoModal();
    // Copied back even after a cancel, as the dialog may have replaced the handles passed in.
    m_hDevMode = dialog->m_pd.hDevMode;
    m_hDevNames = dialog->m_pd.hDevNames;
    return result;
}
