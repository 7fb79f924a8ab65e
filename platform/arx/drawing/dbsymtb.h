// Stand-in for the host's symbol tables (blocks, layers, linetypes, text styles, registered
// applications), their records and iterators. Record names are unique within their table and
// compared without regard to case; a table owns its records as the database owns every object
// and finds them through an index by the folded name, so that a lookup takes the same time in a
// table of a million records as in one of ten. Iterators are heap objects that the caller
// deletes; the model counts them (dbmodel.h).
#pragma once

#include "acarray.h"
#include "adesk.h"
#include "dbmain.h"

#include <unordered_map>

class AcDbEntity;
class AcDbSymbolTableRecord;

namespace dbmodel {
// Names as the symbol tables compare them: ASCII and Latin-1 letters without case. FoldedName
// gives the upper-case form, SameName compares two names in that form.
std::u16string FoldedName(std::u16string name);
bool SameName(const std::u16string& a, const std::u16string& b);

// A position in a list of object ids, stepping over erased objects when asked to. Counted
// while alive (LiveIteratorCount).
class IdCursor {
public:
    IdCursor(AcDbDatabase* database, std::vector<AcDbObjectId> ids);
    ~IdCursor();
    IdCursor(const IdCursor&) = delete;
    IdCursor& operator=(const IdCursor&) = delete;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    // The id at the position; null when done.
    AcDbObjectId current() const;

private:
    void skip(bool forward, bool skipDeleted);
    AcDbDatabase* m_database;
    std::vector<AcDbObjectId> m_ids;
    long m_pos = 0;
};
} // namespace dbmodel

class AcDbSymbolTableRecord : public AcDbObject {
public:
    const std::u16string& name() const { return m_name; }
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    // eInvalidInput for a null or empty name; a record in a table takes the new name only when
    // no other record of the table has it (eDuplicateKey) and is then found by it.
    Acad::ErrorStatus setName(const ACHAR* name);

private:
    std::u16string m_name;
};

class AcDbSymbolTableIterator : private dbmodel::IdCursor {
public:
    using IdCursor::done;
    using IdCursor::start;
    using IdCursor::step;
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                bool openErased = false) const;

private:
    friend class AcDbSymbolTable;
    using IdCursor::IdCursor;
};

class AcDbSymbolTable : public AcDbObject {
public:
    // The record of that name (not erased unless asked for).
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
    bool has(const ACHAR* name) const;
    // Makes the record resident in the table (it is then open for write); eDuplicateKey for a
    // name the table has, eInvalidInput for an empty one. The table must be open for write.
    // A record that was not added stays the caller's.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
    // A new iterator, or null and eOutOfMemory when the host makes none (the "no-iterator"
    // failure).
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    // Host side: the record ids in the order they were added.
    const std::vector<AcDbObjectId>& recordIds() const { return m_records; }

private:
    friend class AcDbSymbolTableRecord;
    // The first record added of that name, among those not erased unless asked for.
    AcDbObjectId find(const std::u16string& name, bool getErased) const;
    void rename(AcDbObjectId id, const std::u16string& from, const std::u16string& to);
    std::vector<AcDbObjectId> m_records;
    // Every record by its folded name; erased records keep their place, so one name can have
    // several.
    std::unordered_multimap<std::u16string, AcDbObjectId> m_byName;
};

// A block: model space, paper space, or a named block definition, holding entities.
class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    const char* className() const override { return "AcDbBlockTableRecord"; }
    // "*Model_Space" and "*Paper_Space..." are layouts.
    bool isLayout() const;
    // Makes the entity resident in this block, at its end; it is then open for write and the
    // caller closes it. eAlreadyInDb for a resident entity; this record must be open for write.
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    // A new iterator, or null and eOutOfMemory (the "no-iterator" failure).
    Acad::ErrorStatus newIterator(class AcDbBlockTableRecordIterator*& iterator,
                                  bool atBeginning = true, bool skipDeleted = true) const;
    // The insertion base point of a block definition.
    AcGePoint3d origin() const { return m_origin; }
    void setOrigin(const AcGePoint3d& origin) { m_origin = origin; }

    // The block's preview icon: the bytes of a device-independent bitmap (its header, colour
    // table and bits), as the host keeps them, unchecked. getPreviewIcon gives an empty icon
    // when there is none; setting an empty one removes it (the record must be open for write).
    // A layout keeps no icon: eNotApplicable.
    typedef AcArray<Adesk::UInt8> PreviewIcon;
    bool hasPreviewIcon() const { return !m_icon.isEmpty(); }
    Acad::ErrorStatus getPreviewIcon(PreviewIcon& icon) const;
    Acad::ErrorStatus setPreviewIcon(const PreviewIcon& icon);

    // Host side: the entity ids in order.
    const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }

private:
    std::vector<AcDbObjectId> m_entities;
    AcGePoint3d m_origin;
    PreviewIcon m_icon;
};

