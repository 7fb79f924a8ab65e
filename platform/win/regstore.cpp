#include "regstore.h"
#include "wincase.h"
#include "winreg.h"
#include "winutf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kHeader[] = "OVRASCOPE registry 1";

struct RootName {
    ULONG_PTR handle;
    const char* name;
};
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
    if (data.empty()) out += '-';
    for (BYTE b : data) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
}

void WriteKey(const winimpl::RegKey& key, std::vector<const std::u16string*>& path,
              std::string& out) {
    out += "key";
    for (const std::u16string* part : path) {
        out += ' ';
        Quote(*part, out);
    }
    out += '\n';
    for (const winimpl::RegValue& v : key.values) {
        out += "value ";
        Quote(v.name, out);
        out += ' ' + std::to_string(v.type) + ' ';
        Hex(v.data, out);
        out += '\n';
    }
    for (const auto& [folded, child] : key.children) {
        path.push_back(&child->name);
        WriteKey(*child, path, out);
        path.pop_back();
    }
}

// A word of a line, or a name in double quotes.
struct Token {
    bool quoted = false;
    std::string word;
    std::u16string name;
};

// Splits one line into tokens; false for a damaged line.
bool Tokens(const std::string& line, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Token token;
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
            token.name += winimpl::Utf8ToUtf16(run);
            run.clear();
            token.name += static_cast<char16_t>(unit);
        }
        token.name += winimpl::Utf8ToUtf16(run);
        tokens.push_back(std::move(token));
    }
    return true;
}

bool Unhex(const std::string& text, std::vector<BYTE>& data) {
    data.clear();
    if (text == "-") return true;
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
            if (!t[i].quoted || t[i].name.empty() || t[i].name.find(u'\\') != std::u16string::npos)
                return false;
            key = &key->AddChild(t[i].name);
        }
        current = key;
        return true;
    }
    if (t[0].word == "value") {
        if (!current || t.size() != 4 || !t[1].quoted || t[2].quoted || t[3].quoted) return false;
        winimpl::RegValue value;
        value.name = t[1].name;
        char* end = nullptr;
        errno = 0;
        const unsigned long type = std::strtoul(t[2].word.c_str(), &end, 10);
        if (t[2].word.empty() || *end || errno || type > 0xFFFFFFFFul) return false;
        value.type = static_cast<DWORD>(type);
        if (!Unhex(t[3].word, value.data) || current->FindValue(value.name)) return false;
        current->values.push_back(std::move(value));
        return true;
    }
    return false;
}

} // namespace

namespace winimpl {

std::u16string FoldName(std::u16string_view name) {
    std::u16string folded(name);
    MakeUpper(folded);
    return folded;
}

RegValue* RegKey::FindValue(std::u16string_view valueName) {
    for (RegValue& v : values)
        if (CompareNoCase(v.name, valueName) == 0) return &v;
    return nullptr;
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
    RegKey& result = *child;
    children.emplace(FoldName(childName), std::move(child));
    return result;
}

RegTree::RegTree() {
    for (const RootName& r : kRoots) {
        auto root = std::make_shared<RegKey>();
        root->name = Utf8ToUtf16(r.name);
        roots.emplace(r.handle, std::move(root));
    }
}

std::string SerializeTree(const RegTree& tree) {
    std::string out = std::string(kHeader) + "\n";
    for (const RootName& r : kRoots) {
        const RegKey& root = *tree.roots.at(r.handle);
        if (root.children.empty() && root.values.empty()) continue;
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
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        ++number;
        const bool ok = number == 1 ? line == kHeader : ParseLine(line, tree, current);
        if (!ok) {
            error = "line " + std::to_string(number);
            tree = RegTree();
            return false;
        }
    }
    if (number == 0) {
        error = "no header";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        fs::permissions(folder, fs::perms::owner_all, ec);
    }
    std::string temporary = (folder / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error =
            std::string("cannot create a file in ") + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0600);
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == content.size() && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(ok ? errno : saved);
        ::unlink(temporary.c_str());
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir); // makes the rename itself durable
        ::close(dir);
    }
    return true;
}

} // namespace winimpl
