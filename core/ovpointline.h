// Point lines put together as text, for writers of whole point files: the same characters that
// WritePointFields writes to a stream, without a stream operation per field. The columns of the
// format are looked up once; numbers are written in the "C" form whatever the locale.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ovformat.h"

class OvPointLineWriter {
public:
    // The columns of the format up to the number of codes or the first 0.
    explicit OvPointLineWriter(const OvPointFormat& format);

    // True when the file can hold every field of the point (IsWritable) and its line is not
    // longer than `longest` characters.
    bool CanWrite(const OvPoint& point, size_t longest) const;

    // Appends the point's fields to the text, each a blank and the value in its column, doubles
    // with 16 significant digits; no line end. A field the file cannot hold ends the line
    // before it, and the result is false.
    bool Append(std::string& text, const OvPoint& point) const;

private:
    std::vector<const OvPointColumn*> m_columns; // those that write a field
};
