#include "dxfread.h"

#include "dxfbuilder.h"

#include <dl_dxf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <vector>

namespace cadsim {
namespace {

using Record = std::vector<DxfGroup>;

const DxfGroup* Find(const Record& record, int code) {
    for (const DxfGroup& g : record)
        if (g.code == code) return &g;
    return nullptr;
}

size_t Count(const Record& record, int code) {
    size_t n = 0;
    for (const DxfGroup& g : record)
        n += g.code == code;
    return n;
}

// The records of a text or a file: a group 0 with the groups up to the next group 0. Groups
// before the first group 0 form a record of their own. The values of a record's groups are the
// reader's copies (a file's block moves on), valid until the next record is read.
class RecordReader {
public:
    template <class Source> explicit RecordReader(Source source) : m_groups(source) {}

    bool Next(Record& record) {
        record.clear();
        m_values.clear();
        if (!m_hasAhead && !m_groups.Next(m_ahead)) return false;
        if (!m_hasAhead) ++m_read;
        Keep(record, m_ahead);
        m_hasAhead = false;
        DxfGroup group;
        while (m_groups.Next(group)) {
            ++m_read;
            if (group.code == 0) {
                m_aheadValue.assign(group.value);
                m_ahead = group;
                m_ahead.value = m_aheadValue;
                m_hasAhead = true;
                break;
            }
            Keep(record, group);
        }
        // The copies stay where they are now.
        size_t offset = 0;
        for (DxfGroup& g : record) {
            g.value = std::string_view(m_values).substr(offset, g.value.size());
            offset += g.value.size();
        }
        return true;
    }
    size_t Lines() const { return m_groups.Lines(); }
    size_t GroupsRead() const { return m_read; }

private:
    void Keep(Record& record, const DxfGroup& group) {
        m_values.append(group.value);
        record.push_back(group);
    }

    DxfGroupReader m_groups;
    size_t m_read = 0;
    DxfGroup m_ahead;
    std::string m_aheadValue;
    bool m_hasAhead = false;
    std::string m_values; // the values of the record's groups, one after the other
};

// Where a record stands in the file.
struct Place {
    std::string section; // empty outside a section
    bool inTable = false;
    bool inBlock = false;
    enum Sequence { None, Vertices, Attributes } sequence = None;

    bool InEntities() const { return section == "ENTITIES" || (section == "BLOCKS" && inBlock); }
};

std::string Line(size_t line) {
    return std::to_string(line);
}

// Tracks the nesting of the file's records and checks it; each record goes to the visitor with
// its place (a sequence's SEQEND still with the sequence, an ENDSEC still in its section).
class Structure {
public:
    template <class Source, class Visit> void Walk(Source source, Visit&& visit) {
        RecordReader records(source);
        Record record;
        bool started = false;
        while (Next(records, record, started)) {
            const DxfGroup& head = record.front();
            if (!started) {
                if (head.code == 999 && record.size() == 1) continue;
                if (!head.Is(0, "SECTION"))
                    throw DxfError(head.line, "this is not a DXF drawing: it does not start with "
                                              "a section");
                started = true;
            }
            if (head.code != 0) throw DxfError(head.line, "a group outside any record");
            if (Enter(record, head)) return visit(record, m_place);
            visit(record, m_place);
            Leave(head.Word());
        }
        throw DxfError(records.Lines(),
                       "the file ends without \"0 EOF\" (the end of a drawing): it is truncated");
    }

private:
    // A fault in the very first group means the file is no DXF drawing at all.
    static bool Next(RecordReader& records, Record& record, bool started) {
        if (started) return records.Next(record);
        try {
            return records.Next(record);
        } catch (const DxfError& e) {
            if (records.GroupsRead() > 0) throw;
            throw DxfError(e.line(), std::string("this is not a DXF drawing: ") + e.what());
        }
    }

    // Checks the record against the nesting so far; true for the closing "0 EOF".
    bool Enter(const Record& record, const DxfGroup& head) {
        const std::string_view type = head.Word();
        if (m_place.section.empty()) {
            if (type == "EOF") return true;
            if (type != "SECTION")
                throw DxfError(head.line, "a " + ShownDxfText(type) + " outside any section");
            if (record.size() < 2 || record[1].code != 2)
                throw DxfError(head.line, "the section has no name");
            m_place.section.assign(record[1].Word());
            m_sectionLine = head.line;
            return false;
        }
        if (m_place.sequence != Place::None) {
            const char* member = m_place.sequence == Place::Vertices ? "VERTEX" : "ATTRIB";
            if (type != member && type != "SEQEND")
                throw DxfError(m_sequenceLine, "the sequence of the entity that starts here has "
                                               "no SEQEND before line " +
                                                   Line(head.line));
            return false;
        }
        if (type == "SECTION" || type == "EOF" || type == "ENDSEC") {
            const size_t open = m_place.inBlock ? m_blockLine : m_place.inTable ? m_tableLine : 0;
            if (open)
                throw DxfError(open, std::string(m_place.inBlock ? "the block" : "the table") +
                                         " that starts here has no end before line " +
                                         Line(head.line));
            if (type != "ENDSEC")
                throw DxfError(m_sectionLine, "the section " + std::string(m_place.section) +
                                                  " that starts here has no ENDSEC");
            return false;
        }
        if (m_place.section == "BLOCKS") EnterBlock(type, head.line);
        if (m_place.section == "TABLES") EnterTable(type, head.line);
        if (m_place.InEntities()) EnterEntity(record, type, head.line);
        return false;
    }

