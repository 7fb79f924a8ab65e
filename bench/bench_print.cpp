// Printing a document of 1,000 pages of wrapped text into a PDF file, beside cairo drawing the
// same strings at the same positions directly:
//
//   BM_PrintDocument   a print job on the default printer whose unit prints paragraphs of
//                      words in one column as wide as the body, each wrapped through the
//                      rich-edit control and carried over the page ends, until 1,000 pages are
//                      full; every page is replayed into the PDF file as it ends.
//   BM_CairoDirect     the lines that document drew (taken from a recorded run beforehand), each
//                      shown with cairo at its position in its font, page by page, into a PDF
//                      file of the same page size.
//
// Both write their file into a private temporary folder, removed with the clock stopped. As its
// last lines it prints the ratio of the two and the pages printed per second.
#include "benchsupport.h"
#include "gdiimpl.h"
#include "gprintjob.h"
#include "gprintunit.h"
#include "winprinter.h"
#include "winseam_printing.h"
#include "winutf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <map>
#include <random>

namespace {

constexpr int kPages = 1000;
const std::vector<int> kSizes = {kPages};

// Paragraphs of words of 2 to 11 letters, the same every run.
std::vector<CString> Paragraphs() {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> letters(2, 11), words(40, 160), letter(0, 25);
    std::vector<CString> paragraphs;
    for (int p = 0; p < 64; ++p) {
        CString text;
        for (int w = words(random); w > 0; --w) {
            for (int n = letters(random); n > 0; --n)
                text += static_cast<TCHAR>(u'a' + letter(random));
            if (w > 1) text += TEXT(' ');
        }
        paragraphs.push_back(text);
    }
    return paragraphs;
}

// One column as wide as the body, in 10-point text.
class TextUnit : public GPrintUnit {
public:
    using GPrintUnit::GPrintUnit;
    void CreateFonts() override { m_font.CreatePointFont(100, TEXT("DejaVu Sans"), m_pJob->m_pDC); }
    void InitMetrics() override {
        m_old = m_pJob->m_pDC->SelectObject(&m_font);
        TEXTMETRIC metrics{};
        m_pJob->m_pDC->GetTextMetrics(&metrics);
        m_nBodyLineHeight = metrics.tmHeight;
        m_nLeftMargin = m_nRightMargin = 300;
        m_nHeaderBandHeight = m_nFooterBandHeight = 300;
        CalcBodyRect();
        InsertColumnDef({0, TEXT("Text"), 1.0, 0});
    }
    ~TextUnit() override {
        if (m_old) m_pJob->m_pDC->SelectObject(m_old);
    }
    void PrintPages(const std::vector<CString>& paragraphs) {
        PrintBody();
        m_pCurrentSet->GetAt(0)->width = m_pJob->m_rectBody.Width();
        GSelectUnitFont font(this, &m_font);
        StartPage();
        // Paragraphs up to the last page, which lines of one paragraph's start fill.
        for (size_t p = 0; m_pJob->m_pInfo->m_nCurPage < kPages; ++p) {
            EnsureRoom(BodyLine);
            PrintCell(0, paragraphs[p % paragraphs.size()], kWrap);
            EndRow(TRUE);
        }
        while (m_pJob->m_ptCurrent.y + m_nBodyLineHeight <= m_pJob->m_rectBody.bottom) {
            PrintCell(0, paragraphs[0].Left(80), 0);
            EndRow(FALSE);
        }
        EndPage();
    }

private:
    CFont m_font;
    CFont* m_old = nullptr;
};

class DocumentJob : public GPrintJob {
public:
    explicit DocumentJob(const std::vector<CString>& paragraphs) : m_paragraphs(paragraphs) {}
    CPrintDialog* NeedPrintDialog() override {
        SetupDefaultPrinter();
        return nullptr;
    }
    void PrintPages() override {
        TextUnit unit(this);
        unit.PrintPages(m_paragraphs);
    }

private:
    const std::vector<CString>& m_paragraphs;
};

// A line as cairo draws it: the text, the top left of its box and its font.
struct Line {
    std::string text;
    double x, baseline;
    std::string face;
    bool bold;
    double size;
};

// The application, its main window (the rich-edit control's parent), the paragraphs, the
// print folder and the lines a recorded run drew.
struct Setup {
    explicit Setup(int) {
        app.m_pMainWnd = &frame;
        frame.CreateExW(0, nullptr, u"Main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
        std::string templ = (std::filesystem::temp_directory_path() / "ov_bench_XXXXXX").string();
        folder = mkdtemp(templ.data()) ? templ : std::string();
        winseam::PrintCapture capture;
        DocumentJob job(paragraphs);
        job.Print();
        const auto docs = capture.Documents();
        for (const auto& page : docs.at(0).pages) {
            std::vector<Line> lines;
            for (const winseam::DrawRecord& r : page) {
                LOGFONTW font{};
                font.lfHeight = r.font.height;
                const winimpl::FontMetrics m = winimpl::MetricsOf(font);
                lines.push_back({r.text, double(r.rect.left), double(r.rect.top + m.ascent),
                                 r.font.face, r.font.weight >= FW_SEMIBOLD, double(m.charHeight)});
            }
            pages.push_back(std::move(lines));
        }
    }
    ~Setup() {
        frame.DestroyWindow();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Clean() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
    }

    CWinApp app;
    CWnd frame;
    std::vector<CString> paragraphs = Paragraphs();
    std::string folder;
    std::vector<std::vector<Line>> pages;
};

void BM_PrintDocument(benchmark::State& state) {
    Setup& setup = bench::Cached<Setup>(bench::Size(state));
    winseam::PrintFolder folder(setup.folder);
    for (auto _ : state) {
        DocumentJob job(setup.paragraphs);
        if (job.Print() != GPrintJob::PrintDone) state.SkipWithError("the print failed");
        state.PauseTiming();
        setup.Clean();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(setup.pages.size());
}

void BM_CairoDirect(benchmark::State& state) {
    Setup& setup = bench::Cached<Setup>(bench::Size(state));
    const winimpl::DeviceCaps caps = winimpl::PrinterCaps();
    const std::string path = setup.folder + "/direct.pdf";
    for (auto _ : state) {
        cairo_surface_t* surface =
            cairo_pdf_surface_create(path.c_str(), caps.horzRes * 72.0 / caps.logPixelsX,
                                     caps.vertRes * 72.0 / caps.logPixelsY);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72.0 / caps.logPixelsX, 72.0 / caps.logPixelsY);
        std::map<std::pair<std::string, bool>, cairo_font_face_t*> faces;
        for (const auto& page : setup.pages) {
            for (const Line& line : page) {
                cairo_font_face_t*& face = faces[{line.face, line.bold}];
                if (!face)
                    face = cairo_toy_font_face_create(line.face.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                      line.bold ? CAIRO_FONT_WEIGHT_BOLD
                                                                : CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_face(cr, face);
                cairo_set_font_size(cr, line.size);
                cairo_move_to(cr, line.x, line.baseline);
                cairo_show_text(cr, line.text.c_str());
            }
            cairo_show_page(cr);
        }
        for (auto& [key, face] : faces)
            cairo_font_face_destroy(face);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            state.SkipWithError("cairo could not write");
        cairo_surface_destroy(surface);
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

BENCHMARK(BM_PrintDocument)->Apply(Sizes);
BENCHMARK(BM_CairoDirect)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    bench::PrintRatios(
        reporter, kSizes,
        {"Printing 1,000 pages of wrapped text", "BM_PrintDocument", "BM_CairoDirect"});
    const double system = reporter.Fastest("BM_PrintDocument", kPages);
    const double baseline = reporter.Fastest("BM_CairoDirect", kPages);
    if (system > 0 && baseline > 0) {
        const size_t pages = bench::Cached<Setup>(kPages).pages.size();
        std::printf("\nratio printing / cairo directly: %.2f\n", system / baseline);
        std::printf("pages per second: %.0f (%zu pages in %.3f s)\n", pages / system, pages,
                    system);
    }
    benchmark::Shutdown();
    return 0;
}
