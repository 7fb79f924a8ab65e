// Where a save writes: the file a path finally names (through symbolic links, which stay), and
// the temporary file beside it that the save writes first and renames over it.
//
// While a temporary file exists it is registered, so that a signal that ends the program
// removes it (signals.h). One save runs at a time.
#pragma once

#include <string>

namespace cadsim {

// The file that saving to `path` replaces: the path itself, or for a symbolic link the file it
// points to, through every link of a chain (a relative link read from its own folder); that
// file need not exist. False with the reason for a chain of more than 40 links or a link that
// cannot be read.
bool SaveTarget(const std::string& path, std::string& target, std::string& error);

// Creates a new temporary file in the target's folder ("." + its name + "." + the process id +
// a count + ".tmp", exclusively, mode 0666 before the umask) and registers it; the descriptor,
// or -1 with errno set. The name is set in both cases.
int CreateTemporary(const std::string& target, std::string& name);
// Forgets the registered temporary file after it was renamed or removed.
void ForgetTemporary();
// Removes the registered temporary file; safe in a signal handler.
void RemoveTemporaryOnSignal();

} // namespace cadsim
