/*
 * These tests build DIBs in memory, turn them into bitmaps through CreateDIBitmap and compare the
 * pixels read back by winseam::BitmapPixels with colours worked out by hand. Others check the
 * screen's device context and the life of a palette that is selected, realized and selected back.
 * Dib keeps header, table and bits in one block, while Screen holds a context for a scope and
 * releases it at the end. Objects are deleted within the tests, and a palette must be out of its
 * context before its deletion can succeed.
 */
#include "livecounts.h"
#include "testdib.h"
#include "windows.h"
#include "winseam_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Dibs = LiveObjectsTest;

// A DIB in memory as a file or an icon holds it: the header, the colour table and the bits.
struct Dib {
    // Info(), Header() and Bits() point into this block, so they hold only while the Dib lives and
    // the vector is not resized.
    std::vector<BYTE> bytes;
    // An offset rather than a pointer, so that a copied Dib finds the bits in its own block.
    size_t bitsOffset = 0;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
    const BITMAPINFOHEADER* Header() const { return &Info()->bmiHeader; }
    const BYTE* Bits() const { return bytes.data() + bitsOffset; }
};

Dib MakeDib(LONG width, LONG height, WORD depth, const std::vector<RGBQUAD>& table,
            const std::vector<BYTE>& bits, DWORD used = 0) {
    Dib dib;
    dib.bytes = DibBytes(DibHeader(width, height, depth, used), table, bits);
    // The bits come last in the block, so their start is the total size less their own, however
    // long the header and table are.
    dib.bitsOffset = dib.bytes.size() - bits.size();
    return dib;
}

// The screen's device context for the test's lifetime.
class Screen {
public:
    Screen() : m_dc(GetDC(nullptr)) {}
    // Releasing in the destructor also covers a test that a failed ASSERT leaves early.
    ~Screen() { ReleaseDC(nullptr, m_dc); }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
};

// An RGBQUAD lists blue first, then green, red and a reserved byte, so blue is the one that begins
// with 255.
const RGBQUAD kBlue{255, 0, 0, 0}, kGreen{0, 255, 0, 0}, kRed{0, 0, 255, 0},
    kWhite{255, 255, 255, 0};

