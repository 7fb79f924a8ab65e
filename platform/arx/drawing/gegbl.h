// Stand-in for the host's geometry globals: tolerances and the global context.
#pragma once

// Two tolerances: points closer than equalPoint are equal, vectors whose
// difference is shorter than equalVector are equal.
class AcGeTol {
public:
    AcGeTol() = default;
    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double value) { m_equalPoint = value; }
    void setEqualVector(double value) { m_equalVector = value; }

private:
    double m_equalPoint = 1e-10;
    double m_equalVector = 1e-12;
};

struct AcGeContext {
    // The host's global default tolerance.
    static AcGeTol gTol;
};
