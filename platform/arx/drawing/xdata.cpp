// Extended data: its kinds of values, its chains of result buffers and how it moves with its
// entity.
#include "dbmodel.h"
#include "dbsymtb.h"

#include <algorithm>
#include <cmath>

namespace dbmodel {

// ValueOf, BufferOf and setExtendedData go by this table, so a code it lacks can be neither read
// from a chain nor stored. 1001 falls to None because it starts an application's section and is no
// value itself.
XDataKind XDataKindOf(int code) {
    switch (code) {
    case 1000:
    case 1002:
    case 1003:
    case 1005:
        return XDataKind::Text;
    case 1010:
    case 1011:
    case 1012:
    case 1013:
        return XDataKind::Point;
    case 1040:
    case 1041:
    case 1042:
        return XDataKind::Real;
    case 1070:
        return XDataKind::Short;
    case 1071:
        return XDataKind::Long;
    default:
        return XDataKind::None;
    }
}

// Changes the values in place and stops at the first one that is no longer finite, so after false
// some values are already moved. With a matrix that scales by 2 and then shifts by (10, 0, 0), the
// point (1, 0, 0) becomes (12, 0, 0) under 1011, (2, 0, 0) under 1012 and (1, 0, 0) under 1013. A
// 1010 point and a 1040 real stay as they are.
bool MoveXData(XData& xdata, const AcGeMatrix3d& m) {
    const double scale = m.scale();
    for (XDataEntry& entry : xdata) {
        for (XDataValue& v : entry.values) {
            // As a vector the triple takes no translation, which is what 1012 and 1013 need.
            AcGeVector3d d = v.point.asVector();
            switch (v.code) {
            case 1011:
                v.point.transformBy(m);
                break;
            case 1012:
            case 1013:
                d.transformBy(m);
                // A 1013 value is a pure direction and goes back to length 1, while 1012 keeps its
                // scaled length.
                if (v.code == 1013) d.normalize();
                v.point = AcGePoint3d(d.x, d.y, d.z);
                break;
            case 1041:
            case 1042:
                v.real *= scale;
                break;
            default:
                // Goes on to the next value, so what the matrix does not touch is not tested
                // below.
                continue;
            }
            // A large factor can overflow a double to infinity, and normalizing may leave no
            // usable number.
            if (!std::isfinite(v.point.x) || !std::isfinite(v.point.y) ||
                !std::isfinite(v.point.z) || !std::isfinite(v.real))
                return false;
        }
    }
    return true;
}

} // namespace dbmodel

namespace {

// The value of a result buffer of extended data; false for a code it cannot hold.
bool ValueOf(const resbuf& rb, dbmodel::XDataValue& value) {
    // Clears what an earlier use left in the fields that this kind does not set.
    value = dbmodel::XDataValue();
    value.code = rb.restype;
    switch (dbmodel::XDataKindOf(rb.restype)) {
    case dbmodel::XDataKind::Text:
        // A null string counts as empty text.
        value.text = rb.resval.rstring ? rb.resval.rstring : u"";
        return true;
    case dbmodel::XDataKind::Point:
        value.point = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        return true;
    case dbmodel::XDataKind::Real:
        value.real = rb.resval.rreal;
        return true;
    case dbmodel::XDataKind::Short:
        value.integer = rb.resval.rint;
        return true;
    case dbmodel::XDataKind::Long:
        value.integer = rb.resval.rlong;
        return true;
    case dbmodel::XDataKind::None:
        break;
    }
    return false;
}

// A result buffer holding the value; null for no memory.
resbuf* BufferOf(const dbmodel::XDataValue& value) {
    // The caller owns the buffer. Its code is the value's own, so ValueOf reads the same kind
    // back.
    resbuf* rb = dbmodel::NewResultBuffer(value.code);
    if (!rb) return nullptr;
    switch (dbmodel::XDataKindOf(value.code)) {
    case dbmodel::XDataKind::Text:
        rb->resval.rstring = dbmodel::NewText(value.text.c_str());
        if (!rb->resval.rstring) {
            dbmodel::ReleaseResultBuffers(rb);
            return nullptr;
        }
        break;
    case dbmodel::XDataKind::Point:
        rb->resval.rpoint[0] = value.point.x;
        rb->resval.rpoint[1] = value.point.y;
        rb->resval.rpoint[2] = value.point.z;
        break;
    case dbmodel::XDataKind::Real:
        rb->resval.rreal = value.real;
        break;
    case dbmodel::XDataKind::Short:
        rb->resval.rint = static_cast<short>(value.integer);
        break;
    case dbmodel::XDataKind::Long:
        rb->resval.rlong = value.integer;
        break;
    case dbmodel::XDataKind::None:
        break;
    }
    return rb;
}

// Appends a record at `tail`; false (and the chain released) for no memory.
bool Append(resbuf*& head, resbuf*& tail, resbuf* rb) {
    // Takes a null record as the sign of failed memory, so callers can pass the result of BufferOf
    // straight in and just return when this gives false.
    if (!rb) {
        dbmodel::ReleaseResultBuffers(head);
        head = tail = nullptr;
        return false;
    }
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
    return true;
}

// Without a database, or when the table cannot be had from it, no application counts as
// registered.
bool IsRegistered(const AcDbDatabase* db, const std::u16string& application) {
    const auto* table =
        db ? dynamic_cast<const AcDbSymbolTable*>(db->objectAt(db->regAppTableId())) : nullptr;
    return table && table->has(application.c_str());
}

// The braces of an application's values open and close in pairs.
bool BracesPair(const std::vector<dbmodel::XDataValue>& values) {
    int depth = 0;
    for (const dbmodel::XDataValue& v : values) {
        if (v.code != 1002) continue;
        // Under 1002 a lone brace is the only text allowed.
        if (v.text != u"{" && v.text != u"}") return false;
        depth += v.text == u"{" ? 1 : -1;
        // The sum alone would accept "}" followed by "{", which also ends at 0; here the depth
        // reaches -1 at once.
        if (depth < 0) return false;
    }
    return depth == 0;
}

} // namespace

