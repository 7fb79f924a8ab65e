/*
 * Keeps named records in symbol tables and entities in blocks, and walks both with id cursors. A
 * table holds its record ids twice: in m_records for iteration and in m_byName, keyed by the
 * folded name, for lookup. Adding and renaming must keep the name index in step with the names
 * stored in the records. Lookups resolve a name to an id first, and the overloads that return a
 * record then open that id. Setters check write access before they change anything, and the
 * dbmodel faults make chosen calls fail on demand.
 */
#include "dbents.h"
#include "dbmodel.h"
#include "dbsymtb.h"

namespace {

// Maps one character to exactly one character, so folding never changes a name's length; SameName
// relies on that when it compares sizes first.
char16_t Fold(char16_t c) {
    // Lower and upper case lie 0x20 apart in both ranges: 0xE4 becomes 0xC4. 0xF7 is the division
    // sign, not a letter, and is left out. Characters outside these ranges match only themselves.
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
    // Latin-1 letters, the umlauts of German layer names among them.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    return c;
}

} // namespace

namespace dbmodel {

// Produces the keys of m_byName. It must fold exactly as SameName does, or lookups and direct
// comparisons would disagree.
std::u16string FoldedName(std::u16string name) {
    for (char16_t& c : name)
        c = Fold(c);
    return name;
}

bool SameName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

} // namespace dbmodel

// ---------------------------------------------------------------------------------------------
// Records and tables

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
    // The pointer refers to the record's own string and is valid only until the name changes or
    // the record is destroyed.
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (!name || !*name) return Acad::eInvalidInput;
    // A record that is not in a database, or whose owner is not a symbol table, has no index to
    // update and just takes the name.
    auto* table =
        database() ? dynamic_cast<AcDbSymbolTable*>(database()->objectAt(ownerId())) : nullptr;
    if (table) {
        const AcDbObjectId other = table->find(name, false);
        // Finding the record itself is allowed, so a change of case only, such as "walls" to
        // "Walls", goes through. Erased records do not block a name.
        if (!other.isNull() && other != objectId()) return Acad::eDuplicateKey;
        // The index is updated while m_name still holds the old name, because rename needs it to
        // find the old entry.
        table->rename(objectId(), m_name, name);
    }
    m_name = name;
    return Acad::eOk;
}

// Several records can share a folded name, since erased ones stay in the index. The lowest
// matching id wins: with an erased record 5 and a live record 9 of the same name, the result is 9,
// or 5 if getErased is true. A null id means no match.
AcDbObjectId AcDbSymbolTable::find(const std::u16string& name, bool getErased) const {
    AcDbObjectId first;
    const auto [begin, end] = m_byName.equal_range(dbmodel::FoldedName(name));
    for (auto it = begin; it != end; ++it) {
        const AcDbObject* record = database()->objectAt(it->second);
        // Ids grow in the order records are added.
        if (record && (getErased || !record->isErased()) && (first.isNull() || it->second < first))
            first = it->second;
    }
    return first;
}

void AcDbSymbolTable::rename(AcDbObjectId id, const std::u16string& from,
                             const std::u16string& to) {
    const auto [begin, end] = m_byName.equal_range(dbmodel::FoldedName(from));
    for (auto it = begin; it != end; ++it) {
        // The key alone is not enough, as an erased record may have the same name; the id picks
        // the right entry. The loop must stop after erase, which invalidates the iterator.
        if (it->second == id) {
            m_byName.erase(it);
            break;
        }
    }
    m_byName.emplace(dbmodel::FoldedName(to), id);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id,
                                         bool getErased) const {
    id = AcDbObjectId();
    // Must precede find, whose string parameter cannot be built from a null pointer.
    if (!name) return Acad::eInvalidInput;
    id = find(name, getErased);
    return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record,
                                         AcDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    AcDbObjectId id;
    // openErased serves both steps: it lets the lookup find an erased record and then lets the
    // open accept it.
    if (const Acad::ErrorStatus es = getAt(name, id, openErased); es != Acad::eOk) return es;
    return acdbOpenObject(record, id, mode, openErased);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
    return name && !find(name, false).isNull();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
    // id is cleared first and set only after the last check, so it is null after each error. A
    // failed call leaves the table and its index untouched.
    id = AcDbObjectId();
    if (!record) return Acad::eNullEntityPointer;
    if (!record->objectId().isNull()) return Acad::eAlreadyInDb;
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (record->name().empty()) return Acad::eInvalidInput;
    if (!find(record->name(), false).isNull()) return Acad::eDuplicateKey;
    if (dbmodel::IsFaultOn(dbmodel::Fault::AddRecordFails)) return Acad::eOutOfMemory;
    // The id must exist before the two lists can be filled. Leaving out m_records would hide the
    // record from iterators, leaving out m_byName from lookups and duplicate checks.
    id = database()->addObject(record, objectId());
    m_records.push_back(id);
    m_byName.emplace(dbmodel::FoldedName(record->name()), id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    iterator = nullptr;
    if (dbmodel::IsFaultOn(dbmodel::Fault::NoIterator)) return Acad::eOutOfMemory;
    iterator = new AcDbSymbolTableIterator(database(), m_records);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* name, AcDbBlockTableRecord*& record,
                                        AcDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased); es != Acad::eOk)
        return es;
    // Comes after the normal lookup, so this fault turns only a successful search for the model
    // space into eKeyNotFound. Other blocks still open.
    if (dbmodel::IsFaultOn(dbmodel::Fault::NoModelSpace) && name &&
        dbmodel::SameName(name, ACDB_MODEL_SPACE))
        return Acad::eKeyNotFound;
    return acdbOpenObject(record, id, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTable::getAt(const ACHAR* name, AcDbLayerTableRecord*& record,
                                        AcDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased); es != Acad::eOk)
        return es;
    return acdbOpenObject(record, id, mode, openErased);
}

