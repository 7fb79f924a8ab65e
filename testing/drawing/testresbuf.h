// Test helper: result-buffer chains written as lists of {group code, value}, made with the
// drawing model's counted buffers (dbmodel.h, as acutNewRb makes them), and chains shown as
// text, one record a line: "CODE VALUE" with texts in double quotes (UTF-8), points as
// "X,Y,Z", reals and integers as they are, entity names as "<NAME>", and the value left out
// for a code whose value the helper does not know.
#pragma once

#include "dbmodel.h"

#include "winutf.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

struct RbEntityName {
    int64_t name;
};

struct Rb {
    Rb(int c) : code(static_cast<short>(c)) {}
    template <class Value> Rb(int c, Value v) : code(static_cast<short>(c)), value(v) {}
    short code;
    std::variant<std::monostate, std::u16string, double, int, std::array<double, 3>, RbEntityName>
        value;
};

// The member of the union a code's value is in.
enum class RbKind { None, Text, Point, Real, Short, Long, Name };

inline RbKind RbKindOf(int code) {
    if (dbmodel::HoldsText(code)) return RbKind::Text;
    if ((code >= 10 && code <= 19) || (code >= 210 && code <= 239) ||
        (code >= 1010 && code <= 1013) || code == 5002 || code == 5009)
        return RbKind::Point;
    if ((code >= 38 && code <= 59) || (code >= 1040 && code <= 1042) || code == 5001)
        return RbKind::Real;
    if ((code >= 60 && code <= 79) || code == 1070 || code == 5003) return RbKind::Short;
    if ((code >= 90 && code <= 99) || code == 1071 || code == 5010) return RbKind::Long;
    if (code == -1 || code == -2 || code == 5006) return RbKind::Name;
    return RbKind::None;
}

// A chain of counted buffers holding the values; the caller releases it.
inline resbuf* MakeChain(const std::vector<Rb>& records) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const Rb& r : records) {
        resbuf* rb = dbmodel::NewResultBuffer(r.code);
        if (const auto* text = std::get_if<std::u16string>(&r.value))
            rb->resval.rstring = dbmodel::NewText(text->c_str());
        if (const auto* real = std::get_if<double>(&r.value)) rb->resval.rreal = *real;
        if (const auto* integer = std::get_if<int>(&r.value)) {
            if (RbKindOf(r.code) == RbKind::Long)
                rb->resval.rlong = *integer;
            else
                rb->resval.rint = static_cast<short>(*integer);
        }
        if (const auto* point = std::get_if<std::array<double, 3>>(&r.value))
            for (int i = 0; i < 3; ++i)
                rb->resval.rpoint[i] = (*point)[static_cast<size_t>(i)];
        if (const auto* name = std::get_if<RbEntityName>(&r.value))
            rb->resval.rlname[0] = name->name;
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}

inline std::string ChainText(const resbuf* chain) {
    std::ostringstream out;
    out.precision(17);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        out << rb->restype;
        const ads_u_val& v = rb->resval;
        switch (RbKindOf(rb->restype)) {
        case RbKind::Text:
            out << " \"" << (v.rstring ? winimpl::Utf16ToUtf8(v.rstring) : "(null)") << "\"";
            break;
        case RbKind::Point:
            out << " " << v.rpoint[0] << "," << v.rpoint[1] << "," << v.rpoint[2];
            break;
        case RbKind::Real:
            out << " " << v.rreal;
            break;
        case RbKind::Short:
            out << " " << v.rint;
            break;
        case RbKind::Long:
            out << " " << v.rlong;
            break;
        case RbKind::Name:
            out << " <" << v.rlname[0] << ">";
            break;
        case RbKind::None:
            break;
        }
        out << "\n";
    }
    return out.str();
}
