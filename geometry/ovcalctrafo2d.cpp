#include "ovcalctrafo2d.h"

#include "ov3dmath.h"
#include "ovmatrix.h"
#include "ovplanereduction.h"
#include "ovpointindex.h"
#include "ovpointpairs.h"
#include "ovpointrect.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Parameters = std::array<double, OvTrafo2d::ParameterCount>;

// The two observations of one pair in reduced coordinates: the source point (u, v) and its
// partner (U, V). Each is the row of coefficients followed by the observed value.
using ObserveFunction = void (*)(double u, double v, double U, double V, OvVector& forX,
                                 OvVector& forY);
// The parameters of the record from the solution b (1-based) in reduced coordinates.
using ExpandFunction = void (*)(const OvVector& b, const OvPairReductions& r, Parameters& a);

// The cubic terms 1, x, y, x^2, x y, y^2, x^3, x^2 y, x y^2, y^3 as powers of x and y.
constexpr int kTermPowers[10][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1},
                                    {0, 2}, {3, 0}, {2, 1}, {1, 2}, {0, 3}};

int TermIndex(int px, int py) {
    for (int k = 0; k < 10; ++k) {
        if (kTermPowers[k][0] == px && kTermPowers[k][1] == py) return k;
    }
    return -1;
}

double Binomial(int n, int k) {
    static const double kRows[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    return kRows[n][k];
}

// The reference unit over the source unit: the factor, a power of two, by which a reduced
// linear coefficient turns into a plain one.
double UnitRatio(const OvPairReductions& r) {
    return std::ldexp(1.0, r.reference.exponent - r.source.exponent);
}

// Copies the two observations into the vectors.
template <int N>
void SetObservations(const double (&x)[N], const double (&y)[N], OvVector& forX, OvVector& forY) {
    for (int k = 1; k <= N; ++k) {
        forX[k] = x[k - 1];
        forY[k] = y[k - 1];
    }
}

// Helmert: X = a0 + a1 x - a3 y, Y = a2 + a3 x + a1 y; unknowns in the order a0, a2, a1, a3.
void ObserveHelmert(double u, double v, double U, double V, OvVector& forX, OvVector& forY) {
    const double x[] = {1, 0, u, -v, U}, y[] = {0, 1, v, u, V};
    SetObservations(x, y, forX, forY);
}

// Shift and linear part: X = CX + S (b0 + b1 (x - cx) / s ...), so the plain linear
// coefficients are the reduced ones times S / s and the shift takes up both centres.
void ExpandHelmert(const OvVector& b, const OvPairReductions& r, Parameters& a) {
    const double ratio = UnitRatio(r), unit = r.reference.Unit();
    const double cx = r.source.centreX, cy = r.source.centreY;
    a[1] = ratio * b[3];
    a[3] = ratio * b[4];
    a[0] = r.reference.centreX + unit * b[1] - (a[1] * cx - a[3] * cy);
    a[2] = r.reference.centreY + unit * b[2] - (a[3] * cx + a[1] * cy);
}

void ObserveAffine(double u, double v, double U, double V, OvVector& forX, OvVector& forY) {
    const double x[] = {1, u, v, 0, 0, 0, U}, y[] = {0, 0, 0, 1, u, v, V};
    SetObservations(x, y, forX, forY);
}

void ExpandAffine(const OvVector& b, const OvPairReductions& r, Parameters& a) {
    const double ratio = UnitRatio(r), unit = r.reference.Unit();
    const double cx = r.source.centreX, cy = r.source.centreY;
    for (int k : {1, 2, 4, 5})
        a[k] = ratio * b[k + 1];
    a[0] = r.reference.centreX + unit * b[1] - (a[1] * cx + a[2] * cy);
    a[3] = r.reference.centreY + unit * b[4] - (a[4] * cx + a[5] * cy);
}

// The linearised form X (a6 x + a7 y + 1) = a0 x + a1 y + a2, and likewise for Y.
void ObserveProjective(double u, double v, double U, double V, OvVector& forX, OvVector& forY) {
    const double x[] = {u, v, 1, 0, 0, 0, -u * U, -v * U, U};
    const double y[] = {0, 0, 0, u, v, 1, -u * V, -v * V, V};
    SetObservations(x, y, forX, forY);
}

// As homogeneous matrices: plain = (reference expansion) x reduced x (source reduction),
// scaled so that its last element is 1 again.
void ExpandProjective(const OvVector& b, const OvPairReductions& r, Parameters& a) {
    const double k = 1.0 / r.source.Unit(), unit = r.reference.Unit();
    const double cx = r.source.centreX, cy = r.source.centreY;
    const double CX = r.reference.centreX, CY = r.reference.centreY;
    const double reduced[3][3] = {{b[1], b[2], b[3]}, {b[4], b[5], b[6]}, {b[7], b[8], 1.0}};
    double h[3][3];
    for (int i = 0; i < 3; ++i) {
        h[i][0] = k * reduced[i][0];
        h[i][1] = k * reduced[i][1];
        h[i][2] = reduced[i][2] - (h[i][0] * cx + h[i][1] * cy);
    }
    for (int j = 0; j < 3; ++j) {
        h[0][j] = unit * h[0][j] + CX * h[2][j];
        h[1][j] = unit * h[1][j] + CY * h[2][j];
    }
    const double last = h[2][2];
    for (int i = 0; i < 8; ++i)
        a[i] = h[i / 3][i % 3] / last;
}

void ObservePolynomial(double u, double v, double U, double V, OvVector& forX, OvVector& forY) {
    forX.SetZero();
    forY.SetZero();
    for (int k = 0; k < 10; ++k) {
        const double t = Power(u, kTermPowers[k][0]) * Power(v, kTermPowers[k][1]);
        forX[1 + k] = t;
        forY[11 + k] = t;
    }
    forX[21] = U;
    forY[21] = V;
}

// Each reduced term (k (x - cx))^p (k (y - cy))^q expanded by the binomial theorem into the
// plain terms x^i y^j.
void ExpandPolynomialAxis(const OvVector& b, int first, const OvPairReductions& r, double centre,
                          double* a) {
    const double k = 1.0 / r.source.Unit(), unit = r.reference.Unit();
    const double cx = r.source.centreX, cy = r.source.centreY;
    double coefficients[10] = {};
    for (int term = 0; term < 10; ++term) {
        const int p = kTermPowers[term][0], q = kTermPowers[term][1];
        const double scaled = unit * Power(k, p + q) * b[first + term];
        for (int i = 0; i <= p; ++i) {
            for (int j = 0; j <= q; ++j) {
                coefficients[TermIndex(i, j)] += scaled * Binomial(p, i) * Power(-cx, p - i) *
                                                 Binomial(q, j) * Power(-cy, q - j);
            }
        }
    }
    coefficients[0] += centre;
    for (int term = 0; term < 10; ++term)
        a[term] = coefficients[term];
}

void ExpandPolynomial(const OvVector& b, const OvPairReductions& r, Parameters& a) {
    ExpandPolynomialAxis(b, 1, r, r.reference.centreX, a.data());
    ExpandPolynomialAxis(b, 11, r, r.reference.centreY, a.data() + 10);
}

// The augmented normal equations of n unknowns with the unit block set.
OvMatrix NormalEquations(int n) {
    OvMatrix normal(n + 1, 2 * n + 1);
    for (int i = 1; i <= n; ++i)
        normal[i][n + 1 + i] = 1.0;
    return normal;
}

// Solves the normal equations by CholeskySolve, then takes one step of iterative refinement,
// x += N^-1 (b - N x), with the inverse W^T W that the solution leaves in the unit block (W =
// R^-T); that step takes out most of the rounding of the factorisation. False when a pivot
// marks the equations as singular or a value is not finite.
bool SolveNormalEquations(OvMatrix& normal, OvVector& x) {
    const int n = x.GetDim();
    const OvMatrix original(normal);
    int status = OvSolveOk;
    normal.CholeskySolve(x, &status);
    if (status != OvSolveOk) return false;
    std::vector<double> residual(n + 1), w(n + 1);
    for (int i = 1; i <= n; ++i) {
        double sum = original[i][n + 1];
        for (int j = 1; j <= n; ++j)
            sum -= original[i][j] * x[j];
        residual[i] = sum;
    }
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= i; ++j)
            sum += normal[i][n + 1 + j] * residual[j];
        w[i] = sum;
    }
    for (int k = 1; k <= n; ++k) {
        double sum = 0.0;
        for (int i = k; i <= n; ++i)
            sum += normal[i][n + 1 + k] * w[i];
        x[k] += sum;
        if (!std::isfinite(x[k])) return false;
    }
    return true;
}

