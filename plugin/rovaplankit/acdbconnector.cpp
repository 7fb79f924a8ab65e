/*
 * Holds the working database and its model-space record, open for write, between Connect and
 * Disconnect; the other methods work on these two pointers. When the block table or the record
 * cannot be opened, Connect goes back through Disconnect, so a half-made connection is not kept.
 * TransformDrawing makes a connector of its own, walks the model space and asks
 * AcDbIsFrozenOrInInvisibleLayer about an entity before handing it the matrix. The record is
 * closed when that connector goes out of scope.
 */
#include "acdbconnector.h"

#include "acdocman.h"
#include "acedads.h"
#include "acutads.h"
#include "dbapserv.h"
#include "ovtrace.h"

AcDbConnector::AcDbConnector(bool connect) {
    if (connect) Connect();
}

AcDbConnector::~AcDbConnector() {
    Disconnect();
}

int AcDbConnector::Connect() {
    m_database = acdbHostApplicationServices()->workingDatabase();
    if (!m_database) {
        acedAlert(_T("No database!"));
        return 0;
    }
    AcDbBlockTable* blockTable = nullptr;
    if (m_database->getBlockTable(blockTable, AcDb::kForRead) != Acad::eOk) {
        acedAlert(_T("Failed to get block table!"));
        Disconnect();
        return 0;
    }
    const Acad::ErrorStatus es =
        blockTable->getAt(ACDB_MODEL_SPACE, m_modelSpace, AcDb::kForWrite, false);
    // Closed before the result is looked at, so success and failure both release the table; the
    // record stays open on its own.
    blockTable->close();
    if (es != Acad::eOk) {
        // Nulled first so that Disconnect does not close a record that was not opened.
        m_modelSpace = nullptr;
        acutPrintf(_T("Failed to get block table record!"));
        Disconnect();
        return 0;
    }
    return 1;
}

void AcDbConnector::Disconnect() {
    m_database = nullptr;
    if (m_modelSpace) m_modelSpace->close();
    m_modelSpace = nullptr;
}

int AcDbConnector::Reconnect() {
    Disconnect();
    return Connect();
}

void AcDbConnector::GetCurrentLayerId(AcDbObjectId& id) const {
    id = m_database ? m_database->clayer() : AcDbObjectId();
}

int AcDbConnector::AppendToModelSpace(AcDbEntity* entity, AcDbObjectId& id, bool close) {
    id = AcDbObjectId();
    if (!IsConnected()) {
        acedAlert(_T("AcDbConnector not connected!"));
    } else if (m_modelSpace->appendAcDbEntity(id, entity) == Acad::eOk) {
        if (close) entity->close();
        return 1;
    } else {
        acedAlert(_T("AcDbConnector::AppendToModelSpace()\nFailed to append entity!"));
    }
    // Without close, a refused entity is left as it is and remains the caller's to dispose of.
    if (close && entity) {
        entity->erase();
        entity->close();
    }
    return 0;
}

int AcDbConnector::AppendToModelSpace(AcDbEntity* entity, bool close) {
    AcDbObjectId id;
    return AppendToModelSpace(entity, id, close);
}

const ACHAR* AcDbConnector::GetDatabaseFileName() const {
    if (!m_database) return nullptr;
    const ACHAR* name = nullptr;
    // The document is asked only when the database reports an error or a null name.
    if (m_database->getFilename(name) == Acad::eOk && name) return name;
    AcApDocument* document = acDocManagerPtr()->document(m_database);
    return document ? document->fileName() : nullptr;
}

bool AcDbIsFrozenOrInInvisibleLayer(const AcDbEntity* entity) {
    const AcDbObjectId layerId = entity->layerId();
    if (layerId.isNull()) {
        TraceOut("AcDbIsFrozenOrInInvisibleLayer: LayerId NULL");
        return false;
    }
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, layerId, AcDb::kForRead, false) != Acad::eOk) {
        TraceOut("AcDbIsFrozenOrInInvisibleLayer: acdbOpenAcDbObject failed");
        return false;
    }
    const auto* layer = dynamic_cast<const AcDbLayerTableRecord*>(object);
    // The cast gives null for a record that is not a layer, which counts as false. The flags are
    // read before the close because layer points to the open object.
    const bool leaveAlone = layer && (layer->isFrozen() || layer->isOff() || layer->isLocked());
    object->close();
    return leaveAlone;
}

void TransformDrawing(const AcGeMatrix3d& matrix) {
    acutPrintf(_T("\nZeichnung transformieren:"));
    AcDbConnector connector(true);
    int transformed = 0, refused = 0;
    if (AcDbBlockTableRecord* modelSpace = connector.GetModelSpace()) {
        AcDbBlockTableRecordIterator* it = nullptr;
        if (modelSpace->newIterator(it, true, true) == Acad::eOk) {
            // The flags make the walk run forward from the first entity and pass over erased ones.
            for (it->start(true, true); !it->done(); it->step(true, true)) {
                AcDbEntity* entity = nullptr;
                if (it->getEntity(entity, AcDb::kForWrite, false) != Acad::eOk || !entity)
                    continue; // an entity that cannot be opened is skipped
                // The conditional yields the counter itself: eOk raises transformed, another
                // status raises refused, and an entity on a layer left alone raises neither.
                if (!AcDbIsFrozenOrInInvisibleLayer(entity))
                    ++(entity->transformBy(matrix) == Acad::eOk ? transformed : refused);
                entity->close();
            }
            delete it;
        }
    }
    acutPrintf(_T("\n%d Zeichenelemente transformiert\n"), transformed);
    if (refused > 0) acutPrintf(_T("%d Zeichenelemente nicht transformiert\n"), refused);
}
