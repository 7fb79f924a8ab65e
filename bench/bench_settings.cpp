// Loading the settings file behind the registry with 10,000, 100,000 and 1,000,000 values in one
// key (names "Value <i>", REG_DWORD data), beside a plain loop doing the same work on the same
// file:
//
//   BM_LoadSettings      winimpl::LoadSettings of the file into a tree.
//   BM_PlainLineSplit    the same file read with std::getline; each value line split at its
//                        quotes and spaces, the type read with std::from_chars, the data
//                        turned from hexadecimal into bytes, and the value filed in a
//                        std::unordered_map under its upper-cased name (ASCII) beside a vector
//                        that keeps the order: the index the tree keeps for its values.
//
// Both results are freed with the clock stopped. As its last lines it prints the ratios of the
// system to the baseline at each size with the growth of both times.
#include "benchsupport.h"
#include "regstore.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const std::vector<int> kSizes = {10000, 100000, 1000000};

// The settings file of n values.
struct Data {
    explicit Data(int n) : path(bench::TempPath("bench_settings", n, ".txt")) {
        std::string text = "OVRASCOPE registry 1\nkey \"HKEY_CURRENT_USER\"\n"
                           "key \"HKEY_CURRENT_USER\" \"K\"\n";
        for (int i = 0; i < n; ++i)
            text += "value \"Value " + std::to_string(i) + "\" 4 " + Hex(i) + "\n";
        std::ofstream(path, std::ios::binary) << text;
    }
    ~Data() { std::remove(path.c_str()); }
    static std::string Hex(int i) {
        char digits[9];
        const auto u = static_cast<unsigned>(i);
        std::snprintf(digits, sizeof digits, "%02x%02x%02x%02x", u & 255, (u >> 8) & 255,
                      (u >> 16) & 255, u >> 24);
        return digits;
    }
    std::string path;
};

struct PlainValue {
    std::string name;
    unsigned type = 0;
    std::vector<unsigned char> data;
};
struct PlainKey {
    std::vector<PlainValue> values;
    std::unordered_map<std::string, size_t> index;
};

int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// False at a line that does not fit.
bool PlainRead(const std::string& path, PlainKey& key) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("value \"", 0) != 0) continue;
        const size_t close = line.find('"', 7);
        const size_t space = close == std::string::npos ? close : line.find(' ', close + 2);
        if (space == std::string::npos) return false;
        PlainValue value;
        value.name = line.substr(7, close - 7);
        if (std::from_chars(line.data() + close + 2, line.data() + space, value.type).ec !=
            std::errc())
            return false;
        for (size_t i = space + 1; i + 1 < line.size(); i += 2) {
            const int high = Digit(line[i]), low = Digit(line[i + 1]);
            if (high < 0 || low < 0) return false;
            value.data.push_back(static_cast<unsigned char>(high * 16 + low));
        }
        std::string folded = value.name;
        for (char& c : folded)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!key.index.emplace(std::move(folded), key.values.size()).second) return false;
        key.values.push_back(std::move(value));
    }
    return true;
}

void BM_LoadSettings(benchmark::State& state) {
    const Data& data = bench::Cached<Data>(bench::Size(state));
    for (auto _ : state) {
        auto tree = std::make_unique<winimpl::RegTree>();
        std::string note;
        const winimpl::RegKey* key = winimpl::LoadSettings(data.path, *tree, note)
                                         ? tree->roots.at(0x80000001)->FindChild(u"K")
                                         : nullptr;
        if (!key || key->Values().size() != static_cast<size_t>(bench::Size(state))) {
            state.SkipWithError(("LoadSettings did not read every value " + note).c_str());
            break;
        }
        bench::FreeUntimed(state, tree);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainLineSplit(benchmark::State& state) {
    const Data& data = bench::Cached<Data>(bench::Size(state));
    for (auto _ : state) {
        auto key = std::make_unique<PlainKey>();
        if (!PlainRead(data.path, *key) ||
            key->values.size() != static_cast<size_t>(bench::Size(state))) {
            state.SkipWithError("the plain loop did not read every value");
            break;
        }
        bench::FreeUntimed(state, key);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadSettings)->Apply(Sizes);
BENCHMARK(BM_PlainLineSplit)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    bench::PrintRatios(reporter, kSizes, {"Loading", "BM_LoadSettings", "BM_PlainLineSplit"});
    benchmark::Shutdown();
    return 0;
}
