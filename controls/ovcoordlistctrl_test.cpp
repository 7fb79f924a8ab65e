/*
 * Runs the coordinate list inside a dialog with scripted clicks, keys, menus and message boxes,
 * and checks the cells, the points and the notices that come of it. A test usually fills m_points,
 * calls Open with the column codes and then acts on the window or calls the list directly. A
 * ListWatcher created after Open records what other observers are told, including the list's own
 * changes, which the list itself is not told of. Tests that go through a table of cases close the
 * dialog at the end of a case, so that the next one starts with new points and a new list.
 */
#include "ovcoordlistctrl.h"

#include "ovlanguage.h"
#include "tempdir.h"
#include "testlistctrl.h"
#include "testlocale.h"
#include "testpoints.h"
#include "windriver.h"
#include "winseam_dialogs.h"
#include "winseam_menus.h"
#include "winseam_registry.h"
#include "winseam_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testlist;

// The exported list, with the members the tests look at.
class ShownList : public CCoordListCtrl {
public:
    explicit ShownList(OvPointList* points) : CCoordListCtrl(points) {}
    int CharWidth() const { return m_charWidth; }
    int ColumnCount() const { return m_columnCount; }
    // Without keys every sort asks Compare for each pair.
    int GetSortKey(int column, DWORD_PTR datum, double& key) override {
        return noKeys ? 0 : CCoordListCtrl::GetSortKey(column, datum, key);
    }
    // Has to be set before the header click that sorts, since the keys are asked for during the
    // sort.
    bool noKeys = false;
};

// Holds a list of both classes over the same points, but the data exchange ties only the one that
// List() picks to the dialog's control. The other one stays without a window.
class CoordListDialog : public CDialog {
public:
    CoordListDialog(OvPointList* points, bool base)
        : CDialog(kOwnerDataDialog), m_base(points), m_list(points), m_useBase(base) {}
    CCoordListCtrlBase m_base;
    ShownList m_list;
    bool m_useBase;
    CCoordListCtrlBase& List() { return m_useBase ? m_base : m_list; }

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kList, List()); }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // The list control asks its parent whether notifications should carry ANSI or wide texts.
        // The answer follows the build's TCHAR, so that the texts in them have the type the
        // handlers expect.
        if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY) {
            *result = sizeof(TCHAR) == 1 ? NFR_ANSI : NFR_UNICODE;
            return TRUE;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, result);
    }
};

// What the point list tells its other observers: "<code> <point name or ->".
class ListWatcher : public OvObserver {
public:
    explicit ListWatcher(OvPointList* list) : OvObserver(list) {}
    std::vector<std::string> told;
    // The name is copied while the notice runs, so the record stays readable after the point is
    // deleted.
    void Notify(const OvNotifyMessage& message) override {
        const auto* p = static_cast<const OvPoint*>(message.GetData());
        told.push_back(std::to_string(message.GetCode()) + " " +
                       (p ? p->GetName().GetText() : "-"));
    }
    // Empties the record, so that the next call returns only what was told since this one.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(told);
        return taken;
    }
};

// The caller owns the point until it is added to a list. The mask X and Y is the reason why a new
// point shows "XY " in the mask column.
OvPoint* NewPoint(const char* name, unsigned number, double x, double y = 0, double z = 0) {
    auto* p = new OvPoint(number, x, y, z, OvPoint::MaskX | OvPoint::MaskY);
    p->SetName(String(name));
    return p;
}

