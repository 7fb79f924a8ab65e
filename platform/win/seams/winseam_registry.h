// Where the registry's store lives. By default it is the file
// DefaultRegistryPath(), read at first use and saved at every change (other
// processes' changes are kept; a file that cannot be read is left alone and
// the changes stay in memory). RegistryInMemory installs a fresh, empty store
// in memory; RegistryInFile a store kept in the given file (read at first use;
// an empty path means the default). Each puts the default store back when it
// ends; they do not nest. Handles of an earlier store are invalid after a
// switch.
#pragma once

#include <string>

namespace winseam {

// $XDG_CONFIG_HOME when it is absolute, else ~/.config (the home folder from
// HOME or the user's entry), then /ovrascope/registry; empty when there is no
// home folder, and the default store then stays in memory (with a line in the
// debug output).
std::string DefaultRegistryPath();

class RegistryInMemory {
public:
    RegistryInMemory();
    ~RegistryInMemory();
    RegistryInMemory(const RegistryInMemory&) = delete;
    RegistryInMemory& operator=(const RegistryInMemory&) = delete;
};

class RegistryInFile {
public:
    explicit RegistryInFile(const std::string& path);
    ~RegistryInFile();
    RegistryInFile(const RegistryInFile&) = delete;
    RegistryInFile& operator=(const RegistryInFile&) = delete;
};

} // namespace winseam
