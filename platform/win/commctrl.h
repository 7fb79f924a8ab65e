// Common controls of the Windows stand-in, so far the up-down control
// ("msctls_updown32"). It keeps its range and position and, pressed by the UI
// driver (a click in its upper or lower half), sends UDN_DELTAPOS through
// WM_NOTIFY (a nonzero answer keeps the position), then WM_VSCROLL (WM_HSCROLL
// with UDS_HORZ) with SB_THUMBPOSITION, and SB_ENDSCROLL when the button is
// released. The notification comes at the ends of the range as well; the
// position then stays (or wraps with UDS_WRAP). The default range is 100 to 0,
// so the up arrow gives a delta of -1. A buddy (UDS_AUTOBUDDY: the sibling
// created before it, or UDM_SETBUDDY) shows the position with UDS_SETBUDDYINT.
// Not here: the alignment beside the buddy, acceleration, keyboard handling
// and every other common control (they come with their own classes).
#pragma once

#include "winuser.h"

#define UPDOWN_CLASSW u"msctls_updown32"
#define UPDOWN_CLASSA "msctls_updown32"

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

constexpr int UD_MAXVAL = 0x7FFF;
constexpr int UD_MINVAL = -UD_MAXVAL;

constexpr UINT UDM_SETRANGE = WM_USER + 101; // lParam MAKELONG(upper, lower)
constexpr UINT UDM_GETRANGE = WM_USER + 102; // MAKELONG(upper, lower)
constexpr UINT UDM_SETPOS = WM_USER + 103;   // returns the previous position
constexpr UINT UDM_GETPOS = WM_USER + 104;   // position in the low word
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111; // wParam lower, lParam upper
constexpr UINT UDM_GETRANGE32 = WM_USER + 112; // wParam int* lower, lParam int* upper
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr UINT UDN_FIRST = 0U - 721;
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