class CoordList : public LiveObjectsTest {
protected:
    // The dialog goes first, so its lists have left m_points before the base class's TearDown
    // runs.
    void TearDown() override {
        Close();
        LiveObjectsTest::TearDown();
    }
    // The dialog over the points with the columns of the codes; the exported list unless
    // `base`.
    CCoordListCtrlBase& Open(std::vector<int> codes, bool base = false) {
        // The codes go into the point list before the dialog is made, because the lists take them
        // over in their constructors. Points can be there already or be added afterwards, when
        // notices bring them in.
        m_points.SetFormat(Format(std::move(codes)));
        m_dialog = std::make_unique<CoordListDialog>(&m_points, base);
        EXPECT_TRUE(m_dialog->Create(kOwnerDataDialog));
        m_dialog->ShowWindow(SW_SHOW);
        m_dialog->List().RecreateAsOwnerData();
        winseam::PumpMessages();
        return m_dialog->List();
    }
    // Can be called again when the dialog is already gone, as happens when a test closes it and
    // TearDown follows. The window is destroyed before the object that belongs to it.
    void Close() {
        if (m_dialog) m_dialog->DestroyWindow();
        m_dialog.reset();
    }
    HWND Dialog() const { return m_dialog->m_hWnd; }
    // The exported list has a window only when Open was called without `base`.
    ShownList& Shown() { return m_dialog->m_list; }
    // Points P1 ... Pn with numbers 1 ... n and X 10.5, 20.5, ...
    void AddPoints(int n) {
        for (int i = 1; i <= n; ++i)
            m_points.AddTail(NewPoint(("P" + std::to_string(i)).c_str(), i, i * 10 + 0.5));
    }
    std::string Cell(int row, int column) {
        // 500 characters hold the longest length, which has 309 digits, a point and 16 decimals,
        // with room to spare. The list is asked directly, so the text comes from the point as it
        // is now and not from what was last drawn.
        TCHAR text[500] = {0};
        CCoordListCtrlBase& list = m_dialog->List();
        list.GetUserItemText(text, 500, list.GetItemDataAt(row), row, column);
        return Utf8(CString(text));
    }
    // Gives the rows in their present order, so it shows the result of a sort as well as of
    // insertions and removals.
    std::string Names() {
        std::string names;
        CCoordListCtrlBase& list = m_dialog->List();
        for (int row = 0; row < list.GetRowCount(); ++row)
            names += (row ? " " : "") + std::string(list.GetPointAt(row)->GetName().GetText());
        return names;
    }
    // Types the text into the cell's editor and ends the edit with Enter.
    void Edit(int row, int column, const std::string& typed) {
        // The first click selects the row and the second one opens the editor. A failed ASSERT
        // leaves only this helper, so a caller that must not go on wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, row, column));
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, row, column));
        ASSERT_NE(Editor(m_dialog->List()), nullptr);
        ASSERT_TRUE(windriver::Type(Dialog(), typed));
        ASSERT_TRUE(windriver::PressKey(Dialog(), "Enter"));
    }

    // Members are destroyed in reverse order: the dialog goes first, then the points its lists
    // observe, and the resources, locale and registry only after them.
    winseam::RegistryInMemory m_registry;
    // With the German locale the user's decimal character is the comma, which matters for typed
    // numbers and written files, while the cells on screen keep the point.
    winseam::UserLocale m_user{"de_DE.UTF-8"};
    TestResources m_resources{ListTemplates()};
    ControlsResources m_controlsResources;
    OvPointList m_points;
    std::unique_ptr<CoordListDialog> m_dialog;
};

// ---- columns

TEST_F(CoordList, EachColumnCodeHasItsTitlesAndJustification) {
    const struct {
        int code;
        const char* base;
        const char* german;
        bool right;
    } cases[] = {
        {1, "Nr", "Nr.", false},
        {2, "Name", "Name", false},
        {4, "Code", "Code", true},
        {6, "Code", "Kodierung", false},
        {7, "Photo", "Photo", true},
        {8, "Camera", "Kamera", true},
        {9, "X", "X", true},
        {10, "Y", "Y", true},
        {11, "Z", "Z", true},
        {12, "dx", "dx", true},
        {13, "dy", "dy", true},
        {14, "dz", "dz", true},
        {15, "Deviation", "Abweichung", true},
        {16, "Redu", "Redundanz", true},
        {17, "Redu 2", "Redundanz 2", true},
        {18, "Redu 3", "Redundanz 3\n", true},
        {105, "Sx", "Sx", true},
        {106, "Sy", "Sy", true},
        {107, "Sz", "Sz", true},
        {108, "Status", "Status", false},
        {109, "Imo", "Messungen", true},
        {110, "Imo", "Messungen", true},
        {111, "Aktiv", "Aktiv", true},
        {112, "Akkzept", "Akzept.", true},
        {113, "Cancel", "Verwerfen", true},
        {114, "Median", "Mitteln", true},
        {116, "Residual X", "Abweich. X", true},
        {117, "Residual Y", "Abweich. Y", true},
        {118, "Residual Z", "Abweich. Z", true},
    };
    for (const bool base : {true, false}) {
        CCoordListCtrlBase& list = Open({2}, base);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + (base ? " base" : " exported"));
            // Null takes the codes of the attached list again, so this path is run too before the
            // single code of the case replaces them.
            list.SetFormats(nullptr);
            const eOvPointRWMask codes[] = {static_cast<eOvPointRWMask>(c.code), eOvRWEnd};
            list.SetFormats(codes);
            CString title;
            int format = -1, width = 0;
            ASSERT_EQ(list.GetUserHeaderText(title, format, width, 0), 1);
            EXPECT_EQ(Utf8(title), base ? c.base : c.german);
            EXPECT_EQ(format, c.right ? LVCFMT_RIGHT : LVCFMT_LEFT);
            EXPECT_GT(width, list.GetStringWidth(_T("XXX")));
            // The format holds one code, so column 1 has none, and 0 is the answer that ends the
            // columns.
            EXPECT_EQ(list.GetUserHeaderText(title, format, width, 1), 0);
        }
        Close();
    }
}

