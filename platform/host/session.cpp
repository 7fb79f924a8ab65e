#include "session.h"

#include "dbmodel.h"
#include "drawingtools.h"
#include "prompts.h"

namespace hostcore {
namespace {

std::unique_ptr<AcDbDatabase> g_drawing;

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
    return dbmodel::LiveResultBufferCount();
}

} // namespace hostcore