// ---------------------------------------------------------------------------------------------
// Iterators

namespace dbmodel {

// Takes the ids by value, so records added to the table or block later do not appear in a running
// iteration. The constructor and destructor keep the count of live cursors balanced.
IdCursor::IdCursor(AcDbDatabase* database, std::vector<AcDbObjectId> ids)
    : m_database(database), m_ids(std::move(ids)) {
    CountIterators(1);
}

IdCursor::~IdCursor() {
    CountIterators(-1);
}

void IdCursor::start(bool atBeginning, bool skipDeleted) {
    // The cast to a signed type matters for an empty list: starting at the end gives -1, which
    // done recognizes, instead of a huge unsigned number.
    m_pos = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool IdCursor::done() const {
    return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size());
}

void IdCursor::step(bool forward, bool skipDeleted) {
    // A finished cursor stays finished: after running off the end, a step backward does not return
    // to the last id. Only start does that.
    if (done()) return;
    m_pos += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

AcDbObjectId IdCursor::current() const {
    return done() ? AcDbObjectId() : m_ids[m_pos];
}

// Moves on in the direction of travel until it meets a live object or leaves the list. An id that
// resolves to no object is passed over like an erased one.
void IdCursor::skip(bool forward, bool skipDeleted) {
    while (skipDeleted && !done()) {
        const AcDbObject* object = m_database ? m_database->objectAt(m_ids[m_pos]) : nullptr;
        if (object && !object->isErased()) break;
        m_pos += forward ? 1 : -1;
    }
}

} // namespace dbmodel

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
    // current gives a null id once the cursor is done, so id never keeps a stale value.
    id = current();
    return done() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record,
                                                     AcDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(record, current(), mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
    id = current();
    return done() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
    entity = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenAcDbEntity(entity, current(), mode, openErasedEntity);
}

// ---------------------------------------------------------------------------------------------
// Blocks

bool AcDbBlockTableRecord::isLayout() const {
    // The model space must match in full, but only the first 12 characters are compared for paper
    // space, so names with a suffix count as layouts too. Case is ignored in both.
    return dbmodel::SameName(name(), ACDB_MODEL_SPACE) ||
           dbmodel::SameName(name().substr(0, 12), std::u16string(ACDB_PAPER_SPACE));
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
    // As in AcDbSymbolTable::add, id stays null on each error and the entity is not added to the
    // block.
    id = AcDbObjectId();
    if (!entity) return Acad::eNullEntityPointer;
    if (!entity->objectId().isNull()) return Acad::eAlreadyInDb;
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    if (dbmodel::IsFaultOn(dbmodel::Fault::AppendFails)) return Acad::eOutOfMemory;
    // An entity without a layer goes on the current layer.
    if (entity->layerId().isNull()) entity->setLayer(database()->clayer());
    id = database()->addObject(entity, objectId());
    // The order of appending is the order in which newIterator visits the entities.
    m_entities.push_back(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator,
                                                    bool atBeginning, bool skipDeleted) const {
    iterator = nullptr;
    if (dbmodel::IsFaultOn(dbmodel::Fault::NoIterator)) return Acad::eOutOfMemory;
    iterator = new AcDbBlockTableRecordIterator(database(), m_entities);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getPreviewIcon(PreviewIcon& icon) const {
    icon = m_icon;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPreviewIcon(const PreviewIcon& icon) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    // Layout blocks refuse an icon, while getPreviewIcon succeeds for them and returns whatever
    // m_icon holds.
    if (isLayout()) return Acad::eNotApplicable;
    m_icon = icon;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Layers

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool on) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_frozen = on;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool on) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_off = on;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool on) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_locked = on;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setVPDFLT(bool on) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    m_frozenInNewViewports = on;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(int color) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    // Valid indexes run from 1 to 255, so 0 and 256 are both refused and the old color stays.
    if (color < 1 || color > 255) return Acad::eInvalidInput;
    m_color = color;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    // The id is stored without a check that it is non-null or refers to a linetype.
    m_linetype = id;
    return Acad::eOk;
}
