#include "ovtrafo3d.h"

#include "ovpointindex.h"
#include "ovpointlist.h"
#include "ovpointpairs.h"
#include "ovtolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The scale iteration stops when a step is no larger than this.
constexpr double ScaleStopRule = 1e-10;
// A reduced coordinate whose magnitude is below this is replaced by it.
constexpr double ReducedElementFloor = 1e-10;
constexpr int MaxIterations = 200; // scale iterations after the first value
constexpr double OrthoTolerance = 1e-6;
constexpr int PolishSteps = 64;  // Newton steps below the stop rule, while they shrink
constexpr double MaxStep = 1e-3; // largest refinement of the rotation, rad

// The cofactor matrix of a 3 x 3 matrix: K(i, j) = (-1)^(i+j) * minor(i, j). With the rows
// and columns taken cyclically after i and j, the 2 x 2 determinant already carries the sign.
// Unlike d * inverse it stays exact for a singular matrix, which every coplanar point set
// gives.
OvMatrix CofactorMatrix(const OvMatrix& m) {
    OvMatrix k(3, 3);
    for (int i = 1; i <= 3; ++i) {
        const int i1 = i % 3 + 1, i2 = (i + 1) % 3 + 1;
        for (int j = 1; j <= 3; ++j) {
            const int j1 = j % 3 + 1, j2 = (j + 1) % 3 + 1;
            k[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    }
    return k;
}

// The determinant of a 3 x 3 matrix by elimination with partial pivoting. Equal to the rule of
// Sarrus in exact arithmetic, but its rounding error stays proportional to the size of the
// cofactors, whereas the six products of the rule of Sarrus leave an error of the size of the
// elements cubed: for a nearly singular matrix that error outweighs the determinant itself.
double Determinant(const OvMatrix& m) {
    double a[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            a[i][j] = m[i + 1][j + 1];
    }
    double det = 1.0;
    for (int k = 0; k < 3; ++k) {
        int pivot = k;
        for (int i = k + 1; i < 3; ++i) {
            if (std::fabs(a[i][k]) > std::fabs(a[pivot][k])) pivot = i;
        }
        if (a[pivot][k] == 0.0) return 0.0;
        if (pivot != k) {
            std::swap(a[pivot], a[k]);
            det = -det;
        }
        det *= a[k][k];
        for (int i = k + 1; i < 3; ++i) {
            const double f = a[i][k] / a[k][k];
            for (int j = k + 1; j < 3; ++j)
                a[i][j] -= f * a[k][j];
        }
    }
    return det;
}

// The scale for det M >= 0: the fixed point of s = sqrt(t + 2 sqrt(i2 + 2 d s)), started from
// s = 1. False when the invariants leave the roots without a real value or the iteration does
// not settle.
bool IterateScale(double t, double i2, double d, double& s) {
    s = 1.0;
    const double q = i2 + 2.0 * d;
    if (q < 0.0 || t + 2.0 * std::sqrt(q) < 0.0) return false;
    s = std::sqrt(t + 2.0 * std::sqrt(q));
    if (std::fabs(s - 1.0) <= ScaleStopRule) return true;
    for (int iteration = 1;; ++iteration) {
        const double previous = s;
        if (iteration > MaxIterations) return false;
        s = std::sqrt(t + 2.0 * std::sqrt(i2 + 2.0 * d * previous));
        if (std::fabs(s - previous) <= ScaleStopRule) return true;
    }
}

// The scale for det M < 0 (a mirrored configuration). The wanted value s1 + s2 - s3 (singular
// values of M) is then not always a fixed point of the iteration above, which takes the
// positive root of (s^2 - t)^2 / 4 = i2 + 2 d s. It is the largest root of the quartic
// (s^2 - t)^2 - 8 d s - 4 i2, whose roots are all real; Newton's method started above them all,
// at sqrt(3 t) >= s1 + s2 + s3, falls onto it monotonically. Same convergence rule as above.
//
// The next root lies only 2 (s2 - s3) below the wanted one. For a thin point set at a small
// scale that gap is far below the step of 1e-10 at which the rule stops, and the error left at
// the stop is then a sizeable part of s2, which the rotation formula divides by. So the steps
// go on as long as they still shrink, down to the rounding level (at most PolishSteps more).
double NewtonStep(double t, double i2, double d, double s) {
    const double e = s * s - t;
    const double slope = 4.0 * s * e - 8.0 * d;
    if (!(slope > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return (e * e - 8.0 * d * s - 4.0 * i2) / slope;
}

bool NewtonScale(double t, double i2, double d, double& s) {
    s = std::sqrt(3.0 * t);
    double step = 0.0;
    for (int iteration = 1;; ++iteration) {
        if (iteration > MaxIterations) return false;
        step = NewtonStep(t, i2, d, s);
        if (std::isnan(step)) return false;
        s -= step;
        if (std::fabs(step) <= ScaleStopRule) break;
    }
    for (int polish = 0; polish < PolishSteps; ++polish) {
        const double next = NewtonStep(t, i2, d, s);
        if (!(std::fabs(next) < std::fabs(step))) break;
        s -= next;
        step = next;
    }
    return true;
}

// A usable rotation: finite, orthonormal to OrthoTolerance and proper.
bool IsRotation(const OvMatrix& r) {
    if (!IsFinite(r)) return false;
    const OvMatrix rtr = r.Transpose() * r;
    double sum = 0.0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            sum += Square(rtr[i][j] - (i == j ? 1.0 : 0.0));
    }
    return std::sqrt(sum) <= OrthoTolerance && r.Sarrus() > 0.0;
}

// Orthonormalises R by two steps of R <- R (3 I - R^T R) / 2, which converge quadratically to
// the orthogonal factor of R's polar decomposition: from the 1e-6 that IsRotation admits down
// to the rounding level. A rotation stays as it is.
void Orthonormalise(OvMatrix& r) {
    for (int step = 0; step < 2; ++step) {
        OvMatrix c = r.Transpose() * r;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j)
                c[i][j] = ((i == j ? 3.0 : 0.0) - c[i][j]) / 2.0;
        }
        r = r * c;
    }
}

// One Newton step towards the proper rotation that maximises tr(R^T M), which is the
// least-squares rotation for d >= 0 and d < 0 alike. With E = R^T M and R <- R exp([w]x),
// tr(R^T M) = tr E + w . g - w^T H w / 2 + ... for g = vee(E - E^T) = (E32 - E23, E13 - E31,
// E21 - E12) and H = tr(E) I - (E + E^T) / 2, so the step solves H w = g. At the maximiser E is
// symmetric and the step is 0: it leaves an exact R as it is, and it takes out the error that
// the closed formula picks up from cancellation when the points lie nearly on a line (H then
// has the eigenvalues s1 + s2, s1 + s3 and s2 + s3, the last one small but positive).
// R must be orthonormal. A step that H does not determine well (H not positive definite, or a
// step above 1e-3 rad, where the closed formula is not close to the maximiser) is not taken.
void ProcrustesStep(OvMatrix& r, const OvMatrix& m) {
    const OvMatrix e = r.Transpose() * m;
    const double g[3] = {e[3][2] - e[2][3], e[1][3] - e[3][1], e[2][1] - e[1][2]};
    const double trace = e[1][1] + e[2][2] + e[3][3];
    OvMatrix h(3, 3);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            h[i][j] = (i == j ? trace : 0.0) - (e[i][j] + e[j][i]) / 2.0;
    }
    const double det = Determinant(h);
    if (!(det > 0.0) || !std::isfinite(det)) return;
    const OvMatrix adjugate = CofactorMatrix(h); // h is symmetric, so is its cofactor matrix
    double w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = (adjugate[i + 1][1] * g[0] + adjugate[i + 1][2] * g[1] + adjugate[i + 1][3] * g[2]) /
               det;
    }
    const double theta2 = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    if (!(theta2 <= MaxStep * MaxStep)) return;
    // exp([w]x) = I + f [w]x + q [w]x^2 (Rodrigues), f = sin(a) / a and q = (1 - cos(a)) / a^2
    // by their series, which the small angle a cuts off below the rounding level.
    const double f = 1.0 - theta2 / 6.0 * (1.0 - theta2 / 20.0);
    const double q = 0.5 - theta2 / 24.0 * (1.0 - theta2 / 30.0);
    OvMatrix x(3, 3);
    const double wx[3][3] = {{0.0, -w[2], w[1]}, {w[2], 0.0, -w[0]}, {-w[1], w[0], 0.0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double wx2 = w[i] * w[j] - (i == j ? theta2 : 0.0);
            x[i + 1][j + 1] = (i == j ? 1.0 : 0.0) + f * wx[i][j] + q * wx2;
        }
    }
    r = r * x;
}

