#include "ovpointlist.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ovparser.h"
#include "ovpointline.h"
#include "ovreader.h"
#include "ovtrace.h"
#include "ovwriter.h"

namespace {

bool AtEndOfFile(const OvParser& parser) {
    return parser.GetToken().GetKind() == eOvTokenEOF;
}

// Errors of the scanner, thrown while advancing to the next token: the field before that
// token was already stored.
bool IsScanError(int status) {
    return status == ParserErrorStream || status == ParserErrorUnterminatedString ||
           status == ParserErrorInvalidNumber;
}

constexpr int DumpNumbersPerLine = 40;

} // namespace

OvPointList::OvPointList() = default;

OvPointList::OvPointList(const String& fileName, const OvPointFormat& format) {
    SetFormat(format);
    ReadFile(fileName, format);
}

OvPointList::~OvPointList() = default;

OvPointFormat* OvPointList::SetFormat(const OvPointFormat& format) {
    OvPointFormat::operator=(format);
    return GetFormatTable();
}

OvPoint* OvPointList::FindByNumber(unsigned number, int photo, OvPoint* start) const {
    auto matches = [number, photo](const OvPoint* point) {
        return point->GetNumber() == number && (photo == 0 || point->GetPhoto() == photo);
    };
    if (!start) {
        for (OvPoint* point = First(); point; point = Next(point))
            if (matches(point)) return point;
        return nullptr;
    }
    if (!Contains(start)) return nullptr;
    for (OvPoint* point = start; point; point = Next(point))
        if (matches(point)) return point;
    for (OvPoint* point = Prev(start); point; point = Prev(point))
        if (matches(point)) return point;
    return nullptr;
}

OvPoint* OvPointList::FindSorted(unsigned number) const {
    for (OvPoint* point = First(); point; point = Next(point)) {
        if (point->GetNumber() == number) return point;
        if (point->GetNumber() > number) return nullptr;
    }
    return nullptr;
}

OvPoint* OvPointList::FindNearest(const OvPoint& point, double* distance) const {
    OvPoint* nearest = First();
    if (!nearest) return nullptr;
    double minimum = nearest->Distance2(point);
    for (OvPoint* p = First(); p; p = Next(p)) {
        const double d2 = p->Distance2(point);
        if (d2 < minimum) {
            minimum = d2;
            nearest = p;
        }
    }
    if (distance) *distance = std::sqrt(minimum);
    return nearest;
}

void OvPointList::DebugDump(const char* title) const {
    if (title) TraceOut("%s", title);
    TraceOut("Count() %d", Count());
    char line[DumpNumbersPerLine * 12 + 1];
    int length = 0;
    int inLine = 0;
    for (const OvPoint* point = First(); point; point = Next(point)) {
        length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length), "%3u ",
                                point->GetNumber());
        if (++inLine == DumpNumbersPerLine) {
            TraceOut("%s", line);
            length = inLine = 0;
        }
    }
    if (inLine > 0) TraceOut("%s", line);
}

namespace {

// The longest line the tokenizer reads back whole, with room for a carriage
// return that a copy of the file may add.
constexpr int kLongestLine = OvParser::LineBufferSize - 2;

} // namespace

std::ostream& OvPointList::Write(std::ostream& out) const {
    const OvPointFormat format(*GetFormatTable());
    for (const OvPoint* point = First(); point && out; point = Next(point)) {
        if (point != First()) out << NewLine;
        const std::streampos start = out.tellp();
        point->WriteColumns(out, format);
        const std::streampos end = out.tellp();
        if (start != std::streampos(-1) && end != std::streampos(-1) && end - start > kLongestLine)
            out.setstate(std::ios::failbit);
    }
    return out;
}

int OvPointList::WriteFile(const String& fileName) const {
    const OvPointFormat format(*GetFormatTable());
    const OvPointLineWriter writer(format);
    // Every point is checked first: a point the format cannot hold then leaves the file
    // untouched, and the text never has to be held whole.
    for (const OvPoint* point = First(); point; point = Next(point))
        if (!writer.CanWrite(*point, kLongestLine)) return 0;

    std::ofstream file(fileName.GetText(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open()) return 0;
    // The lines go out in blocks of about this size.
    constexpr size_t kBlock = 1 << 16;
    std::string text;
    text.reserve(2 * kBlock);
    for (const OvPoint* point = First(); point && file; point = Next(point)) {
        if (point != First()) AppendNewLine(text);
        if (!writer.Append(text, *point)) return 0; // checked above
        if (text.size() >= kBlock) {
            file.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
        }
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close(); // flushes: a full disk shows here
    return file.fail() ? 0 : 1;
}

int OvPointList::WriteFile(const String& fileName, const OvPointFormat& format) {
    SetFormat(format);
    return WriteFile(fileName);
}

int OvPointList::ReadFile(const String& fileName, const OvPointFormat& format,
                          OvReaderErrorList* errors) {
    SetFormat(format);
    {
        OvReader reader(fileName);
        reader.AddObject(
            OvReaderObject(Link(this, static_cast<LinkFunc>(&OvPointList::ReadPointsCallback))));
        // A point file has no keywords: a word where the file starts is data as well.
        reader.SetStrict(false);
        reader.SetUnknownKeywordHandler(
            Link(this, static_cast<LinkFunc>(&OvPointList::ReadFromWordCallback)));
        reader.Parse(false);
        ReportErrors(&reader);
        if (errors) {
            errors->DeleteAll();
            reader.GetErrorList().MoveTo(errors);
        }
    }
    return Count();
}

int OvPointList::ReadFromWordCallback(void* reader) {
    OvReaderObject* points =
        static_cast<OvReader*>(reader)->GetCurrentLevel()->Find(OvReaderNotDefined);
    if (points) ReadPointsCallback(points);
    return 0; // the file is read to its end
}

int OvPointList::ReadPointsCallback(void* readerObject) {
    bool lineBegun = false;
    return ReadPoints(*static_cast<OvReaderObject*>(readerObject), lineBegun);
}

int OvPointList::ReadPoints(OvReaderObject& object, bool& lineBegun) {
    lineBegun = false;
    OvParserStream& in = object.GetParserStream();
    OvReader& reader = *object.GetReader();
    OvParser& parser = reader.GetParser();
    // A copy, so that an observer that changes the list's format cannot change it mid-file.
    const OvPointFormat format(*GetFormatTable());
    // Every code with a column takes a token when a line is read (the dropped columns 6 and 15
    // and the skipped column 20 too); the others read nothing.
    const std::vector<const OvPointColumn*> columns = PointColumnsOf(format);

    if (AtEndOfFile(parser)) return 1;
    if (columns.empty()) {
        // No column takes the token: the file cannot be read by this format.
        OvParserStatus status = parser.GetStatus();
        status.SetStatus(ParserErrorNotSpecifiedToken);
        throw status;
    }

    // Fields whose codes are not in the format keep the values of the line before.
    OvPoint work;
    for (;;) { // one point a pass; the current token is its first field
        size_t column = 0;
        try {
            for (; column < columns.size(); ++column) {
                if (AtEndOfFile(parser)) {
                    // The line was begun, so the file is cut short.
                    reader.RecordCutShort();
                    return 1;
                }
                ReadPointField(in, work, *columns[column]);
            }
        } catch (const OvParserStatus& status) {
            lineBegun = column > 0;
            // The last field was stored and only the token after it is bad: the line is whole.
            if (column == columns.size() - 1 && IsScanError(status.GetStatus())) AddCopy(work);
            throw;
        }
        AddCopy(work);
        if (AtEndOfFile(parser)) return 1;
    }
}
