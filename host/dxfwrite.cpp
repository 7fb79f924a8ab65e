/*
 * Writes a drawing database to a stream or file as ASCII DXF, partly through dxflib's record
 * writers and partly group by group where the code sets the groups itself. WriteDxfFile opens the
 * output and calls WriteDxf, which runs a DrawingWriter twice: first without a stream to learn the
 * final handle seed, then for real. Each run goes through header, tables, blocks, entities and
 * objects in that order, because entities name their owner by the handle of a block record from
 * the tables. The passes share nothing but the database and the seed, so the database must not
 * change between them. Errors gather in the output writer and are returned as one errno value at
 * the end.
 */
#include "dxfwrite.h"

#include "dxfgroups.h"

#include "atomicfile.h"
#include "dxftext.h"
#include "dxfwriter.h"

#include "dbents.h"
#include "dbsymtb.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>
#include <vector>

namespace cadsim {
namespace {

// The database keeps angles in radians and the file's angle groups hold degrees, so pi/2 is
// written as 90. The rotation of a text is the exception, see WriteText.
constexpr double kDegreesPerRadian = 180.0 / M_PI;
// A preview icon's bytes per group of 310.
constexpr int kIconChunk = 127;
// The vertices and faces a file's 16-bit counts and numbers reach.
constexpr size_t kMaxCount = 32767;
// The layout besides model space and paper space that dxflib's tables and objects name.
constexpr const char16_t* kSecondLayout = u"*Paper_Space0";

// The records of one table that are of type Record and not erased, in the order of the table's
// ids. An id that leads to no table gives an empty list, so callers write a table with no records
// instead of failing. The pointers are borrowed from the database.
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

// World coordinates to those of the plane with this normal, in which DXF stores the points of flat
// entities such as circles and texts. A result means something only together with the normal, so
// callers hand the same normal to Begin. transformBy changes its point in place, hence the copy.
AcGePoint3d ToPlane(const AcGePoint3d& world, const AcGeVector3d& normal) {
    AcGePoint3d p = world;
    return p.transformBy(AcGeMatrix3d::worldToPlane(normal));
}

// One pass over one database. Handles are drawn from m_out as records are written, so both passes
// have to ask for them in the same order and number; code that writes a record only when there is
// a stream would make the seed wrong.
class DrawingWriter {
public:
    // Without a stream it only counts the handles.
    DrawingWriter(const AcDbDatabase& db, FILE* file)
        : m_db(db), m_codePage(db.codePage()), m_out(file) {}

    // The $HANDSEED to write: its counting pass found it.
    unsigned long HandleSeed() const { return m_out.HandleSeed(); }
    // To be called before Write, whose first output is the header that carries the seed.
    void SetHandleSeed(unsigned long seed) { m_out.SetHandleSeed(seed); }

