#include "plot.h"

#include "atomicfile.h"
#include "drawingview.h"
#include "plotfont.h"

#include "commandline.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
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
    double Margin() const { return 36.0 * unit; }
};

// A rectangle of world coordinates.
struct Box {
    double minX, minY, maxX, maxY;
    bool Contains(double x, double y) const {
        return x >= minX && x <= maxX && y >= minY && y <= maxY;
    }
};

// World coordinates to page coordinates: a uniform scale about the frame's centre, the y axis
// turned down. Each coordinate is scaled before the centre is taken off, so that no difference
// of two coordinates near the largest double overflows.
struct Fit {
    double scale;
    double cx, cy;       // the world point at the frame's centre
    double pageX, pageY; // the frame's centre on the page
    double halfW, halfH; // half the frame on the page
    Box world;           // the frame in world coordinates
    double PageX(double x) const { return pageX + (x * scale - cx * scale); }
    double PageY(double y) const { return pageY - (y * scale - cy * scale); }
};

double Clamped(double v) {
    return std::clamp(v, -DBL_MAX, DBL_MAX);
}

// The box fitted to the frame, `fill` of it used in the tighter direction; a box of one point
// or one straight line still gets an area.
Fit FitBox(const Box& box, const Page& page, double fill) {
    const double halfW = box.maxX / 2 - box.minX / 2, halfH = box.maxY / 2 - box.minY / 2;
    const double cx = box.minX / 2 + box.maxX / 2, cy = box.minY / 2 + box.maxY / 2;
    const double least = 0.5e-9 * std::max({std::fabs(box.minX), std::fabs(box.maxX),
                                            std::fabs(box.minY), std::fabs(box.maxY), 1.0});
    const double size = std::max({halfW, halfH, least});
    const double frameW = page.width / 2 - page.Margin(), frameH = page.height / 2 - page.Margin();
    const double scale = fill * std::min(frameW / std::max(halfW, size * 1e-3),
                                         frameH / std::max(halfH, size * 1e-3));
    const double worldW = frameW / scale, worldH = frameH / scale;
    return {
        scale,
        cx,
        cy,
        page.width / 2,
        page.height / 2,
        frameW,
        frameH,
        {Clamped(cx - worldW), Clamped(cy - worldH), Clamped(cx + worldW), Clamped(cy + worldH)}};
}

Fit FitView(const DrawingView& view, const PlotOptions& options, const Page& page) {
    if (const auto& w = options.window)
        return FitBox({std::min(w->x1, w->x2), std::min(w->y1, w->y2), std::max(w->x1, w->x2),
                       std::max(w->y1, w->y2)},
                      page, 1.0);
    ViewExtents extents;
    view.Walk(extents);
    if (extents.Empty()) return FitBox({-1.0, -1.0, 1.0, 1.0}, page, 0.9);
    // The drawing keeps a twentieth of the frame free on each side.
    return FitBox({extents.minX, extents.minY, extents.maxX, extents.maxY}, page, 0.9);
}

// The part of the segment from a to b inside the box: the parameters t0 <= t1 along it, and
// the sides of the box that cut it there (0 to 3: left, right, bottom, top; -1 for none); false
// when no part is inside. Liang and Barsky's clipping, in halved coordinates that cannot
// overflow.
struct Cut {
    double t0 = 0.0, t1 = 1.0;
    int side0 = -1, side1 = -1;
};

bool Clip(const ViewPoint& a, const ViewPoint& b, const Box& box, Cut& cut) {
    cut = Cut();
    const double dx = b.x / 2 - a.x / 2, dy = b.y / 2 - a.y / 2;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x / 2 - box.minX / 2, box.maxX / 2 - a.x / 2, a.y / 2 - box.minY / 2,
                         box.maxY / 2 - a.y / 2};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0 && r > cut.t0) cut.t0 = r, cut.side0 = i;
        if (p[i] > 0.0 && r < cut.t1) cut.t1 = r, cut.side1 = i;
        if (cut.t0 > cut.t1) return false;
    }
    return true;
}

// The point at t along the segment; on the side that cut it there, exactly on that side, so
// that a segment from far away meets the frame where it crosses it.
ViewPoint At(const ViewPoint& a, const ViewPoint& b, double t, int side, const Box& box) {
    if (side < 0) return t == 0.0 ? a : b;
    const auto along = [t](double from, double to) {
        return 2 * (from / 2 + t * (to / 2 - from / 2));
    };
    const double bounds[4] = {box.minX, box.maxX, box.minY, box.maxY};
    return side < 2 ? ViewPoint{bounds[side], along(a.y, b.y)}
                    : ViewPoint{along(a.x, b.x), bounds[side]};
}

