/*
 * Checks the model of the host's drawing database through the calls that code working on a drawing
 * makes: opening by id, walking tables and blocks, extended data, highlighting, preview icons. A
 * fixture gives each test a new drawing, and its helpers do a whole open, change and close, so
 * that a test starts with nothing held. The model counts open objects, iterators and result
 * buffers across the process; the fixture compares these counts with zero at the end, so a
 * forgotten close or delete fails the test that made it. Failure switches are just as global and
 * are turned off again at the same point.
 */
#include "dbapserv.h"
#include "dbents.h"
#include "dbmodel.h"
#include "dbsymtb.h"
#include "testresbuf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fresh drawing as the working database; afterwards nothing may be open and no failure on.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        // A drawing per test keeps layers, registered applications and erased entities of one test
        // out of the next; several tests count on finding their names unused.
        m_drawing = std::make_unique<AcDbDatabase>();
        db = m_drawing.get();
        dbmodel::SetWorkingDatabase(db);
    }
    void TearDown() override {
        // The counts are read while the drawing still exists, as it is destroyed with the fixture,
        // after this method. The checks are of the kind that does not return, so the switches and
        // the working database are reset even when a count is wrong.
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
        EXPECT_EQ(dbmodel::LiveIteratorCount(), 0);
        EXPECT_EQ(dbmodel::LiveResultBufferCount(), 0);
        // The switches are not part of the drawing, so a new one would not reset them. Tests may
        // therefore end with a failure still on.
        ClearFaults();
        // The drawing goes away with the fixture; without this the host services would go on
        // naming it as the working database.
        dbmodel::SetWorkingDatabase(nullptr);
    }
    // The switch is handed out by reference, so the assignment changes the model's own state and
    // holds until it is set again.
    static void SetFault(dbmodel::Fault fault, bool on) { dbmodel::FaultSwitch(fault) = on; }
    static void ClearFaults() {
        // Runs through the numbers from 0 up to, but not including, Count. A new failure has to
        // stand before Count in the enumeration, or it would stay on for later tests.
        for (int i = 0; i < static_cast<int>(dbmodel::Fault::Count); ++i)
            SetFault(static_cast<dbmodel::Fault>(i), false);
    }

    // A line appended to the block, closed; its id.
    AcDbObjectId AddLine(const ACHAR* block = ACDB_MODEL_SPACE) {
        AcDbBlockTable* table = nullptr;
        // A function that returns a value cannot use the ASSERT macros, which return without one.
        // A failure here is recorded, but the lines after it still run.
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* record = nullptr;
        EXPECT_EQ(table->getAt(block, record, AcDb::kForWrite), Acad::eOk);
        // The record stays open in its own right once it has been fetched, so the table can be
        // closed before the append.
        table->close();
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        // The append gives the line its id and makes it an object of the drawing, still open. From
        // here on it is closed, not deleted, and the id is what callers use to reach it.
        EXPECT_EQ(record->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        record->close();
        return id;
    }

    // Registers the application in the drawing.
    void RegisterApp(const ACHAR* name) {
        AcDbRegAppTable* table = nullptr;
        // ASSERT returns from this helper alone: the calling test runs on, and would then meet its
        // failure when it sets extended data for the application.
        ASSERT_EQ(db->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbRegAppTableRecord;
        record->setName(name);
        ASSERT_EQ(table->add(record), Acad::eOk);
        // Once added, the record belongs to the drawing and is open, so it needs a close of its
        // own beside the table's.
        record->close();
        table->close();
    }

    // The extended data of the object as text (testresbuf.h).
    static std::string XDataText(AcDbObjectId id, const ACHAR* application = nullptr) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        // With a null application the chain holds the data of all applications, one after the
        // other; with a name, that application's part.
        resbuf* chain = object->xData(application);
        object->close();
        const std::string text = ChainText(chain);
        // The chain is the caller's and does not depend on the object being open. It is turned
        // into text first, then released, which keeps the count of live buffers at zero.
        dbmodel::ReleaseResultBuffers(chain);
        return text;
    }

    // Sets extended data on the object (opened in that mode) and gives the status.
    static Acad::ErrorStatus SetXData(AcDbObjectId id, const std::vector<Rb>& records,
                                      AcDb::OpenMode mode = AcDb::kForWrite) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, mode), Acad::eOk);
        resbuf* chain = MakeChain(records);
        // The status is kept, not checked, since refusals are what some tests are after. The chain
        // is released here after success and refusal alike, so the object does not take it over.
        const Acad::ErrorStatus es = object->setXData(chain);
        dbmodel::ReleaseResultBuffers(chain);
        object->close();
        return es;
    }

    // Owns the drawing; the plain pointer beside it is borrowed and serves for the calls.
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
    // The current layer of a new drawing is layer "0", compared by id and not by name.
    EXPECT_EQ(zero->objectId(), db->clayer());
    // One check for three states: the expression is true as soon as one of them is set.
    EXPECT_FALSE(zero->isFrozen() || zero->isOff() || zero->isLocked());
    zero->close();
    layers->close();

    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(linetypes->has(u"CONTINUOUS"));
    linetypes->close();

    AcDbRegAppTable* applications = nullptr;
    ASSERT_EQ(db->getRegAppTable(applications, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(applications->has(u"ACAD"));
    applications->close();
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
    // All four cases use the same line, so each must close what it opened before the next begins;
    // a leftover open would change the next result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(acdbOpenAcDbEntity(reader, id, c.first), Acad::eOk);
        EXPECT_EQ(acdbOpenAcDbEntity(other, id, c.second), c.status);
        // Two readers count as two opens of one object. After a refusal the count stays 1, the
        // first open.
        EXPECT_EQ(dbmodel::OpenObjectCount(), c.status == Acad::eOk ? 2 : 1);
        // The pointer still holds the value of the case before. A refused open must therefore set
        // it to null: otherwise the second case would close the reader of the first once more.
        if (other) other->close();
        EXPECT_EQ(other == nullptr, c.status != Acad::eOk);
        reader->close();
    }
    // The object outlives its last close, being the drawing's, so the call can be made and answers
    // with a status.
    EXPECT_EQ(reader->close(), Acad::eNotApplicable); // nothing left to close
}

