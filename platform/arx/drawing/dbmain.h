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
// Every object may carry extended data: values of the registered applications of its drawing
// (its regapp table), set and read as result-buffer chains as the host's are. Entities can be
// highlighted and drawn; the model keeps the highlight and counts the draws (dbmodel.h).
//
// Not here: undo, notifications, object reactors, proxies, deep cloning, filers, binary chunks
// (1004) in extended data, highlighting of subentities.
#pragma once

#include "acadstrc.h"
#include "acdb.h"
#include "adachar.h"
#include "adsdef.h"
#include "dbid.h"
#include "gemat3d.h"

#include <memory>
#include <string>
#include <vector>

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbRegAppTable;
class AcDbTextStyleTable;
class AcDbBlockTableRecord;

namespace dbmodel {
// What a group code of extended data holds: a text (1000, 1002 a brace "{" or "}", 1003 a layer
// name, 1005 a handle), a point or vector (1010 to 1013), a real (1040 to 1042), a 16-bit
// (1070) or 32-bit (1071) integer; None for any other code (binary chunks, 1004, among them).
enum class XDataKind { None, Text, Point, Real, Short, Long };
XDataKind XDataKindOf(int code);

// One value of extended data: its group code and, by its kind, the member that holds it.
struct XDataValue {
    short code = 1000;
    std::u16string text;
    AcGePoint3d point;
    double real = 0.0;
    int32_t integer = 0;
};
// The extended data of one registered application, as the object holds it.
struct XDataEntry {
    std::u16string application;
    std::vector<XDataValue> values;
};
using XData = std::vector<XDataEntry>;
// Moves the values that follow their entity under the matrix (AcDbEntity::transformBy); false,
// with the data partly moved, when a moved value is not finite.
bool MoveXData(XData& xdata, const AcGeMatrix3d& matrix);
} // namespace dbmodel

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

    // The extended data of the application (its name without regard to case), or of every
    // application for a null name, as a chain that the caller releases with acutRelRb: each
    // application's values led by a 1001 record with its name. Null when there is none (and
    // when the host has no memory for the chain).
    resbuf* xData(const ACHAR* regappName = nullptr) const;
    // Sets the extended data of each application that the chain names in a 1001 record (the
    // values up to the next 1001 record), replacing what it had; a 1001 record with no value
    // after it removes that application's data, and the data of applications the chain does
    // not name stays. The object must be open for write (one outside a database may be changed
    // freely). Refused, with nothing changed: eInvalidInput for a null chain, one that does
    // not start with a 1001 record, a value of a code extended data cannot hold here, a brace
    // (1002) that is neither "{" nor "}" or does not pair; eRegappIdNotFound for an
    // application that the drawing (or, outside one, the working database) has not registered.
    Acad::ErrorStatus setXData(const resbuf* xdata);
    // Host side: the extended data (null when there is none), and the same setting as setXData
    // from values, with the same checks.
    const dbmodel::XData* extendedData() const { return m_xdata.get(); }
    Acad::ErrorStatus setExtendedData(const dbmodel::XData& xdata);

    // The class name as the host reports it, e.g. "AcDbLine".
    virtual const char* className() const = 0;

protected:
    // Write-enabled, or the status that refuses a change.
    Acad::ErrorStatus assertWriteEnabled() const;
    // Called once the database has made the object resident (addObject), for objects that own
    // others (a mesh's vertices) to make those resident too.
    virtual void subMadeResident() {}

private:
    friend class AcDbDatabase;
    friend class AcDbEntity;
    std::unique_ptr<dbmodel::XData> m_xdata;
    // A drawing holds millions of objects: the small members go last, where a derived class's
    // own small members can fill the bytes up to the next 8.
    AcDbObjectId m_id;
    AcDbObjectId m_owner;
    AcDbHandle m_handle;
    int16_t m_readers = 0; // at most 256
    bool m_erased = false;
    bool m_writer = false;
};

// A path to a subentity; this host highlights whole entities only, so every path is the null
// path kNullSubent.
class AcDbFullSubentPath {};
extern const AcDbFullSubentPath kNullSubent;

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
    // Its extended data moves with it as the host moves it: world positions (1011) as points,
    // displacements (1012) by the linear part, directions (1013) by the linear part and
    // normalised, distances (1041) and scale factors (1042) by the matrix's scale.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix);

    // Asks the host to draw the entity again (counted, dbmodel.h); highlights it and takes the
    // highlight off again. Each needs the entity open (one outside a database is always
    // open): eNotOpenForRead otherwise. Highlighting a highlighted entity changes nothing.
    Acad::ErrorStatus draw() const;
    Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent,
                                bool highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent,
                                  bool highlightAll = false) const;
    // Host side: whether it is highlighted now.
    bool isHighlighted() const { return m_highlighted; }

protected:
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) = 0;
    // Open for read or write, or outside a database.
    Acad::ErrorStatus assertReadEnabled() const;

private:
    int m_color = 256; // in the object's last bytes
    int16_t m_lineWeight = -1;
    mutable bool m_highlighted = false;
    AcDbObjectId m_layer;
    AcDbObjectId m_linetype;
    double m_linetypeScale = 1.0;
    int32_t m_trueColor = -1;
};

// The drawing: its objects, symbol tables and header values.
class AcDbDatabase {
public:
    // A new drawing with the tables, "*Model_Space", "*Paper_Space", layer "0", linetype
    // "CONTINUOUS", text style "Standard" (font "txt") and the registered application "ACAD".
    AcDbDatabase();
    ~AcDbDatabase();
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
    AcDbObjectId blockTableId() const { return m_blockTable; }
    AcDbObjectId layerTableId() const { return m_layerTable; }
    AcDbObjectId linetypeTableId() const { return m_linetypeTable; }
    AcDbObjectId textStyleTableId() const { return m_textStyleTable; }
    AcDbObjectId regAppTableId() const { return m_regAppTable; }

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
    AcDbObjectId m_regAppTable;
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
