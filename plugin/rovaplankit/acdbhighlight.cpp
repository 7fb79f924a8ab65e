/*
 * Both free functions go through Change, which holds the entity open for read only during the
 * call. AcDbHighlight adds a flag, so that it takes off only a highlight it put on itself.
 */
#include "acdbhighlight.h"

#include "dbmain.h"

namespace {

bool Change(AcDbObjectId id, bool on) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    entity->draw();
    const bool changed = (on ? entity->highlight() : entity->unhighlight()) == Acad::eOk;
    entity->close();
    return changed;
}

} // namespace

bool AcDbHighlightEntity(AcDbObjectId entity) {
    return Change(entity, true);
}

bool AcDbUnhighlightEntity(AcDbObjectId entity) {
    return Change(entity, false);
}

AcDbHighlight::AcDbHighlight(AcDbObjectId entity) : m_entity(entity) {
    m_highlighted = AcDbHighlightEntity(m_entity);
}

AcDbHighlight::~AcDbHighlight() {
    Unhighlight();
}

void AcDbHighlight::Highlight() {
    if (!m_highlighted) m_highlighted = AcDbHighlightEntity(m_entity);
}

void AcDbHighlight::Unhighlight() {
    // The flag stays set when this fails, so a later call or the destructor tries again.
    if (m_highlighted && AcDbUnhighlightEntity(m_entity)) m_highlighted = false;
}
