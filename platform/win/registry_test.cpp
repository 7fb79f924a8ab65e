/*
 * Drives the registry functions against a store in memory or in a file of a private folder, and
 * checks the file's text form directly. A store object switches the whole process to a new store
 * and, when it goes, to the default file, so registry calls belong inside its scope. A store loads
 * at its first registry call, not at construction, so files and trace captures can be set up until
 * then. What a store wrote is read back by a second one opened after the first is gone. Tests that
 * change the user or need several writers run in child processes.
 */
#include "regstore.h"
#include "windows.h"
#include "winseam_debug.h"
#include "winseam_registry.h"

#include <gtest/gtest.h>

#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "forkchildren.h"
#include "tempdir.h"

namespace {

// Every test starts with an empty registry in memory.
class Registry : public testing::Test {
protected:
    // Expects success; on failure the test is marked failed and null comes back, as a function
    // with a result cannot use ASSERT.
    HKEY Create(HKEY parent, const char16_t* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    HKEY Open(HKEY parent, const char16_t* path, REGSAM access) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(parent, path, 0, access, &key), ERROR_SUCCESS);
        return key;
    }
    // The size is in bytes and includes the terminator: ENG takes (3 + 1) * 2 = 8.
    static LONG SetString(HKEY key, const char16_t* name, const std::u16string& text) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * 2));
    }
    static LONG SetDword(HKEY key, const char16_t* name, DWORD value) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }

    // Made before each test body and gone after it, so keys of one test do not reach the next or
    // the user's own file.
    winseam::RegistryInMemory m_store;
};

TEST_F(Registry, MissingKeysAndValuesGiveFileNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nothing", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    key = Create(HKEY_CURRENT_USER, u"Software\\Here");
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"none", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, u"none"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(key, u"none"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, NamesAreFoundWithoutRegardToCaseAndKeptAsWritten) {
    // The trailing backslash is accepted and adds no empty name.
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\VARN AG Varnwerk\\OVRASCOPE 10\\");
    ASSERT_EQ(SetString(key, u"IcadRovaLanguage", u"ENG"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, u"ICADROVALANGUAGE", u"FRA"), ERROR_SUCCESS); // same value
    RegCloseKey(key);

    key = Open(HKEY_CURRENT_USER, u"software\\varn ag varnwerk\\ovrascope 10", KEY_READ);
    WCHAR name[64];
    DWORD nameSize = 64, type = 0, size = 0;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"IcadRovaLanguage");
    // The name length comes back without the terminator, though the 64 on input counted it.
    EXPECT_EQ(nameSize, 16u);
    // FRA and its terminator, so the second set replaced the data and left the name as first
    // written.
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameSize, nullptr, &type, nullptr, &size),
              ERROR_NO_MORE_ITEMS);
    HKEY parent = Open(HKEY_CURRENT_USER, u"SOFTWARE\\varn AG VARNWERK", KEY_READ);
    ASSERT_EQ(RegEnumKeyW(parent, 0, name, 64), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"OVRASCOPE 10");
    RegCloseKey(parent);
    RegCloseKey(key);
}

TEST_F(Registry, AValueIsReadBackWithItsTypeAndSize) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Test");
    const BYTE bytes[3] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExW(key, u"bin", 0, REG_BINARY, bytes, 3), ERROR_SUCCESS);
    // A null name is the default value, which the query below finds again under the empty name.
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"BIN", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 3u);
    BYTE out[3] = {};
    // Two bytes are too few for three: the call copies nothing and sets size to 3, which is then
    // just the room the next call needs.
    size = 2;
    EXPECT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, out, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    // A buffer without a size could not be bounded, so it is refused rather than filled.
    EXPECT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, out, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, EachOperationNeedsItsAccessRight) {
    HKEY writable = Create(HKEY_CURRENT_USER, u"A\\B");
    ASSERT_EQ(SetDword(writable, u"n", 5), ERROR_SUCCESS);
    RegCloseKey(writable);

    HKEY reader = Open(HKEY_CURRENT_USER, u"A", KEY_READ);
    EXPECT_EQ(SetDword(reader, u"n", 6), ERROR_ACCESS_DENIED);
    // A has no value n, that one is in A\B; the refusal shows that the right is tested before the
    // value is looked for.
    EXPECT_EQ(RegDeleteValueW(reader, u"n"), ERROR_ACCESS_DENIED);
    HKEY created = nullptr;
    // New does not exist below A, so the call would have to add it, and reader lacks
    // KEY_CREATE_SUB_KEY.
    EXPECT_EQ(
        RegCreateKeyExW(reader, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
        ERROR_ACCESS_DENIED);
    DWORD disposition = 0;
    ASSERT_EQ(
        RegCreateKeyExW(reader, u"b", 0, nullptr, 0, KEY_READ, nullptr, &created, &disposition),
        ERROR_SUCCESS); // opening an existing key needs no right on the parent
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(created);
    RegCloseKey(reader);

    // The mirror case: KEY_WRITE allows the set below but neither a query nor an enumeration.
    HKEY writer = Open(HKEY_CURRENT_USER, u"A\\B", KEY_WRITE);
    DWORD size = 0;
    WCHAR name[8];
    EXPECT_EQ(RegQueryValueExW(writer, u"n", nullptr, nullptr, nullptr, &size),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegEnumKeyW(writer, 0, name, 8), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(writer, u"n", 7), ERROR_SUCCESS);
    RegCloseKey(writer);
}

TEST_F(Registry, HandlesThatAreNotOpenAreInvalid) {
    HKEY key = Create(HKEY_CURRENT_USER, u"K");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The number is not given to another key, so the second close finds nothing.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(key, u"v", 1), ERROR_INVALID_HANDLE);
    // Handles start at 0x1000 and rise by 4, so an odd number such as this is never handed out.
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x12345)), ERROR_INVALID_HANDLE);
    // Closing a predefined root leaves it usable.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, u"v", 1), ERROR_SUCCESS);
}

