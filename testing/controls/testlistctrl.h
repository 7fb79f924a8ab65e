// Test helper: a report list of the tests' own (TestList) over a table of rows, which answers
// the list's virtual operations from the table and logs the calls that tell something, a
// modeless dialog of the test's resources that holds it (TestListDialog, list id 4000 between
// an edit and the OK button in tab order), and a fixture that opens and closes that dialog (with
// the controls library's menus and strings registered) and checks that nothing it made outlives the
// test (ListDialogTest). Row i's item datum is Datum(i), far above 2^32, so that a datum cut to 32
// bits shows. Texts are UTF-8 in the table and the build's TCHAR in the list.
#pragma once

#include "livecounts.h"
#include "ovcontrolsresources.h"
#include "ovinplace.h"
#include "ovlistctrlex.h"
#include "testwindows.h"
#include "windriver.h"
#include "winseam_messages.h"

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testlist {

constexpr UINT kPlainDialog = 330;     // its list has no owner-data style
constexpr UINT kOwnerDataDialog = 331; // its list has it already
constexpr UINT kList = 4000, kName = 4001;
constexpr DWORD kTemplateExStyle = WS_EX_CLIENTEDGE;
constexpr DWORD_PTR kFirstDatum = DWORD_PTR{0x7F12} << 32;

inline std::string Utf8(const CString& text) {
    return std::string(CStringA(text).GetString());
}

inline winres::DialogTemplate ListTemplate(UINT id, DWORD listStyle) {
    using winres::DialogControl;
    winres::DialogTemplate t;
    t.id = id;
    t.title = u"Punktliste";
    t.fontFace = u"MS Sans Serif";
    t.fontPointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 300;
    t.cy = 200;
    t.controls = {
        DialogControl{kName, u"EDIT", u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 5, 60, 14},
        DialogControl{kList, u"SysListView32", u"", listStyle | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                      kTemplateExStyle, 5, 25, 200, 120},
        DialogControl{IDOK, u"BUTTON", u"OK", WS_VISIBLE | WS_TABSTOP, 0, 240, 180, 50, 14},
    };
    return t;
}

// The controls library's menus and strings, registered for the object's lifetime as a module
// that uses the lists registers them.
class ControlsResources {
public:
    ControlsResources()
        : m_registration(
              winres::ModuleResources{.strings = ControlsStrings(), .menus = ControlsMenus()},
              Anchor()) {}

private:
    static HINSTANCE Anchor() {
        static const char anchor = 0;
        return reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor));
    }
    winres::ModuleRegistration m_registration;
};

// Both dialogs: the plain one's list shows its selection always and allows one selected row
// (both dropped when it is made again), the other's has the owner-data style but no report.
inline std::vector<winres::DialogTemplate> ListTemplates() {
    return {ListTemplate(kPlainDialog, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL),
            ListTemplate(kOwnerDataDialog, LVS_OWNERDATA | LVS_SHOWSELALWAYS)};
}

// A column: its title, justification, width and kind: 't' text, 'e' text edit, 'l' drop-down
// list, 'c' check cell, 'u' drawn by the list's owner, 'n' a cell without a text
// (GetUserItemText returns 0), 'x' refused by GetUserHeaderText.
struct Column {
    std::string title;
    int format = LVCFMT_LEFT;
    int width = 60;
    char kind = 't';
    bool sortable = true;
};

struct Row {
    std::vector<std::string> cells; // cell 0 is the row's name in the log
    std::vector<bool> checked;
};

class TestList : public CListCtrlEx, public LinkHdl {
public:
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<std::string> log;
    // Compare answers INT_MIN and INT_MAX instead of -1 and 1.
    bool extremeComparison = false;
    // Every datum given to GetUserItemText, in order.
    std::vector<DWORD_PTR> textRequests;

    static DWORD_PTR Datum(int index) { return kFirstDatum + static_cast<DWORD_PTR>(index); }
    Row* RowOf(DWORD_PTR datum) {
        if (datum < kFirstDatum || datum - kFirstDatum >= rows.size()) return nullptr;
        return &rows[datum - kFirstDatum];
    }
    std::string NameOf(DWORD_PTR datum) {
        if (!datum) return "-";
        const Row* row = RowOf(datum);
        return row && !row->cells.empty() ? row->cells[0] : "?";
    }
    // The rows' names in display order.
    std::string Names() {
        std::string names;
        for (int row = 0; row < GetRowCount(); ++row)
            names += (row ? " " : "") + NameOf(GetItemDataAt(row));
        return names;
    }
    // The log so far, forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    // Rows named by `names` (blank-separated), each with the same cells after its name.
    void AddRows(const std::string& names, const std::vector<std::string>& cells = {}) {
        std::istringstream in(names);
        for (std::string name; in >> name;) {
            Row row;
            row.cells.push_back(name);
            row.cells.insert(row.cells.end(), cells.begin(), cells.end());
            row.cells.resize(std::max(row.cells.size(), columns.size()));
            row.checked.assign(row.cells.size(), false);
            rows.push_back(row);
        }
    }

