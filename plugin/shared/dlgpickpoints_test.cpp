// The pick-points dialog of the shared sources against the tests' own host connector, driven
// through the UI driver as a user drives it: names advancing with every pick and stepped by the
// spin control, the rows as picked, saving as CSV or text, and how each way of closing treats
// the points.
#include "dlgpickpoints.h"

#include "dialogresources.h"
#include "hostconnector.h"
#include "ovcontrolsresources.h"
#include "resource.h"
#include "tempdir.h"
#include "testlocale.h"
#include "windriver.h"
#include "winseam_dialogs.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string Utf8(const CString& text) {
    return std::string(CStringA(text).GetString());
}

class PickPoints : public ::testing::Test {
public:
    void SetUp() override { testhost::Host() = testhost::State(); }
    void TearDown() override {
        CDlgPickPoints::DestroyInstance();
        EXPECT_TRUE(windriver::OpenDialogs().empty());
        testhost::Host() = testhost::State();
    }

    // The open dialog and its window.
    CDlgPickPoints& Dialog() {
        CDlgPickPoints* dialog = CDlgPickPoints::GetInstance();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static HWND Window() { return windriver::FindDialog(IDD_PICK_POINTS); }

    void Pick(double x, double y, double z) { Dialog().AddPoint(OvPoint(0, x, y, z)); }
    // Picks n points at (k, 2k, 3k), k from 1.
    void Picks(int n) {
        for (int k = 1; k <= n; ++k)
            Pick(k, 2 * k, 3 * k);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        const OvPointList& points = Dialog().GetPointList();
        for (const OvPoint* p = points.First(); p; p = points.Next(p))
            names.push_back(p->GetName().GetText());
        return names;
    }
    // The name field as it shows.
    std::string ShownName() {
        CString text;
        Dialog().GetDlgItemText(IDC_POINT_NAME, text);
        return Utf8(text);
    }
    static std::vector<CString> Sent() { return testhost::Host().sent; }

    // Edits a cell as a user does: a click selects the row, a second click opens the editor.
    static void EditCell(int row, int column, const std::string& text) {
        ASSERT_TRUE(windriver::ClickCell(Window(), IDC_POINT_LIST, row, column));
        ASSERT_TRUE(windriver::ClickCell(Window(), IDC_POINT_LIST, row, column));
        ASSERT_TRUE(windriver::Type(Window(), text));
        ASSERT_TRUE(windriver::PressKey(Window(), "Enter"));
    }
    // Saves through "Speichern als..." under the file name in the test's folder.
    void SaveAs(const std::string& name) {
        m_files.Answer(m_dir.PathOf(name));
        ASSERT_TRUE(windriver::Click(Window(), IDC_SAVE_AS));
    }

    winres::ModuleRegistration m_resources{winres::ModuleResources{
        .strings = ControlsStrings(), .dialogs = SharedDialogs(), .menus = ControlsMenus()}};
    winseam::FileDialogScript m_files;
    winseam::MessageBoxScript m_boxes;
    TempDir m_dir;
};

TEST_F(PickPoints, NamesAdvanceWithEveryPickAndStepBothWaysWithTheSpinControl) {
    const struct {
        const char* what;
        const char* typed; // null: the dialog's first name
        std::vector<int> spins;
        int picks;
        std::vector<std::string> names;
        const char* next;
    } cases[] = {
        {"the first point after opening", nullptr, {}, 1, {"1"}, "2"},
        {"a typed 07", "07", {}, 2, {"07", "08"}, "09"},
        {"a typed A9", "A9", {}, 2, {"A9", "A10"}, "A11"},
        {"up from P9", "P9", {1}, 1, {"P10"}, "P11"},
        {"down from P0", "P0", {-1}, 1, {"P0"}, "P1"},
        {"down from P010", "P010", {-1}, 0, {}, "P009"},
        {"up twice and down once", "K-1", {2, -1}, 1, {"K-2"}, "K-3"},
        {"down from a name without a number", "Pkt", {-1}, 1, {"Pkt0"}, "Pkt1"},
        {"up from the first name", nullptr, {1}, 1, {"2"}, "3"},
        {"a name typed with blanks", " P 12 ", {}, 2, {" P 12 ", "P 13"}, "P 14"},
        {"an emptied name field", "", {}, 2, {"", "1"}, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog();
        if (c.typed) {
            ASSERT_TRUE(windriver::SetText(Window(), IDC_POINT_NAME, c.typed));
        }
        for (int steps : c.spins)
            ASSERT_TRUE(windriver::Spin(Window(), IDC_NAME_SPIN, steps));
        Picks(c.picks);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Utf8(Dialog().GetNextName()), c.next);
        EXPECT_EQ(ShownName(), c.next);
        CDlgPickPoints::DestroyInstance();
    }
}

// The name is the dialog's text: UTF-8 in the points of the wide build, the window's own bytes
// in the 8-bit build.
TEST_F(PickPoints, ANameIsTakenAsTheNameFieldHoldsIt) {
    Dialog();
    ASSERT_TRUE(windriver::SetText(Window(), IDC_POINT_NAME, "Pünkt7"));
    char shown[64] = {};
    GetDlgItemTextA(Window(), IDC_POINT_NAME, shown, sizeof shown);
    Pick(1, 2, 3);
    EXPECT_EQ(Names(), std::vector<std::string>{sizeof(TCHAR) == 2 ? "P\xc3\xbcnkt7" : shown});
    EXPECT_EQ(ShownName(), "Pünkt8");
}

TEST_F(PickPoints, EveryPickIsARowWithTheNameAndTheCoordinatesAsPicked) {
    const double picks[][3] = {{0, 0, 0}, {-7.25, 1e6 + 0.125, -0.5}, {2600100.5, 1200200.25, 420}};
    for (const auto& p : picks)
        Pick(p[0], p[1], p[2]);
    const OvPointList& points = Dialog().GetPointList();
    ASSERT_EQ(points.Count(), 3);
    int k = 0;
    for (const OvPoint* p = points.First(); p; p = points.Next(p), ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p->GetNumber(), 0u);
        EXPECT_EQ(p->GetName().GetText(), std::to_string(k + 1));
        EXPECT_EQ(p->GetX(), picks[k][0]);
        EXPECT_EQ(p->GetY(), picks[k][1]);
        EXPECT_EQ(p->GetZ(), picks[k][2]);
    }
    const std::string shown = windriver::Snapshot(Window());
    EXPECT_NE(shown.find("    header \"Name\" \"X\" \"Y\" \"Z\"\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("    row 1 \"2\" \"-7.25"), std::string::npos) << shown;
    EXPECT_NE(shown.find("    row 2 \"3\" \"2600100.50"), std::string::npos) << shown;
    EXPECT_TRUE(Dialog().IsModified());
}

