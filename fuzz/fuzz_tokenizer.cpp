// The tokenizer on any input: every token is read until the end of the input or an error; an
// error is a status, never a crash, and the end comes.
#include "ovparser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    OvParser parser;
    try {
        for (size_t tokens = 0; tokens <= size + 1; ++tokens) {
            parser.NextToken(in);
            if (parser.GetToken().GetKind() == eOvTokenEOF) return 0;
        }
        __builtin_trap(); // more tokens than bytes: the tokenizer does not advance
    } catch (const OvParserStatus&) {
    }
    return 0;
}
