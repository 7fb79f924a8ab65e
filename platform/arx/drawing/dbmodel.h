// The drawing model's own state, which no host API function names: the working database (the
// drawing that entities outside a database refer to and that acdbHostApplicationServices
// gives), the count of open objects, and the switches of the failures the model can show.
//
// The model does not own the working database: the host's session does (its core sets it
// here). A failure switch is read by the model's own calls; the host's core gives the switches
// their names, so that a script or a test switches them by name.
#pragma once

#include <atomic>

class AcDbDatabase;

namespace dbmodel {

// The drawing the host works on; null when there is none.
AcDbDatabase* WorkingDatabase();
void SetWorkingDatabase(AcDbDatabase* database);

// Objects open now (every open counts until its close), over every database.
int OpenObjectCount();
void CountOpen(int delta);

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
    Count
};
std::atomic<bool>& FaultSwitch(Fault fault);
inline bool IsFaultOn(Fault fault) {
    return FaultSwitch(fault).load();
}

} // namespace dbmodel