TEST_F(CoordList, TheNameAndCoordinateColumnsShowWithTheirWidthsAndAnUnknownCodeEndsThem) {
    // The codes 3, 5 and 19 have no column. A code without one ends the list, so the X after it
    // does not show, and with 5 in front there are no columns at all.
    const struct {
        std::vector<int> codes;
        std::vector<std::string> titles;
    } cases[] = {
        {{2, 9, 10, 11}, {"Name", "X", "Y", "Z"}},
        {{2, 3, 9}, {"Name"}},
        {{5, 9}, {}},
        {{2, 19, 9}, {"Name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.size());
        Open(c.codes);
        ASSERT_EQ(Shown().ColumnCount(), static_cast<int>(c.titles.size()));
        CHeaderCtrl* header = Shown().GetHeaderCtrl();
        for (size_t i = 0; i < c.titles.size(); ++i) {
            TCHAR text[64] = {0};
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.pszText = text;
            item.cchTextMax = 64;
            header->GetItem(static_cast<int>(i), &item);
            EXPECT_EQ(Utf8(CString(text)), c.titles[i]);
            // The name column is measured by four digits and the coordinates by seven, both with
            // three letters added. In these cases the name, where it is present, comes first.
            const CString sample = i == 0 ? _T("9999XXX") : _T("XXX9999999");
            EXPECT_EQ(item.cxy, Shown().GetStringWidth(sample));
        }
        Close();
    }
}

TEST_F(CoordList, AColumnWithADisplayUnitHasItInItsTitleAndItsWidth) {
    CCoordListCtrlBase& list = Open({2, 9});
    // The answer is the index of the column: X stands second, after the name, while Z is not among
    // the columns and gives -1.
    EXPECT_EQ(list.SetColumnUnit(eOvRWX, eOvMetre, eOvMillimetre), 1);
    EXPECT_EQ(list.SetColumnUnit(eOvRWZ, eOvMetre, eOvMillimetre), -1);
    CString title;
    int format = 0, width = 0;
    ASSERT_EQ(list.GetUserHeaderText(title, format, width, 1), 1);
    EXPECT_EQ(Utf8(title), "X [mm]");
    EXPECT_EQ(width, list.GetStringWidth(_T("XXX")) + list.GetStringWidth(_T("9999999")) +
                         list.GetStringWidth(_T("[mm]")));
}

TEST_F(CoordList, UnitSuffixesAreNamedBracketedOrMarkedUnknown) {
    const char* plain[] = {"", "mm", "cm", "m", "\u00b5m", "ft", "in", "??"};
    // Runs one past the last unit, so that 7 has to give the mark for an unknown unit instead of
    // reading beyond the table of names.
    for (int unit = 0; unit <= 7; ++unit) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(Utf8(CCoordListCtrlBase::GetUnitSuffix(unit, FALSE)), plain[unit]);
        EXPECT_EQ(Utf8(CCoordListCtrlBase::GetUnitSuffix(unit, TRUE)),
                  unit == 0 ? "" : "[" + std::string(plain[unit]) + "]");
    }
    EXPECT_EQ(Utf8(CCoordListCtrlBase::GetUnitSuffix(-1, TRUE)), "[??]");
}

// ---- cells

TEST_F(CoordList, EachColumnCodeShowsItsFieldOfThePoint) {
    // The values show how a field is read: 4000000000 is more than a signed int holds and must
    // appear unsigned, and the name has a character of two bytes in UTF-8.
    OvPoint* p = NewPoint("M\u00fcller", 4000000000u, 2600100.25, -7.5, 0.125);
    p->SetPhoto(-1);
    p->SetCamera(12);
    p->SetMask(OvPoint::MaskX | OvPoint::MaskZ);
    // These give a round total for code 15: the square root of 9 + 16 + 144 is 13.
    p->SetDeviations(3, 4, 12);
    p->SetRedundancy1(0.5);
    p->SetRedundancy2(0.25);
    p->SetRedundancy3(-1);
    // The two counts treat the sign differently: -1 shows as 65535 here, while the second count
    // shows its -2 as it is.
    p->SetMeasurementCount1(-1);
    p->SetMeasurementCount2(-2);
    p->OvFlag::Set(0x2 | 0x8);
    m_points.AddTail(p);
    OvPoint* q = NewPoint("Q", 2, 0);
    m_points.AddTail(q);
    // The codes 105 to 107 repeat the values of 12 to 14, and 116 to 118 those of 16 to 18. The
    // second point keeps the defaults, so its second count of 0 shows an empty cell.
    const struct {
        int code;
        std::string first, second;
    } cases[] = {
        {1, "4000000000", "2"},      {2, "M\u00fcller", "Q"},
        {4, "X Z", "XY "},           {6, "M\u00fcller", "Q"},
        {7, "4294967295", "0"},      {8, "12", "0"},
        {9, "2600100.250", "0.000"}, {10, "-7.500", "0.000"},
        {11, "0.125", "0.000"},      {12, "3.000", "0.000"},
        {13, "4.000", "0.000"},      {14, "12.000", "0.000"},
        {15, "13.000", "0.000"},     {16, "0.500", "0.000"},
        {17, "0.250", "0.000"},      {18, "-1.000", "0.000"},
        {105, "3.000", "0.000"},     {106, "4.000", "0.000"},
        {107, "12.000", "0.000"},    {108, "", ""},
        {109, "65535", "0"},         {110, "-2", ""},
        {111, "@C", "@C"},           {112, "@C", "@C"},
        {113, "@C", "@C"},           {114, "@C", "@C"},
        {116, "0.500", "0.000"},     {117, "0.250", "0.000"},
        {118, "-1.000", "0.000"},
    };
    Open({2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const eOvPointRWMask codes[] = {static_cast<eOvPointRWMask>(c.code), eOvRWEnd};
        Shown().SetFormats(codes);
        Shown().Refresh(TRUE);
        Shown().SetColumnWidth(0, 6 * Shown().CharWidth()); // 3 decimals
        EXPECT_EQ(Cell(0, 0), c.first);
        EXPECT_EQ(Cell(1, 0), c.second);
    }
    // The check cells by their bits.
    const struct {
        // The bits are 0x2 for 111, 0x4 for 112, 0x8 for 113 and 0x10 for 114, so the flags 0x2
        // and 0x8 set above check the first and the third.
        int code;
        bool checked;
    } checks[] = {{111, true}, {112, false}, {113, true}, {114, false}};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.code);
        const eOvPointRWMask codes[] = {static_cast<eOvPointRWMask>(c.code), eOvRWEnd};
        Shown().SetFormats(codes);
        EXPECT_EQ(Shown().IsChecked(0, 0, nullptr), c.checked ? 1 : 0);
        EXPECT_EQ(Shown().IsChecked(1, 0, nullptr), 0);
    }
    // There are two rows, so row 5 has no point and counts as unchecked.
    EXPECT_EQ(Shown().IsChecked(5, 0, nullptr), 0);
}

