/*
 * Keeps a text colour, two brushes and a font description, and applies them when the parent's
 * colour message is reflected to CtlColor. The font setters edit m_logFont, then ChangeFont
 * rebuilds m_font and requests a repaint. Both kinds of blinking share one timer and the same
 * mode, phase and running flag, so at most one runs at a time: OnTimer flips the phase, and
 * StopBlinking has to come before StartBlinking to undo what the earlier blink left on screen.
 */
#include "ovstaticex.h"

#include "shellapi.h"

#include <algorithm>
#include <iterator>

BEGIN_MESSAGE_MAP(CStaticEx, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CStaticEx::CStaticEx()
    : m_textColour(GetSysColor(COLOR_WINDOWTEXT)),
      m_backBrush(CreateSolidBrush(GetSysColor(COLOR_3DFACE))),
      m_blinkBrush(CreateSolidBrush(GetSysColor(COLOR_3DFACE))) {
    // Takes the whole description from the stock font, so that a later setter can change one field
    // and still rebuild a complete font.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof m_logFont, &m_logFont);
    m_font.CreateFontIndirect(&m_logFont);
}

CStaticEx::~CStaticEx() {
    DeleteObject(m_backBrush);
    DeleteObject(m_blinkBrush);
}

void CStaticEx::Redraw() {
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CStaticEx::ChangeFont() {
    ReconstructFont();
    Redraw();
}

CStaticEx& CStaticEx::SetText(LPCTSTR text) {
    if (m_hWnd) SetWindowText(text);
    return *this;
}

CStaticEx& CStaticEx::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    Redraw();
    return *this;
}

CStaticEx& CStaticEx::SetBkColor(COLORREF colour) {
    DeleteObject(m_backBrush);
    m_backBrush = CreateSolidBrush(colour);
    return *this;
}

CStaticEx& CStaticEx::SetSunken(bool on) {
    if (m_hWnd)
        ModifyStyleEx(on ? 0 : WS_EX_STATICEDGE, on ? WS_EX_STATICEDGE : 0, SWP_FRAMECHANGED);
    return *this;
}

CStaticEx& CStaticEx::SetBorder(bool on) {
    if (m_hWnd) ModifyStyle(on ? 0 : WS_BORDER, on ? WS_BORDER : 0, SWP_FRAMECHANGED);
    return *this;
}

CStaticEx& CStaticEx::SetNotify(bool on) {
    m_notify = on ? 1 : 0;
    if (m_hWnd) ModifyStyle(on ? 0 : SS_NOTIFY, on ? SS_NOTIFY : 0);
    return *this;
}

CStaticEx& CStaticEx::SetLinkCursor(HCURSOR cursor) {
    m_linkCursor = cursor;
    return *this;
}

CStaticEx& CStaticEx::SetFontBold(bool on) {
    m_logFont.lfWeight = on ? 700 : 400;
    ChangeFont();
    return *this;
}

CStaticEx& CStaticEx::SetFontUnderline(bool on) {
    m_logFont.lfUnderline = on ? 1 : 0;
    ChangeFont();
    return *this;
}

CStaticEx& CStaticEx::SetFontItalic(bool on) {
    m_logFont.lfItalic = on ? 1 : 0;
    ChangeFont();
    return *this;
}

CStaticEx& CStaticEx::SetFixedPitch(bool on) {
    // With an empty face name, Windows picks a font by pitch and family. A name set earlier, such
    // as Arial, is lost by this, and turning fixed pitch off does not bring it back.
    m_logFont.lfPitchAndFamily = on ? 0x11 : 0;
    if (on) m_logFont.lfFaceName[0] = 0;
    ChangeFont();
    return *this;
}

CStaticEx& CStaticEx::SetFontSize(int size) {
    m_logFont.lfHeight = -size;
    ChangeFont();
    return *this;
}

CStaticEx& CStaticEx::SetFontName(LPCTSTR name) {
    const CStringW face(name ? name : _T(""));
    const size_t kept = std::min<size_t>(static_cast<size_t>(face.GetLength()),
                                         std::size(m_logFont.lfFaceName) - 1);
    // The field has room for 32 characters with the terminator, so a name of 40 keeps its first 31
    // and the zero goes to index 31.
    std::copy_n(face.GetString(), kept, m_logFont.lfFaceName);
    m_logFont.lfFaceName[kept] = 0;
    ChangeFont();
    return *this;
}

CStaticEx& CStaticEx::ReconstructFont() {
    // The CFont has to give up its old handle before a new one is attached, or the old font would
    // leak.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
    return *this;
}

void CStaticEx::StopBlinking() {
    if (!m_timerRunning) return;
    KillTimer(kBlinkTimer);
    m_timerRunning = 0;
    if (m_blinkMode == kBlinkText) SetWindowText(m_savedText);
    // This only marks the window for painting. When WM_PAINT arrives, m_blinkMode is already
    // kNoBlink, so CtlColor returns m_backBrush.
    if (m_blinkMode == kBlinkBackground) Invalidate(TRUE);
    m_blinkMode = kNoBlink;
}

void CStaticEx::StartBlinking(int mode) {
    if (!m_hWnd) return;
    m_blinkPhase = 0;
    m_timerRunning = 1;
    m_blinkMode = mode;
    SetTimer(kBlinkTimer, 500);
}

CStaticEx& CStaticEx::FlashText(bool on) {
    // Ending a running blink first puts the full text back. Otherwise a blink caught in its empty
    // phase would have the empty text saved below.
    StopBlinking();
    if (on && m_hWnd) {
        GetWindowText(m_savedText);
        StartBlinking(kBlinkText);
    }
    return *this;
}

CStaticEx& CStaticEx::FlashBackground(bool on) {
    StopBlinking();
    if (on) StartBlinking(kBlinkBackground);
    return *this;
}

HBRUSH CStaticEx::CtlColor(CDC* dc, UINT kind) {
    if (kind == CTLCOLOR_STATIC) {
        dc->SelectObject(&m_font);
        dc->SetTextColor(m_textColour);
        dc->SetBkMode(TRANSPARENT);
    }
    return m_blinkMode == kBlinkBackground && m_blinkPhase == 0 ? m_blinkBrush : m_backBrush;
}

void CStaticEx::OnTimer(UINT_PTR id) {
    // KillTimer does not remove a WM_TIMER that is already queued, so a late tick has to be
    // ignored once blinking has ended.
    if (id == kBlinkTimer && m_timerRunning) {
        m_blinkPhase = m_blinkPhase ? 0 : 1;
        if (m_blinkMode == kBlinkText)
            SetWindowText(m_blinkPhase ? _T("") : m_savedText.GetString());
        if (m_blinkMode == kBlinkBackground) {
            Invalidate(FALSE);
            UpdateWindow();
        }
    }
    CStatic::OnTimer(id);
}

void CStaticEx::OnLButtonDown(UINT flags, CPoint point) {
    CString target;
    GetWindowText(target);
    ShellExecute(nullptr, _T("open"), target.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
    CStatic::OnLButtonDown(flags, point);
}

BOOL CStaticEx::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (!m_linkCursor) return CStatic::OnSetCursor(window, hitTest, message);
    ::SetCursor(m_linkCursor);
    return TRUE;
}