// What the fit needs of the identical points reduced to their centres: with A the reduced
// source points and B their reduced reference partners as columns, the sum S of the squares of
// A's elements and the 3 x 3 product B A^T. Both are summed pair by pair in one pass over the
// coordinates, so that neither A and B nor A's transpose is ever formed.
struct ReducedPairs {
    double S;
    double BAt[3][3];
};

// A coordinate reduced to its centre; an element below the floor in magnitude becomes the floor.
double Reduced(double value, double centre) {
    const double reduced = value - centre;
    return std::fabs(reduced) < ReducedElementFloor ? ReducedElementFloor : reduced;
}

ReducedPairs Reduce(const std::vector<OvCoordinatePair>& pairs, const OvPairCentres& centres) {
    ReducedPairs reduced{0.0, {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}};
    double squares[3] = {0.0, 0.0, 0.0};
    for (const OvCoordinatePair& pair : pairs) {
        double a[3], b[3];
        for (int i = 0; i < 3; ++i) {
            a[i] = Reduced(pair.source[i], centres.source[i]);
            b[i] = Reduced(pair.reference[i], centres.reference[i]);
            squares[i] += a[i] * a[i];
        }
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                reduced.BAt[i][j] += b[i] * a[j];
        }
    }
    reduced.S = squares[0] + squares[1] + squares[2];
    return reduced;
}

