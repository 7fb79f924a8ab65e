// Test helper: device-independent bitmaps as a file or a block's icon holds them: a header of
// BI_RGB bits, and the bytes of the header, its colour table and its bits one after the other.
#pragma once

#include "windows.h"

#include <cstring>
#include <vector>

inline BITMAPINFOHEADER DibHeader(LONG width, LONG height, WORD bits, DWORD used = 0,
                                  DWORD image = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = BI_RGB;
    h.biSizeImage = image;
    h.biClrUsed = used;
    return h;
}

inline std::vector<BYTE> DibBytes(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& table,
                                  const std::vector<BYTE>& bits) {
    const size_t tableSize = table.size() * sizeof(RGBQUAD);
    std::vector<BYTE> bytes(sizeof header + tableSize + bits.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!table.empty()) std::memcpy(bytes.data() + sizeof header, table.data(), tableSize);
    if (!bits.empty())
        std::memcpy(bytes.data() + sizeof header + tableSize, bits.data(), bits.size());
    return bytes;
}
