#include "ovparser.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The default class sets. A carriage return is white space so that CRLF
// files read like LF files.
const char* const defaultWhitespaceChars = " \t\n\r";
const char* const defaultCommentChars = ";!";

// Character tests of the "C" locale, by explicit ASCII ranges so that neither
// the user's locale nor a negative char can change them.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void Increment(int& counter) {
    if (counter < INT_MAX) ++counter;
}

// atoi in the "C" locale, without its undefined overflow. `value` is exact
// from INT_MIN to INT_MAX; up to UINT_MAX it holds the number's 32-bit pattern,
// so an unsigned number written in decimal reads back through an unsigned
// cast; beyond that it is clamped. `exact` gets the value of the digits as a
// double (a large integral double written without a decimal point).
void ParseCInteger(const char* p, int& value, double& exact) {
    constexpr long long uintMax = 0xFFFFFFFFLL;
    while (IsCSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* digits = p;
    long long magnitude = 0;
    for (; IsDigit(*p); ++p) {
        if (magnitude <= uintMax) magnitude = magnitude * 10 + (*p - '0');
    }
    // Up to ten digits the magnitude is exact, and so is its double.
    exact = static_cast<double>(magnitude);
    if (p - digits > 10) {
        auto result = std::from_chars(digits, p, exact);
        if (result.ec == std::errc::result_out_of_range) exact = HUGE_VAL;
    }
    if (negative) {
        exact = -exact;
        value = magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN
                                                                : static_cast<int>(-magnitude);
    } else if (magnitude <= INT_MAX) {
        value = static_cast<int>(magnitude);
    } else if (magnitude <= uintMax) {
        value = static_cast<int>(static_cast<uint32_t>(magnitude));
    } else {
        value = INT_MAX;
    }
}

// strtod's value of a word that already carries "." as its decimal point, by the rules of the
// "C" locale whatever locale is in force. The word ends at its NUL, before `limit`, the end of
// the buffer that holds it. The plain form, a sign and then digits or a point and a digit, goes
// to from_chars, which rounds to the same nearest double many times faster; every other form (a
// second sign, leading white space) and a value out of range go to strtod itself, so that the
// result never depends on which of the two read it.
double ParseCFloat(const char* text, const char* limit) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (IsDigit(*p) || (*p == '.' && IsDigit(p[1]))) {
        double value = 0.0;
        const auto result = std::from_chars(p, limit, value); // stops at the NUL
        if (result.ec == std::errc()) return negative ? -value : value;
    }
    if (locale_t c = OvCLocale::CLocale()) return strtod_l(text, nullptr, c);
    return 0.0; // no "C" locale object: only the plain form is read
}

} // namespace

void OvCharClassTable::SetBits(const char* chars, uint32_t mask) {
    for (; chars && *chars; ++chars)
        SetBits(*chars, mask);
}

void OvCharClassTable::ClearBits(const char* chars, uint32_t mask) {
    for (; chars && *chars; ++chars)
        ClearBits(*chars, mask);
}

const char* OvParserStatus::GetStatusName(int status) {
    switch (status) {
    case ParserStatusOK:
        return "ParserStatusOK";
    case ParserStatusEOF:
        return "ParserStatusEOF";
    case ParserErrorStream:
        return "ParserErrorStream";
    case ParserErrorUnterminatedString:
        return "ParserErrorUnterminatedString";
    case ParserErrorInvalidNumber:
        return "ParserErrorInvalidNumber";
    case ParserErrorNotSpecifiedToken:
        return "ParserErrorNotSpecifiedToken";
    default:
        return "ParserStatus??";
    }
}

double OvParserToken::GetNumber() const {
    if (kind == eOvTokenInt || kind == eOvTokenFloat) return floatValue;
    return 0.0;
}

locale_t OvCLocale::CLocale() {
    // Created once and never freed: every guard and every conversion shares it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale;
}

OvCLocale::OvCLocale(int /*category*/, const char* localeName) {
    if (!localeName || (std::strcmp(localeName, "C") != 0 && std::strcmp(localeName, "POSIX") != 0))
        return;
    locale_t c = CLocale();
    if (!c) return;
    previous = uselocale(c);
    owner = std::this_thread::get_id();
}

