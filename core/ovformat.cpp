#include "ovformat.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "ovparser.h"
#include "ovpoint.h"
#include "ovwriter.h"

namespace {

// An unquoted name must stay exactly one token: not empty, and none of the characters that
// end a word or start a comment, a string or a block.
bool IsSingleWord(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view(" \t\n\r\v\f\0\";!{}", 13)) ==
                                std::string_view::npos;
}

// The length of (dx, dy, dz) as the square root of the sum of the squares, as every writer of
// point files computes it; hypot only where that sum overflows, or underflows while a
// component is not zero, so large and tiny deviations still give their length.
double DeviationLength(const OvPoint& p) {
    const double dx = p.GetDx(), dy = p.GetDy(), dz = p.GetDz();
    const double sum = (dx * dx + dy * dy) + dz * dz;
    if (std::isinf(sum) || (sum < DBL_MIN && (dx != 0.0 || dy != 0.0 || dz != 0.0)))
        return std::hypot(dx, dy, dz);
    return std::sqrt(sum);
}

OvPointValue Real(double value) {
    return {eOvValueReal, value, 0, {}};
}
OvPointValue Signed(long long value) {
    return {eOvValueSigned, 0.0, value, {}};
}
OvPointValue Unsigned(unsigned long value) {
    return {eOvValueUnsigned, 0.0, static_cast<long long>(value), {}};
}
OvPointValue TextOf(eOvPointValue kind, std::string_view text) {
    return {kind, 0.0, 0, text};
}
std::string_view NameOf(const OvPoint& p) {
    return {p.GetName().GetText(), static_cast<size_t>(p.GetName().Length())};
}

// A double field: its getter and, for a field that is read back, its setter.
template <double (OvPoint::*Get)() const> OvPointValue RealMember(const OvPoint& p) {
    return Real((p.*Get)());
}
template <void (OvPoint::*Set)(double)> void ReadMember(OvParserStream& in, OvPoint& p) {
    (p.*Set)(in.PeekNumber());
}

void Unread(OvParserStream&, OvPoint&) {}

// One row per column code. Each field is stored before the stream advances, so a bad token
// after it leaves the field read.
const OvPointColumn kColumns[] = {
    {eOvRWNumber, "#", Column10, 10, eOvReadField,
     [](const OvPoint& p) { return Unsigned(p.GetNumber()); },
     [](OvParserStream& in, OvPoint& p) { p.SetNumber(static_cast<unsigned>(in.PeekInt())); }},
    // Assigned to the point's own name, whose store a point read after point reuses.
    {eOvRWName, "Name", Column21, 21, eOvReadField,
     [](const OvPoint& p) { return TextOf(eOvValueQuoted, NameOf(p)); },
     [](OvParserStream& in, OvPoint& p) { p.GetName() = in.PeekString(); }},
    {eOvRWFlag, "Flag", Column10, 21, eOvReadField,
     [](const OvPoint& p) { return Signed(static_cast<int32_t>(p.OvFlag::Get())); },
     [](OvParserStream& in, OvPoint& p) { p.SetFlagWord(static_cast<unsigned>(in.PeekInt())); }},
    {eOvRWMaskDigits, "Code", Column4, 4, eOvReadField,
     [](const OvPoint& p) { return TextOf(eOvValueText, p.GetDigitText()); },
     [](OvParserStream& in, OvPoint& p) { p.SetMaskFromInt(in.PeekInt()); }},
    {eOvRWMaskNumber, "Code", Column4, 4, eOvReadField,
     [](const OvPoint& p) { return Unsigned(p.GetMask()); },
     [](OvParserStream& in, OvPoint& p) { p.SetMask(static_cast<unsigned short>(in.PeekInt())); }},
    // Written for people; read back as one number that is dropped.
    {eOvRWNamePlain, "PP", Column10, 10, eOvReadDropNumber,
     [](const OvPoint& p) { return TextOf(eOvValueWord, NameOf(p)); }, Unread},
    {eOvRWPhoto, "Photo", Column10, 10, eOvReadField,
     [](const OvPoint& p) { return Unsigned(static_cast<uint32_t>(p.GetPhoto())); },
     [](OvParserStream& in, OvPoint& p) { p.SetPhoto(in.PeekInt()); }},
    {eOvRWCamera, "Camera", Column10, 10, eOvReadField,
     [](const OvPoint& p) { return Unsigned(static_cast<uint32_t>(p.GetCamera())); },
     [](OvParserStream& in, OvPoint& p) { p.SetCamera(in.PeekInt()); }},
    {eOvRWX, "   X", Column21, 21, eOvReadField, RealMember<&OvPoint::GetX>,
     ReadMember<&OvPoint::SetX>},
    {eOvRWY, "   Y", Column21, 21, eOvReadField, RealMember<&OvPoint::GetY>,
     ReadMember<&OvPoint::SetY>},
    {eOvRWZ, "   Z", Column21, 21, eOvReadField, RealMember<&OvPoint::GetZ>,
     ReadMember<&OvPoint::SetZ>},
    {eOvRWDx, "  dx", Column24, 24, eOvReadField, RealMember<&OvPoint::GetDx>,
     ReadMember<&OvPoint::SetDx>},
    {eOvRWDy, "  dy", Column24, 24, eOvReadField, RealMember<&OvPoint::GetDy>,
     ReadMember<&OvPoint::SetDy>},
    {eOvRWDz, "  dz", Column24, 24, eOvReadField, RealMember<&OvPoint::GetDz>,
     ReadMember<&OvPoint::SetDz>},
    // Written for people; read back as one number that is dropped.
    {eOvRWDs, "  dS", Column24, 24, eOvReadDropNumber,
     [](const OvPoint& p) { return Real(DeviationLength(p)); }, Unread},
    {eOvRWRedundancy1, "Redu", Column24, 24, eOvReadField, RealMember<&OvPoint::GetRedundancy1>,
     ReadMember<&OvPoint::SetRedundancy1>},
    {eOvRWRedundancy2, "Redu2", Column24, 24, eOvReadField, RealMember<&OvPoint::GetRedundancy2>,
     ReadMember<&OvPoint::SetRedundancy2>},
    {eOvRWRedundancy3, "Redu3", Column24, 24, eOvReadField, RealMember<&OvPoint::GetRedundancy3>,
     ReadMember<&OvPoint::SetRedundancy3>},
    {eOvRWColor, " Color", Column10, 21, eOvReadField,
     [](const OvPoint& p) { return Signed(p.GetColor()); },
     [](OvParserStream& in, OvPoint& p) { p.SetColor(in.PeekInt()); }},
    // No field and no title: reading skips one token of any kind.
    {eOvRWSkip, nullptr, nullptr, 0, eOvReadSkipToken, nullptr, Unread},
    {eOvRWSx, "  Sx", Column24, 24, eOvReadField, RealMember<&OvPoint::GetDx>,
     ReadMember<&OvPoint::SetDx>},
    {eOvRWSy, "  Sy", Column24, 24, eOvReadField, RealMember<&OvPoint::GetDy>,
     ReadMember<&OvPoint::SetDy>},
    {eOvRWSz, "  Sz", Column24, 24, eOvReadField, RealMember<&OvPoint::GetDz>,
     ReadMember<&OvPoint::SetDz>},
    {eOvRWResidualX, "Residual x", Column24, 24, eOvReadField, RealMember<&OvPoint::GetRedundancy1>,
     ReadMember<&OvPoint::SetRedundancy1>},
    {eOvRWResidualY, "Residual y", Column24, 24, eOvReadField, RealMember<&OvPoint::GetRedundancy2>,
     ReadMember<&OvPoint::SetRedundancy2>},
    {eOvRWResidualZ, "Residual z", Column24, 24, eOvReadField, RealMember<&OvPoint::GetRedundancy3>,
     ReadMember<&OvPoint::SetRedundancy3>},
};

