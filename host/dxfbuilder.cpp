/*
 * Builds a drawing database from the table records, blocks and entities that a DXF reader hands
 * over one by one. Most become database objects as they arrive; a polyline waits in m_polyline
 * until its vertices and faces are complete, and preview icons wait for Finish(). An error does
 * not stop the calls: the first is kept with its line, and Finish() throws it instead of giving
 * out the database. Names in use and names defined go into separate sets, whose difference
 * Repairs() reports. Messages take their line from m_line, so it must be that of the record in
 * hand.
 */
#include "dxfbuilder.h"

#include "dxftext.h"

#include "commandline.h"
#include "drawingtools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cadsim {
namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;

std::string Utf8(const std::u16string& text) {
    return hostcore::ToUtf8(text);
}

// Model space and paper space as R12 ($...) and later releases (*...) name them.
bool IsModelSpace(const std::u16string& folded) {
    return folded == u"*MODEL_SPACE" || folded == u"$MODEL_SPACE";
}
bool IsPaperSpace(const std::u16string& folded) {
    return folded == u"*PAPER_SPACE" || folded == u"$PAPER_SPACE";
}
// Takes a folded name, in capitals. The two names stand for a choice, not for a linetype with
// dashes, so addLinetype() skips them and addLayer() puts CONTINUOUS in their place.
bool IsPseudoLinetype(const std::u16string& folded) {
    return folded == u"BYLAYER" || folded == u"BYBLOCK";
}

// For coordinates given in the plane of an extrusion direction. With the normal (0, 0, 1) the
// point stays as it is.
AcGePoint3d ToWorld(double x, double y, double z, const AcGeVector3d& normal) {
    AcGePoint3d p(x, y, z);
    return p.transformBy(AcGeMatrix3d::planeToWorld(normal));
}

// On true the record is open and the caller must close it, also when a later step on it fails.
template <class Record> bool OpenForWrite(Record*& record, AcDbObjectId id) {
    return acdbOpenObject(record, id, AcDb::kForWrite) == Acad::eOk;
}

} // namespace

// The two layout ids are looked up once; Owner() and addBlock() hand them out and addInsert()
// compares owners with them.
DxfBuilder::DxfBuilder() : m_db(std::make_unique<AcDbDatabase>()) {
    AcDbBlockTable* table = nullptr;
    if (m_db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(ACDB_MODEL_SPACE, m_modelSpace);
        table->getAt(ACDB_PAPER_SPACE, m_paperSpace);
        table->close();
    }
}

// Keeps only the first error, with the line current at that moment, as later ones may be its
// consequences. It does not throw, so the caller must return or go on with a harmless value.
void DxfBuilder::Fail(const std::string& message) {
    if (!m_error) m_error.emplace(m_line, message);
}

// After a failure the caller still gets a string and goes on; that does no harm, since Finish()
// then throws.
std::u16string DxfBuilder::Text(const std::string& text) {
    std::u16string decoded;
    if (!DecodeDxfText(text, m_codePage, decoded))
        Fail("the text \"" + ShownDxfText(text) + "\" does not decode in the drawing's code page");
    return decoded;
}

AcDbObjectId DxfBuilder::Layer(const std::string& name) {
    const std::string& used = name.empty() ? std::string("0") : name;
    // The key is the undecoded name, so a layer that thousands of entities share is decoded and
    // ensured once. "Walls" and "WALLS" make two entries here but one in m_namedLayers, which
    // holds folded names.
    const auto found = m_layers.find(used);
    if (found != m_layers.end()) return found->second;
    const std::u16string decoded = Text(used);
    m_namedLayers.insert(dbmodel::FoldedName(decoded));
    const AcDbObjectId id = dbmodel::EnsureLayer(*m_db, decoded);
    m_layers.emplace(used, id);
    return id;
}

// Notes the name as used; addLinetype() calls EnsureLinetype itself, so a definition alone does
// not count as a use.
AcDbObjectId DxfBuilder::Linetype(const std::u16string& name) {
    m_namedLinetypes.insert(dbmodel::FoldedName(name));
    return dbmodel::EnsureLinetype(*m_db, name);
}

// Notes the use, so that Repairs() can tell when the style table lacks the name.
AcDbObjectId DxfBuilder::TextStyle(const std::u16string& name) {
    m_namedStyles.insert(dbmodel::FoldedName(name));
    return dbmodel::EnsureTextStyle(*m_db, name);
}

