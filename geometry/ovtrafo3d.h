// The 3D similarity transformation (rotation, shift and optionally a uniform scale) that
// carries the points of a source point list onto the points of the same number in a reference
// point list, fitted in closed form by least squares; and its residuals.
//
// A fitted transformation maps a source point x to V1 + s * R * (x - V2), with R a 3 x 3
// rotation, V1 and V2 the centres of the reference and the source points used and s the scale.
#pragma once

#include "ovmatrix.h"

class OvPointList;

// The fitted transformation.
class OvTrafo3dData {
public:
    OvTrafo3dData();

    OvMatrix R;  // rotation (orthonormal after a successful fit), all 0 at first
    OvVector V1; // centre of the reference points used
    OvVector V2; // centre of the source points used
    double s;    // scale
};

class OvTrafo3d : public virtual OvTrafo3dData {
public:
    // Flag bit of the points that carry residuals of this transformation.
    static constexpr unsigned ResidualFlag = 0x40;

    // Values of status.
    static constexpr int StatusOk = 0;
    static constexpr int StatusTooFewPoints = 1;
    static constexpr int StatusDegenerate = 4;

    OvTrafo3d();
    virtual ~OvTrafo3d();

    // Fits the transformation from source onto reference (both only read) by their identical
    // points: pairs of equal point number, the first reference point of a number being the
    // partner. True with StatusOk when it was computed; false with StatusTooFewPoints when
    // there are fewer than `minimum` (and at least 1) identical points, StatusDegenerate for a
    // degenerate configuration (points at one place or on one line, no real scale, no rotation). A
    // failed fit leaves R unchanged; V1, V2 and s may hold values of the failed attempt.
    bool Calc(OvPointList* reference, OvPointList* source, int minimum, bool fixedScale);

    // Applies the transformation to every source point and replaces the contents of result by
    // one point per number, in ascending order: the transformed source point (flag bit 0x40,
    // its residual against the reference point of that number in dx, dy, dz, the coordinates
    // the reference point knows taken from it), or a copy of the reference point for a number
    // that no source point has. Sets the mean errors and the residual count. The result may be
    // one of the input lists; its observers hear one change notice for the whole list. Always
    // true.
    bool CalcResiduals(OvPointList* result, OvPointList* source, OvPointList* reference);

    int status;        // result of the last computation, one of the Status values
    bool outlier[3];   // distance pairs of the local-system solution whose scale deviates too much
    int count;         // identical points used by the last Calc
    double meanErrorX; // root mean square of the residual components from CalcResiduals
    double meanErrorY;
    double meanErrorZ;
    int residualCount; // source points evaluated by CalcResiduals
};
