// Writing and reading point text files of 10,000, 100,000 and 1,000,000 points with the columns
// number, name, X, Y, Z (the picked-points format), each beside a plain stdio loop over the same
// points and the same text:
//
//   BM_PointListWriteFile  OvPointList::WriteFile of the list.
//   BM_PlainFprintfWrite   one fprintf a point of the same values from an array of plain
//                          records: " %10u %-21s %21.16g %21.16g %21.16g", the name quoted,
//                          lines separated by "\n"; the same bytes as WriteFile's.
//   BM_PointListReadFile   OvPointList::ReadFile of WriteFile's file into an empty list.
//   BM_PlainStrtodRead     the same file read with fgets, strtoul, strchr for the quotes and
//                          strtod, into a std::vector of plain records.
//
// Both readers' results are freed with the clock stopped. Before any timing each of the four
// runs once at the largest size, so that the allocator's adaptive thresholds (when it maps
// large blocks and gives freed memory back) are those a long-running process reaches, the same
// for every benchmark whatever order they run in.
//
// After the report it prints the peak resident memory per point of each at the largest size,
// beside that of the point list itself (the same points added to an empty list), and, as its
// last lines, the ratios of the system to the baselines at each size with their growth.
#include "benchsupport.h"
#include "ovpointlist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<int> kSizes = {10000, 100000, 1000000};

struct PlainPoint {
    unsigned number;
    char name[32];
    double x, y, z;
};

const OvPointFormat& Format() {
    static const eOvPointRWMask codes[] = {eOvRWNumber, eOvRWName, eOvRWX,
                                           eOvRWY,      eOvRWZ,    eOvRWEnd};
    static const OvPointFormat format(codes);
    return format;
}

OvPoint PointOf(const PlainPoint& p) {
    OvPoint point(p.number, p.x, p.y, p.z, 7);
    point.SetName(p.name);
    return point;
}

// The same n points as plain records and as a point list, and the files of both writers.
struct Data {
    explicit Data(int n) {
        std::mt19937_64 random(20240611 + n);
        std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
        for (int i = 0; i < n; ++i) {
            PlainPoint p{};
            p.number = static_cast<unsigned>(i + 1);
            std::snprintf(p.name, sizeof p.name, "P%d", i + 1);
            p.x = coordinate(random);
            p.y = coordinate(random);
            p.z = coordinate(random) * 1e-3;
            plain.push_back(p);
            list.AddCopy(PointOf(p));
        }
        list.SetFormat(Format());
        listFile = bench::TempPath("bench_pointfile", n, "_list.txt");
        plainFile = bench::TempPath("bench_pointfile", n, "_plain.txt");
    }
    ~Data() {
        std::remove(listFile.c_str());
        std::remove(plainFile.c_str());
    }

    std::vector<PlainPoint> plain;
    OvPointList list;
    std::string listFile;
    std::string plainFile;
};

bool PlainWrite(const std::vector<PlainPoint>& points, const char* path) {
    FILE* file = std::fopen(path, "w");
    if (!file) return false;
    char name[40];
    for (size_t i = 0; i < points.size(); ++i) {
        const PlainPoint& p = points[i];
        std::snprintf(name, sizeof name, "\"%s\"", p.name);
        std::fprintf(file, "%s %10u %-21s %21.16g %21.16g %21.16g", i ? "\n" : "", p.number, name,
                     p.x, p.y, p.z);
    }
    return std::fclose(file) == 0;
}

// False at a line that does not fit.
bool PlainRead(const char* path, std::vector<PlainPoint>& points) {
    FILE* file = std::fopen(path, "r");
    if (!file) return false;
    char line[512];
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, file)) {
        PlainPoint p{};
        char* cursor = line;
        p.number = static_cast<unsigned>(std::strtoul(cursor, &cursor, 10));
        char* open = std::strchr(cursor, '"');
        char* close = open ? std::strchr(open + 1, '"') : nullptr;
        if (!close) {
            ok = false;
            break;
        }
        const size_t length = std::min(static_cast<size_t>(close - open - 1), sizeof p.name - 1);
        std::memcpy(p.name, open + 1, length);
        cursor = close + 1;
        p.x = std::strtod(cursor, &cursor);
        p.y = std::strtod(cursor, &cursor);
        p.z = std::strtod(cursor, &cursor);
        points.push_back(p);
    }
    std::fclose(file);
    return ok;
}

// Both files hold the same bytes, or the comparison would be void.
bool WriteBoth(Data& data) {
    return data.list.WriteFile(data.listFile.c_str()) == 1 &&
           PlainWrite(data.plain, data.plainFile.c_str()) &&
           bench::FileText(data.listFile) == bench::FileText(data.plainFile);
}

