// Opening, saving and opening again gives the same drawing: layers, linetypes, blocks and
// entities (not the erased ones) with their kind, layer, colour, normal and points.
#include "dxfgroups.h"
#include "dxfread.h"
#include "dxftext.h"
#include "dxfwrite.h"
#include "dxfwriter.h"

#include "commandline.h"
#include "dbents.h"
#include "dbmodel.h"
#include "dbsymtb.h"
#include "drawingtools.h"
#include "ezdxfcheck.h"
#include "session.h"
#include "tempdir.h"
#include "testlocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace {

// What a drawing holds, in the order of its tables and blocks, with the numbers as they are.
struct Facts {
    // Compared with plain equality, so numbers that go in here as text (colours, flags, sizes,
    // codes) must come back exactly. As entries run on without separators, a lost or extra record
    // also shifts everything after it.
    std::vector<std::string> names;  // records and entities: kind, names, flags, texts
    // Kept apart from the other numbers because their tolerance grows with the largest coordinate
    // of the drawing: with 2600000.5 in it, a point may be off by about 2.6e-6.
    std::vector<double> coordinates; // the points, world coordinates
    // Compared against their own size, with 1.0 as the least, so a large coordinate elsewhere in
    // the drawing does not loosen the check of an angle or a bulge.
    std::vector<double> values;      // normals, radii, angles, scales, bulges, dash lengths
};

// The argument's type picks the list and with it the tolerance: a point goes to the coordinates, a
// vector (a normal, scale factors) to the values. Passing a normal as a point would check it far
// too loosely in a drawing at survey coordinates.
void Add(Facts& f, const AcGePoint3d& p) {
    f.coordinates.insert(f.coordinates.end(), {p.x, p.y, p.z});
}
void Add(Facts& f, const AcGeVector3d& v) {
    f.values.insert(f.values.end(), {v.x, v.y, v.z});
}

// Keeps the order of the table, so a changed order counts as a difference. The table's cast is
// dereferenced unchecked, and a record of another class would enter the list as a null pointer
// that the callers dereference, so Record must fit the table.
template <class Record>
std::vector<const Record*> RecordsOf(const AcDbDatabase& db, AcDbObjectId table) {
    std::vector<const Record*> records;
    for (const AcDbObjectId& id :
         dynamic_cast<const AcDbSymbolTable*>(db.objectAt(table))->recordIds())
        records.push_back(dynamic_cast<const Record*>(db.objectAt(id)));
    return records;
}

// An id that leads to no symbol table record gives the caller's default name. An entity without a
// linetype of its own thus reads the same as one that names a record BYLAYER, and the two compare
// equal.
std::string RecordName(const AcDbDatabase& db, AcDbObjectId id, const char* null) {
    const auto* record = dynamic_cast<const AcDbSymbolTableRecord*>(db.objectAt(id));
    return record ? hostcore::ToUtf8(record->name()) : null;
}

// Each application's name and values: texts and codes as names, numbers as values.
void XDataFacts(const AcDbObject& o, Facts& f) {
    const dbmodel::XData* xdata = o.extendedData();
    if (!xdata) return;
    for (const dbmodel::XDataEntry& entry : *xdata) {
        f.names.push_back("xdata " + hostcore::ToUtf8(entry.application));
        for (const dbmodel::XDataValue& v : entry.values) {
            // The code stands beside the text, so a string that comes back under another code, say
            // 1003 for 1000, is a difference even when its text is the same.
            f.names.push_back(std::to_string(v.code) + " " + hostcore::ToUtf8(v.text));
            // Point, real and integer are noted whatever the code is. Fields that a code does not
            // use are therefore compared too, and a reader that put a value in the wrong field
            // would be caught.
            Add(f, v.point);
            f.values.insert(f.values.end(), {v.real, double(v.integer)});
        }
    }
}

// Called for each entity before its kind is looked at; an entity that is neither sort of mesh adds
// nothing. The vertices and faces are noted here, so EntityFacts needs no branch for meshes.
void MeshFacts(const AcDbEntity& e, Facts& f) {
    if (const auto* faces = dynamic_cast<const AcDbPolyFaceMesh*>(&e)) {
        for (const AcGePoint3d& v : faces->vertexPositions())
            Add(f, v);
        for (const AcDbFaceRecord* face : faces->faceRecords()) {
            std::string corners = "face";
            // A face has four corners. The two start values stand if a call leaves its argument
            // untouched, which reads as corner 0 with a visible edge.
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                Adesk::Int16 vertex = 0;
                Adesk::Boolean visible = true;
                face->getVertexAt(k, vertex);
                face->isEdgeVisibleAt(k, visible);
                // An invisible edge is shown by the sign of the corner it starts from: corner 2
                // with its edge hidden gives "-2". A corner of 0 reads "0" either way.
                corners += " " + std::to_string(visible ? vertex : -vertex);
            }
            f.names.push_back(corners);
        }
    } else if (const auto* grid = dynamic_cast<const AcDbPolygonMesh*>(&e)) {
        f.names.push_back(
            "mesh " + std::to_string(grid->mSize()) + " " + std::to_string(grid->nSize()) + " " +
            std::to_string(grid->mSurfaceDensity()) + " " +
            std::to_string(grid->nSurfaceDensity()) + " " + std::to_string(grid->polyMeshType()) +
            (grid->isMClosed() ? " M" : "") + (grid->isNClosed() ? " N" : ""));
        // The vertex type goes with each position, so a fitted surface vertex that came back as a
        // control vertex would be noticed even with its point unchanged.
        for (const AcDbPolygonMeshVertex* v : grid->meshVertices()) {
            Add(f, v->position());
            f.names.push_back("vertex " + std::to_string(v->vertexType()));
        }
    }
}