bool Finite(const ViewPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void SetColor(cairo_t* cr, const ViewColor& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Draws the view's items as the walk hands them over.
class PictureSink : public ViewSink {
public:
    PictureSink(cairo_t* cr, const Fit& fit, const Page& page)
        : m_cr(cr), m_fit(fit), m_page(page) {
        cairo_set_line_width(cr, 0.5 * page.unit);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }

    void Item(const ViewItem& item) override {
        SetColor(m_cr, item.color);
        switch (item.kind) {
        case ViewItem::Dot:
            return Dot(item.points.front());
        case ViewItem::Path:
            return Path(item.points);
        case ViewItem::Label:
            return Label(item);
        }
    }

    // The pieces left out because a coordinate is not finite.
    uint64_t NotFinite() const { return m_notFinite; }

private:
    void Dot(const ViewPoint& p) {
        if (!Finite(p)) {
            ++m_notFinite;
            return;
        }
        if (!m_fit.world.Contains(p.x, p.y)) return;
        const double x = m_fit.PageX(p.x), y = m_fit.PageY(p.y), r = 3.0 * m_page.unit;
        cairo_move_to(m_cr, x - r, y);
        cairo_line_to(m_cr, x + r, y);
        cairo_move_to(m_cr, x, y - r);
        cairo_line_to(m_cr, x, y + r);
        cairo_stroke(m_cr);
    }

    // Each piece clipped to the frame; where clipping cuts the path it goes on from the frame.
    void Path(const std::vector<ViewPoint>& points) {
        if (points.size() == 1) return Dot(points.front());
        bool open = false;
        for (size_t i = 1; i < points.size(); ++i) {
            const ViewPoint& a = points[i - 1];
            const ViewPoint& b = points[i];
            Cut cut;
            if (!Finite(a) || !Finite(b)) {
                ++m_notFinite;
                open = false;
                continue;
            }
            if (!Clip(a, b, m_fit.world, cut)) {
                open = false;
                continue;
            }
            const ViewPoint from = At(a, b, cut.t0, cut.side0, m_fit.world);
            const ViewPoint to = At(a, b, cut.t1, cut.side1, m_fit.world);
            if (!open || cut.side0 >= 0)
                cairo_move_to(m_cr, m_fit.PageX(from.x), m_fit.PageY(from.y));
            cairo_line_to(m_cr, m_fit.PageX(to.x), m_fit.PageY(to.y));
            open = cut.side1 < 0;
        }
        cairo_stroke(m_cr);
    }

    // The font's x axis along the base line and its y axis (downwards) against the height, so
    // that a text seen at a slant or from below shows so. One too small, seen edge-on or off
    // the frame is left out.
    void Label(const ViewItem& item) {
        const ViewPoint& p = item.points.front();
        if (!Finite(p) || !Finite(item.along) || !Finite(item.up)) {
            ++m_notFinite;
            return;
        }
        const double scale = m_fit.scale;
        cairo_matrix_t font;
        cairo_matrix_init(&font, item.along.x * scale, -item.along.y * scale, -item.up.x * scale,
                          item.up.y * scale, 0.0, 0.0);
        const double area = std::fabs(font.xx * font.yy - font.xy * font.yx);
        if (!(area > 0.25 * m_page.unit * m_page.unit) || !std::isfinite(area)) return;
        // The text reaches no farther from its position than its length in heights.
        const double reach =
            (std::hypot(item.along.x, item.along.y) + std::hypot(item.up.x, item.up.y)) *
            (static_cast<double>(item.text.size()) + 1.0);
        const Box& w = m_fit.world;
        if (p.x < w.minX - reach || p.x > w.maxX + reach || p.y < w.minY - reach ||
            p.y > w.maxY + reach)
            return;
        cairo_save(m_cr);
        cairo_select_font_face(m_cr, FontFamilyFor(item.text).c_str(), CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_matrix(m_cr, &font);
        cairo_move_to(m_cr, m_fit.PageX(p.x), m_fit.PageY(p.y));
        cairo_show_text(m_cr, hostcore::ToUtf8(item.text).c_str());
        cairo_restore(m_cr);
    }

    cairo_t* m_cr;
    const Fit& m_fit;
    const Page& m_page;
    uint64_t m_notFinite = 0;
};

// Every digit of a coordinate, however large.
std::string Coordinates(double x, double y) {
    char a[400], b[400];
    std::snprintf(a, sizeof a, "%.3f", x);
    std::snprintf(b, sizeof b, "%.3f", y);
    return std::string(a) + ", " + b;
}

// The largest 1, 2 or 5 times a power of ten that is at most the length.
double RoundLength(double length) {
    const double power = std::pow(10.0, std::floor(std::log10(length)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= length) return step * power;
    return power;
}

void DrawFrame(cairo_t* cr, const Fit& fit, const Page& page) {
    const double left = fit.pageX - fit.halfW, right = fit.pageX + fit.halfW;
    const double top = fit.pageY - fit.halfH, bottom = fit.pageY + fit.halfH;
    const double font = 7.0 * page.unit;
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 0.4 * page.unit);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font);
    const std::string lowerLeft = Coordinates(fit.world.minX, fit.world.minY);
    const std::string upperRight = Coordinates(fit.world.maxX, fit.world.maxY);
    cairo_move_to(cr, left, bottom + 1.6 * font);
    cairo_show_text(cr, lowerLeft.c_str());
    cairo_text_extents_t extents;
    cairo_text_extents(cr, upperRight.c_str(), &extents);
    cairo_move_to(cr, right - extents.x_advance, top - 0.8 * font);
    cairo_show_text(cr, upperRight.c_str());

    // The scale bar: a fifth of the frame's width or less, in round world units.
    const double length = RoundLength(2 * fit.halfW / 5 / fit.scale);
    const double barRight = right, barLeft = right - length * fit.scale;
    const double barY = bottom + 1.2 * font;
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

// Draws the page; the pieces left out because a coordinate is not finite.
uint64_t Draw(cairo_t* cr, const DrawingView& view, const Fit& fit, const Page& page) {
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_rectangle(cr, fit.pageX - fit.halfW, fit.pageY - fit.halfH, 2 * fit.halfW, 2 * fit.halfH);
    cairo_clip(cr);
    PictureSink sink(cr, fit, page);
    view.Walk(sink);
    cairo_restore(cr);
    DrawFrame(cr, fit, page);
    return sink.NotFinite();
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// cairo writes the picture into the temporary file through this, which keeps the system's
// reason of a failed write.
struct Output {
    std::FILE* file;
    int error = 0;
};

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Output*>(closure);
    if (out->error) return CAIRO_STATUS_WRITE_ERROR;
    if (std::fwrite(data, 1, length, out->file) != length) {
        out->error = errno ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

bool Failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = cairo_status_to_string(status);
    return true;
}

std::string Counted(uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Draws the page into the surface and writes it out: a cairo failure's reason, empty on
// success.
std::string Render(Format format, const DrawingView& view, const Fit& fit, const Page& page,
                   Output& out, uint64_t& notFinite) {
    std::string error;
    Surface surface(
        format == Format::Png
            ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(page.width),
                                         static_cast<int>(page.height))
        : format == Format::Svg
            ? cairo_svg_surface_create_for_stream(WriteOut, &out, page.width, page.height)
            : cairo_pdf_surface_create_for_stream(WriteOut, &out, page.width, page.height));
    if (Failed(cairo_surface_status(surface.get()), error)) return error;
    cairo_t* cr = cairo_create(surface.get());
    notFinite = Draw(cr, view, fit, page);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    if (Failed(drawn, error)) return error;
    if (format == Format::Png)
        Failed(cairo_surface_write_to_png_stream(surface.get(), WriteOut, &out), error);
    else
        cairo_surface_finish(surface.get());
    if (error.empty()) Failed(cairo_surface_status(surface.get()), error);
    return error;
}

bool WithinLimit(const DrawingView& view, const PlotOptions& options, std::string& error) {
    if (view.Pieces() <= options.pieceLimit) return true;
    error = "it would draw " + std::to_string(view.Pieces()) + " pieces, more than the limit of " +
            std::to_string(options.pieceLimit) + " (cadsim --plot-limit)";
    return false;
}

void Note(const DrawingView& view, uint64_t notFinite, std::vector<std::string>& notes) {
    if (view.TooDeep())
        notes.push_back("left out " +
                        Counted(view.TooDeep(), "block reference", "block references") +
                        " nested deeper than " + std::to_string(kMaxNesting));
    if (notFinite)
        notes.push_back("left out " + Counted(notFinite, "piece", "pieces") +
                        " whose coordinates are not finite");
}

} // namespace

bool IsPlotFile(const std::string& path) {
    return FormatOf(path) != Format::None;
}

bool DrawPicture(cairo_t* cr, const AcDbDatabase& db, const PlotOptions& options,
                 std::string& error, std::vector<std::string>& notes) {
    notes.clear();
    const DrawingView view(db);
    if (!WithinLimit(view, options, error)) return false;
    ReleaseFontCachesAtExit();
    const Page page{842.0, 595.0, 1.0};
    Note(view, Draw(cr, view, FitView(view, options, page), page), notes);
    return true;
}

bool PlotDrawing(const AcDbDatabase& db, const std::string& path, const PlotOptions& options,
                 std::string& error, std::vector<std::string>& notes) {
    notes.clear();
    const Format format = FormatOf(path);
    if (format == Format::None) {
        error = "a picture is a .png, .svg or .pdf file";
        return false;
    }
    const DrawingView view(db);
    if (!WithinLimit(view, options, error)) return false;
    ReleaseFontCachesAtExit();
    const Page page = format == Format::Png ? Page{1684.0, 1190.0, 2.0} : Page{842.0, 595.0, 1.0};
    const Fit fit = FitView(view, options, page);
    AtomicFile file;
    if (!file.Create(path, error)) return false;
    Output out{file.Stream()};
    uint64_t notFinite = 0;
    const std::string failure = Render(format, view, fit, page, out, notFinite);
    // A write that failed has the system's reason; any other cairo failure its own.
    const int failed = out.error ? out.error : failure.empty() ? 0 : EIO;
    if (!file.Commit(failed, out.error ? std::string() : failure, error)) return false;
    Note(view, notFinite, notes);
    return true;
}

} // namespace cadsim
