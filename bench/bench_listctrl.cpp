// The report list control (CListCtrlEx) with every one of 1,000, 10,000 and 100,000 rows
// selected, beside plain loops that do the same lookups and moves on the same data:
//
//   BM_ListSelectItems     SelectItems of every row's datum, selecting and then deselecting.
//   BM_ListTakeSelection   every row selected in the list view, the selection taken with
//                          notification; then none, taken again.
//   BM_ListSortSelected    a sort by the key column with every row selected (the selection
//                          taken, cleared, the rows sorted, selected again by datum), in
//                          alternating directions.
//   BM_PlainSelect         for every datum a std::unordered_map lookup of its row and a flag
//                          of that row set, then cleared the same way.
//   BM_PlainTake           every flag set, the flagged rows' data gathered and compared with
//                          those gathered before through a std::unordered_map; then none.
//   BM_PlainSort           std::sort of the rows' data by the same key, the map from datum to
//                          row built again and every row's flag set through it.
//
// A lookup from datum to row by a linear search would make the list's times grow with the
// square of the rows (10^10 steps at 100,000); as its last lines the program prints the ratios
// of each to its baseline with the growth of both times, which grow alike.
#include "benchsupport.h"
#include "ovlistctrlex.h"
#include "winseam_messages.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {

const std::vector<int> kSizes = {1000, 10000, 100000};
constexpr DWORD_PTR kFirstDatum = DWORD_PTR{0x7F12} << 32;

// Row i's key: a permutation of the rows, so that a sort moves them.
int KeyOf(DWORD_PTR datum) {
    return static_cast<int>(((datum - kFirstDatum) * 7919) % 100003);
}

// A list over n rows, datum kFirstDatum + i, one column holding the key.
class KeyList : public CListCtrlEx {
public:
    explicit KeyList(int n) : m_count(n) {}
    DWORD_PTR GetFirstItemData() override { return m_count ? kFirstDatum : 0; }
    DWORD_PTR GetNextItemData(DWORD_PTR datum) override {
        return datum + 1 < kFirstDatum + static_cast<DWORD_PTR>(m_count) ? datum + 1 : 0;
    }
    int GetUserHeaderText(CString& title, int& format, int& width, int column) override {
        if (column != 0) return 0;
        title = u"Key";
        format = LVCFMT_LEFT;
        width = 80;
        return 1;
    }
    int IsColumnSortable(int) override { return 1; }
    int Compare(int, DWORD_PTR a, DWORD_PTR b) override {
        const int x = KeyOf(a), y = KeyOf(b);
        return (x > y) - (x < y);
    }
    void OnItemSelected(DWORD_PTR, int, int) override { ++told; }
    void Sort(bool ascending) { SortRows(0, ascending); }
    long long told = 0;

private:
    int m_count;
};

