// Device-independent bitmaps made into bitmap objects of the device's colour depth, which keep
// their pixels for tests to read.
#include "gdiimpl.h"
#include "winbase.h"
#include "winerror.h"
#include "winseam_drawing.h"

#include <cstring>
#include <vector>

namespace {

// No bitmap of more pixels is made: as on a machine without the memory for it.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// Payload of the bitmap objects made here. Whatever depth the source had, it holds one COLORREF
// per pixel, and pixel x of row y sits at index y * m_width + x.
class BitmapData : public winimpl::GdiPayload {
public:
    BitmapData(LONG width, LONG height) : m_width(width), m_height(height) {
        // Both factors are widened before the multiplication, so the product is not formed in
        // 32-bit LONG.
        m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), RGB(0, 0, 0));
    }
    // A null buffer asks for the size needed, and a buffer too small for a BITMAP gets 0 and is
    // left untouched.
    int Describe(int size, void* buffer) const override {
        if (!buffer) return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP))) return 0;
        // At 32 bits a pixel a row needs no padding, so its length in bytes is just the width
        // times 4.
        const BITMAP bitmap{0, m_width, m_height, m_width * 4, 1, 32, nullptr};
        std::memcpy(buffer, &bitmap, sizeof bitmap);
        return sizeof(BITMAP);
    }
    LONG m_width;
    LONG m_height;
    std::vector<COLORREF> m_pixels; // rows from the top
};

bool KnownDepth(WORD bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The colour of pixel x of a row of the bits.
COLORREF PixelOf(const BYTE* row, LONG x, WORD bits, const RGBQUAD* table, uint64_t colours) {
    // The leftmost pixel lies in the highest bits of its byte. For 4 bits and x = 1, bit is 4 and
    // shift is 8 - 4 - 4 = 0, which picks the low half of byte 0.
    if (bits <= 8) {
        const uint64_t bit = static_cast<uint64_t>(x) * bits;
        const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
        const unsigned index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
        // This check keeps the read inside the colour table when the bits hold an index past its
        // end.
        if (index >= colours) return RGB(0, 0, 0);
        return RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
    }
    if (bits == 16) {
        const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        // Five bits each of red, green and blue, scaled to eight.
        const auto scale = [](unsigned five) {
            // Repeating the top bits at the bottom makes the range reach both ends: 31 gives 248 |
            // 7 = 255, and 16 gives 128 | 4 = 132.
            return static_cast<BYTE>((five << 3) | (five >> 2));
        };
        return RGB(scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31));
    }
    // At 24 and 32 bits the bytes run blue, green, red; a fourth byte is ignored.
    const BYTE* p = row + static_cast<size_t>(x) * (bits / 8);
    return RGB(p[2], p[1], p[0]);
}

// Fills the pixels from the bits in the format of the header of `info`.
void Fill(BitmapData& bitmap, const BITMAPINFO& info, const BYTE* bits) {
    const BITMAPINFOHEADER& h = info.bmiHeader;
    const WORD depth = h.biBitCount;
    const uint64_t allowed = depth <= 8 ? (uint64_t(1) << depth) : 0;
    // A count of 0, or one not below the depth's maximum, means the full table: 256 colours at 8
    // bits. Above 8 bits the number is 0 and PixelOf never reads the table.
    const uint64_t colours = h.biClrUsed && h.biClrUsed < allowed ? h.biClrUsed : allowed;
    // The table is found through biSize, so a header longer than BITMAPINFOHEADER is stepped over
    // too.
    const auto* table =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&info) + h.biSize);
    // Rows are rounded up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, which take 12
    // bytes.
    const size_t stride = ((static_cast<size_t>(h.biWidth) * depth + 31) / 32) * 4;
    const bool topDown = h.biHeight < 0;
    for (LONG y = 0; y < bitmap.m_height; ++y) {
        // A positive height stores the bottom row first, so with two rows y = 0 reads stored row
        // 1.
        const LONG source = topDown ? y : bitmap.m_height - 1 - y;
        const BYTE* row = bits + static_cast<size_t>(source) * stride;
        for (LONG x = 0; x < bitmap.m_width; ++x)
            bitmap.m_pixels[static_cast<size_t>(y) * bitmap.m_width + x] =
                PixelOf(row, x, depth, table, colours);
    }
}

} // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || GetObjectType(dc) != OBJ_DC) return nullptr;
    const int64_t width = header->biWidth;
    // Widening comes before the negation because the lowest 32-bit height has no positive 32-bit
    // counterpart; the range check below then refuses it.
    const int64_t height = header->biHeight < 0 ? -int64_t(header->biHeight) : header->biHeight;
    if (width <= 0 || height <= 0 || height > INT32_MAX) return nullptr;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // `header` gives the size and `info` the format of the bits. Both must agree, the sign of the
    // height included, since Fill takes the row order and stride from `info` but the loop bounds
    // from the bitmap.
    if (init & CBM_INIT) {
        if (!bits || !info || usage != DIB_RGB_COLORS) return nullptr;
        const BITMAPINFOHEADER& format = info->bmiHeader;
        if (!KnownDepth(format.biBitCount) || format.biCompression != BI_RGB ||
            format.biWidth != header->biWidth || format.biHeight != header->biHeight)
            return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>(static_cast<LONG>(width), static_cast<LONG>(height));
    if (init & CBM_INIT) Fill(*bitmap, *info, static_cast<const BYTE*>(bits));
    return static_cast<HBITMAP>(winimpl::NewGdiObject(OBJ_BITMAP, std::move(bitmap)));
}

namespace winseam {

// The result is a copy, so it outlives the bitmap. It is empty when the lookup yields no
// BitmapData.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap) {
    const auto data =
        std::dynamic_pointer_cast<const BitmapData>(winimpl::GdiPayloadOf(bitmap, OBJ_BITMAP));
    return data ? data->m_pixels : std::vector<COLORREF>();
}

} // namespace winseam
