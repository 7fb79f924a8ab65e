/*
 * Works out how many bytes a packed DIB needs from its header alone and compares that with the
 * bytes there are before anything behind the header is read. `DibSize` adds header, colour table
 * and image; `DibToBitmap` and `CopyDib` both go through it and give up when it returns 0. They
 * make sure first that a whole header is present, since `DibSize` reads all of it.
 */
#include "dibtools.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kNone = 0;

// The bytes of the image: its rows of whole DWORDs for bits that are not compressed; the
// header's image size, which must not be smaller, when it gives one. Bit fields have masks
// after the header that the colour table leaves out: not sound here. kNone also for a size
// beyond 64 bits.
uint64_t ImageSize(const BITMAPINFOHEADER& h) {
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biCompression == BI_BITFIELDS) return kNone;
    // Widened before the sign is changed: the lowest 32-bit height, -2^31, has no positive
    // counterpart in 32 bits.
    const uint64_t height = h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight;
    if (h.biCompression != BI_RGB) return h.biSizeImage;
    if (h.biBitCount == 0) return kNone;
    // Rounded up to whole DWORDs: 3 pixels of 8 bits are 24 bits, (24 + 31) / 32 = 1 DWORD, so 4
    // bytes.
    const uint64_t stride = (static_cast<uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    uint64_t rows = 0;
    if (__builtin_mul_overflow(stride, height, &rows)) return kNone;
    if (h.biSizeImage == 0) return rows;
    return h.biSizeImage < rows ? kNone : h.biSizeImage;
}

} // namespace

uint64_t DibNumColors(const BITMAPINFOHEADER* header) {
    if (!header) return 0;
    const WORD bits = header->biBitCount;
    // A shift by 64 or more is undefined, so depths from 32 on skip it; the 32-bit count cannot
    // exceed their limit anyway.
    const uint64_t allowed = bits >= 32 ? UINT64_MAX : uint64_t(1) << bits;
    if (header->biClrUsed != 0) return std::min<uint64_t>(header->biClrUsed, allowed);
    return bits == 1 || bits == 4 || bits == 8 ? allowed : 0;
}

uint64_t DibPaletteSize(const BITMAPINFOHEADER* header) {
    return DibNumColors(header) * sizeof(RGBQUAD);
}

uint64_t DibSize(const BITMAPINFOHEADER* header) {
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return kNone;
    const uint64_t image = ImageSize(*header);
    uint64_t size = 0;
    if (image == kNone || __builtin_add_overflow(header->biSize, DibPaletteSize(header), &size) ||
        __builtin_add_overflow(size, image, &size))
        return kNone;
    return size;
}

HBITMAP DibToBitmap(HGLOBAL dib, HPALETTE palette) {
    if (!dib) return nullptr;
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    if (!bytes) return nullptr;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    // The block's length is tested first, as a shorter one has no complete header for `DibSize` to
    // read.
    const uint64_t size = GlobalSize(dib) >= sizeof(BITMAPINFOHEADER) ? DibSize(header) : kNone;
    HBITMAP bitmap = nullptr;
    if (size != kNone && size <= GlobalSize(dib)) {
        HDC screen = GetDC(nullptr);
        HPALETTE old = palette ? SelectPalette(screen, palette, FALSE) : nullptr;
        // `old` is null without a palette and also when selecting it fails; there is then nothing
        // to realize or to put back.
        if (old) RealizePalette(screen);
        bitmap = CreateDIBitmap(screen, header, CBM_INIT,
                                bytes + header->biSize + DibPaletteSize(header),
                                reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
        // Done before the device context is released, so the caller's palette does not stay
        // selected in it and can be deleted.
        if (old) SelectPalette(screen, old, FALSE);
        ReleaseDC(nullptr, screen);
    }
    GlobalUnlock(dib);
    return bitmap;
}

HGLOBAL CopyDib(const BITMAPINFOHEADER* header, size_t available) {
    if (!header || available < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, header, sizeof h);
    const uint64_t size = DibSize(&h);
    // Comes before the allocation, so a header that claims a huge image costs no memory. It also
    // makes the casts to `size_t` below lossless.
    if (size == kNone || size > available) return nullptr;
    HGLOBAL copy = GlobalAlloc(GHND, static_cast<size_t>(size));
    void* target = copy ? GlobalLock(copy) : nullptr;
    if (!target) {
        if (copy) GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(target, header, static_cast<size_t>(size));
    GlobalUnlock(copy);
    return copy;
}
