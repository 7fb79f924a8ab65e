// Blocks of the host's working database: their names, a new reference of one in model space,
// a bitmap of a block's preview icon, and a diagnostic listing of model space.
//
// The connection failures are the connector's (acdbconnector.h): its alerts, then 0. Every
// record and entity opened is closed again, and every iterator deleted, before a function
// returns.
#pragma once

#include "afxcoll.h"
#include "dbsymtb.h"
#include "windows.h"

// Appends the names of the blocks that are not layouts and not erased, in the table's order, and
// returns the array's size; 0 when the connection fails. A record that cannot be opened prints
// "Failed to get AcDbBlockTableRecord! %d" with the status, an iterator that cannot be made
// "Failed to get pBlockTableIterator! %d".
INT_PTR GetBlockNames(CStringArray& names);
// Appends to model space a reference of the block (by name) transformed by the matrix, on the
// layer when a name is given: 1. 0 when the connection fails, when the block is missing ("Failed
// to get AcDbBlockTableRecord! %d" with the status), and when the reference refuses the block (a
// layout), the matrix (a non-uniform scale), the layer (one the drawing does not have) or model
// space refuses it (each printed by PrintAcadError with the context "InsertBlockReference"); the
// reference is then deleted.
int InsertBlockReference(const ACHAR* blockName, const AcGeMatrix3d& matrix,
                         const ACHAR* layerName);
// A bitmap of the block's preview icon (dibtools.h), which the caller deletes; null without a
// working database, for a block that is missing or has no icon, and for an icon that is no sound
// DIB.
HBITMAP GetBlockPreviewBitmap(const ACHAR* blockName);
// For each entity of model space the line "Object Id %lx, handle %s, class %-15s " and, from a
// second open of it for write, "AcDb::kForWrite: %d\n" with that open's status.
void DumpModelSpace();