// The caller owns the chain: for each application a 1001 record with its name, then its values in
// order. A null name selects all applications. Null comes back for no data, no match and no memory
// alike.
resbuf* AcDbObject::xData(const ACHAR* regappName) const {
    if (!m_xdata) return nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const dbmodel::XDataEntry& entry : *m_xdata) {
        if (regappName && !dbmodel::SameName(entry.application, regappName)) continue;
        resbuf* leader = dbmodel::NewResultBuffer(1001);
        if (leader) {
            leader->resval.rstring = dbmodel::NewText(entry.application.c_str());
            if (!leader->resval.rstring) {
                dbmodel::ReleaseResultBuffers(leader);
                // A null leader makes Append release the chain built so far.
                leader = nullptr;
            }
        }
        if (!Append(head, tail, leader)) return nullptr;
        for (const dbmodel::XDataValue& value : entry.values)
            if (!Append(head, tail, BufferOf(value))) return nullptr;
    }
    return head;
}

// Reads the chain without keeping it. Since the first record must be 1001, entries.back() below
// always has an entry to add to.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
    if (!xdata || xdata->restype != 1001) return Acad::eInvalidInput;
    dbmodel::XData entries;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype == 1001) {
            // A name with no values after it gives an empty entry, which setExtendedData takes as
            // a request to remove that application.
            entries.push_back({rb->resval.rstring ? rb->resval.rstring : u"", {}});
            continue;
        }
        dbmodel::XDataValue value;
        if (!ValueOf(*rb, value)) return Acad::eInvalidInput;
        entries.back().values.push_back(std::move(value));
    }
    return setExtendedData(entries);
}

// Checks the whole input before it touches anything, so an error leaves the object's data as it
// was. Applications that the input does not name keep their values.
Acad::ErrorStatus AcDbObject::setExtendedData(const dbmodel::XData& xdata) {
    if (const Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
    // An object outside a database is checked against the working one.
    const AcDbDatabase* db = database() ? database() : dbmodel::WorkingDatabase();
    for (const dbmodel::XDataEntry& entry : xdata) {
        if (entry.application.empty()) return Acad::eInvalidInput;
        for (const dbmodel::XDataValue& v : entry.values)
            if (dbmodel::XDataKindOf(v.code) == dbmodel::XDataKind::None)
                return Acad::eInvalidInput;
        if (!BracesPair(entry.values)) return Acad::eInvalidInput;
        if (!IsRegistered(db, entry.application)) return Acad::eRegappIdNotFound;
    }
    // Works on a copy that replaces the held data in one step at the end.
    auto merged =
        m_xdata ? std::make_unique<dbmodel::XData>(*m_xdata) : std::make_unique<dbmodel::XData>();
    // An application keeps its place among the others.
    for (const dbmodel::XDataEntry& entry : xdata) {
        // The search runs anew for each entry, so if an application comes twice in the input, its
        // last entry decides.
        const auto held = std::find_if(merged->begin(), merged->end(), [&entry](const auto& h) {
            return dbmodel::SameName(h.application, entry.application);
        });
        if (held == merged->end()) {
            if (!entry.values.empty()) merged->push_back(entry);
        } else if (entry.values.empty()) {
            merged->erase(held);
        } else {
            held->values = entry.values;
        }
    }
    // Data without any application is held as null, the state that xData tests first.
    if (merged->empty()) merged.reset();
    m_xdata = std::move(merged);
    return Acad::eOk;
}
