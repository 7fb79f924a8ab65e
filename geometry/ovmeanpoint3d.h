// OvMeanPoint3d: the running mean of points, updated one point at a time without keeping the
// points.
#pragma once

class OvMeanPoint3d {
public:
    // Mean (0, 0, 0), count 0.
    OvMeanPoint3d() = default;

    // The mean becomes (x, y, z) with count 0, so the next Add replaces it by the added point.
    void Set(double x, double y, double z);
    // Takes the point into the mean: mean = (n mean + p) / (n + 1), count n + 1.
    void Add(double x, double y, double z);
    // Takes the point out of the mean when more than one was added: mean = (n mean - p) /
    // (n - 1), count n - 1; otherwise mean (0, 0, 0) and count 0 whatever the point is.
    void Remove(double x, double y, double z);

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    int GetCount() const { return m_count; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    int m_count = 0;
};
