// The keyword-block reader: reads the system's text files, a sequence of
// keywords each followed by a value or by a block in braces.
//
// The caller registers, for each keyword it understands, an OvReaderObject that
// binds the keyword to a variable (int, bool, double, String) or to a callback.
// OvReader then walks the file with the tokenizer, stores each value where its
// keyword says, lets callbacks read what they need, opens a fresh keyword table
// for every block, skips unknown blocks and collects tokenizer errors in its
// error list. Tokens that come without a keyword go to the current level's
// catch-all object, whose keyword is "_NOT_DEFINED".
//
// Typical use: build the reader on the file name, add a catch-all object whose
// callback reads the data, Parse(false), look at GetErrorList(), destroy it.
#pragma once

#include "ovlist.h"
#include "ovobject.h"
#include "ovparser.h"
#include "ovstring.h"

#include <fstream>

class OvReader;

// Kinds of reader object.
enum eOvReaderObjectKind {
    eOvReaderCallbacks = 0, // built from a value and a destroy callback
    eOvReaderInt = 1,       // an int, or a bool
    eOvReaderNumber = 3,    // a double (integer or float token)
    eOvReaderCallback = 4,  // the value callback reads the value
    eOvReaderString = 5     // a quoted string into a String
};

// The keyword of every level's catch-all object.
extern const char* const OvReaderNotDefined; // "_NOT_DEFINED"

// One keyword of a level and what to do with its value. The value and destroy
// callbacks are called with a pointer to this object.
class OvReaderObject : public OvListnode {
public:
    // Keywords longer than this are cut.
    static constexpr int MaxKeywordLength = 29;

    OvReaderObject();
    OvReaderObject(const Link& valueCallback, const Link& destroyCallback);
    OvReaderObject(const char* keyword, bool* target);
    OvReaderObject(const char* keyword, int* target);
    OvReaderObject(const char* keyword, double* target);
    OvReaderObject(const char* keyword, String* target);
    OvReaderObject(const char* keyword, const Link& valueCallback);
    // The catch-all object: keyword "_NOT_DEFINED", kind callback.
    explicit OvReaderObject(const Link& valueCallback);
    OvReaderObject(const OvReaderObject& other);
    OvReaderObject& operator=(const OvReaderObject&) = delete;
    // Calls the destroy callback with this object.
    ~OvReaderObject() override;

    // Reads the value from the current token without consuming it: an int (or
    // bool: value != 0), a number or a quoted string by kind; any other kind
    // calls the value callback, which may read further tokens itself. The
    // tokenizer's status is thrown when the token does not fit. Returns 1.
    int Read();
    // Lets the reader parse the contents of the block being read, up to its
    // closing brace, with the keyword table of the new level; the current token
    // is taken once more. Used by block callbacks.
    int Resume();
    // Marks the current token to be taken again, so that the reader's parse
    // loop, which advances once more after a value has been read, gets the
    // token behind the value intact. Does nothing for an object that belongs
    // to no reader.
    void HandBackToken();
    // Appends a copy of the object to the reader's current level; returns the copy.
    OvReaderObject* AddObject(const OvReaderObject& object);

    bool IsKeyword(const char* keyword) const;
    const char* GetKeyword() const { return m_keyword; }
    int GetKind() const { return m_kind; }
    void SetReader(OvReader* reader) { m_reader = reader; }
    OvReader* GetReader() const { return m_reader; }
    // The reader's token stream. An object that belongs to no reader throws
    // the status ParserErrorStream.
    OvParserStream& GetParserStream();

private:
    // A keyword bound to a variable of the given kind.
    OvReaderObject(const char* keyword, void* target, int kind, bool boolean);
    void SetKeyword(const char* keyword);

    OvReader* m_reader;
    char m_keyword[32];
    void* m_target;
    int m_kind;
    bool m_boolean;
    Link m_valueCallback;
    Link m_destroyCallback;
};

// The keyword table of one block level. Owns its objects.
class OvReaderInstance : public OvListnode {
public:
    explicit OvReaderInstance(OvReader* reader = nullptr);
    OvReaderInstance(const OvReaderInstance& other);
    ~OvReaderInstance() override;

    TOvListHeader<OvReaderObject>& GetObjects() { return m_objects; }
    // The first object whose keyword equals the text exactly, or null.
    OvReaderObject* Find(const char* keyword);
    OvReader* GetReader() const { return m_reader; }

private:
    TOvListHeader<OvReaderObject> m_objects;
    OvReader* m_reader;
};

// One recorded error: line, token number and status as they stood.
class OvReaderError : public OvParserStatus, public OvListnode {
public:
    explicit OvReaderError(const OvParserStatus& status, bool atEndOfFile = false);
    OvReaderError(const OvReaderError& other);
    ~OvReaderError() override;

