// The view of the host's current viewport: where the eye is, what it looks at, which way is up
// and how wide and high the field seen is (world coordinates).
#pragma once

#include "gemat3d.h"

// Fills each out pointer that is given from the current viewport's view (the first short value
// of acedVports); true. False, with nothing filled, when the graphics system makes no view, the
// host gives no viewport (an error or an empty chain) or no parameters for it. The view made and
// the chain are released in every case.
bool GetViewParameters(AcGePoint3d* position, AcGePoint3d* target, AcGeVector3d* upVector,
                       double* fieldWidth, double* fieldHeight);