// Gathers what the entity kinds share. On false the look is only partly filled and the entity must
// be dropped; the add methods test this before they allocate anything.
bool DxfBuilder::Attributes(Look& look) {
    look.color = attributes.getColor();
    // 0 is by block and 256 by layer. Both are valid for an entity, while addLayer() refuses 256.
    if (look.color < 0 || look.color > 256) {
        Fail("the colour " + std::to_string(look.color) + " is not a colour index (0 to 256)");
        return false;
    }
    look.trueColor = attributes.getColor24();
    look.linetypeScale = attributes.getLinetypeScale();
    look.lineWeight = m_record.lineWeight;
    if (look.lineWeight < -3 || look.lineWeight > 211) {
        Fail("the line weight " + std::to_string(look.lineWeight) +
             " is not one (0 to 211, -1 by layer, -2 by block, -3 the default)");
        return false;
    }
    // A null id means by layer, whether the name is empty or BYLAYER; BYBLOCK goes through
    // Linetype() like a real name.
    const std::u16string linetype = Text(attributes.getLinetype());
    // The linetype of the block reference is a record of its own, as a file has it.
    look.linetype = linetype.empty() || dbmodel::FoldedName(linetype) == u"BYLAYER"
                        ? AcDbObjectId()
                        : Linetype(linetype);
    look.layer = Layer(attributes.getLayer());
    look.xdata = m_record.xdata;
    return !look.layer.isNull();
}

// Gives the current extrusion direction at length 1: (0, 0, 2) becomes (0, 0, 1).
bool DxfBuilder::Normal(AcGeVector3d& normal) {
    const double* d = getExtrusion()->getDirection();
    const AcGeVector3d n(d[0], d[1], d[2]);
    // Written as "not greater than 0" so that a length that is not a number is refused too; a test
    // for <= 0 would let it through. The second test stops an infinite length.
    if (!(n.length() > 0.0) || !std::isfinite(n.length())) {
        Fail("the extrusion direction has no length");
        return false;
    }
    normal = n.normal();
    return true;
}

AcDbObjectId DxfBuilder::Owner() {
    // Outside a block the paper-space flag decides; inside one the block does, and the flag is
    // ignored.
    if (!m_inBlock) return attributes.isInPaperSpace() ? m_paperSpace : m_modelSpace;
    // A further layout is made only here, when an entity needs it, so an empty one adds no block.
    // Later calls find m_currentBlock set.
    if (m_currentBlock.isNull() && !m_layoutName.empty())
        m_currentBlock = dbmodel::EnsureBlock(*m_db, m_layoutName);
    return m_currentBlock;
}

// The last step for every entity kind: properties first, then the database, then the extended
// data, for which KeepXData() opens the added entity by its id.
void DxfBuilder::Append(AcDbEntity* entity, const Look& look, AcDbObjectId block) {
    entity->setColorIndex(look.color);
    entity->setTrueColor(look.trueColor);
    entity->setLinetype(look.linetype);
    entity->setLinetypeScale(look.linetypeScale);
    entity->setLineWeight(look.lineWeight);
    const AcDbObjectId id = dbmodel::AppendEntity(*m_db, entity, look.layer, block);
    if (id.isNull()) return Fail("the entity could not be added to the drawing");
    if (look.xdata) KeepXData(id, *look.xdata);
}

// The applications that the data names are registered (added when the file does not).
void DxfBuilder::KeepXData(AcDbObjectId id, const dbmodel::XData& xdata) {
    for (const dbmodel::XDataEntry& entry : xdata) {
        // Each application is registered before setExtendedData() gets the data that names it.
        m_namedApps.insert(dbmodel::FoldedName(entry.application));
        dbmodel::EnsureRegApp(*m_db, entry.application);
    }
    AcDbEntity* entity = nullptr;
    if (!OpenForWrite(entity, id)) return Fail("the entity's extended data could not be kept");
    // The status is kept so that the entity is closed before a failure is reported.
    const Acad::ErrorStatus es = entity->setExtendedData(xdata);
    entity->close();
    if (es != Acad::eOk) Fail("the entity's extended data could not be kept");
}

void DxfBuilder::AddRegApp(const std::u16string& name, size_t line) {
    // The caller's line becomes m_line, so that a message points at this record.
    m_line = line;
    if (name.empty()) return Fail("a registered application has no name");
    m_definedApps.insert(dbmodel::FoldedName(name));
    if (dbmodel::EnsureRegApp(*m_db, name).isNull())
        Fail("the registered application \"" + Utf8(name) + "\" could not be added");
}

