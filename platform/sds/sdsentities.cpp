// The entity walk, an entity's data, the layer table and the result buffers of the SDS stand-in.
#include "sds.h"

#include "sdsnames.h"

#include "dbapserv.h"
#include "dbmodel.h"
#include "dbsymtb.h"
#include "session.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace sdsimpl {

AcDbDatabase* Drawing() {
    return acdbHostApplicationServices()->workingDatabase();
}

void NameOf(AcDbObjectId id, sds_name name) {
    name[0] = static_cast<int64_t>(reinterpret_cast<intptr_t>(id.database()));
    name[1] = static_cast<int64_t>(id.asOldId());
}

AcDbObjectId EntityOf(const sds_name name) {
    AcDbDatabase* db = Drawing();
    // The drawing is compared as a number: a name of another drawing points at nothing here.
    if (IsZero(name) || !db || name[0] != static_cast<int64_t>(reinterpret_cast<intptr_t>(db)) ||
        name[1] <= 0)
        return AcDbObjectId();
    const AcDbObjectId id(db, static_cast<uint64_t>(name[1]));
    return dynamic_cast<const AcDbEntity*>(db->objectAt(id)) ? id : AcDbObjectId();
}

char* NewText(const std::string& text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace sdsimpl

namespace {

bool HoldsText(short group) {
    return group >= 0 && group <= 9;
}

// A chain as it is built: released when it is not taken, so that a failed allocation leaves
// no record alive.
class Chain {
public:
    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain() { sds_relrb(m_first); }

    // A new zeroed record at the end; null when it cannot be made.
    sds_resbuf* Add(short group) {
        auto* rb = static_cast<sds_resbuf*>(std::calloc(1, sizeof(sds_resbuf)));
        if (!rb) {
            m_failed = true;
            return nullptr;
        }
        rb->restype = group;
        dbmodel::CountResultBuffers(1);
        (m_last ? m_last->rbnext : m_first) = rb;
        m_last = rb;
        return rb;
    }
    void Text(short group, const std::u16string& text) {
        if (sds_resbuf* rb = Add(group)) {
            rb->resval.rstring = sdsimpl::NewText(hostcore::ToUtf8(text));
            m_failed = m_failed || !rb->resval.rstring;
        }
    }
    void Short(short group, int value) {
        if (sds_resbuf* rb = Add(group)) rb->resval.rint = static_cast<short>(value);
    }
    // The whole chain, or null (and nothing alive) when a record could not be made.
    sds_resbuf* Take() {
        if (m_failed) return nullptr;
        sds_resbuf* chain = m_first;
        m_first = m_last = nullptr;
        return chain;
    }

private:
    sds_resbuf* m_first = nullptr;
    sds_resbuf* m_last = nullptr;
    bool m_failed = false;
};

const AcDbBlockTableRecord* BlockAt(AcDbDatabase* db, AcDbObjectId id) {
    return dynamic_cast<const AcDbBlockTableRecord*>(db->objectAt(id));
}

bool IsModelSpace(const AcDbBlockTableRecord* block) {
    return block && dbmodel::SameName(block->name(), ACDB_MODEL_SPACE);
}

// The walk's layouts: model space, then the paper-space layouts in the block table's order.
std::vector<AcDbObjectId> Layouts(AcDbDatabase* db) {
    std::vector<AcDbObjectId> layouts;
    const auto* table = dynamic_cast<const AcDbBlockTable*>(db->objectAt(db->blockTableId()));
    if (!table) return layouts;
    for (const AcDbObjectId id : table->recordIds())
        if (const AcDbBlockTableRecord* block = BlockAt(db, id);
            IsModelSpace(block) && !block->isErased())
            layouts.push_back(id);
    for (const AcDbObjectId id : table->recordIds())
        if (const AcDbBlockTableRecord* block = BlockAt(db, id);
            block && !IsModelSpace(block) && block->isLayout() && !block->isErased())
            layouts.push_back(id);
    return layouts;
}

// A place in the walk: a layout and an entity's index in it.
struct Place {
    size_t layout = 0;
    size_t index = 0;
};

// The walk remembers the entity it delivered last, so that going on from it needs no search.
struct Walk {
    AcDbDatabase* db = nullptr;
    std::vector<AcDbObjectId> layouts;
    AcDbObjectId last;
    Place place;
};
Walk g_walk;

AcDbObjectId EntityAt(AcDbDatabase* db, const std::vector<AcDbObjectId>& layouts, Place p) {
    const AcDbBlockTableRecord* block = BlockAt(db, layouts[p.layout]);
    return block && p.index < block->entityIds().size() ? block->entityIds()[p.index]
                                                        : AcDbObjectId();
}

// Where the entity stands in the walk; false for one outside every layout.
bool Find(AcDbDatabase* db, const std::vector<AcDbObjectId>& layouts, AcDbObjectId id,
          Place& place) {
    const AcDbObject* entity = db->objectAt(id);
    for (size_t l = 0; entity && l < layouts.size(); ++l) {
        if (layouts[l] != entity->ownerId()) continue;
        const std::vector<AcDbObjectId>& ids = BlockAt(db, layouts[l])->entityIds();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == id) {
                place = {l, i};
                return true;
            }
        }
    }
    return false;
}

