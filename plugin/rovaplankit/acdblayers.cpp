/*
 * Reads and changes the layer settings of a drawing through short-lived opens of its tables and
 * records. The two functions for the module's own layers share GetOrCreateModuleLayer, which
 * settles on a database and passes it to AcDbGetOrCreateLayer; the two name lists share
 * RecordNames, which gets the table to open as a member pointer. The one state kept between calls
 * is the buffer behind GetCurrentLayerName, so a caller that needs the name for longer must copy
 * it.
 */
#include "acdblayers.h"

#include "acaderror.h"
#include "acdbconnector.h"
#include "acedads.h"
#include "acutads.h"
#include "dbapserv.h"

#include <string>

namespace {

std::u16string g_currentLayer;

AcDbObjectId GetOrCreateModuleLayer(AcDbObjectId& id, AcDbDatabase* database,
                                    const ACHAR* layerName) {
    if (database) return AcDbGetOrCreateLayer(id, database, layerName, _T("CONTINUOUS"), 6);
    // Connecting also opens the model space for write, until this function returns. A failed
    // Connect leaves the database null, so the test below covers all its failures.
    AcDbConnector connector(true);
    if (!connector.GetDatabase()) {
        id = AcDbObjectId();
        return id;
    }
    return AcDbGetOrCreateLayer(id, connector.GetDatabase(), layerName, _T("CONTINUOUS"), 6);
}

// The names of a table's records that are not erased, appended.
template <class Table>
INT_PTR RecordNames(CStringArray& names,
                    Acad::ErrorStatus (AcDbDatabase::*open)(Table*&, AcDb::OpenMode)) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return 0;
    Table* table = nullptr;
    // The array may already hold names from the caller; its size then comes back unchanged.
    if ((db->*open)(table, AcDb::kForRead) != Acad::eOk) return names.GetSize();
    AcDbSymbolTableIterator* it = nullptr;
    if (table->newIterator(it, true, true) == Acad::eOk) {
        for (it->start(true, true); !it->done(); it->step(true, true)) {
            AcDbSymbolTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const ACHAR* name = nullptr;
            // Added before the record is closed, because name points to text held by the record.
            if (record->getName(name) == Acad::eOk && name) names.Add(name);
            record->close();
        }
        delete it;
    }
    table->close();
    return names.GetSize();
}

} // namespace

const ACHAR* GetCurrentLayerName() {
    g_currentLayer.clear();
    resbuf value{};
    // The type is checked before the union is read, as rstring means something only for RTSTR.
    if (acedGetVar(_T("CLAYER"), &value) == RTNORM && value.restype == RTSTR &&
        value.resval.rstring) {
        // Copied first, since the host allocated the string and the next line frees it.
        g_currentLayer = value.resval.rstring;
        acutDelString(value.resval.rstring);
    }
    return g_currentLayer.c_str();
}

double GetTextSize() {
    resbuf value{};
    if (acedGetVar(_T("TEXTSIZE"), &value) != RTNORM || value.restype != RTREAL) return 0.0;
    return value.resval.rreal;
}

Acad::ErrorStatus AcDbEnableAndSetLayerVisible(AcDbObjectId layerId) {
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(layer, layerId, AcDb::kForWrite);
    PrintAcadError(es, _T("AcDbEnableAndSetLayerVisible"));
    if (es != Acad::eOk) return es;
    // Each property is set only when it differs, so a layer that is already usable is not
    // modified.
    if (layer->isFrozen()) layer->setIsFrozen(false);
    if (layer->isOff()) layer->setIsOff(false);
    if (layer->isLocked()) layer->setIsLocked(false);
    layer->close();
    return Acad::eOk;
}

AcDbObjectId AcDbGetOrCreateLayer(AcDbObjectId& id, AcDbDatabase* database, const ACHAR* layerName,
                                  const ACHAR* linetypeName, int colorIndex) {
    id = AcDbObjectId();
    if (!layerName || !*layerName || !database) return id;
    AcDbLayerTable* layers = nullptr;
    // Opened for write even for a mere lookup, because a new record may have to be added to the
    // same table.
    if (database->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) return id;
    // A layer that exists is returned as it stands: colour, linetype and a frozen or locked state
    // are not adjusted to the arguments.
    if (layers->getAt(layerName, id) == Acad::eOk) {
        layers->close();
        return id;
    }
    acutPrintf(_T("OVRASCOPE: Create Layer: %s\n"), layerName);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(layerName);
    layer->setIsFrozen(false);
    layer->setIsLocked(false);
    layer->setIsOff(false);
    layer->setVPDFLT(false);
    layer->setColorIndex(colorIndex);
    AcDbLinetypeTable* linetypes = nullptr;
    if (linetypeName && *linetypeName &&
        database->getLinetypeTable(linetypes, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId linetype;
        // A linetype the database does not have is no failure; the new layer keeps the one it was
        // made with.
        if (linetypes->getAt(linetypeName, linetype) == Acad::eOk)
            layer->setLinetypeObjectId(linetype);
        linetypes->close();
    }
    // Once added, the record belongs to the database and is only closed; a refused one still
    // belongs to this function and is deleted.
    if (layers->add(id, layer) == Acad::eOk) {
        layer->close();
    } else {
        delete layer;
        id = AcDbObjectId();
    }
    layers->close();
    return id;
}

AcDbObjectId CreateRovaLayer(AcDbObjectId& id, AcDbDatabase* database) {
    return GetOrCreateModuleLayer(id, database, _T("OVRASCOPE_OvRova"));
}

AcDbObjectId CreateOvrascope10Layer(AcDbObjectId& id, AcDbDatabase* database) {
    return GetOrCreateModuleLayer(id, database, _T("OVRASCOPE_10"));
}

INT_PTR GetLayerNames(CStringArray& names) {
    return RecordNames(names, &AcDbDatabase::getLayerTable);
}

INT_PTR GetLinetypeNames(CStringArray& names) {
    return RecordNames(names, &AcDbDatabase::getLinetypeTable);
}
