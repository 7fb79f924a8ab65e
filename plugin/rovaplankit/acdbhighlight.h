// Highlighting entities of the host's drawing: once, or for the lifetime of an object that takes
// the highlight off again. And the document lock of this build, which locks nothing.
#pragma once

#include "dbid.h"

// Opens the entity for read, has it drawn and highlights it (the whole entity), closes it; true
// when it could be opened and highlighted.
bool AcDbHighlightEntity(AcDbObjectId entity);
// The same taking the highlight off.
bool AcDbUnhighlightEntity(AcDbObjectId entity);

class AcDbHighlight {
public:
    // Highlights the entity and remembers whether that worked.
    explicit AcDbHighlight(AcDbObjectId entity);
    // Takes the highlight off when this object put it on.
    virtual ~AcDbHighlight();
    AcDbHighlight(const AcDbHighlight&) = delete;
    AcDbHighlight& operator=(const AcDbHighlight&) = delete;

    // Highlights it when this object has not; takes it off when it has (and knows it is off
    // when that worked).
    void Highlight();
    void Unhighlight();

private:
    AcDbObjectId m_entity;
    bool m_highlighted = false;
};

// The document lock as this build has it: it takes no lock, and a scope of it changes nothing.
class AcDocLockCurrentDocument {
public:
    AcDocLockCurrentDocument() = default;
    virtual ~AcDocLockCurrentDocument() = default;

private:
    int m_lock = 0;
};
