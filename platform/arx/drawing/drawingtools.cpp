/*
 * Edits a drawing by name and turns its contents into lines of text. The creating functions look a
 * name up first and build a record only on a miss. Adding an entity resolves its block and layer
 * names to ids, then hands over to the one routine that appends by id. An entity or record pointer
 * passed in is used up on every path: it ends up resident in the drawing and closed, or deleted.
 * Lookups and the listing read objects directly by id, while changes open them for write and close
 * them again. The overloads without a database forward to the working one.
 */
#include "drawingtools.h"

#include "dbmodel.h"

#include "winutf.h"

#include <cmath>
#include <cstdio>

namespace dbmodel {
namespace {

// Six decimals, every digit of the largest double among them; what rounds to zero is written
// without a sign.
std::string Point(const AcGePoint3d& p) {
    std::string text;
    for (const double v : {p.x, p.y, p.z}) {
        // The largest double has 309 digits before the point. With a sign, the point, six decimals
        // and the terminator that makes 318 characters, so nothing is cut off.
        char buffer[400];
        // Below half a unit of the sixth decimal the value is replaced by 0.0: -0.0000003 would
        // otherwise print as -0.000000. Negative zero takes the same path.
        std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(v) < 5e-7 ? 0.0 : v);
        // The empty text marks the first coordinate, so each point brings its own leading blank,
        // as in " 1.000000,2.000000,0.000000", and callers can append points one after another.
        text += (text.empty() ? " " : ",") + std::string(buffer);
    }
    return text;
}

// Radii are written with the digits they need, so that only coordinates have six decimals.
std::string Number(double value) {
    char buffer[64];
    // Trailing zeros are dropped: 1.5 gives "1.5" and 2.0 gives "2".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Gives "?" when the id does not lead to a symbol table record, so a block reference without a
// usable block can still be listed.
std::u16string NameOf(AcDbDatabase& db, AcDbObjectId id) {
    const auto* record = dynamic_cast<const AcDbSymbolTableRecord*>(db.objectAt(id));
    return record ? record->name() : u"?";
}

std::string ToUtf8(const std::u16string& text) {
    return winimpl::Utf16ToUtf8(text);
}

// The vertices, then each face as face=A,B,C,D (a negative number before an invisible edge).
std::string PolyFace(const AcDbPolyFaceMesh& mesh) {
    std::string text = "polyface";
    for (const AcGePoint3d& p : mesh.vertexPositions())
        text += Point(p);
    for (const AcDbFaceRecord* face : mesh.faceRecords()) {
        text += " face=";
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            // The statuses of the two calls below are not looked at, so these starting values are
            // what is written if a call leaves its output alone: corner 0 with a visible edge.
            Adesk::Int16 vertex = 0;
            Adesk::Boolean visible = true;
            face->getVertexAt(i, vertex);
            face->isEdgeVisibleAt(i, visible);
            // Corner 3 is written as 3 before a visible edge and as -3 before an invisible one; 0
            // reads the same either way.
            text += (i ? "," : "") + std::to_string(visible ? vertex : -vertex);
        }
    }
    return text;
}

// The vertices, fit vertices marked, then the sizes, the densities of a fitted surface and
// the closed directions.
std::string PolygonMesh(const AcDbPolygonMesh& mesh) {
    std::string text = "polygonmesh";
    for (const AcDbPolygonMeshVertex* v : mesh.meshVertices())
        text += Point(v->position()) + (v->vertexType() == AcDb::k3dFitVertex ? " fit" : "");
    text += " m=" + std::to_string(mesh.mSize()) + " n=" + std::to_string(mesh.nSize());
    if (mesh.polyMeshType() != AcDb::kSimpleMesh)
        text += " surface=" + std::to_string(mesh.polyMeshType()) +
                " density=" + std::to_string(mesh.mSurfaceDensity()) + "x" +
                std::to_string(mesh.nSurfaceDensity());
    return text + (mesh.isMClosed() ? " mclosed" : "") + (mesh.isNClosed() ? " nclosed" : "");
}

// The text begins with the kind, and the first blank ends it; ListEntities cuts there, so a new
// kind must be a single word. The first cast that matches wins, so a class derived from one tested
// here needs its own test placed before that of its base.
std::string Describe(AcDbDatabase& db, const AcDbEntity& e) {
    if (const auto* p = dynamic_cast<const AcDbPoint*>(&e)) return "point" + Point(p->position());
    if (const auto* l = dynamic_cast<const AcDbLine*>(&e))
        return "line" + Point(l->startPoint()) + Point(l->endPoint());
    if (const auto* pl = dynamic_cast<const AcDbPolyline*>(&e)) {
        std::string text = "polyline";
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d v;
            // getPointAt turns the stored plane coordinates and the elevation into world
            // coordinates, which is what the listing promises.
            pl->getPointAt(i, v);
            text += Point(v);
        }
        return text + (pl->isClosed() ? " closed" : "");
    }
    if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e)) {
        std::string text = "polyline3d";
        for (const AcGePoint3d& v : p3->points())
            text += Point(v);
        return text + (p3->isClosed() ? " closed" : "");
    }
    if (const auto* c = dynamic_cast<const AcDbCircle*>(&e))
        return "circle" + Point(c->center()) + " r=" + Number(c->radius());
    // The end points are written instead of the angles, which are measured in the arc's own plane
    // and say little without its normal.
    if (const auto* a = dynamic_cast<const AcDbArc*>(&e))
        return "arc" + Point(a->center()) + " r=" + Number(a->radius()) + Point(a->startPoint()) +
               Point(a->endPoint());
    if (const auto* t = dynamic_cast<const AcDbText*>(&e))
        return "text" + Point(t->position()) + " \"" + ToUtf8(t->text()) + "\"";
    if (const auto* b = dynamic_cast<const AcDbBlockReference*>(&e))
        return "insert" + Point(b->position()) +
               " block=" + ToUtf8(NameOf(db, b->blockTableRecord()));
    if (const auto* pf = dynamic_cast<const AcDbPolyFaceMesh*>(&e)) return PolyFace(*pf);
    if (const auto* pm = dynamic_cast<const AcDbPolygonMesh*>(&e)) return PolygonMesh(*pm);
    return e.className();
}

