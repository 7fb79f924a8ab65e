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

} // namespace winimpl
