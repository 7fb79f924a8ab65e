#include "ovobject.h"
#include "ovwriter.h"

#include <ostream>

OvObject::OvObject() : m_number(0) {}

OvObject::OvObject(unsigned number, const String& name) : m_number(number), m_name(name) {}

OvObject::OvObject(const OvObject& other) : m_number(other.m_number), m_name(other.m_name) {}

OvObject& OvObject::operator=(const OvObject& other) {
    m_number = other.m_number;
    m_name = other.m_name;
    return *this;
}

OvObject::~OvObject() = default;

int OvObject::Compare(const OvObject& other) const {
    return other.CompareNumber(m_number);
}

int OvObject::CompareNumber(unsigned key) const {
    if (m_number < key) return 1;
    if (m_number == key) return 0;
    return -1;
}

std::ostream& OvObject::Write(std::ostream& out) const {
    if (!ReadsBackQuoted(m_name)) return RefuseRecord(out);
    const OvRecordNotation notation(out);
    return out << Column4 << CNumber(m_number) << ' ' << Quoted(m_name);
}

OvBaseListnode::~OvBaseListnode() = default;

int OvBaseListnode::Compare(const OvBaseListnode&) const {
    return 1;
}

Link::~Link() = default;

int Link::Call(void* argument) const {
    if (!m_object || !m_func) return 0;
    return (m_object->*m_func)(argument);
}

OvListnode& OvListnode::operator=(const OvListnode& other) {
    OvObject::operator=(other);
    return *this;
}

OvListnode::~OvListnode() = default;

int OvListnode::Compare(const OvListnode& other) const {
    if (m_number < other.m_number) return 1;
    if (m_number > other.m_number) return -1;
    return 0;
}

int Sign(double x) {
    if (x < 0) return -1;
    if (x > 0) return 1;
    return 0;
}
