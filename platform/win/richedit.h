// The rich-edit control ("RichEdit20W", "RichEdit20A"; CRichEditCtrl in
// afxcmn.h): a multi-line text in one character format, laid out by the
// layer's one text-metrics rule (wingdi.h). What it answers beyond a window's
// text (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH):
// - WM_SETFONT makes the font the character format (its height taken in
//   screen pixels, 96 per inch);
// - EM_SETCHARFORMAT (SCF_DEFAULT, SCF_ALL or SCF_SELECTION alike: the
//   control has one format) takes the fields its mask names from a
//   CHARFORMATW or CHARFORMATA, told apart by cbSize; FALSE for another size;
//   EM_GETCHARFORMAT gives them all;
// - EM_FORMATRANGE lays out the characters chrg.cpMin to chrg.cpMax (-1: to
//   the end) in rc (twips, converted to device units by hdc's LOGPIXELSX and
//   LOGPIXELSY): lines broken after blanks, before a line break (CR, LF or CR
//   LF, which ends its line) and within a word that is wider than the line
//   (every line holds at least one character); as many lines as fit in rc's
//   height. With wParam TRUE it draws them into hdc (DrawText, DT_SINGLELINE
//   | DT_NOPREFIX, each line clipped to its width, in the format's font, the
//   context's colours). rc.bottom becomes the bottom of the last line laid
//   out; the result is the index of the first character not laid out. A null
//   lParam gives 0 (there is nothing kept to free); so does a record with a
//   dead device context, which changes nothing.
// Indices count UTF-16 units for a wide caller and bytes of the UTF-8 text
// for an 8-bit one (SendMessageA converts).
// Not here: editing, selections, paragraph formats, several character
// formats in one text, colours of the format, RTF streams, OLE objects,
// scrolling and painting on the screen.
#pragma once

#include "windows.h"

constexpr char16_t RICHEDIT_CLASSW[] = u"RichEdit20W";
constexpr char RICHEDIT_CLASSA[] = "RichEdit20A";

constexpr UINT EM_FORMATRANGE = WM_USER + 57;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;

constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

// A character format; yHeight in twips.
template <class Char> struct CharFormatT {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    Char szFaceName[LF_FACESIZE];
};
typedef CharFormatT<WCHAR> CHARFORMATW;
typedef CharFormatT<CHAR> CHARFORMATA;
#if defined(UNICODE)
typedef CHARFORMATW CHARFORMAT;
#else
typedef CHARFORMATA CHARFORMAT;
#endif

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

struct FORMATRANGE {
    HDC hdc;
    HDC hdcTarget;
    RECT rc;
    RECT rcPage;
    CHARRANGE chrg;
};