TEST_F(Drawing, ErasedObjectsOpenOnlyWhenAskedFor) {
    const AcDbObjectId id = AddLine();
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->erase(), Acad::eOk);
    // Erasing only marks the entity. It is still open and needs its close, and its id stays valid
    // for the opens below.
    entity->close();
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(entity, nullptr);
    // The last argument asks for erased objects too; the same id that was just refused now opens.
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
    // The id is good but names a line, not a layer. The object is already open for read, which
    // would allow a second reader, so the refusal comes from the class alone.
    EXPECT_EQ(acdbOpenObject(notALayer, id, AcDb::kForRead), Acad::eNotApplicable);
    EXPECT_EQ(dbmodel::OpenObjectCount(), 1); // the failed open left nothing open
    object->close();
}

TEST_F(Drawing, IteratorsWalkABlockInOrderAndSkipErasedEntities) {
    const AcDbObjectId a = AddLine(), b = AddLine(), c = AddLine();
    // This line lies in the other block and must not turn up in either walk below.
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
        // The flag goes to each step as well as to the creation, which only settles the starting
        // place. With b erased, skipping gives a, c and not skipping gives a, b, c.
        for (; !it->done(); it->step(true, skipDeleted)) {
            AcDbObjectId id;
            ASSERT_EQ(it->getEntityId(id), Acad::eOk);
            seen.push_back(id);
        }
        // The iterator is a heap object of the caller's; it goes before its block is closed, and
        // in each round, since the next one overwrites the pointer.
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
    // A refused record is not taken over by the table: both refused ones here are deleted below,
    // while the accepted one is closed.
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
    // The added name has a small a-umlaut and this one the capital, so the comparison without case
    // must reach beyond ASCII letters.
    EXPECT_EQ(layers->getAt(u"GEL\u00c4NDE", found), Acad::eOk);
    EXPECT_EQ(found, id);
    auto* late = new AcDbLayerTableRecord;
    late->setName(u"late");
    // The name is new and valid; what refuses it is the table being open for read.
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
        // The status is left aside: a name that is not found leaves the id null, and the tests
        // below look for that.
        layers->getAt(name, id, erased);
        layers->close();
        return id;
    };
    const AcDbObjectId first = add(u"Mauer");
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, first, AcDb::kForWrite), Acad::eOk);
    // The record must keep its old name after this refusal, and "0" must go on leading to the
    // other layer. The rename that follows then takes it from "Mauer" to "Zaun".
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
    // An erased record does not block its name, so a second "zaun" can be added beside it. Now two
    // records share the folded name: the live one answers a plain lookup, the older, erased one a
    // lookup that includes erased records.
    const AcDbObjectId second = add(u"zaun");
    EXPECT_EQ(lookup(u"Zaun"), second);
    EXPECT_EQ(lookup(u"Zaun", true), first);
}