TEST_F(Registry, PathsWithEmptyNamesAreRefused) {
    HKEY key = nullptr;
    // An empty name at the start, in the middle and at the end. The last path has two trailing
    // backslashes; a single one would be dropped and the path accepted.
    for (const char16_t* path : {u"\\A", u"A\\\\B", u"A\\B\\\\"}) {
        // Narrowed character by character for the trace; the paths are plain ASCII.
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_BAD_PATHNAME);
    }
    // An empty path is the key itself; for a root that is the root's own handle.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(key, HKEY_CURRENT_USER);
}

TEST_F(Registry, DeletingAKeyWithSubkeysIsRefused) {
    // One call makes all three levels. Its handle is closed at once, so the refusals below come
    // from the subkeys and not from an open handle.
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Top\\Middle\\Leaf"));
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top\\Middle"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top\\Middle\\Leaf"), ERROR_SUCCESS);
    // Case plays no part, and Middle can go now that Leaf is gone.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"top\\middle"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED); // the root itself
    // Starts at 9 so that an output left unwritten could not pass for 0.
    DWORD subkeys = 9;
    ASSERT_EQ(RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subkeys, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
}

TEST_F(Registry, HandlesOfADeletedKeyReportItDeleted) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Gone");
    // The key leaves the tree while this handle still holds its object, marked deleted.
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Gone"), ERROR_SUCCESS);
    WCHAR name[8];
    DWORD nameSize = 8;
    EXPECT_EQ(RegEnumKeyW(key, 0, name, 8), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(SetDword(key, u"v", 1), ERROR_KEY_DELETED);
    // Closing does not test the deleted mark, so the handle can be given back.
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, EnumerationListsSubkeysByNameAndReportsShortBuffers) {
    HKEY key = Create(HKEY_CURRENT_USER, u"List");
    for (const char16_t* name : {u"beta", u"Alpha", u"gamma"})
        RegCloseKey(Create(key, name));
    ASSERT_EQ(SetString(key, u"second", u"x"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, u"a-first-longer-name", u"yyy"), ERROR_SUCCESS);
    DWORD subkeys, longestKey, values, longestName, longestData;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &longestKey, nullptr,
                               &values, &longestName, &longestData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 3u);
    // Alpha and gamma have five characters; the terminator is not counted.
    EXPECT_EQ(longestKey, 5u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(longestName, 19u);
    // Bytes this time: yyy and its terminator take (3 + 1) * 2.
    EXPECT_EQ(longestData, 8u);

    WCHAR name[8];
    const char16_t* expected[] = {u"Alpha", u"beta", u"gamma"};
    for (DWORD i = 0; i < 3; ++i) {
        ASSERT_EQ(RegEnumKeyW(key, i, name, 8), ERROR_SUCCESS);
        EXPECT_EQ(std::u16string(name), expected[i]);
    }
    EXPECT_EQ(RegEnumKeyW(key, 3, name, 8), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumKeyW(key, 0, name, 5), ERROR_MORE_DATA); // "Alpha" needs 6 with its end
    DWORD nameSize = 8;
    // Index 1 is the name of 19 characters, set second, which needs room for 20. If values were
    // ordered by name it would stand at index 0, and the name here would be second, which needs 7
    // and would fit.
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA); // values keep the order in which they were set
    RegCloseKey(key);
}

