/*
 * Turns script lines into work on the host: ParseLine sorts a line into an action, an Esc or typed
 * text, and RunAction finds an action's name in the table of Actions and calls its function. An
 * action checks its words first and, when the context says parseOnly, returns before it changes
 * the drawing, the host or a dialog. Bad input is thrown as a ScriptError. The action @ui has a
 * table of verbs of its own, most of which reach the topmost dialog through Act and Report. The
 * one setting kept here between lines is the piece limit for plots.
 */
#include "script.h"

#include "dialogwatch.h"
#include "drawingfile.h"
#include "plot.h"
#include "showntext.h"

#include "commandline.h"
#include "commands.h"
#include "drawingtools.h"
#include "faults.h"
#include "modules.h"
#include "session.h"
#include "usersystem.h"
#include "windriver.h"

#include "windows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

namespace cadsim {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A word of a text and the position after it. A word that starts with a double quote and whose
// next quote ends it (a blank or the end after that quote) is the text between the quotes;
// every other word runs to the next blank as it stands.
struct Word {
    std::string text;
    // Lies behind the closing quote of a quoted word, so that the text after the word can be cut
    // out of the original verbatim.
    size_t end;
};

// Stops after `most` words and leaves the text behind them unread; AfterWords relies on this to
// find where its n-th word ends.
std::vector<Word> SplitWords(const std::string& text, size_t most = std::string::npos) {
    std::vector<Word> words;
    size_t pos = 0;
    while (words.size() < most) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos == text.size()) break;
        if (text[pos] == '"') {
            // In "A B" on (with the quotes) the first quote is at 0, the next at 4 and a blank at
            // 5, so the word is A B and ends at 5. In "A"B no blank follows the second quote, and
            // the word keeps both quotes.
            const size_t close = text.find('"', pos + 1);
            if (close != std::string::npos &&
                (close + 1 == text.size() || IsBlank(text[close + 1]))) {
                words.push_back({text.substr(pos + 1, close - pos - 1), close + 1});
                pos = close + 1;
                continue;
            }
        }
        size_t end = pos;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        words.push_back({text.substr(pos, end - pos), end});
        pos = end;
    }
    return words;
}

// The text after the first n (at least one) words of the line and the blank behind them,
// verbatim; empty when nothing follows them.
std::string AfterWords(const std::string& text, size_t n) {
    const std::vector<Word> words = SplitWords(text, n);
    if (words.empty() || words.size() < n || words.back().end >= text.size()) return {};
    // Only one blank is dropped, so further blanks belong to the text. For "set 7  two" and n = 2
    // the word 7 ends at 5 and the result starts at 6: " two", with its leading blank.
    return text.substr(words.back().end + 1);
}

// A name argument (a layer, a module): not empty, and a quote that opens it is closed.
std::string Name(const ScriptLine& line, size_t index) {
    const std::string& name = line.words[index];
    // A pair of quotes with nothing between them is split off as an empty word, which is how an
    // empty name gets here.
    if (name.empty()) throw ScriptError("a name is not empty");
    // SplitWords has taken the quotes off a name that closes properly. One that still starts with
    // a quote never closed, or has more text right behind its second quote.
    if (name[0] == '"')
        throw ScriptError("the name " + ShownText(name) + " opens a quote that is not closed");
    return name;
}

// The failure switch that made a change of the drawing fail, of those that can; "" for none.
std::string FaultOn(std::initializer_list<const char*> faults) {
    // The order of the list decides which name is told when several of these faults are on.
    for (const char* fault : faults)
        if (hostcore::IsFaultOn(fault)) return fault;
    return {};
}

// Why a change of the drawing failed: the host fault that is on, else no drawing.
ScriptError ChangeFailed(const std::string& what, std::initializer_list<const char*> faults) {
    // Returned, not thrown, so that the caller's own throw shows where its path ends. The reason
    // is worked out after the failure: the callers pass the faults that can cause it, and with
    // none of them on the missing drawing is what remains. A new fault that can fail the same call
    // belongs in the caller's list, or the message blames the drawing.
    const std::string fault = FaultOn(faults);
    if (!fault.empty()) return ScriptError(what + ": the host's fault \"" + fault + "\" is on");
    return ScriptError(what + ": there is no drawing");
}

// Checks the number of words after the action's name, both limits included. Actions call it before
// they index line.words, which is what keeps those indexes in range.
void Expect(const ScriptLine& line, size_t least, size_t most) {
    if (line.words.size() < least || line.words.size() > most) {
        // The usage comes from the same table that RunAction searches, so the message and the help
        // cannot differ.
        for (const ActionInfo& a : Actions())
            if (line.action == a.name)
                throw ScriptError(std::string("usage: @") + a.name + " " + a.usage);
    }
}

