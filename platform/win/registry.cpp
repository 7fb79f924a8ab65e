// The registry functions over the store of regstore.h: handles, access
// rights, the choice of store and its persistence.
#include "regstore.h"
#include "wincase.h"
#include "windows.h"
#include "winseam_registry.h"
#include "winutf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace {

using winimpl::RegKey;
using winimpl::RegValue;

// What a handle stands for. The shared pointer keeps a deleted key's object alive until the handle
// is closed; access is the set of rights asked for when it was opened, which Need tests on later
// calls.
struct OpenKey {
    std::shared_ptr<RegKey> key;
    REGSAM access;
};

// All state of the registry, replaced as a whole by Switch. The tree is what callers see; unsaved
// holds the changes made to it since the last successful save.
struct Store {
    bool inFile = true;
    std::string path; // empty: DefaultRegistryPath() at first use
    bool loaded = false;
    winimpl::RegTree tree;
    std::vector<winimpl::RegChange> unsaved; // changes the file does not hold yet
    std::map<HKEY, OpenKey> handles;
    // Raised by 4 for each handle and not lowered on close, so a closed handle's number does not
    // come back while the store lasts.
    ULONG_PTR nextHandle = 0x1000;
};

// Guards g_store. The public functions lock it and the helpers expect it held; it is not
// recursive, so a helper must not call a public registry function.
std::mutex g_mutex;
Store g_store;

bool IsPredefined(HKEY key) {
    return g_store.tree.roots.count(reinterpret_cast<ULONG_PTR>(key)) != 0;
}

void Trace(const std::string& line) {
    OutputDebugStringA(("registry: " + line + "\n").c_str());
}

// Reads the file store once. Without a home folder the store stays in memory;
// a file that cannot be read is left as it is and the store starts empty.
void EnsureLoaded() {
    if (g_store.loaded) return;
    // Set before the load, so a failed load is not tried again on every call.
    g_store.loaded = true;
    if (!g_store.inFile) return;
    if (g_store.path.empty()) g_store.path = winseam::DefaultRegistryPath();
    if (g_store.path.empty()) {
        g_store.inFile = false;
        Trace("there is no home folder (no HOME and no user entry); the settings are kept in "
              "memory only");
        return;
    }
    std::string note;
    if (!winimpl::LoadSettings(g_store.path, g_store.tree, note))
        note += "; the file is left as it is and the registry starts empty";
    if (!note.empty()) Trace(note);
}

// Saves a change already made in memory: every change not saved yet is applied
// to the file as it is now, and the store then holds what was written. When
// that fails the changes stay in memory and go with the next one.
void Persist(winimpl::RegChange change) {
    if (!g_store.inFile) return;
    // Queued before the save: if saving a first value fails, it is still here when a second is
    // set, and that save is given both in order.
    g_store.unsaved.push_back(std::move(change));
    winimpl::RegTree saved;
    std::string note;
    if (!winimpl::SaveSettings(g_store.path, g_store.unsaved, saved, note)) {
        Trace(note + "; the change is kept in memory and saved with the next one");
        return;
    }
    if (!note.empty()) Trace(note);
    // Cleared only after a successful save; clearing earlier would lose the changes of a failed
    // one.
    g_store.unsaved.clear();
    winimpl::AdoptTree(g_store.tree, std::move(saved));
}

// A change of a key of the store's tree, by the key's path.
winimpl::RegChange ChangeOf(winimpl::RegChange::Kind kind, const RegKey* key, RegValue value = {}) {
    winimpl::RegChange change{kind, 0, {}, std::move(value)};
    // Walks up to the root, so names come out deepest first: for Software\Here the path is Here,
    // Software until it is reversed. The loop ends with key on the root, which the search by
    // pointer below turns into its handle.
    for (; key->parent; key = key->parent)
        change.path.push_back(key->name);
    std::reverse(change.path.begin(), change.path.end());
    for (const auto& [handle, root] : g_store.tree.roots)
        if (root.get() == key) change.root = handle;
    return change;
}

