// Logical palettes: GDI objects of their entries, selected into device contexts and realized
// as on a palette device that takes every entry.
#include "gdiimpl.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Keeps palette entries as immutable, shared payloads of GDI objects and counts how often palettes
// are realized. CreatePalette wraps a copy of the caller's entries, SelectPalette swaps the handle
// in a device context, and RealizePalette looks the payload up again through that context. The
// counter is shared by the whole process and read through winseam.
class PaletteData : public winimpl::GdiPayload {
public:
    explicit PaletteData(std::vector<PALETTEENTRY> entries) : m_entries(std::move(entries)) {}
    int Describe(int size, void* buffer) const override {
        // A null buffer asks for the size needed. What is described is the entry count, not the
        // entries: a palette of 256 writes the number 256 and returns 2.
        if (!buffer) return sizeof(WORD);
        if (size < static_cast<int>(sizeof(WORD))) return 0;
        const WORD count = static_cast<WORD>(m_entries.size());
        std::memcpy(buffer, &count, sizeof count);
        return sizeof(WORD);
    }
    size_t Entries() const { return m_entries.size(); }

private:
    std::vector<PALETTEENTRY> m_entries;
};

std::atomic<int> g_realizations{0};

} // namespace

namespace winimpl {

// The twenty static colours of the system palette.
std::shared_ptr<const GdiPayload> DefaultPaletteData() {
    // Built on the first call and shared by later ones, which is sound because the payload is
    // const.
    static const auto data = std::make_shared<const PaletteData>(std::vector<PALETTEENTRY>{
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
        {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
        {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
        {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
        {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}});
    return data;
}

} // namespace winimpl

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palNumEntries == 0) return nullptr;
    // The entries are copied out, so the caller may free its LOGPALETTE afterwards.
    std::vector<PALETTEENTRY> entries(palette->palPalEntry,
                                      palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(
        winimpl::NewGdiObject(OBJ_PAL, std::make_shared<const PaletteData>(std::move(entries))));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    return winimpl::SwapPalette(dc, palette);
}

UINT RealizePalette(HDC dc) {
    const auto data = std::dynamic_pointer_cast<const PaletteData>(
        winimpl::GdiPayloadOf(winimpl::SelectedPalette(dc), OBJ_PAL));
    // With no palette payload behind the context, the call fails before the counter moves.
    if (!data) return GDI_ERROR;
    ++g_realizations;
    // Reports the full entry count on repeated calls too, so a palette of 20 gives 20 each time.
    return static_cast<UINT>(data->Entries());
}

namespace winseam {

int PaletteRealizations() {
    return g_realizations;
}

} // namespace winseam
