// Test helpers: the errors a keyword reader recorded, as {status, line} values
// that tests compare with a table, and a keyword file with one value read by a
// callback.
#pragma once

#include "ovreader.h"
#include "testfiles.h"
#include "testlocale.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct Error {
    int status;
    int line;
    bool operator==(const Error&) const = default;
};

inline void PrintTo(const Error& e, std::ostream* os) {
    *os << "{" << OvParserStatus::GetStatusName(e.status) << ", line " << e.line << "}";
}

inline std::vector<Error> Errors(const OvReaderErrorList& list) {
    std::vector<Error> errors;
    for (const OvReaderError* e = list.First(); e; e = e->GetNext())
        errors.push_back({e->GetStatus(), e->GetLine()});
    return errors;
}

inline std::vector<Error> Errors(const OvReader& reader) {
    return Errors(reader.GetErrorList());
}

// Reads a keyword file in which one keyword's value (or block) is read by a callback and the
// keyword "after" is an int, to show that reading goes on behind the value.
class KeywordFile : public LinkHdl {
public:
    KeywordFile(const char* keyword, std::function<void(OvReaderObject&)> read)
        : m_keyword(keyword), m_read(std::move(read)) {}

    // Parses the file and returns the errors the reader recorded.
    std::vector<Error> Parse(const String& fileName) {
        OvReader reader(fileName);
        reader.AddObject(
            OvReaderObject(m_keyword, Link(this, static_cast<LinkFunc>(&KeywordFile::Read))));
        reader.AddObject(OvReaderObject("after", &after));
        reader.Parse(false);
        return Errors(reader);
    }
    // Writes the text to a file of a private folder and parses it under a thread locale with a
    // decimal comma, as on a German user's machine.
    std::vector<Error> ParseText(const std::string& text) {
        TestFiles dir;
        const String fileName = dir.Write(text);
        ScopedCommaLocale comma;
        return Parse(fileName);
    }

    int after = 0;

private:
    int Read(void* object) {
        m_read(*static_cast<OvReaderObject*>(object));
        return 1;
    }

    const char* m_keyword;
    std::function<void(OvReaderObject&)> m_read;
};
