// The small classes every list element and every callback of the core library
// is built from: the numbered, named OvObject, the link part OvBaseListnode,
// the list element base OvListnode, the member callback Link with its marker
// base LinkHdl, the flag word OvFlag, and the numeric helpers Sign and Square.
#pragma once

#include "ovstring.h"

#include <cstdint>
#include <iosfwd>

class OvReaderObject;

// A numbered, named object; for points the number is the point number.
class OvObject {
public:
    OvObject();
    OvObject(unsigned number, const String& name);
    OvObject(const OvObject& other);
    OvObject& operator=(const OvObject& other);
    virtual ~OvObject();

    // Compares this number with other's by asking other: 1 when this number is
    // larger, -1 when smaller, 0 when equal.
    virtual int Compare(const OvObject& other) const;
    // 1 when the number is smaller than key, 0 when equal, -1 when larger.
    virtual int CompareNumber(unsigned key) const;

    unsigned GetNumber() const { return m_number; }
    unsigned SetNumber(unsigned number) { return m_number = number; }
    const String& GetName() const { return m_name; }
    String& GetName() { return m_name; }
    void SetName(const String& name) { m_name = name; }

    // A blank, the number right-adjusted in 4 columns, a blank and the name in
    // double quotes, whatever the caller's stream flags. A name that would not
    // read back (ReadsBackQuoted) is not written and fails the stream.
    std::ostream& Write(std::ostream& out) const;
    // Reads the object back as Write wrote it, through the reader object of the
    // block being read (defined with the keyword reader). Returns 1.
    int Read(OvReaderObject& reader);

protected:
    uint32_t m_number;
    String m_name;
};

// The link part of an element of an intrusive list. Both links are null while
// the node is in no list; only the list sets them.
class OvBaseListnode {
public:
    OvBaseListnode() : m_prev(nullptr), m_next(nullptr) {}
    // Copies the links as they are; a list that links the copy in sets them anew.
    OvBaseListnode(const OvBaseListnode& other) = default;
    // Assignment never moves a node out of or within its list: the links stay.
    OvBaseListnode& operator=(const OvBaseListnode&) { return *this; }
    virtual ~OvBaseListnode();

    // Plain nodes have no order of their own: always 1.
    virtual int Compare(const OvBaseListnode& other) const;

    OvBaseListnode* GetPrev() const { return m_prev; }
    OvBaseListnode* GetNext() const { return m_next; }
    void SetPrev(OvBaseListnode* prev) { m_prev = prev; }
    void SetNext(OvBaseListnode* next) { m_next = next; }

private:
    OvBaseListnode* m_prev;
    OvBaseListnode* m_next;
};

// Marker base: a class derives from it to make its member functions callable
// through a Link.
class LinkHdl {};

// A member function of a LinkHdl-derived class taking one pointer and
// returning an int, e.g. static_cast<LinkFunc>(&MyClass::OnEvent).
typedef int (LinkHdl::*LinkFunc)(void* argument);

// A callback: a target object and one of its member functions. Either may be null.
class Link {
public:
    Link() : m_object(nullptr), m_func(nullptr) {}
    Link(LinkHdl* object, LinkFunc func) : m_object(object), m_func(func) {}
    Link(const Link& other) = default;
    Link& operator=(const Link& other) = default;
    virtual ~Link();

    // Calls the function on the object when both are set; otherwise returns 0.
    int Call(void* argument) const;

private:
    LinkHdl* m_object;
    LinkFunc m_func;
};

// The base of every list element: links, number and name. The list owns its
// nodes; a node is in at most one list.
class OvListnode : public OvBaseListnode, public OvObject, public LinkHdl {
public:
    OvListnode() = default;
    OvListnode(unsigned number, const String& name) : OvObject(number, name) {}
    OvListnode(const OvListnode& other) = default;
    // Assigns number and name only; the node keeps its place in its list.
    OvListnode& operator=(const OvListnode& other);
    // Does not unlink: the list unlinks a node before it deletes it.
    ~OvListnode() override;

    // By number, with the sign opposite to OvObject::Compare: 1 when this
    // number is smaller than other's, -1 when larger, 0 when equal. Lists of
    // plain nodes are therefore sorted by descending number.
    virtual int Compare(const OvListnode& other) const;
    using OvBaseListnode::Compare;
    using OvObject::Compare;
};

// A word of 32 flag bits, 0 after construction; derived classes give the bits
// their meaning.
class OvFlag {
public:
    OvFlag() : m_flags(0) {}

    uint32_t Get() const { return m_flags; }
    uint32_t Set(uint32_t mask) { return m_flags |= mask; }
    uint32_t Clear(uint32_t mask) { return m_flags &= ~mask; }
    uint32_t Toggle(uint32_t mask) { return m_flags ^= mask; }
    uint32_t Test(uint32_t mask) const { return m_flags & mask; }

private:
    uint32_t m_flags;
};

// -1 for x < 0, 1 for x > 0, 0 for zero (either sign) and for NaN.
int Sign(double x);
inline double Square(double x) {
    return x * x;
}
