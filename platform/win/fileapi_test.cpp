#include "windows.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Wide = std::u16string;

// A fresh directory per test, removed afterwards; paths inside it are built
// both as UTF-8 (to check with the C++ library) and as UTF-16 (for the calls).
class FileApi : public testing::Test {
protected:
    // The directory is ASCII, so widening it unit by unit is exact.
    Wide WidePath(const Wide& name) const {
        Wide path(m_dir.begin(), m_dir.end());
        return path + u"/" + name;
    }
    std::string NarrowPath(const std::string& name) const { return m_dir + "/" + name; }
    void WriteFile(const std::string& name, const std::string& content) const {
        temp.WriteFile(name, content);
    }
    bool Empty() const { return temp.IsEmpty(); }

    TempDir temp;
    const std::string m_dir = temp.Path().string();
};

HANDLE Create(const Wide& path, DWORD disposition = CREATE_ALWAYS, DWORD access = GENERIC_WRITE,
              DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileW(path.c_str(), access, 0, nullptr, disposition, attributes, nullptr);
}

TEST_F(FileApi, CreateAlwaysCreatesOrEmptiesUnderTheUtf8Name) {
    HANDLE h = Create(WidePath(u"m\u00e4ss.txt"));
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CloseHandle(h), TRUE);
    EXPECT_EQ(fs::file_size(NarrowPath("m\xC3\xA4ss.txt")), 0u);

    WriteFile("old.txt", "content");
    h = Create(WidePath(u"old.txt"));
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(fs::file_size(NarrowPath("old.txt")), 0u);
    EXPECT_EQ(CloseHandle(h), TRUE);
}

TEST_F(FileApi, CreateNewLeavesAnExistingFileAlone) {
    WriteFile("old.txt", "content");
    EXPECT_EQ(Create(WidePath(u"old.txt"), CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(fs::file_size(NarrowPath("old.txt")), 7u);

    HANDLE h = Create(WidePath(u"new.txt"), CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs::exists(NarrowPath("new.txt")));
    EXPECT_EQ(CloseHandle(h), TRUE);
}

TEST_F(FileApi, UnsupportedOrImpossibleCreationsFailAndCreateNothing) {
    ASSERT_EQ(mkfifo(NarrowPath("fifo").c_str(), 0600), 0);
    const Wide ok = WidePath(u"f.txt");
    const struct {
        const char* what;
        HANDLE handle;
    } cases[] = {
        {"read access", Create(ok, CREATE_ALWAYS, 0x80000000)},
        {"open existing", Create(ok, 3)},
        {"other attributes", Create(ok, CREATE_ALWAYS, GENERIC_WRITE, 0x2)},
        {"null path", CreateFileW(nullptr, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)},
        {"empty path", Create(u"")},
        {"lone surrogate", Create(WidePath(Wide{u'a', 0xD800}))},
        {"missing directory", Create(WidePath(u"missing/f.txt"))},
        {"directory", Create(Wide(m_dir.begin(), m_dir.end()))},
        {"fifo without reader", Create(WidePath(u"fifo"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.handle, INVALID_HANDLE_VALUE) << c.what;
    fs::remove(NarrowPath("fifo"));
    EXPECT_TRUE(Empty());
}

TEST_F(FileApi, CloseHandleOnlyClosesOpenHandles) {
    HANDLE h = Create(WidePath(u"f.txt"));
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CloseHandle(h), TRUE);
    EXPECT_EQ(CloseHandle(h), FALSE);
    EXPECT_EQ(CloseHandle(INVALID_HANDLE_VALUE), FALSE);
    EXPECT_EQ(CloseHandle(nullptr), FALSE);
}

TEST_F(FileApi, DeleteFileRemovesFilesOnly) {
    WriteFile("\xC3\xA4.txt", "x");
    EXPECT_EQ(DeleteFileW(WidePath(u"\u00e4.txt").c_str()), TRUE);
    EXPECT_FALSE(fs::exists(NarrowPath("\xC3\xA4.txt")));
    EXPECT_EQ(DeleteFileW(WidePath(u"\u00e4.txt").c_str()), FALSE);
    fs::create_directory(NarrowPath("sub"));
    EXPECT_EQ(DeleteFileW(WidePath(u"sub").c_str()), FALSE);
    EXPECT_TRUE(fs::exists(NarrowPath("sub")));
    EXPECT_EQ(DeleteFileW(nullptr), FALSE);
}

TEST_F(FileApi, ShortPathOfAnExistingPathIsThePathItself) {
    WriteFile("\xC3\xA4.txt", "x");
    const Wide path = WidePath(u"\u00e4.txt");
    const DWORD length = static_cast<DWORD>(path.size());
    WCHAR buffer[600];

    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetShortPathNameW(path.c_str(), buffer, 600), length);
    EXPECT_EQ(Wide(buffer), path);

    // Too small by one: the size needed comes back and nothing is written.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetShortPathNameW(path.c_str(), buffer, length), length + 1);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(GetShortPathNameW(path.c_str(), nullptr, 0), length + 1);
    EXPECT_EQ(GetShortPathNameW(path.c_str(), buffer, length + 1), length);
    EXPECT_EQ(Wide(buffer), path);

    // In place, and for a directory.
    Wide inPlace = path;
    EXPECT_EQ(GetShortPathNameW(inPlace.c_str(), inPlace.data(), length + 1), length);
    EXPECT_EQ(inPlace, path);
    const Wide dir(m_dir.begin(), m_dir.end());
    EXPECT_EQ(GetShortPathNameW(dir.c_str(), buffer, 600), dir.size());
}

TEST_F(FileApi, ShortPathOfAMissingOrUnnamablePathFails) {
    WCHAR buffer[600] = {u'#'};
    EXPECT_EQ(GetShortPathNameW(WidePath(u"missing\u00e4").c_str(), buffer, 600), 0u);
    EXPECT_EQ(GetShortPathNameW(WidePath(Wide{0xDC00}).c_str(), buffer, 600), 0u);
    EXPECT_EQ(GetShortPathNameW(u"", buffer, 600), 0u);
    EXPECT_EQ(GetShortPathNameW(nullptr, buffer, 600), 0u);
    EXPECT_EQ(buffer[0], u'#');
}

} // namespace