// Notes what all entities share, then extended data and mesh parts, then the geometry of the kind
// found by the casts. A kind without a branch is still compared by class name, layer and the other
// common properties, but not by its geometry; a new kind needs a branch here.
void EntityFacts(const AcDbEntity& e, Facts& f) {
    const AcDbDatabase& db = *e.database();
    // Linetypes go in by name because object ids belong to one database and cannot be compared
    // across two. The true colour appears in decimal, so 0x123456 reads 1193046.
    f.names.push_back(std::string(e.className()) + " " + hostcore::ToUtf8(e.layer()) + " " +
                      std::to_string(e.colorIndex()) + " " + std::to_string(e.trueColor()) + " " +
                      RecordName(db, e.linetypeId(), "BYLAYER") + " " +
                      std::to_string(e.lineWeight()));
    f.values.push_back(e.linetypeScale());
    XDataFacts(e, f);
    MeshFacts(e, f);
    if (const auto* p = dynamic_cast<const AcDbPoint*>(&e)) {
        Add(f, p->position());
    } else if (const auto* l = dynamic_cast<const AcDbLine*>(&e)) {
        Add(f, l->startPoint());
        Add(f, l->endPoint());
    } else if (const auto* c = dynamic_cast<const AcDbCircle*>(&e)) {
        Add(f, c->center());
        Add(f, c->normal());
        f.values.push_back(c->radius());
    } else if (const auto* a = dynamic_cast<const AcDbArc*>(&e)) {
        // The end points follow from centre, radius, angles and normal, yet are noted as well:
        // they show a wrong plane that the bare angles would not.
        Add(f, a->center());
        Add(f, a->startPoint());
        Add(f, a->endPoint());
        Add(f, a->normal());
        f.values.insert(f.values.end(), {a->radius(), a->startAngle(), a->endAngle()});
    } else if (const auto* t = dynamic_cast<const AcDbText*>(&e)) {
        Add(f, t->position());
        Add(f, t->alignmentPoint());
        Add(f, t->normal());
        f.values.insert(f.values.end(), {t->height(), t->rotation(), t->widthFactor()});
        f.names.push_back(
            hostcore::ToUtf8(t->text()) + " " + RecordName(db, t->textStyle(), "Standard") + " " +
            std::to_string(t->horizontalMode()) + " " + std::to_string(t->verticalMode()) + " " +
            std::to_string(t->textGenerationFlags()));
    } else if (const auto* pl = dynamic_cast<const AcDbPolyline*>(&e)) {
        // The elevation is not noted by itself, as the three-dimensional points already carry it.
        // The bulge is noted per vertex, since it shapes the segment that starts there.
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d v;
            pl->getPointAt(i, v);
            Add(f, v);
            f.values.push_back(pl->vertices()[i].bulge);
        }
        Add(f, pl->normal());
        f.names.push_back(pl->isClosed() ? "closed" : "open");
    } else if (const auto* p3 = dynamic_cast<const AcDb3dPolyline*>(&e)) {
        for (const AcGePoint3d& v : p3->points())
            Add(f, v);
        f.names.push_back(p3->isClosed() ? "closed" : "open");
    } else if (const auto* b = dynamic_cast<const AcDbBlockReference*>(&e)) {
        Add(f, b->position());
        Add(f, b->normal());
        Add(f, b->scaleFactors());
        f.values.push_back(b->rotation());
        // The referenced block is compared by name, for its id means something only in its own
        // database. The cast is dereferenced unchecked, so a reference without a block record ends
        // the test in a crash.
        const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(
            e.database()->objectAt(b->blockTableRecord()));
        f.names.push_back(hostcore::ToUtf8(block->name()));
    }
}

// Flattens a whole database into lists that two databases can be compared by. The walk has a fixed
// order: layers, linetypes, text styles, applications, then each block with its entities, so equal
// drawings give equal lists.
Facts FactsOf(const AcDbDatabase& db) {
    Facts f;
    for (const auto* layer : RecordsOf<AcDbLayerTableRecord>(db, db.layerTableId())) {
        // The name is read from this record without a check, so a layer must have a linetype that
        // exists in the drawing.
        const auto* linetype =
            dynamic_cast<const AcDbLinetypeTableRecord*>(db.objectAt(layer->linetypeObjectId()));
        f.names.push_back(
            "layer " + hostcore::ToUtf8(layer->name()) + " " + std::to_string(layer->colorIndex()) +
            (layer->isFrozen() ? " frozen" : "") + (layer->isOff() ? " off" : "") +
            (layer->isLocked() ? " locked" : "") + (layer->VPDFLT() ? " vpdflt" : "") + " " +
            hostcore::ToUtf8(linetype->name()));
    }
    for (const auto* linetype : RecordsOf<AcDbLinetypeTableRecord>(db, db.linetypeTableId())) {
        f.names.push_back("linetype " + hostcore::ToUtf8(linetype->name()) + " " +
                          hostcore::ToUtf8(linetype->comments()));
        // The dash count is not noted on its own: a lost dash changes the number of values, which
        // ExpectSameDrawing checks first.
        f.values.push_back(linetype->patternLength());
        for (int i = 0; i < linetype->numDashes(); ++i)
            f.values.push_back(linetype->dashLengthAt(i));
    }
    for (const auto* style : RecordsOf<AcDbTextStyleTableRecord>(db, db.textStyleTableId())) {
        f.names.push_back(
            "style " + hostcore::ToUtf8(style->name()) + " " + hostcore::ToUtf8(style->fileName()) +
            " " + hostcore::ToUtf8(style->bigFontFileName()) + " " +
            std::to_string(style->flagBits()) + " " + std::to_string(style->textGenerationFlags()));
        f.values.insert(f.values.end(), {style->textSize(), style->priorSize(), style->xScale(),
                                         style->obliquingAngle()});
    }
    for (const auto* application : RecordsOf<AcDbRegAppTableRecord>(db, db.regAppTableId()))
        f.names.push_back("application " + hostcore::ToUtf8(application->name()));
    for (const auto* block : RecordsOf<AcDbBlockTableRecord>(db, db.blockTableId())) {
        f.names.push_back("block " + hostcore::ToUtf8(block->name()));
        // The icon is noted byte by byte as one string, so a block without one leaves just "icon"
        // and a changed byte shows in the failure message.
        AcDbBlockTableRecord::PreviewIcon icon;
        block->getPreviewIcon(icon);
        std::string bytes = "icon";
        for (int i = 0; i < icon.length(); ++i)
            bytes += " " + std::to_string(icon[i]);
        f.names.push_back(bytes);
        Add(f, block->origin());
        // Erased entities are passed over on both sides of a comparison. If a save wrote one, it
        // would come back as a live entity and appear as an extra one in the second list.
        for (const AcDbObjectId& id : block->entityIds())
            if (const auto* e = dynamic_cast<const AcDbEntity*>(db.objectAt(id)); !e->isErased())
                EntityFacts(*e, f);
    }
    return f;
}