    // The owner callbacks, logged: "click" and "draw <row> <column>".
    void UseCallbacks() {
        SetClickCallback(Link(this, static_cast<LinkFunc>(&TestList::OnClickCallback)));
        SetDrawCallback(Link(this, static_cast<LinkFunc>(&TestList::OnDrawCallback)));
    }
    // What the draw callback does to the context (a text colour, none while `recolour` is
    // false), the records it saw (their pointers are stale afterwards) and the owner-draw
    // record's row of each.
    bool recolour = false;
    COLORREF callbackTextColour = 0;
    std::vector<CListCtrlExCellInfo> cellInfos;
    std::vector<int> drawnItems;

    DWORD_PTR GetFirstItemData() override { return rows.empty() ? 0 : Datum(0); }
    DWORD_PTR GetNextItemData(DWORD_PTR datum) override {
        const DWORD_PTR next = datum - kFirstDatum + 1;
        return datum >= kFirstDatum && next < rows.size() ? Datum(static_cast<int>(next)) : 0;
    }
    int GetUserHeaderText(CString& title, int& format, int& width, int column) override {
        if (column < 0 || column >= static_cast<int>(columns.size())) return 0;
        const Column& c = columns[static_cast<size_t>(column)];
        if (c.kind == 'x') return 0;
        title = CString(c.title.c_str());
        format = c.format;
        width = c.width;
        return 1;
    }
    int GetUserItemText(LPTSTR buffer, int length, DWORD_PTR datum, int, int column) override {
        textRequests.push_back(datum);
        const Row* row = RowOf(datum);
        if (!row || column < 0 || column >= static_cast<int>(columns.size()) || length < 1)
            return 0;
        const char kind = columns[static_cast<size_t>(column)].kind;
        if (kind == 'n') return 0;
        const CString text(kind == 'c'   ? "@C"
                           : kind == 'u' ? "@U"
                                         : row->cells[static_cast<size_t>(column)].c_str());
        const int n = std::min(text.GetLength(), length - 1);
        for (int i = 0; i < n; ++i)
            buffer[i] = text[i];
        buffer[n] = 0;
        return 1;
    }
    void OnDrawUserCell(CDC* dc, const CRect& rect, int row, int column,
                        LPDRAWITEMSTRUCT) override {
        log.push_back("user " + std::to_string(row) + " " + std::to_string(column));
        dc->Rectangle(&rect);
    }
    void OnItemSelected(DWORD_PTR datum, int state, int batch) override {
        log.push_back("select " + NameOf(datum) + " " + std::to_string(state) + " " +
                      std::to_string(batch));
    }
    int IsChecked(int row, int column, LPDRAWITEMSTRUCT) override {
        const Row* r = RowOf(GetItemDataAt(row));
        return r && column >= 0 && column < static_cast<int>(r->checked.size()) &&
               r->checked[static_cast<size_t>(column)];
    }
    int ToggleCheck(int row, int column) override {
        Row* r = RowOf(GetItemDataAt(row));
        if (!r || Kind(column) != 'c') return 0;
        r->checked[static_cast<size_t>(column)] = !r->checked[static_cast<size_t>(column)];
        log.push_back("toggle " + r->cells[0] + " " + std::to_string(column));
        return 1;
    }
    int GetEditType(int, int column) override {
        return Kind(column) == 'e' ? 1 : Kind(column) == 'l' ? 2 : 0;
    }
    int FillEditList(int row, int column, CInPlaceList* list) override {
        for (const TCHAR* choice : {_T("A"), _T("B"), _T("C")})
            list->AddString(choice);
        const Row* r = RowOf(GetItemDataAt(row));
        if (r) list->SelectString(-1, CString(r->cells[static_cast<size_t>(column)].c_str()));
        return 1;
    }
    int SetUserItemText(int row, int column, LPCTSTR text) override {
        Row* r = RowOf(GetItemDataAt(row));
        log.push_back("set " + (r ? r->cells[0] : "?") + " " + std::to_string(column) + " " +
                      (text ? "\"" + Utf8(text) + "\"" : "null"));
        if (!r || !text) return 0;
        r->cells[static_cast<size_t>(column)] = Utf8(text);
        return 1;
    }
    int IsColumnSortable(int column) override {
        return column >= 0 && column < static_cast<int>(columns.size()) &&
               columns[static_cast<size_t>(column)].sortable;
    }
    int Compare(int column, DWORD_PTR a, DWORD_PTR b) override {
        const Row* x = RowOf(a);
        const Row* y = RowOf(b);
        if (!x || !y || column < 0 || column >= static_cast<int>(columns.size())) return 0;
        const int order =
            x->cells[static_cast<size_t>(column)].compare(y->cells[static_cast<size_t>(column)]);
        const int sign = (order > 0) - (order < 0);
        if (!extremeComparison) return sign;
        return sign < 0 ? INT_MIN : sign > 0 ? INT_MAX : 0;
    }
    void ResetFormats() override { log.push_back("ResetFormats"); }
    // Logs "delete <name>" and answers `deleteAnswer`; the row's data stay.
    int deleteAnswer = 0;
    int DeleteUserItem(int row) override {
        log.push_back("delete " + NameOf(GetItemDataAt(row)));
        return deleteAnswer;
    }

