#include "acdocman.h"

#include "arxface.h"
#include "hostwindows.h"
#include "session.h"

namespace {

AcApDocument g_document;

} // namespace

AcDbDatabase* AcApDocument::database() const {
    return hostcore::Drawing();
}

const ACHAR* AcApDocument::fileName() const {
    const ACHAR* name = nullptr;
    if (AcDbDatabase* db = database(); db && db->getFilename(name) == Acad::eOk) return name;
    return u"";
}

AcApDocument* AcApDocManager::curDocument() const {
    if (arxface::NoDocument() || !hostcore::Drawing()) return nullptr;
    return &g_document;
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* database) const {
    AcApDocument* current = curDocument();
    return current && database == current->database() ? current : nullptr;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* document, const ACHAR* text,
                                                      bool, bool, bool) {
    if (!document || document != curDocument() || !text) return Acad::eInvalidInput;
    hostcore::SendToCommandLine(text);
    return Acad::eOk;
}

AcApDocManager* acDocManagerPtr() {
    static AcApDocManager manager;
    return &manager;
}