// M = (1 / S) B A^T.
OvMatrix CrossProductMatrix(const ReducedPairs& reduced) {
    const double f = 1.0 / reduced.S;
    OvMatrix m(3, 3);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[i + 1][j + 1] = reduced.BAt[i][j] * f;
    }
    return m;
}

// The normalised cross-product matrix M of the reduced pairs and its invariants: d = det M,
// t = tr N and i2, the second invariant of N = M^T M, with K the cofactor matrix of M.
// Coplanar points make M singular and thin point sets nearly of rank 1, so each invariant is
// taken in a form that does not cancel: d by pivoted elimination, and i2 (the sum of the
// principal 2 x 2 minors of N) as the sum of the squared cofactors of M, which is the same
// number without subtracting products of the size of the largest singular value to the fourth.
struct Invariants {
    OvMatrix M;
    OvMatrix N;
    OvMatrix K;
    double d;
    double t;
    double i2;
};

Invariants InvariantsOf(const ReducedPairs& reduced) {
    Invariants inv{CrossProductMatrix(reduced), OvMatrix(3, 3), OvMatrix(3, 3), 0.0, 0.0, 0.0};
    inv.d = Determinant(inv.M);
    inv.N = inv.M.Transpose() * inv.M;
    inv.t = inv.N[1][1] + inv.N[2][2] + inv.N[3][3];
    inv.K = CofactorMatrix(inv.M);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            inv.i2 += Square(inv.K[i][j]);
    }
    return inv;
}

// The scale: the sum of the singular values of M, the smallest taken negative when d < 0.
bool ScaleOf(const Invariants& inv, double& s) {
    return inv.d >= 0.0 ? IterateScale(inv.t, inv.i2, inv.d, s)
                        : NewtonScale(inv.t, inv.i2, inv.d, s);
}

// The rotation in closed form from M, N = M^T M and the cofactors of M. In
// b = d / lambda - (lambda^2 - t) / 2, the half difference is the sum of the pairwise products
// of the singular values; the scale equation gives it as sqrt(i2 + 2 d lambda), which does not
// cancel (its sign is that of the difference). Points on one line (or nearly so) leave the
// rotation about that line undetermined; the formula then yields no rotation at all: false.
bool RotationOf(const Invariants& inv, double lambda, OvMatrix& rotation) {
    const double a = (lambda * lambda + inv.t) / 2.0;
    const double root = std::sqrt(std::max(0.0, inv.i2 + 2.0 * inv.d * lambda));
    const double b = inv.d / lambda - (lambda * lambda - inv.t >= 0.0 ? root : -root);
    OvMatrix I(3, 3);
    I.SetIdentity();
    rotation = (inv.M * (inv.N - I * a) - inv.K * lambda) / b;
    rotation /= lambda;
    return lambda > OvGeometricZero && IsRotation(rotation);
}

// For a thin point set the closed formula divides by a small product of singular values; what
// it leaves of rounding error is taken out by refining R towards the maximiser of tr(R^T M),
// which R is in exact arithmetic. False when the result is no rotation.
bool Refine(OvMatrix& rotation, const OvMatrix& M) {
    Orthonormalise(rotation);
    ProcrustesStep(rotation, M);
    Orthonormalise(rotation);
    return IsRotation(rotation);
}

} // namespace

