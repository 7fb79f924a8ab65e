// Writing and reading a point text file of 100,000 points (number, name, X, Y, Z) through the
// point list, beside a plain fprintf / strtod loop over the same points and the same file
// layout. Items are points, so the counters read as points per second and their ratio shows
// how far the list's writer and reader are from a minimal one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "ovpointlist.h"

namespace {

constexpr int kPoints = 100000;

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

// The same points as plain records and as a point list, made once per run.
struct Data {
    Data() {
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
        for (int i = 0; i < kPoints; ++i) {
            PlainPoint p{};
            p.number = static_cast<unsigned>(i + 1);
            std::snprintf(p.name, sizeof p.name, "P%d", i + 1);
            p.x = coordinate(random);
            p.y = coordinate(random);
            p.z = coordinate(random) * 1e-3;
            plain.push_back(p);
            OvPoint point(p.number, p.x, p.y, p.z, 7);
            point.SetName(p.name);
            list.AddCopy(point);
        }
        list.SetFormat(Format());
        const auto dir = std::filesystem::temp_directory_path();
        const std::string stem = "bench_pointfile_" + std::to_string(getpid());
        listFile = (dir / (stem + "_list.txt")).string();
        plainFile = (dir / (stem + "_plain.txt")).string();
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

Data& TheData() {
    static Data data;
    return data;
}

// The layout of the list's file: a blank and the number in 10, a blank and the quoted name
// left-adjusted in 21, a blank and each coordinate in 21, 16 significant digits.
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

// Reads that layout back with fgets, strtoul and strtod; false at a line that does not fit.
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

void BM_PointListWriteFile(benchmark::State& state) {
    Data& data = TheData();
    for (auto _ : state) {
        if (data.list.WriteFile(data.listFile.c_str()) != 1) {
            state.SkipWithError("WriteFile failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointListWriteFile)->Unit(benchmark::kMillisecond);

void BM_PlainFprintfWrite(benchmark::State& state) {
    Data& data = TheData();
    for (auto _ : state) {
        if (!PlainWrite(data.plain, data.plainFile.c_str())) {
            state.SkipWithError("fprintf loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PlainFprintfWrite)->Unit(benchmark::kMillisecond);

void BM_PointListReadFile(benchmark::State& state) {
    Data& data = TheData();
    if (data.list.WriteFile(data.listFile.c_str()) != 1) {
        state.SkipWithError("WriteFile failed");
        return;
    }
    for (auto _ : state) {
        OvPointList list;
        if (list.ReadFile(data.listFile.c_str(), Format()) != kPoints) {
            state.SkipWithError("ReadFile did not read every point");
            break;
        }
        benchmark::DoNotOptimize(list.Last());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointListReadFile)->Unit(benchmark::kMillisecond);

void BM_PlainStrtodRead(benchmark::State& state) {
    Data& data = TheData();
    if (data.list.WriteFile(data.listFile.c_str()) != 1) {
        state.SkipWithError("WriteFile failed");
        return;
    }
    for (auto _ : state) {
        std::vector<PlainPoint> points;
        if (!PlainRead(data.listFile.c_str(), points) || points.size() != kPoints) {
            state.SkipWithError("strtod loop did not read every point");
            break;
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PlainStrtodRead)->Unit(benchmark::kMillisecond);

} // namespace
