// Opening, transforming and saving a drawing of 10,000, 100,000 and 1,000,000 lines in model
// space (at random in a square of 1 km, on one layer), each beside a plain loop over the same
// work on the same data in the same run:
//
//   BM_OpenDxf               cadsim::ReadDxfFile of the drawing's file: the checking pass, then
//                            dxflib and the builder, into a new database.
//   BM_PlainGetlineRead      the same file read with std::getline from a std::ifstream: every
//                            group code converted with std::from_chars, and every value of a
//                            real group (codes 10 to 59) too, into a flat std::vector<double>.
//   BM_TransformDrawing      TransformDrawing on the opened drawing: each model-space entity
//                            opened for write, its layer looked at, moved by the matrix and
//                            closed.
//   BM_PlainTransformPoints  the same 4 x 4 matrix applied to the same points (the lines' start
//                            and end points) held in a flat std::vector<AcGePoint3d>.
//   BM_SaveDxf               cadsim::WriteDxfFile of the opened drawing: a temporary file
//                            written through dxflib, flushed to the disk and renamed over the
//                            file.
//   BM_PlainFprintfWrite     the same text written with one fprintf per group ("%3d\n%s\n") into
//                            a temporary file, flushed to the disk and renamed over its file: the
//                            groups of the saved file, held as code and value text beforehand
//                            (fprintf has no shortest round-trip form for reals), so that the
//                            bytes are the save's own.
//
// The drawing read and the values read are freed with the clock stopped. Before any timing each
// of the six runs once at the largest size, so that the allocator's adaptive thresholds (when it
// maps large blocks and gives freed memory back) are those a long-running process reaches, the
// same for every benchmark whatever order they run in.
//
// After the report it prints the peak resident memory per line of each phase at the largest
// size, beside that of the same database built directly (one AppendEntity per line), and, as
// its last lines, the ratios of the system to the baselines at each size with their growth.
#include "benchsupport.h"

#include "acdbconnector.h"
#include "commandline.h"
#include "dbents.h"
#include "drawingtools.h"
#include "dxfread.h"
#include "dxfwrite.h"
#include "session.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::vector<int> kSizes = {10000, 100000, 1000000};

const AcGeMatrix3d& Matrix() {
    static const AcGeMatrix3d m =
        AcGeMatrix3d::translation(AcGeVector3d(2600000.0, 1200000.0, 400.0)) *
        AcGeMatrix3d::rotation(0.5, AcGeVector3d(0.1, 0.2, 1.0));
    return m;
}

AcDbObjectId ModelSpace(const AcDbDatabase& db) {
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    AcDbObjectId id;
    if (table) table->getAt(ACDB_MODEL_SPACE, id);
    return id;
}

// The drawing of the lines from points[0] to points[1], points[2] to points[3], ...
std::unique_ptr<AcDbDatabase> BuildDrawing(const std::vector<AcGePoint3d>& points) {
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId layer = dbmodel::EnsureLayer(*db, u"Linien");
    const AcDbObjectId model = ModelSpace(*db);
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        dbmodel::AppendEntity(*db, new AcDbLine(points[i], points[i + 1]), layer, model);
    return db;
}

// A group of the saved text: its code and its value line.
struct PlainGroup {
    int code;
    const char* value; // null-terminated within the text
};

// The n lines' points, their drawing's file, and the groups of that drawing as the host saves
// it after opening.
struct Data {
    explicit Data(int n) {
        std::mt19937_64 random(20240612);
        std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
        for (int i = 0; i < 2 * n; ++i)
            points.emplace_back(coordinate(random), coordinate(random), coordinate(random) * 0.01);
        file = bench::TempPath("bench_dxf", n, ".dxf");
        saved = bench::TempPath("bench_dxf", n, "_saved.dxf");
        plainSaved = bench::TempPath("bench_dxf", n, "_plain.dxf");
        if (!cadsim::WriteDxfFile(*BuildDrawing(points), file, error) ||
            !cadsim::WriteDxfFile(*cadsim::ReadDxfFile(file).database, saved, error))
            return;
        savedText = bench::FileText(saved);
        // The text becomes the value strings: each line end a terminator.
        for (char& c : savedText)
            if (c == '\n') c = '\0';
        for (size_t pos = 0; pos < savedText.size();) {
            const char* codeLine = savedText.c_str() + pos;
            pos += std::strlen(codeLine) + 1;
            if (pos >= savedText.size()) break;
            const char* value = savedText.c_str() + pos;
            pos += std::strlen(value) + 1;
            groups.push_back({std::atoi(codeLine), value});
        }
    }
    ~Data() {
        for (const std::string* path : {&file, &saved, &plainSaved})
            std::remove(path->c_str());
    }

