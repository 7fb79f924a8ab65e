// The registry's tree inside the Windows stand-in, and its file form.
#pragma once

#include "windef.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace winimpl {

struct RegValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// A key owns its subkeys, filed under their upper-cased names, so they are
// found and listed without regard to case.
struct RegKey {
    std::u16string name;
    RegKey* parent = nullptr;
    bool deleted = false; // set when the key leaves the tree while handles remain
    std::map<std::u16string, std::shared_ptr<RegKey>> children;
    std::vector<RegValue> values; // in the order they were first set

    RegValue* FindValue(std::u16string_view valueName);
    RegKey* FindChild(std::u16string_view childName) const;
    RegKey& AddChild(std::u16string_view childName);
};

std::u16string FoldName(std::u16string_view name);

// The predefined roots, by their handle values.
struct RegTree {
    std::map<ULONG_PTR, std::shared_ptr<RegKey>> roots;
    RegTree();
};

// The file form: a header line, then for every key a line with its path and
// one line per value (name, type, data in hexadecimal).
std::string SerializeTree(const RegTree& tree);
// False, with the line that is damaged in `error`, when the text is no tree.
bool ParseTree(const std::string& text, RegTree& tree, std::string& error);

// Writes a temporary file in the same folder (mode 0600), flushes it to disk
// and renames it over `path`, so a crash leaves the old file or the new one.
// The folder is created (mode 0700) when missing.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error);

} // namespace winimpl
