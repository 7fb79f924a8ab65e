// The host program's command line and script lines on any input: the first line is the command
// line (its words split at blanks), every further line a script line. Actions are only checked,
// never run: nothing is loaded, printed or written. A refused argument or line names what is
// wrong; nothing else may come of any input.
#include "fuzzcheck.h"

#include "arguments.h"
#include "script.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    std::getline(in, line);

    cadsim::Arguments args;
    bool help = false;
    std::string error;
    if (!cadsim::ParseArguments(cadsim::Words(line), args, help, error)) FUZZ_CHECK(!error.empty());

    cadsim::ActionContext context;
    context.parseOnly = true;
    context.print = [](const std::string&) { FUZZ_CHECK(!"a checked action printed"); };
    context.fail = [](const std::string&) { FUZZ_CHECK(!"a checked action failed to write"); };
    while (std::getline(in, line)) {
        const cadsim::ScriptLine parsed = cadsim::ParseLine(line);
        switch (parsed.kind) {
        case cadsim::ScriptLine::Text:
            // A typed line is typed as it stands, without the line end's carriage return.
            FUZZ_CHECK(parsed.text == line || parsed.text + "\r" == line);
            break;
        case cadsim::ScriptLine::Action:
            try {
                cadsim::RunAction(parsed, context);
            } catch (const cadsim::ScriptError& e) {
                FUZZ_CHECK(*e.what() != '\0');
            }
            FUZZ_CHECK(!context.escapePrompt);
            break;
        default:
            break;
        }
    }
    return 0;
}