void DxfBuilder::AddPreviewIcon(const std::u16string& block, std::vector<uint8_t> icon,
                                size_t line) {
    // Only stored here, since the block may be defined later. A second icon for a name that folds
    // alike replaces the first.
    m_icons[dbmodel::FoldedName(block)] = {std::move(icon), line};
}

// Only the blocks that the file defines get their icon.
void DxfBuilder::ApplyPreviewIcons() {
    for (const auto& [folded, icon] : m_icons) {
        const auto block = m_blocks.find(folded);
        // An icon without a defined block is counted and passed over; it is not an error.
        if (block == m_blocks.end() || !block->second.defined) {
            ++m_lostIcons;
            continue;
        }
        AcDbBlockTableRecord::PreviewIcon bytes;
        for (const uint8_t b : icon.bytes)
            bytes.append(b);
        AcDbBlockTableRecord* record = nullptr;
        // Set for the two messages below; otherwise they would name whatever line was met last.
        m_line = icon.line;
        if (!OpenForWrite(record, block->second.id))
            return Fail("the preview icon could not be kept");
        const Acad::ErrorStatus es = record->setPreviewIcon(bytes);
        record->close();
        if (es != Acad::eOk) return Fail("the preview icon could not be kept");
    }
}

// Shared by references and definitions, which may come in either order: a reference to "Door"
// makes an entry that is not yet defined, and a later definition of "DOOR" finds that entry
// through the folded name.
DxfBuilder::BlockInfo& DxfBuilder::Block(const std::u16string& name) {
    BlockInfo& info = m_blocks[dbmodel::FoldedName(name)];
    if (info.id.isNull()) info.id = dbmodel::EnsureBlock(*m_db, name);
    return info;
}

// ---------------------------------------------------------------------------------------------
// Tables

void DxfBuilder::addLinetypeDash(double length) {
    // Dashes gather here until the addLinetype() call that they belong to.
    m_dashes.push_back(length);
}