TEST_F(Registry, OnlyThisMachineCanBeConnected) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    // Two leading backslashes as in a network name; RegConnectRegistryW strips them before it
    // compares.
    std::u16string own(u"\\\\");
    for (const char* p = host; *p; ++p)
        own += static_cast<char16_t>(*p);
    // Null, empty and this host's own name all mean this machine. The cast gives the list its one
    // element type.
    for (const char16_t* machine : {static_cast<const char16_t*>(nullptr), u"", own.c_str()}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegConnectRegistryW(machine, HKEY_CURRENT_USER, &key), ERROR_SUCCESS);
        // The handle is a new one and not the root, so it has to be closed.
        EXPECT_NE(key, HKEY_CURRENT_USER);
        EXPECT_EQ(SetDword(key, u"v", 1), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    HKEY key = nullptr;
    // The machine is compared before the key is looked up, and this one fails there.
    EXPECT_EQ(RegConnectRegistryW(u"\\\\fileserver.example", HKEY_LOCAL_MACHINE, &key),
              ERROR_BAD_NETPATH);
    EXPECT_EQ(RegConnectRegistryW(nullptr, reinterpret_cast<HKEY>(0x4444), &key),
              ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ValuesAreFoundInAnyCaseAfterOthersAreDeletedAndKeepTheirOrder) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Order");
    DWORD n = 0;
    // Numbers the values 1 to 5 in order. After b and E are deleted, a, c and D remain with 1, 3
    // and 4.
    for (const char16_t* name : {u"a", u"B", u"c", u"D", u"e"})
        ASSERT_EQ(SetDword(key, name, ++n), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key, u"b"), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key, u"E"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, u"A", 10), ERROR_SUCCESS); // keeps its place and its name
    ASSERT_EQ(SetDword(key, u"b", 20), ERROR_SUCCESS); // comes back at the end
    const std::pair<std::u16string, DWORD> expected[] = {
        {u"a", 10}, {u"c", 3}, {u"D", 4}, {u"b", 20}};
    for (DWORD i = 0; i < 4; ++i) {
        const auto& [name, value] = expected[i];
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        WCHAR found[8];
        // Renewed each round, since the call writes the name's length over the buffer's size.
        DWORD size = 8, data = 0, dataSize = 4;
        ASSERT_EQ(RegEnumValueW(key, i, found, &size, nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::u16string(found), name);
        std::u16string other = name;
        // Flips the case of the one letter: a (97) becomes A (65), D (68) becomes d (100).
        other[0] = other[0] >= u'a' ? other[0] - 32 : other[0] + 32;
        ASSERT_EQ(RegQueryValueExW(key, other.c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(&data), &dataSize),
                  ERROR_SUCCESS);
        EXPECT_EQ(data, value);
    }
    EXPECT_EQ(RegDeleteValueW(key, u"e"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, EveryStoreInMemoryStartsEmpty) {
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Left\\Over"));
    {
        // Takes the place of the fixture's store. Its end leaves the default file active, so no
        // registry call may follow the block in this test.
        winseam::RegistryInMemory fresh;
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Left", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
    }
}

// The store kept in a file of a private folder.
class RegistryFile : public testing::Test {
protected:
    std::string Folder() const { return m_dir.PathOf("config/ovrascope"); }
    // The folders do not exist until MakeFolder or a store makes them, so some tests also cover
    // the very first save.
    std::string Path() const { return m_dir.PathOf("config/ovrascope/registry"); }
    void MakeFolder() const { std::filesystem::create_directories(Folder()); }
    // Every entry below the private folder, one line each in order: its path, its kind and
    // what it holds (a file's bytes, a link's target), so that a test sees whatever changed.
    std::vector<std::string> Snapshot() const {
        namespace fs = std::filesystem;
        std::vector<std::string> lines;
        std::error_code ec;
        // With ec, a folder that cannot be listed ends the walk instead of throwing into the test.
        for (fs::recursive_directory_iterator it(m_dir.Path(), ec), end; !ec && it != end;
             it.increment(ec)) {
            const fs::directory_entry& entry = *it;
            const std::string name = entry.path().lexically_relative(m_dir.Path()).string();
            // Looks at the entry itself and not behind a link: a link to itself could not be
            // followed. A pipe ends up as (other), as reading it would wait for a writer.
            const fs::file_status status = entry.symlink_status();
            if (fs::is_symlink(status))
                lines.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
            else if (fs::is_regular_file(status))
                lines.push_back(name + " = " + ReadText(entry.path()));
            else
                lines.push_back(name + (fs::is_directory(status) ? " (folder)" : " (other)"));
        }
        // The order of a directory walk is not defined, and two snapshots are compared line by
        // line.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    TempDir m_dir;
};

// A settings file holding HKEY_CURRENT_USER\K with the given value lines.
std::string SettingsWith(const std::string& valueLines) {
    // The form is a header line, then key lines with a root and a key name, and below them value
    // lines with name, type and hex bytes. A value line with 4 01000000 is a REG_DWORD of 1 on a
    // little-endian machine.
    return "OVRASCOPE registry 1\nkey \"HKEY_CURRENT_USER\" \"K\"\n" + valueLines;
}

// The names of the values of HKEY_CURRENT_USER\K, in their order, as the store holds them;
// "no key" when it has none.
std::vector<std::string> NamesInStore() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"K", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {"no key"};
    std::vector<std::string> names;
    WCHAR name[64];
    // Holds the room for the name going in and its length coming out, so the loop sets it back to
    // 64. Left at 4 after mine, it would be too small for theirs and end the list early.
    DWORD size = 64;
    for (DWORD i = 0;
         RegEnumValueW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = 64)
        names.push_back(std::string(name, name + size));
    RegCloseKey(key);
    return names;
}

// The same as the file holds them, read by a store of its own.
std::vector<std::string> NamesInFile(const std::string& path) {
    // Switches the whole process to this file until the return, and then to the default one; call
    // it once the test's own store is out of scope.
    winseam::RegistryInFile store(path);
    return NamesInStore();
}

// Makes the key when it is missing and returns the first error. If the key cannot be made, key is
// null and the result of closing it is ignored.
LONG SetDwordAt(const char16_t* subkey, const char16_t* name, DWORD value) {
    HKEY key = nullptr;
    LONG e = RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                             nullptr);
    if (e == ERROR_SUCCESS)
        e = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    RegCloseKey(key);
    return e;
}

// A missing key or value reads as 0, so callers write other numbers.
DWORD DwordAt(const char16_t* subkey, const char16_t* name) {
    HKEY key = nullptr;
    DWORD value = 0, size = 4;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size))
        value = 0;
    RegCloseKey(key);
    return value;
}

