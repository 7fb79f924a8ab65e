// cadsim: the simulated CAD host. It loads modules through their exported entry points and
// runs a command-line session on a drawing, from a script or from the terminal.
#include "arguments.h"
#include "drawingfile.h"
#include "script.h"

#include "arxface.h"
#include "commandline.h"
#include "commands.h"
#include "drawingtools.h"
#include "hostwindows.h"
#include "modules.h"
#include "session.h"
#include "winseam_messages.h"

#include "windows.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitSaveFailed = 1;
constexpr int ExitScriptError = 2;

const char* const kUsage =
    "usage: cadsim [--module FILE]... [--drawing FILE.dxf] [--script FILE] [--save FILE.dxf]\n"
    "              [--plot-limit PIECES]\n"
    "\n"
    "Loads each module, then runs a command-line session on the drawing (an ASCII DXF file;\n"
    "the built-in sample without --drawing), from the script or from standard input. Output\n"
    "(prompts, typed lines, what the modules print) is UTF-8 on standard output. At the end of\n"
    "the input every module gets its unload message; then --save writes the drawing as a\n"
    "release 2000 DXF file (not after a script error). What the host does not model is left\n"
    "out when a drawing is opened (standard error tells how many entities of which kind, and\n"
    "which of their properties), and such a drawing is not saved over its own file; what the\n"
    "reader repaired is said too. A picture (@plot) that would draw more than --plot-limit\n"
    "pieces (20000000 unless given) is not drawn.\n"
    "\n"
    "Exit status: 0; 1 when a save or a picture failed; 2 for a drawing that cannot be opened,\n"
    "a bad argument or a script error.\n"
    "\n"
    "Script lines: a plain line is typed and ended with Enter; an empty line is Enter alone;\n"
    "<esc> is ESC; a line starting with # is a comment; a line starting with @ is an action,\n"
    "run at once (also while a prompt waits):\n";

void Warn(const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "cadsim: %s\n", text.c_str());
}

void PrintHelp() {
    std::fputs(kUsage, stdout);
    for (const cadsim::ActionInfo& a : cadsim::Actions())
        std::printf("  @%s %s\n      %s\n", a.name, a.usage, a.help);
}

// The session's input: script lines (or the terminal's), actions run on the way.
class Session {
public:
    Session(std::istream& in, std::string name) : m_in(in), m_name(std::move(name)) {}

    hostcore::Answer Next() {
        if (m_failed) return {hostcore::Answer::End, {}};
        std::string raw;
        while (std::getline(m_in, raw)) {
            ++m_line;
            try {
                const cadsim::ScriptLine line = cadsim::ParseLine(raw);
                switch (line.kind) {
                case cadsim::ScriptLine::Comment:
                    continue;
                case cadsim::ScriptLine::Escape:
                    return {hostcore::Answer::Escape, {}};
                case cadsim::ScriptLine::Text:
                    return {hostcore::Answer::Text, hostcore::ToUtf16(line.text)};
                case cadsim::ScriptLine::Action: {
                    cadsim::ActionContext context;
                    bool printed = false;
                    context.print = [&printed](const std::string& text) {
                        // What an action prints starts on a line of its own.
                        if (!printed) hostcore::Print(u"\n");
                        printed = true;
                        hostcore::Print(hostcore::ToUtf16(text));
                    };
                    context.promptWaiting = hostcore::IsCommandRunning();
                    context.fail = [this](const std::string& text) {
                        Warn(text);
                        m_actionFailed = true;
                    };
                    context.warn = Warn;
                    cadsim::RunAction(line, context);
                    if (context.escapePrompt) return {hostcore::Answer::Escape, {}};
                    // What the action set going (text a dialog sent) is served first.
                    return {hostcore::Answer::Retry, {}};
                }
                }
            } catch (const cadsim::ScriptError& e) {
                std::fflush(stdout);
                std::fprintf(stderr, "cadsim: %s:%d: %s\n", m_name.c_str(), m_line, e.what());
                m_failed = true;
                return {hostcore::Answer::End, {}};
            }
        }
        return {hostcore::Answer::End, {}};
    }

    bool Failed() const { return m_failed; }
    bool ActionFailed() const { return m_actionFailed; }

private:
    std::istream& m_in;
    std::string m_name;
    int m_line = 0;
    bool m_failed = false;
    bool m_actionFailed = false;
};

// The drawing of the session: the file, else the sample. False after a message.
bool OpenSessionDrawing(const std::string& path) {
    if (path.empty()) {
        hostcore::InstallSampleDrawing();
        return true;
    }
    std::string error;
    std::vector<std::string> notes;
    if (!cadsim::OpenDrawing(path, error, notes)) {
        Warn("cannot open the drawing " + error);
        return false;
    }
    for (const std::string& note : notes)
        Warn(note);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    cadsim::Arguments args;
    bool help = false;
    std::string argumentError;
    if (!cadsim::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), args, help,
                                argumentError)) {
        std::fprintf(stderr, "cadsim: %s\n", argumentError.c_str());
        return ExitScriptError;
    }
    if (help) {
        PrintHelp();
        return ExitOk;
    }
    cadsim::SetPlotLimit(args.plotLimit);

    std::ifstream file;
    if (!args.script.empty()) {
        file.open(args.script);
        if (!file) {
            std::fprintf(stderr, "cadsim: cannot read the script \"%s\"\n", args.script.c_str());
            return ExitScriptError;
        }
    }
    std::istream& in = args.script.empty() ? std::cin : file;
    const bool interactive = args.script.empty() && isatty(STDIN_FILENO);

    // The first host's API, for the modules that export its entry points.
    arxface::Install();
    if (!OpenSessionDrawing(args.drawing)) return ExitScriptError;
    hostcore::CreateHostWindows();
    // The windows of the host and its modules work whenever the command line waits.
    hostcore::SetIdleHook([] { winseam::PumpMessages(); });
    for (const std::string& path : args.modules) {
        std::string error;
        if (!hostcore::LoadModule(path, error)) {
            std::fprintf(stderr, "cadsim: cannot load the module \"%s\": %s\n", path.c_str(),
                         error.c_str());
            hostcore::UnloadAllModules();
            hostcore::DestroyHostWindows();
            return ExitScriptError;
        }
    }

    Session session(in, args.script.empty() ? "<stdin>" : args.script);
    hostcore::SetEchoInput(!interactive);
    hostcore::SetInputSource([&session] { return session.Next(); });
    hostcore::RunCommandLoop();
    hostcore::UnloadAllModules();
    hostcore::SetInputSource(nullptr);
    hostcore::SetIdleHook(nullptr);
    hostcore::DestroyHostWindows();
    std::fflush(stdout);
    bool saveFailed = session.ActionFailed();
    if (!args.save.empty() && !session.Failed()) {
        std::string error;
        if (!cadsim::SaveDrawing(args.save, error)) {
            Warn("cannot save the drawing as \"" + args.save + "\": " + error);
            saveFailed = true;
        }
    }
    hostcore::SetDrawing(nullptr);
    if (session.Failed()) return ExitScriptError;
    return saveFailed ? ExitSaveFailed : ExitOk;
}
