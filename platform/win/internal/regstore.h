// The registry's tree inside the Windows stand-in, its file form, and the
// settings file that keeps it between runs.
//
// A key owns its subkeys and its values; both are found without regard to case
// (by their upper-cased names) and keep the names as first written. The file
// form is text: a header line, then for every key a line with its path and one
// line per value (name, type, data in hexadecimal); ParseTree reads exactly
// what SerializeTree writes. The settings file is shared by every process of
// the user: a save takes a lock beside it, reads it again, applies this
// process's own changes to what it read and replaces the file atomically, so
// that no change another process wrote is lost. Only a file that does not
// exist counts as empty; one that cannot be read is left as it is.
#pragma once

#include "windef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace winimpl {

struct RegValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// A key owns its subkeys, filed under their upper-cased names, and its values,
// indexed the same way.
struct RegKey {
    std::u16string name;
    RegKey* parent = nullptr;
    bool deleted = false; // set when the key leaves the tree while handles remain
    std::map<std::u16string, std::shared_ptr<RegKey>> children;

    // The values in the order they were first set.
    const std::vector<RegValue>& Values() const { return m_values; }
    // The value of that name (any case); null when there is none.
    RegValue* FindValue(std::u16string_view valueName);
    // Sets the type and data of the value of that name, adding it at the end
    // (under `valueName`) when there is none; returns it.
    RegValue& SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data);
    // Removes the value of that name; false when there is none.
    bool DeleteValue(std::u16string_view valueName);
    // Takes the values of `other` in place of its own.
    void TakeValues(RegKey&& other);

    RegKey* FindChild(std::u16string_view childName) const;
    RegKey& AddChild(std::u16string_view childName);

private:
    std::vector<RegValue> m_values;
    std::unordered_map<std::u16string, size_t> m_index; // folded name to position
};

std::u16string FoldName(std::u16string_view name);

// Marks a key and everything below it as deleted (its handles then say so).
void MarkDeleted(RegKey& key);

// The predefined roots, by their handle values.
struct RegTree {
    std::map<ULONG_PTR, std::shared_ptr<RegKey>> roots;
    RegTree();
};

// Makes `mine` hold what `theirs` holds. Keys that both hold stay the objects
// of `mine` (so that handles to them stay valid); keys that only `mine` held
// are marked deleted. `theirs` is left in pieces.
void AdoptTree(RegTree& mine, RegTree&& theirs);

// The file form: a header line, then for every key a line with its path and
// one line per value (name, type, data in hexadecimal).
std::string SerializeTree(const RegTree& tree);
// False, with the line that is damaged in `error` and an empty tree, when the
// text is no tree: a line that is not a header, key or value line, a name that
// is not valid UTF-8, a type that is not a decimal number below 2^32, data that
// is not pairs of lower-case hexadecimal digits, a value given twice, or no
// header at all.
bool ParseTree(const std::string& text, RegTree& tree, std::string& error);

// One change this process made to its registry, by the path of its key: the
// root's handle and the names below it.
struct RegChange {
    enum class Kind { CreateKey, SetValue, DeleteValue, DeleteKey };
    Kind kind = Kind::CreateKey;
    ULONG_PTR root = 0;
    std::vector<std::u16string> path;
    RegValue value; // its name for DeleteValue; name, type and data for SetValue
};
// Applies a change to a tree. Keys missing along the path are created for a new
// key or a value set; a delete of what is not there does nothing; a key is
// deleted with everything below it. An unknown root does nothing.
void ApplyChange(RegTree& tree, const RegChange& change);

// The settings file of a user: `configHome` ($XDG_CONFIG_HOME) when it is an
// absolute path, else `home` ($HOME) followed by "/.config" when it is not
// empty, else the same of `userHome()` (the home folder of the user's entry,
// asked only then); then "/ovrascope/registry". Empty when there is no home
// folder at all. Null counts as empty.
std::string SettingsPath(const char* configHome, const char* home,
                         const std::function<std::string()>& userHome);

// Reads the settings file at `path` (a symbolic link is followed to its
// target) into `tree`. No file gives an empty tree. A damaged file is moved
// aside, under the lock, to the first free name "<file>.damaged.<n>" (n from 1)
// and gives an empty tree, with a line in `note` that says so. Any other
// failure (a folder or another file that is not a regular one in its place, a
// read error, a lock that cannot be taken, no free name for a damaged copy)
// gives false, an empty tree and the reason in `note`; the file is left as it is.
bool LoadSettings(const std::string& path, RegTree& tree, std::string& note);

// Saves `changes` into the settings file at `path`: under the lock it reads the
// file again as LoadSettings does, applies the changes in order to what it read,
// writes that with WriteFileAtomically and gives it in `tree`. False, with the
// reason in `note`, nothing written and `tree` untouched, when the file cannot
// be read or written; `note` may hold a line on a damaged file moved aside
// either way.
bool SaveSettings(const std::string& path, const std::vector<RegChange>& changes, RegTree& tree,
                  std::string& note);

// Writes the file behind `path` (a symbolic link is followed to its target):
// a temporary file in the target's folder gets the content, the mode and owner
// of the file it replaces (0600 for a new one), is flushed to disk and renamed
// over the target, so a crash leaves the old file or the new one and the link
// stays a link. The folder is created (mode 0700) when missing. False, with the
// reason in `error` and the target untouched, when any step fails (an owner
// that cannot be kept among them).
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error);

} // namespace winimpl