    // Gives 0 or an errno value. Nothing stops at the first fault: a refusal is recorded in m_out,
    // the remaining sections still run, and the result is asked for once at the end.
    int Write() {
        m_dxf.writeHeader(m_out);
        // dxflib leaves the header section open after its own variables, so the code page can be
        // added before sectionEnd closes it. A reader needs this name to decode the texts that
        // Encoded produces.
        m_out.dxfString(9, "$DWGCODEPAGE");
        m_out.dxfString(3, m_codePage.Name());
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
    // Names and texts from the database pass through here on their way to the file. DXF links
    // records by name, so a layer or block must be encoded alike where it is defined and where it
    // is used.
    std::string Encoded(const std::u16string& text) const {
        return EncodeDxfText(text, m_codePage);
    }
    std::string Name(const AcDbSymbolTableRecord& record) const { return Encoded(record.name()); }

    // Runs before the blocks and entities, which look up the handles of the block records written
    // here. Each table announces a number of records first, so the count and the loop after it use
    // the same list.
    void WriteTables() {
        m_out.sectionTables();
        m_dxf.writeVPort(m_out);
        WriteLinetypes();
        WriteLayers();
        WriteTextStyles();
        m_dxf.writeView(m_out);
        m_dxf.writeUcs(m_out);
        // The application names that extended data gives in group 1001 refer to the records of
        // this table.
        const auto applications = Records<AcDbRegAppTableRecord>(m_db, m_db.regAppTableId());
        m_out.tableAppid(static_cast<int>(applications.size()));
        for (const AcDbRegAppTableRecord* application : applications)
            m_dxf.writeAppid(m_out, Name(*application));
        m_out.tableEnd();
        m_dxf.writeDimStyle(m_out, 2.5, 0.625, 0.625, 0.625, 2.5);
        // Without a name this call opens the table and writes dxflib's own layout records, leaving
        // the table open. The drawing's definitions are added to it, and the tableEnd after the
        // loop closes it.
        m_dxf.writeBlockRecord(m_out);
        for (const AcDbBlockTableRecord* block : NamedBlocks()) {
            m_dxf.writeBlockRecord(m_out, Name(*block));
            // The icon's groups carry no name of their own and belong to the record just begun, so
            // they have to follow it directly.
            WritePreviewIcon(*block);
        }
        m_out.tableEnd();
        m_out.sectionEnd();
    }

    // The icon's bytes in hexadecimal, 127 bytes a group as the files of the host have them.
    void WritePreviewIcon(const AcDbBlockTableRecord& block) {
        AcDbBlockTableRecord::PreviewIcon icon;
        block.getPreviewIcon(icon);
        static const char kHex[] = "0123456789ABCDEF";
        // An icon of 300 bytes gives groups of 127, 127 and 46 bytes, which are 254, 254 and 92
        // digits. An empty icon writes no group at all.
        for (int start = 0; start < icon.length(); start += kIconChunk) {
            std::string chunk;
            for (int i = start; i < std::min(icon.length(), start + kIconChunk); ++i) {
                // High half of the byte first: 0x3F becomes "3F".
                chunk += kHex[icon[i] >> 4];
                chunk += kHex[icon[i] & 15];
            }
            m_out.dxfString(310, chunk);
        }
    }

    // Each application's name, then its values; points as their three groups.
    void WriteXData(const AcDbObject& object) {
        // Extended data closes a record, so this is called after the entity's own groups; for a
        // sequence that means after the POLYLINE head and before its first VERTEX.
        const dbmodel::XData* xdata = object.extendedData();
        if (!xdata) return;
        for (const dbmodel::XDataEntry& entry : *xdata) {
            // Group 1001 opens the data of one application, and the values up to the next 1001 are
            // read as belonging to it.
            m_out.dxfString(1001, Encoded(entry.application));
            for (const dbmodel::XDataValue& v : entry.values) {
                switch (dbmodel::XDataKindOf(v.code)) {
                case dbmodel::XDataKind::Text:
                    m_out.dxfString(v.code, Encoded(v.text));
                    break;
                case dbmodel::XDataKind::Point:
                    // A point of code 1011 becomes the groups 1011, 1021 and 1031.
                    m_out.coord(v.code, v.point.x, v.point.y, v.point.z);
                    break;
                case dbmodel::XDataKind::Real:
                    m_out.dxfReal(v.code, v.real);
                    break;
                case dbmodel::XDataKind::Short:
                case dbmodel::XDataKind::Long:
                    m_out.dxfInt(v.code, v.integer);
                    break;
                // A value whose code belongs to no kind is left out, and the rest of the entry is
                // still written.
                case dbmodel::XDataKind::None:
                    break;
                }
            }
        }
    }

    // dxflib writes a style's font into extended data, which no reader takes for the font.
    void WriteTextStyles() {
        // The styles are written group by group here, so that the font files go into groups 3 and
        // 4 of the record itself.
        const auto styles = Records<AcDbTextStyleTableRecord>(m_db, m_db.textStyleTableId());
        m_out.tableStyle(static_cast<int>(styles.size()));
        for (const AcDbTextStyleTableRecord* style : styles) {
            m_out.dxfString(0, "STYLE");
            const unsigned long handle = m_out.handle();
            // The handle is drawn here and not inside dxflib, so the writer has to be told which
            // one the Standard style received.
            if (dbmodel::SameName(style->name(), u"Standard")) m_out.SetStandardStyle(handle);
            m_out.subClass("AcDbSymbolTableRecord");
            m_out.subClass("AcDbTextStyleTableRecord");
            m_out.dxfString(2, Name(*style));
            m_out.dxfInt(70, style->flagBits());
            m_out.dxfReal(40, style->textSize());
            m_out.dxfReal(41, style->xScale());
            m_out.dxfReal(50, style->obliquingAngle() * kDegreesPerRadian);
            m_out.dxfInt(71, style->textGenerationFlags());
            m_out.dxfReal(42, style->priorSize());
            m_out.dxfString(3, Encoded(style->fileName()));
            m_out.dxfString(4, Encoded(style->bigFontFileName()));
        }
        m_out.tableEnd();
    }

    // BYBLOCK and BYLAYER, which every file has, first; a record of either name (an entity's
    // linetype by block) is theirs.
    void WriteLinetypes() {
        auto linetypes = Records<AcDbLinetypeTableRecord>(m_db, m_db.linetypeTableId());
        // Done before the count is taken. With five records of which one is named BYLAYER, four
        // remain and the table announces 4 + 2 = 6.
        std::erase_if(linetypes, [](const AcDbLinetypeTableRecord* linetype) {
            return dbmodel::SameName(linetype->name(), u"BYBLOCK") ||
                   dbmodel::SameName(linetype->name(), u"BYLAYER");
        });
        m_out.tableLinetypes(static_cast<int>(linetypes.size()) + 2);
        m_dxf.writeLinetype(m_out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        for (const AcDbLinetypeTableRecord* linetype : linetypes) {
            // The linetype data takes only a pointer to the dashes, so this vector must live until
            // writeLinetype returns. For a continuous line it is empty and the dash count of 0
            // keeps the pointer from being read.
            std::vector<double> dashes;
            for (int i = 0; i < linetype->numDashes(); ++i)
                dashes.push_back(linetype->dashLengthAt(i));
            m_dxf.writeLinetype(m_out,
                                DL_LinetypeData(Name(*linetype), Encoded(linetype->comments()), 0,
                                                linetype->numDashes(), linetype->patternLength(),
                                                dashes.data()));
        }
        m_out.tableEnd();
    }

    void WriteLayers() {
        const auto layers = Records<AcDbLayerTableRecord>(m_db, m_db.layerTableId());
        m_out.tableLayers(static_cast<int>(layers.size()));
        for (const AcDbLayerTableRecord* layer : layers) {
            // The bits of group 70: a layer that is frozen and locked gives 1 | 4 = 5. Being off
            // is no bit of it and is passed on separately, as DXF shows it by a negative colour
            // number.
            const int flags = (layer->isFrozen() ? 1 : 0) | (layer->VPDFLT() ? 2 : 0) |
                              (layer->isLocked() ? 4 : 0);
            // An id that leads to no linetype leaves this null, and the layer is then written as
            // CONTINUOUS, since a layer must name a linetype.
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
        // WriteTables and WriteBlocks both take their blocks from here, so each definition in the
        // blocks section has its record in the table. If the two lists differed, BlockRecordHandle
        // would be asked for a record that was not written.
        std::vector<const AcDbBlockTableRecord*> blocks;
        for (const auto* block : Records<AcDbBlockTableRecord>(m_db, m_db.blockTableId()))
            if (!IsDxflibLayout(block->name())) blocks.push_back(block);
        return blocks;
    }

    // Only these three names are left to dxflib. A further layout such as *Paper_Space1 is written
    // like any block definition, with its entities inside.
    static bool IsDxflibLayout(const std::u16string& name) {
        return dbmodel::SameName(name, ACDB_MODEL_SPACE) ||
               dbmodel::SameName(name, ACDB_PAPER_SPACE) || dbmodel::SameName(name, kSecondLayout);
    }

    // Model space and paper space hold no entities in this section (theirs follow in the
    // entities section); a second paper-space layout holds its own.
    void WriteBlocks() {
        // The three layouts get their definitions even when the database lacks them, because
        // dxflib's tables have already named them.
        m_out.sectionBlocks();
        for (const char16_t* layout : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE, kSecondLayout}) {
            const std::string name = Encoded(layout);
            m_dxf.writeBlock(m_out, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
            // This compares pointers, not characters, which works because the list above holds
            // this very pointer. A layout given by an equal string stored elsewhere would not
            // match.
            if (layout == kSecondLayout) WriteEntities(kSecondLayout, false);
            m_dxf.writeEndBlock(m_out, name);
        }
        for (const AcDbBlockTableRecord* block : NamedBlocks()) {
            const AcGePoint3d o = block->origin();
            const std::string name = Name(*block);
            // Block names starting with an asterisk are the anonymous ones, marked by flag 1:
            // "*U12" gives 1 and "DOOR" gives 0. The test for an empty name keeps the first
            // character from being read where there is none.
            const bool anonymous = !block->name().empty() && block->name()[0] == u'*';
            m_dxf.writeBlock(m_out, DL_BlockData(name, anonymous ? 1 : 0, o.x, o.y, o.z));
            // Looked up by the encoded name under which WriteTables wrote the record. It stays set
            // while the block's entities are written, as Begin takes the owner from it.
            m_owner = m_out.BlockRecordHandle(name);
            for (const AcDbObjectId& id : block->entityIds())
                WriteEntity(id, false);
            // Cleared so that nothing written later is given to this block.
            m_owner.clear();
            m_dxf.writeEndBlock(m_out, name);
        }
        m_out.sectionEnd();
    }

    // Writes the entities of one layout with its block record as their owner. The caller opens the
    // section or block they go into.
    void WriteEntities(const char16_t* layout, bool paperSpace) {
        const auto* table =
            dynamic_cast<const AcDbSymbolTable*>(m_db.objectAt(m_db.blockTableId()));
        AcDbObjectId id;
        // A layout the database does not have simply contributes no entities; a drawing need not
        // have a second paper space.
        if (!table || table->getAt(layout, id) != Acad::eOk) return;
        const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(m_db.objectAt(id));
        m_owner = m_out.BlockRecordHandle(Encoded(layout));
        for (const AcDbObjectId& entity : block->entityIds())
            WriteEntity(entity, paperSpace);
        m_owner.clear();
    }

    // The groups common to all kinds of entity. A linetype id that leads to no linetype is written
    // as BYLAYER.
    DL_Attributes Attributes(const AcDbEntity& e) const {
        const auto* linetype =
            dynamic_cast<const AcDbLinetypeTableRecord*>(m_db.objectAt(e.linetypeId()));
        DL_Attributes a(Encoded(e.layer()), e.colorIndex(), e.trueColor(), e.lineWeight(),
                        linetype ? Name(*linetype) : "BYLAYER");
        a.setLinetypeScale(e.linetypeScale());
        return a;
    }

    // The entity that is written next, owned by the block being written (or by `owner`).
    void Begin(bool paperSpace, const char* planeSubclass = nullptr,
               const AcGeVector3d& normal = AcGeVector3d::kZAxis, double elevation = 0.0,
               const std::string& owner = {}) {
        // The data objects given to dxflib here carry no space, normal or owner, so these are left
        // with m_out beforehand, for the next entity only. Every entity and every VERTEX or SEQEND
        // record therefore needs its own Begin, placed directly before it is written. An empty
        // owner means the current block.
        m_out.BeginEntity(
            {paperSpace, planeSubclass, normal, elevation, owner.empty() ? m_owner : owner});
    }

    // Turns one entity into its record or records. Lines and points go out in world coordinates;
    // circles, arcs, texts, polylines and inserts lie in a plane and pass their normal to Begin.
    void WriteEntity(AcDbObjectId id, bool paperSpace) {
        const auto* e = dynamic_cast<const AcDbEntity*>(m_db.objectAt(id));
        // Erased entities keep their ids in the block's list, so they are sorted out here.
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
            // In a DXF arc the centre, radius and normal belong to the AcDbCircle part and only
            // the angles to AcDbArc, so the plane is tied to the circle's subclass.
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
        } else if (const auto* b = dynamic_cast<const AcDbBlockReference*>(e)) {
            WriteInsert(*b, a, paperSpace);
        } else {
            // The sequences write their extended data after their head.
            return WriteSequence(*e, a, paperSpace);
        }
        // Reached by the kinds of a single record. WriteSequence has returned by then, as extended
        // data written here would land on its SEQEND.
        WriteXData(*e);
    }

    // Handles the kinds that take several records: a POLYLINE head, its VERTEX records and a
    // SEQEND. Any other kind matches no branch and writes nothing.
    void WriteSequence(const AcDbEntity& e, const DL_Attributes& a, bool paperSpace) {
        if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e))
            Write3dPolyline(*p3, a, paperSpace);
        else if (const auto* faces = dynamic_cast<const AcDbPolyFaceMesh*>(&e))
            WritePolyFaceMesh(*faces, a, paperSpace);
        else if (const auto* grid = dynamic_cast<const AcDbPolygonMesh*>(&e))
            WritePolygonMesh(*grid, a, paperSpace);
    }

