/*
 * Keeps a registry tree in memory and in a line-based text file shared between processes. Loading
 * resolves symbolic links, reads the file without a lock and parses it; text that does not parse
 * is read again under the lock and, if still damaged, moved aside. Saving takes the lock, rereads
 * the file, replays the caller's list of changes on that fresh tree and replaces the file by a
 * rename, so changes saved meanwhile by another process survive. A freshly read tree can then be
 * merged into a live one without replacing the key objects that both contain.
 */
#include "regstore.h"
#include "wincase.h"
#include "winreg.h"
#include "winutf.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line of a file must equal this text exactly; after a change here, existing files would
// count as damaged and be moved aside.
constexpr char kHeader[] = "OVRASCOPE registry 1";

struct RootName {
    ULONG_PTR handle;
    const char* name;
};
// The order here is the order in which the roots are written. RegTree creates a key for each
// entry, and other code relies on that when it calls roots.at().
constexpr RootName kRoots[] = {
    {0x80000000, "HKEY_CLASSES_ROOT"},   {0x80000001, "HKEY_CURRENT_USER"},
    {0x80000002, "HKEY_LOCAL_MACHINE"},  {0x80000003, "HKEY_USERS"},
    {0x80000005, "HKEY_CURRENT_CONFIG"},
};

// A name in double quotes: printable ASCII as it stands (but \ and "), other
// characters as UTF-8, control characters and lone surrogates escaped.
void Quote(const std::u16string& name, std::string& out) {
    out += '"';
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        char buffer[16];
        if (c == u'\\' || c == u'"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
                   name[i + 1] <= 0xDFFF) {
            // A valid surrogate pair is converted as one character: D83D DE00 becomes the four
            // bytes F0 9F 98 80. Converted one by one, the halves would not be valid UTF-8.
            out += winimpl::Utf16ToUtf8(name.substr(i, 2));
            ++i;
        } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += winimpl::Utf16ToUtf8(std::u16string(1, c));
        }
    }
    out += '"';
}

void Hex(const std::vector<BYTE>& data, std::string& out) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Empty data still needs a visible token, because ParseLine demands exactly four on a value
    // line. The bytes 0F A0 come out as 0fa0.
    if (data.empty()) out += '-';
    for (BYTE b : data) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
}

// Each key line carries the full path from the root, so a key without values or children is kept
// too. The path holds pointers to the names in the tree, which must not change during the walk.
void WriteKey(const winimpl::RegKey& key, std::vector<const std::u16string*>& path,
              std::string& out) {
    out += "key";
    for (const std::u16string* part : path) {
        out += ' ';
        Quote(*part, out);
    }
    out += '\n';
    for (const winimpl::RegValue& v : key.Values()) {
        out += "value ";
        Quote(v.name, out);
        out += ' ' + std::to_string(v.type) + ' ';
        Hex(v.data, out);
        out += '\n';
    }
    // Children come in the order of their folded names, while values keep the order in which they
    // are stored.
    for (const auto& [folded, child] : key.children) {
        path.push_back(&child->name);
        WriteKey(*child, path, out);
        path.pop_back();
    }
}

// A word of a line, or a name in double quotes.
struct Token {
    // Decides which field is filled: name for a quoted token, word for a bare one. ParseLine
    // checks it, so a quoted "key" is not taken for the keyword.
    bool quoted = false;
    std::string word;
    std::u16string name;
};

// Appends UTF-8 text to a name; false when it is not valid UTF-8 (which the
// writer never writes).
bool AppendUtf8(const std::string& run, std::u16string& name) {
    const std::u16string units = winimpl::Utf8ToUtf16(run);
    // Converting back shows whether anything was lost: bytes that are not valid UTF-8 do not
    // return unchanged.
    if (winimpl::Utf16ToUtf8(units) != run) return false;
    name += units;
    return true;
}

