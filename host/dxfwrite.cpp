#include "dxfwrite.h"

#include "dxfgroups.h"

#include "dxftext.h"
#include "dxfwriter.h"
#include "savefile.h"

#include "dbents.h"
#include "dbsymtb.h"

#include <dl_dxf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace cadsim {
namespace {

constexpr double kDegreesPerRadian = 180.0 / M_PI;
// The layout besides model space and paper space that dxflib's tables and objects name.
constexpr const char16_t* kSecondLayout = u"*Paper_Space0";

std::string Name(const AcDbSymbolTableRecord& record) {
    return EncodeDxfText(record.name());
}

template <class Record>
std::vector<const Record*> Records(const AcDbDatabase& db, AcDbObjectId tableId) {
    std::vector<const Record*> records;
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(tableId));
    if (!table) return records;
    for (const AcDbObjectId& id : table->recordIds()) {
        const auto* record = dynamic_cast<const Record*>(db.objectAt(id));
        if (record && !record->isErased()) records.push_back(record);
    }
    return records;
}

AcGePoint3d ToPlane(const AcGePoint3d& world, const AcGeVector3d& normal) {
    AcGePoint3d p = world;
    return p.transformBy(AcGeMatrix3d::worldToPlane(normal));
}

class DrawingWriter {
public:
    DrawingWriter(const AcDbDatabase& db, FILE* file) : m_db(db), m_out(file) {}

