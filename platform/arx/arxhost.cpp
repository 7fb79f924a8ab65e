#include "arxhost.h"

#include "dbapserv.h"

#include <array>
#include <atomic>
#include <cstring>

namespace arxhost {
namespace {

const char* const kFaultNames[] = {
    "no-database", "no-block-table", "no-model-space",   "entity-open",
    "layer-open",  "null-layer-id",  "refuse-transform", "append-fails",
    "trans-fails", "no-document",    "no-drawing-view",
};
static_assert(std::size(kFaultNames) == static_cast<size_t>(Fault::Count));

std::array<std::atomic<bool>, static_cast<size_t>(Fault::Count)> g_faults{};
std::atomic<int> g_open{0};
std::atomic<int> g_resultBuffers{0};
std::unique_ptr<AcDbDatabase> g_drawing;

} // namespace

const char* FaultName(Fault fault) {
    const auto i = static_cast<size_t>(fault);
    return i < std::size(kFaultNames) ? kFaultNames[i] : "";
}

bool FaultFromName(const std::string& name, Fault& fault) {
    for (size_t i = 0; i < std::size(kFaultNames); ++i) {
        if (name == kFaultNames[i]) {
            fault = static_cast<Fault>(i);
            return true;
        }
    }
    return false;
}

void SetFault(Fault fault, bool on) {
    g_faults[static_cast<size_t>(fault)] = on;
}

bool IsFaultOn(Fault fault) {
    return g_faults[static_cast<size_t>(fault)];
}

void ClearFaults() {
    for (auto& f : g_faults)
        f = false;
}

int OpenObjectCount() {
    return g_open;
}

int LiveResultBufferCount() {
    return g_resultBuffers;
}

void CountOpen(int delta) {
    g_open += delta;
}

void CountResultBuffers(int delta) {
    g_resultBuffers += delta;
}

AcDbDatabase* Drawing() {
    return g_drawing.get();
}

void SetDrawing(std::unique_ptr<AcDbDatabase> drawing) {
    g_drawing = std::move(drawing);
}

} // namespace arxhost

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
    if (arxhost::IsFaultOn(arxhost::Fault::NoDatabase)) return nullptr;
    return arxhost::Drawing();
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}
