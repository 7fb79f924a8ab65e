// Printing a point list of 10,000, 30,000 and 100,000 points (a report list with owner data and
// the columns Name, X, Y and Z, all in one range) into a PDF file, beside cairo drawing the same
// pages directly:
//
//   BM_PrintList     the list's print job on the default printer: every page with its header,
//                    headings and rule, 72 rows and its footer, replayed into the PDF file as it
//                    ends.
//   BM_CairoDirect   the texts and rules those pages drew (taken from a recorded run
//                    beforehand), each shown with cairo at its position in its font, page by
//                    page, into a PDF file of the same page size.
//
// Both write their file into a private temporary folder, emptied with the clock stopped. Then
// the peak resident memory of a print at the smallest and the largest size, each in a forked
// child: what a print holds must not grow with the pages it has written. As its last lines it
// prints the ratio of the two and the pages printed per second at 100,000 points.
#include "benchsupport.h"
#include "gdiimpl.h"
#include "ovlistctrlex.h"
#include "ovlistprint.h"
#include "winprinter.h"
#include "winseam_messages.h"
#include "winseam_printing.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <map>

namespace {

constexpr int kPoints = 100000;
const std::vector<int> kSizes = {10000, 30000, kPoints};
constexpr DWORD_PTR kFirstDatum = 1;

// A point list of n points whose texts are made from the row: "P000001" and coordinates near
// a surveyor's (X 4500000 + i / 8, Y 5600000 - i / 4, Z i / 1000), with three decimals.
class PointList : public CListCtrlEx {
public:
    explicit PointList(int n) : m_count(n) {}
    DWORD_PTR GetFirstItemData() override { return m_count ? kFirstDatum : 0; }
    DWORD_PTR GetNextItemData(DWORD_PTR datum) override {
        return datum < static_cast<DWORD_PTR>(m_count) ? datum + 1 : 0;
    }
    int GetUserHeaderText(CString& title, int& format, int& width, int column) override {
        static const TCHAR* const titles[] = {_T("Name"), _T("X"), _T("Y"), _T("Z")};
        static const int widths[] = {100, 120, 120, 100};
        if (column < 0 || column > 3) return 0;
        title = titles[column];
        format = column ? LVCFMT_RIGHT : LVCFMT_LEFT;
        width = widths[column];
        return 1;
    }
    int GetUserItemText(LPTSTR buffer, int length, DWORD_PTR datum, int, int column) override {
        const double i = static_cast<double>(datum - kFirstDatum);
        char text[32];
        switch (column) {
        case 0:
            std::snprintf(text, sizeof text, "P%06.0f", i + 1);
            break;
        case 1:
            std::snprintf(text, sizeof text, "%.3f", 4500000.0 + i / 8);
            break;
        case 2:
            std::snprintf(text, sizeof text, "%.3f", 5600000.0 - i / 4);
            break;
        default:
            std::snprintf(text, sizeof text, "%.3f", i / 1000);
        }
        int n = 0;
        for (; text[n] && n < length - 1; ++n)
            buffer[n] = static_cast<TCHAR>(text[n]);
        buffer[n] = 0;
        return 1;
    }

private:
    int m_count;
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

// The application (the default printer's keeper), a parent window that reflects the list's
// notifications, the list of n points, the print folder and the marks a recorded run made.
struct Setup {
    explicit Setup(int n) : list(n) {
        parent.CreateExW(0, u"AfxWnd", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                         nullptr);
        list.Create(WS_VISIBLE, CRect(0, 0, 580, 380), &parent, 4000);
        list.RecreateAsOwnerData();
        winseam::PumpMessages();
        std::string templ = (std::filesystem::temp_directory_path() / "ov_bench_XXXXXX").string();
        folder = mkdtemp(templ.data()) ? templ : std::string();
        Record();
    }
    ~Setup() {
        list.DestroyWindow();
        parent.DestroyWindow();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Clean() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
    }
    bool Print() {
        CListCtrlPrintJob job(&list, TRUE);
        return job.Print() == GPrintJob::PrintDone;
    }