// Splits one line into tokens; false for a damaged line.
bool Tokens(const std::string& line, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Token token;
        // A bare word ends only at a space, so a quote inside it is an ordinary character. A
        // quoted name ends at its closing quote, and the next token may follow directly.
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ')
                token.word += line[i++];
            tokens.push_back(std::move(token));
            continue;
        }
        token.quoted = true;
        ++i;
        std::string run; // plain UTF-8 bytes not yet converted
        for (;;) {
            if (i >= line.size()) return false;
            const char c = line[i++];
            if (c == '"') break;
            if (c != '\\') {
                run += c;
                continue;
            }
            if (i >= line.size()) return false;
            const char e = line[i++];
            if (e == '\\' || e == '"') {
                run += e;
                continue;
            }
            // After the u there must be four more characters on the line, so the loop below cannot
            // read past its end. Its digits must be lowercase, as Quote writes them.
            if (e != 'u' || i + 4 > line.size()) return false;
            unsigned unit = 0;
            for (size_t k = 0; k < 4; ++k) {
                const char h = line[i + k];
                const int d = (h >= '0' && h <= '9')   ? h - '0'
                              : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                                                       : -1;
                if (d < 0) return false;
                unit = unit * 16 + static_cast<unsigned>(d);
            }
            i += 4;
            // The pending bytes go first to keep the characters in order. The escaped unit is then
            // added directly, because a lone surrogate would fail the round trip in AppendUtf8.
            if (!AppendUtf8(run, token.name)) return false;
            run.clear();
            token.name += static_cast<char16_t>(unit);
        }
        if (!AppendUtf8(run, token.name)) return false;
        tokens.push_back(std::move(token));
    }
    return true;
}

bool Unhex(const std::string& text, std::vector<BYTE>& data) {
    data.clear();
    if (text == "-") return true;
    // Two digits make a byte, so an odd length means damage. For 0fa0 the loop gives 0 * 16 + 15 =
    // 15 and then 10 * 16 + 0 = 160.
    if (text.empty() || text.size() % 2) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[i + k];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else
                return false;
            value = value * 16 + d;
        }
        data.push_back(static_cast<BYTE>(value));
    }
    return true;
}

// A key line sets current, and the value lines after it add to that key. On failure the tree may
// already hold earlier lines; ParseTree then discards it.
bool ParseLine(const std::string& line, winimpl::RegTree& tree, winimpl::RegKey*& current) {
    std::vector<Token> t;
    if (!Tokens(line, t) || t.empty() || t[0].quoted) return false;
    if (t[0].word == "key") {
        if (t.size() < 2 || !t[1].quoted) return false;
        winimpl::RegKey* key = nullptr;
        for (const RootName& r : kRoots)
            if (t[1].name == winimpl::Utf8ToUtf16(r.name)) key = tree.roots[r.handle].get();
        if (!key) return false;
        for (size_t i = 2; i < t.size(); ++i) {
            // A backslash separates the parts of a registry path, so no single key name may
            // contain one.
            if (!t[i].quoted || t[i].name.empty() || t[i].name.find(u'\\') != std::u16string::npos)
                return false;
            // A key that an earlier line has already made is reused, so repeated key lines are not
            // an error and missing parents are created on the way.
            key = &key->AddChild(t[i].name);
        }
        current = key;
        return true;
    }
    if (t[0].word == "value") {
        if (!current || t.size() != 4 || !t[1].quoted || t[2].quoted || t[3].quoted) return false;
        const std::string& word = t[2].word;
        DWORD type = 0;
        const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), type);
        // The whole word must be a decimal number that fits a DWORD: "1x" stops before its end,
        // and 4294967296 is out of range.
        if (failure != std::errc() || end != word.data() + word.size()) return false;
        std::vector<BYTE> data;
        // A second value whose name differs at most in case is damage; SetValue would silently
        // overwrite the first one.
        if (!Unhex(t[3].word, data) || current->FindValue(t[1].name)) return false;
        current->SetValue(t[1].name, type, std::move(data));
        return true;
    }
    return false;
}

// What the settings file is once read: its text, no file at all, or a failure.
enum class Reading { Text, Missing, Failed };

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

namespace fs = std::filesystem;

