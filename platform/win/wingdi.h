// GDI of the Windows stand-in: fonts, brushes and pens as records behind
// handles, stock objects, and device contexts that record what is drawn
// instead of drawing pixels (winseam_drawing.h gives the records of a window).
//
// Text metrics come from one rule, the same for every device:
// - the character height h of a font is -lfHeight for a negative height,
//   lfHeight * 5 / 6 (rounded) for a positive one (a cell height) and 11 for 0;
// - the cell height is h + h / 5, the descent h / 4, the ascent the rest, the
//   internal leading h / 5;
// - the average character width is (h + 1) / 2, one more for a weight of 600
//   or more; a fixed-pitch font (FIXED_PITCH) gives every character that width;
// - otherwise narrow characters (blank . , ; : ' ! | i j l t f I ( ) [ ]) are
//   half that, rounded up, wide ones (m w M W @ %) one and a half times,
//   rounded down, and every other character the average width;
// - a text is as wide as the sum of its characters (a surrogate pair is one
//   character) and as high as the cell height.
// The stock DEFAULT_GUI_FONT is "MS Shell Dlg" at height -11, which gives
// 6 x 13 pixels, the dialog base units.
// Deleting an object selected into a live device context is refused (FALSE);
// stock objects and system-colour brushes are never deleted. Objects are
// counted (winseam_drawing.h) so that tests find what leaks.
// The clip of a device context is a rectangle: its area at first (a window's
// client area), narrowed by IntersectClipRect and set anew (wider again) by
// SelectClipRgn with a rectangle region, always inside the first area; every
// record carries the clip it was drawn with.
// Drawing and measuring (the calls below, DrawText and FillRect of winuser.h)
// work in MM_TEXT only: under another mapping mode they fail and record
// nothing, so that no record is ever in logical units. Device-independent
// bitmaps become bitmap objects that keep their pixels (winseam_drawing.h
// reads them); palettes are selected and realized as on a palette device that
// takes every entry. GetDC(NULL) is the screen (1280 x 1024 pixels, true
// colour).
// Not here: drawing into bitmaps, regions other than rectangles, paths,
// mapping modes other than MM_TEXT and MM_TWIPS, world transforms, text
// alignment and fonts beyond the rule.
#pragma once

#include "windef.h"

constexpr int LF_FACESIZE = 32;
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
#if defined(UNICODE)
typedef LOGFONTW LOGFONT;
#else
typedef LOGFONTA LOGFONT;
#endif
typedef LOGFONT* LPLOGFONT;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICW TEXTMETRIC;
typedef TEXTMETRICW* LPTEXTMETRIC;

// Brushes and pens.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;
constexpr int DEFAULT_GUI_FONT = 17;
// Null for an index that is none of the above.
HGDIOBJ GetStockObject(int index);

constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
// The kind of a live object (0 for anything else).
DWORD GetObjectType(HGDIOBJ object);

// Objects. Creation gives null for a null record. GetObject copies the record
// (LOGFONT, LOGBRUSH or LOGPEN) into the buffer and returns its size; with a
// null buffer the size needed; 0 for a dead handle or a buffer too small.
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontIndirectA(const LOGFONTA* font);
inline HFONT CreateFontIndirect(const LOGFONTW* font) {
    return CreateFontIndirectW(font);
}
inline HFONT CreateFontIndirect(const LOGFONTA* font) {
    return CreateFontIndirectA(font);
}
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HPEN CreatePen(int style, int width, COLORREF colour);
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
#if defined(UNICODE)
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    return GetObjectW(object, size, buffer);
}
#else
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    return GetObjectA(object, size, buffer);
}
#endif
// FALSE for a dead handle and for an object selected into a live device
// context (it stays); TRUE, and nothing happens, for stock objects.
BOOL DeleteObject(HGDIOBJ object);

// Device contexts. A new one holds the stock SYSTEM_FONT, WHITE_BRUSH and
// BLACK_PEN, black text on an opaque white background. SelectObject returns
// the object selected before (null for a dead handle or an object that is no
// font, brush or pen). SaveDC returns the new depth (0 on failure);
// RestoreDC(-1) undoes the last save, a positive level returns to that depth.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// Mapping modes: MM_TEXT and MM_TWIPS (see "Mapping modes" below); SetMapMode
// gives 0 for any other.
constexpr int MM_TEXT = 1;
constexpr int MM_TWIPS = 6;
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Device capabilities: a screen has 96 pixels per inch, 1280 x 1024 pixels
// and 339 x 271 millimetres; the printer's are in its section below.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);

// Drawing, recorded. The counted forms take -1 nowhere: `count` characters.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
inline BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int count) {
    return TextOutW(dc, x, y, text, count);
}
inline BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    return TextOutA(dc, x, y, text, count);
}
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32W(dc, text, count, size);
}
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32A(dc, text, count, size);
}
BOOL GetTextMetricsW(HDC dc, LPTEXTMETRIC metrics);
inline BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics) {
    return GetTextMetricsW(dc, metrics);
}
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
int GetClipBox(HDC dc, LPRECT rect);
// Rectangle regions, GDI objects like the others (counted, DeleteObject frees
// them). SelectClipRgn makes a copy of the region (its rectangle within the
// context's first area) the clip, a null region the first area again; it
// returns NULLREGION or SIMPLEREGION, RGN_ERROR for a dead context or a handle
// that is no region.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(LPCRECT rect);
int GetRgnBox(HRGN region, LPRECT rect);
int SelectClipRgn(HDC dc, HRGN region);

