/*
 * Checks the size arithmetic for DIB headers, then the copy and the bitmap made from real bytes.
 * The first two tests need only headers; the later ones share a tiny DIB of two pixels whose
 * length, 52 bytes, is easy to cut short or extend. Bytes added behind it show where a copy ends,
 * and counters read before and after a call show that the screen's device context is given back.
 */
#include "dibtools.h"

#include "hostsession.h"
#include "testdib.h"
#include "winseam_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The session checks that no GDI object, device context or global memory outlives a test.
using Dibs = HostSession;

TEST_F(Dibs, TheColourTableHasWhatTheDepthAllows) {
    // A used count wins over the default but is capped by the depth: 300 becomes 256 at 8 bits,
    // 70000 becomes 65536 at 16. Without a count only 1, 4 and 8 bits have a table, so 2 and 24
    // bits give 0.
    const struct {
        WORD bits;
        DWORD used;
        uint64_t colours;
    } cases[] = {
        {1, 0, 2},
        {4, 0, 16},
        {8, 0, 256},
        {8, 3, 3},
        {8, 300, 256},
        {1, 5, 2},
        {4, 17, 16},
        {24, 0, 0},
        {24, 2, 2},
        {16, 70000, 65536},
        {32, 0xFFFFFFFF, 0xFFFFFFFF},
        {2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.used) + " used");
        const BITMAPINFOHEADER h = DibHeader(1, 1, c.bits, c.used);
        EXPECT_EQ(DibNumColors(&h), c.colours);
        // For the 32-bit case this is 17179869180, more than 32 bits can hold.
        EXPECT_EQ(DibPaletteSize(&h), 4 * c.colours);
    }
    EXPECT_EQ(DibNumColors(nullptr), 0u);
    EXPECT_EQ(DibPaletteSize(nullptr), 0u);
}