// The names alike, the points within 1e-12 of the largest coordinate magnitude, the other
// numbers within 1e-12 of their own size.
void ExpectSameDrawing(const Facts& expected, const Facts& actual) {
    // A difference in names does not end the comparison, but one in the list sizes does, because
    // the loops below index both lists with the length of the expected one.
    EXPECT_EQ(actual.names, expected.names);
    ASSERT_EQ(actual.coordinates.size(), expected.coordinates.size());
    ASSERT_EQ(actual.values.size(), expected.values.size());
    // Starting at 1.0 keeps the tolerance from shrinking to nothing in a drawing whose points lie
    // near the origin.
    double magnitude = 1.0;
    for (double c : expected.coordinates)
        magnitude = std::max(magnitude, std::fabs(c));
    for (size_t i = 0; i < expected.coordinates.size(); ++i)
        EXPECT_NEAR(actual.coordinates[i], expected.coordinates[i], 1e-12 * magnitude)
            << "coordinate " << i;
    // An integer from extended data is in effect compared exactly: for 2147483647 the tolerance is
    // about 0.002, less than one step.
    for (size_t i = 0; i < expected.values.size(); ++i)
        EXPECT_NEAR(actual.values[i], expected.values[i],
                    1e-12 * std::max(1.0, std::fabs(expected.values[i])))
            << "value " << i;
}

// A value of extended data.
dbmodel::XDataValue XValue(int code, const std::u16string& text = {}, const AcGePoint3d& p = {},
                           double real = 0.0, int integer = 0) {
    // Arguments not given stay empty or zero, which matters because XDataFacts compares the unused
    // fields as well.
    dbmodel::XDataValue v;
    v.code = static_cast<short>(code);
    v.text = text;
    v.point = p;
    v.real = real;
    v.integer = integer;
    return v;
}

// Extended data of every kind, in two applications, on the entity.
void GiveXData(AcDbObjectId id) {
    // An object opened for write must be closed again, as the fixture's TearDown expects no open
    // objects. The two applications named below must be registered in the drawing; BuildDrawing
    // does so before it calls this.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    // The integers sit at the ends of their ranges, -32768 for 16 bits and 2147483647 for 32. The
    // braces of code 1002 come as a pair, and the second application holds an empty string, which
    // must come back as a value and not vanish.
    const dbmodel::XData xdata = {
        {u"OVRASCOPE",
         {XValue(1000, u"Punkt 17 ä ∑ ^J"), XValue(1002, u"{"), XValue(1003, u"Gebäude"),
          XValue(1005, u"1F"), XValue(1010, {}, {2600000.123456789, -1.5, 1e-7}),
          XValue(1011, {}, {1, 2, 3}), XValue(1012, {}, {0, 0, 1}), XValue(1013, {}, {1, 0, 0}),
          XValue(1040, {}, {}, 1.2345678901234567e-7), XValue(1041, {}, {}, 2.5),
          XValue(1042, {}, {}, 0.5), XValue(1070, {}, {}, 0, -32768),
          XValue(1071, {}, {}, 0, 2147483647), XValue(1002, u"}")}},
        {u"Zweite", {XValue(1000, u"")}},
    };
    ASSERT_EQ(e->setExtendedData(xdata), Acad::eOk);
    e->close();
}