// The first entity that is not erased from the place on; false at the end of the walk.
bool NextFrom(AcDbDatabase* db, const std::vector<AcDbObjectId>& layouts, Place& place) {
    for (; place.layout < layouts.size(); ++place.layout, place.index = 0) {
        const AcDbBlockTableRecord* block = BlockAt(db, layouts[place.layout]);
        if (!block) continue;
        const std::vector<AcDbObjectId>& ids = block->entityIds();
        for (; place.index < ids.size(); ++place.index) {
            const AcDbObject* object = db->objectAt(ids[place.index]);
            if (object && !object->isErased()) return true;
        }
    }
    return false;
}

} // namespace

int sds_entnext(const sds_name entity, sds_name next) {
    AcDbDatabase* db = sdsimpl::Drawing();
    if (!next || !db) return RTERROR;
    Place place;
    if (sdsimpl::IsZero(entity)) {
        g_walk = Walk{db, Layouts(db), {}, {}};
    } else {
        const AcDbObjectId id = sdsimpl::EntityOf(entity);
        if (id.isNull()) return RTERROR;
        const bool known = g_walk.db == db && g_walk.last == id &&
                           EntityAt(db, g_walk.layouts, g_walk.place) == id;
        if (!known) g_walk = Walk{db, Layouts(db), {}, {}};
        if (!known && !Find(db, g_walk.layouts, id, g_walk.place)) return RTERROR;
        place = {g_walk.place.layout, g_walk.place.index + 1};
    }
    if (!NextFrom(db, g_walk.layouts, place)) return RTERROR;
    g_walk.place = place;
    g_walk.last = EntityAt(db, g_walk.layouts, place);
    sdsimpl::NameOf(g_walk.last, next);
    return RTNORM;
}

sds_resbuf* sds_entget(const sds_name entity) {
    const AcDbObjectId id = sdsimpl::EntityOf(entity);
    AcDbEntity* e = nullptr;
    if (id.isNull() || acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    Chain chain;
    if (sds_resbuf* rb = chain.Add(-1)) sdsimpl::NameOf(id, rb->resval.rlname);
    const auto* layer =
        dynamic_cast<const AcDbLayerTableRecord*>(id.database()->objectAt(e->layerId()));
    if (layer) chain.Text(8, layer->name());
    chain.Short(67, IsModelSpace(BlockAt(id.database(), e->ownerId())) ? 0 : 1);
    e->close();
    return chain.Take();
}

sds_resbuf* sds_tblsearch(const char* table, const char* name, int) {
    AcDbDatabase* db = sdsimpl::Drawing();
    if (!table || !name || !db || !dbmodel::SameName(hostcore::ToUtf16(table), u"LAYER"))
        return nullptr;
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbLayerTableRecord* record = nullptr;
    const Acad::ErrorStatus es =
        layers->getAt(hostcore::ToUtf16(name).c_str(), record, AcDb::kForRead);
    layers->close();
    if (es != Acad::eOk) return nullptr;
    Chain chain;
    chain.Text(0, u"LAYER");
    chain.Text(2, record->name());
    chain.Short(70, (record->isFrozen() ? 1 : 0) | (record->isLocked() ? 4 : 0));
    chain.Short(62, record->isOff() ? -record->colorIndex() : record->colorIndex());
    record->close();
    return chain.Take();
}

int sds_relrb(sds_resbuf* chain) {
    while (chain) {
        sds_resbuf* next = chain->rbnext;
        if (HoldsText(chain->restype)) std::free(chain->resval.rstring);
        std::free(chain);
        dbmodel::CountResultBuffers(-1);
        chain = next;
    }
    return RTNORM;
}
