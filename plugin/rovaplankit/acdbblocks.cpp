#include "acdbblocks.h"

#include "acaderror.h"
#include "acdbconnector.h"
#include "acedads.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dibtools.h"

#include <string>

namespace {

// The block's record id in the database's block table; prints "Failed to get
// AcDbBlockTableRecord! %d" when it has none.
bool BlockId(AcDbDatabase* db, const ACHAR* name, AcDbObjectId& id) {
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        acedAlert(_T("Failed to get block table!"));
        return false;
    }
    const Acad::ErrorStatus es = table->getAt(name, id);
    table->close();
    if (es != Acad::eOk) acutPrintf(_T("Failed to get AcDbBlockTableRecord! %d"), es);
    return es == Acad::eOk;
}

// Each step that fails prints its status; the reference is deleted.
bool Refused(Acad::ErrorStatus es, AcDbBlockReference* reference) {
    if (es == Acad::eOk) return false;
    PrintAcadError(es, _T("InsertBlockReference"));
    delete reference;
    return true;
}

} // namespace

INT_PTR GetBlockNames(CStringArray& names) {
    AcDbConnector connector(true);
    AcDbDatabase* db = connector.GetDatabase();
    if (!db) return 0;
    connector.Disconnect();
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        acedAlert(_T("Failed to get block table!"));
        return 0;
    }
    AcDbSymbolTableIterator* it = nullptr;
    if (const Acad::ErrorStatus es = table->newIterator(it, true, true); es != Acad::eOk) {
        acutPrintf(_T("Failed to get pBlockTableIterator! %d"), es);
        table->close();
        return names.GetSize();
    }
    for (it->start(true, true); !it->done(); it->step(true, true)) {
        AcDbSymbolTableRecord* record = nullptr;
        if (const Acad::ErrorStatus es = it->getRecord(record, AcDb::kForRead); es != Acad::eOk) {
            acutPrintf(_T("Failed to get AcDbBlockTableRecord! %d"), es);
            continue;
        }
        const auto* block = dynamic_cast<const AcDbBlockTableRecord*>(record);
        if (block && !block->isLayout()) names.Add(block->name().c_str());
        record->close();
    }
    delete it;
    table->close();
    return names.GetSize();
}

int InsertBlockReference(const ACHAR* blockName, const AcGeMatrix3d& matrix,
                         const ACHAR* layerName) {
    AcDbConnector connector(true);
    AcDbObjectId block;
    if (!connector.IsConnected() || !BlockId(connector.GetDatabase(), blockName, block)) return 0;
    auto* reference = new AcDbBlockReference;
    if (Refused(reference->setBlockTableRecord(block), reference) ||
        Refused(reference->transformBy(matrix), reference) ||
        (layerName && *layerName && Refused(reference->setLayer(layerName), reference)) ||
        Refused(connector.GetModelSpace()->appendAcDbEntity(reference), reference))
        return 0;
    reference->close();
    return 1;
}

HBITMAP GetBlockPreviewBitmap(const ACHAR* blockName) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbBlockTableRecord* block = nullptr;
    const Acad::ErrorStatus es = table->getAt(blockName, block, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return nullptr;
    AcDbBlockTableRecord::PreviewIcon icon;
    if (block->hasPreviewIcon()) block->getPreviewIcon(icon);
    block->close();
    if (icon.isEmpty()) return nullptr;
    HGLOBAL dib = CopyDib(reinterpret_cast<const BITMAPINFOHEADER*>(icon.asArrayPtr()),
                          static_cast<size_t>(icon.length()));
    HBITMAP bitmap = DibToBitmap(dib, nullptr);
    if (dib) GlobalFree(dib);
    return bitmap;
}

void DumpModelSpace() {
    AcDbConnector connector(true);
    AcDbBlockTableRecord* modelSpace = connector.GetModelSpace();
    AcDbBlockTableRecordIterator* it = nullptr;
    if (!modelSpace || modelSpace->newIterator(it, true, true) != Acad::eOk) return;
    for (it->start(true, true); !it->done(); it->step(true, true)) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        AcDbHandle handle;
        entity->getAcDbHandle(handle);
        ACHAR text[32];
        handle.getIntoAsciiBuffer(text);
        const std::string narrow = entity->className();
        const std::u16string className(narrow.begin(), narrow.end());
        acutPrintf(_T("Object Id %lx, handle %s, class %-15s "), entity->objectId().asOldId(), text,
                   className.c_str());
        AcDbEntity* writer = nullptr;
        const Acad::ErrorStatus es =
            acdbOpenAcDbEntity(writer, entity->objectId(), AcDb::kForWrite);
        acutPrintf(_T("AcDb::kForWrite: %d\n"), es);
        if (writer) writer->close();
        entity->close();
    }
    delete it;
}
