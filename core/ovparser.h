// Tokenizer for the system's text files.
//
// OvParser reads an input stream line by line into a fixed buffer and splits
// it into integers, floating-point numbers, identifiers, quoted strings,
// braces and catch-all words; comments run from a comment character to the
// line's end. Every error is thrown as a copy of the parser's OvParserStatus.
//
// Numbers are always read with "." as decimal point and letters are the
// ASCII letters, whatever locale the process or the thread uses: the scanner
// classifies bytes by explicit ranges and converts numbers with the "C"
// locale's rules. A carriage return is white space, so CRLF files read like
// LF files; bytes of 0x80 and above (UTF-8) are ordinary word characters.
#pragma once

#include <clocale>
#include <cstdint>
#include <istream>
#include <thread>

#include <locale.h>

// Kinds of token.
enum eOvTokenKind {
    eOvTokenWord = 0,       // neither letters nor digits, e.g. a lone "-"
    eOvTokenInt = 1,        // an integer
    eOvTokenFloat = 2,      // a floating-point number
    eOvTokenNumber = 3,     // only asked for: an integer or a float
    eOvTokenIdent = 4,      // an identifier
    eOvTokenString = 5,     // the text between double quotes
    eOvTokenBlockOpen = 6,  // "{"
    eOvTokenBlockClose = 7, // "}"
    eOvTokenEOF = 8         // end of the input
};

enum eOvParserStatus {
    ParserStatusOK = 0,
    ParserStatusEOF = 1,
    ParserErrorStream = 2,
    ParserErrorUnterminatedString = 3,
    ParserErrorInvalidNumber = 4,
    ParserErrorNotSpecifiedToken = 5
};

// Character class bits.
enum eOvCharClass {
    eOvCharWhitespace = 1,
    eOvCharComment = 2,
    eOvCharQuote = 4,
    eOvCharBlockOpen = 8,
    eOvCharBlockClose = 16
};

// One entry of class bits per byte value; every lookup goes through
// unsigned char, so bytes of 0x80 and above are safe.
class OvCharClassTable {
public:
    uint32_t GetBits(char c) const { return bits[static_cast<unsigned char>(c)]; }
    void SetBits(char c, uint32_t mask) { bits[static_cast<unsigned char>(c)] |= mask; }
    void SetBits(const char* chars, uint32_t mask);
    void ClearBits(char c, uint32_t mask) { bits[static_cast<unsigned char>(c)] &= ~mask; }
    void ClearBits(const char* chars, uint32_t mask);

private:
    uint32_t bits[256] = {};
};

// Position and state of a parser; the exception type of the tokenizer.
class OvParserStatus {
public:
    OvParserStatus() = default;
    OvParserStatus(const OvParserStatus&) = default;
    OvParserStatus& operator=(const OvParserStatus&) = default;
    virtual ~OvParserStatus() = default;

    int GetLine() const { return line; }
    int GetTokenNumber() const { return tokenNumber; }
    int GetStatus() const { return status; }
    void SetStatus(int value) { status = value; }

    // The text of a status value; "ParserStatus??" for an unknown one.
    static const char* GetStatusName(int status);
    const char* GetStatusName() const { return GetStatusName(status); }

private:
    friend class OvParser;
    int line = 0;        // 1 for the first line
    int tokenNumber = 0; // tokens read so far
    int status = ParserStatusOK;
};

class OvParserToken {
public:
    int GetKind() const { return kind; }
    // An integer's value; from INT_MAX + 1 to UINT_MAX its 32-bit pattern (an
    // unsigned number reads back through an unsigned cast), clamped beyond.
    int GetInt() const { return intValue; }
    // The exact value of an integer or a float as double, 0 for any other
    // kind; a large integral double written without a decimal point keeps its
    // value here even where it does not fit into an int.
    double GetNumber() const;
    const char* GetText() const { return text; }

private:
    friend class OvParser;
    friend class OvParserStream;
    int kind = eOvTokenWord;
    int intValue = 0;
    double floatValue = 0.0;
    const char* text = " ";
};

