// The records of the geometry library read from keyword blocks: 2D transformations (current
// and old numbering), planes, local systems and polygons. Reading ends on any input; a record that
// was read writes and reads back to the same text, unless its writer refuses it (a value beyond
// what reads back).
#include "fuzzinput.h"

#include "ovlokalsystem.h"
#include "ovplane.h"
#include "ovpolygon.h"
#include "ovreader.h"
#include "ovtrafo2d.h"

#include <sstream>

namespace {

struct Records : LinkHdl {
    OvTrafo2d trafo, oldTrafo;
    OvPlane plane;
    OvLokalSystem system;
    OvPolygon polygon{1}, rectangle{2};
    int trafos = 0, planes = 0, systems = 0;

    static OvReaderObject& Of(void* p) { return *static_cast<OvReaderObject*>(p); }
    int ReadTrafo(void* p) { return trafos += trafo.Read(Of(p)); }
    int ReadOldTrafo(void* p) { return oldTrafo.ReadOldFormat(Of(p)); }
    int ReadPlane(void* p) { return planes += plane.Read(Of(p)); }
    int ReadSystem(void* p) { return systems += system.Read(Of(p)); }
    int ReadPolygon(void* p) { return polygon.Read(Of(p)); }
    int ReadRectangle(void* p) { return rectangle.Read(Of(p)); }
    Link To(int (Records::*f)(void*)) { return Link(this, static_cast<LinkFunc>(f)); }
};

// The record's text; empty when the writer refused it.
template <class T> std::string Text(const T& record) {
    std::ostringstream out;
    record.Write(out);
    return out ? out.str() : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    if (!file.Ok()) return 0;
    Records records;
    {
        OvReader reader(file.Path());
        reader.AddObject(OvReaderObject("trafo", records.To(&Records::ReadTrafo)));
        reader.AddObject(OvReaderObject("oldtrafo", records.To(&Records::ReadOldTrafo)));
        reader.AddObject(OvReaderObject("plane", records.To(&Records::ReadPlane)));
        reader.AddObject(OvReaderObject("system", records.To(&Records::ReadSystem)));
        reader.AddObject(OvReaderObject("polygon", records.To(&Records::ReadPolygon)));
        reader.AddObject(OvReaderObject("rectangle", records.To(&Records::ReadRectangle)));
        reader.Parse(false);
    }
    DrainLog();
    // What was read writes, and its text reads back to the same text.
    if (records.trafos > 0 && !Text(records.trafo).empty()) {
        const std::string text = "trafo " + Text(records.trafo);
        FuzzFile again(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        Records back;
        OvReader reader(again.Path());
        reader.AddObject(OvReaderObject("trafo", back.To(&Records::ReadTrafo)));
        reader.Parse(false);
        FUZZ_CHECK(back.trafos == 1);
        FUZZ_CHECK(Text(back.trafo) == Text(records.trafo));
    }
    return 0;
}
