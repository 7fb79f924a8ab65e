// The point-file reader on any file, in a format chosen by the first bytes of the input (up to
// eight column codes of those that read back what they write). A file that reads writes again;
// the written text reads back to the same points, and writing those gives the same bytes.
#include "fuzzinput.h"

#include "ovformat.h"
#include "ovpointlist.h"
#include "ovreader.h"

#include <sstream>
#include <vector>

namespace {

const int kCodes[] = {1,  2,  3,  4,  5,  7,  8,   9,   10,  11,  12,  13,
                      14, 15, 16, 17, 18, 19, 105, 106, 107, 116, 117, 118};

std::string Written(const OvPointList& list) {
    std::ostringstream out;
    list.Write(out);
    return out.fail() ? std::string() : out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t count = 1 + data[0] % 8;
    if (size < 1 + count) return 0;
    std::vector<eOvPointRWMask> codes;
    for (size_t i = 0; i < count; ++i)
        codes.push_back(static_cast<eOvPointRWMask>(kCodes[data[1 + i] % std::size(kCodes)]));
    codes.push_back(eOvRWEnd);
    const OvPointFormat format(codes.data());

    FuzzFile file(data + 1 + count, size - 1 - count);
    if (!file.Ok()) return 0;
    OvPointList list;
    OvReaderErrorList errors;
    list.ReadFile(file.Path(), format, &errors);
    DrainLog();
    if (list.Count() == 0) return 0;

    list.SetFormat(format);
    const std::string first = Written(list);
    FUZZ_CHECK(!first.empty());
    FuzzFile again(reinterpret_cast<const uint8_t*>(first.data()), first.size());
    OvPointList back;
    OvReaderErrorList backErrors;
    FUZZ_CHECK(back.ReadFile(again.Path(), format, &backErrors) == list.Count());
    DrainLog();
    FUZZ_CHECK(backErrors.Count() == 0);
    back.SetFormat(format);
    FUZZ_CHECK(Written(back) == first);
    return 0;
}