// Every kind the host models, in tilted planes, at survey coordinates and at numbers whose
// digits a fixed-decimal writer loses, on layers of every state.
void BuildDrawing() {
    using dbmodel::AddEntity;
    // Comes first because the dbmodel calls below that take no database work on the host's current
    // drawing. It also drops what an earlier call built, so a test can build more than once.
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    AcDbDatabase& db = *hostcore::Drawing();
    AcDbLinetypeTableRecord* dashed = nullptr;
    ASSERT_EQ(acdbOpenObject(dashed, dbmodel::EnsureLinetype(db, u"GESTRICHELT"), AcDb::kForWrite),
              Acad::eOk);
    dashed->setComments(u"Gestrichelt __ __");
    dashed->setPatternLength(1.5);
    // The count is set before the lengths, which are stored by index. The pattern length agrees
    // with the dashes: 1.0 drawn and 0.5 left blank make 1.5.
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 1.0);
    dashed->setDashLengthAt(1, -0.5);
    dashed->close();
    AcDbLayerTableRecord* house = nullptr;
    ASSERT_EQ(acdbOpenObject(house, dbmodel::EnsureLayer(u"Gebäude"), AcDb::kForWrite), Acad::eOk);
    house->setColorIndex(1);
    house->setLinetypeObjectId(dbmodel::EnsureLinetype(db, u"GESTRICHELT"));
    house->setVPDFLT(true);
    house->close();
    dbmodel::ChangeLayer(u"Gefroren", dbmodel::LayerChange::Freeze);
    dbmodel::ChangeLayer(u"Aus", dbmodel::LayerChange::Off);
    dbmodel::ChangeLayer(u"Gesperrt", dbmodel::LayerChange::Lock);

    // The base point is not the origin, so a writer or reader that loses it is caught through the
    // block's facts. The id is kept for the reference and for the preview icon further down.
    const AcDbObjectId tree = dbmodel::EnsureBlock(u"Baum", AcGePoint3d(1.0, 0.5, 0.0));
    auto* crown = new AcDbCircle(AcGePoint3d(1.0, 0.5, 0.0), AcGeVector3d::kZAxis, 1.5);
    crown->setColorIndex(0);
    AddEntity(crown, u"0", u"Baum");
    AddEntity(new AcDbLine(AcGePoint3d(-0.5, 0.5, 0), AcGePoint3d(2.5, 0.5, 0)), u"Gebäude",
              u"Baum");

    AddEntity(new AcDbPoint(AcGePoint3d(1.2345678901234567e-7, -0.0, 2.5e-300)), u"Gebäude");
    // Control characters and carets in a name are written in caret form and come back.
    AddEntity(new AcDbPoint(AcGePoint3d(1, 1, 1)), u"T\x01\x01REE ^A ^");
    auto* line = new AcDbLine(AcGePoint3d(2600000.123456789, 1200000.987654321, 412.3456),
                              AcGePoint3d(2600040.000000001, 1200030.5, 413.0));
    line->setColorIndex(171);
    line->setTrueColor(0x123456);
    line->setLinetype(dbmodel::EnsureLinetype(db, u"GESTRICHELT"));
    line->setLinetypeScale(2.5);
    line->setLineWeight(50);
    AddEntity(line, u"0");
    auto* byBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    byBlock->setLinetype(dbmodel::EnsureLinetype(db, u"BYBLOCK"));
    byBlock->setLineWeight(-2);
    AddEntity(byBlock, u"0", u"Baum");
    AcDbTextStyleTableRecord* narrow = nullptr;
    ASSERT_EQ(acdbOpenObject(narrow, dbmodel::EnsureTextStyle(db, u"Schmal"), AcDb::kForWrite),
              Acad::eOk);
    narrow->setFileName(u"DejaVuSansCondensed.ttf");
    narrow->setBigFontFileName(u"bigfont.shx");
    narrow->setXScale(0.8);
    narrow->setObliquingAngle(0.25);
    narrow->setTextSize(1.5);
    narrow->setPriorSize(1.5);
    narrow->setFlagBits(4);
    narrow->setTextGenerationFlags(2);
    narrow->close();
    auto* aligned = new AcDbText(AcGePoint3d(1, 2, 3), u"Ausgerichtet", 2.0, 0.3);
    aligned->setNormal(AcGeVector3d(0.0, 0.6, 0.8));
    aligned->setHorizontalMode(3);
    // The two points differ by (8, 0, 0), which is at right angles to the normal (0, 0.6, 0.8), so
    // both lie in the text's plane as an aligned baseline needs.
    aligned->setAlignmentPoint(AcGePoint3d(9, 2, 3));
    aligned->setWidthFactor(0.75);
    aligned->setTextStyle(dbmodel::EnsureTextStyle(db, u"Schmal"));
    aligned->setTextGenerationFlags(4);
    AddEntity(aligned, u"Gebäude");
    auto* middle = new AcDbText(AcGePoint3d(5, 5, 0), u"Mitte");
    middle->setHorizontalMode(4);
    middle->setVerticalMode(2);
    middle->setAlignmentPoint(AcGePoint3d(6, 5.5, 0));
    AddEntity(middle, u"0");
    AddEntity(new AcDbCircle(AcGePoint3d(10, 20, 3), AcGeVector3d(0.6, 0.0, 0.8), 2.5), u"0");
    // Both x and y of this normal are below 1/64 (0.015625). DXF then derives the plane's x axis
    // from the world Y axis instead of Z, so this circle takes the other branch from the one
    // above, whose x is 0.6.
    AddEntity(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0.01, 0.005, 1.0), 1.0), u"0");
    // The arc sweeps 5.7 radians, nearly a full turn. With its ends exchanged it would be the
    // short arc of about 0.58 radians.
    AddEntity(new AcDbArc(AcGePoint3d(1, 2, 3), AcGeVector3d(0.0, -0.6, 0.8), 4.0, 0.2, 5.9), u"0");
    // The text holds the characters of an escape and of a caret pair literally. They must come
    // back as these characters, not as "ä" and a line feed, so the writer has to protect them.
    auto* text = new AcDbText(AcGePoint3d(7, 8, 1), u"Straße \\U+00E4 ∑ ^J", 1.25, 0.5);
    // Seen from below, the plane's x axis points along world -X, so the world point (7, 8, 1) is
    // (-7, 8, -1) in the plane's coordinates. A reader that skipped the conversion would mirror
    // the text's place.
    text->setNormal(AcGeVector3d(0.0, 0.0, -1.0));
    AddEntity(text, u"Gebäude");
    auto* polyline = new AcDbPolyline;
    // A bulge is the tangent of a quarter of the arc's angle: 0.5 gives about 106 degrees
    // counterclockwise, and -0.25 about 56 degrees clockwise. The latter belongs to the last
    // vertex and so bends the closing segment, which exists because the polyline is closed.
    polyline->addVertex(0.0, 0.0, 0.5);
    polyline->addVertex(10.0, 0.0);
    polyline->addVertex(10.0, 5.0, -0.25);
    polyline->setElevation(7.5);
    polyline->setNormal(AcGeVector3d(0.0, 0.8, 0.6));
    polyline->setClosed(true);
    AddEntity(polyline, u"0");
    auto* threeD = new AcDb3dPolyline;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)})
        threeD->appendVertex(p);
    threeD->setClosed(true);
    AddEntity(threeD, u"Vermessung");
    auto* insert = new AcDbBlockReference(AcGePoint3d(30, 5, 1), tree);
    // Three different factors, one of them negative, so that exchanged axes or a lost sign cannot
    // pass unnoticed.
    insert->setScaleFactors(AcGeVector3d(2.0, -3.0, 4.0));
    insert->setRotation(1.0);
    insert->setNormal(AcGeVector3d(0.0, 0.6, 0.8));
    insert->setColorIndex(6);
    AddEntity(insert, u"0");
    for (const char16_t* layer : {u"Gefroren", u"Aus", u"Gesperrt"})
        AddEntity(new AcDbLine(AcGePoint3d(0, 30, 0), AcGePoint3d(10, 30, 0)), layer);
    // This line is in the database but erased, and the file must not contain it. FactsOf leaves it
    // out of the built drawing, so a saved copy would turn up as one entity too many.
    dbmodel::EraseEntity(AddEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 1)), u"0"));
    AddEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(297, 0, 0)), u"0", u"*Paper_Space");
    AddEntity(new AcDbText(AcGePoint3d(10, 10, 0), u"Lageplan", 5.0), u"0", u"*Paper_Space");

    // Meshes: faces with an invisible edge and a triangle, a grid closed in N with a fitted
    // surface after its control vertices.
    auto* faces = new AcDbPolyFaceMesh;
    for (const AcGePoint3d& p : {AcGePoint3d(2600000.5, 1200000.25, 400), AcGePoint3d(4, 0, 0),
                                 AcGePoint3d(4, 4, 1e-7), AcGePoint3d(0, 4, 0)})
        faces->appendVertex(new AcDbPolyFaceMeshVertex(p));
    // Corners are vertex numbers counted from 1, and a minus sign hides the edge that starts
    // there: here the one from vertex 2 to vertex 3. In the next face the 0 means no fourth
    // corner, which makes a triangle.
    faces->appendFaceRecord(new AcDbFaceRecord(1, -2, 3, 4));
    faces->appendFaceRecord(new AcDbFaceRecord(1, 3, 4, 0));
    AddEntity(faces, u"Vermessung");
    AcGePoint3dArray points;
    // Fills the grid of 2 by 3 row by row, with integer division giving the row: k = 4 becomes (1,
    // 1, 0.4). Six points are needed, as a save refuses a grid with fewer.
    for (int k = 0; k < 6; ++k)
        points.append(AcGePoint3d(k % 3, k / 3, 0.1 * k));
    auto* grid = new AcDbPolygonMesh(AcDb::kCubicSurfaceMesh, 2, 3, points, false, true);
    grid->setMSurfaceDensity(6);
    grid->setNSurfaceDensity(2);
    auto* fit = new AcDbPolygonMeshVertex(AcGePoint3d(0.5, 0.5, 0.5));
    fit->setVertexType(AcDb::k3dFitVertex);
    grid->appendVertex(fit);
    AddEntity(grid, u"0", u"Baum");

    // Extended data on entities of each way of writing: one in its own plane (whose plane
    // groups come before it), a lightweight polyline (after its vertices), a sequence (after
    // its head) and a reference.
    dbmodel::EnsureRegApp(db, u"OVRASCOPE");
    dbmodel::EnsureRegApp(db, u"Zweite");
    // No entity carries data of this application. It has to come back all the same, since FactsOf
    // lists the table of applications and not just those in use.
    dbmodel::EnsureRegApp(db, u"Unbenutzt");
    // Takes the first record of the block table as the model space, which relies on a new database
    // putting it there.
    const auto* model = dynamic_cast<const AcDbBlockTableRecord*>(db.objectAt(
        dynamic_cast<const AcDbSymbolTable*>(db.objectAt(db.blockTableId()))->recordIds().front()));
    for (const AcDbObjectId& id : model->entityIds()) {
        const auto* e = dynamic_cast<const AcDbEntity*>(db.objectAt(id));
        if (dynamic_cast<const AcDbText*>(e) || dynamic_cast<const AcDbPolyline*>(e) ||
            dynamic_cast<const AcDb3dPolyline*>(e) || dynamic_cast<const AcDbPolyFaceMesh*>(e) ||
            dynamic_cast<const AcDbBlockReference*>(e) || dynamic_cast<const AcDbCircle*>(e))
            GiveXData(id);
    }

    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, tree, AcDb::kForWrite), Acad::eOk);
    AcDbBlockTableRecord::PreviewIcon icon;
    // The bytes wrap at 256, so i = 37 gives 259 - 256 = 3. As 7 and 256 share no factor, the
    // first 256 steps hit each byte value once, zero included, and 300 bytes cover them all.
    for (int i = 0; i < 300; ++i)
        icon.append(static_cast<Adesk::UInt8>(i * 7));
    ASSERT_EQ(block->setPreviewIcon(icon), Acad::eOk);
    block->close();
}

