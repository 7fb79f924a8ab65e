// The script language of the simulated host: one line at a time, typed at the command line or
// run at once as an action.
//
// - A plain line is typed and ended with Enter; an empty line is Enter alone; "<esc>", or a line
//   with the byte 27 in it (the Esc key on a terminal), is ESC.
// - A line whose first character other than a blank is '#' is a comment.
// - A line starting with '@' and a letter is an action (see Actions()): it runs at once, also
//   while a prompt waits, and prints nothing but its listing or its error. '@' and a digit, a
//   sign, '.' or '<' is typed (a relative point, "@10,0" or "@5<30"); any other '@' line is
//   an action whose name is none.
// - The arguments of an action are words split at blanks and tabs; a word in double quotes
//   (the quote closed before a blank or the line's end) is the text between them, so a name
//   may hold blanks ("00 SHEET"). Where an action takes the rest of its line (the text of
//   `@ui set` and `@add text`, the paths of `@answer file`, `@save` and `@plot`), that rest
//   stands as written, quotes and all.
// - Values in messages are shown printable and cut (showntext.h).
#pragma once

#include "plot.h"

#include "gepnt3d.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cadsim {

// A script line that cannot be run: the message names what is wrong.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    enum Kind { Comment, Text, Escape, Action };
    Kind kind = Comment;
    std::string text;               // the typed text (Text)
    std::string action;             // the action's name (Action)
    std::vector<std::string> words; // the action's arguments split at blanks
    std::string rest;               // the line after the action's name and one blank
};

ScriptLine ParseLine(const std::string& line);

// The words of a text, split at blanks and tabs, quoted words without their quotes (see above).
std::vector<std::string> Words(const std::string& text);

// A point x,y or x,y,z (z 0 when left out); ScriptError for anything else.
AcGePoint3d ParsePoint(const std::string& text);
double ParseNumber(const std::string& text);

// What an action needs of the session it runs in.
struct ActionContext {
    std::function<void(const std::string&)> print; // on standard output, in order with the rest
    bool promptWaiting = false;                    // the action runs while a prompt waits
    bool escapePrompt = false;                     // set by an action: the prompt gets ESC
    // A failure that does not stop the script (a drawing or a picture that could not be
    // written); without it such a failure is a ScriptError.
    std::function<void(const std::string&)> fail;
    // What an action left out of what it did (a picture's notes); nothing when not set.
    std::function<void(const std::string&)> warn;
    // Only the line's arguments are checked: nothing is run, printed, loaded or written.
    bool parseOnly = false;
};

struct ActionInfo {
    const char* name;
    const char* usage;
    const char* help;
    void (*run)(const ScriptLine& line, ActionContext& context);
};

// The pieces a picture of @plot draws at most (--plot-limit).
void SetPlotLimit(uint64_t pieces);

// Every action, in the order `cadsim --help` lists them.
const std::vector<ActionInfo>& Actions();
// Runs an action line; ScriptError for an unknown action or bad arguments.
void RunAction(const ScriptLine& line, ActionContext& context);

} // namespace cadsim
