/*
 * Reads and extends the extended data that one host object holds under one application name.
 * Construction copies the name, and lookup and registration both use that copy. An append fetches
 * the application's chain, or starts one, adds a record at its end and hands the whole chain back
 * to the object.
 */
#include "ovacdbxdata.h"

#include "acedads.h"
#include "acresbuf.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbsymtb.h"

OvAcDbXData::OvAcDbXData(AcDbObject* object, const ACHAR* applicationName) : m_object(object) {
    size_t n = 0;
    for (; applicationName && applicationName[n] && n + 1 < kNameSize; ++n)
        m_application[n] = applicationName[n];
    m_application[n] = 0;
}

OvAcDbXData::~OvAcDbXData() = default;

resbuf* OvAcDbXData::GetXData() const {
    return m_object ? m_object->xData(m_application) : nullptr;
}

// Needs a non-null object, which SetString checks first. An object not yet in a database is looked
// up in the working database.
bool OvAcDbXData::IsRegistered() const {
    AcDbDatabase* db = m_object->database() ? m_object->database()
                                            : acdbHostApplicationServices()->workingDatabase();
    AcDbRegAppTable* table = nullptr;
    if (!db || db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const bool registered = table->has(m_application);
    table->close();
    return registered;
}

bool OvAcDbXData::SetString(const ACHAR* text) {
    if (!m_object) return false;
    resbuf* chain = GetXData();
    if (!chain) {
        // The host also refuses a name registered before: that one is registered all the same.
        if (acdbRegApp(m_application) != RTNORM && !IsRegistered()) return false;
        chain = acutNewRb(1001);
        if (!chain) return false;
        chain->resval.rstring = acutNewString(m_application);
    }
    resbuf* value = acutNewRb(1000);
    if (value) value->resval.rstring = acutNewString(text);
    AcRbAppend(chain, value);
    const bool set = value && chain->resval.rstring && value->resval.rstring &&
                     m_object->setXData(chain) == Acad::eOk;
    // The object keeps its own copy of the data, so the chain is released whether or not it was
    // accepted.
    acutRelRb(chain);
    return set;
}
