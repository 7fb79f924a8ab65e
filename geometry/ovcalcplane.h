// OvCalcPlane: fits a plane through the points of a point list, exactly through three points
// and by least squares through more; the coordinate planes; and the plane through two points
// perpendicular to a given plane.
//
// The least-squares fit is no orthogonal regression: it takes the coordinate along which the
// plane through the first three usable points has its largest normal component as dependent
// variable and fits it as a linear function of the other two (over the triangle of three
// corners of the points' bounding rectangle, whose heights solve 3 x 3 normal equations). The
// result is a unit normal n and D with n . p + D = 0. The normal's sign follows the order of
// the three points for a three-point fit; a least-squares normal points along the dependent
// axis.
//
// A fit writes each point's residual r (its signed distance from the plane) into its copy in
// `points` (redundancy 1 = r, dx, dy, dz = r n) and the caller's points of the same number get
// dx, dy, dz; `footPoints` holds the points moved onto the plane. A failed fit leaves the plane
// as it was and sets status 1 (a null or unreadable list, fewer than three points) or 2 (no
// three points that span a plane, or a plane that is no finite number: coordinates that are
// infinite or NaN, or so large that the products of the fit overflow).
#pragma once

#include "ovplane.h"
#include "ovpointfilter.h"
#include "ovpointlist.h"

#include <memory>

class OvCalcPlane {
public:
    static constexpr int StatusOk = 0;
    static constexpr int StatusTooFewPoints = 1;
    static constexpr int StatusNoPlane = 2;

    // Modes of the coordinate planes.
    static constexpr int ReferenceXY = 4;
    static constexpr int ReferenceYZ = 5;
    static constexpr int ReferenceXZ = 6;

    // The default plane, status 1, empty lists, no filter.
    OvCalcPlane();
    // Deletes the filter, then the lists with their points.
    virtual ~OvCalcPlane();
    OvCalcPlane(const OvCalcPlane&) = delete;
    OvCalcPlane& operator=(const OvCalcPlane&) = delete;

    // Deletes the previous filter and keeps the new one (null: every point takes part).
    void SetFilter(OvPointFilter* filter);
    OvPointFilter* GetFilter() const { return m_filter.get(); }

    // Fits the plane through the accepted points of the list. First clears dx, dy, dz of every
    // point of the list, accepted or not; on success copies the residuals into the points whose
    // number a fitted point has and tells the list's observers once that the whole list changed.
    // True with status 0; false for a null or unreadable list and for a failed fit.
    bool Calc(OvPointList* list);
    // The coordinate plane of the mode: XY normal (0, 0, 1), YZ (1, 0, 0), XZ (0, -1, 0), D 0;
    // another mode fails with status 1. The filter takes no part.
    bool SetReferencePlane(int mode);
    // The plane through p1 and p2 perpendicular to the given plane (through p1, p2 and p1 plus
    // the plane's normal as stored); false for a null plane. The filter takes no part.
    bool CalcPerpendicular(const OvPlane* given, const OvPoint& p1, const OvPoint& p2);
    // The same with the coordinate plane of the mode as the given plane.
    bool CalcPerpendicularToReference(int mode, const OvPoint& p1, const OvPoint& p2);

    // The steps of the fit. The matrices hold one point a column: X, Y, Z, then its residual.
    // Fits the list's points: the three-point plane, then for more points the least-squares
    // plane with residuals and foot points.
    bool Fit(OvPointList* list);
    // The plane through the first column, the first column that differs from it by at least
    // the geometric zero in some coordinate, and the next column after that which is neither
    // within the geometric zero of the first nor collinear with the two (|cos| > 0.9996).
    // False with status 2, and the plane unchanged, when there are no such three columns or
    // the plane through them is not finite.
    bool FitThreePoints(OvMatrix& points);
    // The least-squares plane, from the three-point plane's dominant axis; false when the points
    // do not spread over both other axes, do not determine the corner heights or give no finite
    // plane through the corners (the plane is then as the three-point fit left it).
    bool FitLeastSquares(OvMatrix& points);
    // The corners (min i, min j), (max i, min j), (min i, max j) of the points' bounding
    // rectangle in rows i and j (1 X, 2 Y, 3 Z): their i coordinates into A, their j
    // coordinates into B, and the current plane's height along the axis (0 X, 1 Y, 2 Z) at each
    // corner into H (H stays for another axis). A, B and H have dimension 3. Returns true.
    bool CornerPoints(int i, int j, const OvMatrix& points, int axis, OvVector& A, OvVector& B,
                      OvVector& H) const;
    // The axis (0 X, 1 Y, 2 Z) of the current normal's largest component; of equally large
    // ones the later axis.
    int DominantAxis() const;
    // Each column's signed distance from the plane into row 4; the root mean square of them (0
    // for no column).
    double CalcResiduals(OvMatrix& points) const;

    OvPlane plane;          // the result
    double rmsResidual;     // of the last least-squares fit
    int status;             // one of the Status values
    OvPointList footPoints; // the points of the last fit moved onto the plane
    double residualNorm;    // square root of the sum of the squared residuals
    OvPointList points;     // copies of the points that took part

private:
    // Calc with the filter set aside.
    bool CalcUnfiltered(OvPointList* list);

    std::unique_ptr<OvPointFilter> m_filter;
};
