// Pages of drawing records replayed into a PDF file through cairo. Positions and sizes are the
// layer's own (its metrics rule): a text starts where the record says, is as wide as the rule
// measures it (the machine's font, at the rule's character height, stretched or narrowed to
// that width) and is clipped to its rectangle and the context's clip. The paper is white, so an
// opaque white background draws nothing. Not drawn on paper: focus rectangles and frame controls,
// underlines and strike-outs.
#include "winprinter.h"
#include "wintext.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

namespace winimpl {

struct PdfWriter::State {
    int fd = -1;
    int writeError = 0;
    DeviceCaps caps;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::map<std::tuple<std::string, bool, bool>, cairo_font_face_t*> faces;
};

namespace {

using winseam::DrawCall;
using winseam::DrawRecord;

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
    auto* s = static_cast<PdfWriter::State*>(closure);
    while (length > 0) {
        const ssize_t n = write(s->fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            s->writeError = n < 0 ? errno : ENOSPC;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
}

bool White(COLORREF c) {
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

FontMetrics MetricsOfValue(const winseam::FontValue& f) {
    LOGFONTW font{};
    font.lfHeight = f.height;
    font.lfWeight = f.weight;
    font.lfPitchAndFamily = f.pitchAndFamily;
    return MetricsOf(font);
}

cairo_font_face_t* FaceOf(PdfWriter::State& s, const winseam::FontValue& f) {
    const bool bold = f.weight >= FW_SEMIBOLD;
    auto key = std::make_tuple(f.face, bold, f.italic);
    cairo_font_face_t*& face = s.faces[key];
    if (!face)
        face =
            cairo_toy_font_face_create(f.face.empty() ? "sans-serif" : f.face.c_str(),
                                       f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                       bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    return face;
}

// A text whose box (top left at x, y) the rule measures, clipped to `clip`. The machine's font
// is stretched or narrowed to the rule's width, by a factor rounded to 1/1024 (a text of 4,000
// pixels ends within 2 of its place) so that few scaled fonts serve all texts from cairo's
// glyph caches.
void Text(PdfWriter::State& s, const DrawRecord& r, int x, int y, const RECT& clip) {
    if (r.text.empty()) return;
    cairo_t* cr = s.cr;
    const FontMetrics m = MetricsOfValue(r.font);
    const int width = TextWidth(m, Utf8ToUtf16(r.text));
    const RECT box{x, y, x + width, y + m.height};
    RECT shown{};
    if (!IntersectRect(&shown, &box, &clip)) return;
    cairo_save(cr);
    if (!Inside(box, clip)) {
        cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        cairo_clip(cr);
    }
    if (r.backMode == OPAQUE && !White(r.backColour)) {
        SetColour(cr, r.backColour);
        cairo_rectangle(cr, x, y, width, m.height);
        cairo_fill(cr);
    }
    cairo_set_font_face(cr, FaceOf(s, r.font));
    cairo_set_font_size(cr, m.charHeight);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, r.text.c_str(), &extents);
    cairo_translate(cr, x, y + m.ascent);
    if (extents.x_advance > 0)
        cairo_scale(cr, std::round(1024.0 * width / extents.x_advance) / 1024.0, 1.0);
    SetColour(cr, r.textColour);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, r.text.c_str());
    cairo_restore(cr);
}

void DrawTextRecord(PdfWriter::State& s, const DrawRecord& r) {
    const FontMetrics m = MetricsOfValue(r.font);
    const int width = TextWidth(m, Utf8ToUtf16(r.text));
    int x = r.rect.left;
    if (r.format & DT_CENTER) x = r.rect.left + (r.rect.right - r.rect.left - width) / 2;
    if (r.format & DT_RIGHT) x = r.rect.right - width;
    int y = r.rect.top;
    if ((r.format & DT_SINGLELINE) && (r.format & DT_VCENTER))
        y = r.rect.top + (r.rect.bottom - r.rect.top - m.height) / 2;
    if ((r.format & DT_SINGLELINE) && (r.format & DT_BOTTOM)) y = r.rect.bottom - m.height;
    RECT clip = r.clip;
    if (!(r.format & DT_NOCLIP) && !IntersectRect(&clip, &r.clip, &r.rect)) return;
    Text(s, r, x, y, clip);
}

void Fill(cairo_t* cr, const RECT& rect, const winseam::BrushValue& brush) {
    if (brush.style == BS_NULL) return;
    SetColour(cr, brush.colour);
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(cr);
}

// Strokes the current path with the pen; nothing for a null pen.
void Stroke(cairo_t* cr, const winseam::PenValue& pen) {
    if (pen.style == PS_NULL) {
        cairo_new_path(cr);
        return;
    }
    const double width = pen.width > 0 ? pen.width : 1;
    cairo_set_line_width(cr, width);
    const double dash[] = {width * 6, width * 2};
    const double dot[] = {width, width};
    if (pen.style == PS_DASH) cairo_set_dash(cr, dash, 2, 0);
    if (pen.style == PS_DOT) cairo_set_dash(cr, dot, 2, 0);
    SetColour(cr, pen.colour);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Draw(PdfWriter::State& s, const DrawRecord& r) {
    cairo_t* cr = s.cr;
    const RECT& q = r.rect;
    switch (r.call) {
    case DrawCall::TextOut:
        Text(s, r, r.point.x, r.point.y, r.clip);
        return;
    case DrawCall::DrawText:
        DrawTextRecord(s, r);
        return;
    case DrawCall::FillRect:
        Fill(cr, q, r.brush);
        return;
    case DrawCall::FrameRect:
        if (r.brush.style == BS_NULL) return;
        SetColour(cr, r.brush.colour);
        cairo_rectangle(cr, q.left + 0.5, q.top + 0.5, q.right - q.left - 1, q.bottom - q.top - 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    case DrawCall::Rectangle:
        Fill(cr, q, r.brush);
        cairo_rectangle(cr, q.left + 0.5, q.top + 0.5, q.right - q.left - 1, q.bottom - q.top - 1);
        Stroke(cr, r.pen);
        return;
    case DrawCall::LineTo:
        cairo_move_to(cr, q.left, q.top);
        cairo_line_to(cr, q.right, q.bottom);
        Stroke(cr, r.pen);
        return;
    case DrawCall::FocusRect:
    case DrawCall::FrameControl:
        return;
    }
}

bool Failed(PdfWriter::State& s, std::string& error) {
    const cairo_status_t status = cairo_surface_status(s.surface);
    if (status == CAIRO_STATUS_SUCCESS && s.writeError == 0) return false;
    error = s.writeError ? std::strerror(s.writeError) : cairo_status_to_string(status);
    return true;
}

// cairo and fontconfig keep their font caches for the life of the process: from the first
// document on, they are given back at its end, so that a leak check at exit sees only real
// leaks.
void ReleaseFontCachesAtExit() {
    static const bool registered = std::atexit([] {
                                       cairo_debug_reset_static_data();
                                       FcFini();
                                   }) == 0;
    (void)registered;
}

} // namespace

PdfWriter::PdfWriter(int fd, const DeviceCaps& caps) : m_state(std::make_unique<State>()) {
    ReleaseFontCachesAtExit();
    State& s = *m_state;
    s.fd = fd;
    s.caps = caps;
    s.surface = cairo_pdf_surface_create_for_stream(
        WriteOut, &s, caps.horzRes * 72.0 / caps.logPixelsX, caps.vertRes * 72.0 / caps.logPixelsY);
    s.cr = cairo_create(s.surface);
    cairo_scale(s.cr, 72.0 / caps.logPixelsX, 72.0 / caps.logPixelsY);
}

PdfWriter::~PdfWriter() {
    State& s = *m_state;
    for (auto& [key, face] : s.faces)
        cairo_font_face_destroy(face);
    cairo_destroy(s.cr);
    cairo_surface_destroy(s.surface);
    if (s.fd >= 0) close(s.fd);
}

bool PdfWriter::Page(const std::vector<DrawRecord>& records, std::string& error) {
    State& s = *m_state;
    if (Failed(s, error)) return false;
    for (const DrawRecord& r : records)
        Draw(s, r);
    cairo_show_page(s.cr);
    return !Failed(s, error);
}

bool PdfWriter::Finish(std::string& error) {
    State& s = *m_state;
    cairo_surface_finish(s.surface);
    bool ok = !Failed(s, error);
    const int fd = s.fd;
    s.fd = -1;
    if (close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

} // namespace winimpl