void Entities(const ScriptLine& line, ActionContext& context) {
    Expect(line, 0, 0);
    if (context.parseOnly) return;
    for (const std::string& l : dbmodel::ListEntities())
        context.print(l + "\n");
}

void Layer(const ScriptLine& line, ActionContext& context) {
    Expect(line, 2, 2);
    static const struct {
        const char* word;
        dbmodel::LayerChange change;
    } changes[] = {
        {"on", dbmodel::LayerChange::On},         {"off", dbmodel::LayerChange::Off},
        {"freeze", dbmodel::LayerChange::Freeze}, {"thaw", dbmodel::LayerChange::Thaw},
        {"lock", dbmodel::LayerChange::Lock},     {"unlock", dbmodel::LayerChange::Unlock}};
    // The name is checked before the state word, so a line with both wrong reports the name.
    const std::string name = Name(line, 0);
    for (const auto& c : changes) {
        if (line.words[1] == c.word) {
            // Reached only once the state word is known to be good, so a check of the script still
            // finds a misspelled one.
            if (context.parseOnly) return;
            if (!dbmodel::ChangeLayer(hostcore::ToUtf16(name), c.change))
                throw ChangeFailed("cannot change the layer " + Quoted(name),
                                   {"layer-open", "add-record-fails"});
            return;
        }
    }
    throw ScriptError("a layer is on, off, freeze, thaw, lock or unlock, not " +
                      Quoted(line.words[1]));
}

void Add(const ScriptLine& line, ActionContext& context) {
    // The number of words depends on the kind, so Expect does not fit here. Each branch below
    // tests its own count, and a known kind with a wrong count falls through to the same usage
    // message as an unknown kind.
    if (line.words.size() < 3) throw ScriptError("usage: @add KIND LAYER ...");
    const std::string& kind = line.words[0];
    const std::u16string layer = hostcore::ToUtf16(Name(line, 1));
    // args starts behind the kind and the layer. The check for three words above makes both exist
    // and leaves at least one argument.
    const std::vector<std::string> args(line.words.begin() + 2, line.words.end());
    AcDbEntity* entity = nullptr;
    if (kind == "point" && args.size() == 1) {
        entity = new AcDbPoint(ParsePoint(args[0]));
    } else if (kind == "line" && args.size() == 2) {
        entity = new AcDbLine(ParsePoint(args[0]), ParsePoint(args[1]));
    } else if (kind == "polyline" && args.size() >= 2) {
        // Points at one height make a polyline in that plane, others a 3D polyline.
        std::vector<AcGePoint3d> points;
        for (const std::string& a : args)
            points.push_back(ParsePoint(a));
        bool flat = true;
        // The heights are compared exactly: 0,0,5 and 10,0,5 are flat, while 0,0,0 and 10,0,5 make
        // a 3D polyline. A point given as x,y has height 0.
        for (const AcGePoint3d& p : points)
            flat = flat && p.z == points[0].z;
        if (flat) {
            auto* polyline = new AcDbPolyline;
            for (const AcGePoint3d& p : points)
                polyline->addVertex(p.x, p.y);
            // addVertex takes only x and y, so the common height is handed over here; without it a
            // polyline at height 5 would land at 0.
            polyline->setElevation(points[0].z);
            entity = polyline;
        } else {
            auto* polyline = new AcDb3dPolyline;
            for (const AcGePoint3d& p : points)
                polyline->appendVertex(p);
            entity = polyline;
        }
    } else if (kind == "circle" && args.size() == 2) {
        const double radius = ParseNumber(args[1]);
        // Refuses zero as well as negative numbers.
        if (!(radius > 0.0)) throw ScriptError("a circle's radius must be positive");
        entity = new AcDbCircle(ParsePoint(args[0]), AcGeVector3d::kZAxis, radius);
    } else if (kind == "text" && args.size() >= 2) {
        // The text is the rest of the line after the point, verbatim.
        entity =
            new AcDbText(ParsePoint(args[0]), hostcore::ToUtf16(AfterWords(line.rest, 3)).c_str());
    } else {
        throw ScriptError("usage: @add point LAYER P | line LAYER P1 P2 | polyline LAYER P1 P2 ... "
                          "| circle LAYER CENTER RADIUS | text LAYER P TEXT");
    }
    // The entity is built even when the line is only checked, because building it is what parses
    // the points and numbers. It is in no drawing yet, so it is deleted here.
    if (context.parseOnly) {
        delete entity;
        return;
    }
    if (dbmodel::AddEntity(entity, layer).isNull())
        throw ChangeFailed("cannot add the " + kind,
                           {"no-block-table", "append-fails", "add-record-fails"});
}

