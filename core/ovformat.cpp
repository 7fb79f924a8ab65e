#include "ovformat.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "ovparser.h"
#include "ovpoint.h"
#include "ovwriter.h"

namespace {

// A quoted name reads back as written unless it holds a quote, a line feed or a NUL. A carriage
// return inside the quotes is part of the name for the reader, as it is for the writer.
bool CanQuote(const String& name) {
    for (int i = 0; i < name.Length(); ++i) {
        const char c = name.GetText()[i];
        if (c == '"' || c == '\n' || c == '\0') return false;
    }
    return true;
}

// An unquoted name must stay exactly one token: not empty, and none of the characters that
// end a word or start a comment, a string or a block.
bool IsSingleWord(const String& name) {
    if (name.Length() == 0) return false;
    for (int i = 0; i < name.Length(); ++i) {
        const char c = name.GetText()[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
            c == '\0' || c == '"' || c == ';' || c == '!' || c == '{' || c == '}')
            return false;
    }
    return true;
}

// The largest magnitude whose 16-digit text still reads back as a finite
// double: larger values round up past the largest double when written.
constexpr double kLargestWritable = 1.797693134862315e308;

// Field writers: each writes its value in the column it is given, or, for a value the file
// cannot hold so that it reads back as written, nothing but the stream's fail state.
void WriteDouble(std::ostream& out, OvPointManipulator column, double value) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestWritable) {
        out.setstate(std::ios::failbit);
        return;
    }
    out << column << CNumber(value);
}

void WriteQuotedName(std::ostream& out, OvPointManipulator column, const OvPoint& p) {
    if (!CanQuote(p.GetName())) {
        out.setstate(std::ios::failbit);
        return;
    }
    out << column << AdjustLeft << Quoted(p.GetName());
}