// The file that `path` names once the symbolic links of its last part are
// followed (one that does not exist yet is named as it is); false, with the
// reason, when the links loop or cannot be read.
bool FollowLinks(const std::string& path, std::string& target, std::string& error) {
    target = path;
    // The limit ends a loop of links; after 40 of them the path is reported with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            // A link may point to a file that does not exist yet. Its target is then the answer,
            // so a later save creates the file there and keeps the link.
            if (errno == ENOENT) return true;
            error = Reason("cannot read", target, errno);
            return false;
        }
        if (!S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            error = Reason("cannot read", target, ec.value());
            return false;
        }
        // A relative link counts from the folder of the link itself: /a/reg pointing to ../b/reg
        // gives /a/../b/reg.
        target =
            next.is_absolute() ? next.string() : (fs::path(target).parent_path() / next).string();
    }
    error = Reason("cannot read", path, ELOOP);
    return false;
}

// Opens the file for reading: a regular file gives its descriptor (Text), no
// file gives Missing, anything else (a folder, a pipe, an error) Failed with
// the reason. A pipe is opened without waiting for a writer.
Reading OpenForReading(const std::string& path, int& fd, std::string& error) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Reading::Missing;
        error = Reason("cannot read", path, errno);
        return Reading::Failed;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (known && S_ISREG(st.st_mode)) return Reading::Text;
    // The message is built before the descriptor is closed, since close may change errno.
    error = !known                ? Reason("cannot read", path, errno)
            : S_ISDIR(st.st_mode) ? "cannot read " + path + ": it is a folder"
                                  : "cannot read " + path + ": it is not a regular file";
    ::close(fd);
    // Readable closes any descriptor that is not negative, so the number of a closed one must not
    // be left here.
    fd = -1;
    return Reading::Failed;
}

// Reads the whole file.
Reading ReadWhole(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    int fd = -1;
    const Reading opened = OpenForReading(path, fd, error);
    if (opened != Reading::Text) return opened;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", path, errno);
            ::close(fd);
            return Reading::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return Reading::Text;
}

// Whether the file can be read (or does not exist), without reading it.
bool Readable(const std::string& path, std::string& error) {
    int fd = -1;
    const Reading opened = OpenForReading(path, fd, error);
    if (fd >= 0) ::close(fd);
    return opened != Reading::Failed;
}

fs::path FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    return folder.empty() ? fs::path(".") : folder;
}

