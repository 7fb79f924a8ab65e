// Column formats of points: the column codes, the unit pair of a column and the format table,
// plus the writing and reading of a point's fields by their codes.
#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

#include "ovarray.h"
#include "ovunits.h"

class OvPoint;
class OvParserStream;

// The unit in which a column's values are stored (first) and in which they are shown
// (second), as length unit codes; {0, 0} means no conversion.
struct OvUnitPair {
    OvUnitPair(int stored, int shown) : first(stored), second(shown) {}

    // The value converted from the unit first to the unit second.
    double Convert(double value) const { return *ConvertLength(value, first, second); }

    int first;
    int second;
};

// Column codes of the point fields. A list of codes handed to SetFormat ends with 0.
enum eOvPointRWMask : int {
    eOvRWEnd = 0,
    eOvRWNumber = 1,
    eOvRWName = 2,       // the name in double quotes
    eOvRWFlag = 3,       // the flag word
    eOvRWMaskDigits = 4, // the XYZ mask as its digit text
    eOvRWMaskNumber = 5, // the XYZ mask as a number
    eOvRWNamePlain = 6,  // the name without quotes; read as one number that is dropped
    eOvRWPhoto = 7,
    eOvRWCamera = 8,
    eOvRWX = 9,
    eOvRWY = 10,
    eOvRWZ = 11,
    eOvRWDx = 12,
    eOvRWDy = 13,
    eOvRWDz = 14,
    eOvRWDs = 15, // length of (dx, dy, dz); read as one number that is dropped
    eOvRWRedundancy1 = 16,
    eOvRWRedundancy2 = 17,
    eOvRWRedundancy3 = 18,
    eOvRWColor = 19,
    eOvRWSkip = 20, // no field; reading skips one token
    eOvRWSx = 105,  // dx, dy, dz as standard deviations
    eOvRWSy = 106,
    eOvRWSz = 107,
    // 108 ... 114: columns of the coordinate list control only
    eOvRWStatus = 108,
    eOvRWMeasurements1 = 109,
    eOvRWMeasurements2 = 110,
    eOvRWActive = 111,
    eOvRWAccepted = 112,
    eOvRWCancelled = 113,
    eOvRWMedian = 114,
    eOvRWResidualX = 116, // redundancies 1, 2, 3 as residuals
    eOvRWResidualY = 117,
    eOvRWResidualZ = 118,
};

// A column format: the column codes in column order and one unit pair per column.
//
// Every column has a unit pair: giving the table new columns (SetFormat, Clear, assignment,
// copying) gives each of them the pair {0, 0}, so no unit of an earlier column is left behind.
template <class T> class TOvFormatTable {
public:
    TOvFormatTable() = default;
    explicit TOvFormatTable(const T* codes) { SetFormat(codes); }
    // Takes the other table's codes, not its units.
    TOvFormatTable(const TOvFormatTable& other) { *this = other; }
    virtual ~TOvFormatTable() = default;

    // The codes up to the terminating 0 (null: no codes), each with the unit pair {0, 0}.
    TOvFormatTable& SetFormat(const T* codes) {
        m_codes.RemoveAll();
        for (int i = 0; codes && codes[i] != T(0); ++i)
            m_codes.Add(codes[i]);
        ResetUnits();
        return *this;
    }

    void Clear() {
        m_codes.RemoveAll();
        ResetUnits();
    }

    // Takes the other table's codes, not its units.
    TOvFormatTable& operator=(const TOvFormatTable& other) {
        if (this != &other) {
            m_codes = other.m_codes;
            ResetUnits();
        }
        return *this;
    }

    int GetSize() const { return m_codes.GetSize(); }

    // The code of the column; 0 for a column that does not exist.
    T GetCode(int column) const {
        const T* code = m_codes.GetAt(column);
        return code ? *code : T(0);
    }

    // The first column with the code; -1 when none.
    int IndexOf(T code) const { return m_codes.Find(code, 0, -1); }

    // The display unit of the column; 0 for a column that does not exist.
    int GetUnit(int column) const {
        const OvUnitPair* pair = m_units.GetAt(column);
        return pair ? pair->second : 0;
    }

    // Sets the display unit of the column; a column that does not exist is ignored.
    void SetUnit(int column, int unit) {
        if (OvUnitPair* pair = m_units.GetAt(column)) pair->second = unit;
    }

    // Sets the unit pair of the first column with the code; returns that column, -1 if none.
    int SetUnits(T code, int first, int second) {
        const int column = IndexOf(code);
        if (OvUnitPair* pair = m_units.GetAt(column)) {
            pair->first = first;
            pair->second = second;
        }
        return column;
    }

    // The value converted from the column's stored unit to its display unit.
    double Convert(int column, double value) const {
        const OvUnitPair* pair = m_units.GetAt(column);
        return pair ? pair->Convert(value) : value;
    }

    const TOvArray<T>& GetCodes() const { return m_codes; }
    const TOvArray<OvUnitPair>& GetUnits() const { return m_units; }

private:
    void ResetUnits() {
        m_units.RemoveAll();
        for (int i = 0; i < m_codes.GetSize(); ++i)
            m_units.Add(OvUnitPair(0, 0));
    }

    TOvArray<T> m_codes;
    TOvArray<OvUnitPair> m_units;
};

