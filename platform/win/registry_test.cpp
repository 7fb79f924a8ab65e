#include "regstore.h"
#include "windows.h"
#include "winseam.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tempdir.h"

namespace {

// Every test starts with an empty registry in memory.
class Registry : public testing::Test {
protected:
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
    static LONG SetString(HKEY key, const char16_t* name, const std::u16string& text) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * 2));
    }
    static LONG SetDword(HKEY key, const char16_t* name, DWORD value) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }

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
    EXPECT_EQ(nameSize, 16u);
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
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);

    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"BIN", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 3u);
    BYTE out[3] = {};
    size = 2;
    EXPECT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, out, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(RegQueryValueExW(key, u"bin", nullptr, &type, out, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(Registry, EachOperationNeedsItsAccessRight) {
    HKEY writable = Create(HKEY_CURRENT_USER, u"A\\B");
    ASSERT_EQ(SetDword(writable, u"n", 5), ERROR_SUCCESS);
    RegCloseKey(writable);

    HKEY reader = Open(HKEY_CURRENT_USER, u"A", KEY_READ);
    EXPECT_EQ(SetDword(reader, u"n", 6), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(reader, u"n"), ERROR_ACCESS_DENIED);
    HKEY created = nullptr;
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
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(key, u"v", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x12345)), ERROR_INVALID_HANDLE);
    // Closing a predefined root leaves it usable.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, u"v", 1), ERROR_SUCCESS);
}

TEST_F(Registry, PathsWithEmptyNamesAreRefused) {
    HKEY key = nullptr;
    for (const char16_t* path : {u"\\A", u"A\\\\B", u"A\\B\\\\"}) {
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
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Top\\Middle\\Leaf"));
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top\\Middle"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top\\Middle\\Leaf"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"top\\middle"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Top"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED); // the root itself
    DWORD subkeys = 9;
    ASSERT_EQ(RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subkeys, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 0u);
}

TEST_F(Registry, HandlesOfADeletedKeyReportItDeleted) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Gone");
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Gone"), ERROR_SUCCESS);
    WCHAR name[8];
    DWORD nameSize = 8;
    EXPECT_EQ(RegEnumKeyW(key, 0, name, 8), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(SetDword(key, u"v", 1), ERROR_KEY_DELETED);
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
    EXPECT_EQ(longestKey, 5u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(longestName, 19u);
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
    EXPECT_EQ(RegEnumValueW(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA); // values keep the order in which they were set
    RegCloseKey(key);
}

TEST_F(Registry, OnlyThisMachineCanBeConnected) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::u16string own(u"\\\\");
    for (const char* p = host; *p; ++p)
        own += static_cast<char16_t>(*p);
    for (const char16_t* machine : {static_cast<const char16_t*>(nullptr), u"", own.c_str()}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegConnectRegistryW(machine, HKEY_CURRENT_USER, &key), ERROR_SUCCESS);
        EXPECT_NE(key, HKEY_CURRENT_USER);
        EXPECT_EQ(SetDword(key, u"v", 1), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    HKEY key = nullptr;
    EXPECT_EQ(RegConnectRegistryW(u"\\\\fileserver.example", HKEY_LOCAL_MACHINE, &key),
              ERROR_BAD_NETPATH);
    EXPECT_EQ(RegConnectRegistryW(nullptr, reinterpret_cast<HKEY>(0x4444), &key),
              ERROR_INVALID_HANDLE);
}

TEST_F(Registry, EveryStoreInMemoryStartsEmpty) {
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Left\\Over"));
    {
        winseam::RegistryInMemory fresh;
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Left", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
    }
}

// The store kept in a file of a private folder.
class RegistryFile : public testing::Test {
protected:
    std::string Path() const { return m_dir.PathOf("config/ovrascope/registry"); }
    TempDir m_dir;
};

TEST_F(RegistryFile, ValuesSurviveAFreshStartAndNoTemporaryFileRemains) {
    const BYTE odd[] = {0x00, 0x22, 0x5C, 0x0A, 0xFF};
    {
        winseam::RegistryInFile store(Path());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Soft\\Na\u00efve \"q\"", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, u"bytes\n\\", 0, REG_BINARY, odd, 5), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, u"empty", 0, 77, nullptr, 0), ERROR_SUCCESS);
        RegCloseKey(key);
        RegCloseKey(HKEY_LOCAL_MACHINE);
        HKEY lonely = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Empty", 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &lonely, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(lonely);
    }
    struct stat st {};
    ASSERT_EQ(stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.PathOf("config/ovrascope")))
        entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1u);

    winseam::RegistryInFile again(Path());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"soft\\NA\u00cfVE \"Q\"", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    BYTE out[5] = {};
    DWORD type = 0, size = 5;
    ASSERT_EQ(RegQueryValueExW(key, u"bytes\n\\", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::string(out, out + 5), std::string(odd, odd + 5));
    ASSERT_EQ(RegQueryValueExW(key, u"empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, 77u);
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"empty", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryFile, ADamagedFileGivesAnEmptyStoreAndIsKeptAside) {
    std::filesystem::create_directories(m_dir.PathOf("config/ovrascope"));
    const std::string damaged = "OVRASCOPE registry 1\nkey \"HKEY_CURRENT_USER\" \"A\nvalue";
    ASSERT_TRUE(WriteText(Path(), damaged));
    winseam::DebugCapture trace;
    winseam::RegistryInFile store(Path());
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(trace.Text().find("damaged (line 2)"), std::string::npos);
    EXPECT_EQ(ReadText(Path() + ".damaged"), damaged);
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST(RegistryText, DamagedLinesAreFoundWhereverTheyAre) {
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
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        winimpl::RegTree tree;
        std::string error;
        EXPECT_FALSE(winimpl::ParseTree(text, tree, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(RegistryText, TheDefaultFileFollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(winseam::DefaultRegistryPath(), "/somewhere/config/ovrascope/registry");
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(winseam::DefaultRegistryPath(),
                  std::string(home) + "/.config/ovrascope/registry");
    }
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
