// The notice that a newer version is available: a modal dialog with a clickable download link
// (a CStaticEx in blue, underlined, with the hand cursor) that opens the address with the shell.
// The version check shows it on its own thread, with no parent window.
#pragma once

#include "afxwin.h"
#include "ovstaticex.h"
#include "resource.h"

class CDlgNewVersion : public CDialog {
public:
    enum { IDD = IDD_NEW_VERSION };

    explicit CDlgNewVersion(CWnd* parent = nullptr);
    ~CDlgNewVersion() override;

    CStaticEx m_link;
    // The link's text: the address a click opens (empty after construction).
    CString m_downloadAddress;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Makes the link: notification on, the hand cursor of the module that holds it (none when
    // no module does), blue, underlined, the download address as its text.
    BOOL OnInitDialog() override;
};
