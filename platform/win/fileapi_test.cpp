/*
 * Tests creating, deleting, searching and short paths on real files, and the splitting of paths on
 * plain strings. The FileApi fixture supplies a temporary directory; tests pass UTF-16 paths to
 * the calls and check the outcome through std::filesystem with the UTF-8 form of the same name.
 * Create and Found wrap the calls so that a test states just what differs from the normal case.
 */
#include "windows.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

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
    // Lets a test prove that refused calls left nothing behind on the disk.
    bool Empty() const { return temp.IsEmpty(); }

    // Must stay declared before m_dir: members are initialised in this order, and m_dir reads the
    // path from temp.
    TempDir temp;
    const std::string m_dir = temp.Path().string();
};

// The defaults are the combination that CreateFileW supports, so a test can spoil one argument at
// a time and know which one caused the failure.
HANDLE Create(const Wide& path, DWORD disposition = CREATE_ALWAYS, DWORD access = GENERIC_WRITE,
              DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileW(path.c_str(), access, 0, nullptr, disposition, attributes, nullptr);
}

TEST_F(FileApi, CreateAlwaysCreatesOrEmptiesUnderTheUtf8Name) {
    HANDLE h = Create(WidePath(u"m\u00e4ss.txt"));
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CloseHandle(h), TRUE);
    // The letter is one UTF-16 unit but the two bytes C3 A4 in UTF-8. file_size throws when the
    // file is missing, so this line checks the name as well as the size.
    EXPECT_EQ(fs::file_size(NarrowPath("m\xC3\xA4ss.txt")), 0u);

    WriteFile("old.txt", "content");
    h = Create(WidePath(u"old.txt"));
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Checked while the handle is still open: the old content goes at the opening, not at the
    // close.
    EXPECT_EQ(fs::file_size(NarrowPath("old.txt")), 0u);
    EXPECT_EQ(CloseHandle(h), TRUE);
}

TEST_F(FileApi, CreateNewLeavesAnExistingFileAlone) {
    WriteFile("old.txt", "content");
    EXPECT_EQ(Create(WidePath(u"old.txt"), CREATE_NEW), INVALID_HANDLE_VALUE);
    // Seven bytes is the length of "content", so the refused call did not truncate the file.
    EXPECT_EQ(fs::file_size(NarrowPath("old.txt")), 7u);

    HANDLE h = Create(WidePath(u"new.txt"), CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs::exists(NarrowPath("new.txt")));
    EXPECT_EQ(CloseHandle(h), TRUE);
}

TEST_F(FileApi, UnsupportedOrImpossibleCreationsFailAndCreateNothing) {
    // Nobody reads from this FIFO. An open that waited for a reader would hang the test instead of
    // failing it.
    ASSERT_EQ(mkfifo(NarrowPath("fifo").c_str(), 0600), 0);
    // A valid path shared by the cases that spoil another argument; if one of them created the
    // file, the Empty check at the end would find it.
    const Wide ok = WidePath(u"f.txt");
    // The calls run while the array is being built, so all of them are done before the loop looks
    // at the first result.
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
    // The FIFO is the test's own and has to go first, so that anything left would come from a call
    // that should have failed.
    fs::remove(NarrowPath("fifo"));
    EXPECT_TRUE(Empty());
}

TEST_F(FileApi, CloseHandleOnlyClosesOpenHandles) {
    HANDLE h = Create(WidePath(u"f.txt"));
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CloseHandle(h), TRUE);
    // No other handle is opened in between, so the old value cannot have been given out again.
    EXPECT_EQ(CloseHandle(h), FALSE);
    EXPECT_EQ(CloseHandle(INVALID_HANDLE_VALUE), FALSE);
    EXPECT_EQ(CloseHandle(nullptr), FALSE);
}

TEST_F(FileApi, DeleteFileRemovesFilesOnly) {
    WriteFile("\xC3\xA4.txt", "x");
    EXPECT_EQ(DeleteFileW(WidePath(u"\u00e4.txt").c_str()), TRUE);
    EXPECT_FALSE(fs::exists(NarrowPath("\xC3\xA4.txt")));
    // The same call fails the second time because the name is gone.
    EXPECT_EQ(DeleteFileW(WidePath(u"\u00e4.txt").c_str()), FALSE);
    fs::create_directory(NarrowPath("sub"));
    // The folder is empty, so the refusal is due to its being a folder and not to its content.
    EXPECT_EQ(DeleteFileW(WidePath(u"sub").c_str()), FALSE);
    EXPECT_TRUE(fs::exists(NarrowPath("sub")));
    EXPECT_EQ(DeleteFileW(nullptr), FALSE);
}

TEST_F(FileApi, ShortPathOfAnExistingPathIsThePathItself) {
    WriteFile("\xC3\xA4.txt", "x");
    const Wide path = WidePath(u"\u00e4.txt");
    const DWORD length = static_cast<DWORD>(path.size());
    WCHAR buffer[600];

    // The filler makes any write visible. It is renewed before the calls that must leave the
    // buffer alone, as the successful call above has overwritten it.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetShortPathNameW(path.c_str(), buffer, 600), length);
    EXPECT_EQ(Wide(buffer), path);

    // Too small by one: the size needed comes back and nothing is written.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetShortPathNameW(path.c_str(), buffer, length), length + 1);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(GetShortPathNameW(path.c_str(), nullptr, 0), length + 1);
    // length + 1 is the smallest size that works, as the terminator needs a place too.
    EXPECT_EQ(GetShortPathNameW(path.c_str(), buffer, length + 1), length);
    EXPECT_EQ(Wide(buffer), path);

    // In place, and for a directory.
    Wide inPlace = path;
    // Source and target are the same memory here. The size length + 1 includes the terminator that
    // the string keeps behind its last unit.
    EXPECT_EQ(GetShortPathNameW(inPlace.c_str(), inPlace.data(), length + 1), length);
    EXPECT_EQ(inPlace, path);
    const Wide dir(m_dir.begin(), m_dir.end());
    EXPECT_EQ(GetShortPathNameW(dir.c_str(), buffer, 600), dir.size());
}