    // A record of an entity with its attributes; the members of a sequence name the POLYLINE
    // as their owner, which readers need of them inside a block definition.
    void BeginRecord(const char* kind, const DL_Attributes& a, bool paperSpace,
                     bool member = false) {
        // A member overrides the block as its owner with the handle that BeginSequence kept,
        // written in hexadecimal as DXF handles are.
        Begin(paperSpace, nullptr, AcGeVector3d::kZAxis, 0.0, member ? Hex(m_sequence) : "");
        m_out.entity(kind);
        m_out.subClass("AcDbEntity");
        m_out.entityAttributes(a);
    }

    // A POLYLINE of the flags with its subclass.
    void BeginSequence(const char* subclass, int flags, const DL_Attributes& a, bool paperSpace) {
        // Reads the handle that the POLYLINE is about to take, without using it up. It must come
        // directly before BeginRecord; a handle drawn in between would make the members name the
        // wrong owner.
        m_sequence = m_out.getNextHandle();
        BeginRecord("POLYLINE", a, paperSpace);
        m_out.subClass(subclass);
        // Group 66 announces that VERTEX records follow, and the zero point after it is the
        // placeholder DXF expects in the head of these sequences.
        m_out.dxfInt(66, 1);
        m_out.coord(10, 0.0, 0.0, 0.0);
        m_out.dxfInt(70, flags);
    }

