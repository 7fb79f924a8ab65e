// The host program's command line and script lines on any input: the first line is the command
// line (its words split as a script's words), every further line a script line. Each action is
// checked, then run on a fresh sample drawing (one per input), as cadsim runs it; @save and
// @plot write only into a private temporary folder of the process. A refused argument or line
// names what is wrong in a message of printable text and bounded length; nothing is left open
// and nothing else may come of any input.
#include "fuzzcheck.h"

#include "arguments.h"
#include "script.h"

#include "dbmodel.h"
#include "faults.h"
#include "session.h"
#include "usersystem.h"
#include "winanswers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A message the host prints: no control byte reaches the terminal, and no value is whole
// when long.
void CheckMessage(const std::string& message) {
    FUZZ_CHECK(!message.empty());
    FUZZ_CHECK(message.size() <= 1024);
    for (const char c : message)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

// The private folder that @save and @plot write into, made once for the process and removed
// with everything in it when the process ends.
const std::string& PrivateFolder() {
    static const std::string* const folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "fuzz_script_XXXXXX").string();
        auto* made = new std::string(mkdtemp(name.data()) ? name : std::string());
        std::atexit([] {
            std::error_code ec;
            if (!PrivateFolder().empty()) std::filesystem::remove_all(PrivateFolder(), ec);
        });
        return made;
    }();
    return *folder;
}

// The line of a checked @save or @plot with its file moved into the private folder (the same
// extension, so that the same kind of file is written).
cadsim::ScriptLine IntoPrivateFolder(const cadsim::ScriptLine& line) {
    std::string path = line.rest;
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.pop_back();
    const std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    return cadsim::ParseLine("@" + line.action + " " + PrivateFolder() + "/out" + extension);
}

// Runs the action as cadsim does; false when it was refused. The answers it queued for file
// dialogs are counted, so that they can be taken again.
bool Run(const cadsim::ScriptLine& line, int& fileAnswers) {
    cadsim::ActionContext context;
    context.print = [](const std::string& text) { FUZZ_CHECK(!text.empty()); };
    context.fail = [](const std::string& text) { CheckMessage(text); };
    try {
        if (line.action == "save" || line.action == "plot") {
            cadsim::ActionContext check = context;
            check.parseOnly = true;
            cadsim::RunAction(line, check);
            cadsim::RunAction(IntoPrivateFolder(line), context);
        } else {
            cadsim::RunAction(line, context);
            if (line.action == "answer" && !line.words.empty() && line.words[0] == "file")
                ++fileAnswers;
        }
    } catch (const cadsim::ScriptError& e) {
        CheckMessage(e.what());
        return false;
    }
    FUZZ_CHECK(!context.escapePrompt); // no module is loaded, so none is unloaded
    return true;
}

// Takes back what the input's actions queued for the whole process.
void ForgetAnswers(int fileAnswers) {
    for (int i = 0; i < fileAnswers; ++i) {
        winseam::FileDialogRecord record;
        winimpl::ShowFileDialog(record);
    }
    while (winimpl::TakeMessageBoxAnswer() != 0) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    std::getline(in, line);

    cadsim::Arguments args;
    bool help = false;
    std::string error;
    if (!cadsim::ParseArguments(cadsim::Words(line), args, help, error)) CheckMessage(error);

    hostcore::ClearFaults();
    hostcore::SetWorldUcs();
    hostcore::InstallSampleDrawing();
    int fileAnswers = 0;
    while (std::getline(in, line)) {
        const cadsim::ScriptLine parsed = cadsim::ParseLine(line);
        switch (parsed.kind) {
        case cadsim::ScriptLine::Text:
            // A typed line is typed as it stands, without the line end's carriage return.
            FUZZ_CHECK(parsed.text == line || parsed.text + "\r" == line);
            FUZZ_CHECK(parsed.text.find('\x1b') == std::string::npos);
            break;
        case cadsim::ScriptLine::Action:
            Run(parsed, fileAnswers);
            FUZZ_CHECK(dbmodel::OpenObjectCount() == 0);
            break;
        default:
            break;
        }
    }
    ForgetAnswers(fileAnswers);
    hostcore::ClearFaults();
    hostcore::SetDrawing(nullptr);
    return 0;
}
