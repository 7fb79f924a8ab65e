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
#include "benchprint.h"
#include "benchsupport.h"
#include "ovlistctrlex.h"
#include "ovlistprint.h"
#include "winseam_messages.h"

#include <cstdio>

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
            std::snprintf(text, sizeof text, "P%06d", static_cast<int>(datum));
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

// The application (the default printer's keeper), a parent window that reflects the list's
// notifications, the list of n points, the print folder and the marks a recorded run made.
struct Setup {
    explicit Setup(int n) : list(n) {
        parent.CreateExW(0, u"AfxWnd", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                         nullptr);
        list.Create(WS_VISIBLE, CRect(0, 0, 580, 380), &parent, 4000);
        list.RecreateAsOwnerData();
        winseam::PumpMessages();
        winseam::PrintCapture capture;
        Print();
        pages = bench::MarksOf(capture.Documents().at(0));
    }
    ~Setup() {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    bool Print() {
        CListCtrlPrintJob job(&list, TRUE);
        return job.Print() == GPrintJob::PrintDone;
    }

    CWinApp app;
    CWnd parent;
    PointList list;
    bench::TempFolder folder;
    std::vector<std::vector<bench::Mark>> pages;
};

void BM_PrintList(benchmark::State& state) {
    Setup& setup = bench::Cached<Setup>(bench::Size(state));
    winseam::PrintFolder folder(setup.folder.path);
    for (auto _ : state) {
        if (!setup.Print()) state.SkipWithError("the print failed");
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

BENCHMARK(BM_PrintList)->Apply(Sizes);
BENCHMARK(BM_CairoDirect)->Apply(Sizes);

// The peak memory of one print of the smallest and of the largest list, and of cairo drawing
// the same pages directly, each in a forked child, and how much each grew per further page.
void PrintMemory() {
    std::printf("\nPeak resident memory (each in a forked child, ru_maxrss less the resident "
                "size at its start)\n");
    std::printf("%10s %8s %14s %16s\n", "points", "pages", "printing [MB]", "cairo only [MB]");
    long firstPrint = -1, firstDirect = -1;
    size_t firstPages = 0;
    for (int n : {kSizes.front(), kSizes.back()}) {
        Setup& setup = bench::Cached<Setup>(n);
        winseam::PrintFolder folder(setup.folder.path);
        const long print = bench::PhasePeakBytes([&] { setup.Print(); });
        const long direct = bench::PhasePeakBytes(
            [&] { bench::DrawDirectly(setup.pages, setup.folder.path + "/direct.pdf"); });
        setup.folder.Clean();
        const size_t pages = setup.pages.size();
        std::printf("%10d %8zu %14.2f %16.2f\n", n, pages, print / 1e6, direct / 1e6);
        if (firstPages == 0) {
            firstPrint = print;
            firstDirect = direct;
            firstPages = pages;
        } else if (print >= 0 && direct >= 0 && firstPrint >= 0 && firstDirect >= 0) {
            const double more = static_cast<double>(pages - firstPages);
            std::printf("growth per further page: printing %.0f B, cairo only %.0f B\n",
                        (print - firstPrint) / more, (direct - firstDirect) / more);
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
    bench::PrintPagesPerSecond(reporter.Fastest("BM_PrintList", kPoints),
                               reporter.Fastest("BM_CairoDirect", kPoints),
                               bench::Cached<Setup>(kPoints).pages.size(), "100,000 points");
    benchmark::Shutdown();
    return 0;
}
