// Opening, transforming and saving DXF drawings and drawing their pictures, each beside a plain
// loop over the same work on the same data in the same run. Three drawings, each at three sizes:
// n lines in model space (at random in a square of 1 km, on one layer); n layers and n blocks
// (model space holds a reference to each block, on its own layer); n circles (at random in a
// square of 1 km, radii 0.5 to 5 m).
//
//   BM_OpenDxf               cadsim::ReadDxfFile of the lines' file: the checking pass, then
//                            dxflib and the builder, into a new database.
//   BM_PlainGetlineRead      the same file read with std::getline from a std::ifstream: every
//                            group code converted with std::from_chars, and every value of a
//                            real group (codes 10 to 59) too, into a flat std::vector<double>.
//   BM_TransformDrawing      TransformDrawing on the opened drawing: each model-space entity
//                            opened for write, its layer looked at, moved by the matrix and
//                            closed.
//   BM_PlainTransformPoints  the same 4 x 4 matrix applied to the same points (the lines' start
//                            and end points) held in a flat std::vector<AcGePoint3d>.
//   BM_SaveDxf               cadsim::WriteDxfFile of the opened drawing: a first pass counting
//                            the handles, then a temporary file written through dxflib, flushed
//                            to the disk and renamed over the file.
//   BM_PlainFprintfWrite     the same text written with one fprintf per group ("%3d\n%s\n") into
//                            a temporary file, flushed to the disk and renamed over its file: the
//                            groups of the saved file, held as code and value text beforehand
//                            (fprintf has no shortest round-trip form for reals), so that the
//                            bytes are the save's own.
//   BM_OpenTables, BM_PlainGetlineReadTables, BM_SaveTables, BM_PlainFprintfWriteTables
//                            the same four for the drawing of layers and blocks: every layer, block
//                            and reference is found or added by its name.
//   BM_PlotPng               cadsim::PlotDrawing of the opened circles to a PNG file: the view's
//                            count of pieces, a walk for the extents, a walk drawing each circle's
//                            96 pieces, the PNG written to a temporary file, flushed and renamed.
//   BM_PlainCairoPng         the same circles, held in a flat std::vector, drawn by cairo onto
//                            an image of the same size as paths of the same 96 pieces at the same
//                            fit, the PNG written, flushed and renamed in the same way.
//
// The drawing read and the values read are freed with the clock stopped. Before any timing each
// runs once (at the largest size, the pictures at the middle one), so that the allocator's
// adaptive thresholds (when it maps large blocks and gives freed memory back) are those a
// long-running process reaches, the same for every benchmark whatever order they run in.
//
// After the report it prints the peak resident memory per line of each phase at the largest
// size, beside that of the same database built directly (one AppendEntity per line), the same
// for the layers and blocks, and the peak of a picture of 100,000 circles beside that of
// opening them; as its last lines, the ratios of the system to the baselines at each size with
// their growth.
#include "benchsupport.h"

#include "acdbconnector.h"
#include "commandline.h"
#include "dbents.h"
#include "drawingtools.h"
#include "dxfread.h"
#include "dxfwrite.h"
#include "plot.h"
#include "session.h"

#include <cairo.h>

#include <charconv>
#include <cmath>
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
// The picture whose memory is measured.
constexpr int kPlotMemorySize = 100000;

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

// n layers and n blocks: model space holds a reference to each block, on its own layer.
std::unique_ptr<AcDbDatabase> BuildTables(int n) {
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId model = ModelSpace(*db);
    for (int i = 0; i < n; ++i) {
        const std::u16string number = hostcore::ToUtf16(std::to_string(i));
        const AcDbObjectId layer = dbmodel::EnsureLayer(*db, u"Schicht " + number);
        const AcDbObjectId block = dbmodel::EnsureBlock(*db, u"Block " + number);
        dbmodel::AppendEntity(*db, new AcDbBlockReference(AcGePoint3d(i, 0, 0), block), layer,
                              model);
    }
    return db;
}

struct Circle {
    AcGePoint3d center;
    double radius;
};

std::vector<Circle> RandomCircles(int n) {
    std::mt19937_64 random(20240613);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0), radius(0.5, 5.0);
    std::vector<Circle> circles;
    for (int i = 0; i < n; ++i)
        circles.push_back(
            {AcGePoint3d(coordinate(random), coordinate(random), 0.0), radius(random)});
    return circles;
}

