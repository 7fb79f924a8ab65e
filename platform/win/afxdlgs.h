// MFC's common dialogs, so far the file dialog. Nothing is shown: DoModal
// records the dialog and takes its answer from the seam of winseam_dialogs.h (a
// script, then the UI driver's queue); without an answer it is cancelled.
// The chosen path gets the default extension when its file name has none.
// Not here: the print, colour, font and find dialogs, multiple selection and
// the OPENFILENAME record.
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
