// The connection to the host's working database and its model space, the test whether an
// entity sits on a layer that must be left alone, and the transformation of the whole drawing.
//
// Failures are reported as the host reports them: alert boxes and command-line texts.
#pragma once

#include "dbsymtb.h"

class AcDbConnector {
public:
    // Both pointers null; connects at once when asked (GetModelSpace tells whether it worked).
    explicit AcDbConnector(bool connect = false);
    // Closes the model-space record when it is open.
    virtual ~AcDbConnector();
    AcDbConnector(const AcDbConnector&) = delete;
    AcDbConnector& operator=(const AcDbConnector&) = delete;

    // Finds the working database and opens "*Model_Space" for write: 1 on success, 0 (and
    // disconnected) after the alert "No database!", the alert "Failed to get block table!" or
    // the command-line text "Failed to get block table record!".
    int Connect();
    // Closes the model-space record; both pointers null.
    void Disconnect();
    int Reconnect();
    bool IsConnected() const { return m_database && m_modelSpace; }
    AcDbDatabase* GetDatabase() const { return m_database; }
    AcDbBlockTableRecord* GetModelSpace() const { return m_modelSpace; }
    // The current layer; the null id when not connected.
    void GetCurrentLayerId(AcDbObjectId& id) const;
    // Appends the entity to model space; closes it on success when asked. On failure (not
    // connected, the append refused) an alert is shown and, when asked to close, the entity is
    // erased and closed. 1 on success, 0 on failure; id is null unless it was appended.
    int AppendToModelSpace(AcDbEntity* entity, AcDbObjectId& id, bool close);
    int AppendToModelSpace(AcDbEntity* entity, bool close);
    // The connected drawing's file name, else the name its document reports; null when not
    // connected or there is no such document.
    const ACHAR* GetDatabaseFileName() const;

private:
    AcDbDatabase* m_database = nullptr;
    AcDbBlockTableRecord* m_modelSpace = nullptr;
};

// True when the entity's layer is frozen, off or locked. A null layer id or a layer record that
// cannot be opened is traced and counts as false, so such an entity is transformed.
bool AcDbIsFrozenOrInInvisibleLayer(const AcDbEntity* entity);

// Transforms every model-space entity that is not on a frozen, off or locked layer by the
// matrix and reports "\nZeichnung transformieren:" before and "\n%d Zeichenelemente
// transformiert\n" after (the number of entities that took the matrix, 0 when the connection
// failed), then, when some refused it, "%d Zeichenelemente nicht transformiert\n".
void TransformDrawing(const AcGeMatrix3d& matrix);