// Writes the value in the column in the record notation, whatever the caller's stream says; a
// value the file cannot hold only fails the stream.
void WriteValue(std::ostream& out, int width, const OvPointValue& value) {
    if (!IsWritable(value)) {
        RefuseRecord(out);
        return;
    }
    const OvRecordNotation notation(out);
    Column(out, width);
    switch (value.kind) {
    case eOvValueReal:
        out << CNumber(value.real);
        break;
    case eOvValueSigned:
        out << CNumber(value.integer);
        break;
    case eOvValueUnsigned:
        out << CNumber(static_cast<unsigned long long>(value.integer));
        break;
    case eOvValueText:
    case eOvValueWord:
        out << value.text;
        break;
    case eOvValueQuoted:
        out << AdjustLeft << '"' + std::string(value.text) + '"';
        break;
    }
}

bool IsEnd(int code) {
    return code == eOvRWEnd;
}

} // namespace

const OvPointColumn* FindPointColumn(int code) {
    for (const OvPointColumn& column : kColumns)
        if (column.code == code) return &column;
    return nullptr;
}

std::vector<const OvPointColumn*> PointColumnsOf(const OvPointFormat& format) {
    std::vector<const OvPointColumn*> columns;
    for (int column = 0; column < format.GetSize(); ++column) {
        const int code = format.GetCode(column);
        if (IsEnd(code)) break;
        if (const OvPointColumn* entry = FindPointColumn(code)) columns.push_back(entry);
    }
    return columns;
}

std::ostream& WritePointColumnHeader(std::ostream& out, const OvPointFormat& format) {
    for (const OvPointColumn* entry : PointColumnsOf(format))
        if (entry->title) out << entry->titleColumn << entry->title;
    return out;
}

bool IsWritable(const OvPointValue& value) {
    switch (value.kind) {
    case eOvValueReal:
        return ReadsBack(value.real);
    case eOvValueWord:
        return IsSingleWord(value.text);
    case eOvValueQuoted:
        // A carriage return inside the quotes is part of the name for the reader too.
        return ReadsBackQuoted(value.text);
    default:
        return true;
    }
}

void WritePointField(std::ostream& out, const OvPoint& point, int code) {
    const OvPointColumn* entry = FindPointColumn(code);
    if (entry && entry->value) WriteValue(out, entry->width, entry->value(point));
}

void WritePointFields(std::ostream& out, const OvPoint& point, const OvPointFormat& format) {
    for (int column = 0; column < format.GetSize(); ++column) {
        const int code = format.GetCode(column);
        if (IsEnd(code)) break;
        WritePointField(out, point, code);
    }
}

void ReadPointField(OvParserStream& in, OvPoint& point, int code) {
    const OvPointColumn* entry = FindPointColumn(code);
    if (entry) ReadPointField(in, point, *entry); // no field: nothing read
}

void ReadPointField(OvParserStream& in, OvPoint& point, const OvPointColumn& column) {
    switch (column.read) {
    case eOvReadField:
        column.store(in, point);
        break;
    case eOvReadDropNumber:
        in.PeekNumber();
        break;
    case eOvReadSkipToken:
        break;
    }
    in.Advance();
}

void ReadPointFields(OvParserStream& in, OvPoint& point, const OvPointFormat& format) {
    for (int column = 0; column < format.GetSize(); ++column) {
        const int code = format.GetCode(column);
        if (IsEnd(code)) break;
        ReadPointField(in, point, code);
    }
}