void Ucs(const ScriptLine& line, ActionContext& context) {
    // The single word "world" is taken before Expect, which would refuse a line of one word.
    if (line.words.size() == 1 && line.words[0] == "world") {
        if (!context.parseOnly) hostcore::SetWorldUcs();
        return;
    }
    Expect(line, 3, 3);
    const AcGePoint3d origin = ParsePoint(line.words[0]), x = ParsePoint(line.words[1]),
                      y = ParsePoint(line.words[2]);
    if (context.parseOnly) return;
    // Whether the points are collinear is found out by SetUcs itself, so a check of the script
    // alone does not report it.
    if (!hostcore::SetUcs(origin, x, y))
        throw ScriptError("the three points of a user coordinate system must not be collinear");
}

void Fault(const ScriptLine& line, ActionContext& context) {
    Expect(line, 2, 2);
    const std::vector<std::string> names = hostcore::FaultNames();
    // The name is looked up even when the line is only checked, so a misspelled fault is found
    // before the script runs.
    if (std::find(names.begin(), names.end(), line.words[0]) == names.end()) {
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") + name;
        throw ScriptError("no fault " + Quoted(line.words[0]) + "; the faults are " + list);
    }
    if (line.words[1] != "on" && line.words[1] != "off")
        throw ScriptError("a fault is switched on or off");
    if (!context.parseOnly) hostcore::SetFault(line.words[0], line.words[1] == "on");
}

void Unload(const ScriptLine& line, ActionContext& context) {
    Expect(line, 1, 1);
    const std::string name = Name(line, 0);
    if (context.parseOnly) return;
    // Looked up only in a real run: whether a module is loaded depends on what ran before this
    // line.
    hostcore::Module* module = hostcore::FindModule(name);
    if (!module) throw ScriptError("no module " + Quoted(name) + " is loaded");
    hostcore::UnloadModule(module);
    // Set after the unload; a line that fails above leaves escapePrompt as it was.
    context.escapePrompt = context.promptWaiting;
}

UINT ParseId(const std::string& text) {
    unsigned value = 0;
    // from_chars takes no blanks and no sign here, and the end test refuses trailing characters:
    // "12" is 12, while "12a", "-1", "" and "70000" (above 65535) are errors.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > 0xFFFF)
        throw ScriptError(Quoted(text) + " is not a control id");
    return value;
}

// The topmost open dialog: the one opened last.
HWND TopDialog() {
    // Asked anew for each action, since the action before may have opened or closed a dialog.
    const std::vector<HWND> dialogs = windriver::OpenDialogs();
    if (dialogs.empty()) throw ScriptError("no dialog is open");
    return dialogs.back();
}

// A control a user could not use is no script error: the action does nothing and says why.
void Report(const windriver::Result& result, ActionContext& context) {
    using windriver::Status;
    switch (result.status) {
    case Status::Ok:
        return;
    case Status::Disabled:
    case Status::ReadOnly:
    case Status::Hidden:
        // The script goes on after this message; the default case below ends the action with an
        // error instead.
        context.print(result.message + "\n");
        return;
    default:
        throw ScriptError(result.message);
    }
}

// Runs the driver's action on the topmost dialog, unless only the line is checked.
void Act(ActionContext& context, const std::function<windriver::Result(HWND)>& act) {
    // Comes before TopDialog, because no dialog need be open while a script is only checked. The
    // verbs parse their words before they call Act, so those errors show in both modes.
    if (context.parseOnly) return;
    Report(act(TopDialog()), context);
}

// The verbs of @ui. Each gets the line and the control's id; false when the words after the id
// do not fit the verb (the caller gives @ui's usage).
bool UiSet(const ScriptLine& line, UINT id, ActionContext& context) {
    // The text is the rest of the line after the id and one blank, verbatim.
    const std::string text = AfterWords(line.rest, 2);
    // The lambdas given to Act may capture locals by reference: Act calls them before it returns
    // and does not keep them.
    Act(context, [&](HWND d) { return windriver::SetText(d, id, text); });
    return true;
}

bool UiClick(const ScriptLine&, UINT id, ActionContext& context) {
    Act(context, [&](HWND d) { return windriver::Click(d, id); });
    return true;
}

bool UiCheck(const ScriptLine& line, UINT id, ActionContext& context) {
    const std::string& state = line.words[2];
    // words[0] is the verb and words[1] the id, so the first word of a verb's own is words[2]. Ui
    // has tested the count before it calls a verb.
    if (state != "0" && state != "1") return false;
    const bool checked = state == "1";
    Act(context, [&](HWND d) { return windriver::Check(d, id, checked); });
    return true;
}

