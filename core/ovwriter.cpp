/*
 * Formats the fields, numbers, quoted names and indented blocks of the text writers. Column
 * manipulators leave a width on the stream, and the next formatted item consumes it, so numbers
 * and quoted names are first put together as one text. Numbers take their notation from the
 * stream's flags but their characters from the "C" locale. Blocks and line ends share one
 * indentation counter, while a record's notation is set and given back by a scope object.
 */
#include "ovwriter.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "ovparser.h"

namespace {

std::atomic<int> indentLevel{0};
const char* const indentUnit = "    ";

// Writes a number's text as one field. With internal adjustment the padding
// goes between the sign and the digits, as the stream does for numbers.
void WriteNumberText(std::ostream& os, std::string_view text) {
    // A stream pads plain text in front even with internal adjustment, so the sign has to be split
    // off here. With width 8 and fill '*', "-2.5" becomes "-****2.5". Text without a sign, or as
    // wide as the field, takes the normal path.
    std::streamsize width = os.width();
    bool internal = (os.flags() & std::ios::adjustfield) == std::ios::internal;
    if (internal && width > static_cast<std::streamsize>(text.size()) && !text.empty() &&
        (text[0] == '+' || text[0] == '-')) {
        std::string padded(1, text[0]);
        padded.append(static_cast<size_t>(width) - text.size(), os.fill());
        padded.append(text.substr(1));
        os.width(0);
        os << padded;
        return;
    }
    os << text;
}

// The printf conversion the stream itself would use for a double.
std::string FormatReal(const std::ostream& os, double value) {
    std::ios::fmtflags flags = os.flags();
    std::ios::fmtflags floatField = flags & std::ios::floatfield;
    bool upper = (flags & std::ios::uppercase) != 0;
    // The longest format, such as "%+#.*f", has six characters and a NUL, so 16 are enough.
    char format[16];
    char* f = format;
    *f++ = '%';
    if (flags & std::ios::showpos) *f++ = '+';
    if (flags & std::ios::showpoint) *f++ = '#';
    // Fixed and scientific together mean hexadecimal floating point. A stream ignores its
    // precision there, so the format gets no ".*" and both snprintf calls below must leave the
    // precision argument out.
    bool hex = floatField == (std::ios::fixed | std::ios::scientific);
    if (!hex) {
        *f++ = '.';
        *f++ = '*';
    }
    if (floatField == std::ios::fixed)
        *f++ = upper ? 'F' : 'f';
    else if (floatField == std::ios::scientific)
        *f++ = upper ? 'E' : 'e';
    else if (hex)
        *f++ = upper ? 'A' : 'a';
    else
        *f++ = upper ? 'G' : 'g';
    *f = '\0';

    // The conversion runs under the thread's own "C" locale, switched back at
    // once; the process locale is never touched.
    int precision =
        os.precision() < 0 ? 6 : static_cast<int>(std::min<std::streamsize>(os.precision(), 1000));
    // If there is no "C" locale object, previous stays null and the switch back is skipped too.
    locale_t c = OvCLocale::CLocale();
    locale_t previous = c ? uselocale(c) : static_cast<locale_t>(0);
    char small[64];
    // snprintf returns the length the whole text needs, even when it was cut. 1e300 in fixed
    // notation with precision 6 needs 301 + 1 + 6 = 308 characters, so it is formatted again into
    // a string of that size; the extra character holds the NUL and is cut off afterwards.
    int n = hex ? std::snprintf(small, sizeof small, format, value)
                : std::snprintf(small, sizeof small, format, precision, value);
    std::string text;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        n = hex ? std::snprintf(text.data(), text.size(), format, value)
                : std::snprintf(text.data(), text.size(), format, precision, value);
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    if (previous) uselocale(previous);
    return text;
}

} // namespace

bool ReadsBack(double value) {
    // The largest double would be written as 1.797693134862316e+308, which is beyond the range of
    // a double. NaN and the infinities already fail the first test.
    return std::isfinite(value) && std::fabs(value) <= OvLargestWritable;
}

bool ReadsBack(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return ReadsBack(v); });
}

bool ReadsBackQuoted(std::string_view name) {
    // The length 3 is given because a view built from the pointer alone would end before the NUL
    // and never search for it.
    return name.find_first_of(std::string_view("\"\n\0", 3)) == std::string_view::npos;
}

bool ReadsBackQuoted(const String& name) {
    return ReadsBackQuoted(std::string_view(name.GetText(), static_cast<size_t>(name.Length())));
}

std::ostream& RefuseRecord(std::ostream& os) {
    // Throws if the caller has enabled exceptions for failbit.
    os.setstate(std::ios::failbit);
    return os;
}

