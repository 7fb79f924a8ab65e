// The simulated host's own side of its API: what a CAD host does without being asked by a
// module, and the seams through which the host program and tests drive and observe it.
//
// - The session's drawing (the working database that acdbHostApplicationServices gives).
// - Counters of open objects and live result buffers, which must be 0 after every operation.
// - Fault switches, by name, for every failure a module handles: while a switch is on, the
//   host call it names fails as the host's would.
#pragma once

#include "dbmain.h"

#include <memory>
#include <string>

namespace arxhost {

enum class Fault {
    NoDatabase,      // workingDatabase() is null
    NoBlockTable,    // getBlockTable fails
    NoModelSpace,    // the block table has no "*Model_Space" to open
    EntityOpen,      // opening an entity fails
    LayerOpen,       // opening a layer record fails
    NullLayerId,     // entities report a null layer id
    RefuseTransform, // entities refuse transformBy
    AppendFails,     // appendAcDbEntity fails
    TransFails,      // acedTrans fails
    NoDocument,      // the document manager has no current document
    NoDrawingView,   // the host has no drawing view
    Count
};

// "no-database", "no-block-table", "no-model-space", "entity-open", "layer-open",
// "null-layer-id", "refuse-transform", "append-fails", "trans-fails", "no-document",
// "no-drawing-view".
const char* FaultName(Fault fault);
bool FaultFromName(const std::string& name, Fault& fault);
void SetFault(Fault fault, bool on);
bool IsFaultOn(Fault fault);
void ClearFaults();

// Objects open now (every open counts until its close), over every database.
int OpenObjectCount();
// Result buffers made by acutNewRb (or by the host for a module) and not yet released.
int LiveResultBufferCount();

// The session's drawing; the host owns it. Replacing it destroys the previous one.
AcDbDatabase* Drawing();
void SetDrawing(std::unique_ptr<AcDbDatabase> drawing);

// Used by the stand-in itself.
void CountOpen(int delta);
void CountResultBuffers(int delta);

} // namespace arxhost