    std::vector<AcGePoint3d> points;
    std::string file, saved, plainSaved;
    std::string error; // why the files could not be made; empty when they were
    std::string savedText;
    std::vector<PlainGroup> groups;
};

// The plain reader: false when the file cannot be read.
bool PlainRead(const std::string& path, std::vector<double>& reals) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int code = -1;
    while (std::getline(in, line)) {
        const char* first = line.data();
        const char* last = first + line.size();
        while (first < last && *first == ' ')
            ++first;
        if (code < 0) {
            if (std::from_chars(first, last, code).ec != std::errc()) return false;
            continue;
        }
        double value = 0.0;
        if (code >= 10 && code <= 59 && std::from_chars(first, last, value).ec == std::errc())
            reals.push_back(value);
        code = -1;
    }
    return !in.bad();
}

// The plain writer: false when a write fails.
bool PlainWrite(const std::vector<PlainGroup>& groups, const std::string& path) {
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) return false;
    bool ok = true;
    for (const PlainGroup& g : groups)
        ok = std::fprintf(file, "%3d\n%s\n", g.code, g.value) > 0 && ok;
    ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Null, with the benchmark skipped, when the data could not be made.
Data* DataFor(benchmark::State& state) {
    Data& data = bench::Cached<Data>(bench::Size(state));
    if (data.error.empty()) return &data;
    state.SkipWithError(data.error.c_str());
    return nullptr;
}