class DxfRoundTrip : public ::testing::Test {
protected:
    // Runs after each test, also one that stopped at a failed assertion. Open objects are counted
    // while the drawing still exists; dropping it then keeps the next test from starting with this
    // one's drawing.
    void TearDown() override {
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
        hostcore::SetDrawing(nullptr);
    }

    // Saves the drawing, opens the file and hands its drawing over.
    std::unique_ptr<AcDbDatabase> SaveAndOpen(const AcDbDatabase& db, const std::string& name) {
        // A failed save is reported but does not stop here, so the read that follows may then fail
        // as well. The caller owns the returned database, which is moved out explicitly because a
        // member of a local is not moved by a plain return.
        const std::string path = dir.PathOf(name);
        std::string error;
        EXPECT_TRUE(cadsim::WriteDxfFile(db, path, error)) << error;
        cadsim::DxfDrawing drawing = cadsim::ReadDxfFile(path);
        // Nothing may have been passed over by the reader; otherwise a loss could look like a
        // faithful copy when both compared drawings came from files.
        EXPECT_TRUE(drawing.skipped.empty());
        return std::move(drawing.database);
    }

    TempDir dir;
};

TEST_F(DxfRoundTrip, TheHostsOwnDrawingComesBackWhateverTheLocale) {
    BuildDrawing();
    const Facts built = FactsOf(*hostcore::Drawing());
    // In force to the end of the test, so both saves and both reads run with a decimal comma. The
    // drawing is built and its facts are taken before that.
    ScopedCommaLocale comma;
    const std::unique_ptr<AcDbDatabase> once = SaveAndOpen(*hostcore::Drawing(), "once.dxf");
    // The second file is made from the reopened drawing and compared with the first result, which
    // shows changes that arise only when a drawing that was itself read is saved.
    const std::unique_ptr<AcDbDatabase> twice = SaveAndOpen(*once, "twice.dxf");
    const Facts first = FactsOf(*once);
    {
        SCOPED_TRACE("saved once");
        ExpectSameDrawing(built, first);
    }
    SCOPED_TRACE("saved twice");
    ExpectSameDrawing(first, FactsOf(*twice));
    // No name or text in the built drawing contains a comma, so one found in the file would come
    // from a number written in the locale's way.
    EXPECT_EQ(ReadText(dir.PathOf("once.dxf")).find(','), std::string::npos);
}

TEST_F(DxfRoundTrip, DrawingsWrittenByEzdxfComeBack) {
    for (const bool r12 : {false, true}) {
        SCOPED_TRACE(r12 ? "release 12, CRLF" : "release 2000");
        const std::string path = dir.PathOf(r12 ? "r12.dxf" : "r2000.dxf");
        // The same flag chooses the release and the line ends, so there are two combinations:
        // release 2000 with plain line feeds and release 12 with CRLF.
        const ProcessResult made = MakeEzdxfDrawing(path, r12, r12);
        ASSERT_EQ(made.status, 0) << made.err;
        cadsim::DxfDrawing opened = cadsim::ReadDxfFile(path);
        const std::unique_ptr<AcDbDatabase> again = SaveAndOpen(*opened.database, "again.dxf");
        ExpectSameDrawing(FactsOf(*opened.database), FactsOf(*again));
    }
}

