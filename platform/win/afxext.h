// MFC's control bars: CControlBar and the tool bar CToolBar over the
// "ToolbarWindow32" class (commctrl.h), docked at a side of a frame
// (CFrameWnd::EnableDocking, DockControlBar, ShowControlBar in afxwin.h).
// A bar keeps its CBRS_ style apart from its window's style: its alignment
// is the side it is docked at (CBRS_FLOATING when it is not docked).
// The idle update: WM_IDLEUPDATECMDUI (wParam: disable commands without a
// handler) makes a visible bar ask the window its buttons' commands go to
// (TB_SETPARENT's, else the bar's parent) for the state of each command
// through its ON_UPDATE_COMMAND_UI handlers; a command without one is
// disabled when it has no command handler either. A tool tip that the
// command window does not give (TTN_NEEDTEXT not handled, or no text) is the
// text after the first "\n" of the command's string resource, and the status
// text (fly-by) is the text before it (CToolBar::GetStatusText).
// And the print information of a print run (CPrintInfo).
// Not here: dock bars as windows of their own, floating frames, dragging,
// sizing and saving the bars' places, status bars and dialog bars, print
// preview.
#pragma once

#include "afxdlgs.h"
#include "afxwin.h"
#include "commctrl.h"

constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style & CBRS_ALL; }
    // The sides (CBRS_ALIGN_...) the bar may dock at; 0 keeps it from docking.
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    // Asks `target` for the state of each command of the bar (see above).
    virtual void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) = 0;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;
};

class CToolBar : public CControlBar {
public:
    // The bar's window, a child of `parent`: the CBRS_ bits of `style` are the
    // bar's, the rest the window's (CBRS_TOOLTIPS gives TBSTYLE_TOOLTIPS).
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT id = AFX_IDW_TOOLBAR);
    // The buttons of the toolbar resource and the images of the bitmap of the
    // same id, both from the module that holds them (afx.h); FALSE, with a
    // line on the debugger output, when either is missing or the bitmap has
    // fewer images than the toolbar has buttons.
    BOOL LoadToolBar(UINT id);
    // Buttons with these commands (0: a separator), each the next image; FALSE
    // for a null array with a count.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    // The button's index, -1 for a command that is none.
    int CommandToIndex(UINT id) const;
    // The command of a button, 0 for a separator or an index that is none.
    UINT GetItemID(int index) const;
    int GetCount() const;
    // The status text of a command: its string resource up to the first "\n".
    static CStringW GetStatusText(UINT id);
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
};

// What a print run knows: its print dialog (the object's own, made with it
// in the width of the module that makes the object, and deleted with it,
// together with the device context that dialog created), the page range
// (kept in that dialog's record; 1 to 0xFFFF at first), the current page,
// the drawing rectangle and whether printing goes on.
class CPrintInfo {
public:
    CPrintInfo()
        : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
        SetMinPage(1);
        SetMaxPage(0xFFFF);
    }
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    CPrintDialog* m_pPD;
    BOOL m_bDocObject = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;
    CStringW m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;
};
