// The report list view with owner data and owner drawing at 1,000, 10,000 and 100,000 rows, each
// action followed by the painting it leaves due (the rows that show, drawn by the parent),
// beside a plain loop over the same rows:
//
//   BM_ListSelectAll     every row deselected and then selected (LVM_SETITEMSTATE of row -1),
//                        then painted.
//   BM_ListShiftEnd      Home, then Shift+End pressed through the UI driver (the list selects
//                        from the first row to the last and scrolls to it), then painted.
//   BM_ListKeyPaint      Down or Up pressed through the UI driver, then painted.
//   BM_PlainRowLoop      a loop over the rows that sets a selected flag in a std::vector<char>
//                        and counts the set flags: what an action costs that visits every row.
//
// As its last lines it prints the ratios of each action to the plain loop at each size with the
// growth of both times: the list's time stays flat while the loop's grows with the rows.
#include "benchsupport.h"
#include "commctrl.h"
#include "windows.h"
#include "windriver.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const std::vector<int> kSizes = {1000, 10000, 100000};

int g_drawn = 0;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        ++g_drawn;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window with an owner-data, owner-drawn list of n rows in three columns.
struct Data {
    explicit Data(int n) {
        static const bool registered = [] {
            WNDCLASSW c{};
            c.lpfnWndProc = ParentProc;
            c.lpszClassName = u"BenchListParent";
            return RegisterClassW(&c) != 0;
        }();
        (void)registered;
        parent = CreateWindowExW(0, u"BenchListParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                 nullptr, nullptr, nullptr, nullptr);
        list = CreateWindowExW(0, WC_LISTVIEWW, u"",
                               WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA |
                                   LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                               0, 0, 380, 380, parent, reinterpret_cast<HMENU>(4000), nullptr,
                               nullptr);
        for (int c = 0; c < 3; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_WIDTH | LVCF_TEXT;
            column.cx = 100;
            column.pszText = const_cast<LPWSTR>(u"Spalte");
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c),
                         reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(n), 0);
        winseam::PumpMessages();
    }
    // The list of this size gets the keys (the focus is one for all sizes).
    const Data& Focused() const {
        SetFocus(list);
        Paint();
        return *this;
    }
    ~Data() { DestroyWindow(parent); }
    // Paints what is due and forgets what the list recorded of it.
    void Paint() const {
        winseam::PumpMessages();
        winseam::TakeDrawing(list);
    }
    HWND parent = nullptr;
    HWND list = nullptr;
};

void SetAll(HWND list, UINT state) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void BM_ListSelectAll(benchmark::State& state) {
    const Data& data = bench::Cached<Data>(bench::Size(state)).Focused();
    for (auto _ : state) {
        SetAll(data.list, 0);
        SetAll(data.list, LVIS_SELECTED);
        data.Paint();
    }
    if (SendMessageW(data.list, LVM_GETSELECTEDCOUNT, 0, 0) != bench::Size(state))
        state.SkipWithError("not every row was selected");
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_ListShiftEnd(benchmark::State& state) {
    const Data& data = bench::Cached<Data>(bench::Size(state)).Focused();
    for (auto _ : state) {
        windriver::PressKey(data.parent, "Home");
        windriver::PressKey(data.parent, "End", windriver::Modifier::Shift);
        data.Paint();
    }
    if (SendMessageW(data.list, LVM_GETSELECTEDCOUNT, 0, 0) != bench::Size(state))
        state.SkipWithError("Shift+End did not select every row");
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_ListKeyPaint(benchmark::State& state) {
    const Data& data = bench::Cached<Data>(bench::Size(state)).Focused();
    bool down = true;
    g_drawn = 0;
    for (auto _ : state) {
        windriver::PressKey(data.parent, down ? "Down" : "Up");
        data.Paint();
        down = !down;
    }
    const auto page = SendMessageW(data.list, LVM_GETCOUNTPERPAGE, 0, 0);
    if (g_drawn > static_cast<long long>(state.iterations()) * (page + 1))
        state.SkipWithError("more rows were drawn than show");
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainRowLoop(benchmark::State& state) {
    std::vector<char> selected(static_cast<size_t>(bench::Size(state)), 0);
    for (auto _ : state) {
        std::fill(selected.begin(), selected.end(), 1);
        benchmark::DoNotOptimize(std::accumulate(selected.begin(), selected.end(), 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ListSelectAll)->Apply(Sizes);
BENCHMARK(BM_ListShiftEnd)->Apply(Sizes);
BENCHMARK(BM_ListKeyPaint)->Apply(Sizes);
BENCHMARK(BM_PlainRowLoop)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    bench::PrintRatios(reporter, kSizes, {"Selecting all", "BM_ListSelectAll", "BM_PlainRowLoop"});
    bench::PrintRatios(reporter, kSizes, {"Shift+End", "BM_ListShiftEnd", "BM_PlainRowLoop"});
    bench::PrintRatios(reporter, kSizes,
                       {"Painting after a key", "BM_ListKeyPaint", "BM_PlainRowLoop"});
    benchmark::Shutdown();
    return 0;
}