void BM_PointListWriteFile(benchmark::State& state) {
    Data& data = bench::Cached<Data>(bench::Size(state));
    if (!WriteBoth(data)) state.SkipWithError("the two writers differ");
    for (auto _ : state) {
        if (data.list.WriteFile(data.listFile.c_str()) != 1) {
            state.SkipWithError("WriteFile failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainFprintfWrite(benchmark::State& state) {
    Data& data = bench::Cached<Data>(bench::Size(state));
    for (auto _ : state) {
        if (!PlainWrite(data.plain, data.plainFile.c_str())) {
            state.SkipWithError("fprintf loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PointListReadFile(benchmark::State& state) {
    Data& data = bench::Cached<Data>(bench::Size(state));
    if (data.list.WriteFile(data.listFile.c_str()) != 1) state.SkipWithError("WriteFile failed");
    for (auto _ : state) {
        auto list = std::make_unique<OvPointList>();
        if (list->ReadFile(data.listFile.c_str(), Format()) != bench::Size(state)) {
            state.SkipWithError("ReadFile did not read every point");
            break;
        }
        benchmark::DoNotOptimize(list->Last());
        bench::FreeUntimed(state, list);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainStrtodRead(benchmark::State& state) {
    Data& data = bench::Cached<Data>(bench::Size(state));
    if (data.list.WriteFile(data.listFile.c_str()) != 1) state.SkipWithError("WriteFile failed");
    for (auto _ : state) {
        auto points = std::make_unique<std::vector<PlainPoint>>();
        if (!PlainRead(data.listFile.c_str(), *points) ||
            points->size() != static_cast<size_t>(bench::Size(state))) {
            state.SkipWithError("strtod loop did not read every point");
            break;
        }
        benchmark::DoNotOptimize(points->data());
        bench::FreeUntimed(state, points);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PointListWriteFile)->Apply(Sizes);
BENCHMARK(BM_PlainFprintfWrite)->Apply(Sizes);
BENCHMARK(BM_PointListReadFile)->Apply(Sizes);
BENCHMARK(BM_PlainStrtodRead)->Apply(Sizes);

void WarmUp() {
    Data& data = bench::Cached<Data>(kSizes.back());
    WriteBoth(data);
    OvPointList list;
    list.ReadFile(data.listFile.c_str(), Format());
    std::vector<PlainPoint> points;
    PlainRead(data.listFile.c_str(), points);
}

void PrintMemory() {
    const int n = kSizes.back();
    Data& data = bench::Cached<Data>(n);
    data.list.WriteFile(data.listFile.c_str());
    const long list = bench::PhasePeakBytes([&] {
        OvPointList copy;
        for (const PlainPoint& p : data.plain)
            copy.AddCopy(PointOf(p));
        benchmark::DoNotOptimize(copy.Last());
    });
    const long read = bench::PhasePeakBytes([&] {
        OvPointList back;
        back.ReadFile(data.listFile.c_str(), Format());
        benchmark::DoNotOptimize(back.Last());
    });
    const long plainRead = bench::PhasePeakBytes([&] {
        std::vector<PlainPoint> points;
        PlainRead(data.listFile.c_str(), points);
        benchmark::DoNotOptimize(points.data());
    });
    const long write = bench::PhasePeakBytes([&] { data.list.WriteFile(data.listFile.c_str()); });
    const long plainWrite =
        bench::PhasePeakBytes([&] { PlainWrite(data.plain, data.plainFile.c_str()); });
    bench::PrintMemoryHeading("point", n);
    std::printf("  the point list itself %s\n", bench::PerItem(list, n).c_str());
    std::printf("  ReadFile %s (%.2fx the list), fgets + strtod %s\n",
                bench::PerItem(read, n).c_str(), bench::MemoryRatio(read, list),
                bench::PerItem(plainRead, n).c_str());
    std::printf("  WriteFile %s, fprintf %s\n", bench::PerItem(write, n).c_str(),
                bench::PerItem(plainWrite, n).c_str());
}

} // namespace

int main(int argc, char** argv) {
    WarmUp();
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    PrintMemory();
    bench::PrintRatios(reporter, kSizes,
                       {"Writing", "BM_PointListWriteFile", "BM_PlainFprintfWrite"});
    bench::PrintRatios(reporter, kSizes, {"Reading", "BM_PointListReadFile", "BM_PlainStrtodRead"});
    benchmark::Shutdown();
    return 0;
}
