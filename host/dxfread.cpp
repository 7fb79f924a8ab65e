#include "dxfread.h"

#include "dxfbuilder.h"
#include "dxfcodepage.h"
#include "dxftext.h"

#include <dl_dxf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <new>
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
    explicit RecordReader(std::string_view text) : m_groups(text) {}
    template <class Source>
    explicit RecordReader(Source source) : m_groups(source.file, source.blockSize) {}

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

// "a LINE", "an INSERT".
std::string WithArticle(std::string_view word) {
    const bool vowel = !word.empty() && std::strchr("AEIOUaeiou", word.front()) != nullptr;
    return (vowel ? "an " : "a ") + ShownDxfText(word);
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
            const Step step = Enter(record, head);
            if (step == Step::Skip) continue;
            if (step == Step::End) return visit(record, m_place);
            visit(record, m_place);
            Leave(head.Word());
        }
        throw DxfError(records.Lines(),
                       "the file ends without \"0 EOF\" (the end of a drawing): it is truncated");
    }

    // The lines of the ENDSECs outside any section, which the walk passed over.
    const std::vector<size_t>& StrayEnds() const { return m_strayEnds; }

private:
    enum class Step { Visit, Skip, End };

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

    // Checks the record against the nesting so far: End for the closing "0 EOF", Skip for an
    // ENDSEC outside any section (a second end of the section before it, unambiguous).
    Step Enter(const Record& record, const DxfGroup& head) {
        const std::string_view type = head.Word();
        if (m_place.section.empty()) {
            if (type == "EOF") return Step::End;
            if (type == "ENDSEC" && record.size() == 1) {
                m_strayEnds.push_back(head.line);
                return Step::Skip;
            }
            if (type != "SECTION")
                throw DxfError(head.line, WithArticle(type) + " outside any section");
            if (record.size() < 2 || record[1].code != 2)
                throw DxfError(head.line, "the section has no name");
            m_place.section.assign(record[1].Word());
            m_sectionLine = head.line;
            return Step::Visit;
        }
        if (m_place.sequence != Place::None) {
            const char* member = m_place.sequence == Place::Vertices ? "VERTEX" : "ATTRIB";
            if (type != member && type != "SEQEND")
                throw DxfError(m_sequenceLine, "the sequence of the entity that starts here has "
                                               "no SEQEND before line " +
                                                   Line(head.line));
            return Step::Visit;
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
            return Step::Visit;
        }
        if (m_place.section == "HEADER")
            throw DxfError(head.line, WithArticle(type) +
                                          " in the HEADER section, which holds only variables");
        if (m_place.section == "BLOCKS") EnterBlock(type, head.line);
        if (m_place.section == "TABLES") EnterTable(type, head.line);
        if (m_place.InEntities()) EnterEntity(record, type, head.line);
        return Step::Visit;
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
            throw DxfError(line, WithArticle(type) + " outside a polyline or block reference");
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
    std::vector<size_t> m_strayEnds;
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

// What the header says about the file's texts: the first value of each variable counts.
struct Header {
    std::string release;  // $ACADVER ("AC1015"), empty when the header has none
    std::string codePage; // $DWGCODEPAGE ("ANSI_1252"), empty when the header has none

    void Read(const Record& section) {
        for (size_t i = 0; i + 1 < section.size(); ++i) {
            if (section[i].code != 9) continue;
            const std::string_view name = section[i].Word(), value = section[i + 1].Word();
            if (name == "$ACADVER" && release.empty()) release.assign(value);
            if (name == "$DWGCODEPAGE" && codePage.empty()) codePage.assign(value);
        }
    }
    // Release 2007 (AC1021) and later write their texts in UTF-8, whatever the code page.
    bool Utf8() const {
        long long number = 0;
        return release.size() > 2 && release.compare(0, 2, "AC") == 0 &&
               ParseDxfInteger(std::string_view(release).substr(2), number) && number >= 1021;
    }
};

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The names and texts of a record that the host reads (group codes 1 to 8 but the handle, the
// texts of extended data) must decode in the drawing's code page.
bool ReadsText(int code) {
    return (code >= 1 && code <= 8 && code != 5) || (code >= 1000 && code <= 1005 && code != 1004);
}

void CheckTexts(const Record& record, const DxfCodePage& codePage) {
    std::u16string decoded;
    for (const DxfGroup& g : record) {
        if (!ReadsText(g.code) || IsAscii(g.value)) continue;
        if (DecodeDxfText(g.value, &codePage, decoded)) continue;
        const std::string text = "the text \"" + ShownDxfText(g.value) + "\"";
        throw DxfError(g.line + 1,
                       codePage.Known()
                           ? text + " does not decode in the drawing's code page " + codePage.Name()
                           : text + " is in the drawing's code page " + codePage.Name() +
                                 ", which the host cannot decode");
    }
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

// dxflib's reader in zeroed memory. Its constructor leaves members unset (flags of hatches and
// object records among them) that it reads for some files before any record sets them: a
// reader on the stack then read such a file differently from one run to the next (the fuzzer
// found a drawing whose one circle came and went). In zeroed memory it reads every file alike.
class ZeroedDxf {
public:
    ZeroedDxf() : m_dxf(new (m_storage) DL_Dxf) {}
    ~ZeroedDxf() { m_dxf->~DL_Dxf(); }
    ZeroedDxf(const ZeroedDxf&) = delete;
    ZeroedDxf& operator=(const ZeroedDxf&) = delete;
    DL_Dxf* operator->() { return m_dxf; }

private:
    alignas(DL_Dxf) unsigned char m_storage[sizeof(DL_Dxf)] = {};
    DL_Dxf* m_dxf;
};

// What the second pass does with a record.
enum class Use { Feed, Skip, Count };

// Hands the records of the kinds the host models to dxflib and counts the entities of others.
class Feeder {
public:
    // Texts are decoded in the code page, by the rule for drawings without one when it is null.
    explicit Feeder(const DxfCodePage* codePage) : m_codePage(codePage) {
        m_builder.SetCodePage(codePage);
    }

    void Visit(const Record& record, const Place& place) {
        if (place.section == "TABLES") TableRecord(record);
        std::string counted = ShownDxfText(record.front().Word());
        const Use use = Decide(record, place, counted);
        if (use == Use::Count) ++m_skipped[counted];
        if (use != Use::Feed) return;
        if (m_codePage && place.section != "HEADER") CheckTexts(record, *m_codePage);
        const DxfBuilder::RecordFacts facts = FactsOf(record, place);
        if (place.section != "HEADER") CountLost(record, place, facts);
        // dxflib completes a record when the next one starts; it hands no face record on, so
        // the builder takes each once the vertices before it are complete.
        m_builder.SetRecord(m_last);
        bool first = true;
        for (const DxfGroup& group : record) {
            m_buffer.Set(group);
            m_stream.clear();
            m_dxf->readDxfGroups(m_stream, &m_builder);
            if (first) {
                m_builder.SetRecord(facts);
                if (IsFaceRecord(record.front().Word(), facts)) m_builder.AddFace(facts);
            }
            first = false;
        }
        m_last = facts;
    }

    bool Failed() const { return m_builder.Failed(); }
    DxfDrawing Finish() {
        DxfDrawing drawing{m_builder.Finish(), std::move(m_skipped), std::move(m_lost), {}};
        if (const size_t icons = m_builder.LostPreviewIcons())
            drawing.lost["the preview icon"] = icons;
        for (const std::string& repair : m_builder.Repairs())
            drawing.repairs.push_back({0, repair});
        return drawing;
    }

private:
    static bool IsFaceRecord(std::string_view type, const DxfBuilder::RecordFacts& facts) {
        return type == "VERTEX" && (facts.flags & 128) && !(facts.flags & 64);
    }

    // A text of the file as the host reads it: in the drawing's code page, which CheckTexts
    // has found it decodes in.
    std::u16string Decoded(std::string_view text) const {
        std::u16string decoded;
        DecodeDxfText(text, m_codePage, decoded);
        return decoded;
    }

    // The registered applications and the blocks' preview icons, which dxflib does not read.
    void TableRecord(const Record& record) {
        const std::string_view type = record.front().Word();
        if (type != "APPID" && type != "BLOCK_RECORD") return;
        if (m_codePage) CheckTexts(record, *m_codePage);
        const DxfGroup* name = Find(record, 2);
        const std::u16string decoded = name ? Decoded(name->value) : std::u16string();
        if (type == "APPID") return m_builder.AddRegApp(decoded, record.front().line);
        std::vector<uint8_t> icon;
        for (const DxfGroup& g : record)
            if (g.code == 310 && !AppendHex(g.value, icon))
                throw DxfError(g.line + 1, "the preview icon's data \"" + ShownDxfText(g.value) +
                                               "\" is not hexadecimal");
        if (!icon.empty()) m_builder.AddPreviewIcon(decoded, std::move(icon), record.front().line);
    }

    static bool AppendHex(std::string_view hex, std::vector<uint8_t>& bytes) {
        const auto digit = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                          : -1;
        };
        if (hex.size() % 2 != 0) return false;
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int high = digit(hex[i]), low = digit(hex[i + 1]);
            if (high < 0 || low < 0) return false;
            bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        }
        return true;
    }

    // The record's extended data as the host keeps it: texts (1000, 1002, 1003, 1005), points
    // (1010 to 1013 with their 1020s and 1030s), reals (1040 to 1042) and integers (1070,
    // 1071) of each application (1001), braces in pairs. False for any other value (a binary
    // chunk, 1004, among them).
    bool XDataOf(const Record& record, dbmodel::XData& xdata) const {
        xdata.clear();
        int depth = 0;
        int axes = 3; // of the point being read: its X, Y and Z come one after the other
        for (const DxfGroup& g : record) {
            const int axis = g.code >= 1010 && g.code <= 1033 ? (g.code - 1010) / 10 : 0;
            if (axis > 0) {
                std::vector<dbmodel::XDataValue>* values =
                    xdata.empty() ? nullptr : &xdata.back().values;
                if (!values || values->empty() || values->back().code != g.code - 10 * axis ||
                    axes != axis)
                    return false;
                values->back().point[axis] = g.Real();
                ++axes;
                continue;
            }
            if (axes != 3) return false;
            if (g.code == 1001) {
                xdata.push_back({Decoded(g.value), {}});
                if (xdata.back().application.empty()) return false;
                continue;
            }
            if (xdata.empty()) continue;
            if (g.code < 1000) return false;
            std::vector<dbmodel::XDataValue>& values = xdata.back().values;
            if (dbmodel::XDataKindOf(g.code) == dbmodel::XDataKind::Point) axes = 1;
            dbmodel::XDataValue v;
            v.code = static_cast<short>(g.code);
            switch (dbmodel::XDataKindOf(g.code)) {
            case dbmodel::XDataKind::Text:
                v.text = Decoded(g.value);
                break;
            case dbmodel::XDataKind::Point:
                v.point.x = g.Real();
                break;
            case dbmodel::XDataKind::Real:
                v.real = g.Real();
                break;
            case dbmodel::XDataKind::Short:
            case dbmodel::XDataKind::Long:
                v.integer = static_cast<int32_t>(g.Integer());
                break;
            case dbmodel::XDataKind::None:
                return false;
            }
            if (g.code == 1002 && v.text != u"{" && v.text != u"}") return false;
            if (g.code == 1002 && (depth += v.text == u"{" ? 1 : -1) < 0) return false;
            values.push_back(std::move(v));
        }
        return depth == 0 && axes == 3;
    }

    // The properties of a modelled entity that the host keeps nowhere: a thickness, a text's
    // oblique angle, a polyline's widths (counted once per polyline, its vertices' with it),
    // extended data that is not the host's kind or that a vertex carries.
    void CountLost(const Record& record, const Place& place, const DxfBuilder::RecordFacts& facts) {
        const std::string_view type = record.front().Word();
        const auto nonZero = [&record](int code) {
            for (const DxfGroup& g : record)
                if (g.code == code && g.Real() != 0.0) return true;
            return false;
        };
        if (!place.InEntities() || type == "BLOCK" || type == "ENDBLK") return;
        if (Find(record, 1001) && !facts.xdata) ++m_lost["the extended data"];
        if (type == "POLYLINE") m_widthsCounted = false;
        if (nonZero(39)) ++m_lost["the thickness"];
        if (type == "TEXT" && nonZero(51)) ++m_lost["the oblique angle"];
        const bool widths = nonZero(40) || nonZero(41) || (type == "LWPOLYLINE" && nonZero(43));
        if ((type == "LWPOLYLINE" || type == "POLYLINE" || type == "VERTEX") && widths &&
            !m_widthsCounted) {
            ++m_lost["the widths"];
            m_widthsCounted = type != "LWPOLYLINE";
        }
    }

    DxfBuilder::RecordFacts FactsOf(const Record& record, const Place& place) const {
        DxfBuilder::RecordFacts facts;
        facts.line = record.front().line;
        facts.linetypeGiven = Find(record, 6) != nullptr;
        if (const DxfGroup* weight = Find(record, 370))
            facts.lineWeight = static_cast<int>(weight->Integer());
        if (const DxfGroup* flags = Find(record, 70))
            facts.flags = static_cast<int>(flags->Integer());
        for (int k = 0; k < 5; ++k)
            if (const DxfGroup* count = Find(record, 71 + k)) facts.counts[k] = count->Integer();
        // The entities keep their extended data; the vertices and ends of sequences do not.
        const std::string_view type = record.front().Word();
        dbmodel::XData xdata;
        if (place.InEntities() && type != "VERTEX" && type != "SEQEND" && type != "BLOCK" &&
            type != "ENDBLK" && Find(record, 1001) && XDataOf(record, xdata))
            facts.xdata = std::move(xdata);
        return facts;
    }

    Use Decide(const Record& record, const Place& place, std::string& counted) {
        const std::string_view type = record.front().Word();
        if (place.section.empty() || type == "SECTION" || type == "ENDSEC" || type == "EOF" ||
            place.section == "HEADER")
            return Use::Feed;
        if (place.section == "TABLES")
            return type == "TABLE" || type == "ENDTAB" || type == "LAYER" || type == "LTYPE" ||
                           type == "STYLE"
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
            // Meshes come whole, a fitted surface with them; fitted polylines are not modelled.
            const DxfGroup* flags = Find(record, 70);
            const long long f = flags ? flags->Integer() : 0;
            const bool mesh = (f & (16 | 64)) != 0;
            counted += mesh ? "" : f & 4 ? " (spline-fit)" : f & 2 ? " (curve-fit)" : "";
            use = !mesh && (f & (2 | 4)) ? Use::Count : Use::Feed;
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

    const DxfCodePage* m_codePage;
    ZeroedDxf m_dxf;
    DxfBuilder m_builder;
    GroupBuffer m_buffer;
    std::istream m_stream{&m_buffer};
    std::map<std::string, size_t> m_skipped;
    std::map<std::string, size_t> m_lost;
    bool m_widthsCounted = false; // for the vertices of the polyline being read
    DxfBuilder::RecordFacts m_last;
    bool m_sequenceFed = false;
};

// The first pass checks the whole text before dxflib sees any of it; the second checks again
// what it reads (a file may have changed in between) and builds the drawing. `source` gives
// what each pass reads, from its start.
template <class Source> DxfDrawing ReadDrawing(Source source) {
    Header header;
    Structure().Walk(source(), [&header](const Record& record, const Place& place) {
        CheckRecord(record, place);
        if (place.section == "HEADER" && record.front().Is(0, "SECTION")) header.Read(record);
    });
    const DxfCodePage codePage(header.codePage);
    Feeder feeder(header.codePage.empty() || header.Utf8() ? nullptr : &codePage);
    Structure second;
    second.Walk(source(), [&feeder](const Record& record, const Place& place) {
        CheckRecord(record, place);
        if (!feeder.Failed()) feeder.Visit(record, place);
    });
    DxfDrawing drawing = feeder.Finish();
    drawing.database->setCodePage(codePage.Name());
    const std::vector<size_t>& strays = second.StrayEnds();
    if (!strays.empty())
        drawing.repairs.push_back(
            {strays.front(),
             "left out an ENDSEC outside any section" +
                 (strays.size() > 1 ? " (and " + std::to_string(strays.size() - 1) + " more)"
                                    : std::string())});
    return drawing;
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
DxfDrawing ReadDxfFile(const std::string& path, size_t blockSize) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw DxfError(0, "it is a folder");
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw DxfError(0, std::strerror(errno));
    // Each pass starts at the beginning, which a pipe does not have.
    struct Source {
        std::FILE* file;
        size_t blockSize;
    };
    const auto rewind = [&file, blockSize] {
        if (std::fseek(file.get(), 0, SEEK_SET) != 0) throw DxfError(0, "the file cannot be read");
        return Source{file.get(), blockSize};
    };
    rewind();
    char start[32];
    const size_t read = std::fread(start, 1, sizeof start, file.get());
    if (std::ferror(file.get())) throw DxfError(0, "the file cannot be read");
    CheckStart(std::string_view(start, read));
    return ReadDrawing(rewind);
}

} // namespace cadsim