// A drawing in a code page other than 1252 is saved in it: its names are the code page's bytes
// and ezdxf reads them as they were.
TEST_F(DxfRoundTrip, DrawingsComeBackInTheirCodePage) {
    const struct {
        const char* name;
        const char* codePage;
        std::vector<std::string> bytes; // the names in the code page
        std::vector<std::string> facts; // as ezdxf reads the saved file
    } cases[] = {
        {"cp1251",
         "ANSI_1251",
         {"\xD1\xEB\xEE\xE9", "\xD2\xE5\xEA\xF1\xF2"},
         {"codepage ANSI_1251\n", "layer Слой 2 ", "TEXT Слой BYLAYER"}},
        {"cp936",
         "ANSI_936",
         {"\xCD\xBC\xB2\xE3", "\xCA\xF7"},
         {"codepage ANSI_936\n", "layer 图层 2 ", "block 树\n",
          "TEXT 图层 BYLAYER -1 -1 1.0 中文文字 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.PathOf(std::string(c.name) + ".dxf");
        ASSERT_EQ(MakeEzdxfCase(c.name, path).status, 0);
        cadsim::DxfDrawing opened = cadsim::ReadDxfFile(path);
        EXPECT_EQ(opened.database->codePage(), c.codePage);
        const std::unique_ptr<AcDbDatabase> again = SaveAndOpen(*opened.database, "again.dxf");
        ExpectSameDrawing(FactsOf(*opened.database), FactsOf(*again));
        const std::string saved = ReadText(dir.PathOf("again.dxf"));
        // The line feeds on both sides make the name a whole line of the file. The bytes alone
        // could also turn up inside a longer value.
        for (const std::string& bytes : c.bytes)
            EXPECT_NE(saved.find("\n" + bytes + "\n"), std::string::npos) << bytes;
        // Every character in these drawings exists in its code page, so an escape would mean that
        // the writer fell back to one needlessly or used another page.
        EXPECT_EQ(saved.find("\\U+"), std::string::npos);
        const ProcessResult facts = EzdxfFacts(dir.PathOf("again.dxf"));
        ASSERT_EQ(facts.status, 0) << facts.err;
        for (const std::string& fact : c.facts)
            EXPECT_NE(facts.out.find(fact), std::string::npos) << fact << "\n" << facts.out;
    }
}

// Entity linetypes, line weights, true colours and linetype scales, text styles, alignments,
// width factors and generation flags, as ezdxf writes them, come back as ezdxf reads them.
TEST_F(DxfRoundTrip, ThePropertiesOfEntitiesAndTextsComeBack) {
    const std::string path = dir.PathOf("properties.dxf");
    ASSERT_EQ(MakeEzdxfCase("properties", path).status, 0);
    cadsim::DxfDrawing opened = cadsim::ReadDxfFile(path);
    std::string error;
    ASSERT_TRUE(cadsim::WriteDxfFile(*opened.database, dir.PathOf("saved.dxf"), error)) << error;
    const ProcessResult before = EzdxfFacts(path);
    const ProcessResult after = EzdxfFacts(dir.PathOf("saved.dxf"));
    ASSERT_EQ(before.status, 0) << before.err;
    ASSERT_EQ(after.status, 0) << after.err;
    // The styles and the entities (the layers' linetypes are spelled as the host spells them).
    const auto kept = [](const std::string& facts) {
        // Drops the lines that start with "layer " and keeps the rest in order; rfind with
        // position 0 tests for a prefix.
        std::istringstream in(facts);
        std::string lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("layer ", 0) != 0) lines += line + "\n";
        return lines;
    };
    EXPECT_EQ(kept(after.out), kept(before.out));
    // Comparing before with after would also succeed if both lacked these properties. These two
    // checks make sure the source file really has them; 1193046 is the true colour 0x123456.
    EXPECT_NE(before.out.find("TEXT 0 BYLAYER -1 -1 1.0 Ausgerichtet Schmal 3 0 0.8 2 9.0 2.0 0.0"),
              std::string::npos)
        << before.out;
    EXPECT_NE(before.out.find("LINE 0 DASHED 50 1193046 2.5"), std::string::npos);
}

// The host's own drawings are ANSI_1252: "ä" is a byte of it, "∑" an escape.
TEST_F(DxfRoundTrip, TheHostsOwnDrawingIsSavedInCodePage1252) {
    BuildDrawing();
    std::string error;
    ASSERT_TRUE(cadsim::WriteDxfFile(*hostcore::Drawing(), dir.PathOf("own.dxf"), error)) << error;
    const std::string saved = ReadText(dir.PathOf("own.dxf"));
    EXPECT_NE(saved.find("\n  3\nANSI_1252\n"), std::string::npos);
    EXPECT_NE(saved.find("\nGeb\xE4ude\n"), std::string::npos);
    // The literal is split because \xDF followed by "e" would be read as one longer hex number. In
    // the file the text's own backslash becomes \U+005C, so the "U+00E4" behind it stays plain
    // text, and the caret gets a blank so that "^J" is not a line feed.
    EXPECT_NE(saved.find("Stra\xDF"
                         "e \\U+005CU+00E4 \\U+2211 ^ J\n"),
              std::string::npos);
}

// Every handle of a saved file is its own and below $HANDSEED, the next free one, also beyond
// FFFF; ezdxf's audit finds nothing to repair (the objects have their owners).
TEST_F(DxfRoundTrip, HandlesAreUniqueAndTheSeedIsTheNextFreeOne) {
    // With 70000 more lines, each with its own handle, the handles must pass FFFF (65535) and take
    // five hex digits.
    for (const int lines : {0, 70000}) {
        SCOPED_TRACE(std::to_string(lines) + " more lines");
        BuildDrawing();
        for (int i = 0; i < lines; ++i)
            dbmodel::AddEntity(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)), u"0");
        const std::string path = dir.PathOf("handles.dxf");
        std::string error;
        ASSERT_TRUE(cadsim::WriteDxfFile(*hostcore::Drawing(), path, error)) << error;
        const std::string saved = ReadText(path);
        cadsim::DxfGroupReader groups(saved);
        std::set<unsigned long long> handles;
        unsigned long long seed = 0;
        bool nextIsSeed = false;
        for (cadsim::DxfGroup g; groups.Next(g);) {
            const auto hex = [&g] { return std::stoull(std::string(g.Word()), nullptr, 16); };
            // The header names a variable in group 9 and gives its value in the next group. That
            // value is taken as the seed and kept out of the set; otherwise the seed would count
            // as the largest handle and the check below would fail.
            if (nextIsSeed) {
                seed = hex();
            } else if (g.code == 5 || g.code == 105) {
                // Insertion reports false for a handle that is already there, and the message
                // gives the line of the second one. Group 105 is included because DIMSTYLE records
                // carry their handle there instead of in group 5.
                EXPECT_TRUE(handles.insert(hex()).second) << g.line;
            }
            nextIsSeed = g.Is(9, "$HANDSEED");
        }
        ASSERT_FALSE(handles.empty());
        // The set is ordered, so its last element is the largest handle. The assertion before it
        // is needed because an empty set has no last element.
        EXPECT_EQ(seed, *handles.rbegin() + 1);
        const ProcessResult audit = EzdxfAudit(path);
        EXPECT_EQ(audit.status, 0) << audit.out << audit.err;
        hostcore::SetDrawing(nullptr);
    }
}