TEST_F(RegistryFile, ValuesSurviveAFreshStartAndNoTemporaryFileRemains) {
    // A zero byte, a quote, a backslash, a line feed and 0xFF: bytes that could upset a text file
    // if written as they are.
    const BYTE odd[] = {0x00, 0x22, 0x5C, 0x0A, 0xFF};
    {
        winseam::RegistryInFile store(Path());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Soft\\Na\u00efve \"q\"", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, u"bytes\n\\", 0, REG_BINARY, odd, 5), ERROR_SUCCESS);
        // An unusual type number with no data; both are expected back unchanged.
        ASSERT_EQ(RegSetValueExW(key, u"empty", 0, 77, nullptr, 0), ERROR_SUCCESS);
        RegCloseKey(key);
        RegCloseKey(HKEY_LOCAL_MACHINE);
        HKEY lonely = nullptr;
        // A key without values or subkeys has to reach the file too.
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Empty", 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &lonely, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(lonely);
    }
    struct stat st {};
    ASSERT_EQ(stat(Path().c_str(), &st), 0);
    // A new file is readable and writable by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    // The lock file is expected to stay; any other name would be a leftover of the save.
    EXPECT_EQ(entries, (std::vector<std::string>{"registry", "registry.lock"}));

    winseam::RegistryInFile again(Path());
    HKEY key = nullptr;
    // The same name in other case, with U+00CF for U+00EF, so matching after a load covers more
    // than ASCII letters.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"soft\\NA\u00cfVE \"Q\"", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    BYTE out[5] = {};
    DWORD type = 0, size = 5;
    ASSERT_EQ(RegQueryValueExW(key, u"bytes\n\\", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // Built from ranges, so the leading zero byte does not end the comparison.
    EXPECT_EQ(std::string(out, out + 5), std::string(odd, odd + 5));
    ASSERT_EQ(RegQueryValueExW(key, u"empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, 77u);
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"empty", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryFile, EveryDamagedFileIsKeptAsideUnderANumberAndTheStoreStartsEmpty) {
    MakeFolder();
    const std::string damaged[] = {
        "OVRASCOPE registry 1\nkey \"HKEY_CURRENT_USER\" \"A\nvalue",
        "OVRASCOPE registry 1\nkey \"HKEY_CURRENT_USER\" \"K\"\nvalue \"v\" 4 0\n",
    };
    const char* lines[] = {"damaged (line 2)", "damaged (line 3)"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(damaged[i]);
        ASSERT_TRUE(WriteText(Path(), damaged[i]));
        // The load, and with it the message, comes with the first registry call in NamesInStore,
        // by which time the capture is active.
        winseam::DebugCapture trace;
        winseam::RegistryInFile store(Path());
        EXPECT_EQ(NamesInStore(), std::vector<std::string>{"no key"});
        EXPECT_NE(trace.Text().find(lines[i]), std::string::npos) << trace.Text();
        // Both rounds use one folder, so the second copy has to take number 2 and leave the first
        // alone.
        EXPECT_NE(trace.Text().find("registry.damaged." + std::to_string(i + 1)), std::string::npos)
            << trace.Text();
        // The damaged file is moved, so its old place is free for a new one.
        EXPECT_FALSE(std::filesystem::exists(Path()));
    }
    EXPECT_EQ(ReadText(Path() + ".damaged.1"), damaged[0]);
    EXPECT_EQ(ReadText(Path() + ".damaged.2"), damaged[1]);
}

// What can stand where the file should be, and what reading it then says.
struct Obstacle {
    const char* what;
    // Puts the obstacle at path and makes the folders it needs.
    std::function<void(const std::string& path)> make;
    std::string reason;
};

TEST_F(RegistryFile, WhatStandsInTheFilesPlaceIsLeftAsItIsAndChangesStayInMemory) {
    namespace fs = std::filesystem;
    const Obstacle obstacles[] = {
        {"a folder",
         [](const std::string& path) {
             fs::create_directories(path);
             WriteText(path + "/inside", "kept");
         },
         "is a folder"},
        {"a file in place of its folder",
         [](const std::string& path) {
             // Two levels up from config/ovrascope/registry is config; the file then takes the
             // name ovrascope, so the path runs through something that is not a folder.
             fs::create_directories(fs::path(path).parent_path().parent_path());
             WriteText(fs::path(path).parent_path(), "a file");
         },
         std::strerror(ENOTDIR)},
        {"a link to itself",
         [](const std::string& path) {
             fs::create_directories(fs::path(path).parent_path());
             // The target is resolved from the link's own folder, so registry leads to registry
             // without end.
             fs::create_symlink("registry", path);
         },
         std::strerror(ELOOP)},
        {"a pipe",
         [](const std::string& path) {
             fs::create_directories(fs::path(path).parent_path());
             // Opening a pipe to read normally waits for a writer, so a store that did not look
             // first would hang here.
             mkfifo(path.c_str(), 0600);
         },
         "is not a regular file"},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.what);
        obstacle.make(Path());
        // Taken with the obstacle in place; an equal snapshot afterwards also shows that no lock
        // or temporary file was left.
        const std::vector<std::string> before = Snapshot();
        {
            winseam::DebugCapture trace;
            winseam::RegistryInFile store(Path());
            // A set reports success although nothing reaches the disk, since Persist only traces a
            // failed save.
            EXPECT_EQ(SetDwordAt(u"K", u"v", 7), ERROR_SUCCESS);
            EXPECT_EQ(DwordAt(u"K", u"v"), 7u); // the change holds in memory
            EXPECT_NE(trace.Text().find(obstacle.reason), std::string::npos) << trace.Text();
        }
        EXPECT_EQ(Snapshot(), before);
        std::error_code ec;
        // Clears the place for the next obstacle.
        fs::remove_all(m_dir.PathOf("config"), ec);
    }
}

TEST_F(RegistryFile, AFileThatCannotBeReadIsNeitherReplacedNorMovedAside) {
    MakeFolder();
    const std::string settings = SettingsWith("value \"old\" 4 01000000\n");
    ASSERT_TRUE(WriteText(Path(), settings));
    const std::vector<std::string> before = Snapshot();
    // Root reads every file, so the child that tries becomes a user without rights to it.
    const bool root = geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        // The child's user owns the folders and could make files there, so the unreadable file
        // alone is what can stop the save.
        for (const std::string& folder : {m_dir.PathOf(""), m_dir.PathOf("config"), Folder()})
            ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
        // The file still belongs to root, so mode 0600 shuts the child's user out.
        ASSERT_EQ(chmod(Path().c_str(), 0600), 0);
    } else {
        // Without root the user is the file's owner, so even the owner's read right has to go.
        ASSERT_EQ(chmod(Path().c_str(), 0), 0);
    }
    // A child, because giving up root could not be undone in the test's own process. Each check
    // has its own exit code, which shows what failed.
    const std::vector<int> status = RunInChildren(1, [&](int) {
        // The group goes first: without root's user id the process could no longer change it.
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 1;
        winseam::DebugCapture trace;
        winseam::RegistryInFile store(Path());
        if (SetDwordAt(u"K", u"new", 2) != ERROR_SUCCESS) return 2;
        if (DwordAt(u"K", u"new") != 2) return 3;
        if (trace.Text().find(std::strerror(EACCES)) == std::string::npos) return 4;
        return 0;
    });
    EXPECT_EQ(status, std::vector<int>{0});
    // Makes the file readable again for Snapshot and ReadText.
    chmod(Path().c_str(), 0600);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ReadText(Path()), settings);
}

