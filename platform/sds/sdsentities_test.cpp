/*
 * Checks the entity walk, entity data and layer lookup against a sample drawing installed for each
 * test. Expected values come from the drawing's own listing or from small tables of cases. Names
 * are taken from the walk or built by hand, so that objects the walk does not deliver can be tried
 * too.
 */
#include "sds.h"

#include "drawingtools.h"
#include "faults.h"
#include "sdssession.h"
#include "session.h"
#include "testentities.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SdsEntities : public SdsSession {
protected:
    void SetUp() override {
        SdsSession::SetUp();
        hostcore::InstallSampleDrawing();
    }

    // The handle of the entity a name names, "-" for none.
    std::string HandleOf(const sds_name name) const {
        const AcDbObject* object = Db()->objectAt(AcDbObjectId(Db(), name[1]));
        return object ? object->objectHandle().text() : "-";
    }
    // The names of the whole walk, from the start of the drawing.
    std::vector<std::string> Walk() const {
        std::vector<std::string> handles;
        sds_name entity = {0, 0};
        // The same array is input and output: sds_entnext reads the entity before it writes the
        // next one. The zero name starts the walk, and RTERROR at its end stops the loop.
        while (sds_entnext(entity, entity) == RTNORM)
            handles.push_back(HandleOf(entity));
        return handles;
    }
    // The entity listed with that kind and layer in that block.
    AcDbObjectId Entity(const std::string& owner, const std::string& layer,
                        const std::string& kind = "line") const {
        for (const std::string& line : dbmodel::ListEntities(*Db())) {
            const Listed e = ParseListed(line);
            if (e.owner == owner && e.layer == layer && e.kind == kind)
                return Db()->idOf(AcDbHandle(std::stoull(e.handle, nullptr, 16)));
        }
        // No match gives a null id and no test failure, so a case must name an owner, layer and
        // kind that the sample drawing has.
        return AcDbObjectId();
    }
};

void NameOf(AcDbObjectId id, sds_name name) {
    name[0] = static_cast<int64_t>(reinterpret_cast<intptr_t>(id.database()));
    name[1] = static_cast<int64_t>(id.asOldId());
}

// The reference is the host's own listing: its entities of model space, then of paper space.
TEST_F(SdsEntities, TheWalkDeliversModelSpaceThenPaperSpaceAndNothingElse) {
    std::vector<std::string> expected;
    for (const char* owner : {"*Model_Space", "*Paper_Space"})
        for (const std::string& line : dbmodel::ListEntities(*Db()))
            if (ParseListed(line).owner == owner) expected.push_back(ParseListed(line).handle);
    ASSERT_EQ(expected.size(), 15u); // 13 in model space (not the erased line), 2 in paper space
    EXPECT_EQ(Walk(), expected);

    // A second paper-space layout is walked after the first; a block definition never is.
    dbmodel::EnsureBlock(*Db(), u"*Paper_Space0");
    dbmodel::AddEntity(*Db(), new AcDbPoint(AcGePoint3d(1, 2, 3)), u"0", u"*Paper_Space0");
    dbmodel::AddEntity(*Db(), new AcDbPoint(AcGePoint3d(1, 2, 3)), u"0", u"Baum");
    const std::vector<std::string> walked = Walk();
    // The 15 from before plus the point in *Paper_Space0; the one added to Baum must not count.
    // ASSERT, because the range below needs a last element to drop.
    ASSERT_EQ(walked.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(walked.begin(), walked.end() - 1), expected);
}

// The walk goes on from an entity that was erased after it was delivered, and from any entity
// of it, not only the one it delivered last.
TEST_F(SdsEntities, TheWalkGoesOnFromAnyOfItsEntities) {
    const std::vector<std::string> all = Walk();
    sds_name first = {0, 0}, second, next;
    ASSERT_EQ(sds_entnext(nullptr, first), RTNORM);
    ASSERT_EQ(sds_entnext(first, second), RTNORM);
    EXPECT_TRUE(dbmodel::EraseEntity(AcDbObjectId(Db(), second[1])));
    // An erased entity's name still resolves, because only the object's type is checked there, so
    // the walk resumes at the place after it.
    ASSERT_EQ(sds_entnext(second, next), RTNORM);
    EXPECT_EQ(HandleOf(next), all[2]);
    // This is not the entity delivered last, so the walk is rebuilt and searched for its place.
    ASSERT_EQ(sds_entnext(first, next), RTNORM); // the erased one is left out now
    EXPECT_EQ(HandleOf(next), all[2]);
}

