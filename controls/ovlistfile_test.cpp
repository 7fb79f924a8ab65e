/*
 * Checks OvListFile and the temporary folder functions against the real file system, each test in
 * a directory of its own. The file tests look at both results of a commit: what stands under the
 * path, and whether a temporary file is left beside it. Failures are provoked by missing folders,
 * a folder removed midway and a file size limit. The last two tests change environment variables
 * to steer where the temporary folder is.
 */
#include "ovlistfile.h"

#include "scopedenv.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Only the permission bits, without the file type; 0 when the path cannot be examined, which
// matches none of the modes expected below.
mode_t ModeOf(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

TEST(ListFile, AFileCommittedHoldsEveryByteAndNoTemporaryFileStays) {
    TempDir dir;
    const std::string path = dir.PathOf("list.csv");
    OvListFile file;
    ASSERT_TRUE(file.Create(path, false));
    const std::string line(1000, 'x');
    std::string expected;
    // Each line is 1002 bytes, so the 66th brings the held bytes to 66132, past the 65536 of a
    // block. 198 lines go out in three flushes and Commit writes the last two.
    for (int i = 0; i < 200; ++i) { // more than one block
        file.Write(line + "\r\n");
        expected += line + "\r\n";
    }
    EXPECT_FALSE(fs::exists(path)); // nothing under the name before the commit
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadText(path), expected);
    // One entry means that only list.csv is there; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ListFile, AFileNotCommittedLeavesWhatWasThereAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("list.csv", "old");
    {
        // The inner scope ends the object without a Commit, so its destructor has to clean up
        // before the checks.
        OvListFile file;
        ASSERT_TRUE(file.Create(path, false));
        file.Write("new");
    }
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ListFile, AFileThatCannotBeMadeIsRefused) {
    TempDir dir;
    // No name at all, a folder that does not exist, and a path whose last part is empty.
    const std::string cases[] = {"", dir.PathOf("missing/list.csv"), dir.PathOf("") + "/"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        OvListFile file;
        EXPECT_FALSE(file.Create(path, false));
        // Without an open descriptor Flush returns false, so Commit fails too and does not try the
        // rename.
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_TRUE(dir.IsEmpty());
}

TEST(ListFile, ACommitThatCannotRenameFailsAndLeavesNothing) {
    TempDir dir;
    const std::string gone = dir.PathOf("sub");
    fs::create_directory(gone);
    OvListFile file;
    ASSERT_TRUE(file.Create(gone + "/list.csv", false));
    file.Write("x");
    // The open descriptor still takes the byte after its folder is gone, so it is the rename that
    // fails.
    fs::remove_all(gone); // the folder goes before the file is in place
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(dir.IsEmpty());
}

// A file size limit makes the writes fail part way, as a full disk does.
TEST(ListFile, AWriteThatFailsFailsTheCommitAndLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.WriteFile("list.csv", "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, write returns an error that the
    // file class can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Starts as true so that a refused Create also fails the test instead of passing as a failed
    // commit.
    bool committed = true;
    {
        OvListFile file;
        if (file.Create(path, false)) {
            // More than a block, so Write flushes at once and meets the 4096-byte limit; Commit
            // must still report that earlier failure.
            file.Write(std::string(200000, 'x'));
            committed = file.Commit();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks and later tests.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ListFile, AnOwnersFileIsReadableByItsOwnerAloneAndAReplacedFileKeepsItsMode) {
    TempDir dir;
    const std::string owners = dir.PathOf("own.csv");
    OvListFile file;
    ASSERT_TRUE(file.Create(owners, true));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ModeOf(owners), 0600u);

    const std::string shared = dir.WriteFile("shared.csv", "old");
    ::chmod(shared.c_str(), 0640);
    OvListFile again;
    // Not asked for an owner's file, so Create copies the 0640 from the file it will replace.
    ASSERT_TRUE(again.Create(shared, false));
    ASSERT_TRUE(again.Commit());
    EXPECT_EQ(ModeOf(shared), 0640u);
}

TEST(ListFile, TheTemporaryFolderIsTmpThenTempThenTmpdirThenSlashTmp) {
    const struct {
        const char* tmp;
        const char* temp;
        const char* tmpdir;
        const char* folder;
    } cases[] = {
        {"/a", "/b", "/c", "/a"},       {nullptr, "/b", "/c", "/b"},
        {nullptr, nullptr, "/c", "/c"}, {nullptr, nullptr, nullptr, "/tmp"},
        {"", "/b", nullptr, "/b"}, // an empty value counts as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ScopedEnvironment env;
        env.Set("TMP", c.tmp);
        env.Set("TEMP", c.temp);
        env.Set("TMPDIR", c.tmpdir);
        EXPECT_EQ(TemporaryFolder(), c.folder);
    }
}

TEST(ListFile, APrivateFolderIsNewEachTimeAndItsOwnersAlone) {
    TempDir dir;
    ScopedEnvironment env;
    // TMP is looked at first, so the other two variables cannot lead the folders elsewhere.
    env.Set("TMP", dir.PathOf("").c_str());
    const std::string a = MakePrivateFolder("Rovaplankit-");
    const std::string b = MakePrivateFolder("Rovaplankit-");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), dir.Path());
    EXPECT_EQ(fs::path(a).filename().string().rfind("Rovaplankit-", 0), 0u);
    EXPECT_EQ(ModeOf(a), 0700u);
    // mkdtemp does not create missing parent folders, so this one fails and gives the empty
    // string.
    env.Set("TMP", dir.PathOf("missing").c_str());
    EXPECT_EQ(MakePrivateFolder("Rovaplankit-"), "");
}

} // namespace
