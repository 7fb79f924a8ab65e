// The coordinate list (CCoordListCtrlBase) over an OvPointList of 10,000 and 100,000 points with
// random coordinates, beside baselines doing the same work in the same run:
//
//   BM_ListSortXNone/n, BM_ListSortXOne/n, BM_ListSortXAll/n
//                          a click on the X column's header (through the UI driver), with no
//                          row, one row or every row selected; before each click the rows are
//                          put back into the point list's order with the clock stopped.
//   BM_StdSortX/n          std::sort of a copy of the same points' pointers, in the same order,
//                          by GetX().
//   BM_ListWriteCsv/n      WriteCsv with titles (Name, X, Y, Z) for a user whose list separator
//                          is ";" and whose decimal character is ".".
//   BM_PlainCsv/n          a plain fprintf loop writing the same cells with the same "%.*f"
//                          formats and decimals; both files are compared once.
//
// The comparison counts of both sorts are printed per sort; the ratios of each to its baseline
// are the last lines.
#include "benchsupport.h"
#include "ovcoordlistctrl.h"
#include "windriver.h"
#include "winseam_messages.h"
#include "winseam_system.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<int> kSizes = {10000, 100000};
constexpr UINT kList = 4000;
const eOvPointRWMask kCodes[] = {eOvRWName, eOvRWX, eOvRWY, eOvRWZ, eOvRWEnd};

// The comparisons per sort of each benchmark and size, for the table at the end.
std::map<std::string, std::map<int, double>> g_comparisons;
void Count(benchmark::State& state, const std::string& name, long long comparisons) {
    const double each = static_cast<double>(comparisons) / static_cast<double>(state.iterations());
    state.counters["comparisons"] = each;
    g_comparisons[name][bench::Size(state)] = each;
}

struct Data {
    explicit Data(int n) : list(&points) {
        std::mt19937 random(17);
        std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
        for (int i = 0; i < n; ++i) {
            auto* p = new OvPoint(static_cast<unsigned>(i + 1), coordinate(random),
                                  coordinate(random), coordinate(random));
            p->SetName(String(("P" + std::to_string(i + 1)).c_str()));
            points.AddTail(p);
            pointers.push_back(p);
        }
        list.SetFormats(kCodes);
        parent.CreateExW(0, u"AfxWnd", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                         nullptr);
        list.Create(WS_VISIBLE, CRect(0, 0, 580, 380), &parent, kList);
        list.RecreateAsOwnerData();
        winseam::PumpMessages();
    }
    ~Data() {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    // The rows in the point list's order again, `selected` of them selected (0, 1 or all).
    void Reset(int selected) {
        list.Refill();
        list.SetItemState(-1, 0, LVIS_SELECTED);
        if (selected == 1) list.SetItemState(GetCount() / 2, LVIS_SELECTED, LVIS_SELECTED);
        if (selected == 2) list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
        list.UpdateSelection(FALSE);
    }
    int GetCount() const { return static_cast<int>(pointers.size()); }

    OvPointList points;
    std::vector<OvPoint*> pointers;
    CWnd parent;
    CCoordListCtrlBase list;
};

void ListSortX(benchmark::State& state, int selected, const char* name) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    long long comparisons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.Reset(selected);
        state.ResumeTiming();
        windriver::ClickHeader(d.parent.m_hWnd, kList, 1);
        comparisons += d.list.GetSortComparisons();
    }
    const OvPoint* first = d.list.GetPointAt(0);
    const OvPoint* last = d.list.GetPointAt(d.GetCount() - 1);
    if (!first || !last || first->GetX() == last->GetX()) state.SkipWithError("not sorted");
    const UINT expected = selected == 2 ? static_cast<UINT>(d.GetCount()) : selected;
    if (d.list.GetSelectedCount() != expected) state.SkipWithError("the selection was lost");
    Count(state, name, comparisons);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}
void BM_ListSortXNone(benchmark::State& state) {
    ListSortX(state, 0, "BM_ListSortXNone");
}
void BM_ListSortXOne(benchmark::State& state) {
    ListSortX(state, 1, "BM_ListSortXOne");
}
void BM_ListSortXAll(benchmark::State& state) {
    ListSortX(state, 2, "BM_ListSortXAll");
}

