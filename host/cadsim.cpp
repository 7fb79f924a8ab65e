// cadsim: the simulated CAD host. It loads modules through their exported entry points and
// runs a command-line session on a drawing, from a script or from the terminal.
#include "arguments.h"
#include "dialogwatch.h"
#include "drawingfile.h"
#include "input.h"
#include "script.h"
#include "showntext.h"
#include "signals.h"

#include "arxface.h"
#include "commandline.h"
#include "commands.h"
#include "drawingtools.h"
#include "faults.h"
#include "hostwindows.h"
#include "modules.h"
#include "sdsface.h"
#include "session.h"
#include "winseam_messages.h"
#include "winseam_printing.h"

#include "windows.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitSaveFailed = 1; // a save, a picture or a print failed
// Also the status for a module that cannot be loaded. It wins over ExitSaveFailed when both apply.
constexpr int ExitScriptError = 2;

// Ends at "The actions:" because PrintHelp goes straight on with the table of actions.
const char* const kUsage =
    "usage: cadsim [--module FILE]... [--drawing FILE.dxf] [--script FILE] [--save FILE.dxf]\n"
    "              [--plot-limit PIECES] [--print-folder FOLDER]\n"
    "\n"
    "Loads each module file (a name without a slash is a file in the current folder), then runs a\n"
    "command-line session on the drawing (an ASCII DXF file; the built-in sample without\n"
    "--drawing), from the script or from standard input. Output (prompts, typed lines, the\n"
    "actions of a script, the dialogs that open and close, the message boxes shown and the\n"
    "buttons that answered them, what the modules print) is UTF-8 on standard output. At the end\n"
    "of the input every module is unloaded; then --save writes the drawing as a release 2000 DXF\n"
    "file (not after a script error). What the host does not model is left out when a drawing is\n"
    "opened (standard error tells how many entities of which kind, and which of their\n"
    "properties), and such a drawing is not saved over its own file; what the reader repaired is\n"
    "said too. A picture (@plot) that would draw more than --plot-limit pieces (20000000 unless\n"
    "given) is not drawn. What a module prints goes to print-N.pdf (the next free N) in\n"
    "--print-folder (else the folder of the setting OV_PRINT_FOLDER, else the temporary folder);\n"
    "a print that failed is told on standard error.\n"
    "\n"
    "A module is driven through the host API whose entry point it exports. One that exports\n"
    "acrxEntryPoint (the first host's API) gets the init message when it is loaded and the\n"
    "unload message when it is unloaded; it registers its commands itself. One that exports\n"
    "InitOvRova1() (the second host's SDS API, under its C++ name) is loaded as its outside\n"
    "loader loads it: its seven exported functions are bound, InitOvRova1 is called, and the\n"
    "commands RovaCoordDef and RovaPtPick call its OvRovaCoordDef and OvRovaPtPick until it is\n"
    "unloaded.\n"
    "\n"
    "Exit status: 0; 1 when a save, a picture or a print failed; 2 for a drawing that cannot be\n"
    "opened, a bad argument, a script that cannot be read or a script error.\n"
    "\n"
    "At a terminal (no --script and standard input a terminal) an action that cannot run prints\n"
    "its error and the session goes on; Ctrl-C cancels the prompt as ESC does, and a second\n"
    "Ctrl-C with no command running ends the session as the end of input does.\n"
    "\n"
    "Script lines: a plain line is typed and ended with Enter; an empty line is Enter alone;\n"
    "<esc>, or a line with the Esc key's byte 27 in it, is ESC; a line starting with # is a\n"
    "comment; a line starting with @ and a letter is an action, run at once (also while a prompt\n"
    "waits), while @ and a digit, a sign, \".\" or \"<\" is typed (a point relative to the last\n"
    "one, @DX,DY[,DZ] or @DISTANCE<ANGLE). A name with blanks is given in double quotes\n"
    "(\"00 SHEET\"). The actions:\n";

const char* const kUiIds =
    "The controls are named by their ids: @ui show lists the topmost dialog's controls, each\n"
    "line with the control's id first (\"-\" for a control without one).\n";

// Standard output is flushed first, so that a message comes after the transcript lines printed
// before it when both streams go to the same place.
void Warn(const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "cadsim: %s\n", cadsim::PrintableText(text).c_str());
}

void PrintHelp() {
    std::fputs(kUsage, stdout);
    for (const cadsim::ActionInfo& a : cadsim::Actions())
        std::printf("  @%s %s\n      %s\n", a.name, a.usage, a.help);
    // The failures by name, as many to a line as fit.
    std::string faults = "\nThe host's failures that @fault switches on and off:\n ";
    // Index of the blank that starts the current line, so faults.size() - lineStart is the line's
    // length so far.
    size_t lineStart = faults.size() - 1;
    const std::vector<std::string> names = hostcore::FaultNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string word = " " + names[i] + (i + 1 < names.size() ? "," : "");
        // The word already includes its leading blank and its comma. With 85 characters on the
        // line, a word of 8 would make 93, so it moves to a new line.
        if (faults.size() - lineStart + word.size() > 92) {
            faults += "\n ";
            lineStart = faults.size() - 1;
        }
        faults += word;
    }
    std::printf("%s\n\n%s", faults.c_str(), kUiIds);
}