    void Vertex(const char* subclass, const AcGePoint3d& p, int flags, const DL_Attributes& a,
                bool paperSpace) {
        BeginRecord("VERTEX", a, paperSpace, true);
        // A face record is a VERTEX by kind but has no AcDbVertex part. The string_view makes this
        // a comparison of characters rather than of pointers.
        if (std::string_view(subclass) != "AcDbFaceRecord") m_out.subClass("AcDbVertex");
        m_out.subClass(subclass);
        m_out.coord(10, p.x, p.y, p.z);
        m_out.dxfInt(70, flags);
    }

    void EndSequence(const DL_Attributes& a, bool paperSpace) {
        BeginRecord("SEQEND", a, paperSpace, true);
    }

    // Vertices flagged as a polyface mesh's (64 | 128), then the faces (128) with their
    // vertices' numbers, negative before an invisible edge. A face naming a vertex the mesh
    // does not have, or more vertices or faces than a file's 16 bits count, cannot be written.
    void WritePolyFaceMesh(const AcDbPolyFaceMesh& mesh, const DL_Attributes& a, bool paperSpace) {
        const std::vector<AcGePoint3d> vertices = mesh.vertexPositions();
        const std::vector<const AcDbFaceRecord*> faces = mesh.faceRecords();
        // The checks come before the head is written, so a refused mesh leaves no half sequence
        // and draws no handles.
        if (vertices.size() > kMaxCount || faces.size() > kMaxCount) return m_out.Refuse(EINVAL);
        for (const AcDbFaceRecord* face : faces)
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                Adesk::Int16 vertex = 0;
                face->getVertexAt(k, vertex);
                // With 8 vertices the numbers 0 to 8 pass, 0 being an unused corner, and 9 is
                // refused. A negative number turns into a huge value in the cast and is refused
                // too, which keeps the sign free to mean an invisible edge.
                if (static_cast<size_t>(vertex) > vertices.size()) return m_out.Refuse(EINVAL);
            }
        BeginSequence("AcDbPolyFaceMesh", 64, a, paperSpace);
        m_out.dxfInt(71, static_cast<int>(vertices.size()));
        m_out.dxfInt(72, static_cast<int>(faces.size()));
        WriteXData(mesh);
        // Faces refer to vertices by their place in this sequence, counted from 1, so all vertices
        // come first and in the mesh's own order.
        for (const AcGePoint3d& v : vertices)
            Vertex("AcDbPolyFaceMeshVertex", v, 64 | 128, a, paperSpace);
        for (const AcDbFaceRecord* face : faces) {
            Vertex("AcDbFaceRecord", AcGePoint3d(), 128, a, paperSpace);
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                Adesk::Int16 vertex = 0;
                Adesk::Boolean visible = true;
                face->getVertexAt(k, vertex);
                face->isEdgeVisibleAt(k, visible);
                // Groups 71 to 74 hold the four corners. Corner 5 is written as 5, or as -5 when
                // its edge is invisible; an unused corner stays 0 either way.
                m_out.dxfInt(71 + k, visible ? vertex : -vertex);
            }
        }
        EndSequence(a, paperSpace);
    }

