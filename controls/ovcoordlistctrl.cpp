/*
 * Shows the points of an OvPointList as rows of a report list and writes typed texts, check
 * toggles and the selection back into those points. The methods that deal with a cell turn the
 * column index into its format code and the code into a column description, which decides how the
 * field is read, shown, edited and compared. A row holds only the address of its point, so the row
 * has to go before the point is deleted. Changes made here leave through Modified, and changes
 * made elsewhere arrive through Notify. Both the walk over the points and the outgoing notices use
 * m_list, which is null when there is nothing to show.
 */
#include "ovcoordlistctrl.h"

#include "ovcoordlistcolumns.h"
#include "ovinplace.h"
#include "ovnumberread.h"
#include "ovresourcedll.h"
#include "tchar.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

using coordlist::Cell;
using coordlist::Column;
using coordlist::Edit;

namespace {

// A command less the first one is the index into kUnitOfCommand, so the range must span as many
// ids as that table has entries: 34105 gives 5, the last of six.
constexpr UINT kFirstUnitCommand = 34100, kLastUnitCommand = 34105;
// The display units of the unit commands, in command order (µm, mm, cm, m, in, ft).
constexpr int kUnitOfCommand[] = {eOvMicrometre, eOvMillimetre, eOvCentimetre,
                                  eOvMetre,      eOvInch,       eOvFoot};
// Ordered by unit value, not by command as the table above, and read at unit - 1: unit 4 finds the
// micrometre at index 3.
constexpr const TCHAR* kUnitNames[] = {_T("mm"),      _T("cm"), _T("m"),
                                       _T("\u00b5m"), _T("ft"), _T("in")};
constexpr int kCheckBits = 0x4 | 0x8 | 0x10; // of these at most one is set through the list
constexpr unsigned kSelectedFlag = 0x1;

// PointOf and DatumOf must stay exact inverses, because a row is found again by the value of its
// datum. A null point and the datum 0 both mean that there is no point.
const OvPoint* PointOf(DWORD_PTR datum) {
    return reinterpret_cast<const OvPoint*>(datum);
}
DWORD_PTR DatumOf(const OvPoint* point) {
    return reinterpret_cast<DWORD_PTR>(point);
}

// Copies the 8-bit text into the buffer of `length` characters, cut where it does not fit
// (never inside a character).
void CopyText(LPTSTR buffer, int length, std::string_view text) {
    // One character is kept back for the terminator, so length must be at least 1. GetUserItemText
    // turns smaller buffers away before it copies anything.
    const size_t room = static_cast<size_t>(length - 1);
#if defined(UNICODE)
    // Plain ASCII goes straight into the buffer, without a CString being built. The byte that ends
    // the run has already been written by then, which does no harm, as the conversion below starts
    // again at the front of the buffer.
    size_t n = 0;
    bool ascii = true;
    for (; n < text.size() && n < room && ascii; ++n) {
        ascii = static_cast<unsigned char>(text[n]) < 0x80;
        buffer[n] = static_cast<TCHAR>(text[n]);
    }
    if (ascii) {
        buffer[n] = 0;
        return;
    }
    // The view need not end in a zero, so the std::string in between supplies the one that the
    // CString constructor relies on.
    const CString wide(std::string(text).c_str());
    n = std::min(room, static_cast<size_t>(wide.GetLength()));
    // Only a text that was cut can end in half a pair. With room for 3 and a pair in the third and
    // fourth place, n drops from 3 to 2.
    if (n > 0 && n < static_cast<size_t>(wide.GetLength()) &&
        wide[static_cast<int>(n) - 1] >= 0xD800 && wide[static_cast<int>(n) - 1] < 0xDC00)
        --n; // the first half of a pair whose second half does not fit
    std::memcpy(buffer, wide.GetString(), n * sizeof(TCHAR));
    buffer[n] = 0;
#else
    size_t n = std::min(room, text.size());
    // With room for 2, the bytes 4D C3 BC of "Mü" are cut at BC, a following byte. n steps back to
    // 1, where C3 starts the character, and "M" remains.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n; // back to the first byte of the character that does not fit
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
#endif
}

// A number in the buffer: the integer as it is, the length with `decimals` and the decimal
// character; cut to the buffer.
void CopyInteger(LPTSTR buffer, int length, long long value) {
    // A long long needs at most 20 characters with its sign, so the conversion cannot run out of
    // room and its error code is not looked at.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    CopyText(buffer, length, std::string_view(text, static_cast<size_t>(result.ptr - text)));
}

// std::to_chars knows no locale and writes a point, which is exchanged for the wanted character
// afterwards. Should the conversion fail, the size 0 makes the cell empty.
void CopyLength(LPTSTR buffer, int length, double value, int decimals, char decimal) {
    char text[400]; // a double has at most 309 digits before its point, and 16 decimals here
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    const size_t size = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0;
    if (decimal != '.')
        if (char* mark = static_cast<char*>(std::memchr(text, '.', size))) *mark = decimal;
    CopyText(buffer, length, std::string_view(text, size));
}

// The text as typed, blanks before it left out.
std::string Typed(LPCTSTR text) {
    std::string typed(CStringA(text).GetString());
    // In a text of blanks alone the search gives npos, and erasing from 0 to there leaves an empty
    // string, in which no number is found.
    typed.erase(0, typed.find_first_not_of(" \t"));
    return typed;
}

// The whole number at the start of the typed text, when it lies in [least, most].
bool TypedInteger(LPCTSTR text, long long least, long long most, long long& value) {
    // The range is checked on the double before the cast, since converting a double that does not
    // fit a long long is undefined. The limits passed in this file are 32-bit values, which a
    // double holds exactly.
    const OvTypedNumber number = ReadLeadingNumber(Typed(text), UserDecimalCharacter());
    if (number.length == 0 || !number.whole || number.value < static_cast<double>(least) ||
        number.value > static_cast<double>(most))
        return false;
    value = static_cast<long long>(number.value);
    return true;
}

// Returns false before the point is touched when the number is refused. Whatever is neither Number
// nor Photo is stored as the camera, so a further integer cell needs its own branch here.
bool StoreInteger(OvPoint& point, Cell cell, LPCTSTR text) {
    long long value = 0;
    if (cell == Cell::Number) {
        if (!TypedInteger(text, 0, UINT_MAX, value)) return false;
        point.SetNumber(static_cast<unsigned>(value));
        return true;
    }
    if (!TypedInteger(text, INT_MIN, INT_MAX, value)) return false;
    if (cell == Cell::Photo)
        point.SetPhoto(static_cast<int>(value));
    else
        point.SetCamera(static_cast<int>(value));
    return true;
}

// The number goes to the column as typed, without conversion from the display unit: in a column
// stored in metres and shown in millimetres, typing 12 stores 12 and then shows 12000.
bool StoreReal(OvPoint& point, const Column& column, LPCTSTR text) {
    const OvTypedNumber number = ReadLeadingNumber(Typed(text), UserDecimalCharacter());
    if (number.length == 0) return false;
    column.store(point, number.value);
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CCoordListCtrlBase, CListCtrlEx)
ON_COMMAND_RANGE(kFirstUnitCommand, kLastUnitCommand, OnUnit)
END_MESSAGE_MAP()

CCoordListCtrlBase::CCoordListCtrlBase(OvPointList* points)
    : OvObserver(points), m_points(points), m_list(points) {
    if (points) m_formats = *points->GetFormatTable();
}

// The list owns its filter from SetFilter on, so a filter has to come from new and must not be
// shared between lists.
CCoordListCtrlBase::~CCoordListCtrlBase() {
    delete m_filter;
}

// Both pointers and the observer registration move together, before the rows are rebuilt: the rows
// are read through m_list and the notices have to come from that same list. Without a point list
// the old columns stay, even when takeFormats is set.
void CCoordListCtrlBase::AttachPointList(OvPointList* points, BOOL takeFormats) {
    m_points = points;
    m_list = points;
    SetNotifier(points);
    if (takeFormats && points) m_formats = *points->GetFormatTable();
    // Rows of the list shown before would outlive it.
    if (m_initialised) Refresh(FALSE);
}

// Changes the codes only. Neither header nor rows are rebuilt here, so a caller whose list is
// already on screen follows up with Refresh.
void CCoordListCtrlBase::SetFormats(const eOvPointRWMask* codes) {
    if (codes)
        m_formats.SetFormat(codes);
    else if (m_points)
        m_formats = *m_points->GetFormatTable();
    else
        m_formats.Clear();
}

int CCoordListCtrlBase::SetColumnUnit(eOvPointRWMask code, int storedUnit, int displayUnit) {
    return m_formats.SetUnits(code, storedUnit, displayUnit);
}

// Giving the filter that is already set does not delete it but still rebuilds the rows, which is
// the way to show the effect of changed criteria.
void CCoordListCtrlBase::SetFilter(CCoordListFilter* filter) {
    if (filter != m_filter) delete m_filter;
    m_filter = filter;
    Refresh(FALSE);
}

OvPoint* CCoordListCtrlBase::GetPointAt(int row) const {
    return reinterpret_cast<OvPoint*>(GetItemDataAt(row));
}

CString CCoordListCtrlBase::GetUnitSuffix(int unit, BOOL bracketed) {
    // Unit 0 means that there is no unit, and it is answered before the brackets are added, so a
    // title does not end in "[]".
    if (unit == 0) return CString();
    const CString name = unit >= 1 && unit <= 6 ? kUnitNames[unit - 1] : _T("??");
    return bracketed ? _T("[") + name + _T("]") : name;
}

// ---- rows and cells

DWORD_PTR CCoordListCtrlBase::Accepted(OvPoint* point) {
    // The given point itself is tested first. A caller that continues from a row must therefore
    // step to the next point beforehand, as GetNextItemData does, or it would get the same point
    // again and again.
    while (point && m_filter && !m_filter->Accept(*point))
        point = TOvListHeader<OvPoint>::Next(point);
    return DatumOf(point);
}

DWORD_PTR CCoordListCtrlBase::GetFirstItemData() {
    return m_list ? Accepted(m_list->First()) : 0;
}

DWORD_PTR CCoordListCtrlBase::GetNextItemData(DWORD_PTR point) {
    return point ? Accepted(TOvListHeader<OvPoint>::Next(PointOf(point))) : 0;
}

int CCoordListCtrlBase::HeaderText(CString& title, int& format, int& width, int column,
                                   bool germanTitles) {
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!c) return 0;
    title = c->title;
    if (germanTitles) {
        CResourceDll resources;
        CString german;
        // A title that the string table does not hold leaves the built-in one in place.
        if (german.LoadString(c->titleId)) title = german;
    }
    format = c->right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    // Without a sample the title sets the width, so this has to come after the language is chosen
    // and before the unit is appended. For X in millimetres the width is that of "9999999", "XXX"
    // and "[mm]" together; the blank before the bracket is not counted.
    width = GetStringWidth(c->sample ? CString(c->sample) : title) + GetStringWidth(_T("XXX"));
    const int unit = m_formats.GetUnit(column);
    if (unit != 0) {
        const CString suffix = GetUnitSuffix(unit, TRUE);
        title += _T(" ") + suffix;
        width += GetStringWidth(suffix);
    }
    return 1;
}