void DxfBuilder::addLinetype(const DL_LinetypeData& data) {
    std::vector<double> dashes;
    // Emptied before the first return, so that the dashes of a refused or skipped linetype cannot
    // end up in the next one.
    dashes.swap(m_dashes);
    const std::u16string name = Text(data.name);
    const std::u16string folded = dbmodel::FoldedName(name);
    if (name.empty()) return Fail("a linetype has no name");
    if (IsPseudoLinetype(folded)) return;
    // The second member tells whether the name was new. Names are folded, so "Dashed" after
    // "DASHED" is a duplicate.
    if (!m_definedLinetypes.insert(folded).second)
        return Fail("the linetype \"" + data.name + "\" is defined twice");
    AcDbLinetypeTableRecord* record = nullptr;
    if (!OpenForWrite(record, dbmodel::EnsureLinetype(*m_db, name)))
        return Fail("the linetype \"" + data.name + "\" could not be added");
    // An empty description keeps the host's own (dxflib writes one for "CONTINUOUS").
    if (!data.description.empty()) record->setComments(Text(data.description));
    record->setPatternLength(data.patternLength);
    record->setNumDashes(static_cast<int>(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i)
        record->setDashLengthAt(static_cast<int>(i), dashes[i]);
    record->close();
}

void DxfBuilder::addLayer(const DL_LayerData& data) {
    const std::u16string name = Text(data.name);
    if (name.empty()) return Fail("a layer has no name");
    if (!m_definedLayers.insert(dbmodel::FoldedName(name)).second)
        return Fail("the layer \"" + data.name + "\" is defined twice");
    // The sign carries the on/off state: -3 is colour 3 on a layer that is off.
    int color = attributes.getColor();
    if (color < -255 || color > 255)
        return Fail("the colour " + std::to_string(color) + " of the layer \"" + data.name +
                    "\" is not a layer colour (1 to 255, negative when the layer is off)");
    // Hatch patterns and other programs' layers of colour 0 ("by block") show in white.
    if (color == 0) {
        color = 7;
        ++m_zeroColorLayers;
    }
    // dxflib gives BYLAYER for a layer without a linetype too.
    std::u16string linetype = m_record.linetypeGiven ? Text(attributes.getLinetype()) : u"";
    // Counted before the name is replaced. A layer without a linetype becomes CONTINUOUS too, but
    // is not reported as a repair.
    if (IsPseudoLinetype(dbmodel::FoldedName(linetype))) ++m_pseudoLinetypeLayers;
    if (linetype.empty() || IsPseudoLinetype(dbmodel::FoldedName(linetype)))
        linetype = u"CONTINUOUS";
    const AcDbObjectId linetypeId = Linetype(linetype);
    AcDbLayerTableRecord* record = nullptr;
    // An entity or block read earlier may have led to this record already; the settings below then
    // replace its first ones.
    if (!OpenForWrite(record, Layer(data.name)))
        return Fail("the layer \"" + data.name + "\" could not be added");
    record->setIsFrozen((data.flags & 1) != 0);
    record->setVPDFLT((data.flags & 2) != 0);
    record->setIsLocked((data.flags & 4) != 0);
    // Either a negative colour or the record's own flag switches the layer off; the sign is
    // dropped from the colour below.
    record->setIsOff(color < 0 || data.off);
    record->setColorIndex(std::abs(color));
    record->setLinetypeObjectId(linetypeId);
    record->close();
}

void DxfBuilder::addTextStyle(const DL_StyleData& data) {
    const std::u16string name = Text(data.name);
    if (name.empty()) return Fail("a text style has no name");
    if (!m_definedStyles.insert(dbmodel::FoldedName(name)).second)
        return Fail("the text style \"" + data.name + "\" is defined twice");
    AcDbTextStyleTableRecord* record = nullptr;
    if (!OpenForWrite(record, dbmodel::EnsureTextStyle(*m_db, name)))
        return Fail("the text style \"" + data.name + "\" could not be added");
    record->setFileName(Text(data.primaryFontFile));
    record->setBigFontFileName(Text(data.bigFontFile));
    record->setTextSize(data.fixedTextHeight);
    record->setPriorSize(data.lastHeightUsed);
    record->setXScale(data.widthFactor);
    // The file's angle is in degrees: 15 becomes about 0.2618 radians.
    record->setObliquingAngle(data.obliqueAngle * kRadiansPerDegree);
    record->setFlagBits(data.flags);
    record->setTextGenerationFlags(data.textGenerationFlags);
    record->close();
}

// ---------------------------------------------------------------------------------------------
// Blocks

void DxfBuilder::addBlock(const DL_BlockData& data) {
    const std::u16string name = Text(data.name);
    const std::u16string folded = dbmodel::FoldedName(name);
    if (name.empty()) return Fail("a block has no name");
    // Set before the layout cases return, because the entities that follow belong to the block
    // until endBlock(), in a layout too.
    m_inBlock = true;
    // The layouts' ids are known from the constructor, so they get no BlockInfo, and meeting one
    // twice is not an error.
    if (IsModelSpace(folded) || IsPaperSpace(folded)) {
        m_currentBlock = IsModelSpace(folded) ? m_modelSpace : m_paperSpace;
        return;
    }
    // Further paper-space layouts (which dxflib writes in every file) come in only with entities.
    if (folded.rfind(u"*PAPER_SPACE", 0) == 0) {
        // A null id together with a layout name tells Owner() to make the block at the first
        // entity.
        m_currentBlock = AcDbObjectId();
        m_layoutName = name;
        return;
    }
    BlockInfo& info = Block(name);
    if (info.defined) return Fail("the block \"" + data.name + "\" is defined twice");
    // A reference may have made the entry first; CheckBlocks() refuses entries that never get this
    // mark.
    info.defined = true;
    m_currentBlock = info.id;
    AcDbBlockTableRecord* record = nullptr;
    if (!OpenForWrite(record, info.id))
        return Fail("the block \"" + data.name + "\" could not be added");
    record->setOrigin(AcGePoint3d(data.bpx, data.bpy, data.bpz));
    record->close();
}

void DxfBuilder::endBlock() {
    m_inBlock = false;
    m_currentBlock = AcDbObjectId();
    // Drops a layout name that no entity used, before the next block starts.
    m_layoutName.clear();
}

// ---------------------------------------------------------------------------------------------
// Entities

void DxfBuilder::addPoint(const DL_PointData& data) {
    // Points and lines are taken in world coordinates, so no extrusion direction is asked for.
    Look look;
    if (Attributes(look)) Append(new AcDbPoint(AcGePoint3d(data.x, data.y, data.z)), look, Owner());
}

void DxfBuilder::addLine(const DL_LineData& data) {
    Look look;
    if (Attributes(look))
        Append(new AcDbLine(AcGePoint3d(data.x1, data.y1, data.z1),
                            AcGePoint3d(data.x2, data.y2, data.z2)),
               look, Owner());
}

void DxfBuilder::addCircle(const DL_CircleData& data) {
    Look look;
    AcGeVector3d n;
    if (!Attributes(look) || !Normal(n)) return;
    // A radius of 0 is accepted; only a negative one is an error.
    if (data.radius < 0.0) return Fail("the circle's radius is negative");
    Append(new AcDbCircle(ToWorld(data.cx, data.cy, data.cz, n), n, data.radius), look, Owner());
}

void DxfBuilder::addArc(const DL_ArcData& data) {
    Look look;
    AcGeVector3d n;
    if (!Attributes(look) || !Normal(n)) return;
    if (data.radius < 0.0) return Fail("the arc's radius is negative");
    // Only the centre is turned to world. The angles go from degrees to radians, 90 to about
    // 1.5708.
    Append(new AcDbArc(ToWorld(data.cx, data.cy, data.cz, n), n, data.radius,
                       data.angle1 * kRadiansPerDegree, data.angle2 * kRadiansPerDegree),
           look, Owner());
}

void DxfBuilder::addText(const DL_TextData& data) {
    Look look;
    AcGeVector3d n;
    if (!Attributes(look) || !Normal(n)) return;
    // dxflib hands the rotation over in radians.
    const AcGePoint3d position = ToWorld(data.ipx, data.ipy, data.ipz, n);
    auto* text = new AcDbText(position, Text(data.text).c_str(), data.height, data.angle);
    text->setNormal(n);
    // A text without a style uses Standard, which Repairs() does not count as added.
    text->setTextStyle(TextStyle(data.style.empty() ? u"Standard" : Text(data.style)));
    text->setWidthFactor(data.xScaleFactor);
    text->setTextGenerationFlags(data.textGenerationFlags);
    text->setHorizontalMode(data.hJustification);
    text->setVerticalMode(data.vJustification);
    // With both modes 0 the position alone places the text, and no alignment point is set.
    if (data.hJustification != 0 || data.vJustification != 0) {
        // dxflib gives no number for an alignment point that the file leaves out.
        const bool given = std::isfinite(data.apx) && std::isfinite(data.apy);
        m_unalignedTexts += !given;
        // A z left out by itself is not counted as a repair: a text at z 2 aligned at (4, 5) gets
        // (4, 5, 2), which is then turned to world.
        const double z = std::isfinite(data.apz) ? data.apz : data.ipz;
        // The fallback position is in world coordinates already and must not be turned again.
        text->setAlignmentPoint(given ? ToWorld(data.apx, data.apy, z, n) : position);
    }
    Append(text, look, Owner());
}

void DxfBuilder::addInsert(const DL_InsertData& data) {
    Look look;
    AcGeVector3d n;
    if (!Attributes(look) || !Normal(n)) return;
    const std::u16string name = Text(data.name);
    const std::u16string folded = dbmodel::FoldedName(name);
    if (name.empty()) return Fail("the block reference names no block");
    // No reference can lead to a layout, which is why references placed in model or paper space
    // cannot close a cycle.
    if (IsModelSpace(folded) || IsPaperSpace(folded) || folded.rfind(u"*PAPER_SPACE", 0) == 0)
        return Fail("the block reference names the layout \"" + data.name + "\"");
    BlockInfo& info = Block(name);
    // 0 stands for no reference yet; the first line is kept for the message in CheckBlocks().
    if (info.firstReference == 0) info.firstReference = m_line;
    const AcDbObjectId owner = Owner();
    // Only references inside blocks matter to the cycle check, so the others are not stored.
    if (owner != m_modelSpace && owner != m_paperSpace)
        m_references.push_back({owner, info.id, m_line});
    auto* insert = new AcDbBlockReference(ToWorld(data.ipx, data.ipy, data.ipz, n), info.id);
    insert->setScaleFactors(AcGeVector3d(data.sx, data.sy, data.sz));
    // In degrees here, unlike the angle of a text.
    insert->setRotation(data.angle * kRadiansPerDegree);
    insert->setNormal(n);
    Append(insert, look, Owner());
}

// A polyline comes as its start, its vertices and its end: the end of the entity for a 2D
// (lightweight) polyline, the end of the sequence for one of vertex entities.
void DxfBuilder::addPolyline(const DL_PolylineData& data) {
    // A polyline still pending is finished, not overwritten, when the next one starts.
    FinishPolyline();
    PendingPolyline polyline;
    // After a return here m_polyline stays empty, and addVertex() ignores the vertices that
    // follow.
    if (!Attributes(polyline.look)) return;
    // Bit 64 is tested first, so flags with both 64 and 16 make a polyface mesh.
    polyline.kind = (data.flags & 64)   ? PendingPolyline::PolyFaceMesh
                    : (data.flags & 16) ? PendingPolyline::PolygonMesh
                                        : PendingPolyline::Plain;
    polyline.flags = data.flags;
    polyline.counts = m_record.counts;
    // Meshes count as 3D, so that addVertex() keeps their z and no extrusion direction is needed.
    polyline.threeD = (data.flags & 8) != 0 || polyline.kind != PendingPolyline::Plain;
    polyline.closed = (data.flags & 1) != 0;
    if (!polyline.threeD && !Normal(polyline.normal)) return;
    polyline.elevation = getExtrusion()->getElevation();
    // Owner and line are taken now, because the entity is added only after further records have
    // been read.
    polyline.block = Owner();
    polyline.line = m_line;
    m_polyline = std::move(polyline);
}

void DxfBuilder::addVertex(const DL_VertexData& data) {
    if (!m_polyline) return;
    // The third number is z for a 3D polyline or a mesh and the bulge for a 2D one;
    // FinishPolyline() hands it on accordingly.
    m_polyline->vertices.emplace_back(data.x, data.y, m_polyline->threeD ? data.z : data.bulge);
    // Must stay in step with the vertices: PolygonMesh() reads both by the same index.
    m_polyline->vertexFlags.push_back(m_record.flags);
}

void DxfBuilder::AddFace(const RecordFacts& face) {
    if (!m_polyline || m_polyline->kind != PendingPolyline::PolyFaceMesh) {
        m_line = face.line;
        return Fail("a face record in a polyline that is no polyface mesh");
    }
    // The numbers are only stored; PolyFaceMesh() checks them when the number of vertices is
    // known.
    m_polyline->faces.push_back(
        {{face.counts[0], face.counts[1], face.counts[2], face.counts[3]}, face.line});
}

void DxfBuilder::endSequence() {
    FinishPolyline();
}
void DxfBuilder::endEntity() {
    FinishPolyline();
}

void DxfBuilder::FinishPolyline() {
    // With nothing pending the call does nothing, so the end of any other entity may call it too.
    if (!m_polyline) return;
    // Taken out before building, so that a second end cannot add the polyline again, even after a
    // refusal.
    PendingPolyline polyline = std::move(*m_polyline);
    m_polyline.reset();
    // Further records have been read by now; messages should name the polyline's start.
    m_line = polyline.line;
    AcDbEntity* entity = nullptr;
    if (polyline.kind == PendingPolyline::PolygonMesh) {
        entity = PolygonMesh(polyline);
    } else if (polyline.kind == PendingPolyline::PolyFaceMesh) {
        entity = PolyFaceMesh(polyline);
    } else if (polyline.threeD) {
        auto* p3 = new AcDb3dPolyline;
        for (const AcGePoint3d& v : polyline.vertices)
            p3->appendVertex(v);
        p3->setClosed(polyline.closed);
        entity = p3;
    } else {
        auto* p2 = new AcDbPolyline;
        for (const AcGePoint3d& v : polyline.vertices)
            p2->addVertex(v.x, v.y, v.z);
        p2->setElevation(polyline.elevation);
        p2->setNormal(polyline.normal);
        p2->setClosed(polyline.closed);
        entity = p2;
    }
    // Null means that Refused() has noted the error.
    if (!entity) return;
    m_line = polyline.line;
    Append(entity, polyline.look, polyline.block);
}

namespace {

std::string Size(long long m, long long n) {
    return std::to_string(m) + " x " + std::to_string(n);
}

bool IsSurface(long long type) {
    return type == AcDb::kSimpleMesh || type == AcDb::kQuadSurfaceMesh ||
           type == AcDb::kCubicSurfaceMesh || type == AcDb::kBezierSurfaceMesh;
}

} // namespace

// Lets a mesh builder note an error and return null in one statement.
AcDbEntity* DxfBuilder::Refused(const std::string& message) {
    Fail(message);
    return nullptr;
}

// M x N control (or simple) vertices in rows of N, then the fitted surface's vertices (8).
AcDbEntity* DxfBuilder::PolygonMesh(const PendingPolyline& polyline) {
    const auto& [m, n, mDensity, nDensity, surface] = polyline.counts;
    // The checks come before the mesh is allocated, so a refusal leaves nothing to free.
    if (m < 1 || n < 1)
        return Refused("the polygon mesh's size " + Size(m, n) +
                       " is not one (1 or more each way)");
    if (mDensity < 0 || nDensity < 0)
        return Refused("the polygon mesh's surface densities " + Size(mDensity, nDensity) +
                       " are negative");
    if (!IsSurface(surface))
        return Refused("the polygon mesh's surface type " + std::to_string(surface) +
                       " is not one (0, 5, 6 or 8)");
    // Only vertices without bit 8 form the grid: a 4 x 3 mesh with 12 control and 20 fitted
    // vertices counts 12 and passes.
    size_t grid = 0;
    for (const int flags : polyline.vertexFlags)
        grid += (flags & 8) == 0;
    if (grid != static_cast<size_t>(m * n))
        return Refused("the polygon mesh of " + Size(m, n) + " vertices holds " +
                       std::to_string(grid));
    auto* mesh = new AcDbPolygonMesh;
    mesh->setPolyMeshType(static_cast<AcDb::PolyMeshType>(surface));
    mesh->setMSize(static_cast<Adesk::Int16>(m));
    mesh->setNSize(static_cast<Adesk::Int16>(n));
    // A density of 0 leaves the mesh's own value in place.
    if (mDensity > 0) mesh->setMSurfaceDensity(static_cast<Adesk::Int16>(mDensity));
    if (nDensity > 0) mesh->setNSurfaceDensity(static_cast<Adesk::Int16>(nDensity));
    if (polyline.flags & 1) mesh->makeMClosed();
    if (polyline.flags & 32) mesh->makeNClosed();
    for (size_t i = 0; i < polyline.vertices.size(); ++i) {
        auto* vertex = new AcDbPolygonMeshVertex(polyline.vertices[i]);
        const int flags = polyline.vertexFlags[i];
        // Bit 8 goes before bit 16, in line with the grid count above.
        vertex->setVertexType((flags & 8)    ? AcDb::k3dFitVertex
                              : (flags & 16) ? AcDb::k3dControlVertex
                                             : AcDb::k3dSimpleVertex);
        mesh->appendVertex(vertex);
    }
    return mesh;
}

// The vertices, then the faces, each naming its vertices by their number.
AcDbEntity* DxfBuilder::PolyFaceMesh(const PendingPolyline& polyline) {
    const long long held = static_cast<long long>(polyline.vertices.size());
    const long long faces = static_cast<long long>(polyline.faces.size());
    // With the range check on each face below, this limit makes the casts to Int16 exact.
    if (held > 32767)
        return Refused("the polyface mesh holds " + std::to_string(held) +
                       " vertices, more than its faces can name (32767)");
    const auto& [vertices, faceCount, unused1, unused2, unused3] = polyline.counts;
    // A given count of 0 is not compared: with 8 vertices and 6 faces held, 8 and 0 pass, while 8
    // and 5 are refused.
    if ((vertices != 0 && vertices != held) || (faceCount != 0 && faceCount != faces))
        return Refused("the polyface mesh gives " + std::to_string(vertices) + " vertices and " +
                       std::to_string(faceCount) + " faces but holds " + std::to_string(held) +
                       " and " + std::to_string(faces));
    for (const Face& face : polyline.faces) {
        for (const long long v : face.vertices) {
            // The sign is no part of the number, so the size is compared: with 8 vertices -8
            // passes and 9 is refused. 0 passes too. The signs reach the face record unchanged.
            if (std::llabs(v) <= held) continue;
            m_line = face.line;
            return Refused("the face names vertex " + std::to_string(std::llabs(v)) +
                           " of a polyface mesh of " + std::to_string(held));
        }
    }
    auto* mesh = new AcDbPolyFaceMesh;
    for (const AcGePoint3d& p : polyline.vertices)
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
    for (const Face& face : polyline.faces) {
        const auto& v = face.vertices;
        mesh->appendFaceRecord(
            new AcDbFaceRecord(static_cast<Adesk::Int16>(v[0]), static_cast<Adesk::Int16>(v[1]),
                               static_cast<Adesk::Int16>(v[2]), static_cast<Adesk::Int16>(v[3])));
    }
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// The end

void DxfBuilder::CheckBlocks() {
    // Only the first error counts, so after one there is nothing left to find here.
    if (m_error) return;
    // The first reference, in the file's order, to a block that the file does not define.
    const BlockInfo* undefined = nullptr;
    // The entries are keyed by name and do not follow the file's order, so the lowest line is
    // searched for.
    for (const auto& [folded, info] : m_blocks)
        if (!info.defined && (!undefined || info.firstReference < undefined->firstReference))
            undefined = &info;
    if (undefined) {
        const auto* record =
            dynamic_cast<const AcDbBlockTableRecord*>(m_db->objectAt(undefined->id));
        m_line = undefined->firstReference;
        return Fail("the block reference names the block \"" +
                    Utf8(record ? record->name() : u"?") + "\", which the file does not define");
    }
    // A block that contains itself, directly or through others, has no end: a depth-first walk
    // over the references inside blocks must never meet a block that is still being walked.
    std::map<AcDbObjectId, std::vector<const Reference*>> inside;
    // Groups the references by the block that holds them. A block without any has no entry and
    // cannot be part of a cycle.
    for (const Reference& r : m_references)
        inside[r.from].push_back(&r);
    enum State { New, Open, Done };
    std::map<AcDbObjectId, State> state;
    for (const auto& [root, unused] : inside) {
        // Each step holds a block and the index of its next reference. The walk keeps its own
        // stack, so deep nesting does not use up the call stack.
        std::vector<std::pair<AcDbObjectId, size_t>> path = {{root, 0}};
        while (!path.empty() && state[root] != Done) {
            // Both names refer into the last element of the path, so the path may grow only after
            // their last use, at the end of the loop body.
            auto& [block, next] = path.back();
            state[block] = Open;
            const std::vector<const Reference*>& refs = inside.at(block);
            if (next == refs.size()) {
                // A finished block is not walked again, which keeps the work in step with the
                // number of references even when many lead to one block.
                state[block] = Done;
                path.pop_back();
                continue;
            }
            const Reference* r = refs[next++];
            // Open means still on the path. If A holds B and B holds A, A opens, then B, and B's
            // reference finds A open.
            if (state[r->to] == Open) {
                m_line = r->line;
                return Fail("the block reference makes its block contain itself");
            }
            // Blocks without references are left out, as inside.at() would throw for them.
            if (state[r->to] == New && inside.count(r->to)) path.emplace_back(r->to, 0);
        }
    }
}

namespace {

std::string Counted(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The names of the set that the other does not hold, but for those every drawing has.
size_t Missing(const std::set<std::u16string>& named, const std::set<std::u16string>& defined,
               std::initializer_list<std::u16string_view> builtIn) {
    // All names here are folded. With 0, WALLS and DOORS named, WALLS defined and 0 built in, the
    // result is 1.
    size_t n = 0;
    for (const std::u16string& name : named)
        n += !defined.count(name) &&
             std::find(builtIn.begin(), builtIn.end(), name) == builtIn.end();
    return n;
}

} // namespace

// Reads only counters and name sets, not m_db, so it works after Finish() too. A pending polyline
// notes the applications of its extended data only when it is finished, so an earlier call can
// miss them.
std::vector<std::string> DxfBuilder::Repairs() const {
    std::vector<std::string> repairs;
    if (m_zeroColorLayers)
        repairs.push_back("read " + Counted(m_zeroColorLayers, "layer", "layers") +
                          " of colour 0 as colour 7");
    if (m_pseudoLinetypeLayers)
        repairs.push_back("read " + Counted(m_pseudoLinetypeLayers, "layer", "layers") +
                          " of linetype BYLAYER or BYBLOCK as CONTINUOUS");
    if (m_unalignedTexts)
        repairs.push_back("aligned " + Counted(m_unalignedTexts, "text", "texts") +
                          " without an alignment point at their position");
    if (const size_t n = Missing(m_namedLayers, m_definedLayers, {u"0"}))
        repairs.push_back("added " + Counted(n, "layer", "layers") +
                          " that entities name but the layer table does not define (colour 7, "
                          "CONTINUOUS)");
    if (const size_t n =
            Missing(m_namedLinetypes, m_definedLinetypes, {u"CONTINUOUS", u"BYBLOCK", u"BYLAYER"}))
        repairs.push_back("added " + Counted(n, "linetype", "linetypes") +
                          " that the drawing names but the linetype table does not define "
                          "(without dashes)");
    if (const size_t n = Missing(m_namedStyles, m_definedStyles, {u"STANDARD"}))
        repairs.push_back("added " + Counted(n, "text style", "text styles") +
                          " that texts name but the style table does not define (font txt)");
    if (const size_t n = Missing(m_namedApps, m_definedApps, {u"ACAD"}))
        repairs.push_back("registered " + Counted(n, "application", "applications") +
                          " that extended data names but the APPID table does not define");
    return repairs;
}

std::unique_ptr<AcDbDatabase> DxfBuilder::Finish() {
    // Comes first, because this last polyline can still fail and its error must be noted before
    // the test below.
    FinishPolyline();
    CheckBlocks();
    if (!m_error) ApplyPreviewIcons();
    if (m_error) throw *m_error;
    // Gives the database away; m_db is empty afterwards, so the builder can take no further
    // records.
    return std::move(m_db);
}

} // namespace cadsim