// What another writer did to the file between two changes of this process.
struct Meanwhile {
    const char* what;
    std::function<void(const std::string& path)> edit;
    std::vector<std::string> names; // of K's values afterwards, in the file and in memory
    // Whether the edited file is expected to be set aside as registry.damaged.1.
    bool damagedCopy = false;
};

TEST_F(RegistryFile, WhatAnotherWriterDidMeanwhileIsKeptAndOnlyThisProcesssChangesAreApplied) {
    // In each case mine is already saved when the edit comes, so it must not be written again:
    // where the other writer removed it, just later is left.
    const Meanwhile cases[] = {
        {"added a value",
         [](const std::string& path) {
             WriteText(path,
                       SettingsWith("value \"mine\" 4 01000000\nvalue \"theirs\" 4 03000000\n"));
         },
         {"mine", "theirs", "later"}},
        {"deleted the value this process set",
         [](const std::string& path) { WriteText(path, SettingsWith("")); },
         {"later"}},
        {"deleted the key this process holds open",
         [](const std::string& path) { WriteText(path, "OVRASCOPE registry 1\n"); },
         {"later"}},
        {"removed the file",
         [](const std::string& path) { std::filesystem::remove(path); },
         {"later"}},
        {"left a damaged file",
         [](const std::string& path) { WriteText(path, "OVRASCOPE registry 1\nkey\n"); },
         {"later"},
         true},
    };
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.what);
        {
            winseam::RegistryInFile store(Path());
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"K", 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            DWORD one = 1, two = 2;
            ASSERT_EQ(RegSetValueExW(key, u"mine", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
                      ERROR_SUCCESS);
            // Nothing is unsaved here, so the next save carries the one change of later and
            // applies it to the edited file.
            c.edit(Path());
            // The handle dates from before the edit and has to work even where the file has lost
            // K, which this change brings back.
            EXPECT_EQ(RegSetValueExW(key, u"later", 0, REG_DWORD, reinterpret_cast<BYTE*>(&two), 4),
                      ERROR_SUCCESS);
            // Memory takes over what was saved, so theirs shows up here without a new load.
            EXPECT_EQ(NamesInStore(), c.names);
            EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        }
        EXPECT_EQ(NamesInFile(Path()), c.names);
        EXPECT_EQ(std::filesystem::exists(Path() + ".damaged.1"), c.damagedCopy);
        std::error_code ec;
        std::filesystem::remove_all(m_dir.PathOf("config"), ec);
    }
}