// The fields of a written list file, line by line (each line ends in CR LF, each field in the
// separator); false when the file is not of that form.
bool ReadFields(const std::string& bytes, char separator,
                std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) return false;
        std::vector<std::string> fields;
        size_t field = start;
        for (size_t at = bytes.find(separator, field); at < end;
             at = bytes.find(separator, field)) {
            fields.push_back(bytes.substr(field, at - field));
            field = at + 1;
        }
        if (field != end) return false;
        rows.push_back(fields);
        start = end + 2;
    }
    return true;
}

// Picks CSV or text by the extension, compared in lower case, with the user's list separator
// and decimal character whatever the thread's locale is.
TEST_F(PickPoints, SavingWritesCsvOrTextByTheExtension) {
    winseam::UserLocale german("de_DE.UTF-8");
    ScopedCommaLocale comma;
    const struct {
        const char* chosen;
        const char* written;
        bool text;
    } cases[] = {
        {"points.csv", "points.csv", false}, {"points.txt", "points.txt", true},
        {"points.TXT", "points.TXT", true},  {"points.Txt", "points.Txt", true},
        {"points.dat", "points.dat", false}, {"points", "points.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        Pick(0.5, -2, 1200200.25);
        Pick(3, 4, 5);
        SaveAs(c.chosen);
        EXPECT_FALSE(Dialog().IsModified());
        std::vector<std::vector<std::string>> rows;
        ASSERT_TRUE(ReadFields(ReadText(m_dir.PathOf(c.written)), c.text ? ' ' : ';', rows));
        if (c.text) {
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0], (std::vector<std::string>{"Name", "X", "Y", "Z"}));
            rows.erase(rows.begin());
        }
        ASSERT_EQ(rows.size(), 2u);
        const double expected[2][3] = {{0.5, -2, 1200200.25}, {3, 4, 5}};
        for (int r = 0; r < 2; ++r) {
            ASSERT_EQ(rows[r].size(), 4u);
            EXPECT_EQ(rows[r][0], std::to_string(r + 1));
            for (int k = 0; k < 3; ++k) {
                std::string number = rows[r][k + 1];
                ASSERT_NE(number.find(','), std::string::npos) << number;
                number[number.find(',')] = '.';
                double value = 0;
                const auto [end, ec] =
                    std::from_chars(number.data(), number.data() + number.size(), value);
                EXPECT_TRUE(ec == std::errc() && end == number.data() + number.size()) << number;
                EXPECT_EQ(value, expected[r][k]) << number;
            }
        }
        CDlgPickPoints::DestroyInstance();
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// How each way out treats the points: OK saves unsaved ones first; a cancelled save dialog,
// Cancel (the close box, ESC) and the end of the command loop close without keeping them. Only
// the dialog's own close sends "cancel" to the command line.
TEST_F(PickPoints, EachWayOutSavesOrDropsThePointsAsItShould) {
    const std::string file = m_dir.PathOf("points.csv");
    const struct {
        const char* what;
        std::function<void(PickPoints&)> close;
        size_t fileDialogs;
        bool written;
        bool sent;
    } cases[] = {
        {"OK with unsaved points",
         [&file](PickPoints& t) {
             t.m_files.Answer(file);
             windriver::Click(Window(), IDOK);
         },
         1, true, true},
        {"OK with unsaved points and a cancelled save dialog",
         [](PickPoints& t) {
             t.m_files.Cancel();
             windriver::Click(Window(), IDOK);
         },
         1, false, true},
        {"OK after a save",
         [](PickPoints& t) {
             t.SaveAs("points.csv");
             windriver::Click(Window(), IDOK);
         },
         1, true, true},
        {"the close box", [](PickPoints&) { windriver::PressClose(Window()); }, 0, false, true},
        // The list keeps ESC for itself.
        {"ESC in the name field",
         [](PickPoints&) {
             windriver::Focus(Window(), IDC_POINT_NAME);
             windriver::PressEscape(Window());
         },
         0, false, true},
        {"the end of the command loop", [](PickPoints&) { CDlgPickPoints::DestroyInstance(); }, 0,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        testhost::Host() = testhost::State();
        const size_t dialogsBefore = m_files.Dialogs().size();
        Picks(2);
        c.close(*this);
        EXPECT_FALSE(CDlgPickPoints::HasInstance());
        EXPECT_EQ(m_files.Dialogs().size() - dialogsBefore, c.fileDialogs);
        EXPECT_EQ(std::filesystem::exists(file), c.written);
        EXPECT_EQ(Sent(), c.sent ? std::vector<CString>{_T("cancel")} : std::vector<CString>{});
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The file dialog as the dialog shows it.
TEST_F(PickPoints, TheSaveDialogAsksForACsvOrTextFile) {
    Picks(1);
    m_files.Cancel();
    ASSERT_TRUE(windriver::Click(Window(), IDC_SAVE_AS));
    ASSERT_EQ(m_files.Dialogs().size(), 1u);
    const winseam::FileDialogRecord& shown = m_files.Dialogs()[0];
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.defaultExtension, ".csv");
    EXPECT_EQ(shown.fileName, "");
    EXPECT_EQ(shown.filter, "Excel (*.csv)|*.csv|Text (*.txt)|*.txt||");
    EXPECT_EQ(shown.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // A cancelled save changes nothing.
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_TRUE(CDlgPickPoints::HasInstance());
    EXPECT_TRUE(Sent().empty());
}

// A save that could not write the file is told and leaves the points unsaved; OK's save that
// failed keeps the dialog open and sends nothing, and a later OK that saves closes it.
TEST_F(PickPoints, AFailedSaveLeavesThePointsUnsavedAndKeepsTheDialogAtOk) {
    const std::string unwritable = m_dir.PathOf("missing/points.csv");
    Picks(2);
    SaveAs("missing/points.csv");
    EXPECT_TRUE(Dialog().IsModified());
    m_files.Answer(unwritable);
    ASSERT_TRUE(windriver::Click(Window(), IDOK));
    EXPECT_TRUE(CDlgPickPoints::HasInstance());
    EXPECT_TRUE(Dialog().IsModified());
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    for (const winseam::MessageBoxRecord& box : m_boxes.Boxes()) {
        EXPECT_EQ(box.text,
                  "Die Punkte konnten nicht in \"" + unwritable + "\" gespeichert werden.");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }
    m_files.Answer(m_dir.PathOf("points.csv"));
    ASSERT_TRUE(windriver::Click(Window(), IDOK));
    EXPECT_FALSE(CDlgPickPoints::HasInstance());
    EXPECT_FALSE(ReadText(m_dir.PathOf("points.csv")).empty());
    EXPECT_EQ(Sent(), std::vector<CString>{_T("cancel")});
}

// After a save, whatever changed the points through the list makes them unsaved again, so that
// OK saves them; what changed nothing (a refused number, a delete answered No, a selection, a
// sort) leaves them saved.
TEST_F(PickPoints, ChangesInTheListAfterASaveMakeThePointsUnsaved) {
    const struct {
        const char* what;
        std::function<void(PickPoints&)> change;
        bool modified;
        int count;
    } cases[] = {
        {"an edited coordinate", [](PickPoints&) { EditCell(0, 1, "12.5"); }, true, 2},
        {"an edited name", [](PickPoints&) { EditCell(1, 0, "Nord"); }, true, 2},
        {"a deleted row",
         [](PickPoints& t) {
             ASSERT_TRUE(windriver::ClickCell(Window(), IDC_POINT_LIST, 1, 0));
             t.m_boxes.Answer(IDYES);
             ASSERT_TRUE(windriver::PressKey(Window(), "Delete"));
         },
         true, 1},
        {"a refused number", [](PickPoints&) { EditCell(0, 2, "abc"); }, false, 2},
        {"a delete answered No",
         [](PickPoints& t) {
             ASSERT_TRUE(windriver::ClickCell(Window(), IDC_POINT_LIST, 1, 0));
             t.m_boxes.Answer(IDNO);
             ASSERT_TRUE(windriver::PressKey(Window(), "Delete"));
         },
         false, 2},
        {"a selection",
         [](PickPoints&) {
             ASSERT_TRUE(windriver::ClickCell(Window(), IDC_POINT_LIST, 0, 0));
             ASSERT_TRUE(windriver::ClickCell(Window(), IDC_POINT_LIST, 1, 1));
         },
         false, 2},
        {"a sort",
         [](PickPoints&) { ASSERT_TRUE(windriver::ClickHeader(Window(), IDC_POINT_LIST, 1)); },
         false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picks(2);
        SaveAs("points.csv");
        ASSERT_FALSE(Dialog().IsModified());
        c.change(*this);
        EXPECT_EQ(Dialog().IsModified(), c.modified);
        EXPECT_EQ(Dialog().GetPointList().Count(), c.count);
        CDlgPickPoints::DestroyInstance();
    }
}

} // namespace