using OvPointFormat = TOvFormatTable<eOvPointRWMask>;

using OvPointManipulator = std::ostream& (*)(std::ostream&);

// How a column's value is read back.
enum eOvPointRead {
    eOvReadField,      // the token is the field's value
    eOvReadDropNumber, // one number, dropped (the column is written for people)
    eOvReadSkipToken,  // one token of any kind, skipped
};

// The value of a point's field as a column writes it. Its kind decides the text and what the
// file cannot hold so that it reads back as written; such a value is refused (IsWritable).
enum eOvPointValue {
    eOvValueReal,     // a double with 16 significant digits; refused when it is not finite or its
                      // text would read back as infinity
    eOvValueSigned,   // an integer in decimal
    eOvValueUnsigned, // an integer in decimal that never takes a sign
    eOvValueText,     // the characters as they are
    eOvValueWord,     // an unquoted name; refused unless it is exactly one token
    eOvValueQuoted,   // a name between double quotes, left-adjusted; refused when it holds a
                      // double quote, a line break or a NUL
};

struct OvPointValue {
    eOvPointValue kind;
    double real;           // eOvValueReal
    long long integer;     // eOvValueSigned and eOvValueUnsigned
    std::string_view text; // the others (a name without its quotes)
};

// False for a value the file cannot hold so that it reads back as written.
bool IsWritable(const OvPointValue& value);

// One column code of the point files: the title of the header line and its width, the width of
// the value and the value itself, and the rule by which it is read back. Every writing and
// reading of point fields by code goes through this table.
struct OvPointColumn {
    eOvPointRWMask code;
    const char* title;              // null: the column has no title
    OvPointManipulator titleColumn; // the title's width
    int width;                      // the value's width, after one blank
    eOvPointRead read;
    // The value of the point's field; null: the column writes nothing.
    OvPointValue (*value)(const OvPoint& point);
    // For eOvReadField: stores the current token in the field, without advancing.
    void (*store)(OvParserStream& in, OvPoint& point);
};

// The row of a column code; null for a code that has no column in point files (0, 108 ... 114
// and any code not listed).
const OvPointColumn* FindPointColumn(int code);

// The rows of the format's columns in column order up to the number of codes or the first 0;
// codes without a column are left out.
std::vector<const OvPointColumn*> PointColumnsOf(const OvPointFormat& format);

// Writes the title of each column up to the number of codes or the first 0, each after its
// column manipulator, with no line end; codes without a column write nothing.
std::ostream& WritePointColumnHeader(std::ostream& out, const OvPointFormat& format);

// Writes one field of the point by its column code (a blank, then the value in the code's
// width); codes without a field write nothing. A value the file cannot hold so that it reads
// back as written (a quoted name with a double quote, a line feed or a NUL; an unquoted name
// that is not one word; a double that is not finite) is not written and sets the stream to fail.
void WritePointField(std::ostream& out, const OvPoint& point, int code);

// Writes the point's fields in column order up to the number of codes or the first 0, with 16
// significant digits and no line end. Both writers write in the record notation (OvRecordNotation)
// whatever the caller's stream flags, which they give back.
void WritePointFields(std::ostream& out, const OvPoint& point, const OvPointFormat& format);

// Reads one field of the point by its column's rule from the stream's current token and
// advances, as ReadPointField does for the column's code.
void ReadPointField(OvParserStream& in, OvPoint& point, const OvPointColumn& column);

// Reads one field of the point by its column code from the stream's current token and
// advances; codes 6 and 15 read and drop one number, code 20 skips one token, other codes
// without a field read nothing. The stream's parser throws its status when the token does not
// fit the field.
void ReadPointField(OvParserStream& in, OvPoint& point, int code);

// Reads the point's fields in column order up to the number of codes or the first 0.
void ReadPointFields(OvParserStream& in, OvPoint& point, const OvPointFormat& format);
