#include "dbapserv.h"
#include "dbents.h"
#include "dbmodel.h"
#include "dbsymtb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fresh drawing as the working database; afterwards nothing may be open and no failure on.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        m_drawing = std::make_unique<AcDbDatabase>();
        db = m_drawing.get();
        dbmodel::SetWorkingDatabase(db);
    }
    void TearDown() override {
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
        ClearFaults();
        dbmodel::SetWorkingDatabase(nullptr);
    }
    static void SetFault(dbmodel::Fault fault, bool on) { dbmodel::FaultSwitch(fault) = on; }
    static void ClearFaults() {
        for (int i = 0; i < static_cast<int>(dbmodel::Fault::Count); ++i)
            SetFault(static_cast<dbmodel::Fault>(i), false);
    }

    // A line appended to the block, closed; its id.
    AcDbObjectId AddLine(const ACHAR* block = ACDB_MODEL_SPACE) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* record = nullptr;
        EXPECT_EQ(table->getAt(block, record, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        EXPECT_EQ(record->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        record->close();
        return id;
    }

    std::unique_ptr<AcDbDatabase> m_drawing;
    AcDbDatabase* db = nullptr;
};

TEST_F(Drawing, ANewDrawingHasTheStandardTablesAndRecords) {
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(blocks->has(u"*Model_Space"));
    EXPECT_TRUE(blocks->has(u"*MODEL_SPACE")); // names are compared without regard to case
    EXPECT_TRUE(blocks->has(u"*Paper_Space"));
    blocks->close();

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(layers->getAt(u"0", zero, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(zero->objectId(), db->clayer());
    EXPECT_FALSE(zero->isFrozen() || zero->isOff() || zero->isLocked());
    zero->close();
    layers->close();

    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(linetypes->has(u"CONTINUOUS"));
    linetypes->close();
}

TEST_F(Drawing, OpensAreRefusedAsTheHostRefusesThem) {
    const AcDbObjectId id = AddLine();
    AcDbEntity* reader = nullptr;
    AcDbEntity* other = nullptr;
    const struct {
        const char* what;
        AcDb::OpenMode first;
        AcDb::OpenMode second;
        Acad::ErrorStatus status;
    } cases[] = {
        {"two readers", AcDb::kForRead, AcDb::kForRead, Acad::eOk},
        {"a writer while read", AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
        {"a reader while written", AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
        {"a second writer", AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(acdbOpenAcDbEntity(reader, id, c.first), Acad::eOk);
        EXPECT_EQ(acdbOpenAcDbEntity(other, id, c.second), c.status);
        EXPECT_EQ(dbmodel::OpenObjectCount(), c.status == Acad::eOk ? 2 : 1);
        if (other) other->close();
        EXPECT_EQ(other == nullptr, c.status != Acad::eOk);
        reader->close();
    }
    EXPECT_EQ(reader->close(), Acad::eNotApplicable); // nothing left to close
}

TEST_F(Drawing, ErasedObjectsOpenOnlyWhenAskedFor) {
    const AcDbObjectId id = AddLine();
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->erase(), Acad::eOk);
    entity->close();
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(entity, nullptr);
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(entity->isErased());
    EXPECT_EQ(entity->erase(false), Acad::eNotOpenForWrite); // a reader cannot un-erase
    entity->close();
    EXPECT_EQ(acdbOpenAcDbEntity(entity, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
}

TEST_F(Drawing, ChangesNeedAWriteOpen) {
    const AcDbObjectId id = AddLine();
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->transformBy(AcGeMatrix3d::translation({1, 0, 0})), Acad::eNotOpenForWrite);
    EXPECT_EQ(entity->setColorIndex(3), Acad::eNotOpenForWrite);
    entity->close();
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* notALayer = nullptr;
    EXPECT_EQ(acdbOpenObject(notALayer, id, AcDb::kForRead), Acad::eNotApplicable);
    EXPECT_EQ(dbmodel::OpenObjectCount(), 1); // the failed open left nothing open
    object->close();
}

TEST_F(Drawing, IteratorsWalkABlockInOrderAndSkipErasedEntities) {
    const AcDbObjectId a = AddLine(), b = AddLine(), c = AddLine();
    AddLine(ACDB_PAPER_SPACE);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, b, AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();

    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead), Acad::eOk);
    table->close();
    for (bool skipDeleted : {true, false}) {
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(model->newIterator(it, true, skipDeleted), Acad::eOk);
        std::vector<AcDbObjectId> seen;
        for (; !it->done(); it->step(true, skipDeleted)) {
            AcDbObjectId id;
            ASSERT_EQ(it->getEntityId(id), Acad::eOk);
            seen.push_back(id);
        }
        delete it;
        EXPECT_EQ(seen, skipDeleted ? (std::vector<AcDbObjectId>{a, c})
                                    : (std::vector<AcDbObjectId>{a, b, c}));
    }
    model->close();
}

TEST_F(Drawing, SymbolTablesRefuseDuplicateAndEmptyNames) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* twin = new AcDbLayerTableRecord;
    twin->setName(u"0");
    EXPECT_EQ(layers->add(twin), Acad::eDuplicateKey);
    auto* unnamed = new AcDbLayerTableRecord;
    EXPECT_EQ(layers->add(unnamed), Acad::eInvalidInput);
    auto* fresh = new AcDbLayerTableRecord;
    fresh->setName(u"Gel\u00e4nde");
    AcDbObjectId id;
    EXPECT_EQ(layers->add(id, fresh), Acad::eOk);
    fresh->close();
    layers->close();
    delete twin;
    delete unnamed;

    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId found;
    EXPECT_EQ(layers->getAt(u"GEL\u00c4NDE", found), Acad::eOk);
    EXPECT_EQ(found, id);
    auto* late = new AcDbLayerTableRecord;
    late->setName(u"late");
    EXPECT_EQ(layers->add(late), Acad::eNotOpenForWrite);
    delete late;
    layers->close();
}

// Names are found through an index by the folded name: it follows renames, and of several
// records of one name (all but one erased) a lookup finds the live one, and with erased records
// asked for the first added.
TEST_F(Drawing, RecordsAreFoundByTheirNameAfterRenamesAndErasures) {
    const auto add = [this](const char16_t* name) {
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(layers->add(id, record), Acad::eOk);
        record->close();
        layers->close();
        return id;
    };
    const auto lookup = [this](const char16_t* name, bool erased = false) {
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
        AcDbObjectId id;
        layers->getAt(name, id, erased);
        layers->close();
        return id;
    };
    const AcDbObjectId first = add(u"Mauer");
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, first, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(record->setName(u"0"), Acad::eDuplicateKey) << "the name of another record";
    EXPECT_EQ(record->setName(u"Zaun"), Acad::eOk);
    record->close();
    EXPECT_TRUE(lookup(u"Mauer").isNull());
    EXPECT_EQ(lookup(u"ZAUN"), first);
    const AcDbObjectId again = add(u"Mauer");
    EXPECT_EQ(lookup(u"mauer"), again) << "the old name is free again";

    ASSERT_EQ(acdbOpenObject(record, first, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(record->erase(), Acad::eOk);
    record->close();
    EXPECT_TRUE(lookup(u"Zaun").isNull());
    const AcDbObjectId second = add(u"zaun");
    EXPECT_EQ(lookup(u"Zaun"), second);
    EXPECT_EQ(lookup(u"Zaun", true), first);
}

TEST_F(Drawing, FaultSwitchesFailTheCallsTheyName) {
    const AcDbObjectId id = AddLine();
    AcDbBlockTable* table = nullptr;
    AcDbEntity* entity = nullptr;

    SetFault(dbmodel::Fault::NoDatabase, true);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    SetFault(dbmodel::Fault::NoBlockTable, true);
    EXPECT_NE(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    SetFault(dbmodel::Fault::EntityOpen, true);
    EXPECT_NE(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    SetFault(dbmodel::Fault::NullLayerId, true);
    SetFault(dbmodel::Fault::EntityOpen, false);
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(entity->layerId().isNull());
    SetFault(dbmodel::Fault::RefuseTransform, true);
    EXPECT_NE(entity->transformBy(AcGeMatrix3d::translation({1, 0, 0})), Acad::eOk);
    entity->close();

    ClearFaults();
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    SetFault(dbmodel::Fault::NoModelSpace, true);
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_NE(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(table->getAt(ACDB_PAPER_SPACE, model, AcDb::kForWrite), Acad::eOk);
    SetFault(dbmodel::Fault::AppendFails, true);
    auto* line = new AcDbLine;
    EXPECT_NE(model->appendAcDbEntity(line), Acad::eOk);
    delete line;
    model->close();
    table->close();
}

} // namespace
