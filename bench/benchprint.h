// What the printing benchmarks share: a private temporary folder for the files they print, the
// pages of a recorded print as marks (texts and rules), and the baseline that draws such marks
// with cairo alone into a PDF file of the printer's page size. Needs the layer's internal
// printer capabilities and font metrics (ovwin_internal) and cairo.
#pragma once

#include "benchsupport.h"
#include "gdiimpl.h"
#include "winprinter.h"
#include "winseam_printing.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

namespace bench {

// A new folder under the temporary folder, removed with what is in it when the object goes;
// its path is empty when it could not be made.
struct TempFolder {
    TempFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "ov_bench_XXXXXX").string();
        path = mkdtemp(templ.data()) ? templ : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Removes the files in it.
    void Clean() const {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            std::filesystem::remove(entry.path());
    }
    std::string path;
};

// A text or a rule as cairo draws it: the text (empty for a rule), its start (the baseline's
// for a text), the rule's end, and the text's font.
struct Mark {
    std::string text;
    double x, y, x1;
    std::string face;
    bool bold;
    double size;
};

// A DrawText record as a text at its box's top left plus its font's ascent, a LineTo record as
// a rule.
inline Mark MarkOf(const winseam::DrawRecord& r) {
    if (r.call == winseam::DrawCall::LineTo)
        return {{}, double(r.rect.left), double(r.rect.top), double(r.rect.right), {}, false, 0};
    LOGFONTW font{};
    font.lfHeight = r.font.height;
    const winimpl::FontMetrics m = winimpl::MetricsOf(font);
    return {r.text,      double(r.rect.left),          double(r.rect.top + m.ascent), 0,
            r.font.face, r.font.weight >= FW_SEMIBOLD, double(m.charHeight)};
}

// The marks of every page of a printed document.
inline std::vector<std::vector<Mark>> MarksOf(const winseam::PrintedDocument& document) {
    std::vector<std::vector<Mark>> pages;
    for (const auto& page : document.pages) {
        std::vector<Mark> marks;
        for (const winseam::DrawRecord& r : page)
            marks.push_back(MarkOf(r));
        pages.push_back(std::move(marks));
    }
    return pages;
}

// Every page's marks into a PDF file at the path, through cairo alone, page by page in the
// printer's page size; false when cairo could not write it.
inline bool DrawDirectly(const std::vector<std::vector<Mark>>& pages, const std::string& path) {
    const winimpl::DeviceCaps caps = winimpl::PrinterCaps();
    cairo_surface_t* surface = cairo_pdf_surface_create(
        path.c_str(), caps.horzRes * 72.0 / caps.logPixelsX, caps.vertRes * 72.0 / caps.logPixelsY);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / caps.logPixelsX, 72.0 / caps.logPixelsY);
    cairo_set_line_width(cr, 1.0);
    std::map<std::pair<std::string, bool>, cairo_font_face_t*> faces;
    for (const auto& page : pages) {
        for (const Mark& mark : page) {
            cairo_move_to(cr, mark.x, mark.y);
            if (mark.text.empty()) {
                cairo_line_to(cr, mark.x1, mark.y);
                cairo_stroke(cr);
                continue;
            }
            cairo_font_face_t*& face = faces[{mark.face, mark.bold}];
            if (!face)
                face = cairo_toy_font_face_create(mark.face.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                  mark.bold ? CAIRO_FONT_WEIGHT_BOLD
                                                            : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_face(cr, face);
            cairo_set_font_size(cr, mark.size);
            cairo_show_text(cr, mark.text.c_str());
        }
        cairo_show_page(cr);
    }
    for (auto& [key, face] : faces)
        cairo_font_face_destroy(face);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// The baseline as a benchmark over the cached data of its size (bench::Cached<T>), which holds
// the marks in `pages` and a TempFolder `folder`: the marks drawn into a file there, removed
// with the clock stopped.
template <class T> void CairoDirect(benchmark::State& state) {
    T& data = Cached<T>(Size(state));
    const std::string path = data.folder.path + "/direct.pdf";
    for (auto _ : state) {
        if (!DrawDirectly(data.pages, path)) state.SkipWithError("cairo could not write");
        state.PauseTiming();
        data.folder.Clean();
        state.ResumeTiming();
    }
}

// The last lines: the ratio of the system's time to the baseline's and the pages per second.
inline void PrintPagesPerSecond(double system, double baseline, size_t pages, const char* what) {
    if (system <= 0 || baseline <= 0) return;
    std::printf("\nratio printing / cairo directly: %.2f\n", system / baseline);
    std::printf("pages per second: %.0f (%zu pages of %s in %.3f s)\n", pages / system, pages, what,
                system);
}

} // namespace bench