// The session's input: script lines (or the terminal's), actions run on the way.
class Session {
public:
    // The name serves the messages alone, while interactive decides whether a bad line ends the
    // session.
    Session(int fd, std::string name, bool interactive)
        : m_input(fd), m_name(std::move(name)), m_interactive(interactive) {}

    // Turns one piece of input into one answer for the command line: Text is typed, Escape
    // cancels, Retry means that nothing was typed and the next input is wanted, and End finishes.
    // Once m_failed is set it answers End without reading on, so no line after a script error
    // takes effect.
    hostcore::Answer Next() {
        if (m_failed) return {hostcore::Answer::End, {}};
        std::string raw;
        switch (m_input.Next(raw)) {
        case cadsim::InputLines::Got::Line:
            // Any line between two Ctrl-C, even a comment, breaks the pair that would end the
            // session.
            m_ctrlC = false;
            return Take(raw);
        case cadsim::InputLines::Got::CtrlC:
            return CtrlC();
        case cadsim::InputLines::Got::Error:
            ReadFailed();
            break;
        case cadsim::InputLines::Got::End:
            break;
        }
        return {hostcore::Answer::End, {}};
    }

    bool Failed() const { return m_failed; }
    bool ActionFailed() const { return m_actionFailed; }

private:
    // Sorts a raw line by its kind. Run is called inside the try, so a ScriptError thrown while an
    // action runs is handled like one from parsing the line.
    hostcore::Answer Take(const std::string& raw) {
        try {
            const cadsim::ScriptLine line = cadsim::ParseLine(raw);
            switch (line.kind) {
            case cadsim::ScriptLine::Comment:
                // A terminal showed the line: the prompt comes back after it.
                if (m_interactive) hostcore::EchoAction(u"");
                return {hostcore::Answer::Retry, {}};
            case cadsim::ScriptLine::Escape:
                return {hostcore::Answer::Escape, {}};
            case cadsim::ScriptLine::Text:
                return {hostcore::Answer::Text, hostcore::ToUtf16(line.text)};
            case cadsim::ScriptLine::Action:
                return Run(line, raw);
            }
        } catch (const cadsim::ScriptError& e) {
            // At a terminal the user reads the error and goes on; a script ends.
            if (m_interactive) {
                Warn(e.what());
                return {hostcore::Answer::Retry, {}};
            }
            // A script's message carries its place as name:line, which at a terminal would tell
            // the user nothing.
            Warn(m_name + ":" + std::to_string(m_input.Lines()) + ": " + e.what());
            m_failed = true;
        }
        return {hostcore::Answer::End, {}};
    }

    hostcore::Answer Run(const cadsim::ScriptLine& line, std::string raw) {
        // A script with Windows line ends leaves a carriage return on the raw line, which must not
        // appear in the echo.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        hostcore::EchoAction(hostcore::ToUtf16(cadsim::PrintableText(raw)));
        cadsim::ActionContext context;
        bool printed = false;
        // The callback holds a reference to the local printed, so it may be used only while
        // RunAction is running.
        context.print = [&printed](const std::string& text) {
            // What an action prints starts on a line of its own.
            if (!printed) hostcore::Print(u"\n");
            printed = true;
            hostcore::Print(hostcore::ToUtf16(text));
        };
        // Read before the action runs, so it tells the state in which the action was given.
        context.promptWaiting = hostcore::IsCommandRunning();
        // A failure told this way lets the session go on and leads to exit status 1 at the end; a
        // ScriptError in a script ends it with 2.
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

    // Ctrl-C cancels the prompt; a second one in a row with no command running ends the
    // session as the end of input does.
    hostcore::Answer CtrlC() {
        // At an idle command line the first Ctrl-C answers Escape and the second End. While a
        // command runs each one answers Escape, but the flag stays set, so the next Ctrl-C after
        // the command has ended finishes the session.
        if (m_ctrlC && !hostcore::IsCommandRunning()) return {hostcore::Answer::End, {}};
        m_ctrlC = true;
        return {hostcore::Answer::Escape, {}};
    }

    void ReadFailed() {
        const int error = m_input.Errno();
        const std::string reason =
            error == EFBIG ? "line " + std::to_string(m_input.Lines() + 1) + " is longer than " +
                                 std::to_string(cadsim::kMaxScriptLine) + " bytes"
                           : std::strerror(error);
        Warn("cannot read the script " + cadsim::Quoted(m_name) + ": " + reason);
        m_failed = true;
    }

    cadsim::InputLines m_input;
    std::string m_name;
    bool m_interactive;
    // Set by a script or read error: it stops the input, prevents the save and decides the exit
    // status.
    bool m_failed = false;
    // Set by an action that reported a failure: the input goes on and the drawing is still saved.
    bool m_actionFailed = false;
    bool m_ctrlC = false; // the last input was a Ctrl-C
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
    // Notes do not fail the opening; they are warnings about a drawing that is in use from here
    // on.
    for (const std::string& note : notes)
        Warn(note);
    return true;
}

} // namespace

