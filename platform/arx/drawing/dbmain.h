// Stand-in for the host's database objects: the database of one drawing, its objects and
// entities, and the open and close protocol every access goes through.
//
// The protocol is enforced as the host enforces it: an object is opened through its id for
// read (any number of readers) or for write (one writer, and only while nobody else has it
// open), erased objects are refused unless asked for, and every successful open is balanced
// by one close(). Opening returns the database's own object; the database owns every
// object that was appended to it. The model counts open objects (dbmodel.h), so a test can
// check that every operation closed what it opened.
//
// Not here: undo, notifications, object reactors, proxies, deep cloning, filers.
#pragma once

#include "acadstrc.h"
#include "acdb.h"
#include "adachar.h"
#include "dbid.h"
#include "gemat3d.h"

#include <memory>
#include <string>
#include <vector>

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbBlockTableRecord;

class AcDbObject {
public:
    AcDbObject() = default;
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;
    virtual ~AcDbObject();

    AcDbObjectId objectId() const { return m_id; }
    AcDbObjectId ownerId() const { return m_owner; }
    AcDbDatabase* database() const { return m_id.database(); }
    AcDbHandle objectHandle() const { return m_handle; }
    void getAcDbHandle(AcDbHandle& handle) const { handle = m_handle; }

    bool isErased() const { return m_erased; }
    bool isReadEnabled() const { return m_readers > 0 || m_writer; }
    bool isWriteEnabled() const { return m_writer; }
    // Sets or clears the erased flag; the object must be open for write.
    Acad::ErrorStatus erase(bool erasing = true);
    // Ends one open. An object that belongs to no database is deleted.
    Acad::ErrorStatus close();

    // The class name as the host reports it, e.g. "AcDbLine".
    virtual const char* className() const = 0;

protected:
    // Write-enabled, or the status that refuses a change.
    Acad::ErrorStatus assertWriteEnabled() const;

private:
    friend class AcDbDatabase;
    // A drawing holds millions of objects: the small members go last, where a derived class's
    // own small members can fill the bytes up to the next 8.
    AcDbObjectId m_id;
    AcDbObjectId m_owner;
    AcDbHandle m_handle;
    int16_t m_readers = 0; // at most 256
    bool m_erased = false;
    bool m_writer = false;
};

class AcDbEntity : public AcDbObject {
public:
    AcDbObjectId layerId() const;
    // The layer's name, empty when the entity has no layer.
    std::u16string layer() const;
    Acad::ErrorStatus setLayer(AcDbObjectId layer);
    // The layer of that name of the entity's database (or the working database).
    Acad::ErrorStatus setLayer(const ACHAR* name);
    // 256 is by layer, 0 by block, 1 ... 255 colour indexes.
    int colorIndex() const { return m_color; }
    Acad::ErrorStatus setColorIndex(int color);
    // A colour of 24 bits (0xRRGGBB, as a file has it) besides the colour index; -1 when the
    // entity has none.
    int trueColor() const { return m_trueColor; }
    Acad::ErrorStatus setTrueColor(int rgb);
    // The linetype: a record of the drawing's linetype table (one named "BYBLOCK" for the
    // linetype of the block reference); null for the layer's linetype.
    AcDbObjectId linetypeId() const { return m_linetype; }
    Acad::ErrorStatus setLinetype(AcDbObjectId linetype);
    // The scale of the linetype's pattern, 1 by default.
    double linetypeScale() const { return m_linetypeScale; }
    Acad::ErrorStatus setLinetypeScale(double scale);
    // The line weight in hundredths of a millimetre (0 to 211); -1 by layer (the default), -2
    // by block, -3 the drawing's default. eInvalidInput for any other; a scale that is not
    // finite likewise.
    int lineWeight() const { return m_lineWeight; }
    Acad::ErrorStatus setLineWeight(int weight);

    // Moves the entity by the matrix. Entities that stay circular, planar texts and block
    // references need a matrix whose linear part is a rotation (possibly mirrored) times a
    // uniform scale: any other answers eCannotScaleNonUniformly and changes nothing. A matrix
    // that would give the entity a number that is not finite (a coordinate beyond the doubles)
    // answers eInvalidInput and changes nothing either. The entity must be open for write.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix);

protected:
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) = 0;

private:
    int m_color = 256; // in the object's last bytes
    int16_t m_lineWeight = -1;
    AcDbObjectId m_layer;
    AcDbObjectId m_linetype;
    double m_linetypeScale = 1.0;
    int32_t m_trueColor = -1;
};

// The drawing: its objects, symbol tables and header values.
class AcDbDatabase {
public:
    // A new drawing with the tables, "*Model_Space", "*Paper_Space", layer "0", linetype
    // "CONTINUOUS" and text style "Standard" (font "txt").
    AcDbDatabase();
    ~AcDbDatabase();
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
    AcDbObjectId blockTableId() const { return m_blockTable; }
    AcDbObjectId layerTableId() const { return m_layerTable; }
    AcDbObjectId linetypeTableId() const { return m_linetypeTable; }
    AcDbObjectId textStyleTableId() const { return m_textStyleTable; }

    AcDbObjectId clayer() const { return m_clayer; }
    Acad::ErrorStatus setClayer(AcDbObjectId layer);
    // The drawing's file name; eNotApplicable (and null) for a drawing never saved or opened.
    Acad::ErrorStatus getFilename(const ACHAR*& name) const;
    void setFilename(const std::u16string& name) { m_fileName = name; }
    // The code page of the drawing's 8-bit texts as its file names it ($DWGCODEPAGE), for a new
    // drawing "ANSI_1252"; an empty name sets "ANSI_1252".
    const std::string& codePage() const { return m_codePage; }
    void setCodePage(const std::string& name) { m_codePage = name.empty() ? "ANSI_1252" : name; }

    // Host side: the object of an id whatever its open state (null for a foreign or null id),
    // the id of a handle, and every object in the order of their ids.
    AcDbObject* objectAt(AcDbObjectId id) const;
    AcDbObjectId idOf(AcDbHandle handle) const;
    std::vector<AcDbObjectId> allIds() const;

    // Makes the object resident: assigns id, handle and owner and takes ownership. The object
    // is then open for write, as after an append, and must be closed.
    AcDbObjectId addObject(AcDbObject* object, AcDbObjectId owner);
    // Opening and closing (acdbOpenAcDbObject and close()).
    Acad::ErrorStatus open(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                           bool openErased);

private:
    friend class AcDbObject;
    void closed(AcDbObject* object);

    std::vector<std::unique_ptr<AcDbObject>> m_objects; // id n at index n - 1
    uint64_t m_nextHandle = 0x10;
    AcDbObjectId m_blockTable;
    AcDbObjectId m_layerTable;
    AcDbObjectId m_linetypeTable;
    AcDbObjectId m_textStyleTable;
    AcDbObjectId m_clayer;
    std::u16string m_fileName;
    std::string m_codePage = "ANSI_1252";
};

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// Opens an object of a known class; eNotApplicable (nothing left open) for another class.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) {
    object = nullptr;
    AcDbObject* any = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(any, id, mode, openErased);
    if (es != Acad::eOk) return es;
    object = dynamic_cast<T*>(any);
    if (!object) {
        any->close();
        return Acad::eNotApplicable;
    }
    return Acad::eOk;
}
