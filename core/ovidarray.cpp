#include "ovidarray.h"

#include <ostream>

#include "ovparser.h"
#include "ovreader.h"
#include "ovtrace.h"
#include "ovwriter.h"

namespace {

// The end of the data an id reader takes: the end of the file or the brace closing a block.
bool AtEndOfData(const OvParser& parser) {
    const int kind = parser.GetToken().GetKind();
    return kind == eOvTokenEOF || kind == eOvTokenBlockClose;
}

// A value cut short by the end of the file is an error of its own: the reader would take
// the end of the file as a clean end.
void RecordCutAtEndOfFile(OvReader& reader) {
    reader.GetErrorList().AddTail(new OvReaderError(reader.GetParser().GetStatus(), true));
}

} // namespace

OvIdPair::~OvIdPair() = default;

void OvIdPair::Normalize() {
    if (second < first) SwapIds(first, second);
}

void SwapIds(unsigned& a, unsigned& b) {
    const unsigned t = a;
    a = b;
    b = t;
}

void NormalizeAll(TOvArray<OvIdPair>& pairs) {
    for (int i = 0; i < pairs.GetSize(); ++i)
        if (OvIdPair* pair = pairs.GetAt(i)) pair->Normalize();
}

void DebugDump(const TOvArray<OvIdPair>& pairs, const char* title) {
    if (title) TraceOut("%s", title);
    for (int i = 0; i < pairs.GetSize(); ++i)
        if (const OvIdPair* pair = pairs.GetAt(i)) TraceOut(" %u %u", pair->first, pair->second);
}

std::ostream& Write(std::ostream& out, const TOvArray<unsigned int>& ids) {
    const OvRecordNotation notation(out);
    int written = 0;
    for (int i = 0; i < ids.GetSize(); ++i) {
        const unsigned* id = ids.GetAt(i);
        if (!id) continue;
        out << LeftColumn10 << CNumber(*id) << ' ';
        if (++written % 10 == 0) out << NewLine;
    }
    return out << NewLine;
}

std::ostream& Write(std::ostream& out, const TOvArray<OvIdPair>& pairs) {
    const OvRecordNotation notation(out);
    out << LeftColumn12;
    int written = 0;
    for (int i = 0; i < pairs.GetSize(); ++i) {
        const OvIdPair* pair = pairs.GetAt(i);
        if (!pair) continue;
        out << LeftColumn10 << CNumber(pair->first) << ' ' << LeftColumn10 << CNumber(pair->second)
            << "  ";
        if (++written % 5 == 0) out << NewLine;
    }
    // Without pairs the opening width would still be pending and pad the next item.
    out.width(0);
    return out << NewLine;
}

std::ostream& operator<<(std::ostream& out, const TOvArray<unsigned int>& ids) {
    return Write(out, ids);
}

std::ostream& operator<<(std::ostream& out, const TOvArray<OvIdPair>& pairs) {
    return Write(out, pairs);
}

int ReadValues(TOvArray<unsigned int>& ids, OvReaderObject& reader) {
    OvParserStream& in = reader.GetParserStream();
    const OvParser& parser = reader.GetReader()->GetParser();
    while (!AtEndOfData(parser)) {
        // Stored before advancing: a bad token after the id leaves it read.
        ids.Add(static_cast<unsigned>(in.PeekInt()));
        in.Advance();
    }
    return 1;
}

int ReadValues(TOvArray<OvIdPair>& pairs, OvReaderObject& reader) {
    OvParserStream& in = reader.GetParserStream();
    OvReader& owner = *reader.GetReader();
    const OvParser& parser = owner.GetParser();
    while (!AtEndOfData(parser)) {
        const unsigned first = static_cast<unsigned>(in.PeekInt());
        in.Advance();
        if (parser.GetToken().GetKind() == eOvTokenEOF) {
            RecordCutAtEndOfFile(owner);
            return 1;
        }
        pairs.Add(OvIdPair(first, static_cast<unsigned>(in.PeekInt())));
        in.Advance();
    }
    return 1;
}
