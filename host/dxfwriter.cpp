#include "dxfwriter.h"

#include "dxfgroups.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace cadsim {

std::string DxfReal(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Readers that tell reals by their decimal point find one: 100 -> 100.0, 1e+20 -> 1.0e+20.
    if (text.find_first_of(".ein") == std::string::npos) return text + ".0";
    const size_t exponent = text.find('e');
    if (exponent != std::string::npos && text.find('.') == std::string::npos)
        text.insert(exponent, ".0");
    return text;
}

// The base writer's own file stays unopened: every group goes through the overrides.
DxfWriter::DxfWriter(FILE* file) : DL_WriterA("", DL_VERSION_2000), m_file(file) {}

void DxfWriter::BeginEntity(const Extras& extras) {
    FlushPlane();
    m_subclass.clear();
    m_extras = extras;
    m_planePending = extras.planeSubclass != nullptr;
}

std::string DxfWriter::BlockRecordHandle(const std::string& name) const {
    const auto found = m_blockRecords.find(name);
    return found == m_blockRecords.end() ? std::string() : found->second;
}

void DxfWriter::dxfReal(int gc, double value) const {
    if (!std::isfinite(value)) {
        if (!m_error) m_error = EDOM;
        return;
    }
    // Counting needs no reals.
    if (m_file) Group(gc, DxfReal(value));
}

void DxfWriter::dxfInt(int gc, int value) const {
    Group(gc, std::to_string(value));
}

void DxfWriter::dxfHex(int gc, int value) const {
    if (gc == 340 && m_record == "DIMSTYLE") value = static_cast<int>(m_standardStyle);
    if (m_seedNext) value = static_cast<int>(m_seed);
    char buffer[16];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned>(value), 16);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    Group(gc, text);
}

void DxfWriter::dxfString(int gc, const char* value) const {
    Group(gc, value ? value : "");
}

void DxfWriter::dxfString(int gc, const std::string& value) const {
    Group(gc, value);
}

// A new subclass, a new record or the extended data end the subclass before it: the plane's
// groups go there.
void DxfWriter::Group(int code, std::string_view value) const {
    if (code == 0 || code == 100 || code == 1001) {
        if (m_extras.planeSubclass && m_subclass == m_extras.planeSubclass) FlushPlane();
        m_subclass = code == 100 ? std::string(value) : std::string();
    }
    if (code == 0) m_record.assign(value);
    if (m_sectionNext && code == 2) m_section.assign(value);
    m_sectionNext = code == 0 && value == "SECTION";
    // dxflib writes some handles as texts.
    if ((code == 5 || code == 105) && !m_seedNext) {
        unsigned long handle = 0;
        std::from_chars(value.data(), value.data() + value.size(), handle, 16);
        m_lastHandle = std::max(m_lastHandle, handle);
    }
    m_seedNext = code == 9 && value == "$HANDSEED";
    if (code == 5) m_recordHandle.assign(value);
    if (code == 2 && m_record == "BLOCK_RECORD")
        m_blockRecords[std::string(value)] = m_recordHandle;
    Put(code, value);
    if (code == 5 && !m_extras.owner.empty()) {
        Put(330, m_extras.owner);
        m_extras.owner.clear();
    }
    if (code == 100 && value == "AcDbEntity" && m_extras.paperSpace) {
        Put(67, "1");
        m_extras.paperSpace = false;
    }
    if (m_section == "OBJECTS") Own(code, value);
}

// The first object is the root dictionary, which no one owns; each other is owned by the
// dictionary that listed it before.
void DxfWriter::Own(int code, std::string_view value) const {
    if (code == 5) {
        const auto owner = m_owners.find(std::string(value));
        if (owner != m_owners.end())
            Put(330, owner->second);
        else if (m_object.empty())
            Put(330, "0");
        m_object.assign(value);
    } else if (code == 350 || code == 360) {
        m_owners.emplace(value, m_object);
    }
}

void DxfWriter::FlushPlane() const {
    if (!m_planePending) return;
    m_planePending = false;
    if (m_extras.elevation != 0.0) PutReal(38, m_extras.elevation);
    const AcGeVector3d& n = m_extras.normal;
    if (n.x != 0.0 || n.y != 0.0 || n.z != 1.0) {
        PutReal(210, n.x);
        PutReal(220, n.y);
        PutReal(230, n.z);
    }
}

void DxfWriter::PutReal(int code, double value) const {
    Put(code, DxfReal(value));
}

void DxfWriter::Put(int code, std::string_view value) const {
    if (m_error || !m_file) return;
    // dxflib, as every reader with a line buffer, would split a longer line into two groups.
    if (value.size() > kDxfMaxLine) {
        m_error = EMSGSIZE;
        return;
    }
    char line[16];
    const int n = std::snprintf(line, sizeof line, "%3d\n", code);
    if (std::fwrite(line, 1, static_cast<size_t>(n), m_file) != static_cast<size_t>(n) ||
        std::fwrite(value.data(), 1, value.size(), m_file) != value.size() ||
        std::fputc('\n', m_file) == EOF)
        m_error = errno ? errno : EIO;
}

} // namespace cadsim
