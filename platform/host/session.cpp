#include "session.h"

#include "dbmodel.h"
#include "drawingtools.h"
#include "prompts.h"

#include <atomic>

namespace hostcore {
namespace {

std::unique_ptr<AcDbDatabase> g_drawing;
std::atomic<int> g_resultBuffers{0};

} // namespace

AcDbDatabase* Drawing() {
    return g_drawing.get();
}

void SetDrawing(std::unique_ptr<AcDbDatabase> drawing) {
    ForgetLastPoint();
    dbmodel::SetWorkingDatabase(drawing.get());
    g_drawing = std::move(drawing);
}

void InstallSampleDrawing() {
    SetDrawing(dbmodel::MakeSampleDrawing());
}

int LiveResultBufferCount() {
    return g_resultBuffers;
}

void CountResultBuffers(int delta) {
    g_resultBuffers += delta;
}

} // namespace hostcore
