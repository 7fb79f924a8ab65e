// The host's opening of a DXF drawing on any input: its checks, then dxflib. A text that is not
// a sound drawing is a DxfError with its line and leaves nothing behind. A drawing that opens is
// moved by a similarity as the plug-in moves a drawing (entities that would leave the doubles
// refuse and stay), drawn into a recording surface (the view's count of pieces is what its walk
// draws; a view beyond a small limit is refused, as cadsim refuses one beyond its own), saved
// (unless a text is too long for a line of DXF or a number is not finite) and what was saved
// opens with the same entities in the same blocks and layers, in the same order within each
// block, and without anything left out.
#include "fuzzcheck.h"

#include "drawingview.h"
#include "dxfread.h"
#include "dxfwrite.h"
#include "plot.h"

#include "dbents.h"
#include "dbsymtb.h"
#include "drawingtools.h"
#include "session.h"

#include <cairo.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Pictures of more pieces take longer than a fuzz run allows for one input.
constexpr uint64_t kPieceLimit = 200000;

// Kind and layer of every entity that is not erased, in their order, by block: the listing
// without the handles and the numbers. The order of the blocks themselves is not kept by a
// save (the layouts are written first).
std::map<std::string, std::vector<std::string>> Entities(AcDbDatabase& db) {
    std::map<std::string, std::vector<std::string>> entities;
    for (const std::string& line : dbmodel::ListEntities(db)) {
        std::istringstream words(line);
        std::string handle, kind, block, layer;
        words >> handle >> kind >> block >> layer;
        entities[block].push_back(kind + " " + layer);
    }
    return entities;
}

// Every entity of model space moved as the plug-in moves a drawing: opened for write, moved,
// closed; one that refuses the matrix stays as it was.
void Transform(AcDbDatabase& db) {
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(2600000.0, 1200000.0, 400.0)) *
                           AcGeMatrix3d::rotation(0.5, AcGeVector3d(0.1, 0.2, 1.0)) *
                           AcGeMatrix3d::scaling(1.5, AcGePoint3d());
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    AcDbObjectId model;
    FUZZ_CHECK(table && table->getAt(ACDB_MODEL_SPACE, model) == Acad::eOk);
    const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(model));
    for (const AcDbObjectId& id : block->entityIds()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        entity->transformBy(m);
        entity->close();
    }
}

// Adds up what a walk of the view hands over.
struct Counter : cadsim::ViewSink {
    void Item(const cadsim::ViewItem& item) override {
        FUZZ_CHECK(!item.points.empty());
        pieces += cadsim::PiecesOf(item);
    }
    uint64_t pieces = 0;
};

void Picture(const AcDbDatabase& db) {
    const cadsim::DrawingView view(db);
    if (view.Pieces() <= kPieceLimit) {
        Counter counter;
        view.Walk(counter);
        FUZZ_CHECK(counter.pieces == view.Pieces());
    }
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
    cairo_t* cr = cairo_create(surface);
    cadsim::PlotOptions options;
    options.pieceLimit = kPieceLimit;
    std::string error;
    std::vector<std::string> notes;
    const bool drawn = cadsim::DrawPicture(cr, db, options, error, notes);
    FUZZ_CHECK(drawn == (view.Pieces() <= kPieceLimit));
    FUZZ_CHECK(drawn || !error.empty());
    FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The drawing saved as DXF; false for a drawing with a text longer than a line of DXF or a
// number that is not finite, which the host refuses to save.
bool Saved(const AcDbDatabase& db, std::string& text) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* file = open_memstream(&buffer, &length);
    FUZZ_CHECK(file != nullptr);
    const int failure = cadsim::WriteDxf(db, file);
    std::fclose(file);
    text.assign(buffer, length);
    std::free(buffer);
    FUZZ_CHECK(failure == 0 || failure == EMSGSIZE || failure == EDOM);
    return failure == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cadsim::DxfDrawing drawing;
    try {
        drawing = cadsim::ReadDxfText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const cadsim::DxfError& e) {
        FUZZ_CHECK(*e.what() != '\0');
        return 0;
    }
    FUZZ_CHECK(drawing.database != nullptr);
    Transform(*drawing.database);
    Picture(*drawing.database);
    std::string saved;
    if (!Saved(*drawing.database, saved)) return 0;
    cadsim::DxfDrawing again;
    try {
        again = cadsim::ReadDxfText(saved);
    } catch (const cadsim::DxfError& e) {
        std::fprintf(stderr, "the saved drawing does not open: line %zu: %s\n", e.line(), e.what());
        FUZZ_CHECK(!"a saved drawing opens again");
    }
    FUZZ_CHECK(!again.Incomplete());
    FUZZ_CHECK(Entities(*drawing.database) == Entities(*again.database));
    return 0;
}