int CCoordListCtrlBase::GetUserHeaderText(CString& title, int& format, int& width, int column) {
    return HeaderText(title, format, width, column, false);
}

int CCoordListCtrlBase::GetUserItemText(LPTSTR buffer, int length, DWORD_PTR datum, int,
                                        int column) {
    if (!buffer || length < 1) return 0;
    // Ended at once, so that the early return and the cells that write nothing leave an empty text
    // instead of the buffer's old content.
    buffer[0] = 0;
    const OvPoint* p = PointOf(datum);
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!p || !c) return 0;
    switch (c->cell) {
    case Cell::Number:
        CopyInteger(buffer, length, p->GetNumber());
        break;
    case Cell::Photo:
        // The cast shows the signed field as unsigned: a photo of -1 reads 4294967295.
        CopyInteger(buffer, length, static_cast<unsigned>(p->GetPhoto()));
        break;
    case Cell::Camera:
        CopyInteger(buffer, length, static_cast<unsigned>(p->GetCamera()));
        break;
    case Cell::Name:
        CopyText(buffer, length,
                 {p->GetName().GetText(), static_cast<size_t>(p->GetName().Length())});
        break;
    case Cell::Axis:
        CopyText(buffer, length, p->GetAxisText());
        break;
    case Cell::Length:
        // The width in characters is held between 6 and 19, and 3 of them are set aside, which
        // leaves 3 to 16 decimals. A column 7 characters wide shows 1.23456789 as 1.2346.
        CopyLength(buffer, length, m_formats.Convert(column, c->value(*p)),
                   GetColumnWidthInChars(column, 6, 19) - 3, GetNumberDecimal());
        break;
    case Cell::Count1:
        // Cut to 16 bits and shown without a sign, so a count of -1 reads 65535.
        CopyInteger(buffer, length, static_cast<unsigned short>(p->GetMeasurementCount1()));
        break;
    case Cell::Count2:
        // A zero leaves this cell blank, unlike the first count, which shows its 0.
        if (p->GetMeasurementCount2() != 0) CopyInteger(buffer, length, p->GetMeasurementCount2());
        break;
    case Cell::Check:
        // The text is the same whether or not the bit is set; the state itself is asked for
        // through IsChecked.
        CopyText(buffer, length, "@C");
        break;
    case Cell::Empty:
        break;
    }
    return 1;
}

