#include "dbapserv.h"
#include "dbmodel.h"
#include "dbsymtb.h"

#include <cmath>
#include <cstdio>

const AcDbObjectId AcDbObjectId::kNull;
const AcDbFullSubentPath kNullSubent;
const ACHAR* const ACDB_MODEL_SPACE = u"*Model_Space";
const ACHAR* const ACDB_PAPER_SPACE = u"*Paper_Space";

namespace {

// The host never has more readers of one object at a time.
constexpr int MaxReaders = 256;

} // namespace

// ---------------------------------------------------------------------------------------------
// Handles

std::string AcDbHandle::text() const {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(m_value));
    return buffer;
}

void AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer) const {
    const std::string t = text();
    size_t i = 0;
    for (; i < t.size(); ++i)
        buffer[i] = static_cast<ACHAR>(t[i]);
    buffer[i] = 0;
}

// ---------------------------------------------------------------------------------------------
// Objects

AcDbObject::~AcDbObject() = default;

Acad::ErrorStatus AcDbObject::assertWriteEnabled() const {
    // An object outside a database belongs to its creator, who may change it freely.
    if (m_id.isNull()) return Acad::eOk;
    return m_writer ? Acad::eOk : Acad::eNotOpenForWrite;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
    if (m_id.isNull()) return Acad::eNoDatabase;
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_erased = erasing;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close() {
    if (m_id.isNull()) {
        delete this;
        return Acad::eOk;
    }
    if (!m_writer && m_readers == 0) return Acad::eNotApplicable;
    m_id.database()->closed(this);
    return Acad::eOk;
}

std::u16string AcDbEntity::layer() const {
    AcDbDatabase* db = database() ? database() : dbmodel::WorkingDatabase();
    if (!db) return {};
    const auto* record = dynamic_cast<const AcDbLayerTableRecord*>(db->objectAt(m_layer));
    return record ? record->name() : std::u16string();
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layer) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (layer.isNull()) return Acad::eNullObjectId;
    m_layer = layer;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name) {
    AcDbDatabase* db = database() ? database() : dbmodel::WorkingDatabase();
    if (!db || !name) return Acad::eInvalidInput;
    const auto* table = dynamic_cast<const AcDbLayerTable*>(db->objectAt(db->layerTableId()));
    AcDbObjectId id;
    if (!table || table->getAt(name, id) != Acad::eOk) return Acad::eKeyNotFound;
    return setLayer(id);
}

