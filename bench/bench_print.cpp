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
#include "benchprint.h"
#include "benchsupport.h"
#include "gprintjob.h"
#include "gprintunit.h"
#include "winutf.h"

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

// The application, its main window (the rich-edit control's parent), the paragraphs, the
// print folder and the lines a recorded run drew.
struct Setup {
    explicit Setup(int) {
        app.m_pMainWnd = &frame;
        frame.CreateExW(0, nullptr, u"Main", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
        winseam::PrintCapture capture;
        DocumentJob job(paragraphs);
        job.Print();
        pages = bench::MarksOf(capture.Documents().at(0));
    }
    ~Setup() { frame.DestroyWindow(); }

    CWinApp app;
    CWnd frame;
    std::vector<CString> paragraphs = Paragraphs();
    bench::TempFolder folder;
    std::vector<std::vector<bench::Mark>> pages;
};

void BM_PrintDocument(benchmark::State& state) {
    Setup& setup = bench::Cached<Setup>(bench::Size(state));
    winseam::PrintFolder folder(setup.folder.path);
    for (auto _ : state) {
        DocumentJob job(setup.paragraphs);
        if (job.Print() != GPrintJob::PrintDone) state.SkipWithError("the print failed");
        state.PauseTiming();
        setup.folder.Clean();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(setup.pages.size());
}

void BM_CairoDirect(benchmark::State& state) {
    bench::CairoDirect<Setup>(state);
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
    bench::PrintPagesPerSecond(reporter.Fastest("BM_PrintDocument", kPages),
                               reporter.Fastest("BM_CairoDirect", kPages),
                               bench::Cached<Setup>(kPages).pages.size(), "wrapped text");
    benchmark::Shutdown();
    return 0;
}