    void EnterBlock(std::string_view type, size_t line) {
        if (type == "BLOCK") {
            if (m_place.inBlock)
                throw DxfError(line, "a block starts inside the block that starts at line " +
                                         Line(m_blockLine));
            m_place.inBlock = true;
            m_blockLine = line;
        } else if (type == "ENDBLK") {
            if (!m_place.inBlock) throw DxfError(line, "an ENDBLK without its BLOCK");
        }
    }

    void EnterTable(std::string_view type, size_t line) {
        if (type == "TABLE") {
            if (m_place.inTable)
                throw DxfError(line, "a table starts inside the table that starts at line " +
                                         Line(m_tableLine));
            m_place.inTable = true;
            m_tableLine = line;
        } else if (type == "ENDTAB") {
            if (!m_place.inTable) throw DxfError(line, "an ENDTAB without its TABLE");
        }
    }

    void EnterEntity(const Record& record, std::string_view type, size_t line) {
        if (type == "VERTEX" || type == "ATTRIB" || type == "SEQEND")
            throw DxfError(line, "a " + std::string(type) +
                                     " outside a polyline or block "
                                     "reference");
        const DxfGroup* attributes = Find(record, 66);
        if (type == "POLYLINE" || (type == "INSERT" && attributes && attributes->Integer() == 1)) {
            m_place.sequence = type == "POLYLINE" ? Place::Vertices : Place::Attributes;
            m_pendingSequence = true;
            m_sequenceLine = line;
        }
    }

    // Ends what the record closed, after its visit.
    void Leave(std::string_view type) {
        if (m_pendingSequence) {
            m_pendingSequence = false;
            return;
        }
        if (m_place.sequence != Place::None) {
            if (type == "SEQEND") m_place.sequence = Place::None;
            return;
        }
        if (type == "ENDSEC") m_place = Place();
        if (type == "ENDBLK") m_place.inBlock = false;
        if (type == "ENDTAB") m_place.inTable = false;
    }

    Place m_place;
    bool m_pendingSequence = false;
    size_t m_sectionLine = 0;
    size_t m_blockLine = 0;
    size_t m_tableLine = 0;
    size_t m_sequenceLine = 0;
};

// A count in the record must match the groups it counts: dxflib allocates from the count.
void CheckCount(const Record& record, int countCode, int itemCode, const char* what) {
    const DxfGroup* count = Find(record, countCode);
    if (!count) return;
    const long long declared = count->Integer();
    const size_t held = Count(record, itemCode);
    const std::string kind(record.front().Word());
    if (declared < 0)
        throw DxfError(count->line, "the " + kind + " gives a negative count of " + what + " (" +
                                        std::to_string(declared) + ")");
    if (static_cast<unsigned long long>(declared) > held)
        throw DxfError(count->line, "the " + kind + " gives " + std::to_string(declared) + " " +
                                        what + ", more than the " + std::to_string(held) +
                                        " the file holds for it");
    if (static_cast<size_t>(declared) < held)
        throw DxfError(count->line, "the " + kind + " gives " + std::to_string(declared) + " " +
                                        what + " but holds " + std::to_string(held));
}

void CheckRecord(const Record& record, const Place& place) {
    const std::string_view type = record.front().Word();
    if (place.InEntities() && type == "LWPOLYLINE") CheckCount(record, 90, 10, "vertices");
    if (place.section == "TABLES" && type == "LTYPE") CheckCount(record, 73, 49, "dashes");
}

// dxflib reads one group at a time from a stream; this one serves a single group.
class GroupBuffer : public std::streambuf {
public:
    void Set(const DxfGroup& group) {
        m_text = std::to_string(group.code);
        m_text += '\n';
        m_text.append(group.value);
        m_text += '\n';
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

private:
    std::string m_text;
};

// What the second pass does with a record.
enum class Use { Feed, Skip, Count };

// Hands the records of the kinds the host models to dxflib and counts the entities of others.
class Feeder {
public:
    void Visit(const Record& record, const Place& place) {
        std::string counted = ShownDxfText(record.front().Word());
        const Use use = Decide(record, place, counted);
        if (use == Use::Count) ++m_skipped[counted];
        if (use != Use::Feed) return;
        m_builder.SetRecordLine(m_lastLine);
        bool first = true;
        for (const DxfGroup& group : record) {
            m_buffer.Set(group);
            m_stream.clear();
            m_dxf.readDxfGroups(m_stream, &m_builder);
            if (first) m_builder.SetRecordLine(record.front().line);
            first = false;
        }
        m_lastLine = record.front().line;
    }

