// Reading and writing polygons: the vertices in the point-file columns of the type, the box as
// two X, Y corners.
#include "ovpolygon.h"

#include "ovparser.h"
#include "ovreader.h"
#include "ovwriter.h"

#include <exception>
#include <ostream>

namespace {

const eOvPointRWMask kXY[] = {eOvRWX, eOvRWY, eOvRWEnd};
const eOvPointRWMask kNumberXY[] = {eOvRWNumber, eOvRWX, eOvRWY, eOvRWEnd};
const eOvPointRWMask kXYZ[] = {eOvRWX, eOvRWY, eOvRWZ, eOvRWEnd};
const eOvPointRWMask kNumberXYZ[] = {eOvRWNumber, eOvRWX, eOvRWY, eOvRWZ, eOvRWEnd};

const OvPointFormat& BoxFormat() {
    static const OvPointFormat format(kXY);
    return format;
}

// A token that is no number where a vertex would begin ends the vertex data; inside a vertex
// it cuts the vertex short, and the tokenizer's other faults are faults of the data too.
bool EndsTheData(const OvParserStatus& status, bool vertexBegun) {
    return !vertexBegun && (status.GetStatus() == ParserErrorNotSpecifiedToken ||
                            status.GetStatus() == ParserStatusEOF);
}

} // namespace

const OvPointFormat* OvPolygon::VertexFormat(int type) {
    static const OvPointFormat formats[4] = {OvPointFormat(kXY), OvPointFormat(kNumberXY),
                                             OvPointFormat(kXYZ), OvPointFormat(kNumberXYZ)};
    return type >= TypeXY && type <= TypeNumberXYZ ? &formats[type] : nullptr;
}

bool OvPolygon::Read(OvReaderObject& reader) {
    const OvPointFormat* format = VertexFormat(m_type);
    if (!format) return false; // no columns: no token would be read per vertex
    m_vertices.DeleteAll();
    OvPointList points;
    points.SetFormat(*format);
    std::exception_ptr fault;
    bool vertexBegun = false;
    try {
        points.ReadPoints(reader, vertexBegun);
    } catch (const OvParserStatus& status) {
        if (!EndsTheData(status, vertexBegun)) fault = std::current_exception();
    }
    TakeReadPoints(points);
    if (fault) std::rethrow_exception(fault);
    reader.HandBackToken();
    return true;
}

void OvPolygon::TakeReadPoints(const OvPointList& points) {
    if (points.Count() == 2) {
        SetRectangle(*points.First(), *points.Last()); // two points stand for a rectangle
    } else if (const OvPoint* first = points.First()) {
        m_boxMin = m_boxMax = *first;
        AddVertices(&points);
    }
}

std::ostream& OvPolygon::Write(std::ostream& out) {
    if (const OvPointFormat* format = VertexFormat(m_type)) m_vertices.SetFormat(*format);
    return m_vertices.Write(out);
}

bool OvPolygon::ReadBox(OvReaderObject& reader) {
    OvParserStream& in = reader.GetParserStream();
    OvPoint min(m_boxMin), max(m_boxMax);
    min.ReadColumns(in, BoxFormat());
    max.ReadColumns(in, BoxFormat());
    m_boxMin = min;
    m_boxMax = max;
    reader.HandBackToken();
    return true;
}

std::ostream& OvPolygon::WriteBox(std::ostream& out) const {
    m_boxMin.WriteColumns(out, BoxFormat());
    out << NewLine;
    return m_boxMax.WriteColumns(out, BoxFormat());
}