    int Write() {
        m_dxf.writeHeader(m_out);
        m_out.dxfString(9, "$DWGCODEPAGE");
        m_out.dxfString(3, "ANSI_1252");
        m_out.sectionEnd();
        WriteTables();
        WriteBlocks();
        m_out.sectionEntities();
        WriteEntities(ACDB_MODEL_SPACE, false);
        WriteEntities(ACDB_PAPER_SPACE, true);
        m_out.sectionEnd();
        m_dxf.writeObjects(m_out);
        m_dxf.writeObjectsEnd(m_out);
        m_out.dxfEOF();
        return m_out.Error();
    }

private:
    void WriteTables() {
        m_out.sectionTables();
        m_dxf.writeVPort(m_out);
        WriteLinetypes();
        WriteLayers();
        m_out.tableStyle(1);
        m_dxf.writeStyle(m_out, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
        m_out.tableEnd();
        m_dxf.writeView(m_out);
        m_dxf.writeUcs(m_out);
        m_out.tableAppid(1);
        m_dxf.writeAppid(m_out, "ACAD");
        m_out.tableEnd();
        m_dxf.writeDimStyle(m_out, 2.5, 0.625, 0.625, 0.625, 2.5);
        m_dxf.writeBlockRecord(m_out);
        for (const AcDbBlockTableRecord* block : NamedBlocks())
            m_dxf.writeBlockRecord(m_out, Name(*block));
        m_out.tableEnd();
        m_out.sectionEnd();
    }

    void WriteLinetypes() {
        const auto linetypes = Records<AcDbLinetypeTableRecord>(m_db, m_db.linetypeTableId());
        m_out.tableLinetypes(static_cast<int>(linetypes.size()) + 2);
        m_dxf.writeLinetype(m_out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        for (const AcDbLinetypeTableRecord* linetype : linetypes) {
            std::vector<double> dashes;
            for (int i = 0; i < linetype->numDashes(); ++i)
                dashes.push_back(linetype->dashLengthAt(i));
            m_dxf.writeLinetype(m_out, DL_LinetypeData(Name(*linetype),
                                                       EncodeDxfText(linetype->comments()), 0,
                                                       linetype->numDashes(),
                                                       linetype->patternLength(), dashes.data()));
        }
        m_out.tableEnd();
    }

    void WriteLayers() {
        const auto layers = Records<AcDbLayerTableRecord>(m_db, m_db.layerTableId());
        m_out.tableLayers(static_cast<int>(layers.size()));
        for (const AcDbLayerTableRecord* layer : layers) {
            const int flags = (layer->isFrozen() ? 1 : 0) | (layer->VPDFLT() ? 2 : 0) |
                              (layer->isLocked() ? 4 : 0);
            const auto* linetype = dynamic_cast<const AcDbLinetypeTableRecord*>(
                m_db.objectAt(layer->linetypeObjectId()));
            m_dxf.writeLayer(m_out, DL_LayerData(Name(*layer), flags, layer->isOff()),
                             DL_Attributes("", layer->colorIndex(), -3,
                                           linetype ? Name(*linetype) : "CONTINUOUS", 1.0));
        }
        m_out.tableEnd();
    }

    // The block definitions, without the layouts that dxflib writes itself.
    std::vector<const AcDbBlockTableRecord*> NamedBlocks() const {
        std::vector<const AcDbBlockTableRecord*> blocks;
        for (const auto* block : Records<AcDbBlockTableRecord>(m_db, m_db.blockTableId()))
            if (!IsDxflibLayout(block->name())) blocks.push_back(block);
        return blocks;
    }

    static bool IsDxflibLayout(const std::u16string& name) {
        return dbmodel::SameName(name, ACDB_MODEL_SPACE) ||
               dbmodel::SameName(name, ACDB_PAPER_SPACE) || dbmodel::SameName(name, kSecondLayout);
    }

    // Model space and paper space hold no entities in this section (theirs follow in the
    // entities section); a second paper-space layout holds its own.
    void WriteBlocks() {
        m_out.sectionBlocks();
        for (const char16_t* layout : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE, kSecondLayout}) {
            const std::string name = EncodeDxfText(layout);
            m_dxf.writeBlock(m_out, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
            if (layout == kSecondLayout) WriteEntities(kSecondLayout, false);
            m_dxf.writeEndBlock(m_out, name);
        }
        for (const AcDbBlockTableRecord* block : NamedBlocks()) {
            const AcGePoint3d o = block->origin();
            const std::string name = Name(*block);
            const bool anonymous = !block->name().empty() && block->name()[0] == u'*';
            m_dxf.writeBlock(m_out, DL_BlockData(name, anonymous ? 1 : 0, o.x, o.y, o.z));
            for (const AcDbObjectId& id : block->entityIds())
                WriteEntity(id, false);
            m_dxf.writeEndBlock(m_out, name);
        }
        m_out.sectionEnd();
    }

    void WriteEntities(const char16_t* layout, bool paperSpace) {
        const auto* table =
            dynamic_cast<const AcDbSymbolTable*>(m_db.objectAt(m_db.blockTableId()));
        AcDbObjectId id;
        if (!table || table->getAt(layout, id) != Acad::eOk) return;
        const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(m_db.objectAt(id));
        for (const AcDbObjectId& entity : block->entityIds())
            WriteEntity(entity, paperSpace);
    }

    DL_Attributes Attributes(const AcDbEntity& e) const {
        return DL_Attributes(EncodeDxfText(e.layer()), e.colorIndex(), -1, -1, "BYLAYER");
    }

    void Begin(bool paperSpace, const char* planeSubclass = nullptr,
               const AcGeVector3d& normal = AcGeVector3d::kZAxis, double elevation = 0.0) {
        m_out.BeginEntity({paperSpace, planeSubclass, normal, elevation});
    }

    void WriteEntity(AcDbObjectId id, bool paperSpace) {
        const auto* e = dynamic_cast<const AcDbEntity*>(m_db.objectAt(id));
        if (!e || e->isErased()) return;
        const DL_Attributes a = Attributes(*e);
        if (const auto* p = dynamic_cast<const AcDbPoint*>(e)) {
            Begin(paperSpace);
            const AcGePoint3d q = p->position();
            m_dxf.writePoint(m_out, DL_PointData(q.x, q.y, q.z), a);
        } else if (const auto* l = dynamic_cast<const AcDbLine*>(e)) {
            Begin(paperSpace);
            const AcGePoint3d s = l->startPoint(), t = l->endPoint();
            m_dxf.writeLine(m_out, DL_LineData(s.x, s.y, s.z, t.x, t.y, t.z), a);
        } else if (const auto* c = dynamic_cast<const AcDbCircle*>(e)) {
            Begin(paperSpace, "AcDbCircle", c->normal());
            const AcGePoint3d o = ToPlane(c->center(), c->normal());
            m_dxf.writeCircle(m_out, DL_CircleData(o.x, o.y, o.z, c->radius()), a);
        } else if (const auto* arc = dynamic_cast<const AcDbArc*>(e)) {
            Begin(paperSpace, "AcDbCircle", arc->normal());
            const AcGePoint3d o = ToPlane(arc->center(), arc->normal());
            m_dxf.writeArc(m_out,
                           DL_ArcData(o.x, o.y, o.z, arc->radius(),
                                      arc->startAngle() * kDegreesPerRadian,
                                      arc->endAngle() * kDegreesPerRadian),
                           a);
        } else if (const auto* t = dynamic_cast<const AcDbText*>(e)) {
            WriteText(*t, a, paperSpace);
        } else if (const auto* pl = dynamic_cast<const AcDbPolyline*>(e)) {
            WritePolyline(*pl, a, paperSpace);
        } else if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(e)) {
            Write3dPolyline(*p3, a, paperSpace);
        } else if (const auto* b = dynamic_cast<const AcDbBlockReference*>(e)) {
            WriteInsert(*b, a, paperSpace);
        }
    }

    void WriteText(const AcDbText& t, const DL_Attributes& a, bool paperSpace) {
        Begin(paperSpace, "AcDbText", t.normal());
        const AcGePoint3d p = ToPlane(t.position(), t.normal());
        // dxflib takes the rotation in radians.
        m_dxf.writeText(m_out,
                        DL_TextData(p.x, p.y, p.z, 0.0, 0.0, 0.0, t.height(), 1.0, 0, 0, 0,
                                    EncodeDxfText(t.text()), "Standard", t.rotation()),
                        a);
    }

    void WritePolyline(const AcDbPolyline& pl, const DL_Attributes& a, bool paperSpace) {
        Begin(paperSpace, "AcDbPolyline", pl.normal(), pl.elevation());
        m_dxf.writePolyline(m_out,
                            DL_PolylineData(static_cast<int>(pl.numVerts()), 0, 0,
                                            pl.isClosed() ? 1 : 0, pl.elevation()),
                            a);
        for (const AcDbPolyline::Vertex& v : pl.vertices())
            m_dxf.writeVertex(m_out, DL_VertexData(v.x, v.y, 0.0, v.bulge));
        m_dxf.writePolylineEnd(m_out);
    }

    // A POLYLINE flagged 3D (8) with VERTEX entities flagged as 3D polyline vertices (32).
    void Write3dPolyline(const AcDb3dPolyline& p3, const DL_Attributes& a, bool paperSpace) {
        Begin(paperSpace);
        m_out.entity("POLYLINE");
        m_out.subClass("AcDbEntity");
        m_out.entityAttributes(a);
        m_out.subClass("AcDb3dPolyline");
        m_out.dxfInt(66, 1);
        m_out.coord(10, 0.0, 0.0, 0.0);
        m_out.dxfInt(70, 8 | (p3.isClosed() ? 1 : 0));
        for (const AcGePoint3d& v : p3.points()) {
            Begin(paperSpace);
            m_out.entity("VERTEX");
            m_out.subClass("AcDbEntity");
            m_out.entityAttributes(a);
            m_out.subClass("AcDbVertex");
            m_out.subClass("AcDb3dPolylineVertex");
            m_out.coord(10, v.x, v.y, v.z);
            m_out.dxfInt(70, 32);
        }
        Begin(paperSpace);
        m_out.entity("SEQEND");
        m_out.subClass("AcDbEntity");
        m_out.entityAttributes(a);
    }

    void WriteInsert(const AcDbBlockReference& b, const DL_Attributes& a, bool paperSpace) {
        const auto* block =
            dynamic_cast<const AcDbBlockTableRecord*>(m_db.objectAt(b.blockTableRecord()));
        if (!block) return;
        Begin(paperSpace, "AcDbBlockReference", b.normal());
        const AcGePoint3d p = ToPlane(b.position(), b.normal());
        const AcGeVector3d s = b.scaleFactors();
        m_out.entity("INSERT");
        m_out.subClass("AcDbEntity");
        m_out.entityAttributes(a);
        m_out.subClass("AcDbBlockReference");
        m_out.dxfString(2, Name(*block));
        m_out.coord(10, p.x, p.y, p.z);
        m_out.dxfReal(41, s.x);
        m_out.dxfReal(42, s.y);
        m_out.dxfReal(43, s.z);
        m_out.dxfReal(50, b.rotation() * kDegreesPerRadian);
    }

    const AcDbDatabase& m_db;
    DL_Dxf m_dxf;
    DxfWriter m_out;
};

std::string Reason(const char* step, int error) {
    if (error == EMSGSIZE)
        return std::string(step) + ": a text of the drawing is longer than the " +
               std::to_string(kDxfMaxLine) + " characters of a DXF line";
    return std::string(step) + ": " + std::strerror(error);
}

} // namespace