TEST_F(CoordList, LengthsShowInTheDisplayUnitWithDecimalsByTheColumnsWidth) {
    m_points.AddTail(NewPoint("P1", 1, 1.23456789012345678));
    // The decimals are the width less 3, with the width held between 6 and 19: 7 characters give 4
    // decimals, 9 give 6, and 60 count as 19 and give 16. The unit is converted first and the
    // result rounded after that, so 1.23456789 m at 6 characters reads 123.457 in centimetres.
    const struct {
        int displayUnit;
        int chars;
        std::string text;
    } cases[] = {
        {0, 7, "1.2346"},
        {0, 60, "1.2345678901234567"},
        {0, 2, "1.235"}, // never fewer than 3
        {eOvMillimetre, 9, "1234.567890"},
        {eOvCentimetre, 6, "123.457"},
        {eOvMicrometre, 6, "1234567.890"},
    };
    Open({2, 9});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.displayUnit) + " " + std::to_string(c.chars));
        // Display unit 0 gets the stored unit 0 as well, which leaves the column without a unit
        // pair to convert by.
        Shown().SetColumnUnit(eOvRWX, c.displayUnit ? eOvMetre : 0, c.displayUnit);
        Shown().SetColumnWidth(1, c.chars * Shown().CharWidth());
        EXPECT_EQ(Cell(0, 1), c.text);
    }
}

// A number longer than the buffer is cut to it, as names are.
TEST_F(CoordList, TextsLongerThanTheBufferAreCutToIt) {
    // Both texts are longer than the largest buffer below: the name has 300 characters, and the
    // number has 309 digits before its point.
    m_points.AddTail(NewPoint(std::string(300, 'n').c_str(), 1, 1e308));
    Open({2, 9});
    Shown().SetColumnWidth(1, 60 * Shown().CharWidth());
    for (const int length : {1, 2, 16, 256}) {
        SCOPED_TRACE(length);
        for (int column = 0; column < 2; ++column) {
            // The eight extra characters hold a mark, so that a write past the given length shows
            // up. With length 1 there is room for the terminator alone.
            std::vector<TCHAR> buffer(static_cast<size_t>(length) + 8, _T('#'));
            ASSERT_EQ(
                Shown().GetUserItemText(buffer.data(), length, Shown().GetItemDataAt(0), 0, column),
                1);
            EXPECT_EQ(CString(buffer.data()).GetLength(), length - 1);
            EXPECT_EQ(buffer[static_cast<size_t>(length)], _T('#'));
        }
    }
    TCHAR whole[500] = {0};
    Shown().GetUserItemText(whole, 500, Shown().GetItemDataAt(0), 0, 1);
    EXPECT_EQ(CString(whole).GetLength(), 309 + 1 + 16);
}