    // Flagged as a polygon mesh (16), closed in M (1) and in N (32), with fit vertices (4): the
    // sizes, densities and surface, then the vertices (64, control vertices 16, fit vertices 8).
    // A grid that its vertices do not fill cannot be written.
    void WritePolygonMesh(const AcDbPolygonMesh& mesh, const DL_Attributes& a, bool paperSpace) {
        std::vector<AcGePoint3d> grid;
        if (!mesh.gridPositions(grid)) return m_out.Refuse(EINVAL);
        const std::vector<const AcDbPolygonMeshVertex*> vertices = mesh.meshVertices();
        bool fitted = false;
        // The head has to say whether fit vertices follow, so the vertices are looked through once
        // before anything is written.
        for (const AcDbPolygonMeshVertex* v : vertices)
            fitted = fitted || v->vertexType() == AcDb::k3dFitVertex;
        // The flags add up: a mesh closed in N with fit vertices gives 16 + 32 + 4 = 52.
        BeginSequence("AcDbPolygonMesh",
                      16 | (mesh.isMClosed() ? 1 : 0) | (mesh.isNClosed() ? 32 : 0) |
                          (fitted ? 4 : 0),
                      a, paperSpace);
        // The order matters, as the loop puts these into groups 71 to 75 one after another.
        const int counts[] = {mesh.mSize(), mesh.nSize(), mesh.mSurfaceDensity(),
                              mesh.nSurfaceDensity(), mesh.polyMeshType()};
        for (int k = 0; k < 5; ++k)
            m_out.dxfInt(71 + k, counts[k]);
        WriteXData(mesh);
        for (const AcDbPolygonMeshVertex* v : vertices) {
            // Added to 64 below: a control vertex is written with 80, a fit vertex with 72 and a
            // plain one with 64.
            const int type = v->vertexType() == AcDb::k3dControlVertex ? 16
                             : v->vertexType() == AcDb::k3dFitVertex   ? 8
                                                                       : 0;
            Vertex("AcDbPolygonMeshVertex", v->position(), 64 | type, a, paperSpace);
        }
        EndSequence(a, paperSpace);
    }