int WriteDxf(const AcDbDatabase& db, FILE* file) {
    return DrawingWriter(db, file).Write();
}

bool WriteDxfFile(const AcDbDatabase& db, const std::string& path, std::string& error) {
    if (std::filesystem::path(path).filename().empty()) {
        error = "\"" + path + "\" names a folder, not a file";
        return false;
    }
    // Through a symbolic link the file it points to is replaced, and the link stays.
    std::string target;
    if (!SaveTarget(path, target, error)) return false;
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        error = Reason("cannot create a file in the folder", errno);
        return false;
    }
    // A file saved over keeps its permissions.
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
    FILE* file = fdopen(fd, "w");
    if (!file) {
        error = Reason("cannot write", errno);
        close(fd);
        unlink(temporary.c_str());
        ForgetTemporary();
        return false;
    }
    int failure = WriteDxf(db, file);
    const char* step = "cannot write";
    if (!failure && std::fflush(file) != 0) failure = errno;
    if (!failure && fsync(fileno(file)) != 0) failure = errno, step = "cannot flush to the disk";
    if (std::fclose(file) != 0 && !failure) failure = errno;
    if (!failure && std::rename(temporary.c_str(), target.c_str()) != 0)
        failure = errno, step = "cannot replace the file";
    if (failure) unlink(temporary.c_str());
    ForgetTemporary();
    if (failure) {
        error = Reason(step, failure);
        return false;
    }
    return true;
}

} // namespace cadsim