TEST_F(Dibs, TheSizeOfADibIsComputedWhenTheHeaderGivesNone) {
    // Takes the header by value, so `eight` itself stays as it is for the cases after.
    const auto changed = [](BITMAPINFOHEADER h, auto change) {
        change(h);
        return h;
    };
    // Three pixels of 8 bits fill a row of 4 bytes, two rows make 8; the full table of 256 colours
    // adds 1024 and the header 40.
    const BITMAPINFOHEADER eight = DibHeader(3, 2, 8);
    // The largest case has rows of 4 x (2^31 - 1) bytes, and 2^31 - 1 of them make 2^64 - 2^34 +
    // 4, which still fits with the header. A colour table of 2^34 - 4 bytes then pushes the sum
    // past 64 bits, while with a depth of 0xFFFF the image alone is already too large.
    const struct {
        const char* what;
        BITMAPINFOHEADER header;
        uint64_t size;
    } cases[] = {
        {"no image size", eight, 40 + 1024 + 8},
        {"top down", DibHeader(3, -2, 8), 40 + 1024 + 8},
        {"24 bits", DibHeader(3, 2, 24), 40 + 24},
        {"a larger image size", DibHeader(3, 2, 8, 0, 100), 40 + 1024 + 100},
        {"a smaller image size", DibHeader(3, 2, 8, 0, 7), 0},
        {"a larger header", changed(eight, [](auto& h) { h.biSize = 124; }), 124 + 1024 + 8},
        {"a header too small", changed(eight, [](auto& h) { h.biSize = 12; }), 0},
        {"no width", DibHeader(0, 2, 8), 0},
        {"a negative width", DibHeader(-3, 2, 8), 0},
        {"no height", DibHeader(3, 0, 8), 0},
        {"run-length coded with its size",
         changed(eight, [](auto& h) { h.biCompression = BI_RLE8, h.biSizeImage = 6; }),
         40 + 1024 + 6},
        {"run-length coded without", changed(eight, [](auto& h) { h.biCompression = BI_RLE8; }), 0},
        {"bit fields",
         changed(DibHeader(3, 2, 32), [](auto& h) { h.biCompression = BI_BITFIELDS; }), 0},
        {"no depth", DibHeader(3, 2, 0), 0},
        {"the largest of 32 bits", DibHeader(0x7FFFFFFF, 0x7FFFFFFF, 32), 0xFFFFFFFC00000004 + 40},
        {"beyond 64 bits", DibHeader(0x7FFFFFFF, 0x7FFFFFFF, 32, 0xFFFFFFFF), 0},
        {"a depth beyond 64 bits", DibHeader(0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DibSize(&c.header), c.size);
    }
    EXPECT_EQ(DibSize(nullptr), 0u);
}

// The DIB of a 2 x 1 bitmap of 8 bits: its bytes, then a few more.
std::vector<BYTE> TwoPixels(size_t more = 0) {
    // Two pixels take two bytes, and the row is padded to four. The first pixel has index 1 and
    // the second index 0, so mixing up the order of the table or of the pixels would show.
    std::vector<BYTE> bits(4 + more, 0xEE);
    bits[0] = 1;
    bits[1] = 0;
    // An RGBQUAD starts with blue: entry 0 is red and entry 1 blue, so the picture reads blue,
    // red.
    return DibBytes(DibHeader(2, 1, 8, 2), {{0, 0, 255, 0}, {255, 0, 0, 0}}, bits);
}

// Points into the vector, so it holds only while the vector lives and is not resized.
const BITMAPINFOHEADER* HeaderOf(const std::vector<BYTE>& bytes) {
    return reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
}

TEST_F(Dibs, ACopyHoldsTheDibAndNothingPastIt) {
    const std::vector<BYTE> dib = TwoPixels(16);
    HGLOBAL copy = CopyDib(HeaderOf(dib), dib.size());
    ASSERT_NE(copy, nullptr);
    // The vector has 68 bytes, the DIB 52: the size comes from the header, not from `available`.
    EXPECT_EQ(GlobalSize(copy), dib.size() - 16);
    void* bytes = GlobalLock(copy);
    // The handle of a movable block is not its address; only locking gives the pointer.
    EXPECT_NE(bytes, copy) << "movable";
    EXPECT_EQ(std::memcmp(bytes, dib.data(), dib.size() - 16), 0);
    GlobalUnlock(copy);
    GlobalFree(copy);

    // 51 bytes for a DIB of 52.
    EXPECT_EQ(CopyDib(HeaderOf(dib), dib.size() - 17), nullptr) << "a byte short";
    EXPECT_EQ(CopyDib(HeaderOf(dib), 39), nullptr) << "less than a header";
    EXPECT_EQ(CopyDib(nullptr, 100), nullptr);
    std::vector<BYTE> huge = TwoPixels();
    BITMAPINFOHEADER h = *HeaderOf(huge);
    // The header now claims 2^40 bytes of pixels in a block of 52, which has to be refused before
    // any allocation.
    h.biWidth = h.biHeight = 1 << 20;
    std::memcpy(huge.data(), &h, sizeof h);
    EXPECT_EQ(CopyDib(HeaderOf(huge), huge.size()), nullptr)
        << "no memory asked for what is not there";
}

TEST_F(Dibs, ABitmapIsMadeOnTheScreenWithThePaletteRealized) {
    const std::vector<BYTE> dib = TwoPixels();
    HGLOBAL memory = CopyDib(HeaderOf(dib), dib.size());
    ASSERT_NE(memory, nullptr);
    // `LOGPALETTE` already contains one entry, so two colours need room for one more.
    std::vector<BYTE> record(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(record.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 2;
    HPALETTE palette = CreatePalette(logical);
    for (const HPALETTE with : {HPALETTE(nullptr), palette}) {
        SCOPED_TRACE(with ? "with a palette" : "without");
        const int realized = winseam::PaletteRealizations();
        const int dcs = winseam::GdiCountsNow().liveDCs;
        HBITMAP bitmap = DibToBitmap(memory, with);
        ASSERT_NE(bitmap, nullptr);
        // The palette's entries are all zero, yet the colours are the same in both rounds: they
        // come from the DIB's own table.
        EXPECT_EQ(winseam::BitmapPixels(bitmap),
                  (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0)}));
        EXPECT_EQ(winseam::PaletteRealizations(), realized + (with ? 1 : 0));
        EXPECT_EQ(winseam::GdiCountsNow().liveDCs, dcs);
        DeleteObject(bitmap);
    }
    EXPECT_TRUE(DeleteObject(palette)) << "selected back out of the screen";
    GlobalFree(memory);
}

TEST_F(Dibs, NoBitmapIsMadeOfMemoryThatHoldsNoSoundDib) {
    EXPECT_EQ(DibToBitmap(nullptr, nullptr), nullptr);
    // A block shorter than the DIB its header claims.
    const std::vector<BYTE> dib = TwoPixels();
    // One byte less than the 52 the header asks for: the header is complete, and only the
    // comparison with the block's size refuses it.
    HGLOBAL shorter = GlobalAlloc(GHND, dib.size() - 1);
    std::memcpy(GlobalLock(shorter), dib.data(), dib.size() - 1);
    GlobalUnlock(shorter);
    EXPECT_EQ(DibToBitmap(shorter, nullptr), nullptr);
    GlobalFree(shorter);
    // Eight bytes do not hold a header, so the block is refused before any field is read.
    HGLOBAL tiny = GlobalAlloc(GHND, 8);
    EXPECT_EQ(DibToBitmap(tiny, nullptr), nullptr);
    GlobalFree(tiny);
    // A freed block cannot be locked.
    HGLOBAL freed = GlobalAlloc(GHND, dib.size());
    GlobalFree(freed);
    EXPECT_EQ(DibToBitmap(freed, nullptr), nullptr);
}

} // namespace