// ---- checks, selection and edits

int CCoordListCtrlBase::IsChecked(int row, int column, LPDRAWITEMSTRUCT) {
    const OvPoint* p = GetPointAt(row);
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    return p && c && c->cell == Cell::Check && p->OvFlag::Test(c->bit) ? 1 : 0;
}

int CCoordListCtrlBase::ToggleCheck(int row, int column) {
    OvPoint* p = GetPointAt(row);
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!p || !c || c->cell != Cell::Check) return 0;
    p->OvFlag::Toggle(c->bit);
    // The other bits go only when this toggle has set one. With flags 0x6, toggling 0x8 gives 0xE,
    // then 0x14 is cleared and 0xA remains: 0x2 is outside the group and stays.
    if ((c->bit & kCheckBits) && p->OvFlag::Test(c->bit)) p->OvFlag::Clear(kCheckBits & ~c->bit);
    Modified(p);
    return 1;
}

// State 0 means selected, and other values mean not selected. Within a batch the points are marked
// silently; the closing call, batch 2 without a point, sends one notice for all of them.
void CCoordListCtrlBase::OnItemSelected(DWORD_PTR datum, int state, int batch) {
    OvPoint* p = reinterpret_cast<OvPoint*>(datum);
    if (p) {
        if (state == 0)
            p->OvFlag::Set(kSelectedFlag);
        else
            p->OvFlag::Clear(kSelectedFlag);
    }
    if ((batch == 0 && p) || (batch == 2 && !p)) Modified(p);
}