OvCLocale::~OvCLocale() {
    if (previous && owner == std::this_thread::get_id() &&
        uselocale(static_cast<locale_t>(0)) == CLocale())
        uselocale(previous);
}

OvParser::OvParser() {
    // All of it, as number conversion may look at the bytes after a token's end (never past
    // the buffer), which are then at least defined.
    std::memset(lineBuffer, 0, sizeof lineBuffer);
    classTable.SetBits(defaultWhitespaceChars, eOvCharWhitespace);
    classTable.SetBits(defaultCommentChars, eOvCharComment);
    classTable.SetBits('"', eOvCharQuote);
    classTable.SetBits('{', eOvCharBlockOpen);
    classTable.SetBits('}', eOvCharBlockClose);
}

OvParser::~OvParser() = default;

void OvParser::Throw(int newStatus) {
    status.status = newStatus;
    throw status;
}

std::istream& OvParser::NextToken(std::istream& in) {
    while (!ScanToken()) {
        if (in.fail()) {
            if (in.eof() && !in.bad()) {
                SetToken(eOvTokenEOF, " ");
                status.status = ParserStatusEOF;
                return in;
            }
            Throw(ParserErrorStream);
        }
        ReadLine(in);
    }
    return in;
}

// Reads the next line into the buffer. A line too long for the buffer fails
// the stream and is reported at once, so no token is taken from a cut line.
bool OvParser::ReadLine(std::istream& in) {
    cursor = nullptr;
    savedDelimiter = 0;
    in.getline(lineBuffer, LineBufferSize);
    if (in.fail()) {
        lineBuffer[0] = '\0';
        if (in.eof() && !in.bad() && in.gcount() == 0) return false; // end of the input
        Increment(status.line);
        Throw(ParserErrorStream);
    }
    Increment(status.line);
    tokenStart = cursor = lineBuffer;
    return true;
}

bool OvParser::ScanToken() {
    if (status.status == ParserStatusEOF) return true;
    if (!cursor) return false;
    if (savedDelimiter) {
        *cursor = savedDelimiter;
        savedDelimiter = 0;
    }

    char* p = cursor;
    // Runs of blanks pad every column of a point file; they go first, one compare a blank.
    if (classTable.GetBits(' ') & eOvCharWhitespace) {
        while (*p == ' ')
            ++p;
    }
    while (*p && (classTable.GetBits(*p) & eOvCharWhitespace))
        ++p;
    uint32_t bits = classTable.GetBits(*p);
    if (*p == '\0' || (bits & eOvCharComment)) {
        cursor = nullptr;
        return false;
    }

    if (bits & eOvCharQuote) {
        char* end = p + 1;
        while (*end && !(classTable.GetBits(*end) & eOvCharQuote))
            ++end;
        tokenStart = p + 1;
        if (*end == '\0') {
            MakeStringToken();
            cursor = nullptr;
            Throw(ParserErrorUnterminatedString);
        }
        *end = '\0';
        cursor = end + 1;
        Increment(status.tokenNumber);
        MakeStringToken();
        return true;
    }

    if (bits & (eOvCharBlockOpen | eOvCharBlockClose)) {
        cursor = p + 1;
        Increment(status.tokenNumber);
        SetToken((bits & eOvCharBlockOpen) ? eOvTokenBlockOpen : eOvTokenBlockClose, " ");
        return true;
    }

    // A word: up to the next character of any class, or the line's end. Its
    // first character always belongs to it, so every scan makes progress.
    tokenStart = p;
    bool fractional = false;
    int digits = 0;
    int letters = 0;
    char* end = p;
    do {
        char c = *end;
        if (c == decimalChar) {
            *end = '.';
            fractional = true;
        } else if (IsDigit(c)) {
            ++digits;
        } else if ((c == 'e' || c == 'E') && digits > 0) {
            fractional = true; // exponent
        } else if (IsAlpha(c)) {
            ++letters;
        }
        ++end;
    } while (*end && classTable.GetBits(*end) == 0);

    char delimiter = *end;
    if (delimiter == '\0') {
        cursor = end;
    } else if (classTable.GetBits(delimiter) & eOvCharWhitespace) {
        *end = '\0';
        cursor = end + 1;
    } else {
        savedDelimiter = delimiter;
        *end = '\0';
        cursor = end;
    }

    Increment(status.tokenNumber);
    if (letters > 0) {
        SetToken(eOvTokenIdent, tokenStart);
        if (!IsAlpha(*tokenStart)) Throw(ParserErrorInvalidNumber);
    } else if (digits > 0 && fractional) {
        MakeFloatToken();
    } else if (digits > 0) {
        MakeIntToken();
    } else {
        SetToken(eOvTokenWord, tokenStart);
    }
    return true;
}