// ---- checks, selection, edits

TEST_F(CoordList, ClickingACheckCellFlipsItsBitAndClearsTheOtherTwoOfTheThree) {
    // The bit 0x2 stands outside the group of three: unchecking it leaves 0x8 alone, and checking
    // 0x8 clears 0x4 but keeps 0x2. Unchecking 0x10 sets no other bit in its place.
    const struct {
        int column; // of Aktiv Akkzept Cancel Median
        unsigned before, after;
    } cases[] = {
        {0, 0x0, 0x2},  {0, 0x2 | 0x8, 0x8}, {1, 0x8, 0x4}, {2, 0x4 | 0x2, 0x8 | 0x2},
        {3, 0x10, 0x0}, {3, 0x4, 0x10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.before));
        m_points.DeleteAll();
        AddPoints(1);
        // The flags are set before the window and the watcher exist, so only the click can show up
        // in the record.
        m_points.First()->OvFlag::Set(c.before);
        Open({111, 112, 113, 114});
        ListWatcher watcher(&m_points);
        ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, c.column));
        // Bit 0x1 is the selection mark, which is not what is compared here.
        EXPECT_EQ(m_points.First()->OvFlag::Get() & ~1u, c.after);
        // A click that toggles a check is no selection click: the toggle alone is told.
        EXPECT_EQ(watcher.Take(), (std::vector<std::string>{"1 P1"}));
        Close();
    }
}

TEST_F(CoordList, SelectingMarksThePointsAndTellsTheListOnceABatch) {
    AddPoints(6);
    Open({2, 9});
    ListWatcher watcher(&m_points);
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    EXPECT_EQ(watcher.Take(), (std::vector<std::string>{"1 P1"}));
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 4, 0, windriver::Modifier::Shift));
    EXPECT_EQ(watcher.Take(), (std::vector<std::string>{"1 -"})); // four rows: one batch end
    std::string marked;
    for (OvPoint* p = m_points.First(); p; p = m_points.Next(p))
        marked += p->OvFlag::Test(1) ? '1' : '0';
    // The marks are read from the points themselves: P1 keeps the one from the first click, the
    // range adds four more, and P6 lies outside it.
    EXPECT_EQ(marked, "111110");
}

TEST_F(CoordList, TypedTextIsStoredByColumnCodeAndTextWithoutANumberIsRefused) {
    // The cases sit at the edges of the fields: 4294967295 is the largest number, and one more is
    // refused, as are photos just outside the range of an int. "1e3" is refused for an integer
    // column although its value is 1000, while a length takes an exponent. A photo of -5 is stored
    // signed and reads 4294967291.
    const struct {
        int code;
        std::string typed;
        bool stored;
        std::string shown; // the cell afterwards
    } cases[] = {
        {1, "12", true, "12"},
        {1, "12abc", true, "12"},
        {1, " 7", true, "7"},
        {1, "abc", false, "1"},
        {1, "-1", false, "1"},
        {1, "4294967295", true, "4294967295"},
        {1, "4294967296", false, "1"},
        {1, "1.5", false, "1"},
        {1, "1e3", false, "1"},
        {7, "-5", true, "4294967291"},
        {7, "2147483647", true, "2147483647"},
        {7, "2147483648", false, "0"},
        {7, "-2147483649", false, "0"},
        {8, "33 Kamera", true, "33"},
        {8, "x", false, "0"},
        {2, "P.1 neu", true, "P.1 neu"},
        {6, "Code 7", true, "Code 7"},
        {9, "2600100,5", true, "2600100.500"},
        {9, "2600100.5", true, "2600100.500"},
        {9, "-3,25m", true, "-3.250"},
        {9, "abc", false, "10.500"},
        {9, ",", false, "10.500"},
        {9, "nan", false, "10.500"},
        {9, "inf", false, "10.500"},
        {9, "1e999", false, "10.500"},
        {12, "0,125", true, "0.125"},
        {14, "-1e-2", true, "-0.010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " \"" + c.typed + "\"");
        m_points.DeleteAll();
        AddPoints(1);
        Open({c.code});
        Shown().SetColumnWidth(0, 6 * Shown().CharWidth());
        // Created after Open and before the clicks, so it counts one notice for the selection and
        // a second one only when the text is stored.
        ListWatcher watcher(&m_points);
        ASSERT_NO_FATAL_FAILURE(Edit(0, 0, c.typed));
        const std::vector<std::string> told = watcher.Take();
        // The first click selected the point; a stored edit tells the change once more.
        EXPECT_EQ(told.size(), c.stored ? 2u : 1u);
        EXPECT_EQ(Cell(0, 0), c.shown);
        Close();
    }
    // An empty text holds no number either.
    Open({1, 9});
    // The point of the loop's last case is still in the list. Only its dz was edited, so its
    // number is 1 and its X is 10.5, and the refused texts have to leave both that way.
    EXPECT_EQ(Shown().SetUserItemText(0, 0, _T("")), 0);
    EXPECT_EQ(Shown().SetUserItemText(0, 1, _T("")), 0);
    // Null stands for an edit that was cancelled.
    EXPECT_EQ(Shown().SetUserItemText(0, 1, nullptr), 0);
    EXPECT_EQ(m_points.First()->GetNumber(), 1u);
    EXPECT_EQ(m_points.First()->GetX(), 10.5);
}

