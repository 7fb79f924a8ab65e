// Layers, linetypes and two system variables of the host's working database: the current
// layer's name, the text size, making a layer visible and editable, finding or creating a layer
// (the module's own two among them), and the names of the layers and linetypes.
//
// Every record and table opened is closed again before a function returns.
#pragma once

#include "dbsymtb.h"

#include "afxcoll.h"

// The current layer's name ("CLAYER") in a module-wide buffer that grows with the name and that
// each call overwrites; empty when the host gives none.
const ACHAR* GetCurrentLayerName();
// The text size ("TEXTSIZE"); 0.0 when the host gives none.
double GetTextSize();

// Opens the layer record for write, prints a failure with PrintAcadError (context
// "AcDbEnableAndSetLayerVisible") and returns it; an id of another record is eNotApplicable.
// Otherwise thaws, switches on and unlocks the layer; eOk.
Acad::ErrorStatus AcDbEnableAndSetLayerVisible(AcDbObjectId layerId);
// The id of the layer of that name in the database, created when it has none ("OVRASCOPE:
// Create Layer: %s\n" on the command line): thawed, on, unlocked, not frozen in new viewports,
// of the colour index and, when a linetype name is given that the database has, of that
// linetype. `id` receives the result too: null for a null or empty name, a null database, a
// layer table that cannot be opened for write and a record the table refuses (which is then
// deleted).
AcDbObjectId AcDbGetOrCreateLayer(AcDbObjectId& id, AcDbDatabase* database, const ACHAR* layerName,
                                  const ACHAR* linetypeName, int colorIndex);
// The layer "OVRASCOPE_OvRova" respectively "OVRASCOPE_10" (linetype "CONTINUOUS", colour 6) in
// the database, or with a null database in the working database through a connector made for
// the call (null when it does not connect).
AcDbObjectId CreateRovaLayer(AcDbObjectId& id, AcDbDatabase* database = nullptr);
AcDbObjectId CreateOvrascope10Layer(AcDbObjectId& id, AcDbDatabase* database = nullptr);

// Appends the names of the working database's layers (linetypes) that are not erased, in the
// table's order, and returns the array's size; 0 without a working database.
INT_PTR GetLayerNames(CStringArray& names);
INT_PTR GetLinetypeNames(CStringArray& names);
