#include "ovpointrect.h"

#include "ovtrace.h"
#include "ovunits.h"

#include <algorithm>
#include <utility>

OvCoordinateRef& OvCoordinateRef::operator=(double value) {
    if (m_axis == X)
        m_point->SetX(value);
    else
        m_point->SetY(value);
    return *this;
}

OvPointRect::OvPointRect() : m_min(0, 0.0, 0.0, 0.0, 0), m_max(0, 0.0, 0.0, 0.0, 0) {}

OvPointRect::OvPointRect(double x1, double y1, double z1, double x2, double y2, double z2)
    : m_min(0, x1, y1, z1, 0), m_max(0, x2, y2, z2, 0) {}

OvPointRect::OvPointRect(double minX, double minY, double maxX, double maxY)
    : m_min(0, minX, minY, 0.0, 0), m_max(0, maxX, maxY, 0.0, 0) {
    Normalize();
}

OvPointRect::OvPointRect(const OvPoint& a, const OvPoint& b) : m_min(a), m_max(b) {
    Normalize();
}

OvPointRect::OvPointRect(const OvPointRect& other) : m_min(other.m_min), m_max(other.m_max) {}

OvPointRect& OvPointRect::operator=(const OvPointRect& other) {
    m_min = other.m_min;
    m_max = other.m_max;
    return *this;
}

OvPointRect::~OvPointRect() = default;

void OvPointRect::GetBounds(double& minX, double& minY, double& maxX, double& maxY) const {
    minX = GetMinX();
    minY = GetMinY();
    maxX = GetMaxX();
    maxY = GetMaxY();
}

void OvPointRect::GetCenter(OvPoint& center) const {
    center = m_min.MidPoint(m_max);
}

void OvPointRect::Set(double x1, double y1, double x2, double y2) {
    m_min.SetX(x1);
    m_min.SetY(y1);
    m_max.SetX(x2);
    m_max.SetY(y2);
    Normalize();
}

void OvPointRect::Normalize() {
    double minX = GetMinX(), maxX = GetMaxX(), minY = GetMinY(), maxY = GetMaxY();
    SwapIfGreater(minX, maxX);
    SwapIfGreater(minY, maxY);
    m_min.SetX(minX);
    m_max.SetX(maxX);
    m_min.SetY(minY);
    m_max.SetY(maxY);
}

void OvPointRect::OrderCorners() {
    if (GetMaxX() < GetMinX() || GetMaxY() < GetMinY()) {
        const OvPoint first(m_min);
        m_min = m_max;
        m_max = first;
    }
}

bool OvPointRect::Contains(const OvPoint& point) const {
    const double x = point.GetX(), y = point.GetY();
    return std::min(GetMinX(), GetMaxX()) <= x && x <= std::max(GetMinX(), GetMaxX()) &&
           std::min(GetMinY(), GetMaxY()) <= y && y <= std::max(GetMinY(), GetMaxY());
}

namespace {

// Whether [lo2, hi2] overlaps [lo1, hi1], ends included.
bool RangesOverlap(double lo1, double hi1, double lo2, double hi2) {
    return lo2 < lo1 ? hi2 >= lo1 : lo2 <= hi1;
}

} // namespace

bool OvPointRect::Overlaps(const OvPointRect& other) const {
    return RangesOverlap(GetMinX(), GetMaxX(), other.GetMinX(), other.GetMaxX()) &&
           RangesOverlap(GetMinY(), GetMaxY(), other.GetMinY(), other.GetMaxY());
}

void OvPointRect::Inflate(double d) {
    MinX() -= d;
    MinY() -= d;
    MaxX() += d;
    MaxY() += d;
}

void OvPointRect::Deflate(double d) {
    Inflate(-d);
}

bool OvPointRect::operator==(const OvPointRect& other) const {
    return GetMaxX() == other.GetMaxX() && GetMaxY() == other.GetMaxY() &&
           GetMinX() == other.GetMinX() && GetMinY() == other.GetMinY();
}

OvPointRect OvPointRect::operator+(const OvPointRect& other) const {
    return OvPointRect(GetMinX() + other.GetMinX(), GetMinY() + other.GetMinY(), 0.0,
                       GetMaxX() + other.GetMaxX(), GetMaxY() + other.GetMaxY(), 0.0);
}

OvPointRect OvPointRect::operator-(const OvPointRect& other) const {
    return OvPointRect(GetMinX() - other.GetMinX(), GetMinY() - other.GetMinY(), 0.0,
                       GetMaxX() - other.GetMaxX(), GetMaxY() - other.GetMaxY(), 0.0);
}

OvPointRect OvPointRect::Intersect(const OvPointRect& other) const {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    IntersectIntervals(minY, maxY, GetMinY(), GetMaxY(), other.GetMinY(), other.GetMaxY());
    IntersectIntervals(minX, maxX, GetMinX(), GetMaxX(), other.GetMinX(), other.GetMaxX());
    return OvPointRect(minX, minY, maxX, maxY);
}

OvPointRect OvPointRect::IntersectXUnionY(const OvPointRect& other) const {
    return OvPointRect(std::max(GetMinX(), other.GetMinX()), std::min(GetMinY(), other.GetMinY()),
                       0.0, std::min(GetMaxX(), other.GetMaxX()),
                       std::max(GetMaxY(), other.GetMaxY()), 0.0);
}

void OvPointRect::Print(const char* caption) const {
    if (caption) TraceOut("%s", caption);
    TraceOut("%.4f, %.4f, %.4f - %.4f, %.4f, %.4f", m_min.GetX(), m_min.GetY(), m_min.GetZ(),
             m_max.GetX(), m_max.GetY(), m_max.GetZ());
}

OvPointRect& ConvertLength(OvPointRect& rect, int from, int to) {
    ConvertLength(rect.MinCorner(), from, to);
    ConvertLength(rect.MaxCorner(), from, to);
    return rect;
}

void IntersectIntervals(double& lo, double& hi, double a1, double b1, double a2, double b2) {
    SwapIfGreater(a1, b1);
    SwapIfGreater(a2, b2);
    IntervalEnd ends[4] = {{IntervalEnd::FirstLow, a1},
                           {IntervalEnd::FirstHigh, b1},
                           {IntervalEnd::SecondLow, a2},
                           {IntervalEnd::SecondHigh, b2}};
    // Bubble sort: only a strictly smaller right neighbour moves, so equal values keep their
    // order.
    for (int pass = 3; pass > 0; --pass) {
        for (int k = 0; k < pass; ++k)
            SwapRecordsIfGreater(ends[k], ends[k + 1]);
    }
    if ((ends[1].tag & IntervalEnd::HighBit) && (ends[2].tag & IntervalEnd::LowBit)) {
        lo = hi = 0.0;
        return;
    }
    lo = ends[1].value;
    hi = ends[2].value;
}

bool SwapIfGreater(double& a, double& b) {
    if (!(b < a)) return false;
    std::swap(a, b);
    return true;
}

bool SwapRecordsIfGreater(IntervalEnd& e1, IntervalEnd& e2) {
    if (!(e1 > e2)) return false;
    std::swap(e1, e2);
    return true;
}
