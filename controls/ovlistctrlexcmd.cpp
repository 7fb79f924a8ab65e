// The report list's user commands: the context menu, deleting the selected rows, opening the
// rows in the desktop's spreadsheet program; and the common-controls check of its
// first use.
#include "ovlistctrlex.h"

#include "ovlanguage.h"
#include "ovlistfile.h"
#include "ovresourcedll.h"
#include "shlwapi.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kGermanMenu = 4002, kEnglishMenu = 4003;
constexpr UINT kSortAscending = 3, kSortDescending = 4, kDelete = 7;
constexpr UINT kGermanWarning = 1, kEnglishWarning = 2;
constexpr DWORD kLeastCommonControls = 0x50000; // 5.0

// How the common-controls check of this process came out.
enum class Check { NotYet, Running, Passed, Failed };
Check g_check = Check::NotYet;

bool RecentCommonControls() {
    return GetDllVersion(_T("comctl32.dll")) >= kLeastCommonControls;
}

// The warning about an old library, from the string table; Abort, Retry or Ignore.
int WarnOfOldCommonControls() {
    CString text;
    {
        CResourceDll resources;
        text.LoadString(UsesGermanTexts() ? kGermanWarning : kEnglishWarning);
    }
    if (text.IsEmpty()) text = _T("Some System DLL\u00b4s are outdated. Please contact VARN AG");
    return AfxMessageBox(text, MB_ABORTRETRYIGNORE | MB_ICONWARNING);
}

} // namespace

DWORD GetDllVersion(LPCTSTR fileName) {
    HMODULE library = LoadLibrary(fileName);
    if (!library) return 0;
    DWORD version = 0;
    const auto get = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(library, "DllGetVersion"));
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    if (get && SUCCEEDED(get(&info)))
        version = (std::min<DWORD>(info.dwMajorVersion, 0xFFFF) << 16) |
                  std::min<DWORD>(info.dwMinorVersion, 0xFFFF);
    FreeLibrary(library);
    return version;
}

int CListCtrlEx::CheckCommonControlsVersion() {
    // A list set up while the warning shows finds the check under way and goes on.
    if (g_check != Check::NotYet) return g_check != Check::Failed;
    g_check = Check::Running;
    bool passed = RecentCommonControls();
    if (!passed) {
        const int answer = WarnOfOldCommonControls();
        passed = answer == IDIGNORE || (answer == IDRETRY && RecentCommonControls());
    }
    g_check = passed ? Check::Passed : Check::Failed;
    return passed ? 1 : 0;
}

void CListCtrlEx::ForgetCommonControlsCheck() {
    g_check = Check::NotYet;
}

int ConfirmDelete() {
    const bool german = UsesGermanTexts();
    return AfxMessageBox(german ? _T("Selektierte Daten l\u00f6schen?")
                                : _T("Delete Selected Data?"),
                         MB_YESNO | MB_ICONQUESTION) == IDYES
               ? 1
               : 0;
}

void CListCtrlEx::OnRButtonDown(UINT flags, CPoint point) {
    CResourceDll resources;
    // The commands act on the column of the clicked cell.
    HitTestMessagePos();
    CMenu menu;
    if (!menu.LoadMenu(UsesGermanTexts() ? kGermanMenu : kEnglishMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup) {
        if (!IsColumnSortable(m_currentColumn)) {
            popup->EnableMenuItem(kSortAscending, MF_BYCOMMAND | MF_GRAYED);
            popup->EnableMenuItem(kSortDescending, MF_BYCOMMAND | MF_GRAYED);
        }
        if (m_deleteMode == 0) popup->EnableMenuItem(kDelete, MF_BYCOMMAND | MF_GRAYED);
        ExtendContextMenu(popup);
        CPoint screen = point;
        ClientToScreen(&screen);
        // The right button's flags as they come: with MK_RBUTTON the right button chooses.
        popup->TrackPopupMenu(flags, screen.x, screen.y, this);
    }
    menu.DestroyMenu();
}

void CListCtrlEx::OnDelete() {
    if (m_deleteMode != 1 && m_deleteMode != 2) return;
    if (m_deleteMode == 1 && !ConfirmDelete()) return;
    // The selection as the list view has it now, not as it was last taken.
    UpdateSelection(TRUE);
    const TOvArray<const void*> selected = m_selection;
    SelectItems(selected, FALSE);
    bool refresh = false;
    for (int i = 0; i < selected.GetSize(); ++i) {
        const void* const* datum = selected.GetAt(i);
        const int row = datum ? FindRow(reinterpret_cast<DWORD_PTR>(*datum)) : -1;
        if (row >= 0 && DeleteUserItem(row)) refresh = true;
    }
    if (refresh) Refresh(FALSE);
    m_selection.RemoveAll();
    m_currentRow = -1;
}

void CListCtrlEx::OnExcelExport() {
    const std::string folder = MakePrivateFolder("Rovaplankit-");
    if (folder.empty()) {
        ReportListFileProblem(false, CString((TemporaryFolder() + "/Rovaplankit.csv").c_str()));
        return;
    }
    WriteCsv(CString((folder + "/Rovaplankit.csv").c_str()), TRUE, TRUE);
}