bool UiFocus(const ScriptLine&, UINT id, ActionContext& context) {
    Act(context, [&](HWND d) { return windriver::Focus(d, id); });
    return true;
}

bool UiSpin(const ScriptLine& line, UINT id, ActionContext& context) {
    int steps = 0;
    const std::string& d = line.words[2];
    // A minus sign is read but a plus sign is not: "-3" is three steps down in number, "+3" is an
    // error, and so is "1.5", where reading stops at the point.
    const auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), steps);
    if (ec != std::errc() || end != d.data() + d.size())
        throw ScriptError(Quoted(d) + " is not a whole number of steps");
    Act(context, [&](HWND dialog) { return windriver::Spin(dialog, id, steps); });
    return true;
}

bool UiShow(const ScriptLine&, UINT, ActionContext& context) {
    // Prints the snapshot directly, since there is no result for Report to judge.
    if (!context.parseOnly) context.print(windriver::Snapshot(TopDialog()));
    return true;
}

// A row or column number of a list.
int ParseIndex(const std::string& text, const char* what) {
    int value = 0;
    // 0 is accepted. Negative numbers parse as int and are refused by the last test; a number too
    // large for int fails through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        throw ScriptError("\"" + text + "\" is not a " + what + " number");
    return value;
}

// The key held with a click or a key: the word at `index`, when the line has it; false for a
// word that is none.
bool ParseModifier(const ScriptLine& line, size_t index, windriver::Modifier& modifier) {
    // None means two things here: with no word at `index` it is the result, and after the
    // comparisons below it means that the word was neither shift nor ctrl.
    modifier = windriver::Modifier::None;
    if (line.words.size() <= index) return true;
    if (line.words[index] == "shift")
        modifier = windriver::Modifier::Shift;
    else if (line.words[index] == "ctrl")
        modifier = windriver::Modifier::Ctrl;
    return modifier != windriver::Modifier::None;
}

using CellAction = windriver::Result (*)(HWND, UINT, int, int, windriver::Modifier);

// Shared by the three cell verbs, which differ only in the driver function they pass. The words
// are verb, id, row, column and perhaps a modifier, hence the index 4.
bool UiCellWith(const ScriptLine& line, UINT id, ActionContext& context, CellAction act) {
    const int row = ParseIndex(line.words[2], "row");
    const int column = ParseIndex(line.words[3], "column");
    windriver::Modifier modifier{};
    if (!ParseModifier(line, 4, modifier)) return false;
    Act(context, [&](HWND d) { return act(d, id, row, column, modifier); });
    return true;
}

bool UiCell(const ScriptLine& line, UINT id, ActionContext& context) {
    return UiCellWith(line, id, context, &windriver::ClickCell);
}

bool UiDoubleClick(const ScriptLine& line, UINT id, ActionContext& context) {
    return UiCellWith(line, id, context, &windriver::DoubleClickCell);
}

bool UiRightClick(const ScriptLine& line, UINT id, ActionContext& context) {
    return UiCellWith(line, id, context, &windriver::RightClickCell);
}

bool UiHeader(const ScriptLine& line, UINT id, ActionContext& context) {
    // No modifier is read here; the verb table allows exactly the id and the column.
    const int column = ParseIndex(line.words[2], "column");
    Act(context, [&](HWND d) { return windriver::ClickHeader(d, id, column); });
    return true;
}

bool UiKey(const ScriptLine& line, UINT, ActionContext& context) {
    const std::string& name = line.words[1];
    // The key's name is tested outside the lambda, so that a wrong one is reported even when the
    // line is only checked.
    if (!windriver::IsKeyName(name)) throw ScriptError("no key \"" + name + "\"");
    windriver::Modifier modifier{};
    if (!ParseModifier(line, 2, modifier)) return false;
    Act(context, [&](HWND d) { return windriver::PressKey(d, name, modifier); });
    return true;
}

bool UiType(const ScriptLine& line, UINT, ActionContext& context) {
    // The text is the rest of the line after the verb and one blank, verbatim.
    const std::string text = AfterWords(line.rest, 1);
    Act(context, [&](HWND d) { return windriver::Type(d, text); });
    return true;
}

bool UiChoose(const ScriptLine& line, UINT id, ActionContext& context) {
    // The item's text may contain blanks, so it is cut from the line behind verb and id, not taken
    // from the words; quotes in it stay.
    const std::string text = AfterWords(line.rest, 2);
    Act(context, [&](HWND d) { return windriver::Choose(d, id, text); });
    return true;
}