std::unique_ptr<AcDbDatabase> BuildCircles(const std::vector<Circle>& circles) {
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId layer = dbmodel::EnsureLayer(*db, u"Kreise");
    const AcDbObjectId model = ModelSpace(*db);
    for (const Circle& c : circles)
        dbmodel::AppendEntity(*db, new AcDbCircle(c.center, AcGeVector3d::kZAxis, c.radius), layer,
                              model);
    return db;
}

// A group of the saved text: its code and its value line.
struct PlainGroup {
    int code;
    const char* value; // null-terminated within the text
};

// A drawing's file, the file as the host saves it after opening, and the groups of that save.
struct Files {
    Files(const std::string& stem, int n, const AcDbDatabase& built) {
        file = bench::TempPath(stem, n, ".dxf");
        saved = bench::TempPath(stem, n, "_saved.dxf");
        plainSaved = bench::TempPath(stem, n, "_plain.dxf");
        if (!cadsim::WriteDxfFile(built, file, error) ||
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
    ~Files() {
        for (const std::string* path : {&file, &saved, &plainSaved})
            std::remove(path->c_str());
    }

    std::string file, saved, plainSaved;
    std::string error; // why the files could not be made; empty when they were
    std::string savedText;
    std::vector<PlainGroup> groups;
};

std::vector<AcGePoint3d> RandomPoints(int n) {
    std::mt19937_64 random(20240612);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < 2 * n; ++i)
        points.emplace_back(coordinate(random), coordinate(random), coordinate(random) * 0.01);
    return points;
}

// The n lines' points and their files.
struct Data : Files {
    explicit Data(int n) : Data(n, RandomPoints(n)) {}
    Data(int n, std::vector<AcGePoint3d> p)
        : Files("bench_dxf", n, *BuildDrawing(p)), points(std::move(p)) {}
    std::vector<AcGePoint3d> points;
};

// The files of n layers and blocks.
struct TableData : Files {
    explicit TableData(int n) : Files("bench_dxf_tables", n, *BuildTables(n)) {}
};

// The n circles, their file, and the drawing opened from it; the pictures' files.
struct CircleData {
    explicit CircleData(int n) : circles(RandomCircles(n)) {
        file = bench::TempPath("bench_dxf_circles", n, ".dxf");
        picture = bench::TempPath("bench_dxf_circles", n, ".png");
        plainPicture = bench::TempPath("bench_dxf_circles", n, "_plain.png");
        if (cadsim::WriteDxfFile(*BuildCircles(circles), file, error))
            db = cadsim::ReadDxfFile(file).database;
    }
    ~CircleData() {
        for (const std::string* path : {&file, &picture, &plainPicture})
            std::remove(path->c_str());
    }
    std::vector<Circle> circles;
    std::string file, picture, plainPicture;
    std::string error;
    std::unique_ptr<AcDbDatabase> db;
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

// The plain picture: the circles as paths of 96 pieces, fitted as the host fits them (a tenth
// of the frame free, a margin of 72 pixels), the PNG written, flushed and renamed.
bool PlainPicture(const std::vector<Circle>& circles, const std::string& path) {
    constexpr int kWidth = 1684, kHeight = 1190;
    constexpr double kMargin = 72.0;
    double minX = circles.front().center.x, maxX = minX, minY = circles.front().center.y,
           maxY = minY;
    for (const Circle& c : circles) {
        minX = std::min(minX, c.center.x - c.radius), maxX = std::max(maxX, c.center.x + c.radius);
        minY = std::min(minY, c.center.y - c.radius), maxY = std::max(maxY, c.center.y + c.radius);
    }
    const double scale = 0.9 * std::min((kWidth - 2 * kMargin) / (maxX - minX),
                                        (kHeight - 2 * kMargin) / (maxY - minY));
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.0);
    for (const Circle& c : circles) {
        for (int i = 0; i <= 96; ++i) {
            const double a = 2 * M_PI * i / 96;
            const double x = kWidth / 2.0 + (c.center.x + c.radius * std::cos(a) - cx) * scale;
            const double y = kHeight / 2.0 - (c.center.y + c.radius * std::sin(a) - cy) * scale;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "w");
    bool ok = file != nullptr;
    if (ok) {
        ok = cairo_surface_write_to_png_stream(
                 surface,
                 [](void* out, const unsigned char* data, unsigned int length) {
                     return std::fwrite(data, 1, length, static_cast<FILE*>(out)) == length
                                ? CAIRO_STATUS_SUCCESS
                                : CAIRO_STATUS_WRITE_ERROR;
                 },
                 file) == CAIRO_STATUS_SUCCESS;
        ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
        ok = std::fclose(file) == 0 && ok;
    }
    cairo_surface_destroy(surface);
    return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Null, with the benchmark skipped, when the data could not be made.
template <class T> T* DataFor(benchmark::State& state) {
    T& data = bench::Cached<T>(bench::Size(state));
    if (data.error.empty()) return &data;
    state.SkipWithError(data.error.c_str());
    return nullptr;
}

template <class T> void Open(benchmark::State& state) {
    const T* data = DataFor<T>(state);
    if (!data) return;
    for (auto _ : state) {
        auto db = cadsim::ReadDxfFile(data->file).database;
        benchmark::DoNotOptimize(db.get());
        bench::FreeUntimed(state, db);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

// At least `least` reals, or the benchmark fails.
template <class T> void PlainOpen(benchmark::State& state, size_t least) {
    const T* data = DataFor<T>(state);
    if (!data) return;
    for (auto _ : state) {
        auto reals = std::make_unique<std::vector<double>>();
        if (!PlainRead(data->file, *reals) || reals->size() < least) {
            state.SkipWithError("the plain reader did not read every line");
            break;
        }
        benchmark::DoNotOptimize(reals->data());
        bench::FreeUntimed(state, reals);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

template <class T> void Save(benchmark::State& state) {
    const T* data = DataFor<T>(state);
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

template <class T> void PlainSave(benchmark::State& state) {
    const T* data = DataFor<T>(state);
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

void BM_OpenDxf(benchmark::State& state) {
    Open<Data>(state);
}
void BM_PlainGetlineRead(benchmark::State& state) {
    PlainOpen<Data>(state, 6 * static_cast<size_t>(bench::Size(state)));
}
void BM_SaveDxf(benchmark::State& state) {
    Save<Data>(state);
}
void BM_PlainFprintfWrite(benchmark::State& state) {
    PlainSave<Data>(state);
}
void BM_OpenTables(benchmark::State& state) {
    Open<TableData>(state);
}
// Each reference's insertion point and scale.
void BM_PlainGetlineReadTables(benchmark::State& state) {
    PlainOpen<TableData>(state, 3 * static_cast<size_t>(bench::Size(state)));
}
void BM_SaveTables(benchmark::State& state) {
    Save<TableData>(state);
}
void BM_PlainFprintfWriteTables(benchmark::State& state) {
    PlainSave<TableData>(state);
}

void BM_TransformDrawing(benchmark::State& state) {
    const Data* data = DataFor<Data>(state);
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
    const Data* data = DataFor<Data>(state);
    if (!data) return;
    std::vector<AcGePoint3d> points = data->points;
    for (auto _ : state)
        TransformPoints(points);
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

// Every circle's pieces, whatever the size.
bool Plot(const CircleData& data, std::string& error) {
    cadsim::PlotOptions options;
    options.pieceLimit = UINT64_MAX;
    std::vector<std::string> notes;
    return cadsim::PlotDrawing(*data.db, data.picture, options, error, notes);
}

void BM_PlotPng(benchmark::State& state) {
    const CircleData* data = DataFor<CircleData>(state);
    if (!data) return;
    std::string error;
    for (auto _ : state) {
        if (!Plot(*data, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PlainCairoPng(benchmark::State& state) {
    const CircleData* data = DataFor<CircleData>(state);
    if (!data) return;
    for (auto _ : state) {
        if (!PlainPicture(data->circles, data->plainPicture)) {
            state.SkipWithError("the plain picture was not written");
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
BENCHMARK(BM_OpenTables)->Apply(Sizes);
BENCHMARK(BM_PlainGetlineReadTables)->Apply(Sizes);
BENCHMARK(BM_SaveTables)->Apply(Sizes);
BENCHMARK(BM_PlainFprintfWriteTables)->Apply(Sizes);
BENCHMARK(BM_PlotPng)->Apply(Sizes);
BENCHMARK(BM_PlainCairoPng)->Apply(Sizes);

// The plain steps of a drawing's files, and the save before anything changes the drawing, so
// that the saved file stays the plain writer's text.
template <class T> void WarmUpFiles(T& data) {
    if (!data.error.empty()) return;
    std::vector<double> reals;
    PlainRead(data.file, reals);
    PlainWrite(data.groups, data.plainSaved);
    cadsim::WriteDxfFile(*cadsim::ReadDxfFile(data.file).database, data.saved, data.error);
}

void WarmUp() {
    Data& data = bench::Cached<Data>(kSizes.back());
    WarmUpFiles(data);
    WarmUpFiles(bench::Cached<TableData>(kSizes.back()));
    if (data.error.empty()) {
        std::vector<AcGePoint3d> points = data.points;
        TransformPoints(points);
        hostcore::SetDrawing(std::move(cadsim::ReadDxfFile(data.file).database));
        hostcore::SetOutputSink([](const std::string&) {});
        TransformDrawing(Matrix());
        hostcore::SetOutputSink(nullptr);
        hostcore::SetDrawing(nullptr);
    }
    CircleData& circles = bench::Cached<CircleData>(kPlotMemorySize);
    if (circles.error.empty()) {
        Plot(circles, circles.error);
        PlainPicture(circles.circles, circles.plainPicture);
    }
}

// Opening and saving: the phases' peaks per item beside the drawing built directly.
template <class T, class Build> void PrintFileMemory(const char* item, int n, Build build) {
    T& data = bench::Cached<T>(n);
    if (!data.error.empty()) {
        std::printf("\nNo memory measured: %s\n", data.error.c_str());
        return;
    }
    const long built = bench::PhasePeakBytes([&] {
        const auto db = build(data);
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
    const auto db = cadsim::ReadDxfFile(data.file).database;
    std::string error;
    const long save = bench::PhasePeakBytes([&] { cadsim::WriteDxfFile(*db, data.saved, error); });
    const long plainWrite =
        bench::PhasePeakBytes([&] { PlainWrite(data.groups, data.plainSaved); });
    bench::PrintMemoryHeading(item, n);
    std::printf("  the drawing built directly %s\n", bench::PerItem(built, n).c_str());
    std::printf("  ReadDxfFile %s (%.2fx the drawing built directly), getline + from_chars %s\n",
                bench::PerItem(open, n).c_str(), bench::MemoryRatio(open, built),
                bench::PerItem(plainRead, n).c_str());
    std::printf("  WriteDxfFile %s, fprintf %s\n", bench::PerItem(save, n).c_str(),
                bench::PerItem(plainWrite, n).c_str());
}

void PrintMemory() {
    const int n = kSizes.back();
    PrintFileMemory<Data>("line", n, [](const Data& d) { return BuildDrawing(d.points); });
    Data& data = bench::Cached<Data>(n);
    if (data.error.empty()) {
        hostcore::SetDrawing(std::move(cadsim::ReadDxfFile(data.file).database));
        hostcore::SetOutputSink([](const std::string&) {});
        const long transform = bench::PhasePeakBytes([] { TransformDrawing(Matrix()); });
        hostcore::SetOutputSink(nullptr);
        hostcore::SetDrawing(nullptr);
        const long plainTransform = bench::PhasePeakBytes([&] { TransformPoints(data.points); });
        std::printf("  TransformDrawing %s, the plain loop %s\n",
                    bench::PerItem(transform, n).c_str(),
                    bench::PerItem(plainTransform, n).c_str());
    }
    PrintFileMemory<TableData>("layer and block", n,
                               [n](const TableData&) { return BuildTables(n); });

    CircleData& circles = bench::Cached<CircleData>(kPlotMemorySize);
    if (!circles.error.empty()) return;
    // The opened drawing is the parent's: the picture's own memory is what it adds.
    const long open = bench::PhasePeakBytes([&] {
        const auto db = cadsim::ReadDxfFile(circles.file).database;
        benchmark::DoNotOptimize(db.get());
    });
    std::string error;
    const long plot = bench::PhasePeakBytes([&] { Plot(circles, error); });
    const long plain =
        bench::PhasePeakBytes([&] { PlainPicture(circles.circles, circles.plainPicture); });
    bench::PrintMemoryHeading("circle", kPlotMemorySize);
    std::printf("  ReadDxfFile (the open drawing) %s, %.1f MB\n",
                bench::PerItem(open, kPlotMemorySize).c_str(), open / 1e6);
    std::printf("  PlotDrawing to PNG %s, %.1f MB (%.2fx the open drawing), cairo alone %.1f MB\n",
                bench::PerItem(plot, kPlotMemorySize).c_str(), plot / 1e6,
                bench::MemoryRatio(plot, open), plain / 1e6);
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
    bench::PrintRatios(reporter, kSizes,
                       {"Opening layers and blocks", "BM_OpenTables", "BM_PlainGetlineReadTables"});
    bench::PrintRatios(reporter, kSizes,
                       {"Saving layers and blocks", "BM_SaveTables", "BM_PlainFprintfWriteTables"});
    bench::PrintRatios(reporter, kSizes, {"Plotting circles", "BM_PlotPng", "BM_PlainCairoPng"});
    benchmark::Shutdown();
    return 0;
}
