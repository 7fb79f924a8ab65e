// Device-independent bitmaps in memory: their colour table, their size, a copy in movable
// global memory and the bitmap object made from one on the screen.
//
// Every size is checked against the bytes there are, so that nothing is read past a DIB: a
// header of fewer than 40 bytes, a width or height of 0, a depth of 0 bits without compression,
// an image size smaller than its rows need, compressed bits without an image size, bit fields
// (BI_BITFIELDS: their masks are not counted), a size beyond 64 bits and a DIB longer than its
// memory are refused.
#pragma once

#include "windows.h"

#include <cstddef>
#include <cstdint>

// The colours of the colour table: the used-colour count when it is not 0, at most what the bit
// depth allows (2 to the depth); else 2, 16 or 256 for 1, 4 or 8 bits per pixel; else 0.
uint64_t DibNumColors(const BITMAPINFOHEADER* header);
// The colour table's size in bytes: DibNumColors x 4 (8, 64 and 1024 for 1, 4 and 8 bits).
uint64_t DibPaletteSize(const BITMAPINFOHEADER* header);
// The bytes of the whole DIB: header, colour table and image (computed from the width, height
// and depth when the header gives no image size and the bits are not compressed); 0 for a
// header that is none of a sound DIB (see above) and for null.
uint64_t DibSize(const BITMAPINFOHEADER* header);

// A bitmap of the DIB in the global memory on the screen's device context, with the palette
// (when given) selected and realized while it is made and the old one selected back; null for
// null memory, memory that cannot be locked, a DIB that is not sound or longer than the memory,
// and one the screen cannot make a bitmap of (see CreateDIBitmap).
HBITMAP DibToBitmap(HGLOBAL dib, HPALETTE palette);
// A copy of the DIB that starts at `header` in movable, zeroed global memory of DibSize bytes;
// null when `available`, the bytes there are from `header` on, are fewer than the DIB's, for a
// DIB that is not sound and when there is no memory.
HGLOBAL CopyDib(const BITMAPINFOHEADER* header, size_t available);