OvTrafo3dData::OvTrafo3dData() : R(3, 3), V1(3), V2(3), s(1.0) {}

void OvTrafo3dData::GetMatrix4x4(OvMatrix& result) const {
    OvMatrix toReference(4, 4), rotation(4, 4), fromSource(4, 4);
    toReference.SetIdentity();
    rotation.SetIdentity();
    fromSource.SetIdentity();
    for (int i = 1; i <= 3; ++i) {
        toReference[i][4] = V1[i];
        fromSource[i][4] = -V2[i];
        for (int j = 1; j <= 3; ++j)
            rotation[i][j] = s * R[i][j];
    }
    result = toReference * rotation * fromSource;
}

OvTrafo3d::OvTrafo3d()
    : status(0), outlier{false, false, false}, count(0), meanErrorX(0.0), meanErrorY(0.0),
      meanErrorZ(0.0), residualCount(0) {}

OvTrafo3d::~OvTrafo3d() = default;

bool OvTrafo3d::Calc(OvPointList* reference, OvPointList* source, int minimum, bool fixedScale) {
    status = StatusTooFewPoints;
    count = 0;

    const std::vector<OvCoordinatePair> pairs = PairCoordinates(reference, source);
    count = static_cast<int>(pairs.size());
    if (count < minimum || count < 1) return false;

    const OvPairCentres centres = CentresOf(pairs);
    for (int i = 1; i <= 3; ++i) {
        V2[i] = centres.source[i - 1];
        V1[i] = centres.reference[i - 1];
    }
    const ReducedPairs reduced = Reduce(pairs, centres);
    status = StatusDegenerate;
    if (std::fabs(reduced.S) < OvGeometricZero) return false;

    const Invariants inv = InvariantsOf(reduced);
    if (!ScaleOf(inv, s)) return false;
    OvMatrix rotation(3, 3);
    if (!RotationOf(inv, s, rotation) || !Refine(rotation, inv.M)) return false;

    R = rotation;
    if (fixedScale) s = 1.0;
    status = StatusOk;
    return true;
}

bool OvTrafo3d::CalcResiduals(OvPointList* result, OvPointList* source, OvPointList* reference) {
    meanErrorX = meanErrorY = meanErrorZ = 0.0;
    residualCount = 0;

    // Everything is built in local lists and moved into the result at the end, so the result
    // may be one of the inputs.
    OvPointList references;
    if (reference) reference->CopyTo(&references);
    for (OvPoint* r = references.First(); r; r = references.Next(r)) {
        r->SetDeviations(0.0, 0.0, 0.0);
        r->Clear(ResidualFlag);
    }
    OvPointNumberIndex index(&references);

    OvPointList points;
    const OvMatrix W = R * s;
    double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
    for (OvPoint* p = source ? source->First() : nullptr; p; p = source->Next(p)) {
        OvVector y = V1 + W * (p->GetVector() - V2);
        double dx = 0.0, dy = 0.0, dz = 0.0;
        unsigned short mask = 0;
        if (const OvPoint* r = index.Find(p->GetNumber())) {
            dx = y[1] - r->GetX();
            dy = y[2] - r->GetY();
            dz = y[3] - r->GetZ();
            if (r->HasX()) y[1] = r->GetX();
            if (r->HasY()) y[2] = r->GetY();
            if (r->HasZ()) y[3] = r->GetZ();
            mask = r->GetMask();
        }
        OvPoint* point = new OvPoint(p->GetNumber(), y[1], y[2], y[3], mask);
        point->Set(ResidualFlag);
        point->SetDeviations(dx, dy, dz);
        points.AddTail(point);
        ++residualCount;
        sumX += dx * dx;
        sumY += dy * dy;
        sumZ += dz * dz;
    }
    const int divisor = residualCount > 0 ? residualCount : 1;
    meanErrorX = std::sqrt(sumX / divisor);
    meanErrorY = std::sqrt(sumY / divisor);
    meanErrorZ = std::sqrt(sumZ / divisor);

    // The reference points follow; sorting keeps the first point of every number, so a
    // transformed source point wins over the reference point of its number.
    references.MoveTo(&points);
    OvPointNumberIndex(&points).SortList();

    // One modification notice for the whole list: held back with everything else while the
    // result is suspended, the list delivers it as one {1, null} when it resumes.
    if (result) {
        result->SetNotify(false);
        result->DeleteAll();
        points.MoveTo(result);
        result->OnModify(nullptr, nullptr);
        result->SetNotify(true);
    }
    return true;
}
