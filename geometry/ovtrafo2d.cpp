/*
 * Evaluates, inverts and writes one plane transformation held as a kind code and an array of 20
 * doubles. The kind decides what a slot means: a2 is the y shift of a Helmert, the y factor of x'
 * in an affine and the constant of the x' numerator in a projective map. Transform and GetMatrix
 * each spell out that layout, so a change to one must be matched in the other. Changing the kind
 * converts no parameters, and SetIdentity and SetFromMatrix touch at most a0 to a3.
 */
#include "ovtrafo2d.h"

#include "ovmatrix.h"
#include "ovwriter.h"

double Cube(double x) {
    return x * (x * x);
}

OvTrafo2d::OvTrafo2d() {
    Init();
}

OvTrafo2d::~OvTrafo2d() = default;

OvTrafo2d& OvTrafo2d::operator=(const OvTrafo2d& other) {
    m_kind = other.m_kind;
    m_a = other.m_a;
    return *this;
}

void OvTrafo2d::Init() {
    m_kind = eOvTrafoNone;
    m_a.fill(0.0);
}

const char* OvTrafo2d::GetKindName(int kind) {
    static const char* const kNames[] = {"None",      "Helmert",    "Affin",
                                         "Projektiv", "Polynomial", "Inv. Helmert"};
    return kind >= 0 && kind <= eOvTrafoInverseHelmert ? kNames[kind] : "?";
}

int OvTrafo2d::ParameterCountOf(int kind) {
    switch (kind) {
    case eOvTrafoHelmert:
        return 4;
    case eOvTrafoAffine:
        return 6;
    case eOvTrafoProjective:
        return 8;
    case eOvTrafoPolynomial:
        return 20;
    default:
        return 0;
    }
}

void OvTrafo2d::SetIdentity() {
    m_kind = eOvTrafoHelmert;
    m_a[0] = 0.0;
    m_a[1] = 1.0;
    m_a[2] = 0.0;
    m_a[3] = 0.0;
}

bool OvTrafo2d::Transform(double& x, double& y) const {
    const std::array<double, ParameterCount>& a = m_a;
    double px = 0.0, py = 0.0;
    switch (m_kind) {
    case eOvTrafoHelmert:
        px = a[0] + a[1] * x - a[3] * y;
        py = a[2] + a[3] * x + a[1] * y;
        break;
    case eOvTrafoAffine:
        px = a[0] + a[1] * x + a[2] * y;
        py = a[3] + a[4] * x + a[5] * y;
        break;
    case eOvTrafoProjective: {
        const double d = a[6] * x + a[7] * y + 1.0;
        px = (a[0] * x + a[1] * y + a[2]) / d;
        py = (a[3] * x + a[4] * y + a[5]) / d;
        break;
    }
    case eOvTrafoPolynomial: {
        const double t[10] = {1.0,   x,       y,         x * x,     x * y,
                              y * y, Cube(x), x * x * y, x * y * y, Cube(y)};
        for (int k = 0; k < 10; ++k) {
            px += a[k] * t[k];
            py += a[10 + k] * t[k];
        }
        break;
    }
    default:
        return false;
    }
    // The results are stored last because both formulas need the old x and the old y.
    x = px;
    y = py;
    return true;
}

// Takes off the shift, turns back and divides by the squared scale d. With a = (1, 2, -1, 3) the
// point (0, 4) gives d = 13, x = (12 - 2 + 3) / 13 = 1 and y = (8 + 3 + 2) / 13 = 1.
bool OvTrafo2d::InverseHelmert(double& x, double& y) const {
    const std::array<double, ParameterCount>& a = m_a;
    const double d = a[1] * a[1] + a[3] * a[3];
    if (d == 0.0) return false;
    const double px = (a[1] * x + a[3] * y - a[0] * a[1] - a[2] * a[3]) / d;
    const double py = (a[1] * y - a[3] * x + a[0] * a[3] - a[1] * a[2]) / d;
    x = px;
    y = py;
    return true;
}

void OvTrafo2d::GetMatrix(OvMatrix& m) const {
    if (m.GetRows() < 3 || m.GetCols() < 3) throw eOvMatrixIndex;
    const std::array<double, ParameterCount>& a = m_a;
    // The last element is fixed at 1.0, matching the constant 1 in the projective denominator.
    auto rows = [&m](double r11, double r12, double r13, double r21, double r22, double r23,
                     double r31, double r32) {
        const double values[3][3] = {{r11, r12, r13}, {r21, r22, r23}, {r31, r32, 1.0}};
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j)
                m[i][j] = values[i - 1][j - 1];
        }
    };
    switch (m_kind) {
    case eOvTrafoHelmert:
        rows(a[1], -a[3], a[0], a[3], a[1], a[2], 0.0, 0.0);
        break;
    case eOvTrafoAffine:
        rows(a[1], a[2], a[0], a[4], a[5], a[3], 0.0, 0.0);
        break;
    case eOvTrafoProjective:
        rows(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
    default:
        m.SetIdentity();
        break;
    }
}

void OvTrafo2d::SetFromMatrix(const OvMatrix& m, eOvTrafoKind kind) {
    if (kind == eOvTrafoHelmert) {
        // Checked before the first store, so a throw leaves parameters and kind as they were.
        if (m.GetRows() < 2 || m.GetCols() < 3) throw eOvMatrixIndex;
        m_a[1] = m[1][1];
        m_a[0] = m[1][3];
        m_a[3] = m[2][1];
        m_a[2] = m[2][3];
    }
    m_kind = kind;
}

std::ostream& OvTrafo2d::Write(std::ostream& out) const {
    const int count = ParameterCountOf(m_kind);
    // Tests just the parameters the kind uses, before any output, so a refused record leaves no
    // kind line behind.
    if (!ReadsBack(std::span<const double>(m_a.data(), static_cast<size_t>(count))))
        return RefuseRecord(out);
    const OvRecordNotation notation(out);
    out << Column4 << CNumber(static_cast<int>(m_kind)) << NewLine;
    for (int k = 0; k < count; ++k) {
        out << Column24 << CNumber(m_a[k]);
        // Counts of 4, 8 and 20 end with a line break; the six affine parameters leave their
        // second line open.
        if (k % 4 == 3) out << NewLine;
    }
    return out;
}
