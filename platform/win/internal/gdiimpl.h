// Inside the window layer: device contexts and what they record. A device
// context draws into a sink; the window sink keeps the records of each window
// for winseam_drawing.h, and later devices (printers) bring sinks of their own.
#pragma once

#include "wingdi.h"
#include "winseam_drawing.h"

#include <memory>

namespace winimpl {

class DrawSink {
public:
    virtual ~DrawSink() = default;
    virtual void Record(const winseam::DrawRecord& record) = 0;
};

// A device's size in pixels and millimetres and its resolution; the screen's by default.
struct DeviceCaps {
    int horzRes = 1280;
    int vertRes = 1024;
    int horzSize = 339;
    int vertSize = 271;
    int logPixelsX = 96;
    int logPixelsY = 96;
};

// A device context drawing into `sink` (null: nowhere), with the clip box
// `clip` in its coordinates and its origin moved by `origin`.
HDC CreateRecordingDC(std::shared_ptr<DrawSink> sink, const DeviceCaps& caps, RECT clip);
// A device context of a window's client area (records land with the window).
HDC CreateWindowDC(HWND window);
// The sink and the capabilities of a live device context (null and the screen's otherwise).
std::shared_ptr<DrawSink> SinkOf(HDC dc);
DeviceCaps CapsOf(HDC dc);

// The font metrics of the rule in wingdi.h.
struct FontMetrics {
    int charHeight;
    int height;
    int ascent;
    int descent;
    int internalLeading;
    int averageWidth;
    int maxWidth;
    bool fixedPitch;
};
FontMetrics MetricsOf(const LOGFONTW& font);
int CharWidth(const FontMetrics& metrics, char32_t ch);
int TextWidth(const FontMetrics& metrics, std::u16string_view text);
// The font record behind a handle; the stock SYSTEM_FONT's for anything else.
LOGFONTW FontRecord(HFONT font);
// A solid brush owned by the system: never counted, never deleted.
HBRUSH CreateSystemBrush(COLORREF colour);
// Called with each GDI object or device context that is deleted (the MFC
// layer drops its wrapper of it).
using GdiDeleteHook = void (*)(void* handle);
void SetGdiDeleteHook(GdiDeleteHook hook);
// Forgets the records of a destroyed window.
void ForgetDrawing(HWND window);

// Forgets the cursors loaded from a module whose resources are unregistered.
void ForgetCursorsOf(HINSTANCE module);

// The GDI objects whose kinds live in files of their own (bitmaps, palettes):
// their data, which GetObject describes into a caller's buffer (the size
// needed for a null buffer, 0 for one too small).
class GdiPayload {
public:
    virtual ~GdiPayload() = default;
    virtual int Describe(int size, void* buffer) const = 0;
};
// A new counted object of the kind with its data.
HGDIOBJ NewGdiObject(DWORD type, std::shared_ptr<const GdiPayload> payload);
// The data of a live object of that kind; null for any other handle.
std::shared_ptr<const GdiPayload> GdiPayloadOf(HGDIOBJ object, DWORD type);
// Selects the palette into the device context and returns the one selected
// before; null, with nothing changed, for a dead context or a handle that is no
// palette.
HPALETTE SwapPalette(HDC dc, HPALETTE palette);
// The palette selected into the device context; null for a dead one.
HPALETTE SelectedPalette(HDC dc);
// The data of the stock DEFAULT_PALETTE (palette.cpp).
std::shared_ptr<const GdiPayload> DefaultPaletteData();

} // namespace winimpl