// Creates the file's folder (mode 0700) when it is missing.
bool MakeFolderOf(const std::string& path, std::string& error) {
    const fs::path folder = FolderOf(path);
    std::error_code ec;
    // A folder that already exists keeps its mode. Otherwise missing parents are created as well,
    // but just the last folder is set to 0700.
    if (fs::exists(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (!ec) fs::permissions(folder, fs::perms::owner_all, ec);
    if (!ec) return true;
    error = Reason("cannot create", folder.string(), ec.value());
    return false;
}

// An exclusive lock on the file "<settings>.lock" beside the settings file,
// held for the object's lifetime. The settings file itself is replaced by
// every write, so it cannot carry the lock.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& target) {
        const std::string path = target + ".lock";
        // The lock file stays in place after use. If it were deleted, a process waiting on the old
        // file and one creating a new file could both hold a lock.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
        int result = m_fd < 0 ? -1 : 0;
        // Waits until any other holder lets go, and starts again when a signal interrupts the
        // wait. If the open failed, the loop is skipped and errno still tells why.
        while (m_fd >= 0 && (result = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (result == 0) return;
        m_error = Reason("cannot lock", path, errno);
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    ~SettingsLock() {
        if (m_fd >= 0) ::close(m_fd); // and so unlocks
    }
    // A copy would close the same descriptor a second time.
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    // The constructor does not report failure itself, so callers must ask here before they touch
    // the settings file.
    bool Held(std::string& error) const {
        if (m_fd < 0) error = m_error;
        return m_fd >= 0;
    }

private:
    int m_fd = -1;
    std::string m_error;
};

// Moves a damaged file to the first free "<file>.damaged.<n>"; the lock keeps
// other processes from taking the same name meanwhile.
bool MoveAside(const std::string& target, std::string& aside, std::string& error) {
    for (int n = 1; n <= 9999; ++n) {
        aside = target + ".damaged." + std::to_string(n);
        struct stat st {};
        // A rename would overwrite an existing file, so taken names are skipped. lstat also counts
        // a dangling link as taken.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno == ENOENT && ::rename(target.c_str(), aside.c_str()) == 0) return true;
        error = Reason("cannot move it to", aside, errno);
        return false;
    }
    error = "every name up to " + aside + " is taken";
    return false;
}

// Reads the tree while the lock is held; a damaged file is moved aside and
// gives an empty tree.
bool ReadLocked(const std::string& target, winimpl::RegTree& tree, std::string& note) {
    tree = winimpl::RegTree();
    std::string text;
    const Reading reading = ReadWhole(target, text, note);
    // A missing file is a success with an empty tree; any other failure leaves its reason in note.
    if (reading != Reading::Text) return reading == Reading::Missing;
    std::string line;
    if (winimpl::ParseTree(text, tree, line)) return true;
    std::string aside, error;
    if (!MoveAside(target, aside, error)) {
        note = target + " is damaged (" + line + ") and is left as it is: " + error;
        return false;
    }
    // Here note is filled although the result is true, so a caller that looks at the result alone
    // misses that the old content was set aside.
    note = target + " is damaged (" + line + "); it was moved to " + aside +
           " and the registry starts empty";
    return true;
}

// Gives the new file the owner and mode of the file it replaces, or 0600.
bool TakeOwnerAndMode(int fd, const std::string& target, std::string& error) {
    struct stat old {};
    struct stat made {};
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        if (::fchmod(fd, 0600) == 0) return true;
        error = Reason("cannot set the mode of a new", target, errno);
        return false;
    }
    // The owner is changed before the mode, because a change of owner can clear the set-user-ID
    // and set-group-ID bits. It is skipped when nothing differs.
    if (::fstat(fd, &made) != 0 || ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
                                    ::fchown(fd, old.st_uid, old.st_gid) != 0)) {
        error = Reason("cannot keep the owner of", target, errno);
        return false;
    }
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    if (::fchmod(fd, old.st_mode & 07777) == 0) return true;
    error = Reason("cannot keep the mode of", target, errno);
    return false;
}

bool WriteAll(int fd, const std::string& content) {
    size_t written = 0;
    // A single write may take just part of the data, so the loop goes on from the count already
    // written.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO; // nothing written and no reason given
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

namespace winimpl {

// The folded form serves as the lookup key for values and children; the spelling as given is
// stored separately in their name.
std::u16string FoldName(std::u16string_view name) {
    std::u16string folded(name);
    MakeUpper(folded);
    return folded;
}

RegValue* RegKey::FindValue(std::u16string_view valueName) {
    const auto it = m_index.find(FoldName(valueName));
    // The result points into m_values, so do not keep it while values are added or deleted.
    return it == m_index.end() ? nullptr : &m_values[it->second];
}

RegValue& RegKey::SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data) {
    // The index stores positions, and the current size is the position the new element is about to
    // get. An existing value keeps its place and its first spelling; its type and data are
    // replaced.
    const auto [it, added] = m_index.try_emplace(FoldName(valueName), m_values.size());
    if (added) m_values.push_back({std::u16string(valueName), type, {}});
    RegValue& value = m_values[it->second];
    value.type = type;
    value.data = std::move(data);
    return value;
}

bool RegKey::DeleteValue(std::u16string_view valueName) {
    const auto it = m_index.find(FoldName(valueName));
    if (it == m_index.end()) return false;
    const size_t position = it->second;
    m_index.erase(it);
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(position));
    // Every value behind the removed one moves down by one: with positions 0, 1 and 2, deleting 1
    // turns 2 into 1.
    for (auto& [folded, later] : m_index)
        if (later > position) --later;
    return true;
}

void RegKey::TakeValues(RegKey&& other) {
    m_values = std::move(other.m_values);
    m_index = std::move(other.m_index);
    // A moved-from container has no guaranteed content, so both are cleared to keep values and
    // index in agreement.
    other.m_values.clear();
    other.m_index.clear();
}

RegKey* RegKey::FindChild(std::u16string_view childName) const {
    const auto it = children.find(FoldName(childName));
    return it == children.end() ? nullptr : it->second.get();
}

RegKey& RegKey::AddChild(std::u16string_view childName) {
    if (RegKey* existing = FindChild(childName)) return *existing;
    auto child = std::make_shared<RegKey>();
    child->name = childName;
    child->parent = this;
    // The reference is taken before the pointer moves into the map. It stays valid afterwards,
    // because the map owns the pointer and not the key itself.
    RegKey& result = *child;
    children.emplace(FoldName(childName), std::move(child));
    return result;
}

// Keys are held by shared pointers, so a holder can outlive the removal of a key from the tree.
// The flag therefore goes to the whole subtree.
void MarkDeleted(RegKey& key) {
    key.deleted = true;
    for (auto& [folded, child] : key.children)
        MarkDeleted(*child);
}

RegTree::RegTree() {
    for (const RootName& r : kRoots) {
        auto root = std::make_shared<RegKey>();
        root->name = Utf8ToUtf16(r.name);
        roots.emplace(r.handle, std::move(root));
    }
}

namespace {

// Gives mine the content of theirs but keeps the key objects found in both. If mine has children A
// and B and theirs has B and C, then B keeps its object, C is moved in, and A is marked deleted.
void AdoptKey(RegKey& mine, RegKey&& theirs) {
    // This takes just the values, so the children of theirs can still be used below.
    mine.TakeValues(std::move(theirs));
    std::map<std::u16string, std::shared_ptr<RegKey>> children;
    for (auto& [folded, child] : theirs.children) {
        const auto kept = mine.children.find(folded);
        if (kept == mine.children.end()) {
            // The parent is a plain pointer and would otherwise still lead to the key of the tree
            // being given up.
            child->parent = &mine;
            children.emplace(folded, std::move(child));
            continue;
        }
        kept->second->name = child->name;
        AdoptKey(*kept->second, std::move(*child));
        children.emplace(folded, std::move(kept->second));
        // The entry now holds an empty pointer. It must go, because the loop below dereferences
        // whatever is left in mine.children as a deleted key.
        mine.children.erase(kept);
    }
    for (auto& [folded, gone] : mine.children) {
        MarkDeleted(*gone);
        // A deleted key may outlive its former parent, so the link to it is cut.
        gone->parent = nullptr;
    }
    mine.children = std::move(children);
}

} // namespace

// The root objects of mine stay the same throughout. The other tree is used up and should not be
// read afterwards.
void AdoptTree(RegTree& mine, RegTree&& theirs) {
    for (auto& [handle, root] : mine.roots)
        AdoptKey(*root, std::move(*theirs.roots.at(handle)));
}

std::string SerializeTree(const RegTree& tree) {
    std::string out = std::string(kHeader) + "\n";
    for (const RootName& r : kRoots) {
        const RegKey& root = *tree.roots.at(r.handle);
        // An empty root can be left out, since ParseTree starts from a tree that already has all
        // the roots.
        if (root.children.empty() && root.Values().empty()) continue;
        std::vector<const std::u16string*> path{&root.name};
        WriteKey(root, path, out);
    }
    return out;
}

bool ParseTree(const std::string& text, RegTree& tree, std::string& error) {
    tree = RegTree();
    size_t start = 0;
    int number = 0;
    RegKey* current = nullptr;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline. An empty line within the text, however, is damage,
        // because ParseLine finds no token in it.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        ++number;
        const bool ok = number == 1 ? line == kHeader : ParseLine(line, tree, current);
        if (!ok) {
            error = "line " + std::to_string(number);
            // This frees the key that current points to, so parsing cannot continue after it.
            tree = RegTree();
            return false;
        }
    }
    // An empty file has no header and counts as damaged, unlike a missing file, which loads as an
    // empty registry.
    if (number == 0) {
        error = "no header";
        return false;
    }
    return true;
}

