// Test helper for the list report: the test's list dialog (testlistctrl.h) with an application
// object (the default printer's keeper), the module's strings of the report's header, a fixed
// clock (14 March 2026, 10:26:53 local time) and a German user, and the counts of printing
// (printcounts.h) checked after the dialog is gone. PointColumns gives the list the columns of
// a point list (Name 100, X 250, Y 300, Z 130 pixels), PointRows n rows P0 ... Pn-1, and
// PrintList runs the list's own print command.
#pragma once

#include "ovlistprint.h"
#include "printcounts.h"
#include "testlistctrl.h"
#include "winres.h"
#include "winseam_system.h"

#include <memory>
#include <optional>
#include <string>

namespace testlist {

// The header's date and time under the fixed clock.
constexpr const char* kPrintedAt = "14.03.2026 10:26:53";

inline SYSTEMTIME PrintClock() {
    SYSTEMTIME utc{};
    utc.wYear = 2026;
    utc.wMonth = 3;
    utc.wDay = 14;
    utc.wHour = 9;
    utc.wMinute = 26;
    utc.wSecond = 53;
    return utc;
}

// Runs the list's print command (a protected handler of the list).
struct PrintCommand : CListCtrlEx {
    static void Run(CListCtrlEx& list) { (list.*(&PrintCommand::OnPrint))(); }
};

class ListPrintTest : public ListDialogTest {
protected:
    void SetUp() override {
        ListDialogTest::SetUp();
        m_counts.emplace();
        m_app = std::make_unique<CWinApp>();
    }
    void TearDown() override {
        Close();
        m_app.reset();
        m_counts->Check();
        ListDialogTest::TearDown();
    }

    // The columns of a point list.
    static void PointColumns(TestList& list) {
        list.columns = {{"Name", LVCFMT_LEFT, 100},
                        {"X", LVCFMT_RIGHT, 250},
                        {"Y", LVCFMT_RIGHT, 300},
                        {"Z", LVCFMT_RIGHT, 130}};
    }
    // Rows P0 ... P<n - 1> with the coordinates "<4500000 + i>.125", "<5600000 - i>.5" and
    // i / 4 to two decimals ("<i / 4>.0", ".25", ".50", ".75").
    static void PointRows(TestList& list, int n) {
        for (int i = 0; i < n; ++i)
            list.AddRows("P" + std::to_string(i),
                         {std::to_string(4500000 + i) + ".125", std::to_string(5600000 - i) + ".5",
                          std::to_string(i / 4) + "." + std::to_string(25 * (i % 4))});
    }
    // A shown dialog whose list has the point columns and `rows` rows.
    TestList& PointList(int rows) {
        TestList& list = New(kPlainDialog);
        PointColumns(list);
        PointRows(list, rows);
        Show();
        return list;
    }
    static void PrintList(CListCtrlEx& list) { PrintCommand::Run(list); }

    winseam::FixedClock m_clock{PrintClock(), 60};
    winseam::UserLocale m_user{"de_DE.UTF-8"};

private:
    std::optional<PrintCounts> m_counts;
    std::unique_ptr<CWinApp> m_app;
    winres::ModuleRegistration m_strings{
        winres::ModuleResources{
            .strings = {{kListPrintTitle, u"ROVA plankit"}, {kListPrintPage, u"Page %d"}}},
        StringsAnchor()};

    static HINSTANCE StringsAnchor() {
        static const char anchor = 0;
        return reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor));
    }
};

} // namespace testlist
