#include "ovreader.h"

#include "ovlogger.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale>
#include <vector>

const char* const OvReaderNotDefined = "_NOT_DEFINED";

namespace {

// printf-style formatting into a String of any length.
String FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    String result;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        result = buffer.data();
    }
    va_end(args);
    return result;
}

// Ends a block level however the block's reading ends, so that an error
// thrown inside it never leaves its keyword table current.
class BlockScope {
public:
    explicit BlockScope(OvReader& reader) : m_reader(reader) { m_reader.BeginBlock(); }
    ~BlockScope() { m_reader.EndBlock(); }
    BlockScope(const BlockScope&) = delete;
    BlockScope& operator=(const BlockScope&) = delete;

private:
    OvReader& m_reader;
};

} // namespace

// ---------------------------------------------------------------------------
// OvReaderObject

OvReaderObject::OvReaderObject()
    : m_reader(nullptr), m_keyword(), m_target(nullptr), m_kind(eOvReaderCallbacks),
      m_boolean(false) {}

OvReaderObject::OvReaderObject(const Link& valueCallback, const Link& destroyCallback)
    : OvReaderObject() {
    m_valueCallback = valueCallback;
    m_destroyCallback = destroyCallback;
}

OvReaderObject::OvReaderObject(const char* keyword, void* target, int kind, bool boolean)
    : OvReaderObject() {
    SetKeyword(keyword);
    m_target = target;
    m_kind = kind;
    m_boolean = boolean;
}

OvReaderObject::OvReaderObject(const char* keyword, bool* target)
    : OvReaderObject(keyword, target, eOvReaderInt, true) {}

OvReaderObject::OvReaderObject(const char* keyword, int* target)
    : OvReaderObject(keyword, target, eOvReaderInt, false) {}

OvReaderObject::OvReaderObject(const char* keyword, double* target)
    : OvReaderObject(keyword, target, eOvReaderNumber, false) {}

OvReaderObject::OvReaderObject(const char* keyword, String* target)
    : OvReaderObject(keyword, target, eOvReaderString, false) {}

OvReaderObject::OvReaderObject(const char* keyword, const Link& valueCallback) : OvReaderObject() {
    SetKeyword(keyword);
    m_kind = eOvReaderCallback;
    m_valueCallback = valueCallback;
}

OvReaderObject::OvReaderObject(const Link& valueCallback)
    : OvReaderObject(OvReaderNotDefined, valueCallback) {}

OvReaderObject::OvReaderObject(const OvReaderObject& other)
    : OvListnode(other), m_reader(other.m_reader), m_keyword(), m_target(other.m_target),
      m_kind(other.m_kind), m_boolean(other.m_boolean), m_valueCallback(other.m_valueCallback),
      m_destroyCallback(other.m_destroyCallback) {
    std::memcpy(m_keyword, other.m_keyword, sizeof m_keyword);
}

OvReaderObject::~OvReaderObject() {
    m_destroyCallback.Call(this);
}

void OvReaderObject::SetKeyword(const char* keyword) {
    std::memset(m_keyword, 0, sizeof m_keyword);
    if (!keyword) return;
    const size_t n = strnlen(keyword, MaxKeywordLength);
    std::memcpy(m_keyword, keyword, n);
}

bool OvReaderObject::IsKeyword(const char* keyword) const {
    return keyword && std::strcmp(m_keyword, keyword) == 0;
}

OvParserStream& OvReaderObject::GetParserStream() {
    if (!m_reader) {
        OvParserStatus status;
        status.SetStatus(ParserErrorStream);
        throw status;
    }
    return m_reader->GetParserStream();
}