Acad::ErrorStatus AcDbEntity::setColorIndex(int color) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (color < 0 || color > 256) return Acad::eInvalidInput;
    m_color = color;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setTrueColor(int rgb) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_trueColor = rgb;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetype) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_linetype = linetype;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (!std::isfinite(scale)) return Acad::eInvalidInput;
    m_linetypeScale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(int weight) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (weight < -3 || weight > 211) return Acad::eInvalidInput;
    m_lineWeight = static_cast<int16_t>(weight);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& matrix) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (dbmodel::IsFaultOn(dbmodel::Fault::RefuseTransform)) return Acad::eNotApplicable;
    // The extended data is moved first and taken only when the entity takes the matrix.
    std::unique_ptr<dbmodel::XData> moved;
    if (m_xdata) {
        moved = std::make_unique<dbmodel::XData>(*m_xdata);
        if (!dbmodel::MoveXData(*moved, matrix)) return Acad::eInvalidInput;
    }
    if (const Acad::ErrorStatus es = subTransformBy(matrix); es != Acad::eOk) return es;
    if (moved) m_xdata = std::move(moved);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::assertReadEnabled() const {
    if (objectId().isNull() || isReadEnabled()) return Acad::eOk;
    return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbEntity::draw() const {
    if (const Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
    dbmodel::CountDraw();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath&, bool) const {
    if (const Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
    m_highlighted = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath&, bool) const {
    if (const Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
    m_highlighted = false;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// The database

AcDbDatabase::AcDbDatabase() {
    auto* blocks = new AcDbBlockTable;
    auto* layers = new AcDbLayerTable;
    auto* linetypes = new AcDbLinetypeTable;
    auto* styles = new AcDbTextStyleTable;
    auto* regApps = new AcDbRegAppTable;
    m_blockTable = addObject(blocks, AcDbObjectId());
    m_layerTable = addObject(layers, AcDbObjectId());
    m_linetypeTable = addObject(linetypes, AcDbObjectId());
    m_textStyleTable = addObject(styles, AcDbObjectId());
    m_regAppTable = addObject(regApps, AcDbObjectId());

    for (const ACHAR* name : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        blocks->add(block);
        block->close();
    }
    auto* continuous = new AcDbLinetypeTableRecord;
    continuous->setName(u"CONTINUOUS");
    continuous->setComments(u"Solid line");
    AcDbObjectId continuousId;
    linetypes->add(continuousId, continuous);
    continuous->close();
    auto* layer0 = new AcDbLayerTableRecord;
    layer0->setName(u"0");
    layer0->setLinetypeObjectId(continuousId);
    layers->add(m_clayer, layer0);
    layer0->close();

    auto* standard = new AcDbTextStyleTableRecord;
    standard->setName(u"Standard");
    standard->setFileName(u"txt");
    styles->add(standard);
    standard->close();

    auto* acad = new AcDbRegAppTableRecord;
    acad->setName(u"ACAD");
    regApps->add(acad);
    acad->close();

    for (AcDbObject* table :
         std::initializer_list<AcDbObject*>{blocks, layers, linetypes, styles, regApps})
        table->close();
}

AcDbDatabase::~AcDbDatabase() {
    // Objects still open when the drawing goes are no longer counted as open.
    for (const auto& object : m_objects) {
        if (!object) continue;
        dbmodel::CountOpen(-(object->m_readers + (object->m_writer ? 1 : 0)));
    }
}

AcDbObjectId AcDbDatabase::addObject(AcDbObject* object, AcDbObjectId owner) {
    m_objects.emplace_back(object);
    object->m_id = AcDbObjectId(this, m_objects.size());
    object->m_owner = owner;
    object->m_handle = AcDbHandle(m_nextHandle++);
    object->m_writer = true;
    dbmodel::CountOpen(1);
    object->subMadeResident();
    return object->m_id;
}

AcDbObject* AcDbDatabase::objectAt(AcDbObjectId id) const {
    if (id.database() != this || id.asOldId() == 0 || id.asOldId() > m_objects.size())
        return nullptr;
    return m_objects[id.asOldId() - 1].get();
}

AcDbObjectId AcDbDatabase::idOf(AcDbHandle handle) const {
    for (const auto& object : m_objects)
        if (object && object->m_handle == handle) return object->m_id;
    return AcDbObjectId();
}

std::vector<AcDbObjectId> AcDbDatabase::allIds() const {
    std::vector<AcDbObjectId> ids;
    for (const auto& object : m_objects)
        if (object) ids.push_back(object->m_id);
    return ids;
}

Acad::ErrorStatus AcDbDatabase::open(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    object = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbObject* found = objectAt(id);
    if (!found) return Acad::eInvalidInput;
    if (found->m_erased && !openErased) return Acad::eWasErased;
    if (found->m_writer) return Acad::eWasOpenForWrite;
    if (mode == AcDb::kForWrite) {
        if (found->m_readers > 0) return Acad::eWasOpenForRead;
        found->m_writer = true;
    } else {
        if (found->m_readers >= MaxReaders) return Acad::eAtMaxReaders;
        ++found->m_readers;
    }
    dbmodel::CountOpen(1);
    object = found;
    return Acad::eOk;
}

void AcDbDatabase::closed(AcDbObject* object) {
    if (object->m_writer)
        object->m_writer = false;
    else
        --object->m_readers;
    dbmodel::CountOpen(-1);
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
    table = nullptr;
    if (dbmodel::IsFaultOn(dbmodel::Fault::NoBlockTable)) return Acad::eKeyNotFound;
    return acdbOpenObject(table, m_blockTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
    return acdbOpenObject(table, m_layerTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
    return acdbOpenObject(table, m_linetypeTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
    return acdbOpenObject(table, m_textStyleTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) {
    return acdbOpenObject(table, m_regAppTable, mode);
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
    if (!dynamic_cast<AcDbLayerTableRecord*>(objectAt(layer))) return Acad::eInvalidInput;
    m_clayer = layer;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& name) const {
    name = nullptr;
    if (m_fileName.empty()) return Acad::eNotApplicable;
    name = m_fileName.c_str();
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Opening by id

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    object = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbObject* target = id.database()->objectAt(id);
    if (dbmodel::IsFaultOn(dbmodel::Fault::LayerOpen) &&
        dynamic_cast<AcDbLayerTableRecord*>(target))
        return Acad::eWasOpenForWrite;
    if (dbmodel::IsFaultOn(dbmodel::Fault::EntityOpen) && dynamic_cast<AcDbEntity*>(target))
        return Acad::eWasOpenForWrite;
    return id.database()->open(object, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    return acdbOpenObject(entity, id, mode, openErased);
}

AcDbObjectId AcDbEntity::layerId() const {
    if (dbmodel::IsFaultOn(dbmodel::Fault::NullLayerId)) return AcDbObjectId();
    return m_layer;
}
