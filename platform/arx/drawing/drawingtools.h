// The host's own editing of a drawing, outside the open and close protocol of the modules:
// what its user does with the mouse and its tool palettes (layers, new entities), the
// listing of the drawing's entities, and the built-in sample drawing.
//
// Each function works on the drawing it is given, or, without one, on the working database
// (dbmodel.h; nothing happens without one), and leaves nothing open.
#pragma once

#include "dbents.h"
#include "dbsymtb.h"

#include <memory>
#include <string>
#include <vector>

namespace dbmodel {

// The record of that name, created when the table has none (a layer with colour 7 and
// "CONTINUOUS", a linetype without dashes, a block with the base point); null for an empty name.
AcDbObjectId EnsureLayer(AcDbDatabase& db, const std::u16string& name);
AcDbObjectId EnsureLinetype(AcDbDatabase& db, const std::u16string& name);
// A text style is created with the font "txt".
AcDbObjectId EnsureTextStyle(AcDbDatabase& db, const std::u16string& name);
// A registered application, for the extended data of the drawing's objects.
AcDbObjectId EnsureRegApp(AcDbDatabase& db, const std::u16string& name);
AcDbObjectId EnsureBlock(AcDbDatabase& db, const std::u16string& name,
                         const AcGePoint3d& origin = {});
// Appends a new entity at the end of a block of the drawing (a layout or a block definition) on
// a layer of the drawing; the drawing takes ownership. A null id, with the entity deleted, when
// the block cannot be opened for write or the layer is null.
AcDbObjectId AppendEntity(AcDbDatabase& db, AcDbEntity* entity, AcDbObjectId layer,
                          AcDbObjectId block);

enum class LayerChange { On, Off, Freeze, Thaw, Lock, Unlock };
// Creates the layer when needed, then changes its state; false when it cannot be opened.
bool ChangeLayer(AcDbDatabase& db, const std::u16string& name, LayerChange change);
// Appends a new entity to the block of that name (model space by default) on the layer
// (created when needed); the drawing takes ownership. Null id (the entity deleted) without
// such a block.
AcDbObjectId AddEntity(AcDbDatabase& db, AcDbEntity* entity, const std::u16string& layer,
                       const std::u16string& block = u"*Model_Space");
// Sets the erased flag of an entity.
bool EraseEntity(AcDbObjectId id);

// One line per entity that is not erased, in the order of the drawing's blocks and, within a
// block, of its entities: handle (hexadecimal), kind, owner block, layer, then each point as
// X,Y,Z in world coordinates with six decimals (a line's start then end, a circle's centre then
// r=RADIUS, an arc's centre, r=RADIUS, start and end point, a text's position and "TEXT", a
// block reference's insertion point and block=NAME, a polyface mesh's vertices and its faces as
// face=A,B,C,D (a negative number before an invisible edge), a polygon mesh's vertices (" fit"
// after one of a fitted surface), m=M n=N, "surface=TYPE density=MxN" for a fitted surface and
// "mclosed", "nclosed"), and no other number with six decimals.
std::vector<std::string> ListEntities(AcDbDatabase& db);

// The host program's sample drawing: the layers "0", "Vermessung", "Gebaeude", "Gefroren"
// (frozen), "Aus" (off) and "Gesperrt" (locked); model space with a point, lines, a polyline, a
// circle, an arc, a text and a block reference on the ordinary layers, one line on each of the
// three special layers and an erased line; a line and a text in paper space; the block "Baum"
// (a circle and two lines).
std::unique_ptr<AcDbDatabase> MakeSampleDrawing();

// The same on the working database: a null id, false or nothing without one.
AcDbObjectId EnsureLayer(const std::u16string& name);
bool ChangeLayer(const std::u16string& name, LayerChange change);
AcDbObjectId EnsureBlock(const std::u16string& name, const AcGePoint3d& origin = {});
AcDbObjectId AddEntity(AcDbEntity* entity, const std::u16string& layer,
                       const std::u16string& block = u"*Model_Space");
std::vector<std::string> ListEntities();

} // namespace dbmodel