int OvReaderObject::Read() {
    switch (m_kind) {
    case eOvReaderInt: {
        const int value = GetParserStream().Expect(eOvTokenInt).GetInt();
        if (!m_target) break;
        if (m_boolean)
            *static_cast<bool*>(m_target) = value != 0;
        else
            *static_cast<int*>(m_target) = value;
        break;
    }
    case eOvReaderNumber: {
        const double value = GetParserStream().Expect(eOvTokenNumber).GetNumber();
        if (m_target) *static_cast<double*>(m_target) = value;
        break;
    }
    case eOvReaderString: {
        const char* text = GetParserStream().Expect(eOvTokenString).GetText();
        if (m_target) *static_cast<String*>(m_target) = text;
        break;
    }
    default:
        m_valueCallback.Call(this);
        break;
    }
    return 1;
}

int OvReaderObject::Resume() {
    if (!m_reader) return 0;
    HandBackToken();
    return m_reader->Parse(false);
}

void OvReaderObject::HandBackToken() {
    if (m_reader) m_reader->GetParser().SetPushBack(true);
}

OvReaderObject* OvReaderObject::AddObject(const OvReaderObject& object) {
    return m_reader ? m_reader->AddObject(object) : nullptr;
}

// OvObject::Read: an integer token, the number, then a quoted string, the
// name; both are consumed. Throws the tokenizer's status when the tokens do not
// fit; what was assigned before the failing token stays.
int OvObject::Read(OvReaderObject& reader) {
    OvParserStream& stream = reader.GetParserStream();
    // The tokenizer keeps the 32-bit pattern of numbers up to 4294967295, so
    // numbers written unsigned come back as written.
    // Each value is stored before the reader moves on, so a bad token after it
    // leaves it assigned.
    SetNumber(static_cast<unsigned>(stream.Expect(eOvTokenInt).GetInt()));
    stream.Advance();
    SetName(String(stream.Expect(eOvTokenString).GetText()));
    stream.Advance();
    return 1;
}

// ---------------------------------------------------------------------------
// OvReaderInstance

OvReaderInstance::OvReaderInstance(OvReader* reader) : m_reader(reader) {}

OvReaderInstance::OvReaderInstance(const OvReaderInstance& other)
    : OvListnode(other), m_objects(other.m_objects), m_reader(other.m_reader) {}

OvReaderInstance::~OvReaderInstance() = default;