// A parent window of the layer's MFC objects (it reflects the list's notifications) holding
// a list of n rows.
struct Data {
    explicit Data(int n) : list(n) {
        parent.CreateExW(0, u"AfxWnd", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr,
                         nullptr);
        list.Create(WS_VISIBLE, CRect(0, 0, 380, 380), &parent, 4000);
        list.RecreateAsOwnerData();
        for (int i = 0; i < n; ++i)
            data.Add(reinterpret_cast<const void*>(kFirstDatum + static_cast<DWORD_PTR>(i)));
        winseam::PumpMessages();
    }
    ~Data() {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    void SelectAll(bool select) {
        list.SetItemState(-1, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    CWnd parent;
    KeyList list;
    TOvArray<const void*> data;
};

void BM_ListSelectItems(benchmark::State& state) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    for (auto _ : state) {
        d.list.SelectItems(d.data, TRUE);
        d.list.SelectItems(d.data, FALSE);
    }
    if (d.list.GetCurrentRow() != bench::Size(state) - 1) state.SkipWithError("wrong current row");
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_ListTakeSelection(benchmark::State& state) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    d.list.told = 0;
    for (auto _ : state) {
        d.SelectAll(true);
        d.list.UpdateSelection(TRUE);
        d.SelectAll(false);
        d.list.UpdateSelection(TRUE);
    }
    // Every row selected and deselected, and the two batch ends.
    if (d.list.told != state.iterations() * (2LL * bench::Size(state) + 2))
        state.SkipWithError("the changes were not told");
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_ListSortSelected(benchmark::State& state) {
    Data& d = bench::Cached<Data>(bench::Size(state));
    d.SelectAll(true);
    bool ascending = true;
    for (auto _ : state) {
        d.list.Sort(ascending);
        ascending = !ascending;
    }
    if (d.list.GetSelectedCount() != static_cast<UINT>(bench::Size(state)))
        state.SkipWithError("the selection was lost");
    d.SelectAll(false);
    d.list.UpdateSelection(FALSE);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

// The same n data, their map from datum to row and a selected flag per row.
struct Plain {
    explicit Plain(int n) : flags(static_cast<size_t>(n), 0) {
        for (int i = 0; i < n; ++i) {
            data.push_back(kFirstDatum + static_cast<DWORD_PTR>(i));
            rowOf.emplace(data.back(), i);
        }
    }
    void Flag(char value) {
        for (DWORD_PTR datum : data)
            flags[static_cast<size_t>(rowOf.find(datum)->second)] = value;
    }
    std::vector<DWORD_PTR> data;
    std::unordered_map<DWORD_PTR, int> rowOf;
    std::vector<char> flags;
};

void BM_PlainSelect(benchmark::State& state) {
    Plain& p = bench::Cached<Plain>(bench::Size(state));
    for (auto _ : state) {
        p.Flag(1);
        p.Flag(0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainTake(benchmark::State& state) {
    Plain& p = bench::Cached<Plain>(bench::Size(state));
    std::vector<DWORD_PTR> before;
    long long changed = 0;
    const auto take = [&] {
        std::vector<DWORD_PTR> now;
        for (size_t row = 0; row < p.flags.size(); ++row)
            if (p.flags[row]) now.push_back(p.data[row]);
        std::unordered_map<DWORD_PTR, int> seen;
        for (DWORD_PTR datum : before)
            ++seen[datum];
        for (DWORD_PTR datum : now)
            changed += --seen[datum] < 0;
        for (const auto& [datum, count] : seen)
            changed += count > 0;
        before = std::move(now);
    };
    for (auto _ : state) {
        std::fill(p.flags.begin(), p.flags.end(), 1);
        take();
        std::fill(p.flags.begin(), p.flags.end(), 0);
        take();
    }
    benchmark::DoNotOptimize(changed);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainSort(benchmark::State& state) {
    Plain& p = bench::Cached<Plain>(bench::Size(state));
    bool ascending = true;
    for (auto _ : state) {
        std::sort(p.data.begin(), p.data.end(), [&](DWORD_PTR a, DWORD_PTR b) {
            return ascending ? KeyOf(a) < KeyOf(b) : KeyOf(a) > KeyOf(b);
        });
        p.rowOf.clear();
        for (size_t row = 0; row < p.data.size(); ++row)
            p.rowOf.emplace(p.data[row], static_cast<int>(row));
        p.Flag(1);
        ascending = !ascending;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListSelectItems)->Apply(Sizes);
BENCHMARK(BM_ListTakeSelection)->Apply(Sizes);
BENCHMARK(BM_ListSortSelected)->Apply(Sizes);
BENCHMARK(BM_PlainSelect)->Apply(Sizes);
BENCHMARK(BM_PlainTake)->Apply(Sizes);
BENCHMARK(BM_PlainSort)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    bench::PrintRatios(reporter, kSizes,
                       {"Selecting every row by datum", "BM_ListSelectItems", "BM_PlainSelect"});
    bench::PrintRatios(reporter, kSizes,
                       {"Taking the selection", "BM_ListTakeSelection", "BM_PlainTake"});
    bench::PrintRatios(reporter, kSizes,
                       {"Sorting with every row selected", "BM_ListSortSelected", "BM_PlainSort"});
    benchmark::Shutdown();
    return 0;
}
