// The drawing model's own state, which no host API function names: the working database (the
// drawing that entities outside a database refer to and that acdbHostApplicationServices
// gives), the counts of open objects, live iterators and live result buffers, the entity draws
// asked for, and the switches of the failures the model can show.
//
// The model does not own the working database: the host's session does (its core sets it
// here). A failure switch is read by the model's own calls; the host's core gives the switches
// their names, so that a script or a test switches them by name.
#pragma once

#include "adsdef.h"

#include <atomic>

class AcDbDatabase;

namespace dbmodel {

// The drawing the host works on; null when there is none.
AcDbDatabase* WorkingDatabase();
void SetWorkingDatabase(AcDbDatabase* database);

// Objects open now (every open counts until its close), over every database.
int OpenObjectCount();
void CountOpen(int delta);

// Iterators alive now (of symbol tables, blocks and vertices): every one made must be deleted.
int LiveIteratorCount();
void CountIterators(int delta);

// Result buffers of the host's C-style functions, as extended data and the host's faces hand
// them out: a new one is zeroed with its type set (a text type has no text yet); a chain is
// released with the texts of its records of a text type (RTSTR, group codes 0 to 9, 100, 102,
// 300 to 309, 1000 to 1009 but 1004), each of which was made by NewText. Null for no memory;
// releasing null does nothing. Live buffers are counted.
resbuf* NewResultBuffer(int type);
void ReleaseResultBuffers(resbuf* chain);
int LiveResultBufferCount();
// Counts result buffers of a kind of their own that a host face makes and frees (the second
// host's, with 8-bit texts), so that they are in the one count too.
void CountResultBuffers(int delta);
bool HoldsText(int type);
// A heap copy of the text (empty for null) that ReleaseResultBuffers frees; null for no memory.
ACHAR* NewText(const ACHAR* text);

// Entity draws asked for (AcDbEntity::draw), over every database.
int DrawCount();
void CountDraw();

// The failures of the drawing model: while a switch is on, the call it names fails as the
// host's would.
enum class Fault {
    NoDatabase,      // workingDatabase() is null
    NoBlockTable,    // getBlockTable fails
    NoModelSpace,    // the block table has no "*Model_Space" to open
    EntityOpen,      // opening an entity fails
    LayerOpen,       // opening a layer record fails
    NullLayerId,     // entities report a null layer id
    RefuseTransform, // entities refuse transformBy
    AppendFails,     // appendAcDbEntity fails
    AddRecordFails,  // adding a record to a symbol table fails
    NoIterator,      // tables, blocks and meshes make no iterator
    Count
};
std::atomic<bool>& FaultSwitch(Fault fault);
inline bool IsFaultOn(Fault fault) {
    return FaultSwitch(fault).load();
}

} // namespace dbmodel
