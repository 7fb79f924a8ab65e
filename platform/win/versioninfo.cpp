// Version blocks built from the version resources that modules registered.
#include "wincase.h"
#include "windows.h"
#include "winres.h"
#include "winresimpl.h"
#include "wintext.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The block: a header, the fixed information, the translations, the string
// entries, then the texts (UTF-16 and UTF-8) they point to, all at offsets
// from the block's start and 4-byte aligned.
constexpr DWORD kMagic = 0x49565653; // "SVVI"
// Answers the version-information calls from one self-contained block of bytes per module. The
// size and fetch functions turn the file name into a UTF-8 path, and BlockOfFile finds the
// registered module that lives there and has BuildBlock lay out its resource through BlockWriter.
// The caller keeps the copied block and passes it to VerQueryValue, where Query checks the magic
// number and follows the stored offsets. The W and A entry points share all of this and differ in
// how they convert names and in which copy of a text they return.
struct Header {
    DWORD magic;
    DWORD totalSize;
    DWORD fixedOffset;
    DWORD translationOffset;
    DWORD translationBytes;
    DWORD stringCount;
    DWORD stringsOffset;
};
// One string of one table. Each value is stored in two encodings, so that either query function
// can return a pointer into the block without converting anything.
struct StringRecord {
    DWORD languageCodePage;
    DWORD name;       // offset of the UTF-16 name
    DWORD value;      // offset of the UTF-16 value
    DWORD valueUnits; // terminator included
    DWORD value8;     // offset of the UTF-8 value
    DWORD value8Bytes;
};

