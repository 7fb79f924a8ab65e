// OvPointFilter: the protocol of an object that decides which points of a list take part in an
// operation (the plane fit). It sees each point as its numbered, named part.
#pragma once

class OvObject;

class OvPointFilter {
public:
    virtual ~OvPointFilter() = default;
    // Non-zero to let the point take part.
    virtual int Accept(const OvObject& point) = 0;
};