int CCoordListCtrlBase::GetEditType(int, int column) {
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!c || c->edit == Edit::None) return 0;
    return c->edit == Edit::Mask ? 2 : 1;
}

int CCoordListCtrlBase::FillEditList(int row, int column, CInPlaceList* list) {
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!list || !c || c->edit != Edit::Mask) return 0;
    // Three axis bits make eight masks, and adding them in order gives each text the index of its
    // mask.
    for (int mask = 0; mask < 8; ++mask)
        list->AddString(CString(OvPoint::AxisText(mask)));
    // A combo box selects by the beginning of a text. The axis texts all have three characters, so
    // only the equal one matches.
    if (const OvPoint* p = GetPointAt(row)) list->SelectString(-1, CString(p->GetAxisText()));
    return 1;
}

// Modified is reached only after something was stored: a refused number and a column without an
// editor return before it, so observers hear nothing of them.
int CCoordListCtrlBase::SetUserItemText(int row, int column, LPCTSTR text) {
    OvPoint* p = GetPointAt(row);
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!p || !text || !c) return 0;
    switch (c->edit) {
    case Edit::Integer:
        if (!StoreInteger(*p, c->cell, text)) return 0;
        break;
    case Edit::Name:
        p->SetName(String(CStringA(text).GetString()));
        break;
    case Edit::Mask:
        p->SetMaskFromText(CStringA(text).GetString());
        break;
    case Edit::Real:
        if (!StoreReal(*p, *c, text)) return 0;
        break;
    case Edit::None:
        return 0;
    }
    Modified(p);
    return 1;
}