// Mapping modes. Under MM_TWIPS a logical unit is 1/1440 inch and y grows
// upwards: the window extent is (1440, 1440), the viewport extent
// (LOGPIXELSX, -LOGPIXELSY), both origins 0; under MM_TEXT both extents are
// (1, 1). The conversions round as MulDiv does. Setting an extent changes
// nothing in these modes (as on Windows) and gives TRUE with the one before;
// every call gives FALSE for a dead context or a null pointer.
BOOL DPtoLP(HDC dc, LPPOINT points, int count);
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL GetViewportExtEx(HDC dc, LPSIZE size);
BOOL GetWindowExtEx(HDC dc, LPSIZE size);
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);

// Printing (winseam_printing.h has what tests and the host steer it by). The
// one printer, "PDF", prints A4 portrait at 600
// dots per inch (HORZRES 4961, VERTRES 7016, HORZSIZE 210, VERTSIZE 297,
// LOGPIXELSX and LOGPIXELSY 600) into PDF files: each document goes to
// "print-N.pdf" (the next free N, created exclusively, never through a
// symbolic link) in the print folder (the setting OV_PRINT_FOLDER, else the
// temporary folder), or to the DOCINFO's output file when it names one. The
// path is traced. A page's drawing is replayed into the file when the page
// ends, through cairo, each text clipped to its rectangle, in the fonts the
// machine has (fontconfig's match for the face).
constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMPAPER_A4 = 9;
constexpr WORD DM_SPECVERSION = 0x0401;
// A printer's settings. Only the device name and the copies are used: every
// document has one copy in its file, however many are asked for.
template <class Char> struct DeviceModeT {
    Char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    Char dmFormName[CCHFORMNAME];
};
typedef DeviceModeT<WCHAR> DEVMODEW;
typedef DeviceModeT<CHAR> DEVMODEA;
#if defined(UNICODE)
typedef DEVMODEW DEVMODE;
#else
typedef DEVMODEA DEVMODE;
#endif
typedef DEVMODE* LPDEVMODE;

// A printer device context for the device "PDF" (the driver and the port are
// not looked at); null for any other device, while there is no printer
// (winseam_printing.h) or for a device mode of another device.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode);
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
inline HDC CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode) {
    return CreateDCW(driver, device, output, mode);
}
inline HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode) {
    return CreateDCA(driver, device, output, mode);
}

// The document calls of a printer device context. Each gives a value above 0
// when it worked, SP_ERROR otherwise: for a context that is no printer's, a
// call out of order (StartDoc with a document open, a page call without one,
// StartPage with a page open, EndPage without one), a file that cannot be
// made, a page or a document that cannot be written (once a page failed, the
// document fails at its end too) and a failure that a test switched on.
// Drawing outside a page is not printed. AbortDoc ends the document without
// a file: what was written is removed. Deleting a context with a document
// open aborts it.
constexpr int SP_ERROR = -1;
struct DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;
    LPCWSTR lpszDatatype;
    DWORD fwType;
};
struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
    LPCSTR lpszDatatype;
    DWORD fwType;
};
#if defined(UNICODE)
typedef DOCINFOW DOCINFO;
#else
typedef DOCINFOA DOCINFO;
#endif
int StartDocW(HDC dc, const DOCINFOW* info);
int StartDocA(HDC dc, const DOCINFOA* info);
inline int StartDoc(HDC dc, const DOCINFOW* info) {
    return StartDocW(dc, info);
}
inline int StartDoc(HDC dc, const DOCINFOA* info) {
    return StartDocA(dc, info);
}
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int StartPage(HDC dc);
int EndPage(HDC dc);

// Device-independent bitmaps: a header, a colour table for 1, 4 and 8 bits per
// pixel (biClrUsed entries, all the depth allows when 0) and the bits, rows of
// whole DWORDs from the bottom up (top down for a negative height).
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;
// A bitmap object as GetObject gives it (bmBits is null: its pixels are the
// layer's).
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr DWORD CBM_INIT = 4;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
// A bitmap of the device's colour depth (32 bits) as large as the header says;
// with CBM_INIT its pixels are those of the bits in the format of `info`, else
// black. Null for a dead device context, a null header, a width or height of
// 0 or below -2^31 (LONG's), more than 2^26 pixels (ERROR_NOT_ENOUGH_MEMORY),
// and with CBM_INIT for null bits or info, a depth other than 1, 4, 8, 16, 24
// or 32 bits, a compression other than BI_RGB or a usage other than
// DIB_RGB_COLORS. A colour index beyond the colour table gives black.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Palettes: logical palettes as GDI objects, one selected into each device
// context (DEFAULT_PALETTE at first). SelectPalette returns the one selected
// before (null for a dead context or a handle that is no palette); a selected
// palette is not deleted. RealizePalette maps the selected palette's entries
// and returns their number (GDI_ERROR for a dead context). GetObject gives a
// palette's number of entries as a WORD.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
typedef LOGPALETTE* LPLOGPALETTE;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;
// Null for a null record or one of no entries.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