// Sets up the APIs, arguments, signals, drawing, windows and modules in that order, then runs the
// command loop. Afterwards the modules are unloaded while the host windows still exist, and the
// drawing is saved only then, so a change made during unloading is in the file too.
int main(int argc, char** argv) {
    // Both hosts' APIs, for the modules that export their entry points, and their failures.
    arxface::Install();
    sdsface::Install();
    cadsim::Arguments args;
    bool help = false;
    std::string argumentError;
    if (!cadsim::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), args, help,
                                argumentError)) {
        Warn(argumentError);
        return ExitScriptError;
    }
    if (help) {
        PrintHelp();
        return ExitOk;
    }
    cadsim::SetPlotLimit(args.plotLimit);
    // Stays empty without --print-folder. Declared at this level, the object outlives the command
    // loop and the unloading of the modules, when prints can still happen.
    std::optional<winseam::PrintFolder> printFolder;
    if (!args.printFolder.empty()) printFolder.emplace(args.printFolder);
    // Atomic, so the handler may set it from another thread than the one that reads it at the end.
    // The handler refers to this local and is therefore taken out before main returns.
    std::atomic<bool> printFailed = false;
    winseam::SetPrintFailureHandler([&printFailed](const std::string& message) {
        Warn(message);
        printFailed = true;
    });

    int in = STDIN_FILENO;
    if (!args.script.empty()) {
        in = open(args.script.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            Warn("cannot read the script " + cadsim::Quoted(args.script) + ": " +
                 std::strerror(errno));
            return ExitScriptError;
        }
    }
    // Standard input redirected from a file is not interactive, so there the first script error
    // ends the session just as with --script.
    const bool interactive = args.script.empty() && isatty(STDIN_FILENO);
    // Before a module can start a thread, which inherits the signals the host holds.
    cadsim::InstallSignalHandlers(interactive);

    if (!OpenSessionDrawing(args.drawing)) return ExitScriptError;
    hostcore::CreateHostWindows();
    // The windows of the host and its modules work whenever the command line waits, and the
    // transcript tells when a dialog opens or closes.
    cadsim::DialogWatch dialogs;
    // Messages are pumped first, so that a dialog they open or close is reported in the same pass.
    hostcore::SetIdleHook([&dialogs] {
        winseam::PumpMessages();
        dialogs.Report();
    });
    for (const std::string& path : args.modules) {
        std::string error;
        if (!hostcore::LoadModule(path, error)) {
            Warn("cannot load the module " + cadsim::Quoted(path) + ": " + error);
            // Modules loaded before the failing one are still in place and are unloaded before the
            // windows go.
            hostcore::UnloadAllModules();
            hostcore::DestroyHostWindows();
            return ExitScriptError;
        }
    }

    Session session(in, args.script.empty() ? "<stdin>" : args.script, interactive);
    // A terminal already shows what is typed; lines from a script would be absent from the
    // transcript without the echo.
    hostcore::SetEchoInput(!interactive);
    // The source keeps a reference to the local session, so it is removed after the loop, before
    // session is destroyed.
    hostcore::SetInputSource([&session] { return session.Next(); });
    hostcore::RunCommandLoop();
    hostcore::UnloadAllModules();
    // Tells of dialogs and message boxes that came or went while the modules were unloaded, after
    // the command line's last wait.
    dialogs.Report();
    hostcore::SetInputSource(nullptr);
    hostcore::SetIdleHook(nullptr);
    hostcore::DestroyHostWindows();
    std::fflush(stdout);
    // Starts from the failed actions, so a save that succeeds does not hide an earlier failure.
    bool saveFailed = session.ActionFailed();
    if (!args.save.empty() && !session.Failed()) {
        std::string error;
        if (!cadsim::SaveDrawing(args.save, error)) {
            Warn("cannot save the drawing as " + cadsim::Quoted(args.save) + ": " + error);
            saveFailed = true;
        }
    }
    // Comes after the save, which still needs the drawing.
    hostcore::SetDrawing(nullptr);
    winseam::SetPrintFailureHandler(nullptr);
    // Checked first: a script error together with a failed print gives 2, not 1.
    if (session.Failed()) return ExitScriptError;
    return saveFailed || printFailed ? ExitSaveFailed : ExitOk;
}
