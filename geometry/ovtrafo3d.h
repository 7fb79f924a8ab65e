// The 3D similarity transformation (rotation, shift and optionally a uniform scale) that
// carries the points of a source point list onto the points of the same number in a reference
// point list, fitted in closed form by least squares; and its residuals. It can also be set up
// from a local coordinate system defined by measured points (CalcFromThreePoints).
//
// A fitted transformation maps a source point x to V1 + s * R * (x - V2), with R a 3 x 3
// rotation, V1 and V2 the centres of the reference and the source points used and s the scale.
#pragma once

#include "ovmatrix.h"

class OvLokalSystem;
class OvPointList;

// The fitted transformation.
class OvTrafo3dData {
public:
    OvTrafo3dData();

    // The 4 x 4 matrix T(+V1) * S * T(-V2) of the transformation, T(v) the identity with v in
    // the fourth column and S the identity with s R in its upper-left 3 x 3 block, formed left
    // to right and assigned to result. Throws code 2 for vectors of fewer than 3 elements and
    // code 11 for a rotation of fewer than 3 rows.
    void GetMatrix4x4(OvMatrix& result) const;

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
    // CalcFromThreePoints: an axis point or the origin point is not in the list, or there is
    // neither a given scale nor a distance pair with both points in the list.
    static constexpr int StatusMissingPoints = 3;
    static constexpr int StatusDegenerate = 4;
    // CalcFromThreePoints: the scale is not positive and finite, the scale of a distance pair
    // deviates from their mean by more than the tolerance, or a pair's measured points coincide.
    static constexpr int StatusScale = 5;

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

    // Sets up the transformation from the local system that the record defines by points of
    // the list: measured points x map to O + s * R * (x - origin point), O being the record's
    // origin coordinates. The frame of the three axis points (FrameFromThreePoints) becomes the
    // local axes by the record's first axis and plane codes:
    //
    //   first axis  plane      u  v  w          u: from axis point 1 to axis point 2
    //   X           XY         X  Y  Z          v: towards axis point 3, perpendicular to u
    //   X           other      X  Z  -Y         w: u x v
    //   Y           XY         Y  X  -Z
    //   Y           other      Y  Z  X
    //   Z           XZ         Z  X  Y
    //   Z           other      Z  Y  -X
    //
    // A scale other than 0 is taken as given (the outlier flags stay); 0 takes the mean of the
    // ratios known / measured distance of the distance pairs with both points in the list, and
    // sets the outlier flag of each pair whose ratio deviates from the mean by more than
    // `tolerance` (relative) and of each pair whose two measured points coincide. V2 becomes
    // the mean of all points of the list.
    //
    // True on success, with status 0, or OvLokalSystem::StatusDistance when the record's
    // strict check found no distance pair (tolerated). False with the status of the record's
    // check (2, 3, 4), StatusMissingPoints, StatusDegenerate (a first axis code other than X,
    // Y, Z; axis points at one place or on one line, |cos| > 0.9996; a result that is not
    // finite, from infinite or NaN coordinates of the list's points or of the origin, or from
    // sums that overflow) or StatusScale. R, V1, V2 and s are left as they were, except after
    // StatusScale with a scale from the distances, when R and s hold the values of the failed
    // attempt. A null list finds no points.
    bool CalcFromThreePoints(const OvLokalSystem& system, OvPointList* list, double scale,
                             double tolerance);
    // The orthonormal frame of three points as the columns of a 3 x 3 result: u from p1
    // towards p2, v towards p3 perpendicular to u, w = u x v. Coincident or collinear points
    // give non-finite columns. eOvMatrixSetElemIndex when result has fewer than three rows.
    static void FrameFromThreePoints(const OvVector& p1, const OvVector& p2, const OvVector& p3,
                                     OvMatrix& result);
    // known / |a - b|; 1e-10 when a and b coincide exactly.
    static double ScaleRatio(const OvVector& a, const OvVector& b, double known);

    int status;        // result of the last computation, one of the Status values
    bool outlier[3];   // distance pairs of the local-system solution whose scale deviates too much
    int count;         // identical points used by the last Calc
    double meanErrorX; // root mean square of the residual components from CalcResiduals
    double meanErrorY;
    double meanErrorZ;
    int residualCount; // source points evaluated by CalcResiduals
};