OvReaderObject* OvReaderInstance::Find(const char* keyword) {
    for (OvReaderObject* object = m_objects.First(); object; object = m_objects.Next(object))
        if (object->IsKeyword(keyword)) return object;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Errors

OvReaderError::OvReaderError(const OvParserStatus& recorded, bool atEndOfFile)
    : OvParserStatus(recorded), OvListnode(), m_atEndOfFile(atEndOfFile) {}

OvReaderError::OvReaderError(const OvReaderError& other)
    : OvParserStatus(other), OvListnode(other), m_atEndOfFile(other.m_atEndOfFile) {}

OvReaderError::~OvReaderError() = default;

OvReaderError* OvReaderError::GetNext() const {
    return static_cast<OvReaderError*>(OvListnode::GetNext());
}

OvReaderErrorList::OvReaderErrorList() = default;

OvReaderErrorList::~OvReaderErrorList() = default;

// ---------------------------------------------------------------------------
// OvReader

struct OvReader::ParseState {
    bool running;
    bool keepToken;
    bool continueAtBlockEnd;
};

OvReader::OvReader(const String& fileName)
    : m_parserStream(m_stream, m_parser), m_strict(1), m_current(nullptr), m_lastObject(nullptr),
      m_stopped(false) {
    Open(fileName);
    BeginBlock();
}

OvReader::~OvReader() = default;

bool OvReader::Open(const String& fileName) {
    m_fileName = fileName;
    if (m_stream.is_open()) m_stream.close();
    m_stream.clear();
    m_stream.imbue(std::locale::classic());
    m_stream.open(fileName.GetText(), std::ios::in);
    return m_stream.good();
}

OvReaderObject* OvReader::AddObject(const OvReaderObject& object) {
    OvReaderObject* copy = m_current->GetObjects().AddTail(new OvReaderObject(object));
    copy->SetReader(this);
    return copy;
}

void OvReader::BeginBlock() {
    m_current = m_levels.AddTail(new OvReaderInstance(this));
}

void OvReader::EndBlock() {
    if (m_levels.First() == m_levels.Last()) return;
    OvReaderInstance* level = m_levels.Remove(m_levels.Last());
    if (m_lastObject && level->GetObjects().Contains(m_lastObject)) m_lastObject = nullptr;
    delete level;
    m_current = m_levels.Last();
}

int OvReader::OnUnknownKeyword() {
    return m_unknownKeywordHandler.Call(this);
}

int OvReader::OnError() {
    return m_errorHandler.Call(this);
}

int OvReader::GetErrorCount() const {
    return m_errors.Count();
}

void OvReader::Advance() {
    m_parserStream.Advance();
}

bool OvReader::AtEndOrStreamError() const {
    const int status = m_parser.GetStatus().GetStatus();
    return status == ParserStatusEOF || status == ParserErrorStream;
}

bool OvReader::IsCurrent(int kind) const {
    return m_parser.GetToken().GetKind() == kind;
}

bool OvReader::AtTopLevel() const {
    return m_current == m_levels.First();
}

int OvReader::Parse(bool continueAtBlockEnd) {
    // A block's parse inside a callback goes on from the file's; the file's starts afresh.
    if (AtTopLevel()) m_stopped = false;
    ParseState state{!AtEndOrStreamError(), false, continueAtBlockEnd};
    // The end of the file and a failed stream end the parse whatever the
    // handlers say, so a reader never loops on a token that cannot advance.
    // A handler's stop ends the parse of every level.
    auto going = [&] { return state.running && !m_stopped && !AtEndOrStreamError(); };
    while (going()) {
        try {
            while (going()) {
                if (state.keepToken)
                    state.keepToken = false;
                else
                    Advance();
                switch (m_parser.GetToken().GetKind()) {
                case eOvTokenIdent:
                    ParseKeyword(state);
                    break;
                case eOvTokenBlockClose:
                    // At the top level the brace closes no block.
                    if (!continueAtBlockEnd && AtTopLevel()) ThrowUnexpectedToken();
                    state.running = continueAtBlockEnd;
                    break;
                default:
                    ReadUnnamedToken();
                    // The end of the file ends the parse once it was offered.
                    if (IsCurrent(eOvTokenEOF)) state.running = false;
                    break;
                }
            }
        } catch (const OvParserStatus& status) {
            if (status.GetStatus() == ParserStatusEOF) {
                state.running = false;
            } else {
                RecordError(status);
                state.running = OnError() != 0;
                if (!state.running) m_stopped = true;
                // An error at the end of the file cannot be read past.
                if (IsCurrent(eOvTokenEOF)) state.running = false;
            }
        }
    }
    DropEndOfFileError();
    return 1;
}

void OvReader::ParseKeyword(ParseState& state) {
    OvReaderObject* object = m_current->Find(m_parser.GetToken().GetText());
    if (!object) {
        if (!m_strict) {
            state.running = OnUnknownKeyword() != 0;
            if (!state.running) m_stopped = true;
            return;
        }
        Advance();
        if (IsCurrent(eOvTokenBlockOpen)) SkipBlock();
        return; // any other token, the unknown keyword's value, is dropped
    }
    m_lastObject = object;
    Advance();
    if (!IsCurrent(eOvTokenBlockOpen)) {
        ReadValue(*object, false);
        return;
    }
    Advance(); // the first token inside the block
    {
        BlockScope block(*this);
        ReadValue(*object, true);
    }
    if (m_stopped || !CloseValueBlock()) return;
    // The token behind the block is read like any other: a keyword, the brace of the enclosing
    // block, or a value for the catch-all object.
    Advance();
    state.keepToken = true;
}

void OvReader::ReadValue(OvReaderObject& object, bool inBraces) {
    const bool begun = inBraces || !IsCurrent(eOvTokenEOF);
    try {
        object.Read();
    } catch (const OvParserStatus& status) {
        const bool endOfData = status.GetStatus() == ParserStatusEOF ||
                               status.GetStatus() == ParserErrorNotSpecifiedToken;
        if (!begun || !endOfData || !IsCurrent(eOvTokenEOF)) throw;
        RecordCutShort();
        OvParserStatus end = m_parser.GetStatus();
        end.SetStatus(ParserStatusEOF);
        throw end; // ends the parse without a second entry
    }
}

bool OvReader::CloseValueBlock() {
    const bool handedBack = m_parser.IsPushBack();
    m_parser.SetPushBack(false);
    // A value read in place (an int, a string) leaves its own token current; a callback that
    // parsed the block (Resume) leaves the closing brace current; a value reader that read on
    // hands back the token behind the value.
    if (!handedBack && !IsCurrent(eOvTokenBlockClose) && !IsCurrent(eOvTokenEOF)) Advance();
    if (IsCurrent(eOvTokenBlockClose)) return true;
    if (IsCurrent(eOvTokenEOF)) {
        RecordCutShort();
        return false;
    }
    // The block holds more than its value.
    OvParserStatus status = m_parser.GetStatus();
    status.SetStatus(ParserErrorNotSpecifiedToken);
    RecordError(status);
    return SkipToBlockClose();
}

void OvReader::SkipBlock() {
    RecordError(m_parser.GetStatus());
    Advance();
    SkipToBlockClose();
}

bool OvReader::SkipToBlockClose() {
    for (int depth = 1;; Advance()) {
        switch (m_parser.GetToken().GetKind()) {
        case eOvTokenBlockOpen:
            ++depth;
            break;
        case eOvTokenBlockClose:
            if (--depth == 0) return true;
            break;
        case eOvTokenEOF:
            return false;
        default:
            break;
        }
    }
}

void OvReader::ReadUnnamedToken() {
    if (OvReaderObject* catchAll = m_current->Find(OvReaderNotDefined)) {
        catchAll->Read();
        return;
    }
    ThrowUnexpectedToken();
}

void OvReader::ThrowUnexpectedToken() {
    OvParserStatus& status = m_parser.GetStatus();
    status.SetStatus(ParserErrorNotSpecifiedToken);
    throw status;
}

void OvReader::RecordCutShort() {
    const OvReaderError* last = m_errors.Last();
    if (last && last->IsAtEndOfFile() && last->GetStatus() == ParserStatusEOF) return;
    OvParserStatus status = m_parser.GetStatus();
    status.SetStatus(ParserStatusEOF);
    m_errors.AddTail(new OvReaderError(status, true));
}

void OvReader::RecordError(const OvParserStatus& status) {
    const bool atEnd = m_parser.GetToken().GetKind() == eOvTokenEOF;
    m_errors.AddTail(new OvReaderError(status, atEnd));
}

// A "not specified token" at the very end of the file only means that the file
// ends where more was expected; any other one stays in the list.
void OvReader::DropEndOfFileError() {
    OvReaderError* last = m_errors.Last();
    if (last && last->GetStatus() == ParserErrorNotSpecifiedToken && last->IsAtEndOfFile())
        delete m_errors.Remove(last);
}

// ---------------------------------------------------------------------------

void ReportErrors(OvReader* reader) {
    if (!reader) return;
    const int count = reader->GetErrorCount();
    if (count == 0) return;
    OvLog(2, FormatText(" %d Read Error(s) in %s:", count, reader->GetFileName().GetText()));
    for (const OvReaderError* error = reader->GetErrorList().First(); error;
         error = error->GetNext())
        OvLog(2, FormatText(" - Line: %06d, Status: %s", error->GetLine(), error->GetStatusName()));
}