    // Position and alignment point are both turned into the text's plane. Its rotation is left in
    // radians because dxflib converts it; multiplying by kDegreesPerRadian as elsewhere would
    // convert it twice. A text whose style is not found is written with "Standard".
    void WriteText(const AcDbText& t, const DL_Attributes& a, bool paperSpace) {
        Begin(paperSpace, "AcDbText", t.normal());
        const AcGePoint3d p = ToPlane(t.position(), t.normal());
        const AcGePoint3d q = ToPlane(t.alignmentPoint(), t.normal());
        const auto* style =
            dynamic_cast<const AcDbTextStyleTableRecord*>(m_db.objectAt(t.textStyle()));
        // dxflib takes the rotation in radians.
        m_dxf.writeText(m_out,
                        DL_TextData(p.x, p.y, p.z, q.x, q.y, q.z, t.height(), t.widthFactor(),
                                    t.textGenerationFlags(), t.horizontalMode(), t.verticalMode(),
                                    Encoded(t.text()), style ? Name(*style) : "Standard",
                                    t.rotation()),
                        a);
    }

    void WritePolyline(const AcDbPolyline& pl, const DL_Attributes& a, bool paperSpace) {
        // The vertices have only x and y within the polyline's plane; the normal and the elevation
        // place them all in space and are given once for the whole.
        Begin(paperSpace, "AcDbPolyline", pl.normal(), pl.elevation());
        m_dxf.writePolyline(m_out,
                            DL_PolylineData(static_cast<int>(pl.numVerts()), 0, 0,
                                            pl.isClosed() ? 1 : 0, pl.elevation()),
                            a);
        // The number of vertices was announced in the head, so each one must be written, and
        // writePolylineEnd comes after the last.
        for (const AcDbPolyline::Vertex& v : pl.vertices())
            m_dxf.writeVertex(m_out, DL_VertexData(v.x, v.y, 0.0, v.bulge));
        m_dxf.writePolylineEnd(m_out);
    }