// A number beyond the doubles, and a mesh whose vertices do not fill its grid or its faces,
// cannot be written as DXF: the save refuses the drawing and leaves the earlier file as it was.
TEST_F(DxfRoundTrip, ADrawingThatAFileCannotHoldIsNotSaved) {
    const std::string path = dir.WriteFile("earlier.dxf", "the earlier file\n");
    const std::string notFinite = "cannot write: the drawing holds a number that is not finite";
    const std::string mesh =
        "cannot write: the drawing holds a mesh whose vertices do not fill its grid or its faces";
    // The entities are made by functions so that each is created after its case's new drawing is
    // set. The rotation is finite in radians, but 1e308 times about 57.3 exceeds the largest
    // double, 1.8e308, and becomes infinite.
    const struct {
        const char* name;
        std::function<AcDbEntity*()> make;
        const std::string& error;
    } cases[] = {
        {"a point at infinity",
         [] { return new AcDbPoint(AcGePoint3d(std::numeric_limits<double>::infinity(), 0, 0)); },
         notFinite},
        {"a coordinate that is not a number",
         [] { return new AcDbLine(AcGePoint3d(), AcGePoint3d(0, std::nan(""), 0)); }, notFinite},
        // dxflib's conversion to degrees overflows.
        {"a rotation of 1e308 radians", [] { return new AcDbText(AcGePoint3d(), u"x", 1, 1e308); },
         notFinite},
        {"a grid short of a vertex",
         [] {
             // Five points where 2 by 3 needs six.
             AcGePoint3dArray points;
             for (int k = 0; k < 5; ++k)
                 points.append(AcGePoint3d(k, 0, 0));
             return new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, points);
         },
         mesh},
        {"a grid of no size", [] { return new AcDbPolygonMesh; }, mesh},
        {"a face naming a vertex the mesh lacks",
         [] {
             auto* faces = new AcDbPolyFaceMesh;
             faces->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d()));
             // The mesh has a single vertex, so corner 2 points past its end; the two zeros are
             // unused corners and not part of the fault.
             faces->appendFaceRecord(new AcDbFaceRecord(1, 2, 0, 0));
             return faces;
         },
         mesh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
        dbmodel::AddEntity(c.make(), u"0");
        std::string error;
        EXPECT_FALSE(cadsim::WriteDxfFile(*hostcore::Drawing(), path, error));
        EXPECT_EQ(error, c.error);
        // The cases share one path, so the earlier file must survive each refused save, not just
        // the first. A writer that emptied the file before finding the fault would fail here.
        EXPECT_EQ(ReadText(path), "the earlier file\n");
    }
}

TEST(DxfNumbers, RealsAreWrittenSoThatTheyReadBackToTheSameDouble) {
    // The list takes in the smallest and the largest positive double, a third, which has no finite
    // decimal form, and minus zero. The comparison below is exact, without a tolerance.
    for (const double value : {1.2345678901234567e-7, 0.1, 100.0, -0.0, 1e20, 2600000.123456789,
                               5e-324, 1.7976931348623157e308, -1.0 / 3.0}) {
        SCOPED_TRACE(value);
        const std::string text = cadsim::DxfReal(value);
        double back = 0.0;
        ASSERT_TRUE(cadsim::ParseDxfReal(text, back)) << text;
        EXPECT_EQ(back, value);
        // Needed beside the equality because -0.0 == 0.0 holds: a lost sign would otherwise go
        // unseen.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
        // A decimal point is required for whole values such as 100.0 and for 1e20 too, so that the
        // text reads as a real and not as an integer.
        EXPECT_NE(text.find('.'), std::string::npos) << text;
    }
}

