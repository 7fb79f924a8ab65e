// Extended data of one registered application on one host object: reading it, and appending a
// text to it (registering the application first when the object has none of it).
#pragma once

#include "dbmain.h"

class OvAcDbXData {
public:
    // The object stays the caller's; the application's name is kept cut to 149 characters
    // (empty for null).
    OvAcDbXData(AcDbObject* object, const ACHAR* applicationName);
    virtual ~OvAcDbXData();

    // The object's extended data of the application (a chain the caller releases with
    // acutRelRb); null without an object and when there is none.
    resbuf* GetXData() const;
    // Appends a 1000 record with the text (empty for null) to the application's data; an object
    // without data of it first gets a 1001 record of the application, which is registered. The
    // object must be open for write. False without an object, when the application could not be
    // registered (and is not registered already) and when the object refuses the data.
    bool SetString(const ACHAR* text);

private:
    bool IsRegistered() const;

    static constexpr size_t kNameSize = 150;
    AcDbObject* m_object;
    ACHAR m_application[kNameSize];
};
