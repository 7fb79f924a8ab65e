// Reading 2D transformation records back from keyword-block files.
#include "ovtrafo2d.h"

#include "ovreader.h"

namespace {

// The kind of an old record's code; -1 for a code the old numbering does not have.
int KindOfOldCode(int code) {
    switch (code) {
    case 0:
        return eOvTrafoProjective;
    case 1:
        return eOvTrafoAffine;
    case 2:
        return eOvTrafoHelmert;
    case 3:
        return eOvTrafoPolynomial;
    default:
        return -1;
    }
}

} // namespace

bool OvTrafo2d::Read(OvReaderObject& reader) {
    return ReadRecord(reader, false);
}

bool OvTrafo2d::ReadOldFormat(OvReaderObject& reader) {
    return ReadRecord(reader, true);
}

bool OvTrafo2d::ReadRecord(OvReaderObject& reader, bool oldNumbering) {
    OvParserStream& in = reader.GetParserStream();
    const int code = in.GetInt();
    const int kind = oldNumbering ? KindOfOldCode(code) : code;
    const bool known = kind >= 0 || !oldNumbering;
    const int count = known ? ParameterCountOf(kind) : 0;
    std::array<double, ParameterCount> values{};
    for (int k = 0; k < count; ++k)
        values[k] = in.GetNumber();
    if (known) m_kind = static_cast<eOvTrafoKind>(kind);
    for (int k = 0; k < count; ++k)
        m_a[k] = values[k];
    // Each Get advances, so the token behind the record is current; the reader's parse loop
    // advances once more after a value, so that token is marked to be taken again.
    reader.HandBackToken();
    return true;
}