TEST_F(Dibs, TheScreenIsAContextOfItsOwnWithTheScreensSize) {
    // The count is taken first and later ones are compared with it, so contexts that are already
    // live do not matter.
    const int dcs = winseam::GdiCountsNow().liveDCs;
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(winseam::GdiCountsNow().liveDCs, dcs + 1);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
    RECT clip{};
    EXPECT_EQ(GetClipBox(screen, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 1280);
    EXPECT_EQ(clip.bottom, 1024);
    EXPECT_EQ(WindowFromDC(screen), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(winseam::GdiCountsNow().liveDCs, dcs);
}

// Every depth and both row orders: the pixels are the colours of the bits, rows from the top.
TEST_F(Dibs, ABitmapFromADibHasItsPixels) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255),
                   white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // The expected pixels start with the top row, though most cases store the bottom row first. In
    // the 1-bit case 0xA0 is 1010 0000, so the bottom row is white, red, white; 0x40 is 0100 0000,
    // so the top row is red, white, red. In the first 8-bit case only two colours are declared
    // used, so index 2 comes out black.
    const struct {
        const char* what;
        Dib dib;
        std::vector<COLORREF> pixels; // 3 x 2, rows from the top
    } cases[] = {
        // Each row padded to four bytes; the bottom row first.
        {"1 bit",
         MakeDib(3, 2, 1, {kRed, kWhite}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
         {red, white, red, white, red, white}},
        {"4 bits",
         MakeDib(3, 2, 4, {kRed, kGreen, kBlue}, {0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0}),
         {blue, green, red, red, green, blue}},
        {"8 bits, an index beyond the used colours black",
         MakeDib(3, 2, 8, {kRed, kGreen}, {0, 1, 2, 0, 1, 1, 0, 0}, 2),
         {green, green, red, red, green, black}},
        {"8 bits, top down",
         MakeDib(3, -2, 8, {kRed, kGreen, kBlue}, {0, 1, 2, 0, 2, 2, 2, 0}),
         {red, green, blue, blue, blue, blue}},
        {"16 bits",
         MakeDib(3, 2, 16, {},
                 {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0}),
         {white, black, black, red, green, blue}},
        {"24 bits",
         MakeDib(3, 2, 24, {}, {255, 0, 0, 0,   255, 0,   0, 0, 255, 0, 0, 0,
                                0,   0, 0, 255, 255, 255, 0, 0, 0,   0, 0, 0}),
         {black, white, black, blue, green, red}},
        {"32 bits",
         MakeDib(3, 2, 32, {}, {0,   0,   255, 0, 0, 0, 255, 0, 0, 0,   255, 0,
                                255, 255, 255, 0, 0, 0, 0,   0, 0, 255, 0,   0}),
         {white, black, green, red, red, red}},
    };
    Screen screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HBITMAP bitmap = CreateDIBitmap(screen.Dc(), c.dib.Header(), CBM_INIT, c.dib.Bits(),
                                        c.dib.Info(), DIB_RGB_COLORS);
        // The checks below need a real handle, so a failure here ends the test instead of going on
        // to the next case.
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
        EXPECT_EQ(winseam::BitmapPixels(bitmap), c.pixels);
        BITMAP info{};
        EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, 3);
        EXPECT_EQ(info.bmHeight, 2);
        // The bitmap has the device's depth, not the depth of the DIB it came from.
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST_F(Dibs, WhatABitmapCannotBeMadeFromGivesNone) {
    // Two pixels of 8 bits fill two bytes, padded to four, so two rows take eight bytes. This DIB
    // is accepted as it stands, so each case below is refused for the one thing it alters.
    const Dib sound = MakeDib(2, 2, 8, {kRed}, {0, 0, 0, 0, 0, 0, 0, 0});
    // Works on a copy, leaving `sound` as it was for the other cases. The header opens the block,
    // so it can be changed in place.
    const auto changed = [&sound](auto change) {
        Dib dib = sound;
        change(*reinterpret_cast<BITMAPINFOHEADER*>(dib.bytes.data()));
        return dib;
    };
    const struct {
        const char* what;
        Dib dib;
        UINT usage;
        bool withBits;
        bool liveDc;
    } cases[] = {
        {"no width", changed([](BITMAPINFOHEADER& h) { h.biWidth = 0; }), DIB_RGB_COLORS, true,
         true},
        {"no height", changed([](BITMAPINFOHEADER& h) { h.biHeight = 0; }), DIB_RGB_COLORS, true,
         true},
        {"a depth of 2 bits", changed([](BITMAPINFOHEADER& h) { h.biBitCount = 2; }),
         DIB_RGB_COLORS, true, true},
        {"run-length coded", changed([](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }),
         DIB_RGB_COLORS, true, true},
        {"palette indexes", sound, DIB_PAL_COLORS, true, true},
        {"no bits", sound, DIB_RGB_COLORS, false, true},
        {"a dead device context", sound, DIB_RGB_COLORS, true, false},
    };
    Screen screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 0x4 is used as a handle that names no device context.
        EXPECT_EQ(CreateDIBitmap(c.liveDc ? screen.Dc() : reinterpret_cast<HDC>(0x4),
                                 c.dib.Header(), CBM_INIT, c.withBits ? c.dib.Bits() : nullptr,
                                 c.dib.Info(), c.usage),
                  nullptr);
    }
    EXPECT_EQ(CreateDIBitmap(screen.Dc(), nullptr, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
    // 2^14 by 2^14 is 2^28 pixels, above the limit of 2^26. Without CBM_INIT no bits are needed,
    // so the size alone causes the refusal.
    const Dib huge = changed([](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 1 << 14; });
    // Cleared first, so that the error read afterwards must come from this call.
    SetLastError(0);
    EXPECT_EQ(CreateDIBitmap(screen.Dc(), huge.Header(), 0, nullptr, nullptr, DIB_RGB_COLORS),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // Without CBM_INIT the bitmap is black.
    HBITMAP black = CreateDIBitmap(screen.Dc(), sound.Header(), 0, nullptr, nullptr, 0);
    ASSERT_NE(black, nullptr);
    // Two by two pixels, each at the black that BitmapData starts with.
    EXPECT_EQ(winseam::BitmapPixels(black), std::vector<COLORREF>(4, RGB(0, 0, 0)));
    DeleteObject(black);
}

TEST_F(Dibs, APaletteIsSelectedRealizedAndSelectedBack) {
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    // A palette of no entries is refused, just as a null record is.
    LOGPALETTE none{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(&none), nullptr);
    // LOGPALETTE already has room for one entry, so three entries need space for two more.
    std::vector<BYTE> record(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(record.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 3;
    for (int i = 0; i < 3; ++i)
        logical->palPalEntry[i] = {static_cast<BYTE>(80 * i), 0, 0, 0};
    HPALETTE palette = CreatePalette(logical);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(GetObjectType(palette), OBJ_PAL);
    WORD entries = 0;
    // For a palette GetObject gives the number of entries as a WORD, not a structure.
    EXPECT_EQ(GetObject(palette, sizeof entries, &entries), static_cast<int>(sizeof entries));
    EXPECT_EQ(entries, 3);
    {
        // The inner scope releases the context before the palette is deleted at the end.
        Screen screen;
        const int realized = winseam::PaletteRealizations();
        // Selecting returns the palette that was selected before; it is kept to be put back below.
        HPALETTE old = SelectPalette(screen.Dc(), palette, FALSE);
        ASSERT_EQ(old, GetStockObject(DEFAULT_PALETTE));
        EXPECT_EQ(GetObject(old, sizeof entries, &entries), static_cast<int>(sizeof entries));
        EXPECT_EQ(entries, 20);
        EXPECT_EQ(RealizePalette(screen.Dc()), 3u);
        EXPECT_EQ(winseam::PaletteRealizations(), realized + 1);
        // The refused deletion must leave the palette usable, since it is deleted for good after
        // being selected out.
        EXPECT_FALSE(DeleteObject(palette)) << "selected into a live context";
        // A brush is no palette, so the call fails. That the next selection returns `palette`
        // shows the failed one changed nothing.
        EXPECT_EQ(SelectPalette(screen.Dc(),
                                reinterpret_cast<HPALETTE>(GetStockObject(WHITE_BRUSH)), FALSE),
                  nullptr);
        EXPECT_EQ(SelectPalette(screen.Dc(), old, FALSE), palette);
    }
    EXPECT_EQ(RealizePalette(reinterpret_cast<HDC>(0x4)), GDI_ERROR);
    EXPECT_TRUE(DeleteObject(palette));
}

} // namespace
