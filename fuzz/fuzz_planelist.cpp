// The plane-list reader on any file. Reading ends on any input, and a second read of the file
// appends the same planes again with the same result. The planes read write as blocks (unless
// a plane's writer refuses a value beyond what reads back), and that text reads back whole to
// the same planes.
#include "fuzzinput.h"

#include "ovplanelist.h"

#include <sstream>
#include <string>

namespace {

// The list as a plane list file, one block a plane; empty when a writer refused a plane.
std::string Blocks(const OvPlaneList& list) {
    std::ostringstream out;
    for (const OvPlane* plane = list.First(); plane && out; plane = plane->GetNext()) {
        out << "{";
        plane->Write(out) << " }\n";
    }
    return out ? out.str() : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    if (!file.Ok()) return 0;
    OvPlaneList list(file.Path());
    const int count = list.Count();
    const int whole = list.Read(file.Path());
    FUZZ_CHECK(list.Count() == 2 * count);
    FUZZ_CHECK(whole == 0 || whole == 1);

    const std::string text = Blocks(list);
    if (!text.empty()) {
        FuzzFile again(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        OvPlaneList back(again.Path());
        FUZZ_CHECK(back.Count() == list.Count());
        FUZZ_CHECK(Blocks(back) == text);
        FUZZ_CHECK(back.Read(again.Path()) == 1);
    }
    DrainLog();
    return 0;
}