// Opens a table of the drawing for write, adds the record and closes both.
AcDbObjectId AddRecord(AcDbObjectId tableId, AcDbSymbolTableRecord* record) {
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) {
        delete record;
        return {};
    }
    AcDbObjectId id;
    // A successful add leaves the record open for write and owned by the table, so it is closed
    // here; a refused record still belongs to this function and has to be deleted.
    if (table->add(id, record) == Acad::eOk)
        record->close();
    else
        delete record;
    table->close();
    return id;
}

// The record of that name in the table, else a new one that `init` gives its values.
template <class Record, class Init>
AcDbObjectId Ensure(AcDbDatabase& db, AcDbObjectId tableId, const std::u16string& name, Init init) {
    if (name.empty()) return {};
    const auto* table = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(tableId));
    AcDbObjectId id;
    // getAt passes over erased records by default, so a name whose only record is erased gets a
    // new one. A record found is returned as it is: init does not run for it.
    if (table && table->getAt(name.c_str(), id) == Acad::eOk) return id;
    auto* record = new Record;
    record->setName(name.c_str());
    // Runs while the record is still outside the table and before AddRecord opens that table, so
    // init may itself add records, as EnsureLayer does with its linetype.
    init(*record);
    return AddRecord(tableId, record);
}

} // namespace

AcDbObjectId EnsureLayer(AcDbDatabase& db, const std::u16string& name) {
    return Ensure<AcDbLayerTableRecord>(db, db.layerTableId(), name, [&db](auto& layer) {
        layer.setLinetypeObjectId(EnsureLinetype(db, u"CONTINUOUS"));
    });
}

AcDbObjectId EnsureLinetype(AcDbDatabase& db, const std::u16string& name) {
    return Ensure<AcDbLinetypeTableRecord>(db, db.linetypeTableId(), name, [](auto&) {});
}

AcDbObjectId EnsureTextStyle(AcDbDatabase& db, const std::u16string& name) {
    return Ensure<AcDbTextStyleTableRecord>(db, db.textStyleTableId(), name,
                                            [](auto& style) { style.setFileName(u"txt"); });
}

AcDbObjectId EnsureRegApp(AcDbDatabase& db, const std::u16string& name) {
    return Ensure<AcDbRegAppTableRecord>(db, db.regAppTableId(), name, [](auto&) {});
}

// The origin counts only for a new block; an existing block of that name keeps its base point.
AcDbObjectId EnsureBlock(AcDbDatabase& db, const std::u16string& name, const AcGePoint3d& origin) {
    return Ensure<AcDbBlockTableRecord>(db, db.blockTableId(), name,
                                        [&origin](auto& block) { block.setOrigin(origin); });
}