// Grows the block and hands out offsets instead of pointers, since a resize may move the bytes.
class BlockWriter {
public:
    DWORD Reserve(size_t bytes) {
        const DWORD at = static_cast<DWORD>(m_bytes.size());
        // Rounds the new end up to a multiple of 4, so the next piece starts aligned: 10 bytes
        // reserved at 80 move the end to (80 + 10 + 3) & ~3 = 92. The added bytes are zero.
        m_bytes.resize((m_bytes.size() + bytes + 3) & ~size_t(3));
        return at;
    }
    template <class T> void Put(DWORD at, const T& value) {
        std::memcpy(m_bytes.data() + at, &value, sizeof value);
    }
    template <class Char> DWORD PutText(const std::basic_string<Char>& text) {
        // The extra character is the terminator, which c_str() supplies.
        const size_t bytes = (text.size() + 1) * sizeof(Char);
        const DWORD at = Reserve(bytes);
        std::memcpy(m_bytes.data() + at, text.c_str(), bytes);
        return at;
    }
    std::vector<BYTE>& Bytes() { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

std::vector<BYTE> BuildBlock(const winres::VersionResource& version) {
    BlockWriter w;
    Header header{};
    header.magic = kMagic;
    // The header's place at offset 0 is taken first and filled in last, once the offsets and the
    // total size are known.
    w.Reserve(sizeof(Header));
    header.fixedOffset = w.Reserve(sizeof(VS_FIXEDFILEINFO));
    w.Put(header.fixedOffset, version.fixed);
    header.translationBytes = static_cast<DWORD>(version.translations.size() * 2 * sizeof(WORD));
    header.translationOffset = w.Reserve(header.translationBytes);
    for (size_t i = 0; i < version.translations.size(); ++i) {
        const WORD pair[2] = {version.translations[i].language, version.translations[i].codePage};
        w.Put(static_cast<DWORD>(header.translationOffset + i * sizeof pair), pair);
    }
    // This first pass counts the strings, because their table has to be reserved before the texts
    // that follow it.
    std::vector<StringRecord> records;
    for (const winres::VersionStringTable& table : version.stringTables)
        for (const winres::VersionString& s : table.strings) {
            const std::string value8 = winimpl::Utf16ToUtf8(s.value);
            records.push_back({table.languageCodePage, 0, 0, static_cast<DWORD>(s.value.size() + 1),
                               0, static_cast<DWORD>(value8.size() + 1)});
        }
    header.stringCount = static_cast<DWORD>(records.size());
    header.stringsOffset = w.Reserve(records.size() * sizeof(StringRecord));
    size_t k = 0;
    for (const winres::VersionStringTable& table : version.stringTables)
        for (const winres::VersionString& s : table.strings) {
            // The second pass walks the tables in the same order as the first, so record k belongs
            // to this string. Both loops must stay in step.
            StringRecord& r = records[k];
            r.name = w.PutText(s.name);
            r.value = w.PutText(s.value);
            r.value8 = w.PutText(winimpl::Utf16ToUtf8(s.value));
            w.Put(static_cast<DWORD>(header.stringsOffset + k * sizeof(StringRecord)), r);
            ++k;
        }
    header.totalSize = static_cast<DWORD>(w.Bytes().size());
    w.Put(0, header);
    // Bytes() returns a reference to the member, so the move is needed to hand the buffer over
    // without copying it.
    return std::move(w.Bytes());
}

// The version block of the file, when a registered module lives in it.
bool BlockOfFile(const std::string& path, std::vector<BYTE>& block) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    for (HINSTANCE module : winimpl::ModulesWithVersion()) {
        char file[4096];
        const DWORD n = GetModuleFileNameA(module, file, sizeof file);
        // A path that fills the buffer may be cut and is skipped. The comparison is by file, not
        // by spelling, so a relative path or a symbolic link finds the module too.
        if (n == 0 || n >= sizeof file || !fs::equivalent(path, file, ec)) continue;
        if (const winres::VersionResource* version = winres::FindVersion(module)) {
            block = BuildBlock(*version);
            return true;
        }
    }
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return false;
}

// A null name or one that does not convert exactly becomes an empty path, which BlockOfFile
// reports as ERROR_FILE_NOT_FOUND.
std::string PathOf(LPCWSTR fileName) {
    std::string path;
    return fileName && winimpl::Utf16ToUtf8Exact(fileName, path) ? path : std::string();
}

// Builds the whole block just to measure it. Fetch builds it again, so both must go through
// BlockOfFile for the sizes to agree.
DWORD SizeQuery(const std::string& path, LPDWORD handle) {
    if (handle) *handle = 0;
    std::vector<BYTE> block;
    return BlockOfFile(path, block) ? static_cast<DWORD>(block.size()) : 0;
}

BOOL Fetch(const std::string& path, DWORD size, LPVOID data) {
    std::vector<BYTE> block;
    if (!data || !BlockOfFile(path, block)) return FALSE;
    // A larger buffer is accepted; a smaller one gets nothing, not even a part of the block.
    if (size < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

// The parts of a query path between backslashes.
std::vector<std::u16string> PartsOf(const std::u16string& path) {
    std::vector<std::u16string> parts;
    std::u16string part;
    for (char16_t c : path) {
        if (c == u'\\') {
            // Empty parts are dropped, so a leading or doubled backslash has no effect. A lone
            // backslash gives no parts, which Query takes as the request for the fixed
            // information.
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool SameName(const std::u16string& a, const char16_t* b) {
    return winimpl::CompareNoCase(a, b) == 0;
}

// Takes exactly eight hex digits of either case, which fill the 32 bits: "040904b0" gives
// 0x040904B0. After a failure `value` may hold the digits read so far.
bool ParseHex8(const std::u16string& text, DWORD& value) {
    if (text.size() != 8) return false;
    value = 0;
    for (char16_t c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        value = value << 4 | static_cast<DWORD>(digit);
    }
    return true;
}

// Finds one item and returns a pointer into the caller's block, so the result is valid only as
// long as that block is kept. `wide` selects the UTF-16 or the UTF-8 copy of a string; its length
// counts the terminator, in UTF-16 units or in bytes.
BOOL Query(LPCVOID block, const std::u16string& subBlock, bool wide, LPVOID* buffer, UINT* length) {
    if (!block || !buffer || !length) return FALSE;
    const auto* base = static_cast<const BYTE*>(block);
    Header header;
    // Copied out, because a plain void pointer promises no alignment for Header.
    std::memcpy(&header, base, sizeof header);
    if (header.magic != kMagic) return FALSE;
    const std::vector<std::u16string> parts = PartsOf(subBlock);
    if (parts.empty()) {
        *buffer = const_cast<BYTE*>(base + header.fixedOffset);
        *length = sizeof(VS_FIXEDFILEINFO);
        return TRUE;
    }
    if (parts.size() == 2 && SameName(parts[0], u"VarFileInfo") &&
        SameName(parts[1], u"Translation")) {
        if (header.translationBytes == 0) return FALSE;
        *buffer = const_cast<BYTE*>(base + header.translationOffset);
        *length = header.translationBytes;
        return TRUE;
    }
    DWORD languageCodePage;
    if (parts.size() != 3 || !SameName(parts[0], u"StringFileInfo") ||
        !ParseHex8(parts[1], languageCodePage))
        return FALSE;
    for (DWORD i = 0; i < header.stringCount; ++i) {
        StringRecord r;
        std::memcpy(&r, base + header.stringsOffset + i * sizeof r, sizeof r);
        const auto* name = reinterpret_cast<const char16_t*>(base + r.name);
        // Language and code page must match exactly, with no fallback to another table; the name
        // is compared without regard to case.
        if (r.languageCodePage != languageCodePage || !SameName(parts[2], name)) continue;
        *buffer = const_cast<BYTE*>(base + (wide ? r.value : r.value8));
        *length = wide ? r.valueUnits : r.value8Bytes;
        return TRUE;
    }
    return FALSE;
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) {
    return SizeQuery(PathOf(fileName), handle);
}

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle) {
    return SizeQuery(fileName ? fileName : "", handle);
}

// The unnamed parameter is the handle that the size query sets to 0; it is ignored.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD size, LPVOID data) {
    return Fetch(PathOf(fileName), size, data);
}

BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD, DWORD size, LPVOID data) {
    return Fetch(fileName ? fileName : "", size, data);
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
    return subBlock && Query(block, subBlock, true, buffer, length);
}

// The path is converted so that one Query serves both forms. The null test comes first, as the
// conversion needs a string.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
    return subBlock && Query(block, winimpl::Utf8ToUtf16(subBlock), false, buffer, length);
}