// Each application's values come back as they were set, led by its 1001 record; setting an
// application again replaces its values in their place, a lone 1001 record removes them.
TEST_F(Drawing, ExtendedDataComesBackByApplication) {
    // Data for an unregistered application is refused. "ACAD" needs no such call, as a new drawing
    // has it already.
    RegisterApp(u"OVRASCOPE");
    const AcDbObjectId id = AddLine();
    ASSERT_EQ(SetXData(id, {{1001, u"OVRASCOPE"},
                            {1000, u"Punkt 17"},
                            {1002, u"{"},
                            {1070, 5},
                            {1071, 100000},
                            {1040, 2.5},
                            {1010, std::array<double, 3>{1, 2, 3}},
                            {1002, u"}"},
                            {1001, u"ACAD"},
                            {1005, u"1F"}}),
              Acad::eOk);
    const std::string ovrascope = "1001 \"OVRASCOPE\"\n1000 \"Punkt 17\"\n1002 \"{\"\n1070 5\n"
                                  "1071 100000\n1040 2.5\n1010 1,2,3\n1002 \"}\"\n";
    EXPECT_EQ(XDataText(id, u"ovrascope"), ovrascope) << "names without regard to case";
    EXPECT_EQ(XDataText(id), ovrascope + "1001 \"ACAD\"\n1005 \"1F\"\n");
    EXPECT_EQ(XDataText(id, u"OTHER"), "");

    // "OVRASCOPE" was set first and stays ahead of "ACAD" after the replacement. All eight of its
    // old records go, not just the one with the same code, and "ACAD", which this chain does not
    // name, is untouched.
    ASSERT_EQ(SetXData(id, {{1001, u"OVRASCOPE"}, {1000, u"Punkt 18"}}), Acad::eOk);
    EXPECT_EQ(XDataText(id), "1001 \"OVRASCOPE\"\n1000 \"Punkt 18\"\n1001 \"ACAD\"\n1005 \"1F\"\n");
    ASSERT_EQ(SetXData(id, {{1001, u"OVRASCOPE"}}), Acad::eOk);
    EXPECT_EQ(XDataText(id), "1001 \"ACAD\"\n1005 \"1F\"\n");
    ASSERT_EQ(SetXData(id, {{1001, u"ACAD"}}), Acad::eOk);
    EXPECT_EQ(XDataText(id), "");
}