TEST_F(CoordList, ACoordinateIsStoredAsTypedWhateverItsDisplayUnit) {
    AddPoints(1);
    Open({9});
    // The unit is set on the open list without a refresh; the cell read below is worked out anew
    // from the format and the point.
    Shown().SetColumnUnit(eOvRWX, eOvMetre, eOvMillimetre);
    Shown().SetColumnWidth(0, 6 * Shown().CharWidth());
    Edit(0, 0, "12");
    EXPECT_EQ(m_points.First()->GetX(), 12.0);
    EXPECT_EQ(Cell(0, 0), "12000.000");
}

TEST_F(CoordList, TheMaskColumnOffersTheEightAxisTextsAndStoresTheChosenOne) {
    AddPoints(1);
    Open({4});
    Shown().SetColumnWidth(0, 80);
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 0, 0));
    // The cast relies on the mask column being edited through a list; the other editable columns
    // open a text field.
    auto* combo = static_cast<CComboBox*>(Editor(Shown()));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 8);
    // The index is the mask, with X counting 1, Y 2 and Z 4, so index 5 is "X Z". New points have
    // X and Y, which makes 3 the selected entry.
    const char* texts[] = {" N ", "X  ", " Y ", "XY ", "  Z", "X Z", " YZ", "XYZ"};
    for (int i = 0; i < 8; ++i) {
        CString text;
        combo->GetLBText(i, text);
        EXPECT_EQ(Utf8(text), texts[i]);
    }
    EXPECT_EQ(combo->GetCurSel(), 3); // "XY "
    ASSERT_TRUE(windriver::Choose(Dialog(), CListCtrlEx::kEditorId, " YZ"));
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Enter"));
    EXPECT_EQ(m_points.First()->GetMask(), OvPoint::MaskY | OvPoint::MaskZ);
}

TEST_F(CoordList, OnlyTheEditableCodesOpenAnEditor) {
    const int text[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const int none[] = {15, 16, 17, 18, 105, 106, 107, 108, 109, 110, 111, 116};
    // GetEditType does not look at the row, so this test needs no points. Code 4 is in neither
    // array, because its editor is a list with a type of its own.
    Open({2});
    for (int code : text) {
        const eOvPointRWMask codes[] = {static_cast<eOvPointRWMask>(code), eOvRWEnd};
        Shown().SetFormats(codes);
        EXPECT_EQ(Shown().GetEditType(0, 0), 1) << code;
    }
    for (int code : none) {
        const eOvPointRWMask codes[] = {static_cast<eOvPointRWMask>(code), eOvRWEnd};
        Shown().SetFormats(codes);
        EXPECT_EQ(Shown().GetEditType(0, 0), 0) << code;
        EXPECT_EQ(Shown().SetUserItemText(0, 0, _T("5")), 0) << code;
    }
}

// ---- sorting

TEST_F(CoordList, NumbersPhotosAndCamerasSortThreeWayOverTheirWholeRange) {
    const struct {
        int code;
        // Subtracting would go wrong here: INT_MAX less INT_MIN does not fit an int, and
        // 0x80000005 taken as signed would come before 1. The order is right only when the values
        // are compared in their own type.
        std::vector<long long> values;
        const char* ascending;
    } cases[] = {
        {1, {0x80000005LL, 3, 0xFFFFFFFFLL, 1}, "P4 P2 P1 P3"},
        {7, {INT_MAX, INT_MIN, 0, -1}, "P2 P4 P3 P1"},
        {8, {INT_MIN, INT_MAX, 7, INT_MIN + 1}, "P1 P4 P3 P2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        m_points.DeleteAll();
        for (size_t i = 0; i < c.values.size(); ++i) {
            OvPoint* p = NewPoint(("P" + std::to_string(i + 1)).c_str(), 1, 0);
            if (c.code == 1) p->SetNumber(static_cast<unsigned>(c.values[i]));
            if (c.code == 7) p->SetPhoto(static_cast<int>(c.values[i]));
            if (c.code == 8) p->SetCamera(static_cast<int>(c.values[i]));
            m_points.AddTail(p);
        }
        Open({c.code, 2});
        ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 0));
        EXPECT_EQ(Names(), c.ascending);
        Close();
    }
}

