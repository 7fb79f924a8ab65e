#include "plot.h"

#include "drawingview.h"

#include "commandline.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace cadsim {
namespace {

enum class Format { None, Png, Svg, Pdf };

Format FormatOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return Format::None;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == "png") return Format::Png;
    if (extension == "svg") return Format::Svg;
    if (extension == "pdf") return Format::Pdf;
    return Format::None;
}

// The page in the surface's units and the lengths drawn on it.
struct Page {
    double width;
    double height;
    double unit; // one point in the surface's units (a PNG pixel is half a point)
};

// World coordinates to page coordinates: a uniform scale, the y axis turned down.
struct Fit {
    double scale;
    double worldX, worldY; // the world point at the frame's lower left corner
    double left, bottom;   // that corner on the page
    double PageX(double x) const { return left + (x - worldX) * scale; }
    double PageY(double y) const { return bottom - (y - worldY) * scale; }
};

Fit FitView(const DrawingView& view, const Page& page, double margin) {
    double minX = view.minX, minY = view.minY, maxX = view.maxX, maxY = view.maxY;
    if (view.Empty()) minX = minY = -1.0, maxX = maxY = 1.0;
    // A view of one point or one straight line still gets an area.
    const double size = std::max({maxX - minX, maxY - minY,
                                  1e-9 * std::max({std::fabs(minX), std::fabs(maxX),
                                                   std::fabs(minY), std::fabs(maxY), 1.0})});
    const double frameW = page.width - 2 * margin, frameH = page.height - 2 * margin;
    // The drawing keeps a twentieth of the frame free on each side.
    const double scale = 0.9 * std::min(frameW / std::max(maxX - minX, size * 1e-3),
                                        frameH / std::max(maxY - minY, size * 1e-3));
    // Centred: the frame's corner in world coordinates.
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    return {scale, cx - frameW / 2 / scale, cy - frameH / 2 / scale, margin, page.height - margin};
}

void SetColor(cairo_t* cr, const ViewColor& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// The font's x axis along the base line and its y axis (downwards) against the height, so that
// a text seen at a slant or from below shows so. One too small or seen edge-on is left out.
void Label(cairo_t* cr, const ViewItem& item, double x, double y, double scale, const Page& page) {
    cairo_matrix_t font;
    cairo_matrix_init(&font, item.along.x * scale, -item.along.y * scale, -item.up.x * scale,
                      item.up.y * scale, 0.0, 0.0);
    const double area = std::fabs(font.xx * font.yy - font.xy * font.yx);
    if (!(area > 0.25 * page.unit * page.unit)) return;
    cairo_save(cr);
    cairo_set_font_matrix(cr, &font);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, hostcore::ToUtf8(item.text).c_str());
    cairo_restore(cr);
}

void DrawItems(cairo_t* cr, const DrawingView& view, const Fit& fit, const Page& page) {
    cairo_set_line_width(cr, 0.5 * page.unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const ViewItem& item : view.items) {
        SetColor(cr, item.color);
        const double x = fit.PageX(item.points.front().x), y = fit.PageY(item.points.front().y);
        if (item.kind == ViewItem::Dot) {
            const double r = 3.0 * page.unit;
            cairo_move_to(cr, x - r, y);
            cairo_line_to(cr, x + r, y);
            cairo_move_to(cr, x, y - r);
            cairo_line_to(cr, x, y + r);
            cairo_stroke(cr);
        } else if (item.kind == ViewItem::Path) {
            cairo_move_to(cr, x, y);
            for (const ViewPoint& p : item.points)
                cairo_line_to(cr, fit.PageX(p.x), fit.PageY(p.y));
            cairo_stroke(cr);
        } else {
            Label(cr, item, x, y, fit.scale, page);
        }
    }
}

std::string Coordinates(double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f, %.3f", x, y);
    return text;
}

// The largest 1, 2 or 5 times a power of ten that is at most the length.
double RoundLength(double length) {
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= length) return step * power;
    return power;
}

