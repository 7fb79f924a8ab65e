// The simulated host's commands: a table of commands by group, global and local name, looked
// up as the hosts look them up, and the prompt loop at "Command: " that runs them. The host
// APIs' command registration (the first host's command stack, the second host's loader) fills
// the table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostcore {

struct CommandInfo {
    std::u16string group;
    std::u16string globalName;
    std::u16string localName;
    int32_t flags;
};

enum class CommandStatus { Ok, Invalid, Duplicate, NotFound };

// Adds a command; the local name is the global one when empty. Invalid for an empty global
// name or no function, Duplicate when the group already holds the global name (names compared
// without regard to ASCII case).
CommandStatus AddCommand(const CommandInfo& info, std::function<void()> function);
// NotFound when the group holds no such command (or no commands at all).
CommandStatus RemoveGroup(const std::u16string& group);
CommandStatus RemoveCommand(const std::u16string& group, const std::u16string& globalName);
std::vector<CommandInfo> Commands();

// The prompt loop at "Command: ": each answer runs the command of that name ("Unknown command"
// for a name that is none); ESC and empty answers do nothing. Returns when the input ends.
void RunCommandLoop();
// Runs a command by its global name (as registered, or with or without its leading
// underscore) or its local name; false when there is none.
bool RunCommand(const std::u16string& name);
// True while a command runs (its prompts may be waiting for an answer).
bool IsCommandRunning();

} // namespace hostcore