// Sorting by keys must give exactly the order that asking Compare for every pair gives, with
// equal values, negative ones and, in a column that holds a value that is not a number, through
// Compare for every row.
TEST_F(CoordList, SortingByKeysGivesTheOrderOfComparingEveryPair) {
    const struct {
        int code;
        bool withNaN;
    } cases[] = {{1, false}, {7, false}, {8, false}, {9, false}, {10, false}, {9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.withNaN ? " with NaN" : ""));
        // Indexed by the bool of the loop below: entry 1 is the order with keys, entry 0 the one
        // through Compare.
        std::string orders[2];
        for (const bool keys : {true, false}) {
            m_points.DeleteAll();
            for (int i = 0; i < 60; ++i) {
                // Sixty points share 13 numbers, so many are equal, and points with equal values
                // must come out in the same order both ways. X runs from -8.5 to 7.5, which brings
                // in negative values.
                OvPoint* p = NewPoint(("P" + std::to_string(i)).c_str(),
                                      static_cast<unsigned>((i * 7) % 13), ((i * 11) % 17) - 8.5);
                p->SetY(-((i * 5) % 9) * 0.25);
                p->SetPhoto((i * 3) % 7 - 3);
                // Puts cameras at both ends of the int range: INT_MAX for every fourth point, and
                // INT_MIN or one or two above it for the others.
                p->SetCamera(i % 4 ? INT_MIN + i % 3 : INT_MAX);
                // Six of the sixty points, 3, 13 and so on to 53, get an X that cannot be ordered
                // as a number.
                if (c.withNaN && i % 10 == 3) p->SetX(std::nan(""));
                m_points.AddTail(p);
            }
            Open({2, c.code});
            Shown().noKeys = !keys;
            ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
            orders[keys] = Names();
            // Makes sure that the click has sorted at all; two untouched lists would agree as
            // well.
            EXPECT_GT(Shown().GetSortComparisons(), 0);
            // The second click on the same header turns the order round, so the descending order
            // is compared too.
            ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
            orders[keys] += " / " + Names();
            Close();
        }
        EXPECT_EQ(orders[true], orders[false]);
    }
}

TEST_F(CoordList, NamesSortByteByByteAndLengthsByTheirStoredValues) {
    const char* names[] = {"b", "B", "\u00e4", "ba", "a"};
    // 2.5 and 2.4 differ by less than one, and 1e300 is far beyond the integers, so a comparison
    // that turned the difference into an int would fail here.
    const double xs[] = {2.5, -1, 2.4, 1e300, 0};
    for (int i = 0; i < 5; ++i)
        m_points.AddTail(NewPoint(names[i], static_cast<unsigned>(i), xs[i]));
    Open({2, 9});
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 0));
    EXPECT_EQ(Names(), "\u00e4 B a b ba"); // bytes as signed values: UTF-8 lead bytes first
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
    EXPECT_EQ(Names(), "B a \u00e4 b ba");
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
    EXPECT_EQ(Names(), "ba b \u00e4 a B");
    // A datum of 0 has no point, and the pair then counts as equal.
    EXPECT_EQ(Shown().Compare(0, 0, Shown().GetItemDataAt(0)), 0);
}

// ---- the point list's notices

TEST_F(CoordList, TheRowsFollowThePointList) {
    AddPoints(3);
    Open({2, 9});
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1));
    ASSERT_TRUE(windriver::ClickHeader(Dialog(), kList, 1)); // descending: P3 P2 P1
    EXPECT_EQ(Names(), "P3 P2 P1");
    OvPoint* added = m_points.AddTail(NewPoint("P0", 4, 0)); // at the end, although sorted
    EXPECT_EQ(Names(), "P3 P2 P1 P0");
    EXPECT_EQ(Shown().GetItemCount(), 4);
    // Remove tells the observers and hands the point back, so deleting it is up to the caller. By
    // then the row is gone.
    delete m_points.Remove(m_points.First());
    EXPECT_EQ(Names(), "P3 P2 P0");
    added->SetName(String("Pneu"));
    // Null names no observer to skip, so the shown list gets this notice like any other.
    m_points.OnModify(added, nullptr);
    EXPECT_EQ(Cell(2, 0), "Pneu");
    m_points.DeleteAll();
    EXPECT_EQ(Shown().GetRowCount(), 0);
    // GetRowCount is the list's own count and GetItemCount that of the window control; the two
    // have to follow the point list together.
    EXPECT_EQ(Shown().GetItemCount(), 0);
}