TEST_F(FileApi, ShortPathOfAMissingOrUnnamablePathFails) {
    WCHAR buffer[600] = {u'#'};
    // This name converts well and fails because no such file exists; the lone surrogate on the
    // next line already fails in the conversion to UTF-8.
    EXPECT_EQ(GetShortPathNameW(WidePath(u"missing\u00e4").c_str(), buffer, 600), 0u);
    EXPECT_EQ(GetShortPathNameW(WidePath(Wide{0xDC00}).c_str(), buffer, 600), 0u);
    EXPECT_EQ(GetShortPathNameW(u"", buffer, 600), 0u);
    EXPECT_EQ(GetShortPathNameW(nullptr, buffer, 600), 0u);
    // None of the four failures may have touched the buffer.
    EXPECT_EQ(buffer[0], u'#');
}

} // namespace

namespace {

// Runs a complete search and returns the names in sorted order, since a directory is read in no
// fixed order. firstError is written when the search cannot start and is otherwise left as it was.
std::vector<std::string> Found(const Wide& pattern, DWORD* firstError = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        if (firstError) *firstError = GetLastError();
        return names;
    }
    // FindFirstFileW has already delivered the first name, so the body runs before FindNextFileW
    // is asked for another.
    do {
        std::string name;
        for (const WCHAR* p = data.cFileName; *p; ++p)
            name += static_cast<char>(*p); // the test names are ASCII
        names.push_back(name);
    } while (FindNextFileW(search, &data));
    // Shows that the loop ended because the names ran out and not through an error. It has to come
    // before FindClose, which might set the last error itself.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    // Sorts by character code, so capitals come before small letters: tool_ENG, tool_dir,
    // tool_fra.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileApi, SearchesMatchWildcardsWithoutRegardToCase) {
    WriteFile("tool_ENG.dll", "");
    WriteFile("tool_fra.DLL", "");
    WriteFile("tool.dll", "");
    WriteFile("other.txt", "");
    fs::create_directory(NarrowPath("tool_dir.dll"));
    // tool.dll is left out because it lacks the underscore, while the folder tool_dir.dll counts
    // like a file.
    EXPECT_EQ(Found(WidePath(u"tool_*.dll")),
              (std::vector<std::string>{"tool_ENG.dll", "tool_dir.dll", "tool_fra.DLL"}));
    // Each question mark takes exactly one character: ENG, dir and fra all have three.
    EXPECT_EQ(Found(WidePath(u"TOOL_???.dll")),
              (std::vector<std::string>{"tool_ENG.dll", "tool_dir.dll", "tool_fra.DLL"}));
    // Four files and one folder.
    EXPECT_EQ(Found(WidePath(u"*")).size(), 5u); // no "." and ".."
    DWORD error = 0;
    // An existing folder without a match and a missing folder must give different errors, so both
    // are tried.
    EXPECT_TRUE(Found(WidePath(u"*.exe"), &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(Found(u"/no/such/folder/*", &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// Needs no files and hence no fixture. The folder part keeps its last slash and the extension its
// dot. Just the last dot splits, so archive.tar.gz gives archive.tar and .gz, and a dot before the
// last slash, as in dir.d/noext, starts no extension.
TEST(PathSplit, DriveFolderNameAndExtension) {
    const struct {
        const char16_t* path;
        const char16_t *drive, *dir, *name, *ext;
    } cases[] = {
        {u"C:\\Prog\\tool.dll", u"C:", u"\\Prog\\", u"tool", u".dll"},
        {u"/usr/lib/ovrascope/RovaPlankitV10.so", u"", u"/usr/lib/ovrascope/", u"RovaPlankitV10",
         u".so"},
        {u"archive.tar.gz", u"", u"", u"archive.tar", u".gz"},
        {u"dir.d/noext", u"", u"dir.d/", u"noext", u""},
        {u"", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        // Names the path in a failure message. Narrowing unit by unit is exact because these paths
        // are ASCII.
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
        ASSERT_EQ(_wsplitpath_s(c.path, drive, _MAX_DRIVE, dir, _MAX_DIR, name, _MAX_FNAME, ext,
                                _MAX_EXT),
                  0);
        EXPECT_EQ(Wide(drive), c.drive);
        EXPECT_EQ(Wide(dir), c.dir);
        EXPECT_EQ(Wide(name), c.name);
        EXPECT_EQ(Wide(ext), c.ext);
    }
    char name[4] = "old", ext[8] = "old";
    // "longname" needs 9 chars with its terminator but name holds 4. The error empties ext as
    // well, although ".txt" would have fitted, so no partial result remains. A null buffer of size
    // 0 leaves that part out.
    EXPECT_EQ(_splitpath_s("longname.txt", nullptr, 0, nullptr, 0, name, 4, ext, 8), ERANGE);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(ext[0], 0);
    EXPECT_EQ(_splitpath_s(nullptr, nullptr, 0, nullptr, 0, name, 4, ext, 8), EINVAL);
}

} // namespace
