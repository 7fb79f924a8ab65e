#include "ovformat.h"

#include <cmath>
#include <cstdint>
#include <ostream>

#include "ovparser.h"
#include "ovpoint.h"
#include "ovwriter.h"

namespace {

using Manipulator = std::ostream& (*)(std::ostream&);

struct ColumnTitle {
    int code;
    const char* title;
    Manipulator column;
};

const ColumnTitle kColumnTitles[] = {
    {eOvRWNumber, "#", Column10},
    {eOvRWName, "Name", Column21},
    {eOvRWFlag, "Flag", Column10},
    {eOvRWMaskDigits, "Code", Column4},
    {eOvRWMaskNumber, "Code", Column4},
    {eOvRWNamePlain, "PP", Column10},
    {eOvRWPhoto, "Photo", Column10},
    {eOvRWCamera, "Camera", Column10},
    {eOvRWX, "   X", Column21},
    {eOvRWY, "   Y", Column21},
    {eOvRWZ, "   Z", Column21},
    {eOvRWDx, "  dx", Column24},
    {eOvRWDy, "  dy", Column24},
    {eOvRWDz, "  dz", Column24},
    {eOvRWDs, "  dS", Column24},
    {eOvRWRedundancy1, "Redu", Column24},
    {eOvRWRedundancy2, "Redu2", Column24},
    {eOvRWRedundancy3, "Redu3", Column24},
    {eOvRWColor, " Color", Column10},
    {eOvRWSx, "  Sx", Column24},
    {eOvRWSy, "  Sy", Column24},
    {eOvRWSz, "  Sz", Column24},
    {eOvRWResidualX, "Residual x", Column24},
    {eOvRWResidualY, "Residual y", Column24},
    {eOvRWResidualZ, "Residual z", Column24},
};

const ColumnTitle* FindTitle(int code) {
    for (const ColumnTitle& entry : kColumnTitles) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

// A quoted name reads back as written unless it holds a quote, a line break or a NUL.
bool CanQuote(const String& name) {
    for (int i = 0; i < name.Length(); ++i) {
        const char c = name.GetText()[i];
        if (c == '"' || c == '\n' || c == '\r' || c == '\0') return false;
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

void WriteName(std::ostream& out, const String& name, bool quoted) {
    if (quoted ? !CanQuote(name) : !IsSingleWord(name)) {
        out.setstate(std::ios::failbit);
        return;
    }
    if (quoted)
        out << Column21 << AdjustLeft << Quoted(name);
    else
        out << Column10 << name;
}

// The largest magnitude whose 16-digit text still reads back as a finite
// double: larger values round up past the largest double when written.
constexpr double kLargestWritable = 1.797693134862315e308;

void WriteDouble(std::ostream& out, Manipulator column, double value) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestWritable) {
        out.setstate(std::ios::failbit);
        return;
    }
    out << column << CNumber(value);
}

bool IsEnd(int code) {
    return code == eOvRWEnd;
}

} // namespace

std::ostream& WritePointColumnHeader(std::ostream& out, const OvPointFormat& format) {
    for (int column = 0; column < format.GetSize(); ++column) {
        const int code = format.GetCode(column);
        if (IsEnd(code)) break;
        if (const ColumnTitle* entry = FindTitle(code)) out << entry->column << entry->title;
    }
    return out;
}

void WritePointField(std::ostream& out, const OvPoint& point, int code) {
    switch (code) {
    case eOvRWNumber:
        out << Column10 << CNumber(point.GetNumber());
        break;
    case eOvRWName:
        WriteName(out, point.GetName(), true);
        break;
    case eOvRWFlag:
        out << Column21 << CNumber(static_cast<int32_t>(point.OvFlag::Get()));
        break;
    case eOvRWMaskDigits:
        out << Column4 << point.GetDigitText();
        break;
    case eOvRWMaskNumber:
        out << Column4 << CNumber(point.GetMask());
        break;
    case eOvRWNamePlain:
        WriteName(out, point.GetName(), false);
        break;
    case eOvRWPhoto:
        out << Column10 << CNumber(static_cast<uint32_t>(point.GetPhoto()));
        break;
    case eOvRWCamera:
        out << Column10 << CNumber(static_cast<uint32_t>(point.GetCamera()));
        break;
    case eOvRWX:
        WriteDouble(out, Column21, point.GetX());
        break;
    case eOvRWY:
        WriteDouble(out, Column21, point.GetY());
        break;
    case eOvRWZ:
        WriteDouble(out, Column21, point.GetZ());
        break;
    case eOvRWDx:
    case eOvRWSx:
        WriteDouble(out, Column24, point.GetDx());
        break;
    case eOvRWDy:
    case eOvRWSy:
        WriteDouble(out, Column24, point.GetDy());
        break;
    case eOvRWDz:
    case eOvRWSz:
        WriteDouble(out, Column24, point.GetDz());
        break;
    case eOvRWDs:
        WriteDouble(out, Column24, std::hypot(point.GetDx(), point.GetDy(), point.GetDz()));
        break;
    case eOvRWRedundancy1:
    case eOvRWResidualX:
        WriteDouble(out, Column24, point.GetRedundancy1());
        break;
    case eOvRWRedundancy2:
    case eOvRWResidualY:
        WriteDouble(out, Column24, point.GetRedundancy2());
        break;
    case eOvRWRedundancy3:
    case eOvRWResidualZ:
        WriteDouble(out, Column24, point.GetRedundancy3());
        break;
    case eOvRWColor:
        out << Column21 << CNumber(point.GetColor());
        break;
    default: // no field
        break;
    }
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
    // Each field is stored before the stream advances, so a bad token after it leaves the
    // field read.
    switch (code) {
    case eOvRWNumber:
        point.SetNumber(static_cast<unsigned>(in.PeekInt()));
        break;
    case eOvRWName:
        point.SetName(String(in.PeekString()));
        break;
    case eOvRWFlag:
        point.SetFlagWord(static_cast<unsigned>(in.PeekInt()));
        break;
    case eOvRWMaskDigits:
        point.SetMaskFromInt(in.PeekInt());
        break;
    case eOvRWMaskNumber:
        point.SetMask(static_cast<unsigned short>(in.PeekInt()));
        break;
    case eOvRWNamePlain:
    case eOvRWDs:
        in.PeekNumber(); // written for people, not read back
        break;
    case eOvRWPhoto:
        point.SetPhoto(in.PeekInt());
        break;
    case eOvRWCamera:
        point.SetCamera(in.PeekInt());
        break;
    case eOvRWX:
        point.SetX(in.PeekNumber());
        break;
    case eOvRWY:
        point.SetY(in.PeekNumber());
        break;
    case eOvRWZ:
        point.SetZ(in.PeekNumber());
        break;
    case eOvRWDx:
    case eOvRWSx:
        point.SetDx(in.PeekNumber());
        break;
    case eOvRWDy:
    case eOvRWSy:
        point.SetDy(in.PeekNumber());
        break;
    case eOvRWDz:
    case eOvRWSz:
        point.SetDz(in.PeekNumber());
        break;
    case eOvRWRedundancy1:
    case eOvRWResidualX:
        point.SetRedundancy1(in.PeekNumber());
        break;
    case eOvRWRedundancy2:
    case eOvRWResidualY:
        point.SetRedundancy2(in.PeekNumber());
        break;
    case eOvRWRedundancy3:
    case eOvRWResidualZ:
        point.SetRedundancy3(in.PeekNumber());
        break;
    case eOvRWColor:
        point.SetColor(in.PeekInt());
        break;
    case eOvRWSkip: // any token
        break;
    default: // no field: nothing read
        return;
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
