// Reading vectors and matrices back from keyword-block files.
#include "ovmatrix.h"

#include "ovreader.h"

#include <algorithm>
#include <vector>

namespace {

// A size the file cannot mean is reported like a number of the wrong kind, so
// the reader records it in its error list with the line where it stood.
[[noreturn]] void ThrowBadSize(OvReaderObject& reader) {
    OvParserStatus status;
    if (OvReader* owner = reader.GetReader()) status = owner->GetParser().GetStatus();
    status.SetStatus(ParserErrorInvalidNumber);
    throw status;
}

// Collects the values before anything is allocated for them, so a size read
// from the file costs memory only for the numbers that really follow it.
std::vector<double> ReadNumbers(OvParserStream& in, std::ptrdiff_t count) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(std::min<std::ptrdiff_t>(count, 4096)));
    for (std::ptrdiff_t k = 0; k < count; ++k)
        values.push_back(in.GetNumber());
    return values;
}

} // namespace

OvVector::OvVector(OvReaderObject& reader) {
    Read(reader);
}

bool OvVector::Read(OvReaderObject& reader) {
    OvParserStream& in = reader.GetParserStream();
    const int n = in.GetInt();
    if (n < 0) ThrowBadSize(reader);
    const std::vector<double> values = ReadNumbers(in, n);
    Allocate(n);
    std::copy(values.begin(), values.end(), m_data.get());
    reader.HandBackToken();
    return true;
}

bool OvMatrix::Read(OvReaderObject& reader) {
    OvParserStream& in = reader.GetParserStream();
    const int rows = in.GetInt();
    const int cols = in.GetInt();
    if (rows < 0 || cols < 0) ThrowBadSize(reader);
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(rows) * cols;
    const std::vector<double> values = ReadNumbers(in, count);
    if (rows != m_rows || cols != m_cols) {
        m_data.reset(new double[static_cast<std::size_t>(count)]);
        m_rows = rows;
        m_cols = cols;
    }
    std::copy(values.begin(), values.end(), m_data.get());
    reader.HandBackToken();
    return true;
}
