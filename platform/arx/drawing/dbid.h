// Stand-in for the host's object ids and handles. An object id names one object of one
// database for the life of the session; a handle is the object's persistent number, shown in
// hexadecimal. Ids of erased objects stay valid.
#pragma once

#include "adachar.h"

#include <cstdint>
#include <string>

class AcDbDatabase;

class AcDbHandle {
public:
    AcDbHandle() = default;
    explicit AcDbHandle(uint64_t value) : m_value(value) {}
    bool isNull() const { return m_value == 0; }
    uint64_t value() const { return m_value; }
    // The upper-case hexadecimal text, "0" for the null handle; the buffer holds at least 17
    // characters.
    void getIntoAsciiBuffer(ACHAR* buffer) const;
    std::string text() const;
    bool operator==(const AcDbHandle&) const = default;

private:
    uint64_t m_value = 0;
};

class AcDbObjectId {
public:
    AcDbObjectId() = default;
    AcDbObjectId(AcDbDatabase* database, uint64_t index) : m_database(database), m_index(index) {}

    bool isNull() const { return m_database == nullptr; }
    AcDbDatabase* database() const { return m_database; }
    // A number unique within the session, 0 for the null id.
    uint64_t asOldId() const { return m_index; }
    bool operator==(const AcDbObjectId&) const = default;
    bool operator<(const AcDbObjectId& other) const { return m_index < other.m_index; }

    static const AcDbObjectId kNull;

private:
    AcDbDatabase* m_database = nullptr;
    uint64_t m_index = 0;
};
