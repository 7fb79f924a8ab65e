// MFC's common dialogs, so far the file dialog and the print dialog.
// Nothing is shown: DoModal records the dialog and takes its answer from a
// seam (winseam_dialogs.h for files, winseam_printing.h for printing: a
// script, then the UI driver's queue); without an answer it is cancelled.
// The chosen path gets the default extension when its file name has none.
// Not here: the colour, font and find dialogs, multiple selection and the
// OPENFILENAME record.
#pragma once

#include "afxwin.h"
#include "commdlg.h"

class CFileDialog : public CDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE)
        : m_flags(flags), m_open(openFileDialog), m_defaultExtension(defaultExtension),
          m_fileName(fileName), m_filter(filter) {
        (void)size;
        (void)vistaStyle;
        m_pParentWnd = parent;
    }
    // IDOK with a path, IDCANCEL otherwise.
    INT_PTR DoModal() override;

    CString GetPathName() const { return CString(m_path); }
    // The name after the last separator, its extension (without the dot) and
    // its title (the name without extension).
    CString GetFileName() const { return CString(FileName()); }
    CString GetFileExt() const;
    CString GetFileTitle() const;

    DWORD m_flags;
    // The caption (MFC keeps it in the OPENFILENAME record); empty: the default one.
    CStringW m_strTitle;

private:
    CStringW FileName() const;

    BOOL m_open;
    CStringW m_defaultExtension;
    CStringW m_fileName;
    CStringW m_filter;
    CStringW m_path;
};

inline CString CFileDialog::GetFileExt() const {
    const CStringW name = FileName();
    const int dot = name.ReverseFind(u'.');
    return CString(dot < 0 ? CStringW() : name.Mid(dot + 1));
}

inline CString CFileDialog::GetFileTitle() const {
    const CStringW name = FileName();
    const int dot = name.ReverseFind(u'.');
    return CString(dot < 0 ? name : name.Left(dot));
}

// The print dialog over PrintDlg (commdlg.h). A print dialog (not a setup
// one) asks for the printer's device context (PD_RETURNDC). Its record and
// the device mode and names it gives are in the width of the module that
// made the object. The object frees neither the device mode and names nor
// the device context (their owner does: the application object, CPrintInfo).
class CPrintDialog : public CDialog {
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* parent = nullptr)
        : m_wide(sizeof(TCHAR) == 2) {
        m_pd.lStructSize = sizeof m_pd;
        m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
        m_pd.hwndOwner = SafeHwnd(parent);
        m_pParentWnd = parent;
    }
    // PrintDlg: IDOK when the user chose, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    // Deletes the device context the record holds and makes a new one from
    // its device mode and names (null when they are missing or name no
    // printer); the record keeps it.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // The copies chosen (from the device mode with PD_USEDEVMODECOPIES).
    int GetCopies() const;
    bool WideTexts() const { return m_wide; }

    PRINTDLG m_pd{};

private:
    bool m_wide;
};
