#include "ovlistctrlex.h"

#include "tempdir.h"
#include "testlistctrl.h"
#include "testlocale.h"
#include "winseam_shell.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace testlist;

class ListFiles : public ListDialogTest {
protected:
    // A list of the columns and rows (each row's cells blank-separated, "_" for an empty one),
    // shown.
    TestList& Open(std::vector<Column> columns, const std::vector<std::vector<std::string>>& rows) {
        TestList& list = New(kOwnerDataDialog);
        list.columns = std::move(columns);
        for (const auto& cells : rows) {
            Row row;
            row.cells = cells;
            row.cells.resize(list.columns.size());
            row.checked.assign(list.columns.size(), false);
            list.rows.push_back(row);
        }
        Show();
        return list;
    }
    TempDir m_dir;
    // A German user unless a test says otherwise.
    std::unique_ptr<winseam::UserLocale> m_user =
        std::make_unique<winseam::UserLocale>("de_DE.UTF-8");
};

TEST_F(ListFiles, CsvTakesTheUsersListSeparatorAndEndsEveryCellAndLine) {
    const struct {
        const char* locale;
        bool header;
        const char* expected;
    } cases[] = {
        {"de_DE.UTF-8", true, "Name;X;Aktiv;\r\nP.1;2600100,5;1;\r\nM\u00fcller;-3;0;\r\n"},
        {"de_DE.UTF-8", false, "P.1;2600100,5;1;\r\nM\u00fcller;-3;0;\r\n"},
        {"en_US.UTF-8", true, "Name,X,Aktiv,\r\nP.1,\"2600100,5\",1,\r\nM\u00fcller,-3,0,\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.header ? " with header" : ""));
        m_user.reset();
        winseam::UserLocale user(c.locale);
        ScopedCommaLocale comma; // the thread's C locale plays no part
        TestList& list = Open({{"Name"}, {"X", LVCFMT_RIGHT}, {"Aktiv", 0, 40, 'c'}},
                              {{"P.1", "2600100,5"}, {"M\u00fcller", "-3"}});
        list.rows[0].checked[2] = true;
        const std::string path = m_dir.PathOf("list.csv");
        winseam::ShellScript shell;
        EXPECT_TRUE(list.WriteCsv(CString(path.c_str()), c.header, FALSE));
        EXPECT_EQ(ReadText(path), c.expected);
        EXPECT_TRUE(shell.Calls().empty());
        Close();
    }
}

TEST_F(ListFiles, TextAlwaysHasItsTitlesAndCheckCellsAreOneOrZero) {
    TestList& list =
        Open({{"Name"}, {"Aktiv", 0, 40, 'c'}, {"Median", 0, 40, 'c'}}, {{"P1"}, {"P2"}});
    list.rows[1].checked[1] = true;
    const std::string path = m_dir.PathOf("list.txt");
    EXPECT_TRUE(list.WriteText(CString(path.c_str()), _T(" ")));
    EXPECT_EQ(ReadText(path), "Name Aktiv Median \r\nP1 0 0 \r\nP2 1 0 \r\n");
    EXPECT_TRUE(list.WriteText(CString(path.c_str()), nullptr));
    EXPECT_EQ(ReadText(path), "NameAktivMedian\r\nP100\r\nP210\r\n");
}

// A cell without a text and a cell the owner draws are left out, the cells after them moving one
// column to the left; their titles stay.
TEST_F(ListFiles, ACellWithoutATextShortensItsLine) {
    TestList& list =
        Open({{"Name"}, {"Gone", 0, 40, 'n'}, {"Drawn", 0, 40, 'u'}, {"Z"}}, {{"P1", "", "", "7"}});
    const std::string path = m_dir.PathOf("list.txt");
    EXPECT_TRUE(list.WriteText(CString(path.c_str()), _T(";")));
    EXPECT_EQ(ReadText(path), "Name;Gone;Drawn;Z;\r\nP1;7;\r\n");
}

// A cell that holds the separator, a double quote or a line break is quoted, its quotes doubled,
// so that a reader splits the line where it was split; every other cell stands as it is.
TEST_F(ListFiles, CellsThatWouldSplitTheLineAreQuoted) {
    const struct {
        const char* separator;
        const char* cell;
        const char* written;
    } cases[] = {
        {";", "a;b", "\"a;b\";"},
        {";", "say \"hi\"", "\"say \"\"hi\"\"\";"},
        {";", "two\nlines", "\"two\nlines\";"},
        {";", "cr\rhere", "\"cr\rhere\";"},
        {";", "a,b c.d", "a,b c.d;"},
        {" ", "a b", "\"a b\" "},
        {" ", "a;b", "a;b "},
        {"::", "a:b", "a:b::"},
        {"::", "a::b", "\"a::b\"::"},
        {";", "", ";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        TestList& list = Open({{"T"}}, {{c.cell}});
        const std::string path = m_dir.PathOf("list.txt");
        ASSERT_TRUE(list.WriteText(CString(path.c_str()), CString(c.separator)));
        EXPECT_EQ(ReadText(path), "T" + std::string(c.separator) + "\r\n" + c.written + "\r\n");
        Close();
    }
}

// The writers say whether the file was written; one that fails leaves what was under the path.
TEST_F(ListFiles, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    TestList& list = Open({{"Name"}}, {{"P1"}});
    const std::string old = m_dir.WriteFile("list.csv", "old");
    const std::string folder = m_dir.PathOf("folder");
    std::filesystem::create_directory(folder);
    const std::string cases[] = {m_dir.PathOf("missing/list.csv"), folder, ""};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        winseam::ShellScript shell;
        EXPECT_FALSE(list.WriteCsv(CString(path.c_str()), TRUE, FALSE));
        EXPECT_FALSE(list.WriteText(CString(path.c_str()), _T(" ")));
        EXPECT_TRUE(shell.Calls().empty());
    }
    EXPECT_FALSE(list.WriteCsv(nullptr, TRUE, FALSE));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReadText(old), "old");
    EXPECT_TRUE(list.WriteCsv(CString(old.c_str()), FALSE, FALSE));
    EXPECT_EQ(ReadText(old), "P1;\r\n");
}

} // namespace
