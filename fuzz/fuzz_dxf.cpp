// The host's opening of a DXF drawing on any input: its checks, then dxflib. A text that is not
// a sound drawing is a DxfError with its line and leaves nothing behind; a drawing that opens
// saves again (unless a text is too long for a line of DXF), and what was saved opens with the
// same entities in the same blocks and layers, in the same order within each block.
#include "fuzzcheck.h"

#include "dxfread.h"
#include "dxfwrite.h"

#include "drawingtools.h"
#include "session.h"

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

// Kind and layer of every entity that is not erased, in their order, by block: the listing
// without the handles and the numbers. The order of the blocks themselves is not kept by a
// save (the layouts are written first).
std::map<std::string, std::vector<std::string>> Entities(std::unique_ptr<AcDbDatabase> db) {
    hostcore::SetDrawing(std::move(db));
    std::map<std::string, std::vector<std::string>> entities;
    for (const std::string& line : dbmodel::ListEntities()) {
        std::istringstream words(line);
        std::string handle, kind, block, layer;
        words >> handle >> kind >> block >> layer;
        entities[block].push_back(kind + " " + layer);
    }
    hostcore::SetDrawing(nullptr);
    return entities;
}

// The drawing saved as DXF; false for a drawing with a text longer than a line of DXF, which
// the host refuses to save.
bool Saved(const AcDbDatabase& db, std::string& text) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* file = open_memstream(&buffer, &length);
    FUZZ_CHECK(file != nullptr);
    const int failure = cadsim::WriteDxf(db, file);
    std::fclose(file);
    text.assign(buffer, length);
    std::free(buffer);
    FUZZ_CHECK(failure == 0 || failure == EMSGSIZE);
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
    std::string saved;
    if (!Saved(*drawing.database, saved)) return 0;
    cadsim::DxfDrawing again;
    try {
        again = cadsim::ReadDxfText(saved);
    } catch (const cadsim::DxfError& e) {
        std::fprintf(stderr, "the saved drawing does not open: line %zu: %s\n", e.line(), e.what());
        FUZZ_CHECK(!"a saved drawing opens again");
    }
    FUZZ_CHECK(again.skipped.empty());
    FUZZ_CHECK(Entities(std::move(drawing.database)) == Entities(std::move(again.database)));
    return 0;
}
