#include "session.h"

#include "dbmodel.h"
#include "dbsymtb.h"
#include "drawingtools.h"
#include "faults.h"
#include "prompts.h"
#include "view.h"

namespace hostcore {
namespace {

std::unique_ptr<AcDbDatabase> g_drawing;

} // namespace

AcDbDatabase* Drawing() {
    return g_drawing.get();
}

void SetDrawing(std::unique_ptr<AcDbDatabase> drawing) {
    ForgetLastPoint();
    ResetView();
    dbmodel::SetWorkingDatabase(drawing.get());
    g_drawing = std::move(drawing);
}

void InstallSampleDrawing() {
    SetDrawing(dbmodel::MakeSampleDrawing());
}

Registration RegisterApplication(const std::u16string& name) {
    AcDbDatabase* db = Drawing();
    if (!db || name.empty() || RegAppFails()) return Registration::Refused;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return Registration::Refused;
    Registration result = Registration::AlreadyRegistered;
    if (!table->has(name.c_str())) {
        auto* record = new AcDbRegAppTableRecord;
        result = record->setName(name.c_str()) == Acad::eOk && table->add(record) == Acad::eOk
                     ? Registration::Registered
                     : Registration::Refused;
        if (result == Registration::Registered)
            record->close();
        else
            delete record;
    }
    table->close();
    return result;
}

int LiveResultBufferCount() {
    return dbmodel::LiveResultBufferCount();
}

} // namespace hostcore
