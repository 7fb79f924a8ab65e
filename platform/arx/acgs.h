// Stand-in for the host's graphics system as a module reaches it: the graphics-system manager,
// the views it makes, and the loading of a viewport's view parameters into a view. A view is
// the module's (it deletes it) and holds what it was last given: the eye's position, the target,
// the up vector and the field's width and height. The core counts the views alive (view.h).
#pragma once

#include "gemat3d.h"

class AcGsView {
public:
    AcGsView();
    virtual ~AcGsView();
    AcGsView(const AcGsView&) = delete;
    AcGsView& operator=(const AcGsView&) = delete;

    AcGePoint3d position() const { return m_position; }
    AcGePoint3d target() const { return m_target; }
    AcGeVector3d upVector() const { return m_up; }
    double fieldWidth() const { return m_width; }
    double fieldHeight() const { return m_height; }
    void setView(const AcGePoint3d& position, const AcGePoint3d& target,
                 const AcGeVector3d& upVector, double fieldWidth, double fieldHeight);

private:
    AcGePoint3d m_position{0.0, 0.0, 1.0};
    AcGePoint3d m_target;
    AcGeVector3d m_up{0.0, 1.0, 0.0};
    double m_width = 1.0;
    double m_height = 1.0;
};

class AcGsManager {
public:
    // A new view that the caller deletes; null while "no-view" is on.
    AcGsView* createView();
};

// The host's manager (never null).
AcGsManager* acgsGetGsManager();
// Loads the parameters of the viewport (its number as acedVports gives it) into the view;
// false, with the view unchanged, for a null view or a number that no viewport has.
bool acgsGetViewParameters(int viewportNumber, AcGsView* view);