    CWinApp app;
    CWnd parent;
    PointList list;
    std::string folder;
    std::vector<std::vector<Mark>> pages;

private:
    void Record() {
        std::vector<winseam::PrintedDocument> docs;
        {
            winseam::PrintCapture capture;
            Print();
            docs = capture.Documents();
        }
        for (const auto& page : docs.at(0).pages) {
            std::vector<Mark> marks;
            for (const winseam::DrawRecord& r : page)
                marks.push_back(MarkOf(r));
            pages.push_back(std::move(marks));
        }
    }
    static Mark MarkOf(const winseam::DrawRecord& r) {
        if (r.call == winseam::DrawCall::LineTo)
            return {{}, double(r.rect.left), double(r.rect.top), double(r.rect.right), {}, false,
                    0};
        LOGFONTW font{};
        font.lfHeight = r.font.height;
        const winimpl::FontMetrics m = winimpl::MetricsOf(font);
        return {r.text,      double(r.rect.left),          double(r.rect.top + m.ascent), 0,
                r.font.face, r.font.weight >= FW_SEMIBOLD, double(m.charHeight)};
    }
};

void BM_PrintList(benchmark::State& state) {
    Setup& setup = bench::Cached<Setup>(bench::Size(state));
    winseam::PrintFolder folder(setup.folder);
    for (auto _ : state) {
        if (!setup.Print()) state.SkipWithError("the print failed");
        state.PauseTiming();
        setup.Clean();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(setup.pages.size());
}

// Every page's marks into a PDF file at the path, through cairo alone; false when cairo could
// not write it.
bool DrawDirectly(const std::vector<std::vector<Mark>>& pages, const std::string& path) {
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

void BM_CairoDirect(benchmark::State& state) {
    Setup& setup = bench::Cached<Setup>(bench::Size(state));
    const std::string path = setup.folder + "/direct.pdf";
    for (auto _ : state) {
        if (!DrawDirectly(setup.pages, path)) state.SkipWithError("cairo could not write");
        state.PauseTiming();
        setup.Clean();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PrintList)->Apply(Sizes);
BENCHMARK(BM_CairoDirect)->Apply(Sizes);

// The peak memory of one print of each of the smallest and the largest list, in a forked child,
// beside the number of pages it wrote.
void PrintMemory() {
    std::printf("\nPeak resident memory of one print (in a forked child, ru_maxrss less the "
                "resident size at its start)\n");
    long first = -1;
    size_t firstPages = 0;
    for (int n : {kSizes.front(), kSizes.back()}) {
        Setup& setup = bench::Cached<Setup>(n);
        winseam::PrintFolder folder(setup.folder);
        const long bytes = bench::PhasePeakBytes([&] { setup.Print(); });
        setup.Clean();
        std::printf("  %7d points, %5zu pages: %8.2f MB\n", n, setup.pages.size(), bytes / 1e6);
        if (first < 0) {
            first = bytes;
            firstPages = setup.pages.size();
        } else if (first >= 0 && bytes >= 0) {
            std::printf("  growth per further page written: %.0f B\n",
                        static_cast<double>(bytes - first) /
                            static_cast<double>(setup.pages.size() - firstPages));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    PrintMemory();
    bench::PrintRatios(reporter, kSizes,
                       {"Printing a point list", "BM_PrintList", "BM_CairoDirect"});
    const double system = reporter.Fastest("BM_PrintList", kPoints);
    const double baseline = reporter.Fastest("BM_CairoDirect", kPoints);
    if (system > 0 && baseline > 0) {
        const size_t pages = bench::Cached<Setup>(kPoints).pages.size();
        std::printf("\nratio printing / cairo directly: %.2f\n", system / baseline);
        std::printf("pages per second: %.0f (%zu pages of 100,000 points in %.3f s)\n",
                    pages / system, pages, system);
    }
    benchmark::Shutdown();
    return 0;
}