TEST_F(Drawing, ExtendedDataTheHostCannotHoldIsRefusedAndChangesNothing) {
    const AcDbObjectId id = AddLine();
    // The value every refused chain below is measured against; a setter that stored part of a
    // chain before finding the error would show up as a change of it.
    ASSERT_EQ(SetXData(id, {{1001, u"ACAD"}, {1000, u"kept"}}), Acad::eOk);
    // The pair "}" then "{" has as many closing as opening braces, so a plain count would let it
    // pass: the depth must not fall below zero on the way. The last chain is valid in itself and
    // fails by its open mode.
    const struct {
        const char* what;
        std::vector<Rb> chain;
        AcDb::OpenMode mode;
        Acad::ErrorStatus status;
    } cases[] = {
        {"an application that is not registered",
         {{1001, u"UNBEKANNT"}, {1000, u"x"}},
         AcDb::kForWrite,
         Acad::eRegappIdNotFound},
        {"no leading application", {{1000, u"x"}}, AcDb::kForWrite, Acad::eInvalidInput},
        {"a binary chunk", {{1001, u"ACAD"}, {1004}}, AcDb::kForWrite, Acad::eInvalidInput},
        {"a code of no extended data",
         {{1001, u"ACAD"}, {62, 1}},
         AcDb::kForWrite,
         Acad::eInvalidInput},
        {"an unclosed brace",
         {{1001, u"ACAD"}, {1002, u"{"}},
         AcDb::kForWrite,
         Acad::eInvalidInput},
        {"a closing brace first",
         {{1001, u"ACAD"}, {1002, u"}"}, {1002, u"{"}},
         AcDb::kForWrite,
         Acad::eInvalidInput},
        {"a brace that is none",
         {{1001, u"ACAD"}, {1002, u"("}},
         AcDb::kForWrite,
         Acad::eInvalidInput},
        {"an empty application name",
         {{1001, u""}, {1000, u"x"}},
         AcDb::kForWrite,
         Acad::eInvalidInput},
        {"an object open for read",
         {{1001, u"ACAD"}, {1000, u"x"}},
         AcDb::kForRead,
         Acad::eNotOpenForWrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SetXData(id, c.chain, c.mode), c.status);
        EXPECT_EQ(XDataText(id), "1001 \"ACAD\"\n1000 \"kept\"\n");
    }
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    // Called directly, since the helper builds its chain from a list of records and this case is
    // about having no chain at all.
    EXPECT_EQ(object->setXData(nullptr), Acad::eInvalidInput);
    object->close();
}

TEST_F(Drawing, HighlightingAndDrawingNeedAnOpenEntity) {
    const AcDbObjectId id = AddLine();
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    // Only the difference is checked, as the counter may already stand above zero from earlier
    // drawing.
    const int draws = dbmodel::DrawCount();
    EXPECT_EQ(entity->draw(), Acad::eOk);
    EXPECT_EQ(dbmodel::DrawCount(), draws + 1);
    EXPECT_EQ(entity->highlight(), Acad::eOk);
    EXPECT_TRUE(entity->isHighlighted());
    // A second highlight on top of the first; the single unhighlight further down clears both, so
    // highlights are a state and do not add up.
    EXPECT_EQ(entity->highlight(kNullSubent, true), Acad::eOk);
    EXPECT_TRUE(entity->isHighlighted());
    entity->close();
    // Closed, it keeps its highlight and refuses every change of it.
    EXPECT_TRUE(entity->isHighlighted());
    EXPECT_EQ(entity->unhighlight(), Acad::eNotOpenForRead);
    EXPECT_EQ(entity->draw(), Acad::eNotOpenForRead);
    EXPECT_TRUE(entity->isHighlighted());
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->unhighlight(), Acad::eOk);
    EXPECT_FALSE(entity->isHighlighted());
    entity->close();
}