// The key behind a handle, or the error code.
LONG Lookup(HKEY handle, OpenKey& out) {
    EnsureLoaded();
    const auto root = g_store.tree.roots.find(reinterpret_cast<ULONG_PTR>(handle));
    if (root != g_store.tree.roots.end()) {
        out = {root->second, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    const auto it = g_store.handles.find(handle);
    if (it == g_store.handles.end()) return ERROR_INVALID_HANDLE;
    if (it->second.key->deleted) return ERROR_KEY_DELETED;
    out = it->second;
    return ERROR_SUCCESS;
}

// Every bit of rights has to be present, not just one of them: a handle opened with KEY_READ lacks
// KEY_SET_VALUE, so a set through it gives ERROR_ACCESS_DENIED.
LONG Need(const OpenKey& key, REGSAM rights) {
    return (key.access & rights) == rights ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// The names of a path; ERROR_BAD_PATHNAME for an empty name inside it.
LONG SplitPath(LPCWSTR path, std::vector<std::u16string>& names) {
    names.clear();
    if (!path || !*path) return ERROR_SUCCESS;
    std::u16string text(path);
    if (text.back() == u'\\') text.pop_back();
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(u'\\', start);
        const std::u16string name = text.substr(start, end - start);
        if (name.empty()) return ERROR_BAD_PATHNAME;
        names.push_back(name);
        if (end == std::u16string::npos) return ERROR_SUCCESS;
        start = end + 1;
    }
}

// The key below `key` along the names; null when one is missing.
RegKey* Descendant(RegKey* key, const std::vector<std::u16string>& names) {
    // No names at all gives key itself, which is how an empty subkey path means the open key.
    for (const std::u16string& name : names) {
        key = key->FindChild(name);
        if (!key) return nullptr;
    }
    return key;
}

// Copies a value's data as the query functions do: the size always (when asked
// for), the bytes only when the buffer holds them all.
LONG CopyData(const RegValue& value, LPBYTE data, LPDWORD dataSize) {
    const DWORD size = static_cast<DWORD>(value.data.size());
    if (data) {
        if (*dataSize < size) {
            *dataSize = size;
            return ERROR_MORE_DATA;
        }
        if (size) std::memcpy(data, value.data.data(), size);
    }
    if (dataSize) *dataSize = size;
    return ERROR_SUCCESS;
}

// The owning pointer for a key found by raw pointer: a root is searched for among the roots,
// another key is taken from its parent's map. The key must still be attached to the tree, so
// RegDeleteKeyW calls this before it erases.
std::shared_ptr<RegKey> SharedOf(RegKey* key) {
    if (!key->parent) {
        for (const auto& [handle, root] : g_store.tree.roots)
            if (root.get() == key) return root;
        return nullptr;
    }
    return key->parent->children.at(winimpl::FoldName(key->name));
}

HKEY NewHandle(std::shared_ptr<RegKey> key, REGSAM access) {
    const HKEY handle = reinterpret_cast<HKEY>(g_store.nextHandle);
    g_store.nextHandle += 4;
    g_store.handles[handle] = {std::move(key), access};
    return handle;
}

// A null name means the key's default value, stored under the empty name.
std::u16string NameOf(LPCWSTR name) {
    return name ? std::u16string(name) : std::u16string();
}

// Copies a name with its terminator; ERROR_MORE_DATA when it does not fit.
LONG CopyName(const std::u16string& name, LPWSTR out, DWORD size) {
    if (!out) return ERROR_INVALID_PARAMETER;
    // The size counts characters: Alpha needs 6, five and the terminator, and copies 12 bytes.
    if (name.size() + 1 > size) return ERROR_MORE_DATA;
    std::memcpy(out, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return ERROR_SUCCESS;
}

} // namespace

// The desired rights are not compared with the parent's; they are stored with the new handle and
// tested when it is used. A bad handle is reported before a bad option or path.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    if (LONG e = Lookup(key, parent)) return e;
    if (options != 0) return ERROR_INVALID_PARAMETER;
    std::vector<std::u16string> names;
    if (LONG e = SplitPath(subKey, names)) return e;
    // A root opened with an empty path gives back the root itself, so no entry is made that would
    // need closing.
    if (names.empty() && IsPredefined(key)) {
        *result = key;
        return ERROR_SUCCESS;
    }
    RegKey* node = Descendant(parent.key.get(), names);
    if (!node) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(SharedOf(node), desired);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM desired, const SECURITY_ATTRIBUTES* security, PHKEY result,
                        LPDWORD disposition) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    if (LONG e = Lookup(key, parent)) return e;
    if (reserved != 0 || (keyClass && *keyClass) || options != REG_OPTION_NON_VOLATILE || security)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::u16string> names;
    if (LONG e = SplitPath(subKey, names)) return e;
    RegKey* node = parent.key.get();
    size_t found = 0;
    // Goes down as far as keys exist. For A\B\C with only A present it stops with found at 1, and
    // B and C are then added.
    while (found < names.size() && node->FindChild(names[found]))
        node = node->FindChild(names[found++]);
    if (found < names.size()) {
        // Checked before the first AddChild, so a refused call leaves no half-made path. Opening
        // what exists needs no right on the parent.
        if (LONG e = Need(parent, KEY_CREATE_SUB_KEY)) return e;
        for (; found < names.size(); ++found)
            node = &node->AddChild(names[found]);
        // One change covers all the new keys, as the path of the deepest names those above it.
        Persist(ChangeOf(winimpl::RegChange::Kind::CreateKey, node));
        if (disposition) *disposition = REG_CREATED_NEW_KEY;
    } else if (disposition) {
        *disposition = REG_OPENED_EXISTING_KEY;
    }
    *result = NewHandle(SharedOf(node), desired);
    return ERROR_SUCCESS;
}