    // A POLYLINE flagged 3D (8) with VERTEX entities flagged as 3D polyline vertices (32).
    void Write3dPolyline(const AcDb3dPolyline& p3, const DL_Attributes& a, bool paperSpace) {
        // A closed 3D polyline gets 8 | 1 = 9. Its points are in world coordinates, so no plane is
        // given.
        BeginSequence("AcDb3dPolyline", 8 | (p3.isClosed() ? 1 : 0), a, paperSpace);
        WriteXData(p3);
        for (const AcGePoint3d& v : p3.points())
            Vertex("AcDb3dPolylineVertex", v, 32, a, paperSpace);
        EndSequence(a, paperSpace);
    }

    void WriteInsert(const AcDbBlockReference& b, const DL_Attributes& a, bool paperSpace) {
        const auto* block =
            dynamic_cast<const AcDbBlockTableRecord*>(m_db.objectAt(b.blockTableRecord()));
        if (!block) return;
        // The insertion point goes out in the plane of the insert's normal, while the scales are
        // written one per axis as they are.
        Begin(paperSpace, "AcDbBlockReference", b.normal());
        const AcGePoint3d p = ToPlane(b.position(), b.normal());
        const AcGeVector3d s = b.scaleFactors();
        m_out.entity("INSERT");
        m_out.subClass("AcDbEntity");
        m_out.entityAttributes(a);
        m_out.subClass("AcDbBlockReference");
        // The insert finds its definition by this name, which must be encoded exactly as in
        // WriteBlocks.
        m_out.dxfString(2, Name(*block));
        m_out.coord(10, p.x, p.y, p.z);
        m_out.dxfReal(41, s.x);
        m_out.dxfReal(42, s.y);
        m_out.dxfReal(43, s.z);
        m_out.dxfReal(50, b.rotation() * kDegreesPerRadian);
    }

    // The value in upper-case hexadecimal without a prefix: 255 gives "FF". A 64-bit value needs
    // 16 digits and the closing null, so 20 characters are enough.
    static std::string Hex(unsigned long value) {
        char text[20];
        std::snprintf(text, sizeof text, "%lX", value);
        return text;
    }

    const AcDbDatabase& m_db;
    const DxfCodePage m_codePage;
    DL_Dxf m_dxf;
    // Holds what runs through a whole pass: the next handle, the block records' handles and the
    // error that Write returns.
    DxfWriter m_out;
    unsigned long m_sequence = 0; // the handle of the POLYLINE being written
    std::string m_owner;          // the handle of the block record whose entities are written
};

// What a failure of the writer's own means; empty for the system's errors.
std::string Reason(int error) {
    if (error == EMSGSIZE)
        return "a text of the drawing is longer than the " + std::to_string(kDxfMaxLine) +
               " characters of a DXF line";
    if (error == EDOM) return "the drawing holds a number that is not finite";
    // The code that the mesh methods pass to Refuse.
    if (error == EINVAL)
        return "the drawing holds a mesh whose vertices do not fill its grid or its faces";
    return {};
}

} // namespace

// Gives 0 or an errno value, which Reason puts into words for the writer's own codes. The caller
// keeps the stream and closes it.
int WriteDxf(const AcDbDatabase& db, FILE* file) {
    // The header comes first, its $HANDSEED after the last handle: a first pass counts them.
    DrawingWriter counting(db, nullptr);
    // Faults in the drawing itself, such as a mesh that is refused, show up in this pass already,
    // so the stream is still untouched when it returns here.
    if (const int error = counting.Write()) return error;
    DrawingWriter writer(db, file);
    writer.SetHandleSeed(counting.HandleSeed());
    return writer.Write();
}

// True when the file was created and committed; otherwise `error` says why.
bool WriteDxfFile(const AcDbDatabase& db, const std::string& path, std::string& error) {
    AtomicFile file;
    if (!file.Create(path, error)) return false;
    const int failure = WriteDxf(db, file.Stream());
    // Commit is called after a failed write as well: it takes the errno value, 0 for success,
    // together with its wording, and settles the outcome for the file.
    return file.Commit(failure, Reason(failure), error);
}

} // namespace cadsim