class AcDbBlockTableRecordIterator : private dbmodel::IdCursor {
public:
    using IdCursor::done;
    using IdCursor::start;
    using IdCursor::step;
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                bool openErasedEntity = false) const;

private:
    friend class AcDbBlockTableRecord;
    using IdCursor::IdCursor;
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    const char* className() const override { return "AcDbLayerTableRecord"; }
    bool isFrozen() const { return m_frozen; }
    bool isOff() const { return m_off; }
    bool isLocked() const { return m_locked; }
    bool VPDFLT() const { return m_frozenInNewViewports; }
    Acad::ErrorStatus setIsFrozen(bool on);
    Acad::ErrorStatus setIsOff(bool on);
    Acad::ErrorStatus setIsLocked(bool on);
    Acad::ErrorStatus setVPDFLT(bool on);
    // 1 ... 255.
    int colorIndex() const { return m_color; }
    Acad::ErrorStatus setColorIndex(int color);
    AcDbObjectId linetypeObjectId() const { return m_linetype; }
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);

private:
    bool m_frozen = false;
    bool m_off = false;
    bool m_locked = false;
    bool m_frozenInNewViewports = false;
    int m_color = 7;
    AcDbObjectId m_linetype;
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    const char* className() const override { return "AcDbLinetypeTableRecord"; }
    const std::u16string& comments() const { return m_comments; }
    void setComments(const std::u16string& text) { m_comments = text; }
    // The dash pattern: its length and the dashes (a positive length draws, a negative one is a
    // gap, 0 is a dot). An index beyond the dashes reads 0 and sets nothing.
    double patternLength() const { return m_patternLength; }
    void setPatternLength(double length) { m_patternLength = length; }
    int numDashes() const { return static_cast<int>(m_dashes.size()); }
    void setNumDashes(int count) {
        m_dashes.assign(count > 0 ? static_cast<size_t>(count) : 0, 0.0);
    }
    double dashLengthAt(int index) const {
        return index >= 0 && index < numDashes() ? m_dashes[static_cast<size_t>(index)] : 0.0;
    }
    void setDashLengthAt(int index, double length) {
        if (index >= 0 && index < numDashes()) m_dashes[static_cast<size_t>(index)] = length;
    }

private:
    std::u16string m_comments;
    double m_patternLength = 0.0;
    std::vector<double> m_dashes;
};

// A text style: its font files and the defaults of the texts that use it.
class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    const char* className() const override { return "AcDbTextStyleTableRecord"; }
    // The font file ("txt", "arial.ttf") and the big font file (empty for none).
    const std::u16string& fileName() const { return m_fileName; }
    void setFileName(const std::u16string& name) { m_fileName = name; }
    const std::u16string& bigFontFileName() const { return m_bigFontFileName; }
    void setBigFontFileName(const std::u16string& name) { m_bigFontFileName = name; }
    // The fixed height of its texts, 0 for none; the height last used.
    double textSize() const { return m_textSize; }
    void setTextSize(double size) { m_textSize = size; }
    double priorSize() const { return m_priorSize; }
    void setPriorSize(double size) { m_priorSize = size; }
    // The width factor and the oblique angle (radians) of its texts.
    double xScale() const { return m_xScale; }
    void setXScale(double scale) { m_xScale = scale; }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
    // The style's flags (4 vertical, ...) and its texts' generation flags (2 backwards, 4
    // upside down), as a file has them.
    int flagBits() const { return m_flags; }
    void setFlagBits(int flags) { m_flags = flags; }
    int textGenerationFlags() const { return m_generation; }
    void setTextGenerationFlags(int flags) { m_generation = flags; }

private:
    std::u16string m_fileName;
    std::u16string m_bigFontFileName;
    double m_textSize = 0.0;
    double m_priorSize = 2.5;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    int m_flags = 0;
    int m_generation = 0;
};

// A registered application: the name under which objects carry extended data.
class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    const char* className() const override { return "AcDbRegAppTableRecord"; }
};

class AcDbRegAppTable : public AcDbSymbolTable {
public:
    const char* className() const override { return "AcDbRegAppTable"; }
};

class AcDbTextStyleTable : public AcDbSymbolTable {
public:
    const char* className() const override { return "AcDbTextStyleTable"; }
};

class AcDbBlockTable : public AcDbSymbolTable {
public:
    const char* className() const override { return "AcDbBlockTable"; }
    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
};

class AcDbLayerTable : public AcDbSymbolTable {
public:
    const char* className() const override { return "AcDbLayerTable"; }
    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
};

class AcDbLinetypeTable : public AcDbSymbolTable {
public:
    const char* className() const override { return "AcDbLinetypeTable"; }
    using AcDbSymbolTable::getAt;
};

// The standard names.
extern const ACHAR* const ACDB_MODEL_SPACE; // "*Model_Space"
extern const ACHAR* const ACDB_PAPER_SPACE; // "*Paper_Space"
