// The columns of the coordinate list, one row a column code: the titles (the built-in English
// one and the string of the German one), the justification and the width sample, and what
// the column's cells show, how they are edited and how they order the rows. Codes without a
// row have no column in the list.
#pragma once

#include "windows.h"

class OvPoint;

namespace coordlist {

// What a cell shows.
enum class Cell {
    Number, // the point number, "%u"
    Photo,  // the photo, "%u"
    Camera, // the camera, "%u"
    Name,   // the name
    Axis,   // the axis text of the XYZ mask
    Length, // a length in the column's display unit, with decimals by the column's width
    Count1, // the first measurement count as an unsigned 16-bit number
    Count2, // the second one, signed; empty when 0
    Check,  // a check cell ("@C") of a flag bit
    Empty,  // nothing
};

// How a cell is edited.
enum class Edit {
    None,    // not editable
    Integer, // a text edit; its leading whole number is stored
    Name,    // a text edit; the text is the name
    Mask,    // a drop-down list of the axis texts; the mask from the text
    Real,    // a text edit; its leading number is stored as typed (no unit conversion)
};

// How the column orders rows.
enum class Order {
    Integer, // the integer field (number unsigned, photo and camera signed)
    Name,    // the name, byte by byte, bytes as signed values
    Mask,    // the XYZ mask
    Length,  // the stored (unconverted) value
    Flags,   // the flag word
    Count1,  // the first measurement count
    Count2,  // the second one
    Bit,     // the column's flag bit
};

struct Column {
    int code;
    const char* title;  // of CCoordListCtrlBase
    UINT titleId;       // the string of CCoordListCtrl's title
    bool right;         // right-aligned, else left
    const char* sample; // the width sample beside "XXX"; null: the column's own title
    Cell cell;
    Edit edit;
    Order order;
    double (*value)(const OvPoint&); // Length cells: the stored value
    void (*store)(OvPoint&, double); // Real edits: the setter
    unsigned bit;                    // Check cells and Bit order: the flag bit
};

// The row of a column code; null for a code without a column.
const Column* FindColumn(int code);

// -1, 0 or 1 as a is below, equal to or above b (0 when either is not a number).
template <class T> int ThreeWay(T a, T b) {
    return (a > b) - (a < b);
}

// The point's sort key in the column: false for a column ordered by names and for a value
// that is not a number. Two points with keys compare as their keys do (every integer cell
// fits a double exactly).
bool SortKey(const Column& column, const OvPoint& p, double& key);

// The comparison of two points by the column: negative, zero or positive; 0 when either
// value is not a number.
int CompareBy(const Column& column, const OvPoint& a, const OvPoint& b);

} // namespace coordlist