TEST(DxfNumbers, OnlyWholeFiniteNumbersAreRead) {
    // Blanks around the number and a leading plus are accepted. A number followed by letters, an
    // overflow such as 1e999, a decimal comma and hexadecimal are refused, although common library
    // parsers would take part or all of several of these.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.5", true, 1.5},     {"  -2.5e3 ", true, -2500.0}, {"+4", true, 4.0},
                 {"1.5abc", false, 0.0}, {"xyz", false, 0.0},          {"1e999", false, 0.0},
                 {"nan", false, 0.0},    {"-inf", false, 0.0},         {"", false, 0.0},
                 {"1,5", false, 0.0},    {"0x10", false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0.0;
        EXPECT_EQ(cadsim::ParseDxfReal(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(DxfTexts, TextsOfEveryCodePageReadAsTheirCharacters) {
    // The lower-case name is meant: a page's name is matched whatever its case. DOS850 stands for
    // a page the host has no table for, where ASCII still reads but other bytes do not.
    const cadsim::DxfCodePage cp1251("ANSI_1251"), cp936("ansi_936"), cp932("ANSI_932"),
        unknown("DOS850");
    // Without a page, bytes that form UTF-8 are read as such (C3 A4 is "ä") and others as code
    // page 1252 (a lone E4 is "ä"). A caret pair flips bit 64 of its second character: A (65)
    // gives 1, J (74) gives 10, ? (63) gives 127; a caret and blank give a caret. Lower-case
    // letters and digits make no pair.
    const struct {
        const char* name;
        std::string file;
        const cadsim::DxfCodePage* page; // null: the rule of drawings without a code page
        std::u16string text;
    } cases[] = {
        {"ASCII", "Lageplan 1:500", nullptr, u"Lageplan 1:500"},
        {"UTF-8", "Geb\xC3\xA4ude \xE2\x88\x91", nullptr, u"Gebäude ∑"},
        {"code page 1252", "Geb\xE4ude \x80\x81", nullptr, u"Gebäude €\u0081"},
        {"escapes", "Geb\\U+00E4ude \\U+2211", nullptr, u"Gebäude ∑"},
        {"a backslash that is no escape", "C:\\U+00ZZ", nullptr, u"C:\\U+00ZZ"},
        {"caret pairs", "T^A^JX^?^ ", nullptr, u"T\x01\nX\x7F^"},
        {"a caret that is no pair", "x^2 ^a ^", nullptr, u"x^2 ^a ^"},
        {"code page 1251", "\xD1\xEB\xEE\xE9 \\U+00E4", &cp1251, u"Слой ä"},
        {"code page 936", "\xCD\xBC\xB2\xE3", &cp936, u"图层"},
        // The second byte of a double-byte character may be a backslash.
        {"code page 932 with a backslash as a second byte", "\x95\x5CU+0041", &cp932, u"表U+0041"},
        {"ASCII in a code page the host cannot decode", "Lageplan", &unknown, u"Lageplan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        EXPECT_TRUE(cadsim::DecodeDxfText(c.file, c.page, text));
        EXPECT_EQ(text, c.text);
    }
    const struct {
        const char* name;
        std::string file;
        const cadsim::DxfCodePage* page;
    } faults[] = {
        {"a lead byte without its second byte", "\xCD\xBC\xB2", &cp936},
        {"a byte beyond ASCII in a code page the host cannot decode", "Geb\x84ude", &unknown},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        // Filled beforehand so that the check can tell an emptied result from an untouched one. On
        // failure nothing is kept, not even the first character of the 936 case, whose two bytes
        // are complete.
        std::u16string text = u"kept?";
        EXPECT_FALSE(cadsim::DecodeDxfText(f.file, f.page, text));
        EXPECT_EQ(text, u"");
    }
}

// Written in the file's code page where it has the character and as \U+XXXX where it has not;
// line ends in caret form, so that the value stays on its line, and a caret followed by a
// blank, so that it never starts a caret pair.
TEST(DxfTexts, TextsAreWrittenInTheCodePageWhereItHasTheirCharacters) {
    const cadsim::DxfCodePage cp1252("ANSI_1252"), cp1251("ANSI_1251"), cp936("ANSI_936"),
        cp932("ANSI_932"), unknown("DOS850");
    // In code page 932 the second byte of a character may be 5C, a backslash, and is written as it
    // is; only a backslash of the text itself needs an escape. U+1F600 lies beyond 16 bits and
    // goes out as its surrogates: F600 splits into 3D and 200, giving D83D and DE00.
    const struct {
        std::u16string text;
        const cadsim::DxfCodePage* page;
        std::string file;
    } cases[] = {
        {u"Gebäude ∑\n\\U+0041 x^2", &cp1252, "Geb\xE4ude \\U+2211^J\\U+005CU+0041 x^ 2"},
        {u"€\u0081", &cp1252, "\x80\x81"},
        {u"Gebäude Слой", &cp1251, "Geb\\U+00E4ude \xD1\xEB\xEE\xE9"},
        {u"图层 ä", &cp936, "\xCD\xBC\xB2\xE3 \\U+00E4"},
        {u"表", &cp932, "\x95\x5C"},
        {u"Gebäude", &unknown, "Geb\\U+00E4ude"},
        {u"\U0001F600", &cp936, "\\U+D83D\\U+DE00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page->Name() + " " + c.file);
        EXPECT_EQ(cadsim::EncodeDxfText(c.text, *c.page), c.file);
        // The same table is run backwards, so the written form must not just match the expected
        // bytes but also decode to the text it came from.
        std::u16string back;
        EXPECT_TRUE(cadsim::DecodeDxfText(c.file, c.page, back));
        EXPECT_EQ(back, c.text);
    }
    // Encoded for page 1252 but decoded without naming a page, which is how a drawing lacking a
    // code page is read. The texts mix tabs, control characters and carets in places where a
    // missing blank would form a pair, also at the end of the text.
    for (const std::u16string text :
         {u"Gebäude ∑", u"\\U+0041 ok", u"tab\there", u"T\x01\x01REE", u"^A ^^ ^ ^", u"a^"})
        EXPECT_EQ(cadsim::DecodeDxfText(cadsim::EncodeDxfText(text, cp1252)), text);
}

TEST(DxfTexts, TextsAreDisplayedAsACadProgramShowsThem) {
    // The %% codes work in either case, and %%% gives one percent sign; unknown ones such as %%u
    // stay as typed. In \M+182A0 the first digit picks the code page and the four hex digits are
    // the character's bytes. An unknown digit, letters that are not hex or a text that ends too
    // soon leave the sequence unchanged.
    const struct {
        std::u16string text;
        std::u16string shown;
    } cases[] = {
        {u"%%c50 %%C50", u"Ø50 Ø50"},
        {u"90%%d %%D", u"90° °"},
        {u"%%p0.5 %%P", u"±0.5 ±"},
        {u"100%%% 5%", u"100% 5%"},
        {u"%%u %%x %% %", u"%%u %%x %% %"},
        {u"\\M+182A0 \\m+5D6D0", u"あ 中"},
        {u"\\M+9FFFF \\M+1XYZW \\M+1", u"\\M+9FFFF \\M+1XYZW \\M+1"},
        {u"Lageplan", u"Lageplan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hostcore::ToUtf8(c.text));
        EXPECT_EQ(cadsim::DisplayedDxfText(c.text), c.shown);
    }
}

} // namespace
