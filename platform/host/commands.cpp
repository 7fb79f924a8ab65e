/*
 * Holds the registered commands in one static vector, in order of registration, and runs them by
 * name. RunCommandLoop reads an answer, trims it and hands it to RunCommand, which looks it up
 * with Find and calls a copy of its function. A running count covers commands that start others;
 * when it falls back to zero, modules unloaded meanwhile are closed.
 */
#include "commands.h"

#include "commandline.h"
#include "modules.h"

#include <vector>

namespace hostcore {
namespace {

struct Command {
    CommandInfo info;
    std::function<void()> function;
};

std::vector<Command>& Table() {
    static std::vector<Command> table;
    return table;
}

// Changes a to z and leaves other characters, such as accented letters, as they are.
char16_t Upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool SameNoCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// Takes off one underscore at most: "__X" becomes "_X".
std::u16string WithoutUnderscore(const std::u16string& name) {
    return !name.empty() && name[0] == u'_' ? name.substr(1) : name;
}

// A global name is found as registered, or with or without its leading underscore; a local
// name as it stands.
const Command* Find(const std::u16string& typed) {
    const std::u16string bare = WithoutUnderscore(typed);
    // Global names are tried over the whole table first, so a global match wins over a local name
    // registered earlier. With "_Go" registered, "GO" matches through the last comparison; with
    // "LINE" registered, "_line" matches through the second. The returned pointer holds until the
    // table changes.
    for (const Command& c : Table())
        if (SameNoCase(typed, c.info.globalName) || SameNoCase(bare, c.info.globalName) ||
            SameNoCase(bare, WithoutUnderscore(c.info.globalName)))
            return &c;
    for (const Command& c : Table())
        if (SameNoCase(typed, c.info.localName)) return &c;
    return nullptr;
}

} // namespace

CommandStatus AddCommand(const CommandInfo& info, std::function<void()> function) {
    if (info.globalName.empty() || !function) return CommandStatus::Invalid;
    // The same global name in another group is accepted; Find then returns whichever was
    // registered first.
    for (const Command& c : Table())
        if (SameNoCase(c.info.group, info.group) && SameNoCase(c.info.globalName, info.globalName))
            return CommandStatus::Duplicate;
    Command command{info, std::move(function)};
    // Filled in before storing, so Find and Commands see a local name in each entry.
    if (command.info.localName.empty()) command.info.localName = info.globalName;
    Table().push_back(std::move(command));
    return CommandStatus::Ok;
}

CommandStatus RemoveGroup(const std::u16string& group) {
    auto& table = Table();
    const size_t before = table.size();
    std::erase_if(table, [&](const Command& c) { return SameNoCase(c.info.group, group); });
    // An unchanged size means that nothing matched.
    return table.size() == before ? CommandStatus::NotFound : CommandStatus::Ok;
}

CommandStatus RemoveCommand(const std::u16string& group, const std::u16string& globalName) {
    auto& table = Table();
    const size_t before = table.size();
    std::erase_if(table, [&](const Command& c) {
        return SameNoCase(c.info.group, group) && SameNoCase(c.info.globalName, globalName);
    });
    return table.size() == before ? CommandStatus::NotFound : CommandStatus::Ok;
}

std::vector<CommandInfo> Commands() {
    std::vector<CommandInfo> info;
    for (const Command& c : Table())
        info.push_back(c.info);
    return info;
}

namespace {
// How many RunCommand calls are on the stack. A count rather than a flag, since a command's
// function may itself call RunCommand; the inner return must not make IsCommandRunning false or
// close modules whose code is still running.
int g_running = 0;
} // namespace

bool IsCommandRunning() {
    return g_running > 0;
}

bool RunCommand(const std::u16string& name) {
    const Command* command = Find(name);
    if (!command) return false;
    // The table may change while the command runs (a module unloading itself).
    const std::function<void()> function = command->function;
    ++g_running;
    function();
    --g_running;
    // A module unloaded while its command ran can be closed now that its code has returned.
    if (g_running == 0) CloseUnloadedModules();
    // True says that the command was found and called, not that it succeeded: its function returns
    // nothing.
    return true;
}

void RunCommandLoop() {
    for (;;) {
        // Ends a line that a command left open; at a line start Print drops it.
        Print(u"\n");
        ShowPrompt(u"Command: ");
        const Answer answer = NextAnswer();
        if (answer.kind == Answer::End) {
            EchoEnd();
            return;
        }
        if (answer.kind == Answer::Escape) {
            EchoCancel();
            continue;
        }
        // Echoed before the command runs, so that its output starts on a new line and "Command: "
        // no longer counts as waiting during the command's own prompts.
        EchoAnswer(answer.text);
        std::u16string name = answer.text;
        // Blanks and tabs go from both ends, so "  go\t" runs "go". Inner blanks stay part of the
        // name.
        while (!name.empty() && (name.back() == u' ' || name.back() == u'\t'))
            name.pop_back();
        while (!name.empty() && (name.front() == u' ' || name.front() == u'\t'))
            name.erase(0, 1);
        if (name.empty()) continue;
        if (!RunCommand(name)) Print(u"Unknown command \"" + name + u"\".\n");
    }
}

} // namespace hostcore