void ApplyChange(RegTree& tree, const RegChange& change) {
    const auto root = tree.roots.find(change.root);
    if (root == tree.roots.end()) return;
    // Creating a key or setting a value also makes the missing keys on the path. A deletion stops
    // quietly when a key is already gone, as another process may have removed it first.
    const bool makes =
        change.kind == RegChange::Kind::CreateKey || change.kind == RegChange::Kind::SetValue;
    RegKey* key = root->second.get();
    for (const std::u16string& name : change.path) {
        RegKey* child = key->FindChild(name);
        if (!child && !makes) return;
        key = child ? child : &key->AddChild(name);
    }
    switch (change.kind) {
    case RegChange::Kind::CreateKey:
        break;
    case RegChange::Kind::SetValue:
        key->SetValue(change.value.name, change.value.type, change.value.data);
        break;
    case RegChange::Kind::DeleteValue:
        key->DeleteValue(change.value.name);
        break;
    case RegChange::Kind::DeleteKey:
        // Erasing the entry drops the whole subtree from the tree. FoldName returns a copy, so the
        // name outlives the key being erased, but key itself must not be used afterwards.
        if (key->parent) key->parent->children.erase(FoldName(key->name));
        break;
    }
}

std::string SettingsPath(const char* configHome, const char* home,
                         const std::function<std::string()>& userHome) {
    std::string base;
    // A relative configHome is ignored. With home set to /h the result is
    // /h/.config/ovrascope/registry; userHome is called only when home gives nothing, and an empty
    // result means no folder is known.
    if (configHome && configHome[0] == '/')
        base = configHome;
    else if (home && *home)
        base = std::string(home) + "/.config";
    else if (const std::string user = userHome(); !user.empty())
        base = user + "/.config";
    else
        return {};
    return base + "/ovrascope/registry";
}

