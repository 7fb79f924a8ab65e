/*
 * Multiplies the mean by the count to recover the sum, then adds or subtracts a point and divides
 * by the new count.
 */
#include "ovmeanpoint3d.h"

void OvMeanPoint3d::Set(double x, double y, double z) {
    m_x = x;
    m_y = y;
    m_z = z;
    m_count = 0;
}

void OvMeanPoint3d::Add(double x, double y, double z) {
    const double n = m_count;
    m_x = (n * m_x + x) / (n + 1.0);
    m_y = (n * m_y + y) / (n + 1.0);
    m_z = (n * m_z + z) / (n + 1.0);
    ++m_count;
}

void OvMeanPoint3d::Remove(double x, double y, double z) {
    // With a count of 1 the divisor n - 1 below would be zero.
    if (m_count <= 1) {
        *this = OvMeanPoint3d();
        return;
    }
    const double n = m_count;
    m_x = (n * m_x - x) / (n - 1.0);
    m_y = (n * m_y - y) / (n - 1.0);
    m_z = (n * m_z - z) / (n - 1.0);
    --m_count;
}