    // The members the tests look at.
    BYTE KeyboardNavigation() const { return m_keyboardNavigation; }
    int CharWidth() const { return m_charWidth; }
    int ColumnCount() const { return m_columnCount; }
    CHeaderCtrlEx& Header() { return m_header; }
    void SetDeleteMode(int mode) { m_deleteMode = mode; }

private:
    char Kind(int column) const {
        return column >= 0 && column < static_cast<int>(columns.size())
                   ? columns[static_cast<size_t>(column)].kind
                   : 0;
    }
    int OnClickCallback(void* list) {
        log.push_back(list == this ? "click" : "click ?");
        return 0;
    }
    int OnDrawCallback(void* argument) {
        const auto* info = static_cast<CListCtrlExCellInfo*>(argument);
        cellInfos.push_back(*info);
        drawnItems.push_back(info->drawItem ? static_cast<int>(info->drawItem->itemID) : -1);
        if (recolour) info->dc->SetTextColor(callbackTextColour);
        return 0;
    }
};

// The dialog that holds the list, answering the list view in the build's width as a dialog
// class of this module does.
class TestListDialog : public CDialog {
public:
    explicit TestListDialog(UINT templateId) : CDialog(templateId) {}
    TestList m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kList, m_list); }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY) {
            *result = sizeof(TCHAR) == 1 ? NFR_ANSI : NFR_UNICODE;
            return TRUE;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, result);
    }
};

// The dialog of one of the two templates with its list; every window, GDI object and menu the
// test made is gone after it.
class ListDialogTest : public LiveObjectsTest {
protected:
    void TearDown() override {
        Close();
        LiveObjectsTest::TearDown();
    }
    // A new dialog (not yet made) whose list the test fills before Show.
    TestList& New(UINT templateId) {
        m_dialog = std::make_unique<TestListDialog>(templateId);
        return m_dialog->m_list;
    }
    // Makes and shows the dialog; the list's first use unless asked not to.
    void Show(bool firstUse = true) {
        ASSERT_TRUE(m_dialog->Create(m_dialog->m_nIDHelp));
        m_dialog->ShowWindow(SW_SHOW);
        if (firstUse) List().RecreateAsOwnerData();
        winseam::PumpMessages();
    }
    void Close() {
        if (m_dialog) m_dialog->DestroyWindow();
        m_dialog.reset();
    }
    TestList& List() { return m_dialog->m_list; }
    HWND Dialog() const { return m_dialog->m_hWnd; }

    TestResources m_resources{ListTemplates()};
    ControlsResources m_controlsResources;
    std::unique_ptr<TestListDialog> m_dialog;
};

// The snapshot's lines of the list (its header and its rows), without their indentation.
inline std::vector<std::string> ListLines(HWND dialog) {
    std::istringstream in(windriver::Snapshot(dialog));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const size_t text = line.find_first_not_of(' ');
        if (text == 4 && (line.compare(4, 4, "row ") == 0 || line.compare(4, 7, "header ") == 0))
            lines.push_back(line.substr(4));
    }
    return lines;
}

// Posts a left click at a client point of the window (the mouse moved there first), as the
// UI driver clicks a cell, for the places that are no cell.
inline void ClickAt(HWND window, POINT point) {
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    winseam::PumpMessages();
}

// The in-place editor of the list, null when none is open.
inline CWnd* Editor(CListCtrlEx& list) {
    return CWnd::FromHandlePermanent(::GetDlgItem(list.m_hWnd, CListCtrlEx::kEditorId));
}

} // namespace testlist