// The old settings are saved in the initializer list, before the body changes them. The caller's
// stream must outlive this object, which keeps a reference to it.
OvRecordNotation::OvRecordNotation(std::ostream& os)
    : m_os(os), m_flags(os.flags()), m_precision(os.precision()), m_fill(os.fill()) {
    // Only the flags that decide no text (skipws, unitbuf) are the caller's.
    os.flags((m_flags & (std::ios::skipws | std::ios::unitbuf)) | std::ios::dec | std::ios::right);
    os.precision(16);
    os.fill(' ');
    os.width(0);
}

OvRecordNotation::~OvRecordNotation() {
    m_os.flags(m_flags);
    m_os.precision(m_precision);
    m_os.fill(m_fill);
}

std::ostream& AdjustRight(std::ostream& os) {
    os.setf(std::ios::right, std::ios::adjustfield);
    return os;
}

std::ostream& AdjustLeft(std::ostream& os) {
    os.setf(std::ios::left, std::ios::adjustfield);
    return os;
}

std::ostream& Precision16(std::ostream& os) {
    os.precision(16);
    return os;
}

std::ostream& Column(std::ostream& os, int width) {
    // put() is unformatted output and uses up no width. Right adjustment is set again for each
    // column, so AdjustLeft has an effect only after the column manipulator.
    os.put(' ');
    os.width(width);
    return AdjustRight(os);
}

std::ostream& Column4(std::ostream& os) {
    return Column(os, 4);
}
std::ostream& Column10(std::ostream& os) {
    return Column(os, 10);
}
std::ostream& Column21(std::ostream& os) {
    return Column(os, 21);
}
std::ostream& Column24(std::ostream& os) {
    return Column(os, 24);
}

std::ostream& LeftColumn10(std::ostream& os) {
    os.width(10);
    return AdjustLeft(os);
}

std::ostream& LeftColumn12(std::ostream& os) {
    os.width(12);
    return AdjustLeft(os);
}

void ResetIndent() {
    indentLevel.store(0);
}

void IncIndent() {
    int level = indentLevel.load();
    // A failed exchange loads the current level into the variable, so the limit is tested again
    // before the next try. Two threads raising the level at once therefore both count.
    while (level < INT_MAX && !indentLevel.compare_exchange_weak(level, level + 1)) {
    }
}

void DecIndent() {
    int level = indentLevel.load();
    while (level > 0 && !indentLevel.compare_exchange_weak(level, level - 1)) {
    }
}

void AppendNewLine(std::string& text) {
    text += '\n';
    for (int level = indentLevel.load(); level > 0; --level)
        text.append(indentUnit, 4);
}

std::ostream& NewLine(std::ostream& os) {
    // endl also flushes, so the stream is flushed at every line end. The loop gives up as soon as
    // the stream has failed.
    os << std::endl;
    for (int level = indentLevel.load(); level > 0 && os; --level)
        os.write(indentUnit, 4);
    return os;
}

std::ostream& Separator(std::ostream& os) {
    return os.write("; ", 2);
}

std::ostream& OpenBrace(std::ostream& os) {
    IncIndent();
    return os.put('{');
}

std::ostream& CloseBrace(std::ostream& os) {
    DecIndent();
    return os.put('}');
}

std::ostream& OpenBlock(std::ostream& os) {
    os.put('{');
    // The level rises before the line end, so the contents start indented; CloseBlock lowers it
    // first, so its brace lines up with the line that opened the block.
    IncIndent();
    return NewLine(os);
}

std::ostream& CloseBlock(std::ostream& os) {
    DecIndent();
    NewLine(os);
    return os.put('}');
}

std::ostream& operator<<(std::ostream& os, const String& s) {
    return os << std::string_view(s.GetText(), static_cast<size_t>(s.Length()));
}

std::ostream& operator<<(std::ostream& os, const QuotedName& quoted) {
    if (!ReadsBackQuoted(quoted.name)) return RefuseRecord(os);
    // Quotes and name go out in one insertion; written singly, the opening quote would take the
    // whole width.
    std::string text;
    text.reserve(static_cast<size_t>(quoted.name.Length()) + 2);
    text += '"';
    text.append(quoted.name.GetText(), static_cast<size_t>(quoted.name.Length()));
    text += '"';
    return os << text;
}

std::ostream& operator<<(std::ostream& os, const CNumberField& number) {
    if (number.kind == CNumberField::Real) {
        WriteNumberText(os, FormatReal(os, number.real));
        return os;
    }
    // The longest texts, -9223372036854775808 and 18446744073709551615, have 20 characters, so the
    // conversion always fits and its error code needs no check.
    char buffer[24];
    char* p = buffer;
    std::to_chars_result result;
    if (number.kind == CNumberField::Signed) {
        // to_chars never writes a plus sign. With showpos, 7 becomes +7 and 0 becomes +0; unsigned
        // values get no sign, as from a stream.
        if ((os.flags() & std::ios::showpos) && number.signedValue >= 0) *p++ = '+';
        result = std::to_chars(p, buffer + sizeof buffer, number.signedValue);
    } else {
        result = std::to_chars(p, buffer + sizeof buffer, number.unsignedValue);
    }
    WriteNumberText(os, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    return os;
}