TEST_F(Drawing, ABlockKeepsItsPreviewIcon) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"Baum");
    ASSERT_EQ(table->add(block), Acad::eOk);
    block->close();
    AcDbBlockTableRecord* layout = nullptr;
    ASSERT_EQ(table->getAt(ACDB_PAPER_SPACE, layout, AcDb::kForWrite), Acad::eOk);
    table->close();
    AcDbBlockTableRecord::PreviewIcon icon;
    // The icon is given content so that the refusal can only come from the block being a layout:
    // setting an empty icon is how an icon is removed.
    icon.append(1);
    EXPECT_EQ(layout->setPreviewIcon(icon), Acad::eNotApplicable) << "a layout keeps no icon";
    EXPECT_FALSE(layout->hasPreviewIcon());
    layout->close();
    icon.removeAll();
    // The pointer to the closed record still serves to read its id, because the drawing keeps the
    // record alive.
    ASSERT_EQ(acdbOpenObject(block, block->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(block->hasPreviewIcon());
    // Having no icon is not an error: the call succeeds and gives an empty array.
    EXPECT_EQ(block->getPreviewIcon(icon), Acad::eOk);
    EXPECT_TRUE(icon.isEmpty());
    icon.append(40);
    // A zero inside the data must come back too, so the icon is kept by its length and not ended
    // at the first zero.
    icon.append(0);
    EXPECT_EQ(block->setPreviewIcon(icon), Acad::eNotOpenForWrite);
    block->close();
    ASSERT_EQ(acdbOpenObject(block, block->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(block->setPreviewIcon(icon), Acad::eOk);
    AcDbBlockTableRecord::PreviewIcon back;
    EXPECT_TRUE(block->hasPreviewIcon());
    EXPECT_EQ(block->getPreviewIcon(back), Acad::eOk);
    EXPECT_EQ(back, icon);
    // An empty icon removes the stored one.
    EXPECT_EQ(block->setPreviewIcon(AcDbBlockTableRecord::PreviewIcon()), Acad::eOk);
    EXPECT_FALSE(block->hasPreviewIcon());
    block->close();
}

// No reference may insert a layout: it would hold itself.
TEST_F(Drawing, ABlockReferenceRefusesALayout) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId model, paper;
    table->getAt(ACDB_MODEL_SPACE, model);
    table->getAt(ACDB_PAPER_SPACE, paper);
    table->close();
    // A local object that never joins the drawing, so it has neither an id nor a close to make.
    AcDbBlockReference reference;
    EXPECT_EQ(reference.setBlockTableRecord(model), Acad::eSelfReference);
    EXPECT_EQ(reference.setBlockTableRecord(paper), Acad::eSelfReference);
    // The refused calls must leave the reference without a block.
    EXPECT_TRUE(reference.blockTableRecord().isNull());
}

TEST_F(Drawing, IteratorsAreCountedUntilDeleted) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbSymbolTableIterator* it = nullptr;
    ASSERT_EQ(layers->newIterator(it), Acad::eOk);
    EXPECT_EQ(dbmodel::LiveIteratorCount(), 1);
    delete it;
    EXPECT_EQ(dbmodel::LiveIteratorCount(), 0);
    SetFault(dbmodel::Fault::NoIterator, true);
    // The pointer still holds the address of the deleted iterator, so the failing call has to
    // overwrite it with null. The switch stays on until the fixture clears it.
    EXPECT_EQ(layers->newIterator(it), Acad::eOutOfMemory);
    EXPECT_EQ(it, nullptr);
    layers->close();
}

TEST_F(Drawing, FaultSwitchesFailTheCallsTheyName) {
    const AcDbObjectId id = AddLine();
    AcDbBlockTable* table = nullptr;
    AcDbEntity* entity = nullptr;

    // Switches add up in this part: each stays on while the next is tried, unless it is turned off
    // by name.
    SetFault(dbmodel::Fault::NoDatabase, true);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    SetFault(dbmodel::Fault::NoBlockTable, true);
    // The open goes through the fixture's own pointer, so the missing working database has no part
    // in its failure.
    EXPECT_NE(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    SetFault(dbmodel::Fault::EntityOpen, true);
    EXPECT_NE(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    SetFault(dbmodel::Fault::NullLayerId, true);
    // The open has to work again for the two entity failures that follow; both are tried on the
    // same open entity.
    SetFault(dbmodel::Fault::EntityOpen, false);
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(entity->layerId().isNull());
    SetFault(dbmodel::Fault::RefuseTransform, true);
    EXPECT_NE(entity->transformBy(AcGeMatrix3d::translation({1, 0, 0})), Acad::eOk);
    entity->close();

    // The switch for the block table is still on from above and would refuse the next open.
    ClearFaults();
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    // Set once the table is open: it strikes the lookup of model space alone, and paper space can
    // still be fetched from the same table.
    SetFault(dbmodel::Fault::NoModelSpace, true);
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_NE(table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(table->getAt(ACDB_PAPER_SPACE, model, AcDb::kForWrite), Acad::eOk);
    SetFault(dbmodel::Fault::AppendFails, true);
    auto* line = new AcDbLine;
    // The pointer now holds paper space, despite its name. The refused line was not taken over, so
    // it is deleted here.
    EXPECT_NE(model->appendAcDbEntity(line), Acad::eOk);
    delete line;
    model->close();
    table->close();

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    // The table opens normally and the failure strikes the add itself. The null id shows that the
    // layer never joined the drawing, which is why deleting it is right.
    SetFault(dbmodel::Fault::AddRecordFails, true);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(u"neu");
    EXPECT_NE(layers->add(layer), Acad::eOk);
    EXPECT_TRUE(layer->objectId().isNull()) << "it stays the caller's";
    delete layer;
    layers->close();
}

} // namespace
