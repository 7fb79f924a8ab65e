// Test helper: the errors a keyword reader recorded, as {status, line} values
// that tests compare with a table.
#pragma once

#include "ovreader.h"

#include <ostream>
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