void BM_StdSortX(benchmark::State& state) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    long long comparisons = 0;
    std::vector<OvPoint*> sorted;
    for (auto _ : state) {
        state.PauseTiming();
        sorted = d.pointers;
        state.ResumeTiming();
        std::sort(sorted.begin(), sorted.end(), [&comparisons](OvPoint* a, OvPoint* b) {
            ++comparisons;
            return a->GetX() < b->GetX();
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    Count(state, "BM_StdSortX", comparisons);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

// The decimals the list shows in each length column.
std::vector<int> Decimals(CCoordListCtrlBase& list) {
    std::vector<int> decimals;
    for (int column = 1; column <= 3; ++column)
        decimals.push_back(list.GetColumnWidthInChars(column, 6, 19) - 3);
    return decimals;
}

void WritePlain(const Data& d, const std::vector<int>& decimals, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fprintf(file, "Name;X;Y;Z;\r\n");
    for (const OvPoint* p : d.pointers)
        std::fprintf(file, "%s;%.*f;%.*f;%.*f;\r\n", p->GetName().GetText(), decimals[0], p->GetX(),
                     decimals[1], p->GetY(), decimals[2], p->GetZ());
    std::fclose(file);
}

void BM_ListWriteCsv(benchmark::State& state) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    d.Reset(0);
    const std::string path = bench::TempPath("coordlist", bench::Size(state), ".csv");
    const CString target(path.c_str());
    for (auto _ : state)
        if (!d.list.WriteCsv(target, TRUE, FALSE)) state.SkipWithError("not written");
    const std::string plain = bench::TempPath("coordlist_plain", bench::Size(state), ".csv");
    WritePlain(d, Decimals(d.list), plain);
    if (bench::FileText(path) != bench::FileText(plain))
        state.SkipWithError("the files differ from the plain loop's");
    std::remove(path.c_str());
    std::remove(plain.c_str());
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainCsv(benchmark::State& state) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    const std::vector<int> decimals = Decimals(d.list);
    const std::string path = bench::TempPath("coordlist_plain", bench::Size(state), ".csv");
    for (auto _ : state)
        WritePlain(d, decimals, path);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListSortXNone)->Apply(Sizes);
BENCHMARK(BM_ListSortXOne)->Apply(Sizes);
BENCHMARK(BM_ListSortXAll)->Apply(Sizes);
BENCHMARK(BM_StdSortX)->Apply(Sizes);
BENCHMARK(BM_ListWriteCsv)->Apply(Sizes);
BENCHMARK(BM_PlainCsv)->Apply(Sizes);

const char* const kSorts[][2] = {
    {"Sorting by X through a header click, no row selected", "BM_ListSortXNone"},
    {"Sorting by X through a header click, one row selected", "BM_ListSortXOne"},
    {"Sorting by X through a header click, every row selected", "BM_ListSortXAll"},
};

void PrintComparisons() {
    std::printf(
        "\nComparisons per sort (the list's comparisons of rows; std::sort's predicate calls)\n");
    std::printf("%10s %18s %18s %18s %18s\n", "n", "no row", "one row", "every row", "std::sort");
    for (int n : kSizes) {
        std::printf("%10d", n);
        for (const char* name :
             {"BM_ListSortXNone", "BM_ListSortXOne", "BM_ListSortXAll", "BM_StdSortX"})
            std::printf(" %18.0f", g_comparisons[name][n]);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    // ";" between cells and "." in numbers, so that both writers' files are the same bytes.
    winseam::UserLocale user("de_CH.UTF-8");
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    PrintComparisons();
    for (const auto& sort : kSorts)
        bench::PrintRatios(reporter, kSizes, {sort[0], sort[1], "BM_StdSortX"});
    bench::PrintRatios(reporter, kSizes, {"Writing CSV", "BM_ListWriteCsv", "BM_PlainCsv"});
    benchmark::Shutdown();
    return 0;
}