TEST_F(RegistryFile, ProcessesWritingAtOnceLoseNoChange) {
    constexpr int kProcesses = 8, kValues = 10;
    {
        // This store is gone before the children start, so each child begins from what the file
        // holds.
        winseam::RegistryInFile store(Path());
        ASSERT_EQ(SetDwordAt(u"K", u"keep", 1), ERROR_SUCCESS);
        ASSERT_EQ(SetDwordAt(u"K", u"drop", 1), ERROR_SUCCESS);
    }
    auto name = [](int process, int value) {
        return "p" + std::to_string(process) + "v" + std::to_string(value);
    };
    // The children read, change and replace the same file at once. If two of them started from the
    // same text, the later replacement would drop the other's value.
    const std::vector<int> statuses = RunInChildren(kProcesses, [&](int process) {
        winseam::RegistryInFile store(Path());
        for (int v = 0; v < kValues; ++v) {
            const std::string text = name(process, v);
            const std::u16string wide(text.begin(), text.end());
            if (SetDwordAt(u"K", wide.c_str(), static_cast<DWORD>(v)) != ERROR_SUCCESS) return 1;
        }
        if (process != 0) return 0;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, u"K", 0, KEY_WRITE, &key) != ERROR_SUCCESS) return 2;
        // The value is found in the child's own tree, loaded from the file. The delete has to hold
        // against the other writers, which may still have drop in their trees while they save.
        const LONG deleted = RegDeleteValueW(key, u"drop");
        RegCloseKey(key);
        return deleted == ERROR_SUCCESS ? 0 : 3;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));
    std::vector<std::string> expected{"keep"};
    // 8 times 10 values and keep make 81 names; drop must be missing.
    for (int p = 0; p < kProcesses; ++p)
        for (int v = 0; v < kValues; ++v)
            expected.push_back(name(p, v));
    std::vector<std::string> names = NamesInFile(Path());
    // Which process wrote first varies from run to run.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// How the settings file reaches its target through links.
struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links; // name below the folder, target
    std::string target;                                     // the file behind them
    bool targetExists = true;
};

