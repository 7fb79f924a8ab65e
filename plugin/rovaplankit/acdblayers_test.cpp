/*
 * Checks the layer functions against the session's own drawing by comparing three things: the ids
 * and values returned, the layer records themselves and the host text gathered in transcript.
 * Layers and linetypes are set up through dbmodel, and failures are provoked with named faults
 * that are switched on just before a call and off just after it. Text gathers in transcript, so a
 * case that compares it clears it first.
 */
#include "acdblayers.h"

#include "drawingtools.h"
#include "hostsession.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Layers : public HostSession {
protected:
    // The layer's record, opened for read; the caller closes it.
    AcDbLayerTableRecord* Layer(AcDbObjectId id) {
        AcDbLayerTableRecord* layer = nullptr;
        EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
        return layer;
    }
    // Counts the records of a drawing's layer table, taking the working drawing when none is
    // given. The tests compare the count before and after a call to see whether a layer was really
    // added.
    size_t LayerCount(AcDbDatabase* db = nullptr) {
        db = db ? db : Db();
        return dynamic_cast<const AcDbSymbolTable*>(db->objectAt(db->layerTableId()))
            ->recordIds()
            .size();
    }
};

std::string Utf8(const ACHAR* text) {
    return winimpl::Utf16ToUtf8(text);
}

// Converts the whole array to UTF-8, so that one comparison covers the number of names, their
// spelling and their order.
std::vector<std::string> Names(const CStringArray& names) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(Utf8(names[i].GetString()));
    return out;
}

TEST_F(Layers, TheCurrentLayerAndTheTextSizeComeFromTheHostsVariables) {
    const ACHAR* first = GetCurrentLayerName();
    EXPECT_EQ(Utf8(first), "0");
    // The name has 608 characters, 8 from the first part and 600 from the second, so a shorter
    // fixed buffer would cut it. The umlaut also checks that characters beyond ASCII survive.
    const std::u16string longName = u"Gebäude " + std::u16string(600, u'x');
    ASSERT_EQ(Db()->setClayer(dbmodel::EnsureLayer(longName)), Acad::eOk);
    EXPECT_EQ(std::u16string(GetCurrentLayerName()), longName) << "a long name whole";
    // Nothing in this test sets a text size, so 2.5 is the value the session's drawing starts
    // with.
    EXPECT_EQ(GetTextSize(), 2.5);
    // With no drawing at all the name is an empty text, not a null pointer.
    hostcore::SetDrawing(nullptr);
    EXPECT_EQ(Utf8(GetCurrentLayerName()), "");
    // A fresh drawing is put back so that the test does not end without one.
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
}

TEST_F(Layers, ALayerIsMadeVisibleAndEditable) {
    const AcDbObjectId hidden = dbmodel::EnsureLayer(u"Versteckt");
    // All three changes are stacked on the same layer, so the single call below has to undo every
    // one of them.
    for (const auto change :
         {dbmodel::LayerChange::Freeze, dbmodel::LayerChange::Off, dbmodel::LayerChange::Lock})
        dbmodel::ChangeLayer(u"Versteckt", change);
    EXPECT_EQ(AcDbEnableAndSetLayerVisible(hidden), Acad::eOk);
    // Success prints nothing; only the failures below leave text.
    EXPECT_EQ(transcript, "");
    AcDbLayerTableRecord* layer = Layer(hidden);
    EXPECT_FALSE(layer->isFrozen() || layer->isOff() || layer->isLocked());
    layer->close();

    // The id of a line is valid and can be opened, but not as a layer, which sets this case apart
    // from the null id.
    const AcDbObjectId line =
        dbmodel::AddEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0)), u"0");
    const struct {
        const char* what;
        AcDbObjectId id;
        const char* fault;
        bool heldForRead;
        Acad::ErrorStatus status;
    } failures[] = {
        {"no layer but a line", line, nullptr, false, Acad::eNotApplicable},
        {"a null id", AcDbObjectId(), nullptr, false, Acad::eNullObjectId},
        {"the layer open for read elsewhere", hidden, nullptr, true, Acad::eWasOpenForRead},
        {"the layer cannot be opened", hidden, "layer-open", false, Acad::eWasOpenForWrite},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        transcript.clear();
        // Holding the layer open for read is enough to block the call, since changing a layer
        // needs it open for write. The record must be closed again before the next row, which uses
        // the same layer.
        AcDbLayerTableRecord* held = f.heldForRead ? Layer(hidden) : nullptr;
        if (f.fault) hostcore::SetFault(f.fault, true);
        EXPECT_EQ(AcDbEnableAndSetLayerVisible(f.id), f.status);
        if (f.fault) hostcore::SetFault(f.fault, false);
        if (held) held->close();
        // The expected text carries the status twice, as its number and as its name. The last name
        // is taken for any status not listed before it, so a new row with another status needs a
        // branch of its own.
        EXPECT_EQ(transcript, "AutoCAD ERROR: " + std::to_string(f.status) + " - Acad::" +
                                  (f.status == Acad::eNotApplicable    ? "eNotApplicable"
                                   : f.status == Acad::eNullObjectId   ? "eNullObjectId"
                                   : f.status == Acad::eWasOpenForRead ? "eWasOpenForRead"
                                                                       : "eWasOpenForWrite") +
                                  " : AcDbEnableAndSetLayerVisible\n");
    }
}

