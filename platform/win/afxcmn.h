// MFC's common-control classes, so far the up-down control (commctrl.h).
// Not here yet: the list view, header, tool bar and tool tip classes.
#pragma once

#include "afxwin.h"
#include "commctrl.h"

class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateExW(0, UPDOWN_CLASSW, u"", style | WS_CHILD, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
    void SetRange(short lower, short upper) {
        ::SendMessageW(m_hWnd, UDM_SETRANGE, 0,
                       MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    }
    void SetRange32(int lower, int upper) {
        ::SendMessageW(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    }
    // MAKELONG(upper, lower)
    DWORD GetRange() const {
        return static_cast<DWORD>(::SendMessageW(m_hWnd, UDM_GETRANGE, 0, 0));
    }
    void GetRange(int& lower, int& upper) const {
        ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                       reinterpret_cast<LPARAM>(&upper));
    }
    // The previous position; positions are kept inside the range.
    int SetPos(int pos) {
        return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETPOS, 0, static_cast<short>(pos)));
    }
    int GetPos() const {
        return static_cast<short>(LOWORD(::SendMessageW(m_hWnd, UDM_GETPOS, 0, 0)));
    }
    int SetPos32(int pos) { return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETPOS32, 0, pos)); }
    int GetPos32(LPBOOL error = nullptr) const {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
    CWnd* SetBuddy(CWnd* buddy) {
        return FromHandle(reinterpret_cast<HWND>(
            ::SendMessageW(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(SafeHwnd(buddy)), 0)));
    }
    CWnd* GetBuddy() const {
        return FromHandle(reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0)));
    }
};
