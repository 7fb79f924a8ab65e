// The shared dialog templates as the dialogs are made from them.
#include "dialogresources.h"

#include "afxwin.h"
#include "commctrl.h"
#include "resource.h"
#include "windriver.h"

#include <gtest/gtest.h>

namespace {

// The pick-points template opens as a dialog: the point list, the name of the next point with
// its up-down control, and the two buttons, in the order the tab key goes; the list, first of
// them, has the focus.
TEST(SharedDialogs, ThePickPointsTemplateGivesTheListTheNameTheSpinAndTheButtons) {
    winres::ModuleRegistration resources{winres::ModuleResources{{}, SharedDialogs()}};
    CDialog dialog(IDD_PICK_POINTS);
    ASSERT_TRUE(dialog.Create(IDD_PICK_POINTS, nullptr));
    EXPECT_EQ(windriver::Snapshot(dialog.m_hWnd), "dialog \"Punkte erfassen\" 4001\n"
                                                  "  4000 list \"\" enabled focused\n"
                                                  "    header\n"
                                                  "  - static \"Nächste Punktnummer:\" enabled\n"
                                                  "  4001 edit \"\" enabled\n"
                                                  "  4004 spin \"\" enabled\n"
                                                  "  4002 button \"Speichern als...\" enabled\n"
                                                  "  1 button \"OK\" enabled default\n");
    const HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_POINT_LIST);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(list, GWL_STYLE)) & (LVS_TYPEMASK | LVS_OWNERDATA),
              LVS_REPORT | LVS_OWNERDATA);
    // The spin has no buddy: the dialog steps the name itself.
    const HWND spin = ::GetDlgItem(dialog.m_hWnd, IDC_NAME_SPIN);
    EXPECT_EQ(::SendMessageW(spin, UDM_GETBUDDY, 0, 0), 0);
    EXPECT_TRUE(static_cast<DWORD>(::GetWindowLong(spin, GWL_STYLE)) & UDS_ARROWKEYS);
    // 347 x 219 dialog units at the base units 6 x 13.
    RECT client{};
    dialog.GetClientRect(&client);
    RECT units{0, 0, 347, 219};
    ::MapDialogRect(dialog.m_hWnd, &units);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
    dialog.DestroyWindow();
}

} // namespace
