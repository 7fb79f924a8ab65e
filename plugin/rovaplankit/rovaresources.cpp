#include "rovaresources.h"

#include "dialogresources.h"
#include "ovcontrolsresources.h"
#include "resource.h"

#include <iterator>

namespace {

// The toolbar's two button images side by side, 15 x 15 pixels each, in the 16 colours of the
// bitmap's palette: '.' the button face, '#' black, 'b' blue, 'r' red, 'w' white.
constexpr int kButton = 15, kButtons = 2;
// clang-format off
const char* const kImages[kButton] = {
    // transform the drawing, pick points
    "..............." ".......#.......",
    "..........rrrrr" ".......#.......",
    "...........rrrr" ".......#....r..",
    "..........r.rrr" ".......#...rrr.",
    ".........r...rr" ".......#....r..",
    "........r.....r" "...............",
    ".......r......." "...............",
    "bbbbbbb........" "######.w.######",
    "bwwwwwb........" "...............",
    "bwwwwwb........" "...............",
    "bwwwwwb........" "..r............",
    "bwwwwwb........" ".rrr...#.......",
    "bwwwwwb........" "..r....#.......",
    "bbbbbbb........" ".......#.......",
    "..............." ".......#.......",
};
// clang-format on

// The standard 16 colours (0x00RRGGBB), and the index of each picture character among them.
const DWORD kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                            0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                            0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

BYTE ColourIndex(char c) {
    switch (c) {
    case '#':
        return 0;
    case 'r':
        return 9;
    case 'b':
        return 12;
    case 'w':
        return 15;
    default:
        return 7; // the button face
    }
}

// 4 bits per pixel, the left pixel of a byte in its high half, rows from the top padded to 32
// bits.
winres::BitmapResource ToolbarBitmap() {
    constexpr int kWidth = kButton * kButtons;
    constexpr size_t kStride = ((kWidth * 4 + 31) / 32) * 4;
    winres::BitmapResource bitmap{IDR_ROVA_TOOLBAR,
                                  kWidth,
                                  kButton,
                                  4,
                                  std::vector<DWORD>(std::begin(kPalette), std::end(kPalette)),
                                  std::vector<BYTE>(kStride * kButton, 0)};
    for (int y = 0; y < kButton; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const char c = kImages[y][x];
            const BYTE index = ColourIndex(c);
            BYTE& byte = bitmap.pixels[static_cast<size_t>(y) * kStride + x / 2];
            byte = static_cast<BYTE>(x % 2 ? (byte | index) : (byte | (index << 4)));
        }
    }
    return bitmap;
}

} // namespace

winres::ModuleResources RovaPlankitResources() {
    winres::ModuleResources resources;
    resources.dialogs = SharedDialogs();
    resources.cursors = SharedCursors();
    resources.menus = ControlsMenus();
    resources.strings = ControlsStrings();
    resources.strings.insert(
        resources.strings.end(),
        {
            {ID_ROVA_COORDDEF, u"Zeichnung transformieren\nZeichnung transformieren"},
            {ID_ROVA_PTPICK, u"Punkte selektieren\nPunkte selektieren"},
        });
    resources.toolbars = {
        {IDR_ROVA_TOOLBAR, 1, kButton, kButton, {ID_ROVA_COORDDEF, ID_ROVA_PTPICK}}};
    resources.bitmaps = {ToolbarBitmap()};
    return resources;
}
