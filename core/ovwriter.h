// Stream manipulators of the indenting text writers.
//
// The system's text files are written one field at a time: a column
// manipulator writes one blank and sets the width of the next item, so every
// field is separated from the previous one by white space that the tokenizer
// skips. Blocks are written as "{", the contents indented by four blanks per
// level, and "}" on a line of its own.
//
// The indentation level is one process-wide counter shared by all streams. It
// is atomic (no data race) and clamped: closing more blocks than were opened
// leaves it at 0, and it never wraps.
//
// Widths apply to whole items: a String, a Quoted name or a CNumber is padded
// as one field, so a name written in a column reads back unchanged.
#pragma once

#include <concepts>
#include <ostream>
#include <string>

#include "ovstring.h"

std::ostream& AdjustRight(std::ostream& os);
std::ostream& AdjustLeft(std::ostream& os);
std::ostream& Precision16(std::ostream& os);
std::ostream& Column4(std::ostream& os);
std::ostream& Column10(std::ostream& os);
std::ostream& Column21(std::ostream& os);
std::ostream& Column24(std::ostream& os);
// One blank, then the width for the next item, right-adjusted: Column4 ... Column24 for any
// width.
std::ostream& Column(std::ostream& os, int width);
std::ostream& LeftColumn10(std::ostream& os);
std::ostream& LeftColumn12(std::ostream& os);

void ResetIndent();
void IncIndent();
void DecIndent();

// Appends what NewLine writes at the current indentation level, for text that is put together
// before it goes to a stream: a line end and the indentation unit once per level.
void AppendNewLine(std::string& text);

std::ostream& NewLine(std::ostream& os);
std::ostream& Separator(std::ostream& os);
std::ostream& OpenBrace(std::ostream& os);
std::ostream& CloseBrace(std::ostream& os);
std::ostream& OpenBlock(std::ostream& os);
std::ostream& CloseBlock(std::ostream& os);

// The characters of a String, padded as one field by the stream's width.
std::ostream& operator<<(std::ostream& os, const String& s);

// A name between double quotes, padded as one field: os << Column21 <<
// AdjustLeft << Quoted(name). The tokenizer has no escapes, so a name that
// itself holds a double quote or a line end cannot be read back.
struct QuotedName {
    const String& name;
};
inline QuotedName Quoted(const String& name) {
    return QuotedName{name};
}
std::ostream& operator<<(std::ostream& os, const QuotedName& quoted);

// A number formatted in the "C" locale whatever locale the stream is imbued
// with (no grouping, "." as decimal point), honouring the stream's precision,
// notation, showpos, uppercase, width and adjustment: os << Column24 <<
// CNumber(x). Integers are written in decimal.
struct CNumberField {
    enum Kind { Real, Signed, Unsigned } kind;
    double real;
    long long signedValue;
    unsigned long long unsignedValue;
};
inline CNumberField CNumber(double value) {
    return {CNumberField::Real, value, 0, 0};
}
template <std::integral T>
requires(!std::same_as<T, bool>) inline CNumberField CNumber(T value) {
    if constexpr (std::is_signed_v<T>)
        return {CNumberField::Signed, 0.0, static_cast<long long>(value), 0};
    else
        return {CNumberField::Unsigned, 0.0, 0, static_cast<unsigned long long>(value)};
}
std::ostream& operator<<(std::ostream& os, const CNumberField& number);
