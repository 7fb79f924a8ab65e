/*
 * Asks the host for the current viewport's number, has the graphics system fill a temporary view
 * for it and copies out the values wanted. The out pointers are written only after every step has
 * succeeded.
 */
#include "acdbview.h"

#include "acedads.h"
#include "acgs.h"
#include "acutads.h"

#include <memory>

namespace {

// The number of the current viewport, the first short value of the host's chain.
bool CurrentViewport(int& number) {
    resbuf* ports = nullptr;
    const bool given = acedVports(&ports) == RTNORM;
    const resbuf* first = ports;
    while (first && first->restype != RTSHORT)
        first = first->rbnext;
    if (given && first) number = first->resval.rint;
    // The chain is released on failure too, and only after the number has been copied from it.
    acutRelRb(ports);
    return given && first;
}

} // namespace

bool GetViewParameters(AcGePoint3d* position, AcGePoint3d* target, AcGeVector3d* upVector,
                       double* fieldWidth, double* fieldHeight) {
    AcGsManager* manager = acgsGetGsManager();
    const std::unique_ptr<AcGsView> view(manager ? manager->createView() : nullptr);
    int viewport = 0;
    // The order matters: the parameters can be asked for only with a view and a viewport number.
    if (!view || !CurrentViewport(viewport) || !acgsGetViewParameters(viewport, view.get()))
        return false;
    if (position) *position = view->position();
    if (target) *target = view->target();
    if (upVector) *upVector = view->upVector();
    if (fieldWidth) *fieldWidth = view->fieldWidth();
    if (fieldHeight) *fieldHeight = view->fieldHeight();
    return true;
}
