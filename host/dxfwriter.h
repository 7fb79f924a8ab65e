// dxflib's ASCII writer with the host's own group output. dxflib lays out the sections, tables
// and entities; every group it writes comes through the virtual group writers here, which
// - write reals in their shortest form that reads back to the same double (dxflib's own writer
//   prints 16 fixed decimals, so 1.2345678901234567e-7 came back as 0.000000123456789),
// - write into a C stream and remember the first failed write, which dxflib does not report,
// - give each entity its owner (330 after its handle): its block's record, a vertex its POLYLINE,
// - add the groups dxflib leaves out of an entity: the paper-space flag (67) behind the entity's
//   "AcDbEntity" subclass marker and, at the end of the subclass that holds them (before its
//   extended data, 1001), the elevation (38) and the extrusion direction (210, 220, 230) of an
//   entity in its own plane,
// - name the text style "Standard" in the dimension style,
// - give every object of the OBJECTS section its owner (330): the dictionary that listed it,
// - write the header's $HANDSEED as the handle after the last one of the file, which a first,
//   counting pass over the same groups finds (a writer without a stream writes nothing and
//   only counts),
// - refuse a real that is not finite (EDOM): no reader takes "inf" or "nan".
#pragma once

#include "gevec3d.h"

#include <dl_writer_ascii.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cadsim {

class DxfWriter : public DL_WriterA {
public:
    // Writes into the open stream, which stays the caller's; a null stream writes nothing and
    // counts the handles (HandleSeed).
    explicit DxfWriter(FILE* file);

    // The groups to add to the entity written next.
    struct Extras {
        bool paperSpace = false;
        const char* planeSubclass = nullptr; // the subclass that holds 38 and 210; none when null
        AcGeVector3d normal = AcGeVector3d::kZAxis;
        double elevation = 0.0;
        std::string owner; // the owner's handle (330 after the entity's own), none when empty
    };
    void BeginEntity(const Extras& extras);
    // The handle of the block record of that name written so far (empty for none): the owner of
    // the block's entities.
    std::string BlockRecordHandle(const std::string& name) const;
    // The handle of the text style "Standard", which dxflib's dimension style names (it knows
    // the handle only when it writes the style itself).
    void SetStandardStyle(unsigned long handle) { m_standardStyle = handle; }

    // The $HANDSEED to write (FFFF, dxflib's own, until set); the one after the last handle
    // written so far.
    void SetHandleSeed(unsigned long seed) { m_seed = seed; }
    unsigned long HandleSeed() const { return m_lastHandle + 1; }

    // The errno of the first write that failed, EMSGSIZE for a value longer than a DXF line
    // (kDxfMaxLine), EDOM for a real that is not finite, or the error the caller refused the
    // drawing with, after which nothing more is written; 0 when every write succeeded.
    int Error() const { return m_error; }
    void Refuse(int error) {
        if (!m_error) m_error = error;
    }

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

private:
    void Group(int code, std::string_view value) const;
    void Put(int code, std::string_view value) const;
    void PutReal(int code, double value) const;
    void FlushPlane() const;
    void Own(int code, std::string_view value) const;

    FILE* m_file;
    mutable int m_error = 0;
    mutable Extras m_extras;
    mutable bool m_planePending = false;
    mutable std::string m_subclass;
    mutable std::string m_record; // the kind of the record being written
    unsigned long m_standardStyle = 0;
    unsigned long m_seed = 0xFFFF;
    mutable unsigned long m_lastHandle = 0;
    mutable bool m_seedNext = false; // the group after "9 $HANDSEED"
    mutable std::string m_section;   // the section being written
    mutable bool m_sectionNext = false;
    // In the OBJECTS section: the owner of each handle a dictionary lists, and the object's own.
    mutable std::unordered_map<std::string, std::string> m_owners;
    mutable std::string m_object;
    // The block records' handles by name, and the handle of the record being written.
    mutable std::unordered_map<std::string, std::string> m_blockRecords;
    mutable std::string m_recordHandle;
};

// The shortest decimal form of a finite double that reads back to it, with a decimal point.
std::string DxfReal(double value);

} // namespace cadsim