bool LoadSettings(const std::string& path, RegTree& tree, std::string& note) {
    tree = RegTree();
    note.clear();
    std::string target, text, line;
    if (!FollowLinks(path, target, note)) return false;
    // No lock is needed here: a save replaces the file by a rename, so a reader gets either the
    // old content or the new one in full.
    const Reading reading = ReadWhole(target, text, note);
    if (reading != Reading::Text) return reading == Reading::Missing;
    if (ParseTree(text, tree, line)) return true;
    // Damaged: look again under the lock, since a writer may have replaced it.
    SettingsLock lock(target);
    return lock.Held(note) && ReadLocked(target, tree, note);
}

bool SaveSettings(const std::string& path, const std::vector<RegChange>& changes, RegTree& tree,
                  std::string& note) {
    note.clear();
    std::string target, error;
    // Nothing is made beside a file that cannot be read.
    if (!FollowLinks(path, target, note) || !Readable(target, note) || !MakeFolderOf(target, note))
        return false;
    // The folder must exist by now, since the lock file is created in it. The lock is held until
    // the function returns, covering the read, the changes and the replacement.
    SettingsLock lock(target);
    RegTree fresh;
    if (!lock.Held(note) || !ReadLocked(target, fresh, note)) return false;
    for (const RegChange& change : changes)
        ApplyChange(fresh, change);
    if (!WriteFileAtomically(target, SerializeTree(fresh), error)) {
        // ReadLocked may have left a message about a damaged file, so the write error is added to
        // it.
        note += (note.empty() ? "" : "; ") + error;
        return false;
    }
    // The caller's tree changes only after the file is written; it then also holds what other
    // processes have saved.
    tree = std::move(fresh);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error) {
    std::string target;
    // Links are followed first because a rename onto a link would replace the link and not the
    // file it names.
    if (!FollowLinks(path, target, error) || !MakeFolderOf(target, error)) return false;
    const fs::path folder = FolderOf(target);
    // The temporary file lies in the target's folder because rename cannot cross file systems.
    // mkstemp writes the final name over the six X characters in this string.
    std::string temporary = (folder / (fs::path(target).filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason("cannot create a file in", folder.string(), errno);
        return false;
    }
    bool ok = TakeOwnerAndMode(fd, target, error);
    // The content must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && !(WriteAll(fd, content) && ::fsync(fd) == 0)) {
        error = Reason("cannot write", temporary, errno);
        ok = false;
    }
    ::close(fd);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason("cannot replace", target, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is already in place, so a failure to open or sync the folder does not turn
    // the result into an error.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir); // makes the rename itself durable
        ::close(dir);
    }
    return true;
}

} // namespace winimpl