TEST_F(RegistryFile, AFileBehindALinkIsReplacedInItsTargetsFolderAndTheLinkStays) {
    namespace fs = std::filesystem;
    const std::string elsewhere = m_dir.PathOf("elsewhere");
    // The relative target is read from the link's folder, config/ovrascope, so two levels up is
    // the private folder that also holds elsewhere.
    const LinkCase cases[] = {
        {"an absolute link", {{"registry", elsewhere + "/settings"}}, elsewhere + "/settings"},
        {"a relative link", {{"registry", "../../elsewhere/settings"}}, elsewhere + "/settings"},
        {"a chain of links",
         {{"registry", "second"}, {"second", elsewhere + "/settings"}},
         elsewhere + "/settings"},
        {"a link to a file not made yet",
         {{"registry", elsewhere + "/settings"}},
         elsewhere + "/settings",
         false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFolder();
        fs::create_directories(elsewhere);
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target, Folder() + "/" + link);
        if (c.targetExists) {
            ASSERT_TRUE(WriteText(c.target, SettingsWith("value \"old\" 4 01000000\n")));
            // Differs from the 0600 of a new file, so the check below can tell a kept mode from a
            // fresh one.
            ASSERT_EQ(chmod(c.target.c_str(), 0640), 0);
        }
        {
            winseam::RegistryInFile store(Path());
            EXPECT_EQ(SetDwordAt(u"K", u"new", 2), ERROR_SUCCESS);
        }
        for (const auto& [link, target] : c.links) {
            // Had the save put a plain file over the link, read_symlink would fail, and with ec
            // that gives an empty target and a failed check instead of an exception.
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink(Folder() + "/" + link, ec).string(), target) << link;
        }
        const std::vector<std::string> names = c.targetExists
                                                   ? std::vector<std::string>{"old", "new"}
                                                   : std::vector<std::string>{"new"};
        // Read by the target's own path, past the links.
        EXPECT_EQ(NamesInFile(c.target), names);
        struct stat st {};
        ASSERT_EQ(stat(c.target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.targetExists ? 0640u : 0600u);
        std::vector<std::string> besideTarget;
        for (const auto& entry : fs::directory_iterator(elsewhere))
            besideTarget.push_back(entry.path().filename().string());
        std::sort(besideTarget.begin(), besideTarget.end());
        // The lock stands beside the target and not beside the link, so writers that come by
        // different links meet at one lock.
        EXPECT_EQ(besideTarget, (std::vector<std::string>{"settings", "settings.lock"}));
        std::error_code ec;
        fs::remove_all(m_dir.PathOf("config"), ec);
        fs::remove_all(elsewhere, ec);
    }
}

