// The host's opening of a DXF file on any input, through the file reader: both passes read the
// file from the disk a block at a time, here of the smallest size a block may have (a little
// more than the longest line), so that block ends fall everywhere in inputs of a few kilobytes.
// Whatever the input, the file opens as its text does (ReadDxfText): the same fault on the same
// line, or a drawing with the same entities, notes and code page.
#include "fuzzcheck.h"

#include "dxfread.h"

#include "drawingtools.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What opening gave: the fault with its line, or the drawing's listing and notes.
std::vector<std::string> Outcome(const cadsim::DxfDrawing& drawing) {
    std::vector<std::string> outcome = dbmodel::ListEntities(*drawing.database);
    outcome.push_back("code page " + drawing.database->codePage());
    for (const auto& [kind, count] : drawing.skipped)
        outcome.push_back("skipped " + kind + " " + std::to_string(count));
    for (const auto& [property, count] : drawing.lost)
        outcome.push_back("lost " + property + " " + std::to_string(count));
    for (const cadsim::DxfNote& note : drawing.repairs)
        outcome.push_back(std::to_string(note.line) + ": " + note.text);
    return outcome;
}

template <class Read> std::vector<std::string> OutcomeOf(Read read) {
    try {
        return Outcome(read());
    } catch (const cadsim::DxfError& e) {
        return {"line " + std::to_string(e.line()) + ": " + e.what()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A file in memory, named through /proc, as any file is opened.
    const int fd = memfd_create("fuzz_dxffile", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const auto fromFile = OutcomeOf([&] { return cadsim::ReadDxfFile(path, 0); });
    close(fd);
    const auto fromText = OutcomeOf([&] { return cadsim::ReadDxfText(text); });
    // What differs, for the report of a finding.
    for (size_t i = 0; i < std::max(fromFile.size(), fromText.size()); ++i) {
        const auto at = [i](const std::vector<std::string>& o) {
            return i < o.size() ? o[i] : "-";
        };
        if (at(fromFile) != at(fromText))
            std::fprintf(stderr, "the file gave\n  %s\nthe text\n  %s\n", at(fromFile).c_str(),
                         at(fromText).c_str());
    }
    FUZZ_CHECK(fromFile == fromText);
    return 0;
}
