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
//
// Records are written only as they read back: a record writer checks its
// doubles (ReadsBack) and names (ReadsBackQuoted) first and fails the stream
// instead of writing a record that would not, and it writes under an
// OvRecordNotation, so that the caller's stream flags do not change its text.
#pragma once

#include <concepts>
#include <ios>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "ovstring.h"

// The largest magnitude whose text with 16 significant digits still reads back
// as a finite double: larger values (the largest double among them) round up
// past it when written.
inline constexpr double OvLargestWritable = 1.797693134862315e308;

// True when the double's text with 16 significant digits reads back as a
// number: finite and at most OvLargestWritable in magnitude.
bool ReadsBack(double value);
// True when every value reads back (an empty list does).
bool ReadsBack(std::span<const double> values);
// True when the name between double quotes reads back as written: the tokenizer
// has no escapes, so it must hold no double quote, line feed or NUL.
bool ReadsBackQuoted(std::string_view name);
bool ReadsBackQuoted(const String& name);

// Fails the stream for a record that would not read back; returns it.
std::ostream& RefuseRecord(std::ostream& os);

// The notation of a record for the scope's lifetime: numbers with 16
// significant digits in printf's shortest form, integers in decimal, no sign
// on positive numbers, right adjustment, blanks as fill and no pending width,
// whatever the caller had set. The caller's flags, precision and fill come back
// when the scope ends.
class OvRecordNotation {
public:
    explicit OvRecordNotation(std::ostream& os);
    ~OvRecordNotation();
    OvRecordNotation(const OvRecordNotation&) = delete;
    OvRecordNotation& operator=(const OvRecordNotation&) = delete;

private:
    std::ostream& m_os;
    std::ios::fmtflags m_flags;
    std::streamsize m_precision;
    char m_fill;
};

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
// AdjustLeft << Quoted(name). A name that does not read back (ReadsBackQuoted)
// is not written and fails the stream.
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