AcDbObjectId AppendEntity(AcDbDatabase& db, AcDbEntity* entity, AcDbObjectId layer,
                          AcDbObjectId block) {
    AcDbBlockTableRecord* record = nullptr;
    // The layer is tested first, so when it is null or belongs to another drawing the block has
    // not been opened and there is nothing to close.
    if (layer.database() != &db || acdbOpenObject(record, block, AcDb::kForWrite) != Acad::eOk) {
        delete entity;
        return {};
    }
    // Set before the append, so that the entity already has its layer when it becomes resident.
    entity->setLayer(layer);
    AcDbObjectId id;
    if (record->appendAcDbEntity(id, entity) == Acad::eOk)
        entity->close();
    else
        delete entity;
    record->close();
    return id;
}

bool ChangeLayer(AcDbDatabase& db, const std::u16string& name, LayerChange change) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, EnsureLayer(db, name), AcDb::kForWrite) != Acad::eOk) return false;
    // Each change touches one flag and leaves the others alone: a layer that was turned off and
    // then frozen is still frozen after On.
    switch (change) {
    case LayerChange::On:
        layer->setIsOff(false);
        break;
    case LayerChange::Off:
        layer->setIsOff(true);
        break;
    case LayerChange::Freeze:
        layer->setIsFrozen(true);
        break;
    case LayerChange::Thaw:
        layer->setIsFrozen(false);
        break;
    case LayerChange::Lock:
        layer->setIsLocked(true);
        break;
    case LayerChange::Unlock:
        layer->setIsLocked(false);
        break;
    }
    layer->close();
    return true;
}

AcDbObjectId AddEntity(AcDbDatabase& db, AcDbEntity* entity, const std::u16string& layer,
                       const std::u16string& block) {
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        delete entity;
        return {};
    }
    AcDbObjectId blockId;
    const Acad::ErrorStatus es = table->getAt(block.c_str(), blockId);
    // Closed before the status is examined, so the early return leaves no open table behind
    // either.
    table->close();
    if (es != Acad::eOk) {
        delete entity;
        return {};
    }
    // The layer is created only once the block is known to exist, so a wrong block name adds no
    // layer. An empty layer name yields a null id, and AppendEntity then deletes the entity.
    return AppendEntity(db, entity, EnsureLayer(db, layer), blockId);
}

bool EraseEntity(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    // Only marks the entity; code that walks a block's entity ids has to test isErased, as
    // ListEntities does.
    entity->erase();
    entity->close();
    return true;
}

std::vector<std::string> ListEntities(AcDbDatabase& db) {
    std::vector<std::string> lines;
    const auto* blocks = dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()));
    for (const AcDbObjectId& blockId : blocks->recordIds()) {
        const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(blockId));
        // An erased block is left out together with its entities, whatever their own state.
        if (!block || block->isErased()) continue;
        for (const AcDbObjectId& id : block->entityIds()) {
            const auto* entity = dynamic_cast<const AcDbEntity*>(db.objectAt(id));
            if (!entity || entity->isErased()) continue;
            const std::string description = Describe(db, *entity);
            const size_t blank = description.find(' ');
            // Block and layer go in after the kind: "circle 32.000000,22.000000,0.000000 r=2"
            // becomes handle, "circle *Model_Space 0", then the rest from its blank on. A
            // description without a blank is all kind; the test is needed because substr throws
            // when it starts at npos.
            lines.push_back(entity->objectHandle().text() + " " + description.substr(0, blank) +
                            " " + ToUtf8(block->name()) + " " + ToUtf8(entity->layer()) +
                            (blank == std::string::npos ? "" : description.substr(blank)));
        }
    }
    return lines;
}