bool UiClose(const ScriptLine&, UINT, ActionContext& context) {
    Act(context, [](HWND d) { return windriver::PressClose(d); });
    return true;
}

// One verb of @ui: its name, whether a control's id comes first, how many words follow it (the
// id among them; kRestOfLine: as many as there are), its usage and what it does.
constexpr int kRestOfLine = -1;
// Adding a verb takes one row in the table below and a function of this signature; the usage texts
// and the checks of Ui follow from the row.
struct UiVerb {
    const char* name;
    bool id;
    // The verb itself is not counted: "cell 5 0 2" has three words and "cell 5 0 2 shift" four,
    // which is why cell has 3 and 4.
    int least;
    int most;
    const char* usage;
    bool (*run)(const ScriptLine& line, UINT id, ActionContext& context);
};

// Built at the first call and then kept, so the pointers that FindUiVerb returns stay valid.
const std::vector<UiVerb>& UiVerbs() {
    static const std::vector<UiVerb> verbs = {
        {"set", true, 1, kRestOfLine, "set ID TEXT", UiSet},
        {"click", true, 1, 1, "click ID", UiClick},
        {"check", true, 2, 2, "check ID 0|1", UiCheck},
        {"focus", true, 1, 1, "focus ID", UiFocus},
        {"spin", true, 2, 2, "spin ID DELTA", UiSpin},
        {"cell", true, 3, 4, "cell ID ROW COL [shift|ctrl]", UiCell},
        {"dblclick", true, 3, 4, "dblclick ID ROW COL [shift|ctrl]", UiDoubleClick},
        {"rclick", true, 3, 4, "rclick ID ROW COL [shift|ctrl]", UiRightClick},
        {"header", true, 2, 2, "header ID COL", UiHeader},
        {"choose", true, 2, kRestOfLine, "choose ID TEXT", UiChoose},
        {"key", false, 1, 2, "key NAME [shift|ctrl]", UiKey},
        {"type", false, 1, kRestOfLine, "type TEXT", UiType},
        {"close", false, 0, 0, "close", UiClose},
        {"show", false, 0, 0, "show", UiShow},
    };
    return verbs;
}

bool Fits(const UiVerb& verb, int words) {
    // kRestOfLine is tested first; as a plain number it is -1, and no count of words would fit it.
    return words >= verb.least && (verb.most == kRestOfLine || words <= verb.most);
}

// The verbs' names or usages, in the table's order, joined by `separator`.
std::string UiJoined(const char* UiVerb::*field, const char* separator) {
    // The field is a pointer to member, so one loop serves both the short list of names and the
    // full usage.
    std::string text;
    for (const UiVerb& v : UiVerbs())
        text += (text.empty() ? "" : separator) + std::string(v.*field);
    return text;
}

// "set ID TEXT | click ID | ... | show": @ui's usage, which the help lists.
const char* UiUsage() {
    // Static because the table of Actions keeps the pointer returned here; a local string would
    // leave it dangling.
    static const std::string usage = UiJoined(&UiVerb::usage, " | ");
    return usage.c_str();
}

const UiVerb* FindUiVerb(const std::string& name) {
    for (const UiVerb& v : UiVerbs())
        if (name == v.name) return &v;
    return nullptr;
}

// A verb without an id runs with its words (a verb that takes none, with nothing after it); on
// every other line the control's id is read before the verb and its words are checked, so a
// bad id is told first.
void Ui(const ScriptLine& line, ActionContext& context) {
    if (line.words.empty())
        throw ScriptError("usage: @ui " + UiJoined(&UiVerb::name, "|") + " ...");
    // May be null. The error for an unknown verb waits until the id was read.
    const UiVerb* verb = FindUiVerb(line.words[0]);
    const int words = static_cast<int>(line.words.size()) - 1;
    const std::string usage = std::string("usage: @ui ") + UiUsage();
    // close and show followed by more words do not enter here. They go on to ParseId, which
    // reports the first of those words if it is no id; otherwise they end in the usage message
    // below.
    if (verb && !verb->id && (words == 0 || verb->most != 0)) {
        if (!Fits(*verb, words) || !verb->run(line, 0, context)) throw ScriptError(usage);
        return;
    }
    // With nothing after the verb there is no words[1] to read, so this must come before ParseId.
    if (words == 0) throw ScriptError("usage: @ui " + ShownText(line.words[0]) + " ID ...");
    const UINT id = ParseId(line.words[1]);
    // The order of the tests matters: the verb must be known before its fields are read, and Fits
    // must hold before run, since the verbs index line.words without testing its size.
    if (!verb || !verb->id || !Fits(*verb, words) || !verb->run(line, id, context))
        throw ScriptError(usage);
}

