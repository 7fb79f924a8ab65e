#include "ovplanelist.h"

#include "ovreader.h"

namespace {

bool AtEndOfFile(const OvParser& parser) {
    return parser.GetToken().GetKind() == eOvTokenEOF;
}

} // namespace

OvPlaneList::OvPlaneList(const String& fileName) {
    Read(fileName);
}

OvPlaneList::~OvPlaneList() {
    DeleteAll();
}

int OvPlaneList::Read(const String& fileName) {
    OvReader reader(fileName);
    reader.AddObject(
        OvReaderObject(Link(this, static_cast<LinkFunc>(&OvPlaneList::ReadPlaneBlock))));
    reader.Parse(false);
    ReportErrors(&reader);
    // A file that cannot be opened is recorded as a stream error.
    return reader.GetErrorCount() == 0 ? 1 : 0;
}

int OvPlaneList::ReadPlaneBlock(void* readerObject) {
    OvReaderObject& object = *static_cast<OvReaderObject*>(readerObject);
    OvParserStream& in = object.GetParserStream();
    OvReader& reader = *object.GetReader();
    OvParser& parser = reader.GetParser();
    in.Expect(eOvTokenBlockOpen); // at the end of the file: the ordinary end of the data
    try {
        in.Advance();
        Append(object);
        in.Expect(eOvTokenBlockClose);
    } catch (const OvParserStatus&) {
        if (!AtEndOfFile(parser)) throw;
        // The reader would take the end of the file for the ordinary end of the data.
        reader.RecordCutShort();
        return 1;
    }
    // The record handed its "}" back; the reader's loop now steps past it to the next block.
    parser.SetPushBack(false);
    return 1;
}

OvPlane* OvPlaneList::Append(OvReaderObject& reader) {
    return AddTail(new OvPlane(reader));
}

int OvPlaneList::CountFlagged() const {
    int count = 0;
    for (const OvPlane* plane = First(); plane; plane = Next(plane))
        if (plane->HasFlag2()) ++count;
    return count;
}

OvPlane* OvPlaneList::FirstFlagged() const {
    for (OvPlane* plane = First(); plane; plane = Next(plane))
        if (plane->HasFlag2()) return plane;
    return nullptr;
}
