// A static text control with a text colour, background brush and font of its
// own, blinking of its text or its background, and a hyperlink behaviour: a
// click opens the control's text with the shell (ShellExecute "open", no
// owner window), and a cursor of the caller's choice shows over it. Every
// setter returns the control, so that calls chain and act in order.
//
// The colours and the font take effect through the reflected WM_CTLCOLOR, so
// the parent must be an MFC window (a dialog). Before the control has its
// window (DDX_Control or Create), the setters keep their values, redraw
// nothing and change no style; blinking needs the window. Texts are the
// build's TCHAR.
#pragma once

#include "afxwin.h"

class CStaticEx : public CStatic {
public:
    // Colours of the system (COLOR_WINDOWTEXT on COLOR_3DFACE) and the stock
    // DEFAULT_GUI_FONT; notification on, no blinking, no link cursor.
    CStaticEx();
    // Deletes the font and both brushes.
    ~CStaticEx() override;

    // The window text; for a link, the target a click opens.
    CStaticEx& SetText(LPCTSTR text);
    // Redraws the control.
    CStaticEx& SetTextColor(COLORREF colour);
    // A new solid background brush (no redraw).
    CStaticEx& SetBkColor(COLORREF colour);
    // WS_EX_STATICEDGE and WS_BORDER, with a frame change.
    CStaticEx& SetSunken(bool on);
    CStaticEx& SetBorder(bool on);
    // SS_NOTIFY, without which the control gets no clicks.
    CStaticEx& SetNotify(bool on);
    // The cursor over the control; null gives the default one.
    CStaticEx& SetLinkCursor(HCURSOR cursor);

    // Each font setter changes one field of the font's description, makes the
    // font anew and redraws the control.
    CStaticEx& SetFontBold(bool on); // weight 700, else 400
    CStaticEx& SetFontUnderline(bool on);
    CStaticEx& SetFontItalic(bool on);
    CStaticEx& SetFixedPitch(bool on);    // fixed pitch, modern family, no face name
    CStaticEx& SetFontSize(int size);     // a character height of `size`
    CStaticEx& SetFontName(LPCTSTR name); // at most 31 characters are kept; null: empty
    // Makes the font anew from its description, without redrawing.
    CStaticEx& ReconstructFont();

    // Blinking every 500 ms (timer 1): on starts it (ending one that runs
    // first), off ends it. Ending a text blink shows the text of before it
    // again; ending a background blink redraws the normal background. A
    // background blink shows only after SetBkColor, since the blink brush has
    // the initial background colour.
    CStaticEx& FlashText(bool on);
    CStaticEx& FlashBackground(bool on);

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT_PTR kBlinkTimer = 1;
    static constexpr int kNoBlink = 0, kBlinkText = 1, kBlinkBackground = 2;

    void Redraw();
    void ChangeFont();
    void StopBlinking();
    void StartBlinking(int mode);

    COLORREF m_textColour;
    HBRUSH m_backBrush;
    HBRUSH m_blinkBrush;
    LOGFONTW m_logFont{};
    CFont m_font;
    CString m_savedText;
    int m_blinkPhase = 0;
    int m_timerRunning = 0;
    int m_notify = 1;
    int m_blinkMode = kNoBlink;
    HCURSOR m_linkCursor = nullptr;
};