constexpr const char* kAnswerUsage =
    "file PATH | file cancel | box IDYES|IDNO|IDOK|IDCANCEL|IDABORT|IDRETRY|IDIGNORE | menu "
    "ID|cancel | print ok|cancel";

void Answer(const ScriptLine& line, ActionContext& context) {
    // At least two words, not exactly two, because a path may contain blanks. It is taken
    // verbatim, so quotes around it would become part of it.
    if (line.words.size() >= 2 && line.words[0] == "file") {
        const std::string path = AfterWords(line.rest, 1);
        if (context.parseOnly) return;
        // Compared with the whole path, so "cancel me.dxf" is still a file.
        if (path == "cancel")
            windriver::CancelNextFileDialog();
        else
            windriver::AnswerNextFileDialog(path);
        return;
    }
    if (line.words.size() == 2 && line.words[0] == "box") {
        // A result of 0 is taken as an unknown button name and leads on to the usage message at
        // the end.
        if (const int button = MessageBoxButton(line.words[1])) {
            if (!context.parseOnly) windriver::AnswerNextMessageBox(button);
            return;
        }
    }
    if (line.words.size() == 2 && line.words[0] == "menu") {
        // Kept as a flag of its own, because ParseId also accepts 0 and the number alone could not
        // tell a cancel from it.
        const bool cancel = line.words[1] == "cancel";
        const UINT command = cancel ? 0 : ParseId(line.words[1]);
        if (context.parseOnly) return;
        if (cancel)
            windriver::CancelNextMenu();
        else
            windriver::AnswerNextMenu(command);
        return;
    }
    // Both words are tested in the condition, so any other word after "print" reaches the usage
    // message.
    if (line.words.size() == 2 && line.words[0] == "print" &&
        (line.words[1] == "ok" || line.words[1] == "cancel")) {
        if (context.parseOnly) return;
        if (line.words[1] == "ok")
            windriver::AnswerNextPrintDialog();
        else
            windriver::CancelNextPrintDialog();
        return;
    }
    throw ScriptError(std::string("usage: @answer ") + kAnswerUsage);
}

void Toolbar(const ScriptLine& line, ActionContext& context) {
    Expect(line, 1, 1);
    // "show" is tested before ParseId, which would refuse it as a number.
    if (line.words[0] == "show") {
        if (!context.parseOnly) context.print(windriver::ToolbarSnapshot());
        return;
    }
    const UINT command = ParseId(line.words[0]);
    // Goes through Report as the dialog actions do: a disabled button prints its message, and
    // other failures are script errors.
    if (!context.parseOnly) Report(windriver::PressToolbarButton(command), context);
}

// The file named by the rest of the line (it may contain blanks).
std::string FileArgument(const ScriptLine& line) {
    // For a line of blanks both searches give npos; start is tested before end is used. Blanks
    // inside the name stay, so " my plan.dxf " gives "my plan.dxf".
    const size_t end = line.rest.find_last_not_of(" \t");
    const size_t start = line.rest.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    return line.rest.substr(start, end - start + 1);
}

void Fail(ActionContext& context, const std::string& message) {
    // For failures of the work itself, not of the line. Without a handler they become a
    // ScriptError; with one this function returns and the caller goes on behind its call.
    if (!context.fail) throw ScriptError(message);
    context.fail(message);
}

void Save(const ScriptLine& line, ActionContext& context) {
    const std::string path = FileArgument(line);
    if (path.empty()) throw ScriptError("usage: @save FILE.dxf");
    // Tested before the parseOnly return, so a wrong extension shows up when the script is
    // checked.
    if (!IsDrawingFile(path))
        throw ScriptError("a drawing is saved as a .dxf file, not " + Quoted(path));
    if (context.parseOnly) return;
    std::string error;
    if (!SaveDrawing(path, error))
        Fail(context, "cannot save the drawing as " + Quoted(path) + ": " + error);
}

// The text before its last n words.
std::string WithoutLastWords(const std::string& text, int n) {
    // `end` is the length of what is kept. With "p.png 0,0 9,5" and n = 2 it goes from 13 to 10 to
    // 6, which leaves "p.png " with its blank; FileArgument trims that.
    size_t end = text.size();
    for (int i = 0; i < n; ++i) {
        end = text.find_last_not_of(" \t", end == 0 ? 0 : end - 1);
        if (end == std::string::npos) return {};
        end = text.find_last_of(" \t", end);
        // No blank before the word means that it is the first one, so nothing is left in front of
        // it.
        if (end == std::string::npos) return {};
        ++end;
    }
    return text.substr(0, end);
}

