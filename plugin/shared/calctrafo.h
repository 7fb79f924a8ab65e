// The transformation that up to three point pairs define (a drawing point picked in the drawing
// and the coordinates it shall receive): none, a shift, the 2½D transformation (shift, rotation
// about the vertical through the first picked point, optional uniform scale) or the 3D
// similarity fitted to the three pairs and the midpoint of the first and the third, with its
// German description and its 4 x 4 matrix. The move-drawing dialog computes it from its
// controls after every change.
//
// A matrix that is returned is always usable: finite, with a scale that is not zero. Pairs
// that define nothing usable (a picked or target segment whose horizontal length is at most
// the geometric zero or 1e-12 of the largest coordinate, whichever is larger; a failed fit; a
// target that is not finite; an invalid target text) give "Berechnung der Transformation nicht
// möglich" (or the invalid target's message), the identity and OK disabled.
#pragma once

#include "afxstr.h"
#include "hostconnector.h"
#include "ovpoint.h"

// One row of the dialog.
struct TrafoPair {
    bool use = false;            // the row's check box
    bool hasValue = false;       // a point was picked for the row
    OvPoint picked;              // the picked point, in the coordinates the prompt gave
    OvPoint target;              // the target: the picked point where the text gives nothing
    bool targetRejected = false; // the target text holds a token that is not a number
};

struct TrafoResult {
    TrafoResult() { HostSetIdentity(matrix); }
    CString description;
    HostMatrix matrix; // the identity unless a transformation is defined
    bool okEnabled = false;
};

TrafoResult CalcTrafo(const TrafoPair pairs[3], bool scale);