// A kind's fit: its unknowns, the identical points it needs at least, its observations and
// the expansion of its solution.
struct FitKind {
    int unknowns;
    int minimum;
    ObserveFunction observe;
    ExpandFunction expand;
};

// The kinds 1 to 4 in order.
const FitKind kFits[] = {
    {4, 2, ObserveHelmert, ExpandHelmert},
    {6, 3, ObserveAffine, ExpandAffine},
    {8, 4, ObserveProjective, ExpandProjective},
    {20, 10, ObservePolynomial, ExpandPolynomial},
};

} // namespace

OvCalcTrafo2D::OvCalcTrafo2D(OvPointList* reference)
    : m_reference(reference ? reference : &m_embedded), m_defaultSource(nullptr), m_worstPoint(0),
      m_rmsX(0.0), m_rmsY(0.0), m_scale(1.0) {}

OvCalcTrafo2D::~OvCalcTrafo2D() = default;

void OvCalcTrafo2D::SetPointList(OvPointList* reference) {
    m_reference = reference ? reference : &m_embedded;
}

void OvCalcTrafo2D::ResetStatistics() {
    m_rmsX = m_rmsY = 0.0;
    m_scale = 1.0;
}

bool OvCalcTrafo2D::Fit(eOvTrafoKind kind, OvPointList* source) {
    const FitKind& fit = kFits[kind - eOvTrafoHelmert];
    const std::vector<OvPointPair> pairs = PairIdenticalPoints(m_reference, source);
    if (static_cast<int>(pairs.size()) < fit.minimum) return false;

    const OvPairReductions reductions = ReductionsOf(pairs);
    const int n = fit.unknowns;
    OvMatrix normal = NormalEquations(n);
    OvVector forX(n + 1), forY(n + 1);
    for (const OvPointPair& pair : pairs) {
        fit.observe(reductions.source.ReduceX(pair.source->GetX()),
                    reductions.source.ReduceY(pair.source->GetY()),
                    reductions.reference.ReduceX(pair.reference->GetX()),
                    reductions.reference.ReduceY(pair.reference->GetY()), forX, forY);
        normal.AddObservation(forX);
        normal.AddObservation(forY);
    }
    OvVector solution(n);
    if (!SolveNormalEquations(normal, solution)) return false;

    Parameters a = m_a;
    fit.expand(solution, reductions, a);
    for (int k = 0; k < n; ++k) {
        if (!std::isfinite(a[k])) return false;
    }
    m_a = a;
    m_kind = kind;
    return true;
}