    bool Failed() const { return m_builder.Failed(); }
    DxfDrawing Finish() { return {m_builder.Finish(), std::move(m_skipped)}; }

private:
    Use Decide(const Record& record, const Place& place, std::string& counted) {
        const std::string_view type = record.front().Word();
        if (place.section.empty() || type == "SECTION" || type == "ENDSEC" || type == "EOF" ||
            place.section == "HEADER")
            return Use::Feed;
        if (place.section == "TABLES")
            return type == "TABLE" || type == "ENDTAB" || type == "LAYER" || type == "LTYPE"
                       ? Use::Feed
                       : Use::Skip;
        if (place.section == "BLOCKS" && (type == "BLOCK" || type == "ENDBLK")) return Use::Feed;
        if (!place.InEntities()) return Use::Skip;
        // The members of a sequence follow the polyline they belong to; attributes are not
        // modelled.
        if (type == "VERTEX" || type == "SEQEND")
            return m_sequenceFed && place.sequence == Place::Vertices ? Use::Feed : Use::Skip;
        if (type == "ATTRIB") return Use::Count;
        return DecideEntity(record, type, counted);
    }

    Use DecideEntity(const Record& record, std::string_view type, std::string& counted) {
        static const char* const kModelled[] = {"POINT", "LINE", "CIRCLE",
                                                "ARC",   "TEXT", "LWPOLYLINE"};
        for (const char* k : kModelled)
            if (type == k) return Use::Feed;
        Use use = Use::Count;
        if (type == "POLYLINE") {
            const DxfGroup* flags = Find(record, 70);
            const long long f = flags ? flags->Integer() : 0;
            counted += f & 16   ? " (polygon mesh)"
                       : f & 64 ? " (polyface mesh)"
                       : f & 4  ? " (spline-fit)"
                       : f & 2  ? " (curve-fit)"
                                : "";
            use = (f & (2 | 4 | 16 | 64)) ? Use::Count : Use::Feed;
        } else if (type == "INSERT") {
            const DxfGroup* columns = Find(record, 70);
            const DxfGroup* rows = Find(record, 71);
            const bool array = (columns && columns->Integer() > 1) || (rows && rows->Integer() > 1);
            if (array) counted = "MINSERT";
            use = array ? Use::Count : Use::Feed;
        }
        m_sequenceFed = use == Use::Feed;
        return use;
    }

    DL_Dxf m_dxf;
    DxfBuilder m_builder;
    GroupBuffer m_buffer;
    std::istream m_stream{&m_buffer};
    std::map<std::string, size_t> m_skipped;
    size_t m_lastLine = 0;
    bool m_sequenceFed = false;
};

// The first pass checks the whole text before dxflib sees any of it; the second checks again
// what it reads (a file may have changed in between) and builds the drawing. `source` gives
// what each pass reads, from its start.
template <class Source> DxfDrawing ReadDrawing(Source source) {
    Structure().Walk(source(),
                     [](const Record& record, const Place& place) { CheckRecord(record, place); });
    Feeder feeder;
    Structure().Walk(source(), [&feeder](const Record& record, const Place& place) {
        CheckRecord(record, place);
        if (!feeder.Failed()) feeder.Visit(record, place);
    });
    return feeder.Finish();
}

// The faults that the start of a file shows.
void CheckStart(std::string_view start) {
    if (start.rfind("AutoCAD Binary DXF", 0) == 0)
        throw DxfError(1, "a binary DXF file; only ASCII DXF files are read");
    if (start.empty()) throw DxfError(0, "the file is empty");
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

DxfDrawing ReadDxfText(std::string_view text) {
    CheckStart(text);
    return ReadDrawing([text] { return text; });
}

// The file is read twice, a block at a time, and never held whole.
DxfDrawing ReadDxfFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw DxfError(0, "it is a folder");
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw DxfError(0, std::strerror(errno));
    // Each pass starts at the beginning, which a pipe does not have.
    const auto rewind = [&file] {
        if (std::fseek(file.get(), 0, SEEK_SET) != 0) throw DxfError(0, "the file cannot be read");
        return file.get();
    };
    rewind();
    char start[32];
    const size_t read = std::fread(start, 1, sizeof start, file.get());
    if (std::ferror(file.get())) throw DxfError(0, "the file cannot be read");
    CheckStart(std::string_view(start, read));
    return ReadDrawing(rewind);
}

} // namespace cadsim