// A corner of a window: x,y and nothing else.
bool ParseCorner(const std::string& text, AcGePoint3d& corner) {
    // ParsePoint would also take x,y,z, so the commas are counted first.
    if (std::count(text.begin(), text.end(), ',') != 1) return false;
    try {
        corner = ParsePoint(text);
        return true;
    } catch (const ScriptError&) {
        // Not an error here: a word that is no corner may be part of a file name with blanks, and
        // Plot then keeps it in the path.
        return false;
    }
}

// Returns a reference, so that SetPlotLimit can assign through it. Plot reads it at each run, so a
// new limit holds for the pictures drawn after it.
uint64_t& PlotLimit() {
    static uint64_t limit = kDefaultPieceLimit;
    return limit;
}

// FILE, or FILE CORNER CORNER: the last two words are the window when both are corners.
void Plot(const ScriptLine& line, ActionContext& context) {
    std::string path = FileArgument(line);
    PlotOptions options;
    options.pieceLimit = PlotLimit();
    AcGePoint3d a, b;
    const size_t n = line.words.size();
    // Three words at least, so that a file name is left over. With a single corner at the end the
    // condition fails, the word stays in the path, and the extension test below refuses it.
    if (n >= 3 && ParseCorner(line.words[n - 2], a) && ParseCorner(line.words[n - 1], b)) {
        // A window without width or height could not be fitted to the page. The corners may come
        // in any order.
        if (a.x == b.x || a.y == b.y)
            throw ScriptError("the corners of a window differ in x and in y");
        options.window = PlotWindow{a.x, a.y, b.x, b.y};
        // FileArgument reads only `rest`, so the other fields of this temporary line stay empty.
        path = FileArgument(
            ScriptLine{ScriptLine::Action, {}, {}, {}, WithoutLastWords(line.rest, 2)});
    }
    if (path.empty()) throw ScriptError("usage: @plot FILE.png|FILE.svg|FILE.pdf [CORNER CORNER]");
    if (!IsPlotFile(path))
        throw ScriptError("a picture is a .png, .svg or .pdf file, not " + Quoted(path));
    if (context.parseOnly) return;
    // Asked for after the parseOnly return, since a script can be checked with no drawing there.
    const AcDbDatabase* db = hostcore::Drawing();
    if (!db) throw ScriptError("there is no drawing");
    std::string error;
    std::vector<std::string> notes;
    if (!PlotDrawing(*db, path, options, error, notes))
        Fail(context, "cannot draw the picture " + Quoted(path) + ": " + error);
    // Also reached when Fail returned through its handler. The notes are dropped when the context
    // has no warn function.
    for (const std::string& note : notes)
        if (context.warn) context.warn(path + ": " + note);
}

} // namespace

void SetPlotLimit(uint64_t pieces) {
    PlotLimit() = pieces;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    // The words can be moved from because the vector returned by SplitWords is a temporary that
    // lives until the loop ends.
    for (Word& w : SplitWords(text))
        words.push_back(std::move(w.text));
    return words;
}

namespace {

// '@' and a letter start an action; '@' and a digit, a sign, '.' or '<' are typed (a relative
// point); any other '@' starts an action whose name is none.
bool IsAction(const std::string& line) {
    // The '@' must be the very first character: with a blank before it the line is typed text.
    if (line.empty() || line[0] != '@') return false;
    if (line.size() == 1) return true;
    // isdigit is defined for the values of unsigned char and EOF; a plain char of a UTF-8 text can
    // be negative.
    const auto next = static_cast<unsigned char>(line[1]);
    // "@10,5" and "@5<90" are therefore typed, while "@plot a.png" is an action.
    return !std::isdigit(next) && next != '+' && next != '-' && next != '.' && next != '<';
}

} // namespace

ScriptLine ParseLine(const std::string& raw) {
    std::string line = raw;
    // A line from a file with CR LF ends still has its CR, which would otherwise become part of
    // the last word or of the typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptLine parsed;
    const size_t first = line.find_first_not_of(" \t");
    // A comment may be indented. The line is returned with all its fields as ScriptLine sets them.
    if (first != std::string::npos && line[first] == '#') return parsed;
    // Tested before Esc, so a byte 27 inside an action's text stays part of that text.
    if (IsAction(line)) {
        parsed.kind = ScriptLine::Action;
        // For "@ui click 5" the blank is at 3: the action is the two characters from 1, "ui", and
        // the rest "click 5" starts at 4. The rest is kept beside the words for arguments that are
        // taken verbatim.
        const size_t blank = line.find(' ');
        parsed.action = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
        parsed.rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        parsed.words = Words(parsed.rest);
        return parsed;
    }
    // The Esc key, typed on a terminal, is the byte 27 on the line.
    if (line == "<esc>" || line.find('\x1b') != std::string::npos) {
        parsed.kind = ScriptLine::Escape;
        return parsed;
    }
    // Blank and empty lines end here too and are passed on as typed text, unchanged but for the
    // CR.
    parsed.kind = ScriptLine::Text;
    parsed.text = line;
    return parsed;
}