// Switches the calling thread, not the process, to the "C" locale for the
// guard's lifetime (newlocale/uselocale; setlocale is never called), so that
// locale-dependent library calls made while a parser exists behave as in "C".
// Only "C" and "POSIX" are honoured (any category switches the whole thread
// locale); any other name leaves the thread as it is. The destructor restores
// the thread's previous locale only on the constructing thread and only while
// the guard's locale is still current, so guards destroyed out of order or on
// another thread never install a stale locale.
class OvCLocale {
public:
    explicit OvCLocale(int category = LC_ALL, const char* localeName = "C");
    OvCLocale(const OvCLocale&) = delete;
    OvCLocale& operator=(const OvCLocale&) = delete;
    virtual ~OvCLocale();

    // The "C" locale object shared by every guard and the number conversions.
    static locale_t CLocale();

private:
    locale_t previous = nullptr; // null: the guard switched nothing
    std::thread::id owner;
};

class OvParser {
public:
    static constexpr int LineBufferSize = 8512;

    OvParser();
    OvParser(const OvParser&) = delete;
    OvParser& operator=(const OvParser&) = delete;
    virtual ~OvParser();

    // Reads the next token; at the end of the input the token is kind 8 and
    // the status ParserStatusEOF, and stays so.
    std::istream& NextToken(std::istream& in);

    // The current token when it is of the kind asked for (eOvTokenNumber
    // accepts integers and floats); otherwise throws the status.
    const OvParserToken& Expect(int kind);
    int PeekInt();
    double PeekNumber();
    const char* PeekString();

    void SkipLine() { cursor = nullptr; }
    void SetPushBack(bool on) { pushBack = on; }
    bool IsPushBack() const { return pushBack; }

    void SetDecimalChar(char c);
    void SetCommentChar(char c, bool on);
    void SetWhitespaceChar(char c, bool on);

    const OvParserToken& GetToken() const { return token; }
    OvParserStatus& GetStatus() { return status; }
    const OvParserStatus& GetStatus() const { return status; }

protected:
    void MakeIntToken();
    void MakeFloatToken();
    void MakeStringToken();
    void SetToken(int kind, const char* text);

    OvCharClassTable classTable;

private:
    bool ScanToken();
    bool ReadLine(std::istream& in);
    [[noreturn]] void Throw(int newStatus);

    char lineBuffer[LineBufferSize];
    char* tokenStart = nullptr;
    char* cursor = nullptr; // null: the line is used up
    char savedDelimiter = 0;
    char decimalChar = '.';
    OvParserStatus status;
    OvParserToken token;
    bool pushBack = false;
    OvCLocale localeGuard{LC_ALL, "C"};
};

// Takes the pushed-back token again if there is one, else reads the next.
std::istream& AdvanceToken(std::istream& in, OvParser& parser);

// The {input stream, parser} pair through which readers take values. The Get
// operations advance after reading, the Peek operations do not.
class OvParserStream {
public:
    OvParserStream(std::istream& in, OvParser& tokenizer) : stream(&in), parser(&tokenizer) {}

    void Advance() { AdvanceToken(*stream, *parser); }
    const OvParserToken& Expect(int kind) { return parser->Expect(kind); }
    // Checks the kind, advances, and returns the parser's token record, which
    // then already holds the next token.
    const OvParserToken& ExpectAndAdvance(int kind);
    int PeekInt() { return parser->PeekInt(); }
    double PeekNumber() { return parser->PeekNumber(); }
    const char* PeekString() { return parser->PeekString(); }
    // Takes the current token whatever its kind and advances; the returned
    // copy's text lives in the pair's own buffer (until the next Get).
    OvParserToken GetToken();
    int GetInt();
    double GetNumber();
    // Copies the quoted string into the pair's own buffer, advances and
    // returns the buffer.
    const char* GetString();

private:
    std::istream* stream;
    OvParser* parser;
    char text[OvParser::LineBufferSize] = {};
};