void OvParser::SetToken(int kind, const char* text) {
    token.kind = kind;
    token.intValue = 0;
    token.floatValue = 0.0;
    token.text = text ? text : " ";
}

void OvParser::MakeIntToken() {
    SetToken(eOvTokenInt, tokenStart);
    ParseCInteger(tokenStart, token.intValue, token.floatValue);
    // Digits beyond the range of a double would silently read as infinity.
    if (!std::isfinite(token.floatValue)) Throw(ParserErrorInvalidNumber);
}

void OvParser::MakeFloatToken() {
    SetToken(eOvTokenFloat, tokenStart);
    token.floatValue = ParseCFloat(tokenStart, lineBuffer + LineBufferSize);
    // A number beyond the range of a double (1e400) would silently read as
    // infinity; it is reported like any other malformed number.
    if (!std::isfinite(token.floatValue)) Throw(ParserErrorInvalidNumber);
}

void OvParser::MakeStringToken() {
    SetToken(eOvTokenString, tokenStart);
}

const OvParserToken& OvParser::Expect(int kind) {
    if (kind == eOvTokenNumber) {
        if (token.kind == eOvTokenInt || token.kind == eOvTokenFloat) return token;
    } else {
        if (token.kind == eOvTokenEOF) throw status;
        if (token.kind == kind) return token;
    }
    Throw(ParserErrorNotSpecifiedToken);
}

int OvParser::PeekInt() {
    return Expect(eOvTokenInt).GetInt();
}

double OvParser::PeekNumber() {
    return Expect(eOvTokenNumber).GetNumber();
}

const char* OvParser::PeekString() {
    return Expect(eOvTokenString).GetText();
}

void OvParser::SetDecimalChar(char c) {
    classTable.ClearBits(c, eOvCharWhitespace | eOvCharComment);
    decimalChar = c;
}

void OvParser::SetCommentChar(char c, bool on) {
    if (on) {
        classTable.ClearBits(c, eOvCharWhitespace);
        classTable.SetBits(c, eOvCharComment);
    } else {
        classTable.ClearBits(c, eOvCharComment);
    }
}

void OvParser::SetWhitespaceChar(char c, bool on) {
    if (on) {
        classTable.ClearBits(c, eOvCharComment);
        classTable.SetBits(c, eOvCharWhitespace);
    } else {
        classTable.ClearBits(c, eOvCharWhitespace);
    }
}

std::istream& AdvanceToken(std::istream& in, OvParser& parser) {
    if (parser.IsPushBack())
        parser.SetPushBack(false);
    else
        parser.NextToken(in);
    return in;
}

const OvParserToken& OvParserStream::ExpectAndAdvance(int kind) {
    parser->Expect(kind);
    Advance();
    return parser->GetToken();
}

OvParserToken OvParserStream::GetToken() {
    OvParserToken copy = parser->GetToken();
    size_t n = strnlen(copy.text, sizeof text - 1);
    std::memcpy(text, copy.text, n);
    text[n] = '\0';
    copy.text = text;
    Advance();
    return copy;
}

int OvParserStream::GetInt() {
    int value = parser->PeekInt();
    Advance();
    return value;
}

double OvParserStream::GetNumber() {
    double value = parser->PeekNumber();
    Advance();
    return value;
}

const char* OvParserStream::GetString() {
    const char* source = parser->PeekString();
    size_t n = strnlen(source, sizeof text - 1);
    std::memcpy(text, source, n);
    text[n] = '\0';
    Advance();
    return text;
}