double ParseNumber(const std::string& text) {
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not read a leading plus sign, so it is skipped. The test for an empty text
    // comes first, as there is no character to look at then.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars also reads "inf" and "nan", hence isfinite; the end test refuses text such as
    // "5mm". The decimal point does not depend on the locale.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        throw ScriptError(Quoted(text) + " is not a number");
    return value;
}

AcGePoint3d ParsePoint(const std::string& text) {
    // z stays 0 when the text has only x and y.
    double v[3] = {0.0, 0.0, 0.0};
    size_t start = 0;
    int n = 0;
    for (;;) {
        // For "10,5" the first comma is at 2, so v[0] is 10; the second search starts at 3 and
        // finds none, so v[1] is 5 and the loop ends with n = 2.
        const size_t comma = text.find(',', start);
        // Must stand before the write to v[n++]: "1,2,3,4" comes here with n = 3, and a fourth
        // value would run over the array.
        if (n == 3) throw ScriptError(Quoted(text) + " is not a point x,y or x,y,z");
        try {
            v[n++] = ParseNumber(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        } catch (const ScriptError&) {
            // Thrown anew so that the message quotes the whole point, not just the bad part. An
            // empty part, as in "1,,2" or "1,2,", ends here too.
            throw ScriptError(Quoted(text) + " is not a point x,y or x,y,z");
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (n < 2) throw ScriptError(Quoted(text) + " is not a point x,y or x,y,z");
    return AcGePoint3d(v[0], v[1], v[2]);
}

const std::vector<ActionInfo>& Actions() {
    // Built at the first call. Building it calls UiUsage, so the verb table must not call Actions
    // in turn. Expect reads the usage column and RunAction the name and the function.
    static const std::vector<ActionInfo> actions = {
        {"entities", "",
         "lists every entity that is not erased: handle, kind, block, layer, points", Entities},
        {"layer", "NAME on|off|freeze|thaw|lock|unlock",
         "changes a layer's state, creating the layer when it does not exist", Layer},
        {"add", "KIND LAYER ...",
         "adds to model space: point P, line P1 P2, polyline P1 P2 ..., circle CENTER RADIUS, "
         "text P TEXT (world coordinates)",
         Add},
        {"ucs", "ORIGIN XPOINT YPOINT | world",
         "sets the user coordinate system (world coordinates; x towards XPOINT)", Ucs},
        {"fault", "NAME on|off", "switches a failure of the host on or off", Fault},
        {"unload", "MODULE", "unloads a module (with its unload message where its API has one)",
         Unload},
        {"ui", UiUsage(),
         "acts on a control of the topmost open dialog as a user would (the keys and the text go "
         "to the control with the focus), or shows the dialog",
         Ui},
        {"answer", kAnswerUsage,
         "answers the next file dialog, message box, context menu (a command, or cancel) or print "
         "dialog",
         Answer},
        {"toolbar", "ID|show",
         "presses the toolbar button of a command as a user would, or shows the toolbars", Toolbar},
        {"save", "FILE.dxf",
         "saves the drawing as a release 2000 DXF file (atomically; through a symbolic link into "
         "the file it points to; not over the opened file when opening left entities or their "
         "properties out)",
         Save},
        {"plot", "FILE.png|FILE.svg|FILE.pdf [CORNER CORNER]",
         "draws model space as the drawing view shows it (visible layers, their colours, a scale "
         "bar and the coordinates of two corners); with two corners x,y (world coordinates), "
         "the window between them",
         Plot},
    };
    return actions;
}

void RunAction(const ScriptLine& line, ActionContext& context) {
    for (const ActionInfo& a : Actions()) {
        // Names are compared exactly, with upper and lower case distinct.
        if (line.action == a.name) {
            a.run(line, context);
            return;
        }
    }
    // A lone '@' also ends here, since ParseLine gives it an empty action name.
    throw ScriptError("no action " + Quoted("@" + line.action) + " (cadsim --help lists them)");
}

} // namespace cadsim