TEST_F(CoordList, DeletingRemovesThePointsFromTheListAfterTheQuestion) {
    AddPoints(4);
    Open({2, 9});
    ListWatcher watcher(&m_points);
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 1, 0));
    ASSERT_TRUE(windriver::ClickCell(Dialog(), kList, 3, 0, windriver::Modifier::Ctrl));
    // Drops the notices of the two selection clicks, so that only those of the deletion are left
    // to compare.
    watcher.Take();
    winseam::MessageBoxScript boxes;
    // The answers are used in order: No to the first question leaves all four points, and Yes to
    // the second deletes the two selected ones.
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Delete"));
    EXPECT_EQ(m_points.Count(), 4);
    ASSERT_TRUE(windriver::PressKey(Dialog(), "Delete"));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(Names(), "P1 P3");
    EXPECT_EQ(m_points.Count(), 2);
    // The watcher reads the names during the notice, so the points must still exist when they are
    // told as removed. Code 3 is the removal, told once for each point.
    EXPECT_EQ(watcher.Take(), (std::vector<std::string>{"3 P2", "3 P4"}));
}

// ---- units from the context menu

TEST_F(CoordList, TheContextMenuOffersTheUnitsOfAColumnWithADisplayUnit) {
    AddPoints(1);
    Open({2, 9});
    // Both units are the metre, so nothing is converted, but a display unit other than 0 is enough
    // for the menu to offer the units.
    Shown().SetColumnUnit(eOvRWX, eOvMetre, eOvMetre);
    Shown().SetColumnWidth(1, 6 * Shown().CharWidth());
    winseam::ContextMenuScript menus;
    ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 0, 0));
    // Given only after the first menu has been shown, so this answer, the command for millimetres,
    // goes to the second one.
    menus.Answer(34101);
    ASSERT_TRUE(windriver::RightClickCell(Dialog(), kList, 0, 1));
    ASSERT_EQ(menus.Menus().size(), 2u);
    EXPECT_EQ(menus.Menus()[0].items.size(), 7u); // the name column has no unit
    const auto& items = menus.Menus()[1].items;
    // The seven usual entries, a separator and the six units.
    ASSERT_EQ(items.size(), 14u);
    EXPECT_TRUE(items[7].separator);
    const char* units[] = {"\u00b5m", "mm", "cm", "m", "in", "ft"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[8 + static_cast<size_t>(i)].id, 34100u + static_cast<UINT>(i));
        EXPECT_EQ(items[8 + static_cast<size_t>(i)].text, units[i]);
        // The fourth unit is the metre, which the column showed when the menu opened.
        EXPECT_EQ(items[8 + static_cast<size_t>(i)].checked, i == 3);
    }
    EXPECT_EQ(Shown().GetFormats().GetUnit(1), eOvMillimetre);
    CString title;
    int format = 0, width = 0;
    Shown().GetUserHeaderText(title, format, width, 1);
    EXPECT_EQ(Utf8(title), "X [mm]");
    // 10.5 m are 10500 mm. Only the beginning is compared, because the number of decimals depends
    // on the width the column has after the switch.
    EXPECT_EQ(Cell(0, 1).rfind("10500.000", 0), 0u);
}

// ---- files

TEST_F(CoordList, CsvHasTheUsersDecimalCharacterInNumbersOnly) {
    // The point in "P.1" must survive, since only numbers get the comma. The semicolon in the
    // second name is the CSV separator, so that field is quoted there, but not in the text file,
    // whose separator is a blank.
    m_points.AddTail(NewPoint("P.1", 1, 2600100.5, -0.25));
    OvPoint* p = m_points.AddTail(NewPoint("Q;2", 2, 1, 2));
    // Bit 0x2 belongs to the check column 111, which is written as 1 or 0 and not as the text its
    // cell returns.
    p->OvFlag::Set(0x2);
    Open({2, 9, 10, 111});
    for (int column = 1; column < 3; ++column)
        Shown().SetColumnWidth(column, 6 * Shown().CharWidth());
    ScopedCommaLocale comma; // the thread's locale plays no part
    TempDir dir;
    const std::string path = dir.PathOf("punkte.csv");
    ASSERT_TRUE(Shown().WriteCsv(CString(path.c_str()), TRUE, FALSE));
    EXPECT_EQ(ReadText(path), "Name;X;Y;Aktiv;\r\nP.1;2600100,500;-0,250;0;\r\n"
                              "\"Q;2\";1,000;2,000;1;\r\n");
    ASSERT_TRUE(Shown().WriteText(CString(path.c_str()), _T(" ")));
    EXPECT_EQ(ReadText(path), "Name X Y Aktiv \r\nP.1 2600100,500 -0,250 0 \r\n"
                              "Q;2 1,000 2,000 1 \r\n");
    EXPECT_EQ(Cell(0, 1), "2600100.500"); // on screen as before
}

} // namespace
