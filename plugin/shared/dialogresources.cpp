/*
 * Builds the shared dialogs and the hand cursor as plain data. Small helpers (Text, CheckBox,
 * Edit, Button) turn a position and an id into a control entry, Dialog supplies the common frame
 * and font, and one function per dialog puts the list together. Positions and sizes are in dialog
 * units, which scale with the font, so changing the font resizes everything. The order of a
 * control list is also the tab order. SharedDialogs and SharedCursors build fresh tables at each
 * call.
 */
#include "dialogresources.h"

#include "resource.h"

#include "commctrl.h"
#include "windows.h"

#include <iterator>

namespace {

using winres::DialogControl;
using winres::IDC_STATIC;

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

// Labels share IDC_STATIC and so cannot be told apart by id; a text that code has to find or
// change needs an id of its own.
DialogControl Text(const char16_t* text, short x, short y, short cx, short cy,
                   UINT id = IDC_STATIC) {
    return {id, u"Static", text, Child | SS_LEFT, 0, x, y, cx, cy};
}

DialogControl CheckBox(UINT id, const char16_t* text, short x, short y, short cx, short cy) {
    return {id, u"Button", text, Child | WS_TABSTOP | BS_AUTOCHECKBOX, 0, x, y, cx, cy};
}

// A read-only field stays a tab stop, so its text can still be selected and copied. The height is
// fixed at 14.
DialogControl Edit(UINT id, bool readOnly, short x, short y, short cx = 130) {
    return {id,  u"Edit",
            u"", Child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | (readOnly ? ES_READONLY : 0),
            0,   x,
            y,   cx,
            14};
}

// Enter presses the default button, so a dialog should have one at most.
DialogControl Button(UINT id, const char16_t* text, bool isDefault, short x, short y,
                     short cx = 50) {
    return {
        id, u"Button", text, Child | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
        0,  x,         y,    cx,
        14};
}

// A dialog of the module: modal frame, caption and system menu, "MS Sans Serif" 8 pt.
winres::DialogTemplate Dialog(UINT id, const char16_t* title, short cx, short cy) {
    winres::DialogTemplate d;
    d.id = id;
    d.title = title;
    d.fontFace = u"MS Sans Serif";
    d.fontPointSize = 8;
    // DS_SETFONT makes the template's font face and size count; without it the dialog would use
    // the system font and other base units.
    d.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    d.cx = cx;
    d.cy = cy;
    return d;
}

winres::DialogTemplate MoveDrawing() {
    winres::DialogTemplate d =
        Dialog(IDD_MOVE_DRAWING, u"Ganze Zeichnung verschieben und drehen", 297, 204);
    // Each of the three rows is a check box, a read-only field for the picked point and an
    // editable field for the target. The fields are 130 wide, so the first ends at 150 and the
    // second starts at 160.
    d.controls = {
        Text(u"Picken Sie Punkte in der Zeichnung und  geben Sie die Koordinaten ein wohin diese "
             u"Punkte transformiert werden sollen. ",
             10, 5, 285, 20),
        Text(u"Ist-Kooridnaten Zeichnungspunkt", 20, 30, 106, 8),
        Text(u"Soll- Koordinaten", 160, 30, 54, 8),
        CheckBox(IDC_USE_1, u"", 10, 44, 10, 8),
        Edit(IDC_PICKED_1, true, 20, 41),
        Edit(IDC_TARGET_1, false, 160, 41),
        CheckBox(IDC_USE_2, u"", 10, 63, 10, 8),
        Edit(IDC_PICKED_2, true, 20, 60),
        Edit(IDC_TARGET_2, false, 160, 60),
        CheckBox(IDC_USE_3, u"", 10, 83, 10, 8),
        Edit(IDC_PICKED_3, true, 20, 81),
        Edit(IDC_TARGET_3, false, 160, 81),
        CheckBox(IDC_SCALE,
                 u"Zeichnung skalieren falls Sollkoordinaten  einen Maßstabsfaktor ergeben.", 10,
                 105, 280, 10),
        {IDC_STATIC, u"Static", u"", Child | SS_SUNKEN, 0, 10, 120, 275, 1},
        Text(u"Transformation die durchgeführt werden wird:", 10, 125, 150, 8),
        Text(u"Static", 10, 140, 280, 40, IDC_DESCRIPTION),
        Button(IDCANCEL, u"Abbrechen", false, 190, 185),
        Button(IDOK, u"OK", true, 245, 185),
    };
    return d;
}

winres::DialogTemplate PickPoints() {
    winres::DialogTemplate d = Dialog(IDD_PICK_POINTS, u"Punkte erfassen", 347, 219);
    // With LVS_OWNERDATA the list stores no items: it knows only their number and asks its parent
    // for each text it draws. The name field starts at 85 and is 40 wide, so the spin at 125
    // touches its right edge.
    d.controls = {
        {IDC_POINT_LIST, WC_LISTVIEWW, u"",
         Child | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA, 0, 5, 10, 335, 180},
        Text(u"Nächste Punktnummer:", 5, 201, 75, 8),
        Edit(IDC_POINT_NAME, false, 85, 200, 40),
        {IDC_NAME_SPIN, UPDOWN_CLASSW, u"", Child | UDS_ARROWKEYS, 0, 125, 200, 10, 14},
        Button(IDC_SAVE_AS, u"Speichern als...", false, 200, 200, 65),
        Button(IDOK, u"OK", true, 290, 200),
    };
    return d;
}

winres::DialogTemplate NewVersion() {
    winres::DialogTemplate d = Dialog(IDD_NEW_VERSION, u"ROVA plankit", 222, 64);
    d.controls = {
        Text(u"Eine aktuellere Version ist verfügbar. Klicken Sie auf den Link um diese "
             u"herunterzuladen.",
             5, 5, 205, 15),
        Text(u"", 5, 30, 210, 8, IDC_DOWNLOAD_LINK),
        Button(IDOK, u"OK", true, 170, 50),
    };
    return d;
}

// A pointing hand: '#' black, '.' white, the rest shows what lies below. The hot spot is the
// tip of the finger.
winres::CursorResource HandCursor() {
    static const char* const kPicture[] = {
        "     ##",          "    #..#",         "    #..#",         "    #..#",
        "    #..###",       "    #..#..###",    "    #..#..#..##",  " ## #..#..#..#.#",
        "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
        "  #...........#",  "   #..........#",  "   #.........#",   "    #........#",
        "    ##########",
    };
    // One bit per pixel: 4 bytes a row and 128 bytes a mask. The picture must stay within 32 x 32,
    // since the loop checks no bounds and a longer row would run into the next one.
    constexpr int kSize = 32, kRowBytes = kSize / 8;
    winres::CursorResource cursor{IDC_HAND_CURSOR, kSize, kSize, 5, 0, {}, {}};
    // AND 1 with XOR 0 leaves the screen as it is, so the cursor starts fully transparent and only
    // drawn pixels change it.
    cursor.andMask.assign(kSize * kRowBytes, 0xFF);
    cursor.xorMask.assign(kSize * kRowBytes, 0x00);
    for (int y = 0; y < static_cast<int>(std::size(kPicture)); ++y) {
        // Stops at the end of the string, so rows may differ in length and the rest of each stays
        // transparent.
        for (int x = 0; kPicture[y][x]; ++x) {
            const char c = kPicture[y][x];
            if (c != '#' && c != '.') continue;
            const size_t byte = static_cast<size_t>(y * kRowBytes + x / 8);
            // The leftmost pixel is the highest bit. For x = 9, y = 7 the byte is 7 * 4 + 1 = 29
            // and the bit 0x40.
            const auto bit = static_cast<BYTE>(0x80 >> (x % 8));
            // Clearing the AND bit makes the pixel opaque: black while the XOR bit is 0, white
            // once the next line sets it.
            cursor.andMask[byte] = static_cast<BYTE>(cursor.andMask[byte] & ~bit);
            if (c == '.') cursor.xorMask[byte] = static_cast<BYTE>(cursor.xorMask[byte] | bit);
        }
    }
    return cursor;
}

} // namespace

std::vector<winres::DialogTemplate> SharedDialogs() {
    return {MoveDrawing(), PickPoints(), NewVersion()};
}

std::vector<winres::CursorResource> SharedCursors() {
    return {HandCursor()};
}
