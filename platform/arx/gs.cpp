// The graphics system of the first host's API over the core's view (view.h).
#include "acgs.h"

#include "arxface.h"
#include "view.h"

// Paired with the destructor, this keeps the count of live views, by which a view that was never
// deleted shows up.
AcGsView::AcGsView() {
    hostcore::CountViews(1);
}

AcGsView::~AcGsView() {
    hostcore::CountViews(-1);
}

void AcGsView::setView(const AcGePoint3d& position, const AcGePoint3d& target,
                       const AcGeVector3d& upVector, double fieldWidth, double fieldHeight) {
    m_position = position;
    m_target = target;
    m_up = upVector;
    m_width = fieldWidth;
    m_height = fieldHeight;
}

// The caller must delete the view. Null means that the host gives none.
AcGsView* AcGsManager::createView() {
    if (arxface::NoView()) return nullptr;
    return new AcGsView;
}

// One manager serves all callers and must not be deleted.
AcGsManager* acgsGetGsManager() {
    static AcGsManager manager;
    return &manager;
}

// On false the view keeps its former values.
bool acgsGetViewParameters(int viewportNumber, AcGsView* view) {
    hostcore::ViewParameters parameters;
    if (!view || !hostcore::ViewOf(viewportNumber, parameters)) return false;
    view->setView(parameters.position, parameters.target, parameters.up, parameters.fieldWidth,
                  parameters.fieldHeight);
    return true;
}
