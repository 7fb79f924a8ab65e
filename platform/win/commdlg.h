// Common dialogs: the flags of the file dialogs (CFileDialog in afxdlgs.h
// shows them through the seam of winseam_dialogs.h) and the print dialog.
// Not here: the other dialog functions (GetOpenFileName and the rest).
#pragma once

#include "winbase.h"
#include "windef.h"
#include "wingdi.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// The print dialog (PrintDlg), answered through the seam of
// winseam_printing.h: its script, then the UI driver's queue, else a cancel.
// The one printer is "PDF" (wingdi.h). Both widths share the one record; the
// texts of the device names it gives are in the width of the call (UTF-16 or
// UTF-8), and so is the device mode (DEVMODEW or DEVMODEA).
// - PD_RETURNDEFAULT shows nothing and gives the default printer's device
//   mode and names (both handles must be null);
// - otherwise the dialog is shown; OK keeps the device mode and names given
//   (the default printer's when none are), puts the copies chosen into the
//   device mode with PD_USEDEVMODECOPIES (else into nCopies) and sets
//   PD_PRINTTOFILE when the box was ticked and not hidden or disabled;
// - PD_RETURNDC then also gives a device context of the printer in hDC.
// FALSE with CommDlgExtendedError: 0 for a cancel, CDERR_STRUCTSIZE for a
// record whose size is not its own, PDERR_RETDEFFAILURE for PD_RETURNDEFAULT
// with handles, PDERR_NODEFAULTPRN without a printer, PDERR_PRINTERNOTFOUND
// when the device names name no printer. The device mode and names are
// movable global memory that the caller frees.
// Not here: hooks and templates, the print setup dialog's own choices (it
// answers as the print dialog does), PD_RETURNIC, and printers beyond the one.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1009;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;

struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
};
typedef PRINTDLG PRINTDLGW;
typedef PRINTDLG PRINTDLGA;
typedef PRINTDLG* LPPRINTDLG;

// Offsets, in characters of the block's width, of three NUL-terminated texts
// that follow the record in its block.
constexpr WORD DN_DEFAULTPRN = 0x0001;
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;

BOOL PrintDlgW(LPPRINTDLG pd);
BOOL PrintDlgA(LPPRINTDLG pd);
#if defined(UNICODE)
inline BOOL PrintDlg(LPPRINTDLG pd) {
    return PrintDlgW(pd);
}
#else
inline BOOL PrintDlg(LPPRINTDLG pd) {
    return PrintDlgA(pd);
}
#endif
// The reason the calling thread's last common dialog failed (0 for a cancel).
DWORD CommDlgExtendedError();