TEST_F(RegistryFile, AnExistingFileKeepsItsModeAndOwner) {
    MakeFolder();
    ASSERT_TRUE(WriteText(Path(), SettingsWith("")));
    // An odd mode that neither a usual umask nor the 0600 of a new file would give.
    ASSERT_EQ(chmod(Path().c_str(), 0604), 0);
    struct stat before {};
    if (geteuid() == 0) {
        // Giving a file away takes root; otherwise the ids compared below are those the file was
        // made with.
        ASSERT_EQ(chown(Path().c_str(), 4321, 4322), 0); // owned by another user
    }
    ASSERT_EQ(stat(Path().c_str(), &before), 0);
    {
        winseam::RegistryInFile store(Path());
        ASSERT_EQ(SetDwordAt(u"K", u"v", 1), ERROR_SUCCESS);
    }
    struct stat after {};
    ASSERT_EQ(stat(Path().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino); // replaced, not written in place
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(NamesInFile(Path()), std::vector<std::string>{"v"});
}

TEST(RegistryText, DamagedLinesAreFoundWhereverTheyAre) {
    // Each text has to be refused. In the lines without a note, x is no type number, a single 0 is
    // half a byte, and v and V are one name set twice.
    const char* texts[] = {
        "",
        "not a registry\n",
        "OVRASCOPE registry 1\nvalue \"v\" 1 00\n",        // a value before any key
        "OVRASCOPE registry 1\nkey \"HKEY_NOWHERE\"\n",    // unknown root
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\" \"\"\n", // empty key name
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\"\nvalue \"v\" x 00\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\"\nvalue \"v\" 1 0\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\"\nvalue \"v\" 1 00\nvalue \"V\" 1 00\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\" \"a\\q\"\n", // unknown escape
        // Names that are not UTF-8: a cut sequence, an overlong form, a surrogate.
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\" \"\xC3\"\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\" \"\xC0\x80\"\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\" \"\xED\xA0\x80\"\n",
        // Types that are not plain decimal numbers below 2^32.
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\"\nvalue \"v\" +1 00\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\"\nvalue \"v\" -0 00\n",
        "OVRASCOPE registry 1\nkey \"HKEY_USERS\"\nvalue \"v\" 4294967296 00\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        winimpl::RegTree tree;
        std::string error;
        EXPECT_FALSE(winimpl::ParseTree(text, tree, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(RegistryText, WhatLoadsIsSavedInOneFormThatLoadsToTheSameText) {
    const std::string header = "OVRASCOPE registry 1\n";
    const std::pair<std::string, std::string> cases[] = {
        {header, header},
        {header + "key \"HKEY_USERS\"\r\nvalue \"\" 1 -\r\n",
         header + "key \"HKEY_USERS\"\nvalue \"\" 1 -\n"},
        {header + "key \"HKEY_USERS\" \"\\u0041\\u00e9\\ud83d\\ude00\\u0007\"",
         header + "key \"HKEY_USERS\"\nkey \"HKEY_USERS\" \"A\xC3\xA9\xF0\x9F\x98\x80\\u0007\"\n"},
        {header + "key \"HKEY_USERS\" \"b\"\nkey \"HKEY_USERS\" \"a\"\nvalue \"x\" 007 ff\n"
                  "key \"HKEY_USERS\" \"B\"\nvalue \"y\" 4294967295 00\n",
         header + "key \"HKEY_USERS\"\nkey \"HKEY_USERS\" \"a\"\nvalue \"x\" 7 ff\n"
                  "key \"HKEY_USERS\" \"b\"\nvalue \"y\" 4294967295 00\n"},
        {header + "key \"HKEY_CURRENT_USER\"\nvalue \"a\\\\\\\"\" 3 00\nkey \"HKEY_USERS\"\n",
         header + "key \"HKEY_CURRENT_USER\"\nvalue \"a\\\\\\\"\" 3 00\n"},
    };
    // Saving lists keys by name, joins b and B under the first spelling and writes the root's line
    // above its keys; a root that holds nothing is dropped, as the last pair shows.
    for (const auto& [text, saved] : cases) {
        SCOPED_TRACE(text);
        winimpl::RegTree tree, again;
        std::string error;
        ASSERT_TRUE(winimpl::ParseTree(text, tree, error)) << error;
        EXPECT_EQ(winimpl::SerializeTree(tree), saved);
        ASSERT_TRUE(winimpl::ParseTree(saved, again, error)) << error;
        // Loading the saved form and saving it again must change nothing, or each save would alter
        // the file.
        EXPECT_EQ(winimpl::SerializeTree(again), saved);
    }
}

TEST(RegistryText, TheSettingsFileIsInTheConfigFolderOfTheFirstHomeThereIs) {
    struct Case {
        const char* configHome;
        const char* home;
        std::string userHome;
        std::string path;
        // How often the user's entry may be asked for: 1 where neither variable gives a usable
        // folder, otherwise 0.
        int userAsked;
    };
    // The config folder counts only as an absolute path; when it is relative or empty, .config
    // below home is taken, and an empty home gives way to the user's entry.
    const Case cases[] = {
        {"/x/config", "/home/u", "/u", "/x/config/ovrascope/registry", 0},
        {"relative/config", "/home/u", "/u", "/home/u/.config/ovrascope/registry", 0},
        {nullptr, "", "/var/u", "/var/u/.config/ovrascope/registry", 1},
        {"", nullptr, "/var/u", "/var/u/.config/ovrascope/registry", 1},
        {nullptr, nullptr, "", "", 1}, // no home folder at all
        {"relative", "", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int asked = 0;
        EXPECT_EQ(winimpl::SettingsPath(c.configHome, c.home,
                                        [&] {
                                            ++asked;
                                            return c.userHome;
                                        }),
                  c.path);
        EXPECT_EQ(asked, c.userAsked);
    }
}

TEST(RegistryStore, WithoutAHomeFolderTheSettingsStayInMemory) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become a user without an entry";
    // Moves up until an id has no user entry, so that the child finds no home folder that way
    // either.
    uid_t unlisted = 54321;
    while (getpwuid(unlisted))
        ++unlisted;
    // Where a fallback to /tmp would put the file. It may exist already, so the test compares
    // before and after instead of expecting it absent.
    const std::string shared = "/tmp/.config/ovrascope/registry";
    const bool there = std::filesystem::exists(shared);
    const std::vector<int> status = RunInChildren(1, [&](int) {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        if (setgid(unlisted) != 0 || setuid(unlisted) != 0) return 1;
        if (!winseam::DefaultRegistryPath().empty()) return 2;
        winseam::DebugCapture trace;
        // An empty path is resolved at the first registry call, inside SetDwordAt, when the
        // capture is already active.
        winseam::RegistryInFile store(""); // the default store
        if (SetDwordAt(u"K", u"v", 5) != ERROR_SUCCESS || DwordAt(u"K", u"v") != 5) return 3;
        return trace.Text().find("no home folder") == std::string::npos ? 4 : 0;
    });
    EXPECT_EQ(status, std::vector<int>{0});
    EXPECT_EQ(std::filesystem::exists(shared), there);
}

TEST(RegistryText, TheDefaultFileFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may make the pointer from getenv invalid; afterwards saved tells just
    // whether the variable was set.
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(winseam::DefaultRegistryPath(), "/somewhere/config/ovrascope/registry");
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    // Without HOME the path would come from the user's entry, which this test does not look up.
    if (home && *home) {
        EXPECT_EQ(winseam::DefaultRegistryPath(),
                  std::string(home) + "/.config/ovrascope/registry");
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow; a
    // variable that was unset is removed, not set to empty.
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