void BM_OpenDxf(benchmark::State& state) {
    const Data* data = DataFor(state);
    if (!data) return;
    for (auto _ : state) {
        auto db = cadsim::ReadDxfFile(data->file).database;
        benchmark::DoNotOptimize(db.get());
        bench::FreeUntimed(state, db);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainGetlineRead(benchmark::State& state) {
    const Data* data = DataFor(state);
    if (!data) return;
    for (auto _ : state) {
        auto reals = std::make_unique<std::vector<double>>();
        if (!PlainRead(data->file, *reals) || reals->size() < 6 * data->points.size() / 2) {
            state.SkipWithError("the plain reader did not read every line");
            break;
        }
        benchmark::DoNotOptimize(reals->data());
        bench::FreeUntimed(state, reals);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_TransformDrawing(benchmark::State& state) {
    const Data* data = DataFor(state);
    if (!data) return;
    hostcore::SetDrawing(std::move(cadsim::ReadDxfFile(data->file).database));
    hostcore::SetOutputSink([](const std::string&) {});
    for (auto _ : state)
        TransformDrawing(Matrix());
    hostcore::SetOutputSink(nullptr);
    hostcore::SetDrawing(nullptr);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void TransformPoints(std::vector<AcGePoint3d>& points) {
    for (AcGePoint3d& p : points)
        p.transformBy(Matrix());
    benchmark::DoNotOptimize(points.data());
}

void BM_PlainTransformPoints(benchmark::State& state) {
    const Data* data = DataFor(state);
    if (!data) return;
    std::vector<AcGePoint3d> points = data->points;
    for (auto _ : state)
        TransformPoints(points);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_SaveDxf(benchmark::State& state) {
    const Data* data = DataFor(state);
    if (!data) return;
    const auto db = cadsim::ReadDxfFile(data->file).database;
    std::string error;
    for (auto _ : state) {
        if (!cadsim::WriteDxfFile(*db, data->saved, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainFprintfWrite(benchmark::State& state) {
    const Data* data = DataFor(state);
    if (!data) return;
    if (!PlainWrite(data->groups, data->plainSaved) ||
        bench::FileText(data->plainSaved) != bench::FileText(data->saved)) {
        state.SkipWithError("the fprintf loop does not write the save's bytes");
        return;
    }
    for (auto _ : state) {
        if (!PlainWrite(data->groups, data->plainSaved)) {
            state.SkipWithError("the fprintf loop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_OpenDxf)->Apply(Sizes);
BENCHMARK(BM_PlainGetlineRead)->Apply(Sizes);
BENCHMARK(BM_TransformDrawing)->Apply(Sizes);
BENCHMARK(BM_PlainTransformPoints)->Apply(Sizes);
BENCHMARK(BM_SaveDxf)->Apply(Sizes);
BENCHMARK(BM_PlainFprintfWrite)->Apply(Sizes);

void WarmUp() {
    Data& data = bench::Cached<Data>(kSizes.back());
    if (!data.error.empty()) return;
    std::vector<double> reals;
    PlainRead(data.file, reals);
    std::vector<AcGePoint3d> points = data.points;
    TransformPoints(points);
    PlainWrite(data.groups, data.plainSaved);
    // Saved before it is transformed, so that the saved file stays the plain writer's text.
    hostcore::SetDrawing(std::move(cadsim::ReadDxfFile(data.file).database));
    cadsim::WriteDxfFile(*hostcore::Drawing(), data.saved, data.error);
    hostcore::SetOutputSink([](const std::string&) {});
    TransformDrawing(Matrix());
    hostcore::SetOutputSink(nullptr);
    hostcore::SetDrawing(nullptr);
}

void PrintMemory() {
    const int n = kSizes.back();
    Data& data = bench::Cached<Data>(n);
    if (!data.error.empty()) {
        std::printf("\nNo memory measured: %s\n", data.error.c_str());
        return;
    }
    const long built = bench::PhasePeakBytes([&] {
        const auto db = BuildDrawing(data.points);
        benchmark::DoNotOptimize(db.get());
    });
    const long open = bench::PhasePeakBytes([&] {
        const auto db = cadsim::ReadDxfFile(data.file).database;
        benchmark::DoNotOptimize(db.get());
    });
    const long plainRead = bench::PhasePeakBytes([&] {
        std::vector<double> reals;
        PlainRead(data.file, reals);
        benchmark::DoNotOptimize(reals.data());
    });
    hostcore::SetDrawing(std::move(cadsim::ReadDxfFile(data.file).database));
    hostcore::SetOutputSink([](const std::string&) {});
    const long transform = bench::PhasePeakBytes([] { TransformDrawing(Matrix()); });
    hostcore::SetOutputSink(nullptr);
    const long plainTransform = bench::PhasePeakBytes([&] { TransformPoints(data.points); });
    std::string error;
    const long save = bench::PhasePeakBytes(
        [&] { cadsim::WriteDxfFile(*hostcore::Drawing(), data.saved, error); });
    hostcore::SetDrawing(nullptr);
    const long plainWrite =
        bench::PhasePeakBytes([&] { PlainWrite(data.groups, data.plainSaved); });
    bench::PrintMemoryHeading("line", n);
    std::printf("  the drawing built directly (AppendEntity per line) %s\n",
                bench::PerItem(built, n).c_str());
    std::printf("  ReadDxfFile %s (%.2fx the drawing built directly), getline + from_chars %s\n",
                bench::PerItem(open, n).c_str(), bench::MemoryRatio(open, built),
                bench::PerItem(plainRead, n).c_str());
    std::printf("  TransformDrawing %s, the plain loop %s\n", bench::PerItem(transform, n).c_str(),
                bench::PerItem(plainTransform, n).c_str());
    std::printf("  WriteDxfFile %s, fprintf %s\n", bench::PerItem(save, n).c_str(),
                bench::PerItem(plainWrite, n).c_str());
}

} // namespace

int main(int argc, char** argv) {
    WarmUp();
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 3)) return 1;
    PrintMemory();
    bench::PrintRatios(reporter, kSizes, {"Opening", "BM_OpenDxf", "BM_PlainGetlineRead"});
    bench::PrintRatios(reporter, kSizes,
                       {"Transforming", "BM_TransformDrawing", "BM_PlainTransformPoints"});
    bench::PrintRatios(reporter, kSizes, {"Saving", "BM_SaveDxf", "BM_PlainFprintfWrite"});
    benchmark::Shutdown();
    return 0;
}