void DrawFrame(cairo_t* cr, const Fit& fit, const Page& page, double margin) {
    const double right = page.width - margin, top = margin;
    const double font = 7.0 * page.unit;
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 0.4 * page.unit);
    cairo_rectangle(cr, fit.left, top, right - fit.left, fit.bottom - top);
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_font_size(cr, font);
    const std::string lowerLeft = Coordinates(fit.worldX, fit.worldY);
    const std::string upperRight = Coordinates(fit.worldX + (right - fit.left) / fit.scale,
                                               fit.worldY + (fit.bottom - top) / fit.scale);
    cairo_move_to(cr, fit.left, fit.bottom + 1.6 * font);
    cairo_show_text(cr, lowerLeft.c_str());
    cairo_text_extents_t extents;
    cairo_text_extents(cr, upperRight.c_str(), &extents);
    cairo_move_to(cr, right - extents.x_advance, top - 0.8 * font);
    cairo_show_text(cr, upperRight.c_str());

    // The scale bar: a fifth of the frame's width or less, in round world units.
    const double length = RoundLength((right - fit.left) / 5 / fit.scale);
    const double barRight = right, barLeft = right - length * fit.scale;
    const double barY = fit.bottom + 1.2 * font;
    cairo_set_line_width(cr, 1.2 * page.unit);
    cairo_move_to(cr, barLeft, barY);
    cairo_line_to(cr, barRight, barY);
    for (double x : {barLeft, barRight}) {
        cairo_move_to(cr, x, barY - 0.4 * font);
        cairo_line_to(cr, x, barY + 0.4 * font);
    }
    cairo_stroke(cr);
    char label[64];
    std::snprintf(label, sizeof label, "%g", length);
    cairo_text_extents(cr, label, &extents);
    cairo_move_to(cr, barLeft - extents.x_advance - 0.5 * font, barY + 0.35 * font);
    cairo_show_text(cr, label);
}

void Draw(cairo_t* cr, const DrawingView& view, const Page& page) {
    const double margin = 36.0 * page.unit;
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const Fit fit = FitView(view, page, margin);
    cairo_save(cr);
    cairo_rectangle(cr, fit.left, margin, page.width - 2 * margin, page.height - 2 * margin);
    cairo_clip(cr);
    DrawItems(cr, view, fit, page);
    cairo_restore(cr);
    DrawFrame(cr, fit, page, margin);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

bool Failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = cairo_status_to_string(status);
    return true;
}

// cairo and fontconfig keep their font caches for the life of the process; they are given back
// at its end, so that a leak check at exit sees only real leaks.
void ReleaseFontCachesAtExit() {
    static const bool registered = [] {
        return std::atexit([] {
                   cairo_debug_reset_static_data();
                   FcFini();
               }) == 0;
    }();
    (void)registered;
}

} // namespace

bool IsPlotFile(const std::string& path) {
    return FormatOf(path) != Format::None;
}

bool PlotDrawing(const AcDbDatabase& db, const std::string& path, std::string& error) {
    const Format format = FormatOf(path);
    if (format == Format::None) {
        error = "a picture is a .png, .svg or .pdf file";
        return false;
    }
    ReleaseFontCachesAtExit();
    const DrawingView view = ViewOfModelSpace(db);
    const Page page = format == Format::Png ? Page{1684.0, 1190.0, 2.0} : Page{842.0, 595.0, 1.0};
    Surface surface(
        format == Format::Png
            ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(page.width),
                                         static_cast<int>(page.height))
        : format == Format::Svg ? cairo_svg_surface_create(path.c_str(), page.width, page.height)
                                : cairo_pdf_surface_create(path.c_str(), page.width, page.height));
    if (Failed(cairo_surface_status(surface.get()), error)) return false;
    cairo_t* cr = cairo_create(surface.get());
    Draw(cr, view, page);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    if (Failed(drawn, error)) return false;
    if (format == Format::Png)
        return !Failed(cairo_surface_write_to_png(surface.get(), path.c_str()), error);
    cairo_surface_finish(surface.get());
    return !Failed(cairo_surface_status(surface.get()), error);
}

} // namespace cadsim
