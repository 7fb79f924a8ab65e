// OvCalcTrafo2D: estimates the parameters of a 2D transformation (ovtrafo2d.h) by least squares
// from identical points, the points of a source list whose number the reference list also has
// (the first reference point of a number is the partner; see ovpointpairs.h). The source points
// give the coordinates before the transformation, the reference points those after it. It also
// chooses a kind from the number and the spread of the points, and computes the residuals of
// every source point with per-axis root-mean-square errors.
//
// The fits build their normal equations in reduced coordinates (ovplanereduction.h): each list's
// points relative to their centre, divided by a power of two. The parameters are expanded back
// into the plain parameters of the record, so a fitted transformation applies to the original
// coordinates. The projective fit minimises its linearised error in those reduced coordinates.
// At survey coordinates (millions of metres) the plain parameters of the richer kinds hold large
// terms that cancel where they are applied, so a record maps only as well as the rounding of its
// parameters allows: a Helmert or affine one to about 1e-9 m, a projective one to about
// eps |X| (1 + |a6 x| + |a7 y|) / |a6 x + a7 y + 1|, a polynomial one to about eps sum |a_k t_k|
// (millimetres to centimetres for a cubic fitted to points 100 m apart at 5e6 m).
//
// A fit fails, returning false and leaving the object as it was, when there are fewer
// identical points than the kind needs (points without a partner do not count), when the
// normal equations are singular or nearly so (a Cholesky pivot at most OvRelativePivotZero
// times its diagonal element), or when a parameter would not be finite. A Helmert fit that
// yields no rotation and no scale (a1 = a3 = 0, e.g. all reference points at one place) stores
// kind and parameters, sets the scale field to 0 and returns false.
#pragma once

#include "ovpointlist.h"
#include "ovtrafo2d.h"

class OvPointRect;

class OvCalcTrafo2D : public OvTrafo2d {
public:
    // Flag bit of the source points that carry residuals of a 2D fit.
    static constexpr unsigned ResidualFlag = 0x20;

    // Kind none, RMS 0, scale 1.0, no default source list; the reference list is the argument
    // or, when it is null, the embedded list.
    explicit OvCalcTrafo2D(OvPointList* reference = nullptr);
    ~OvCalcTrafo2D() override;
    // The reference list may be the embedded one, which a copy could not share.
    OvCalcTrafo2D(const OvCalcTrafo2D&) = delete;
    OvCalcTrafo2D& operator=(const OvCalcTrafo2D&) = delete;
    // Takes over a transformation's kind and parameters.
    using OvTrafo2d::operator=;

    // The reference list becomes the argument or, when it is null, the embedded list.
    void SetPointList(OvPointList* reference);
    // The list searched for the partners of the source points (never null).
    OvPointList* GetPointList() const { return m_reference; }
    // The list, owned by the object, that is the reference list when none is given.
    OvPointList& GetEmbeddedList() { return m_embedded; }
    // The list that KindByCount, KindByDistribution, CalcPolynomial and CalcResiduals use when
    // they receive a null list; null (none) until it is set. Not owned.
    void SetDefaultSourceList(OvPointList* source) { m_defaultSource = source; }
    OvPointList* GetDefaultSourceList() const { return m_defaultSource; }

    // RMS x and y 0.0, scale 1.0.
    void ResetStatistics();

    // The fits; true on success (see the file comment for the failures). On success the kind
    // and the kind's parameters are set; the parameters a kind does not use keep their values.
    // Helmert needs 2 identical points and stores 1 / sqrt(a1^2 + a3^2) as the scale; affine
    // needs 3, projective 4, the cubic polynomial 10. CalcPolynomial takes the default source
    // list for null and fails when there is none.
    bool CalcHelmert(OvPointList& source);
    bool CalcAffine(OvPointList& source);
    bool CalcProjective(OvPointList& source);
    bool CalcPolynomial(OvPointList* source);

    // For every source point (the default source list for null) in list order: dx and dy set
    // to 0, then, when the reference list has its number, dx = x' - X_ref and dy = y' - Y_ref of
    // the transformed point (a kind that applies to nothing leaves it as it is) and the flag bit
    // ResidualFlag set. RMS x and y become sqrt(sum dx^2 / count) and sqrt(sum dy^2 / count)
    // over the points with a partner (0 without any), the worst point the number of the point
    // with the largest dx^2 + dy^2 (the first of equal ones; 0 when no residual exceeds 0). The
    // points' X and Y stay. True; false, with RMS and worst point 0, when there is no list at
    // all.
    bool CalcResiduals(OvPointList* source);

    // The richest kind the number of points of the list (the default source list for null; no
    // list counts as empty) allows: none for 0 or 1 points, Helmert for 2, affine for 3,
    // projective for 4 to 9, polynomial for 10 or more.
    eOvTrafoKind KindByCount(OvPointList* list) const;
    // The kind the number and the spread of the points allow: below four points the kind by
    // count; otherwise projective (fewer than 13 points) or polynomial (13 or more) when the
    // points reach the central third of the rectangle and each of its four quarters, else
    // affine. A point counts for the first of these areas, in the order central third, quarter
    // at large x and small y, small x and large y, large x and large y, small x and small y,
    // that contains it (borders included).
    eOvTrafoKind KindByDistribution(const OvPointRect& rect, OvPointList* list) const;

    unsigned GetWorstPoint() const { return m_worstPoint; }
    double GetRmsX() const { return m_rmsX; }
    double GetRmsY() const { return m_rmsY; }
    double GetScale() const { return m_scale; }

private:
    // The least-squares fit of a kind from 1 to 4.
    bool Fit(eOvTrafoKind kind, OvPointList* source);
    OvPointList* SourceOrDefault(OvPointList* list) const { return list ? list : m_defaultSource; }

    OvPointList* m_reference;
    OvPointList* m_defaultSource;
    OvPointList m_embedded;
    unsigned m_worstPoint;
    double m_rmsX;
    double m_rmsY;
    double m_scale;
};