TEST_F(SdsEntities, NamesOutsideTheWalkEndIt) {
    sds_name inBlock, layer, foreign, beyond, last = {0, 0};
    NameOf(Entity("Baum", "0", "circle"), inBlock);
    NameOf(Db()->clayer(), layer);
    AcDbDatabase other;
    // The same id number as the block's circle, so only the drawing half of the name can make it
    // fail.
    NameOf(AcDbObjectId(&other, inBlock[1]), foreign);
    beyond[0] = layer[0], beyond[1] = 1 << 30;
    // sds_entnext leaves its output alone when it fails, so after the loop this still names the
    // last entity.
    while (sds_entnext(last, last) == RTNORM) {
    }
    const struct {
        const char* what;
        const int64_t* name;
        // The walk accepts only entities owned by a layout, while sds_entget takes one from a
        // block definition too; both refuse a name that is no entity of this drawing.
        bool entity; // sds_entget gives its data
    } cases[] = {{"an entity of a block definition", inBlock, true},
                 {"a layer record", layer, false},
                 {"a name of another drawing", foreign, false},
                 {"a name beyond the drawing", beyond, false},
                 {"the last entity", last, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sds_name next = {7, 7};
        EXPECT_EQ(sds_entnext(c.name, next), RTERROR);
        EXPECT_EQ(next[0], 7); // unchanged
        sds_resbuf* data = sds_entget(c.name);
        EXPECT_EQ(data != nullptr, c.entity);
        sds_relrb(data);
    }
    hostcore::SetFault("no-database", true);
    sds_name next;
    EXPECT_EQ(sds_entnext(nullptr, next), RTERROR);
}

// The value of a group in a chain, as text; "(none)" when the chain has no such group.
std::string Group(const sds_resbuf* chain, short group) {
    // Groups 0 to 9 carry text, as in the chain builder; the other groups asked for here are short
    // integers. The first record of the group wins.
    for (; chain; chain = chain->rbnext) {
        if (chain->restype != group) continue;
        if (group >= 0 && group <= 9) return chain->resval.rstring;
        return std::to_string(chain->resval.rint);
    }
    return "(none)";
}

TEST_F(SdsEntities, AnEntitysDataHoldsItsNameLayerAndSpace) {
    const struct {
        const char* what;
        const char* owner;
        const char* layer;
        const char* kind;
        const char* fault;
        const char* layerGroup; // null: no data
        const char* space;
    } cases[] = {
        {"model space", "*Model_Space", "Vermessung", "point", nullptr, "Vermessung", "0"},
        {"paper space", "*Paper_Space", "0", "text", nullptr, "0", "1"},
        {"a locked layer", "*Model_Space", "Gesperrt", "line", nullptr, "Gesperrt", "0"},
        {"no layer id", "*Model_Space", "Gebaeude", "text", "null-layer-id", "(none)", "0"},
        {"the entity cannot be opened", "*Model_Space", "0", "arc", "entity-open", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sds_name name;
        NameOf(Entity(c.owner, c.layer, c.kind), name);
        // Switched on only after the name is built, since that lookup reads the drawing too, and
        // cleared again before the checks.
        if (c.fault) hostcore::SetFault(c.fault, true);
        sds_resbuf* data = sds_entget(name);
        hostcore::ClearFaults();
        if (!c.layerGroup) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->restype, -1);
        EXPECT_EQ(std::memcmp(data->resval.rlname, name, sizeof(sds_name)), 0);
        EXPECT_EQ(Group(data, 8), c.layerGroup);
        EXPECT_EQ(Group(data, 67), c.space);
        // A full chain has three records (-1, 8 and 67); without a layer id group 8 is left out,
        // which makes two. The entity-open case has already continued. The count covers all live
        // buffers, so it also shows that earlier rounds released theirs.
        EXPECT_EQ(hostcore::LiveResultBufferCount(), c.fault ? 2 : 3);
        EXPECT_EQ(sds_relrb(data), RTNORM);
    }
    sds_name erased;
    // Goes from the handle's hexadecimal text back to an id. Once erased, the entity can no longer
    // be opened, which gives null.
    NameOf(Db()->idOf(AcDbHandle(std::stoull(Walk().back(), nullptr, 16))), erased);
    ASSERT_TRUE(dbmodel::EraseEntity(AcDbObjectId(Db(), erased[1])));
    EXPECT_EQ(sds_entget(erased), nullptr);
    EXPECT_EQ(sds_entget(nullptr), nullptr);
}

TEST_F(SdsEntities, LayerRecordsGiveTheirFlagsAndColour) {
    // The sample's frozen layer is locked as well, so its flags add up to 1 + 4 = 5; the second
    // layer goes off, which turns colour 7 into -7.
    dbmodel::ChangeLayer(*Db(), u"Gefroren", dbmodel::LayerChange::Lock);
    dbmodel::ChangeLayer(*Db(), u"Schicht ä", dbmodel::LayerChange::Off);
    const struct {
        const char* table;
        // Compared without regard to case, also beyond ASCII: SCHICHT Ä must find Schicht ä.
        const char* name;
        const char* fault;
        const char* found; // the record's name, null for none
        const char* flags;
        const char* colour;
    } cases[] = {
        {"LAYER", "0", nullptr, "0", "0", "7"},
        {"LAYER", "Gefroren", nullptr, "Gefroren", "5", "7"},
        {"LAYER", "Gesperrt", nullptr, "Gesperrt", "4", "7"},
        {"LAYER", "Aus", nullptr, "Aus", "0", "-7"},
        {"layer", "aus", nullptr, "Aus", "0", "-7"},
        {"LAYER", "SCHICHT Ä", nullptr, "Schicht ä", "0", "-7"},
        {"LAYER", "Nirgends", nullptr, nullptr, "", ""},
        {"LTYPE", "CONTINUOUS", nullptr, nullptr, "", ""},
        {"LAYER", "0", "layer-open", nullptr, "", ""},
        {"LAYER", "0", "no-database", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.name + (c.fault ? c.fault : ""));
        if (c.fault) hostcore::SetFault(c.fault, true);
        sds_resbuf* record = sds_tblsearch(c.table, c.name, 0);
        // Cleared at once, because the continue below would otherwise carry the failure into the
        // next case.
        hostcore::ClearFaults();
        if (!c.found) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Group(record, 0), "LAYER");
        EXPECT_EQ(Group(record, 2), c.found);
        EXPECT_EQ(Group(record, 70), c.flags);
        EXPECT_EQ(Group(record, 62), c.colour);
        sds_relrb(record);
    }
    EXPECT_EQ(sds_tblsearch(nullptr, "0", 0), nullptr);
    EXPECT_EQ(sds_tblsearch("LAYER", nullptr, 0), nullptr);
}

} // namespace
