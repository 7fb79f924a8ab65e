// Selection sets of the SDS stand-in and their transformation.
#include "sds.h"
#include "sdsface.h"
#include "sdsnames.h"

#include "gemat3d.h"

#include <map>
#include <unordered_set>
#include <vector>

namespace {

// The entities of one set, in the order they were added.
struct Set {
    // Kept in step with `members`: sds_ssadd appends here when the id was new there, so an entity
    // added twice is transformed once.
    std::vector<AcDbObjectId> entities;
    std::unordered_set<uint64_t> members;
};

std::map<int64_t, Set>& Sets() {
    static std::map<int64_t, Set> sets;
    return sets;
}
// Counts up and is not set back when a set is freed, so an old name does not find a later set; 0
// stays free for the empty set.
int64_t g_nextSet = 1;

// The live set of that name; null for the set of zero and a set that is not alive.
Set* SetOf(const sds_name name) {
    if (sdsimpl::IsZero(name) || name[1] != 0) return nullptr;
    const auto found = Sets().find(name[0]);
    return found == Sets().end() ? nullptr : &found->second;
}

bool TransformOne(AcDbObjectId id, const AcGeMatrix3d& matrix) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    const bool done = entity->transformBy(matrix) == Acad::eOk;
    entity->close();
    return done;
}

} // namespace

int sds_ssadd(const sds_name entity, const sds_name set, sds_name result) {
    const AcDbObjectId id = sdsimpl::EntityOf(entity);
    const AcDbObject* object = id.isNull() ? nullptr : id.database()->objectAt(id);
    // This check and the one for an unknown set come before a number is taken, so a refused add
    // leaves no empty set behind.
    if (!result || !object || object->isErased() || sdsface::SsaddFails()) return RTERROR;
    Set* target = SetOf(set);
    if (!target && !sdsimpl::IsZero(set)) return RTERROR;
    int64_t number = set ? set[0] : 0;
    if (!target) {
        number = g_nextSet++;
        target = &Sets()[number];
    }
    if (target->members.insert(id.asOldId()).second) target->entities.push_back(id);
    // `result` may be the same array as `set`, since the number was read before this write.
    result[0] = number;
    result[1] = 0;
    return RTNORM;
}

int sds_xformss(const sds_name set, sds_matrix matrix) {
    // Null has to be refused first, because IsZero would take it for the empty set.
    if (!set || !matrix) return RTERROR;
    if (sdsimpl::IsZero(set)) return RTNORM;
    const Set* members = SetOf(set);
    if (!members) return RTERROR;
    AcGeMatrix3d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) = matrix[i][j];
    bool all = true;
    // TransformOne stands left of the &&, so entities after one that refused are still
    // transformed.
    for (const AcDbObjectId id : members->entities)
        all = TransformOne(id, m) && all;
    return all ? RTNORM : RTERROR;
}

int sds_ssfree(const sds_name set) {
    if (!set) return RTERROR;
    if (sdsimpl::IsZero(set)) return RTNORM;
    if (!SetOf(set)) return RTERROR;
    Sets().erase(set[0]);
    return RTNORM;
}

namespace sdsface {

int LiveSelectionSetCount() {
    return static_cast<int>(Sets().size());
}

} // namespace sdsface
