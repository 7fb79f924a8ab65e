// The bridge between the point record of the core library and the vectors of this library: the
// core knows OvVector only by name, so these members are defined here.
#include "ovmatrix.h"
#include "ovpoint.h"

OvVector OvPoint::GetVector() const {
    OvVector v(3);
    v[1] = GetX();
    v[2] = GetY();
    v[3] = GetZ();
    return v;
}

OvVector::OvVector(const OvPoint& point, int mode) {
    // Modes 0 and 1 put 0 or 1 in place of z, mode 3 appends a homogeneous 0; any other mode
    // than 0 to 2 gives four elements with the fourth left at 0.
    Allocate(mode >= 0 && mode <= 2 ? 3 : 4);
    m_data[0] = point.GetX();
    m_data[1] = point.GetY();
    m_data[2] = mode == 0 ? 0.0 : mode == 1 ? 1.0 : point.GetZ();
}