    // The next error of the list, or null.
    OvReaderError* GetNext() const;
    // The offending token was the end of the file.
    bool IsAtEndOfFile() const { return m_atEndOfFile; }

private:
    bool m_atEndOfFile;
};

class OvReaderErrorList : public TOvListHeader<OvReaderError> {
public:
    OvReaderErrorList();
    ~OvReaderErrorList() override;
    using TOvListHeader<OvReaderError>::operator=;
};

class OvReader {
public:
    explicit OvReader(const String& fileName);
    OvReader(const OvReader&) = delete;
    OvReader& operator=(const OvReader&) = delete;
    virtual ~OvReader();

    // Keeps the name and (re)opens the file for reading; true when the stream
    // is good. A file that cannot be opened makes the first token request
    // record a stream error.
    bool Open(const String& fileName);

    // Appends a copy of the object to the current level; returns the copy.
    OvReaderObject* AddObject(const OvReaderObject& object);
    // Pushes a new, empty level and makes it current.
    void BeginBlock();
    // Removes and deletes the current level; the top level is never removed.
    void EndBlock();

    void SetUnknownKeywordHandler(const Link& handler) { m_unknownKeywordHandler = handler; }
    void SetErrorHandler(const Link& handler) { m_errorHandler = handler; }
    // Strict (the default): an unknown keyword's value or block is skipped.
    // Otherwise OnUnknownKeyword decides whether parsing goes on.
    void SetStrict(bool strict) { m_strict = strict ? 1 : 0; }

    // Called with this reader; their result says whether parsing goes on.
    // Without a handler: 0, parsing stops.
    virtual int OnUnknownKeyword();
    virtual int OnError();

    // Reads the file (or, inside a block callback, the block). A closing brace
    // ends the parse unless continueAtBlockEnd; at the top level, where it closes
    // no block, it is an error then. Returns 1.
    //
    // No token is dropped unseen (only the value of an unknown keyword in strict
    // mode): a value in braces must fill its block, and a token that its reader
    // hands back there other than the closing brace is recorded, the rest of the
    // block skipped and reading goes on behind it; the token behind a block, and
    // one that a value without braces hands back, is read as the next keyword or
    // given to the catch-all object (an error without one). A value or block that
    // the end of the file cuts short is recorded as "ParserStatusEOF"; a file
    // that ends where a keyword or a value would begin is not. When a handler
    // stops the parse, inside a block as well, the whole file's parse ends.
    int Parse(bool continueAtBlockEnd);

    // Records that the end of the file cut a value or a block short: an error
    // "ParserStatusEOF" at the end of the file, unless one is recorded already.
    // For readers of their own (catch-all callbacks) that know a record was begun.
    void RecordCutShort();

    OvParserStream& GetParserStream() { return m_parserStream; }
    OvParser& GetParser() { return m_parser; }
    const String& GetFileName() const { return m_fileName; }
    OvReaderErrorList& GetErrorList() { return m_errors; }
    const OvReaderErrorList& GetErrorList() const { return m_errors; }
    int GetErrorCount() const;
    OvReaderInstance* GetCurrentLevel() const { return m_current; }

private:
    struct ParseState;

    void Advance();
    bool AtEndOrStreamError() const;
    bool IsCurrent(int kind) const;
    bool AtTopLevel() const;
    void ParseKeyword(ParseState& state);
    // Lets the object read its value; the end of the file met once the value had
    // begun is recorded as a value cut short, and ends the parse.
    void ReadValue(OvReaderObject& object, bool inBraces);
    // After a value in braces: makes the block's closing brace current; true when
    // it was found. Whatever else the block holds is recorded and skipped; the
    // end of the file is recorded.
    bool CloseValueBlock();
    void SkipBlock();
    // Takes tokens from the current one up to the brace that closes the block
    // they stand in, counting nested braces; false at the end of the file.
    bool SkipToBlockClose();
    void ReadUnnamedToken();
    [[noreturn]] void ThrowUnexpectedToken();
    void RecordError(const OvParserStatus& status);
    void DropEndOfFileError();

    std::ifstream m_stream;
    OvParser m_parser;
    OvParserStream m_parserStream;
    String m_fileName;
    int m_strict;
    TOvListHeader<OvReaderInstance> m_levels;
    OvReaderInstance* m_current;
    OvReaderObject* m_lastObject;
    Link m_unknownKeywordHandler;
    Link m_errorHandler;
    OvReaderErrorList m_errors;
    bool m_stopped; // a handler stopped the parse
};

// Logs the reader's errors at level 2: " %d Read Error(s) in %s:" with the
// count and the file name, then " - Line: %06d, Status: %s" per error.
// Nothing when there are none.
void ReportErrors(OvReader* reader);