bool OvCalcTrafo2D::CalcHelmert(OvPointList& source) {
    if (!Fit(eOvTrafoHelmert, &source)) return false;
    m_scale = std::sqrt(m_a[3] * m_a[3] + m_a[1] * m_a[1]);
    if (!(m_scale > 0.0)) return false;
    m_scale = 1.0 / m_scale;
    return true;
}

bool OvCalcTrafo2D::CalcAffine(OvPointList& source) {
    return Fit(eOvTrafoAffine, &source);
}

bool OvCalcTrafo2D::CalcProjective(OvPointList& source) {
    return Fit(eOvTrafoProjective, &source);
}

bool OvCalcTrafo2D::CalcPolynomial(OvPointList* source) {
    OvPointList* list = SourceOrDefault(source);
    return list && Fit(eOvTrafoPolynomial, list);
}

bool OvCalcTrafo2D::CalcResiduals(OvPointList* source) {
    m_rmsX = m_rmsY = 0.0;
    m_worstPoint = 0;
    OvPointList* list = SourceOrDefault(source);
    if (!list) return false;

    const OvPointNumberIndex index(m_reference);
    double sumX = 0.0, sumY = 0.0, worst = 0.0;
    int count = 0;
    for (OvPoint* p = list->First(); p; p = list->Next(p)) {
        double x = p->GetX(), y = p->GetY();
        p->SetDx(0.0);
        p->SetDy(0.0);
        Transform(x, y);
        const OvPoint* partner = index.Find(p->GetNumber());
        if (!partner) continue;
        const double dx = x - partner->GetX(), dy = y - partner->GetY();
        p->SetDx(dx);
        p->SetDy(dy);
        if (dx * dx + dy * dy > worst) {
            worst = dx * dx + dy * dy;
            m_worstPoint = p->GetNumber();
        }
        sumX += dx * dx;
        sumY += dy * dy;
        p->Set(ResidualFlag);
        ++count;
    }
    if (count > 0) {
        m_rmsX = std::sqrt(sumX / count);
        m_rmsY = std::sqrt(sumY / count);
    }
    return true;
}

eOvTrafoKind OvCalcTrafo2D::KindByCount(OvPointList* list) const {
    const OvPointList* points = SourceOrDefault(list);
    const int count = points ? points->Count() : 0;
    if (count >= 10) return eOvTrafoPolynomial;
    if (count >= 4) return eOvTrafoProjective;
    if (count == 3) return eOvTrafoAffine;
    if (count == 2) return eOvTrafoHelmert;
    return eOvTrafoNone;
}

eOvTrafoKind OvCalcTrafo2D::KindByDistribution(const OvPointRect& rect, OvPointList* list) const {
    const eOvTrafoKind byCount = KindByCount(list);
    if (byCount == eOvTrafoNone || byCount == eOvTrafoHelmert || byCount == eOvTrafoAffine)
        return byCount;
    const OvPointList* points = SourceOrDefault(list);

    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    rect.GetBounds(x0, y0, x1, y1);
    const double w = x1 - x0, h = y1 - y0;
    // The central third, then the four quarters, each with its bit.
    const OvPointRect areas[5] = {
        OvPointRect(x0 + w / 3, y0 + h / 3, x1 - w / 3, y1 - h / 3),
        OvPointRect(x0 + w / 2, y0, x1, y0 + h / 2),
        OvPointRect(x0, y0 + h / 2, x0 + w / 2, y1),
        OvPointRect(x0 + w / 2, y0 + h / 2, x1, y1),
        OvPointRect(x0, y0, x0 + w / 2, y0 + h / 2),
    };
    constexpr unsigned kAllAreas = 31;
    unsigned covered = 0;
    int count = 0;
    for (const OvPoint* p = points->First(); p; p = points->Next(p), ++count) {
        for (int k = 0; k < 5; ++k) {
            if (areas[k].Contains(*p)) {
                covered |= 1u << k;
                break;
            }
        }
    }
    if (covered != kAllAreas) return eOvTrafoAffine;
    return count < 13 ? eOvTrafoProjective : eOvTrafoPolynomial;
}