void WritePlainName(std::ostream& out, OvPointManipulator column, const OvPoint& p) {
    if (!IsSingleWord(p.GetName())) {
        out.setstate(std::ios::failbit);
        return;
    }
    out << column << p.GetName();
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

// A double field: its getter and, for a field that is read back, its setter.
template <double (OvPoint::*Get)() const>
void WriteMember(std::ostream& out, OvPointManipulator column, const OvPoint& p) {
    WriteDouble(out, column, (p.*Get)());
}
template <void (OvPoint::*Set)(double)> void ReadMember(OvParserStream& in, OvPoint& p) {
    (p.*Set)(in.PeekNumber());
}

void Unread(OvParserStream&, OvPoint&) {}

// One row per column code. Each field is stored before the stream advances, so a bad token
// after it leaves the field read.
const OvPointColumn kColumns[] = {
    {eOvRWNumber, "#", Column10, Column10, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << CNumber(p.GetNumber());
     },
     [](OvParserStream& in, OvPoint& p) { p.SetNumber(static_cast<unsigned>(in.PeekInt())); }},
    {eOvRWName, "Name", Column21, Column21, eOvReadField, WriteQuotedName,
     [](OvParserStream& in, OvPoint& p) { p.SetName(String(in.PeekString())); }},
    {eOvRWFlag, "Flag", Column10, Column21, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << CNumber(static_cast<int32_t>(p.OvFlag::Get()));
     },
     [](OvParserStream& in, OvPoint& p) { p.SetFlagWord(static_cast<unsigned>(in.PeekInt())); }},
    {eOvRWMaskDigits, "Code", Column4, Column4, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << p.GetDigitText();
     },
     [](OvParserStream& in, OvPoint& p) { p.SetMaskFromInt(in.PeekInt()); }},
    {eOvRWMaskNumber, "Code", Column4, Column4, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << CNumber(p.GetMask());
     },
     [](OvParserStream& in, OvPoint& p) { p.SetMask(static_cast<unsigned short>(in.PeekInt())); }},
    // Written for people; read back as one number that is dropped.
    {eOvRWNamePlain, "PP", Column10, Column10, eOvReadDropNumber, WritePlainName, Unread},
    {eOvRWPhoto, "Photo", Column10, Column10, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << CNumber(static_cast<uint32_t>(p.GetPhoto()));
     },
     [](OvParserStream& in, OvPoint& p) { p.SetPhoto(in.PeekInt()); }},
    {eOvRWCamera, "Camera", Column10, Column10, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << CNumber(static_cast<uint32_t>(p.GetCamera()));
     },
     [](OvParserStream& in, OvPoint& p) { p.SetCamera(in.PeekInt()); }},
    {eOvRWX, "   X", Column21, Column21, eOvReadField, WriteMember<&OvPoint::GetX>,
     ReadMember<&OvPoint::SetX>},
    {eOvRWY, "   Y", Column21, Column21, eOvReadField, WriteMember<&OvPoint::GetY>,
     ReadMember<&OvPoint::SetY>},
    {eOvRWZ, "   Z", Column21, Column21, eOvReadField, WriteMember<&OvPoint::GetZ>,
     ReadMember<&OvPoint::SetZ>},
    {eOvRWDx, "  dx", Column24, Column24, eOvReadField, WriteMember<&OvPoint::GetDx>,
     ReadMember<&OvPoint::SetDx>},
    {eOvRWDy, "  dy", Column24, Column24, eOvReadField, WriteMember<&OvPoint::GetDy>,
     ReadMember<&OvPoint::SetDy>},
    {eOvRWDz, "  dz", Column24, Column24, eOvReadField, WriteMember<&OvPoint::GetDz>,
     ReadMember<&OvPoint::SetDz>},
    // Written for people; read back as one number that is dropped.
    {eOvRWDs, "  dS", Column24, Column24, eOvReadDropNumber,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         WriteDouble(out, c, DeviationLength(p));
     },
     Unread},
    {eOvRWRedundancy1, "Redu", Column24, Column24, eOvReadField,
     WriteMember<&OvPoint::GetRedundancy1>, ReadMember<&OvPoint::SetRedundancy1>},
    {eOvRWRedundancy2, "Redu2", Column24, Column24, eOvReadField,
     WriteMember<&OvPoint::GetRedundancy2>, ReadMember<&OvPoint::SetRedundancy2>},
    {eOvRWRedundancy3, "Redu3", Column24, Column24, eOvReadField,
     WriteMember<&OvPoint::GetRedundancy3>, ReadMember<&OvPoint::SetRedundancy3>},
    {eOvRWColor, " Color", Column10, Column21, eOvReadField,
     [](std::ostream& out, OvPointManipulator c, const OvPoint& p) {
         out << c << CNumber(p.GetColor());
     },
     [](OvParserStream& in, OvPoint& p) { p.SetColor(in.PeekInt()); }},
    // No field and no title: reading skips one token of any kind.
    {eOvRWSkip, nullptr, nullptr, nullptr, eOvReadSkipToken, nullptr, Unread},
    {eOvRWSx, "  Sx", Column24, Column24, eOvReadField, WriteMember<&OvPoint::GetDx>,
     ReadMember<&OvPoint::SetDx>},
    {eOvRWSy, "  Sy", Column24, Column24, eOvReadField, WriteMember<&OvPoint::GetDy>,
     ReadMember<&OvPoint::SetDy>},
    {eOvRWSz, "  Sz", Column24, Column24, eOvReadField, WriteMember<&OvPoint::GetDz>,
     ReadMember<&OvPoint::SetDz>},
    {eOvRWResidualX, "Residual x", Column24, Column24, eOvReadField,
     WriteMember<&OvPoint::GetRedundancy1>, ReadMember<&OvPoint::SetRedundancy1>},
    {eOvRWResidualY, "Residual y", Column24, Column24, eOvReadField,
     WriteMember<&OvPoint::GetRedundancy2>, ReadMember<&OvPoint::SetRedundancy2>},
    {eOvRWResidualZ, "Residual z", Column24, Column24, eOvReadField,
     WriteMember<&OvPoint::GetRedundancy3>, ReadMember<&OvPoint::SetRedundancy3>},
};

bool IsEnd(int code) {
    return code == eOvRWEnd;
}

} // namespace

const OvPointColumn* FindPointColumn(int code) {
    for (const OvPointColumn& column : kColumns)
        if (column.code == code) return &column;
    return nullptr;
}

std::ostream& WritePointColumnHeader(std::ostream& out, const OvPointFormat& format) {
    for (int column = 0; column < format.GetSize(); ++column) {
        const int code = format.GetCode(column);
        if (IsEnd(code)) break;
        const OvPointColumn* entry = FindPointColumn(code);
        if (entry && entry->title) out << entry->titleColumn << entry->title;
    }
    return out;
}

void WritePointField(std::ostream& out, const OvPoint& point, int code) {
    const OvPointColumn* entry = FindPointColumn(code);
    if (entry && entry->write) entry->write(out, entry->fieldColumn, point);
}

void WritePointFields(std::ostream& out, const OvPoint& point, const OvPointFormat& format) {
    out << Precision16;
    for (int column = 0; column < format.GetSize(); ++column) {
        const int code = format.GetCode(column);
        if (IsEnd(code)) break;
        WritePointField(out, point, code);
    }
}

void ReadPointField(OvParserStream& in, OvPoint& point, int code) {
    const OvPointColumn* entry = FindPointColumn(code);
    if (!entry) return; // no field: nothing read
    switch (entry->read) {
    case eOvReadField:
        entry->store(in, point);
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
