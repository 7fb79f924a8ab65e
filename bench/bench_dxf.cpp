// Opening, transforming and saving a DXF drawing of 10,000 to 1,000,000 lines, each phase beside
// a plain loop over the same work in the same run: the file's text split into lines with every
// real converted by std::from_chars (opening), the same points multiplied by the same matrix
// (transforming), and the same points written as text with std::to_chars (saving). The last lines
// printed are the ratios per size and how each time grows from one size to the next.
#include <benchmark/benchmark.h>

#include "acdbconnector.h"
#include "arxhost.h"
#include "dbents.h"
#include "drawingtools.h"
#include "dxfread.h"
#include "dxfwrite.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};

const AcGeMatrix3d& Matrix() {
    static const AcGeMatrix3d m =
        AcGeMatrix3d::translation(AcGeVector3d(2600000.0, 1200000.0, 400.0)) *
        AcGeMatrix3d::rotation(0.5, AcGeVector3d(0.1, 0.2, 1.0));
    return m;
}

// One drawing file per size, made once: lines at random in a square of 1 km.
struct Data {
    std::string file;
    std::string saved;
    std::vector<AcGePoint3d> points;
};

std::map<int, Data>& AllData() {
    static std::map<int, Data> all;
    return all;
}

AcDbObjectId ModelSpace(const AcDbDatabase& db) {
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    AcDbObjectId id;
    if (table) table->getAt(ACDB_MODEL_SPACE, id);
    return id;
}

Data& DataFor(int n) {
    Data& data = AllData()[n];
    if (!data.file.empty()) return data;
    const auto dir = std::filesystem::temp_directory_path();
    const std::string stem = "bench_dxf_" + std::to_string(getpid()) + "_" + std::to_string(n);
    data.file = (dir / (stem + ".dxf")).string();
    data.saved = (dir / (stem + "_saved.dxf")).string();
    std::mt19937_64 random(20240612);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId layer = arxhost::EnsureLayer(*db, u"Linien");
    const AcDbObjectId model = ModelSpace(*db);
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d a(coordinate(random), coordinate(random), coordinate(random) * 0.01);
        const AcGePoint3d b(coordinate(random), coordinate(random), coordinate(random) * 0.01);
        arxhost::AppendEntity(*db, new AcDbLine(a, b), layer, model);
        data.points.push_back(a);
        data.points.push_back(b);
    }
    std::string error;
    if (!cadsim::WriteDxfFile(*db, data.file, error)) std::fprintf(stderr, "%s\n", error.c_str());
    return data;
}

void Cleanup() {
    for (const auto& [n, data] : AllData()) {
        std::remove(data.file.c_str());
        std::remove(data.saved.c_str());
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_OpenDxf(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cadsim::DxfDrawing drawing = cadsim::ReadDxfFile(data.file);
        benchmark::DoNotOptimize(drawing.database.get());
    }
}

// The file read whole, split at line ends, every value of a real group code converted.
void BM_PlainScanText(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = ReadAll(data.file);
        double sum = 0.0;
        int code = -1;
        for (size_t pos = 0; pos < text.size();) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            const char* first = text.data() + pos;
            const char* last = text.data() + end;
            while (first < last && *first == ' ')
                ++first;
            if (code < 0) {
                std::from_chars(first, last, code);
            } else {
                double value = 0.0;
                if (code >= 10 && code < 60 &&
                    std::from_chars(first, last, value).ec == std::errc())
                    sum += value;
                code = -1;
            }
            pos = end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_TransformDrawing(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    arxhost::SetDrawing(std::move(cadsim::ReadDxfFile(data.file).database));
    arxhost::SetOutputSink([](const std::string&) {});
    for (auto _ : state)
        TransformDrawing(Matrix());
    arxhost::SetOutputSink(nullptr);
}

void BM_PlainTransformPoints(benchmark::State& state) {
    std::vector<AcGePoint3d> points = DataFor(static_cast<int>(state.range(0))).points;
    for (auto _ : state) {
        for (AcGePoint3d& p : points)
            p.transformBy(Matrix());
        benchmark::DoNotOptimize(points.data());
    }
}

void BM_SaveDxf(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    arxhost::SetDrawing(std::move(cadsim::ReadDxfFile(data.file).database));
    for (auto _ : state) {
        std::string error;
        if (!cadsim::WriteDxfFile(*arxhost::Drawing(), data.saved, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    arxhost::SetDrawing(nullptr);
}

// The same points, one coordinate per line with its group code, written with std::to_chars.
void BM_PlainWritePoints(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FILE* file = std::fopen(data.saved.c_str(), "w");
        char line[64];
        for (const AcGePoint3d& p : data.points) {
            for (int k = 0; k < 3; ++k) {
                std::fputs(" 10\n", file);
                char* end = std::to_chars(line, line + sizeof line - 1, p[k]).ptr;
                *end++ = '\n';
                std::fwrite(line, 1, static_cast<size_t>(end - line), file);
            }
        }
        if (std::fclose(file) != 0) state.SkipWithError("writing failed");
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}

BENCHMARK(BM_OpenDxf)->Apply(Sizes);
BENCHMARK(BM_PlainScanText)->Apply(Sizes);
BENCHMARK(BM_TransformDrawing)->Apply(Sizes);
BENCHMARK(BM_PlainTransformPoints)->Apply(Sizes);
BENCHMARK(BM_SaveDxf)->Apply(Sizes);
BENCHMARK(BM_PlainWritePoints)->Apply(Sizes);

// The console report (coloured only on a terminal), plus the fastest repetition of every
// benchmark and size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const int n = std::stoi(run.run_name.args);
            double& best = m_fastest[run.run_name.function_name][n];
            if (best == 0.0 || seconds < best) best = seconds;
        }
    }

    void PrintRatios() const {
        static const struct {
            const char* phase;
            const char* host;
            const char* plain;
        } phases[] = {{"open", "BM_OpenDxf", "BM_PlainScanText"},
                      {"transform", "BM_TransformDrawing", "BM_PlainTransformPoints"},
                      {"save", "BM_SaveDxf", "BM_PlainWritePoints"}};
        std::printf("\nThe host against a plain loop over the same work (fastest repetition)\n");
        std::printf("%-10s %9s %12s %12s %7s   %s\n", "phase", "lines", "host [ms]", "plain [ms]",
                    "ratio", "growth from the previous size: host, plain");
        for (const auto& p : phases) {
            double previousHost = 0.0, previousPlain = 0.0;
            for (int n : kSizes) {
                const double host = Time(p.host, n), plain = Time(p.plain, n);
                if (host == 0.0 || plain == 0.0) continue;
                std::printf("%-10s %9d %12.1f %12.1f %7.2f", p.phase, n, host * 1e3, plain * 1e3,
                            host / plain);
                if (previousHost > 0.0)
                    std::printf("   %5.1fx %5.1fx", host / previousHost, plain / previousPlain);
                std::printf("\n");
                previousHost = host;
                previousPlain = plain;
            }
        }
    }

private:
    double Time(const std::string& function, int n) const {
        const auto f = m_fastest.find(function);
        if (f == m_fastest.end()) return 0.0;
        const auto t = f->second.find(n);
        return t == f->second.end() ? 0.0 : t->second;
    }

    std::map<std::string, std::map<int, double>> m_fastest;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Cleanup();
    arxhost::SetDrawing(nullptr);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
