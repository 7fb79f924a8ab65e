// cadsim: the simulated CAD host. It loads modules through their exported entry points and
// runs a command-line session on a drawing, from a script or from the terminal.
#include "script.h"

#include "arxhost.h"
#include "drawingtools.h"
#include "hostwindows.h"
#include "winseam.h"

#include "windows.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitScriptError = 2;

const char* const kUsage =
    "usage: cadsim [--module FILE]... [--script FILE]\n"
    "\n"
    "Loads each module, then runs a command-line session on the built-in sample drawing, from\n"
    "the script or from standard input. Output (prompts, typed lines, what the modules print)\n"
    "is UTF-8 on standard output. At the end of the input every module gets its unload message.\n"
    "\n"
    "Script lines: a plain line is typed and ended with Enter; an empty line is Enter alone;\n"
    "<esc> is ESC; a line starting with # is a comment; a line starting with @ is an action,\n"
    "run at once (also while a prompt waits):\n";

void PrintHelp() {
    std::fputs(kUsage, stdout);
    for (const cadsim::ActionInfo& a : cadsim::Actions())
        std::printf("  @%s %s\n      %s\n", a.name, a.usage, a.help);
}

// The session's input: script lines (or the terminal's), actions run on the way.
class Session {
public:
    Session(std::istream& in, std::string name) : m_in(in), m_name(std::move(name)) {}

    arxhost::Answer Next() {
        if (m_failed) return {arxhost::Answer::End, {}};
        std::string raw;
        while (std::getline(m_in, raw)) {
            ++m_line;
            try {
                const cadsim::ScriptLine line = cadsim::ParseLine(raw);
                switch (line.kind) {
                case cadsim::ScriptLine::Comment:
                    continue;
                case cadsim::ScriptLine::Escape:
                    return {arxhost::Answer::Escape, {}};
                case cadsim::ScriptLine::Text:
                    return {arxhost::Answer::Text, arxhost::ToUtf16(line.text)};
                case cadsim::ScriptLine::Action: {
                    cadsim::ActionContext context;
                    bool printed = false;
                    context.print = [&printed](const std::string& text) {
                        // What an action prints starts on a line of its own.
                        if (!printed) arxhost::Print(u"\n");
                        printed = true;
                        arxhost::Print(arxhost::ToUtf16(text));
                    };
                    context.promptWaiting = arxhost::IsCommandRunning();
                    cadsim::RunAction(line, context);
                    if (context.escapePrompt) return {arxhost::Answer::Escape, {}};
                    if (printed) arxhost::RepeatPrompt();
                    // What the action set going (text a dialog sent) is served first.
                    return {arxhost::Answer::Retry, {}};
                }
                }
            } catch (const cadsim::ScriptError& e) {
                std::fflush(stdout);
                std::fprintf(stderr, "cadsim: %s:%d: %s\n", m_name.c_str(), m_line, e.what());
                m_failed = true;
                return {arxhost::Answer::End, {}};
            }
        }
        return {arxhost::Answer::End, {}};
    }

    bool Failed() const { return m_failed; }

private:
    std::istream& m_in;
    std::string m_name;
    int m_line = 0;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> modules;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return ExitOk;
        }
        if ((arg == "--module" || arg == "--script") && i + 1 < argc) {
            (arg == "--module" ? modules.push_back(argv[++i]) : void(script = argv[++i]));
            continue;
        }
        std::fprintf(stderr, "cadsim: unknown argument \"%s\" (cadsim --help)\n", arg.c_str());
        return ExitScriptError;
    }

    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "cadsim: cannot read the script \"%s\"\n", script.c_str());
            return ExitScriptError;
        }
    }
    std::istream& in = script.empty() ? std::cin : file;
    const bool interactive = script.empty() && isatty(STDIN_FILENO);

    arxhost::InstallSampleDrawing();
    arxhost::CreateHostWindows();
    // The windows of the host and its modules work whenever the command line waits.
    arxhost::SetIdleHook([] { winseam::PumpMessages(); });
    for (const std::string& path : modules) {
        std::string error;
        if (!arxhost::LoadModule(path, error)) {
            std::fprintf(stderr, "cadsim: cannot load the module \"%s\": %s\n", path.c_str(),
                         error.c_str());
            arxhost::UnloadAllModules();
            arxhost::DestroyHostWindows();
            return ExitScriptError;
        }
    }

    Session session(in, script.empty() ? "<stdin>" : script);
    arxhost::SetEchoInput(!interactive);
    arxhost::SetInputSource([&session] { return session.Next(); });
    arxhost::RunCommandLoop();
    arxhost::UnloadAllModules();
    arxhost::SetInputSource(nullptr);
    arxhost::SetIdleHook(nullptr);
    arxhost::DestroyHostWindows();
    arxhost::SetDrawing(nullptr);
    std::fflush(stdout);
    return session.Failed() ? ExitScriptError : ExitOk;
}