// Does not go through Lookup, so the handle of a deleted key can still be closed, which drops its
// hold on the key.
LSTATUS RegCloseKey(HKEY key) {
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    if (IsPredefined(key)) return ERROR_SUCCESS;
    return g_store.handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (LONG e = Need(open, KEY_QUERY_VALUE)) return e;
    if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    const RegValue* value = open.key->FindValue(NameOf(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Set before the data is copied, so the type is known even when CopyData reports
    // ERROR_MORE_DATA.
    if (type) *type = value->type;
    return CopyData(*value, data, dataSize);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (LONG e = Need(open, KEY_SET_VALUE)) return e;
    if (reserved != 0 || (!data && dataSize != 0)) return ERROR_INVALID_PARAMETER;
    // Null data is accepted with size 0 and stores an empty value. ChangeOf takes the value by
    // copy, so the queued change does not depend on this reference once Persist updates the tree.
    const RegValue& value =
        open.key->SetValue(NameOf(valueName), type, std::vector<BYTE>(data, data + dataSize));
    Persist(ChangeOf(winimpl::RegChange::Kind::SetValue, open.key.get(), value));
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (LONG e = Need(open, KEY_SET_VALUE)) return e;
    const std::u16string name = NameOf(valueName);
    if (!open.key->DeleteValue(name)) return ERROR_FILE_NOT_FOUND;
    Persist(ChangeOf(winimpl::RegChange::Kind::DeleteValue, open.key.get(), {name, 0, {}}));
    return ERROR_SUCCESS;
}

// Needs no particular right on the handle. An empty path names the open key itself.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (!subKey) return ERROR_INVALID_PARAMETER;
    std::vector<std::u16string> names;
    if (LONG e = SplitPath(subKey, names)) return e;
    RegKey* node = Descendant(open.key.get(), names);
    if (!node) return ERROR_FILE_NOT_FOUND;
    if (!node->parent || !node->children.empty()) return ERROR_ACCESS_DENIED;
    const auto keep = SharedOf(node); // handles may still hold it
    // Built while the key still has its parent, since ChangeOf reads the path through it.
    winimpl::RegChange change = ChangeOf(winimpl::RegChange::Kind::DeleteKey, node);
    winimpl::MarkDeleted(*node);
    node->parent->children.erase(winimpl::FoldName(node->name));
    // A handle may outlive the parent, so the kept key must not point to it any more.
    node->parent = nullptr;
    Persist(std::move(change));
    return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameSize) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (LONG e = Need(open, KEY_ENUMERATE_SUB_KEYS)) return e;
    const auto& children = open.key->children;
    if (index >= children.size()) return ERROR_NO_MORE_ITEMS;
    return CopyName(std::next(children.begin(), index)->second->name, name, nameSize);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (LONG e = Need(open, KEY_QUERY_VALUE)) return e;
    if (!nameSize || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    const auto& values = open.key->Values();
    if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
    const RegValue& value = values[index];
    // On input nameSize counts the terminator, on output it does not: a buffer of 64 that receives
    // IcadRovaLanguage comes back as 16. If the name does not fit, nameSize, type and data stay
    // untouched.
    if (LONG e = CopyName(value.name, name, *nameSize)) return e;
    *nameSize = static_cast<DWORD>(value.name.size());
    if (type) *type = value.type;
    return CopyData(value, data, dataSize);
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                         LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                         LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                         LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
    std::lock_guard<std::mutex> lock(g_mutex);
    OpenKey open;
    if (LONG e = Lookup(key, open)) return e;
    if (LONG e = Need(open, KEY_QUERY_VALUE)) return e;
    if (reserved) return ERROR_INVALID_PARAMETER;
    const RegKey& k = *open.key;
    // Name lengths are in characters without the terminator and data lengths in bytes, so a caller
    // adds one to a name length for its buffer.
    DWORD longestKey = 0, longestName = 0, longestData = 0;
    for (const auto& [folded, child] : k.children)
        longestKey = std::max(longestKey, static_cast<DWORD>(child->name.size()));
    for (const RegValue& v : k.Values()) {
        longestName = std::max(longestName, static_cast<DWORD>(v.name.size()));
        longestData = std::max(longestData, static_cast<DWORD>(v.data.size()));
    }
    if (keyClass && classSize && *classSize > 0) keyClass[0] = 0;
    if (classSize) *classSize = 0;
    if (subKeys) *subKeys = static_cast<DWORD>(k.children.size());
    if (maxSubKeyLength) *maxSubKeyLength = longestKey;
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(k.Values().size());
    if (maxValueNameLength) *maxValueNameLength = longestName;
    if (maxValueLength) *maxValueLength = longestData;
    if (securityDescriptorSize) *securityDescriptorSize = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS RegConnectRegistryW(LPCWSTR machineName, HKEY key, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (machineName && *machineName) {
        std::u16string machine(machineName);
        // A host name counts with or without its leading backslashes. A name of backslashes alone
        // becomes empty and is refused below.
        machine.erase(0, machine.find_first_not_of(u'\\'));
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        if (machine.empty() || winimpl::CompareNoCase(machine, winimpl::Utf8ToUtf16(host)) != 0)
            return ERROR_BAD_NETPATH; // no other machine is ever contacted
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    const auto root = g_store.tree.roots.find(reinterpret_cast<ULONG_PTR>(key));
    if (root == g_store.tree.roots.end()) return ERROR_INVALID_HANDLE;
    *result = NewHandle(root->second, KEY_ALL_ACCESS);
    return ERROR_SUCCESS;
}

namespace winseam {

std::string DefaultRegistryPath() {
    return winimpl::SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), [] {
        // The text is copied because getpwuid returns shared storage that a later call may
        // overwrite. A user without an entry gives an empty string.
        const passwd* user = ::getpwuid(::getuid());
        return std::string(user && user->pw_dir ? user->pw_dir : "");
    });
}

namespace {

void Switch(bool inFile, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Drops the tree, the unsaved changes and the open handles together; loaded is false again, so
    // the next registry call loads afresh.
    g_store = Store();
    g_store.inFile = inFile;
    g_store.path = path;
}

} // namespace

RegistryInMemory::RegistryInMemory() {
    Switch(false, {});
}
RegistryInMemory::~RegistryInMemory() {
    // Goes back to the default file, not to the store that was active before, so these objects do
    // not nest.
    Switch(true, {});
}
RegistryInFile::RegistryInFile(const std::string& path) {
    Switch(true, path);
}
RegistryInFile::~RegistryInFile() {
    Switch(true, {});
}

} // namespace winseam
