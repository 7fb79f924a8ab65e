#include "dbmodel.h"

#include "dbapserv.h"

#include <array>

namespace dbmodel {
namespace {

std::atomic<AcDbDatabase*> g_working{nullptr};
std::atomic<int> g_open{0};
std::array<std::atomic<bool>, static_cast<size_t>(Fault::Count)> g_faults{};

} // namespace

AcDbDatabase* WorkingDatabase() {
    return g_working;
}

void SetWorkingDatabase(AcDbDatabase* database) {
    g_working = database;
}

int OpenObjectCount() {
    return g_open;
}

void CountOpen(int delta) {
    g_open += delta;
}

std::atomic<bool>& FaultSwitch(Fault fault) {
    return g_faults[static_cast<size_t>(fault)];
}

} // namespace dbmodel

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
    if (dbmodel::IsFaultOn(dbmodel::Fault::NoDatabase)) return nullptr;
    return dbmodel::WorkingDatabase();
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}