int CCoordListCtrlBase::DeleteUserItem(int row) {
    OvPoint* p = GetPointAt(row);
    if (!p || !m_list) return 0;
    // Only a point that the list hands back is ours to delete; its notice takes the row, and
    // so does this when the list keeps its notices back.
    OvPoint* removed = m_list->Remove(p);
    RemoveItem(DatumOf(p));
    // Comes last, since the removal notice and RemoveItem both still work with the address. If the
    // list handed back null, deleting it does nothing.
    delete removed;
    return 0;
}

// ---- sorting, units and notices

int CCoordListCtrlBase::IsColumnSortable(int) {
    return 1;
}

int CCoordListCtrlBase::Compare(int column, DWORD_PTR a, DWORD_PTR b) {
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    if (!a || !b || !c) return 0;
    return coordlist::CompareBy(*c, *PointOf(a), *PointOf(b));
}

// The keys have to order the points just as Compare does, or a column would sort differently
// depending on which of the two is used.
int CCoordListCtrlBase::GetSortKey(int column, DWORD_PTR datum, double& key) {
    const Column* c = coordlist::FindColumn(m_formats.GetCode(column));
    return datum && c && coordlist::SortKey(*c, *PointOf(datum), key);
}

void CCoordListCtrlBase::ResetFormats() {
    m_formats.Clear();
}

void CCoordListCtrlBase::ExtendContextMenu(CMenu* menu) {
    const int unit = m_formats.GetUnit(m_currentColumn);
    if (!menu || unit == 0) return;
    menu->AppendMenu(MF_SEPARATOR);
    for (UINT command = kFirstUnitCommand; command <= kLastUnitCommand; ++command) {
        const int shown = kUnitOfCommand[command - kFirstUnitCommand];
        menu->AppendMenu(MF_STRING | (shown == unit ? MF_CHECKED : MF_UNCHECKED), command,
                         GetUnitSuffix(shown, FALSE));
    }
}

void CCoordListCtrlBase::OnUnit(UINT command) {
    if (command < kFirstUnitCommand || command > kLastUnitCommand) return;
    // Without a unit pair there is nothing to switch, so the command is dropped before SetUnit.
    if (!m_formats.GetUnits().GetAt(m_currentColumn)) return;
    m_formats.SetUnit(m_currentColumn, kUnitOfCommand[command - kFirstUnitCommand]);
    // The new unit shows in the title and the header's width as well as in the cells, hence TRUE
    // where the other calls in this file pass FALSE.
    Refresh(TRUE);
}

void CCoordListCtrlBase::Modified(OvPoint* point) {
    if (m_list) m_list->OnModify(point, this);
}

void CCoordListCtrlBase::Notify(const OvNotifyMessage& message) {
    // Without a point the notice stands for several, and the first three cases then rebuild all
    // the rows.
    const auto datum = reinterpret_cast<DWORD_PTR>(message.GetData());
    switch (message.GetCode()) {
    case OvNotifyChanged:
        if (datum)
            UpdateItem(datum);
        else
            Refresh(FALSE);
        break;
    case OvNotifyInserted:
        if (!datum)
            Refresh(FALSE);
        else if (FindRow(datum) < 0)
            AddItem(datum);
        break;
    case OvNotifyRemoved:
        if (datum)
            RemoveItem(datum);
        else
            Refresh(FALSE);
        break;
    case OvNotifyDestroyed:
        // The points are gone (or go now): no row may keep one.
        m_points = nullptr;
        m_list = nullptr;
        Refill();
        break;
    default:
        break;
    }
}

// ---- the exported list with the string table's titles

BEGIN_MESSAGE_MAP(CCoordListCtrl, CCoordListCtrlBase)
END_MESSAGE_MAP()

CCoordListCtrl::CCoordListCtrl() : CCoordListCtrlBase(nullptr) {}

CCoordListCtrl::CCoordListCtrl(OvPointList* points) : CCoordListCtrlBase(points) {}

CCoordListCtrl::~CCoordListCtrl() = default;

int CCoordListCtrl::GetUserHeaderText(CString& title, int& format, int& width, int column) {
    return HeaderText(title, format, width, column, true);
}
