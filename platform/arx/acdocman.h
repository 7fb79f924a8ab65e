// Stand-in for the host's document manager: one document, the session's drawing, and the
// sending of text to its command line.
#pragma once

#include "adachar.h"
#include "dbmain.h"

class AcApDocument {
public:
    AcDbDatabase* database() const;
    // The drawing's file name, empty when it has none.
    const ACHAR* fileName() const;
};

class AcApDocManager {
public:
    // Null when there is no document.
    AcApDocument* curDocument() const;
    AcApDocument* mdiActiveDocument() const { return curDocument(); }
    // The document of a drawing; null for another one.
    AcApDocument* document(const AcDbDatabase* database) const;
    // Queues the text for the document's command line, served before the user's next line:
    // each line end ends one answer, and a text without a final line end is one answer too.
    // eInvalidInput for another document or a null text.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* document, const ACHAR* text,
                                          bool activate = true, bool wrapUpInactiveDoc = false,
                                          bool echoString = true);
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