TEST_F(Layers, ALayerIsFoundOrCreatedWithItsColourAndLinetype) {
    AcDbLinetypeTableRecord* dashed = nullptr;
    ASSERT_EQ(
        acdbOpenObject(dashed, dbmodel::EnsureLinetype(*Db(), u"GESTRICHELT"), AcDb::kForRead),
        Acad::eOk);
    // The id is taken while the record is open and serves below to recognise the linetype of the
    // new layer.
    const AcDbObjectId dashedId = dashed->objectId();
    dashed->close();
    const AcDbObjectId existing = dbmodel::EnsureLayer(u"Vorhanden");
    // The first row differs from the existing layer's name only in case, so the lookup has to
    // ignore case. A linetype that the drawing lacks does not stop the layer from being made: it
    // ends with a null linetype id, as does a layer for which no linetype was named.
    const struct {
        const char* what;
        const ACHAR* name;
        const ACHAR* linetype;
        bool created;
        AcDbObjectId linetypeId;
    } cases[] = {
        {"an existing layer", u"VORHANDEN", u"GESTRICHELT", false, {}},
        {"a new layer", u"Neu", u"GESTRICHELT", true, dashedId},
        {"a new layer of a linetype the drawing lacks", u"Ohne", u"FEHLT", true, {}},
        {"a new layer without a linetype", u"Leer", nullptr, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        const size_t before = LayerCount();
        AcDbObjectId id;
        const AcDbObjectId result = AcDbGetOrCreateLayer(id, Db(), c.name, c.linetype, 6);
        // The id comes back twice, as the result and through the first argument, and both must
        // agree.
        EXPECT_EQ(result, id);
        // A null id ends the test here, because the layer is opened by this id further down.
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(LayerCount(), before + (c.created ? 1 : 0));
        EXPECT_EQ(transcript, c.created ? "OVRASCOPE: Create Layer: " + Utf8(c.name) + "\n" : "");
        // For an existing layer only its identity is checked; the colour and linetype passed in
        // are not compared with its record.
        if (!c.created) {
            EXPECT_EQ(id, existing);
            continue;
        }
        AcDbLayerTableRecord* layer = Layer(id);
        EXPECT_EQ(layer->colorIndex(), 6);
        EXPECT_EQ(layer->linetypeObjectId(), c.linetypeId);
        EXPECT_FALSE(layer->isFrozen() || layer->isOff() || layer->isLocked() || layer->VPDFLT());
        layer->close();
    }
    // Nothing is made of no name, no drawing or a record the table refuses.
    AcDbObjectId id = existing;
    EXPECT_TRUE(AcDbGetOrCreateLayer(id, Db(), u"", nullptr, 6).isNull());
    // The variable held the existing layer's id before the call, so this shows that a failure
    // overwrites it with null and does not leave the old id behind.
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(AcDbGetOrCreateLayer(id, Db(), nullptr, nullptr, 6).isNull());
    EXPECT_TRUE(AcDbGetOrCreateLayer(id, nullptr, u"Neu2", nullptr, 6).isNull());
    // Counted afresh, since the cases above have added layers. An equal count after the refused
    // record shows that no half-made layer stays in the table.
    const size_t before = LayerCount();
    hostcore::SetFault("add-record-fails", true);
    EXPECT_TRUE(AcDbGetOrCreateLayer(id, Db(), u"Abgelehnt", nullptr, 6).isNull());
    hostcore::SetFault("add-record-fails", false);
    EXPECT_EQ(LayerCount(), before);
}

TEST_F(Layers, TheModulesLayersGoIntoTheWorkingOrTheGivenDrawing) {
    // Both functions share one signature, so a table of function pointers runs the same checks on
    // each. Another such function needs only a new row.
    const struct {
        AcDbObjectId (*create)(AcDbObjectId&, AcDbDatabase*);
        const char16_t* name;
    } layers[] = {{CreateRovaLayer, u"OVRASCOPE_OvRova"},
                  {CreateOvrascope10Layer, u"OVRASCOPE_10"}};
    // Lives outside the loop, so both layers end up in this second drawing.
    AcDbDatabase other;
    for (const auto& l : layers) {
        SCOPED_TRACE(Utf8(l.name));
        AcDbObjectId id;
        ASSERT_FALSE(l.create(id, nullptr).isNull());
        // A null drawing stands for the working one.
        EXPECT_EQ(id.database(), Db());
        AcDbLayerTableRecord* layer = Layer(id);
        EXPECT_EQ(layer->name(), l.name);
        EXPECT_EQ(layer->colorIndex(), 6);
        EXPECT_FALSE(layer->linetypeObjectId().isNull());
        layer->close();
        // The same variable is used again, so the id of the working drawing's layer must be
        // replaced by one from the other drawing.
        ASSERT_FALSE(l.create(id, &other).isNull());
        EXPECT_EQ(id.database(), &other);

        // A connector that does not connect gives no database and no layer.
        transcript.clear();
        hostcore::SetFault("no-database", true);
        EXPECT_TRUE(l.create(id, nullptr).isNull());
        hostcore::SetFault("no-database", false);
        EXPECT_EQ(transcript, "** Alert: No database!\n");
    }
}

TEST_F(Layers, TheNamesOfLayersAndLinetypesAreAppendedInTheirOrder) {
    // B is made before A so that the order of creation differs from the alphabetical one; the
    // names are expected as created, not sorted.
    dbmodel::EnsureLayer(u"B");
    dbmodel::EnsureLayer(u"A");
    dbmodel::EnsureLinetype(*Db(), u"STRICH");
    AcDbLayerTableRecord* gone = nullptr;
    ASSERT_EQ(acdbOpenObject(gone, dbmodel::EnsureLayer(u"Weg"), AcDb::kForWrite), Acad::eOk);
    // The layer is erased, so its name must be missing from the list below.
    gone->erase();
    gone->close();
    CStringArray names;
    names.Add(u"vorher");
    // The result is the size of the whole array, not the number of names added: "vorher" and the
    // three layers 0, B and A make 4.
    EXPECT_EQ(GetLayerNames(names), 4);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"vorher", "0", "B", "A"}));
    CStringArray linetypes;
    EXPECT_EQ(GetLinetypeNames(linetypes), 2);
    EXPECT_EQ(Names(linetypes), (std::vector<std::string>{"CONTINUOUS", "STRICH"}));

    // Both faults leave the array as it was, but the results differ: without a database it is 0,
    // without an iterator the size of the array, here 1 for "vorher".
    const struct {
        const char* fault;
        INT_PTR size;
    } failures[] = {{"no-database", 0}, {"no-iterator", 1}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.fault);
        CStringArray some;
        some.Add(u"vorher");
        hostcore::SetFault(f.fault, true);
        EXPECT_EQ(GetLayerNames(some), f.size);
        EXPECT_EQ(GetLinetypeNames(some), f.size);
        hostcore::SetFault(f.fault, false);
        EXPECT_EQ(some.GetSize(), 1);
    }
}

} // namespace