std::unique_ptr<AcDbDatabase> MakeSampleDrawing() {
    auto drawing = std::make_unique<AcDbDatabase>();
    AcDbDatabase& db = *drawing;
    for (const char16_t* name : {u"Vermessung", u"Gebaeude"})
        EnsureLayer(db, name);
    // ChangeLayer creates these three layers itself, so they need no EnsureLayer beforehand.
    ChangeLayer(db, u"Gefroren", LayerChange::Freeze);
    ChangeLayer(db, u"Aus", LayerChange::Off);
    ChangeLayer(db, u"Gesperrt", LayerChange::Lock);

    // Must come before the entities of "Baum", because AddEntity creates missing layers but not
    // missing blocks. The id is used again for the block reference below.
    const AcDbObjectId tree = EnsureBlock(db, u"Baum");
    AddEntity(db, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.5), u"0", u"Baum");
    AddEntity(db, new AcDbLine(AcGePoint3d(-1.5, 0, 0), AcGePoint3d(1.5, 0, 0)), u"0", u"Baum");
    AddEntity(db, new AcDbLine(AcGePoint3d(0, -1.5, 0), AcGePoint3d(0, 1.5, 0)), u"0", u"Baum");

    AddEntity(db, new AcDbPoint(AcGePoint3d(0, 0, 0)), u"Vermessung");
    AddEntity(db, new AcDbPoint(AcGePoint3d(40, 0, 0)), u"Vermessung");
    AddEntity(db, new AcDbPoint(AcGePoint3d(40, 30, 0)), u"Vermessung");
    auto* house = new AcDbPolyline;
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, {25.0, 10.0}, {25.0, 20.0}, {10.0, 20.0}})
        house->addVertex(x, y);
    // Closing supplies the fourth side of the 15 by 10 rectangle, so the first corner is not
    // repeated.
    house->setClosed(true);
    AddEntity(db, house, u"Gebaeude");
    AddEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0)), u"0");
    AddEntity(db, new AcDbLine(AcGePoint3d(40, 0, 0), AcGePoint3d(40, 30, 0)), u"0");
    AddEntity(db, new AcDbCircle(AcGePoint3d(32, 22, 0), AcGeVector3d::kZAxis, 2.0), u"0");
    // A quarter circle, counter-clockwise from (8,25,0) to (5,28,0).
    AddEntity(db, new AcDbArc(AcGePoint3d(5, 25, 0), AcGeVector3d::kZAxis, 3.0, 0.0, M_PI / 2),
              u"0");
    AddEntity(db, new AcDbText(AcGePoint3d(10, 22, 0), u"Wohnhaus", 1.5, 0.0), u"Gebaeude");
    // The tree's circle is centred on the block's base point, so its centre lands at (30,5,0).
    AddEntity(db, new AcDbBlockReference(AcGePoint3d(30, 5, 0), tree), u"0");
    // AppendEntity does not look at the layer's state, so frozen, off and locked layers take new
    // entities too.
    AddEntity(db, new AcDbLine(AcGePoint3d(0, 30, 0), AcGePoint3d(10, 30, 0)), u"Gefroren");
    AddEntity(db, new AcDbLine(AcGePoint3d(0, 32, 0), AcGePoint3d(10, 32, 0)), u"Aus");
    AddEntity(db, new AcDbLine(AcGePoint3d(0, 34, 0), AcGePoint3d(10, 34, 0)), u"Gesperrt");
    // AddEntity has closed the line by the time it returns its id, so EraseEntity can open it for
    // write.
    EraseEntity(AddEntity(db, new AcDbLine(AcGePoint3d(0, 36, 0), AcGePoint3d(10, 36, 0)), u"0"));

    AddEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(297, 0, 0)), u"0",
              u"*Paper_Space");
    AddEntity(db, new AcDbText(AcGePoint3d(10, 10, 0), u"Lageplan", 5.0), u"0", u"*Paper_Space");
    return drawing;
}

// The same on the working database.

AcDbObjectId EnsureLayer(const std::u16string& name) {
    // Asked for at each call, so a change of the working database takes effect with the next one.
    AcDbDatabase* db = WorkingDatabase();
    return db ? EnsureLayer(*db, name) : AcDbObjectId();
}

bool ChangeLayer(const std::u16string& name, LayerChange change) {
    AcDbDatabase* db = WorkingDatabase();
    return db && ChangeLayer(*db, name, change);
}

AcDbObjectId EnsureBlock(const std::u16string& name, const AcGePoint3d& origin) {
    AcDbDatabase* db = WorkingDatabase();
    return db ? EnsureBlock(*db, name, origin) : AcDbObjectId();
}

AcDbObjectId AddEntity(AcDbEntity* entity, const std::u16string& layer,
                       const std::u16string& block) {
    AcDbDatabase* db = WorkingDatabase();
    if (!db) {
        // Even without a database the entity is used up, so callers must not touch the pointer
        // after a null id.
        delete entity;
        return {};
    }
    return AddEntity(*db, entity, layer, block);
}

std::vector<std::string> ListEntities() {
    AcDbDatabase* db = WorkingDatabase();
    return db ? ListEntities(*db) : std::vector<std::string>();
}

} // namespace dbmodel
