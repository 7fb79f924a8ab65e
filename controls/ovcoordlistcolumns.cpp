/*
 * Describes each list column by one constant row and compares points by such a row. FindColumn
 * turns a column code into its row, which the caller then passes to SortKey or CompareBy. SortKey
 * reduces a point to a double where the order allows it; CompareBy compares names itself and
 * compares the keys for everything else. The tables are built at compile time and never change, so
 * the pointers handed out stay valid for the whole run.
 */
#include "ovcoordlistcolumns.h"

#include "ovformat.h"
#include "ovpoint.h"

#include <array>
#include <cmath>

namespace coordlist {
namespace {

constexpr const char* kNumberSample = "9999999";

// Wraps a getter, given as template argument, in a plain function, so that a row can hold its
// address as a constant; Store does the same for a setter.
template <double (OvPoint::*Get)() const> double Value(const OvPoint& p) {
    return (p.*Get)();
}
template <void (OvPoint::*Set)(double)> void Store(OvPoint& p, double value) {
    (p.*Set)(value);
}
// The one length value that isn't a stored field: dx 3, dy 4 and dz 12 give 13.
double DeviationLength(const OvPoint& p) {
    return std::hypot(p.GetDx(), p.GetDy(), p.GetDz());
}

// A length column that is edited (codes 9 to 14).
constexpr Column Editable(int code, const char* title, UINT id, double (*value)(const OvPoint&),
                          void (*store)(OvPoint&, double)) {
    // Rows are filled by position, so these values must follow the order of Column's members; a
    // member added there has to be added in both other helpers and in the rows written out below.
    return {code,          title, id,    true, kNumberSample, Cell::Length, Edit::Real,
            Order::Length, value, store, 0};
}
// A length column that is shown only.
constexpr Column Shown(int code, const char* title, UINT id, const char* sample,
                       double (*value)(const OvPoint&)) {
    // Without a setter, which goes with Edit::None: code that stores an edit must look at the edit
    // kind before it calls store.
    return {code,       title,         id,    true,    sample, Cell::Length,
            Edit::None, Order::Length, value, nullptr, 0};
}
constexpr Column Check(int code, const char* title, UINT id, unsigned bit) {
    // Has neither value nor setter; the state is read from the point's flag word through the bit.
    return {code,       title,      id,      true,    nullptr, Cell::Check,
            Edit::None, Order::Bit, nullptr, nullptr, bit};
}

// The order of the rows is free, as they are found by code. Some columns share a field: Sx, Sy and
// Sz read the same getters as dx, dy and dz, and the three residuals the same as the three
// redundancies. A change to such a getter shows in both.
constexpr Column kColumns[] = {
    {eOvRWNumber, "Nr", 20, false, kNumberSample, Cell::Number, Edit::Integer, Order::Integer,
     nullptr, nullptr, 0},
    {eOvRWName, "Name", 31, false, "9999", Cell::Name, Edit::Name, Order::Name, nullptr, nullptr,
     0},
    {eOvRWMaskDigits, "Code", 35, true, nullptr, Cell::Axis, Edit::Mask, Order::Mask, nullptr,
     nullptr, 0},
    {eOvRWNamePlain, "Code", 37, false, "999", Cell::Name, Edit::Name, Order::Mask, nullptr,
     nullptr, 0},
    {eOvRWPhoto, "Photo", 21, true, nullptr, Cell::Photo, Edit::Integer, Order::Integer, nullptr,
     nullptr, 0},
    {eOvRWCamera, "Camera", 34, true, nullptr, Cell::Camera, Edit::Integer, Order::Integer, nullptr,
     nullptr, 0},
    Editable(eOvRWX, "X", 30, Value<&OvPoint::GetX>, Store<&OvPoint::SetX>),
    Editable(eOvRWY, "Y", 32, Value<&OvPoint::GetY>, Store<&OvPoint::SetY>),
    Editable(eOvRWZ, "Z", 33, Value<&OvPoint::GetZ>, Store<&OvPoint::SetZ>),
    Editable(eOvRWDx, "dx", 13, Value<&OvPoint::GetDx>, Store<&OvPoint::SetDx>),
    Editable(eOvRWDy, "dy", 18, Value<&OvPoint::GetDy>, Store<&OvPoint::SetDy>),
    Editable(eOvRWDz, "dz", 19, Value<&OvPoint::GetDz>, Store<&OvPoint::SetDz>),
    Shown(eOvRWDs, "Deviation", 27, nullptr, DeviationLength),
    Shown(eOvRWRedundancy1, "Redu", 41, nullptr, Value<&OvPoint::GetRedundancy1>),
    Shown(eOvRWRedundancy2, "Redu 2", 22, nullptr, Value<&OvPoint::GetRedundancy2>),
    Shown(eOvRWRedundancy3, "Redu 3", 23, nullptr, Value<&OvPoint::GetRedundancy3>),
    Shown(eOvRWSx, "Sx", 14, kNumberSample, Value<&OvPoint::GetDx>),
    Shown(eOvRWSy, "Sy", 39, kNumberSample, Value<&OvPoint::GetDy>),
    Shown(eOvRWSz, "Sz", 40, kNumberSample, Value<&OvPoint::GetDz>),
    {eOvRWStatus, "Status", 29, false, "999999999999999999999999", Cell::Empty, Edit::None,
     Order::Flags, nullptr, nullptr, 0},
    {eOvRWMeasurements1, "Imo", 28, true, nullptr, Cell::Count1, Edit::None, Order::Count1, nullptr,
     nullptr, 0},
    {eOvRWMeasurements2, "Imo", 28, true, nullptr, Cell::Count2, Edit::None, Order::Count2, nullptr,
     nullptr, 0},
    Check(eOvRWActive, "Aktiv", 17, 0x2),
    Check(eOvRWAccepted, "Akkzept", 38, 0x4),
    Check(eOvRWCancelled, "Cancel", 16, 0x8),
    Check(eOvRWMedian, "Median", 15, 0x10),
    Shown(eOvRWResidualX, "Residual X", 24, nullptr, Value<&OvPoint::GetRedundancy1>),
    Shown(eOvRWResidualY, "Residual Y", 25, nullptr, Value<&OvPoint::GetRedundancy2>),
    Shown(eOvRWResidualZ, "Residual Z", 26, nullptr, Value<&OvPoint::GetRedundancy3>),
};

// Must be the highest code in kColumns, as it sizes the index below. A row with a higher code
// would be written past the array's end, which the compiler rejects in a constant expression.
constexpr int kLargestCode = eOvRWResidualZ;

// The rows by code, so that finding a column's row (as every comparison of a sort does) is one
// step.
constexpr std::array<const Column*, kLargestCode + 1> kByCode = [] {
    // Starts with null in each place, so a code without a row stays null. If two rows had the same
    // code, the later one would win.
    std::array<const Column*, kLargestCode + 1> byCode{};
    for (const Column& column : kColumns)
        byCode[static_cast<size_t>(column.code)] = &column;
    return byCode;
}();

int CompareNames(const String& a, const String& b) {
    const char* x = a.GetText();
    const char* y = b.GetText();
    // Stops at the first difference or at the common end. If b ends first, its zero byte already
    // differs from a's character, so neither text is read past its end.
    for (; *x && *x == *y; ++x, ++y) {
    }
    // The zero at the end counts as a byte, so "Ab" comes before "Abc". Bytes from 0x80 up are
    // negative here and come before the ASCII letters: 0xE4 counts as -28, "a" as 97.
    return ThreeWay<int>(static_cast<signed char>(*x), static_cast<signed char>(*y));
}

// The cell kind picks the field, because the number, photo and camera columns share
// Order::Integer.
double IntegerOf(Cell cell, const OvPoint& p) {
    switch (cell) {
    case Cell::Photo:
        return p.GetPhoto();
    case Cell::Camera:
        return p.GetCamera();
    default:
        return p.GetNumber();
    }
}

} // namespace

const Column* FindColumn(int code) {
    // The range is checked before the cast, which would turn a negative code into a huge index.
    return code >= 0 && code <= kLargestCode ? kByCode[static_cast<size_t>(code)] : nullptr;
}

// The key may be used only after a true result: with names it isn't written, and with a value that
// is not a number it holds just that.
bool SortKey(const Column& column, const OvPoint& p, double& key) {
    switch (column.order) {
    case Order::Integer:
        key = IntegerOf(column.cell, p);
        return true;
    case Order::Name:
        // Names have no numeric key, so a caller that sorts by stored keys has to use CompareBy
        // for this column.
        return false;
    case Order::Mask:
        key = p.GetMask();
        return true;
    case Order::Length:
        // The coordinates directly, as sorting by them is what users do most.
        key = column.code == eOvRWX   ? p.GetX()
              : column.code == eOvRWY ? p.GetY()
              : column.code == eOvRWZ ? p.GetZ()
                                      : column.value(p);
        return !std::isnan(key);
    case Order::Flags:
        // The qualified name selects the Get of the OvFlag base, which returns the whole flag
        // word.
        key = p.OvFlag::Get();
        return true;
    case Order::Count1: // as the cell shows it
        // Without the cast a count stored as -1 would sort below 0; with it, it ranks as 65535.
        key = static_cast<unsigned short>(p.GetMeasurementCount1());
        return true;
    case Order::Count2:
        key = p.GetMeasurementCount2();
        return true;
    case Order::Bit:
        // Points without the flag come first in ascending order.
        key = p.OvFlag::Test(column.bit) ? 1 : 0;
        return true;
    }
    return false;
}

int CompareBy(const Column& column, const OvPoint& a, const OvPoint& b) {
    // Has to come before the keys: SortKey returns false for names, which would make all names
    // equal.
    if (column.order == Order::Name) return CompareNames(a.GetName(), b.GetName());
    double x = 0, y = 0;
    // A value that is not a number sorts beside every other.
    if (!SortKey(column, a, x) || !SortKey(column, b, y)) return 0;
    // Compared and not subtracted: 2.5 against 2.25 gives 1, where their difference cut to an int
    // would give 0.
    return ThreeWay(x, y);
}

} // namespace coordlist
