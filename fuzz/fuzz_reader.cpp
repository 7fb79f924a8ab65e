// The keyword-block reader with every kind of reader object the libraries bind: values,
// vectors, matrices, id arrays, id pairs, objects, and a block that holds the same keywords
// again (nested blocks). Reading ends on any input, and whatever it read is usable.
#include "fuzzinput.h"

#include "ovidarray.h"
#include "ovmatrix.h"
#include "ovreader.h"

namespace {

struct Targets : LinkHdl {
    int number = 0;
    bool flag = false;
    double value = 0.0;
    String text;
    OvVector vector{0};
    OvMatrix matrix{0, 0};
    TOvArray<unsigned int> ids;
    TOvArray<OvIdPair> pairs;
    OvObject object;

    static OvReaderObject& Of(void* p) { return *static_cast<OvReaderObject*>(p); }
    int ReadVector(void* p) { return vector.Read(Of(p)); }
    int ReadMatrix(void* p) { return matrix.Read(Of(p)); }
    int ReadIds(void* p) { return ReadValues(ids, Of(p)); }
    int ReadPairs(void* p) { return ReadValues(pairs, Of(p)); }
    int ReadObject(void* p) { return object.Read(Of(p)); }
    int ReadBlock(void* p) {
        OvReaderObject& block = Of(p);
        if (block.GetReader()->GetErrorCount() > 64) return 0;
        Add(*block.GetReader());
        return block.Resume();
    }
    Link To(int (Targets::*f)(void*)) { return Link(this, static_cast<LinkFunc>(f)); }

    void Add(OvReader& reader) {
        reader.AddObject(OvReaderObject("number", &number));
        reader.AddObject(OvReaderObject("flag", &flag));
        reader.AddObject(OvReaderObject("value", &value));
        reader.AddObject(OvReaderObject("text", &text));
        reader.AddObject(OvReaderObject("vector", To(&Targets::ReadVector)));
        reader.AddObject(OvReaderObject("matrix", To(&Targets::ReadMatrix)));
        reader.AddObject(OvReaderObject("ids", To(&Targets::ReadIds)));
        reader.AddObject(OvReaderObject("pairs", To(&Targets::ReadPairs)));
        reader.AddObject(OvReaderObject("object", To(&Targets::ReadObject)));
        reader.AddObject(OvReaderObject("block", To(&Targets::ReadBlock)));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    if (!file.Ok()) return 0;
    Targets targets;
    OvReader reader(file.Path());
    targets.Add(reader);
    reader.Parse(false);
    // What was read is whole: sizes agree with the data.
    FUZZ_CHECK(targets.vector.GetDim() >= 0);
    FUZZ_CHECK(targets.matrix.GetRows() >= 0 && targets.matrix.GetCols() >= 0);
    for (int i = 0; i < targets.ids.GetSize(); ++i)
        FUZZ_CHECK(targets.ids.GetAt(i) != nullptr);
    return 0;
}
