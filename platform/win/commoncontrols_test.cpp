/*
 * Exercises the MFC classes and Win32 calls for menus, combo boxes, key state, clipping, toolbars,
 * lists and whole-number parsing, and compares what they do with the records the test seams keep.
 * Menu and toolbar tests first register the tables of Tables() under the handle from Anchor(),
 * since the loads look their resources up there by number. Input comes from a script or from the
 * windriver calls, and its results come back as command lists, notification logs, snapshots or
 * drawing records. Posted messages take effect when the queue is pumped, so a test pumps before it
 * reads what they caused.
 */
#include "afxcmn.h"
#include "afxext.h"
#include "livecounts.h"
#include "messagesequence.h"
#include "shlwapi.h"
#include "testlocale.h"
#include "testwindows.h"
#include "windriver.h"
#include "winseam_debug.h"
#include "winseam_drawing.h"
#include "winseam_menus.h"
#include "winseam_messages.h"
#include "winseam_modules.h"
#include "winwindow.h"

#include <gtest/gtest.h>

namespace {

// The two commands are also the numbers of their strings in Tables(); that shared number is what
// gives a toolbar button its texts.
constexpr UINT kMenu = 4003, kToolbar = 4008, kCoordDef = 40001, kPtPick = 40002;

// The address of a local static serves as the module handle: it is the same on each call and
// belongs to no other object. Nothing here reads through it, so the casts merely give it the
// handle's type.
HINSTANCE Anchor() {
    static const char anchor = 0;
    return reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor));
}

winres::ModuleResources Tables(bool withBitmap) {
    winres::ModuleResources r;
    using winres::MenuItem;
    // One top-level entry opens a popup with positions 0 to 3: commands 3 and 4, a separator,
    // command 7. The menu test counts positions from this layout, so an entry added here shifts
    // its indexes.
    r.menus = {
        {kMenu,
         {MenuItem{u"Popup",
                   0,
                   MF_POPUP,
                   {MenuItem{u"Sort Column ascending", 3}, MenuItem{u"Sort Column descending", 4},
                    MenuItem{u"", 0, MF_SEPARATOR}, MenuItem{u"Delete", 7}}}}}};
    // The 0 between the two commands is a separator; the toolbar snapshot shows it as "---".
    r.toolbars = {{kToolbar, 1, 15, 15, {kCoordDef, 0, kPtPick}}};
    // The strip is 30 wide, two images of 15, because a separator takes no image. Without it the
    // toolbar has its buttons' layout but no pictures, and LoadToolBar fails.
    if (withBitmap) r.bitmaps = {{kToolbar, 30, 15, 4, {}, {}}};
    // The part before the line break is the long description and the part after it the short
    // label. The toolbar snapshot prints them the other way round, label first.
    r.strings = {{kCoordDef, u"Zeichnung transformieren\nTransformieren"},
                 {kPtPick, u"Punkte selektieren\nPunkte"}};
    return r;
}

class CommonControls : public LiveObjectsTest {};

// A window that logs the commands it gets.
class CommandWindow : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    // The low word of wParam is the command's number. TRUE marks the command as handled, so it is
    // not routed any further.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

TEST_F(CommonControls, AMenuFromTheTablesIsGreyedCheckedExtendedAndTrackedThroughTheSeam) {
    winres::ModuleRegistration module(Tables(true), Anchor());
    CommandWindow owner;
    ASSERT_TRUE(owner.CreateExW(0, u"AfxWnd", u"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    {
        // The inner block ends the life of the CMenu before the count of live menus is checked
        // against 0 below.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenu));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        // Two handles are alive: the loaded menu and the popup inside it.
        EXPECT_EQ(winseam::LiveMenus(), 2);
        // EnableMenuItem returns the state from before the call, so greying an enabled entry
        // answers MF_ENABLED. A command that the menu lacks answers -1.
        EXPECT_EQ(popup->EnableMenuItem(4, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
        EXPECT_EQ(menu.EnableMenuItem(99, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
        popup->AppendMenu(MF_SEPARATOR);
        popup->AppendMenu(MF_STRING, 34101, _T("mm"));
        popup->CheckMenuItem(34101, MF_BYCOMMAND | MF_CHECKED);
        EXPECT_EQ(popup->GetMenuState(34101, MF_BYCOMMAND), MF_CHECKED);
        // Four entries from the table plus the appended separator and "mm" make six, which puts
        // "mm" at position 5.
        EXPECT_EQ(popup->GetMenuItemCount(), 6u);
        CString text;
        popup->GetMenuString(5, text, MF_BYPOSITION);
        EXPECT_EQ(text, _T("mm"));

        winseam::ContextMenuScript script;
        // The script's answers are used up before the driver's queue. The five calls therefore see
        // 3, then 4 (greyed, so 0), then 34101, then the cancel, and at last no answer at all,
        // which also counts as 0.
        script.Answer(3);
        script.Answer(4); // greyed: the menu is cancelled
        windriver::AnswerNextMenu(34101);
        windriver::CancelNextMenu();
        const UINT answers[] = {3, 0, 34101, 0, 0};
        for (UINT wanted : answers) {
            SCOPED_TRACE(wanted);
            EXPECT_TRUE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 100, 200, &owner));
            EXPECT_EQ(script.Menus().back().chosen, wanted);
        }
        // With TPM_RETURNCMD the result is the chosen command instead of a success flag, so a menu
        // without a choice gives 0. This is the sixth menu on record.
        EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0); // nothing answers
        ASSERT_EQ(script.Menus().size(), 6u);
        const winseam::MenuRecord& shown = script.Menus().front();
        EXPECT_EQ(shown.flags, TPM_RIGHTBUTTON);
        EXPECT_EQ(shown.point.y, 200);
        ASSERT_EQ(shown.items.size(), 6u);
        // Index 1 is command 4, greyed above; index 2 is the table's separator; index 5 is the
        // appended and checked "mm".
        EXPECT_TRUE(shown.items[1].greyed);
        EXPECT_TRUE(shown.items[2].separator);
        EXPECT_TRUE(shown.items[5].checked);
        EXPECT_EQ(shown.items[5].text, "mm");
    }
    EXPECT_EQ(winseam::LiveMenus(), 0); // the object destroyed its menu and the popup
    winseam::PumpMessages();            // the commands were posted to the owner
    // Of the six menus shown, two ended in a choice, and just those two reach the owner, in the
    // order they were chosen.
    EXPECT_EQ(owner.commands, (std::vector<UINT>{3, 34101}));
    EXPECT_FALSE(IsMenu(reinterpret_cast<HMENU>(0x30000)));
    EXPECT_EQ(LoadMenuW(Anchor(), MAKEINTRESOURCEW(1)), nullptr);
    owner.DestroyWindow();
}

// Logs its combo box's notifications.
LRESULT CALLBACK ComboParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Codes missing from this table go unlogged, so a further notification has to be named here
    // before a test can see it.
    static const std::pair<UINT, const char*> names[] = {
        {CBN_SELCHANGE, "CBN_SELCHANGE"},      {CBN_SETFOCUS, "CBN_SETFOCUS"},
        {CBN_KILLFOCUS, "CBN_KILLFOCUS"},      {CBN_DROPDOWN, "CBN_DROPDOWN"},
        {CBN_CLOSEUP, "CBN_CLOSEUP"},          {CBN_SELENDOK, "CBN_SELENDOK"},
        {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}};
    if (message == WM_COMMAND)
        for (const auto& [code, name] : names)
            if (HIWORD(wParam) == code)
                reinterpret_cast<NotificationLog*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                    ->Add(name);
    // The window is a dialog whose procedure was replaced, so the rest goes to the dialog default
    // and not to DefWindowProcW; focus and keyboard handling depend on it.
    return DefDlgProcW(window, message, wParam, lParam);
}

TEST_F(CommonControls, AChosenEntryClosesTheDropDownListInTheOrderOfTheRealControl) {
    using winres::DialogControl;
    winres::DialogTemplate t;
    t.id = 320;
    t.title = u"Auswahl";
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 100;
    t.cy = 60;
    t.controls = {DialogControl{1000, u"COMBOBOX", u"", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST,
                                0, 5, 5, 60, 70},
                  DialogControl{IDOK, u"BUTTON", u"OK", WS_VISIBLE | WS_TABSTOP, 0, 5, 40, 40, 14}};
    TestResources module({t});
    NotificationLog log;
    HWND dialog = CreateDialogParamW(module.Handle(), MAKEINTRESOURCEW(320), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    // The log's address must be stored before the procedure is swapped: ComboParent uses it
    // without a null check at the first notification it knows.
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
    SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboParent));
    CComboBox combo;
    ASSERT_TRUE(combo.SubclassWindow(GetDlgItem(dialog, 1000)));
    // The blanks are part of the entries. The style has no CBS_SORT, so they keep this order and
    // "XYZ" has index 2.
    for (const TCHAR* axis : {_T(" N "), _T("X  "), _T("XYZ")})
        combo.AddString(axis);
    combo.SetCurSel(0);
    // Index -1 means the selection field, whose height is kept apart from that of the list's
    // entries.
    combo.SetItemHeight(-1, 17);
    combo.SetDroppedWidth(80);
    EXPECT_EQ(combo.GetItemHeight(-1), 17);
    EXPECT_EQ(combo.GetDroppedWidth(), 80);
    // The focus starts on the OK button so that the choice has to move it to the combo box, which
    // yields the CBN_SETFOCUS expected first. Take then drops what the setup logged.
    windriver::Focus(dialog, IDOK);
    log.Take();
    ASSERT_TRUE(windriver::Choose(dialog, 1000, "XYZ"));
    // The list closes before the change is reported, so a handler of CBN_CLOSEUP runs ahead of the
    // one for CBN_SELCHANGE.
    EXPECT_TRUE(FollowsSequence(log.Take(), {{"CBN_SETFOCUS"},
                                             {"CBN_DROPDOWN"},
                                             {"CBN_SELENDOK"},
                                             {"CBN_CLOSEUP"},
                                             {"CBN_SELCHANGE"}}));
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, _T("XYZ"));
    EXPECT_EQ(combo.GetCurSel(), 2);
    // Entries are matched with their case: "xyz" finds none and leaves index 2 selected. The Up
    // key then moves from there to index 1, "X  ".
    EXPECT_EQ(windriver::Choose(dialog, 1000, "xyz").status, windriver::Status::NoItem);
    ASSERT_TRUE(windriver::PressKey(dialog, "Up"));
    EXPECT_TRUE(FollowsSequence(log.Take(), {{"CBN_SELCHANGE"}})); // closed: the entry before
    EXPECT_NE(windriver::Snapshot(dialog).find("  1000 combo \"X  \" enabled focused\n"
                                               "    entries \" N \" \"X  \" \"XYZ\"\n"),
              std::string::npos);
    // The object lets go of a window that the dialog created and is about to destroy.
    combo.UnsubclassWindow();
    DestroyWindow(dialog);
}

TEST_F(CommonControls, TheKeyStateFollowsTheKeyMessagesTakenFromTheQueueWithItsToggledBit) {
    CWnd window;
    ASSERT_TRUE(window.CreateExW(0, u"AfxWnd", u"keys", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The toggled bit may already be set when the test begins, so the checks below compare with
    // this value instead of assuming 0.
    const SHORT before = GetKeyState(VK_CONTROL);
    // Posting and then pumping makes the message pass through the queue, which is what updates the
    // key state.
    const auto step = [&](UINT message) {
        PostMessageW(window.m_hWnd, message, VK_CONTROL, 0);
        winseam::PumpMessages();
        return GetKeyState(VK_CONTROL);
    };
    const SHORT down = step(WM_KEYDOWN);
    // The top bit means "down" and makes a SHORT negative. The lowest bit is the toggle: from 0
    // the first press gives 0x8001, and the release leaves 1.
    EXPECT_LT(down, 0);
    EXPECT_EQ(down & 1, (before & 1) ^ 1);
    EXPECT_EQ(step(WM_KEYDOWN), down); // a repeat toggles nothing
    const SHORT up = step(WM_KEYUP);
    EXPECT_EQ(up, static_cast<SHORT>(down & 1));            // not down, still toggled
    SendMessageW(window.m_hWnd, WM_KEYDOWN, VK_CONTROL, 0); // sent, not taken from the queue
    EXPECT_EQ(GetKeyState(VK_CONTROL), up);
    // 300 lies above the virtual key codes, which end at 255, and reads as neither down nor
    // toggled.
    EXPECT_EQ(GetKeyState(300), 0);
    window.DestroyWindow();
}

TEST_F(CommonControls, AClipRegionCanWidenTheClipAgainAndEveryRecordCarriesItsClip) {
    CWnd window;
    ASSERT_TRUE(
        window.CreateExW(0, u"AfxWnd", u"clip", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CClientDC dc(&window);
    dc.IntersectClipRect(10, 10, 50, 50);
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(10, 10, 50, 50));
    CRgn wide;
    ASSERT_TRUE(wide.CreateRectRgn(0, 0, 300, 60));
    // Selecting a region replaces the clip instead of intersecting with it; that is how the box
    // can grow again from 10..50.
    EXPECT_EQ(dc.SelectClipRgn(&wide), SIMPLEREGION);
    wide.DeleteObject(); // the context keeps a copy
    dc.GetClipBox(&box);
    // The region is 300 wide and the window 200, so the width is cut to 200, while the height of
    // 60 fits and stays.
    EXPECT_EQ(box, CRect(0, 0, 200, 60)); // never beyond the client area
    CRect cell(5, 5, 20, 20);
    dc.DrawFrameControl(&cell, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    // A null region removes the clip. The fill is therefore recorded with the full 200 by 100
    // client area, while the check box before it keeps the clip of its own moment.
    dc.SelectClipRgn(nullptr);
    dc.FillRect(&cell, CBrush::FromHandle(GetSysColorBrush(COLOR_WINDOW)));
    const std::vector<winseam::DrawRecord> records = winseam::TakeDrawing(window.m_hWnd);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].call, winseam::DrawCall::FrameControl);
    EXPECT_EQ(records[0].controlType, DFC_BUTTON);
    EXPECT_EQ(records[0].controlState, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(CRect(records[0].clip), CRect(0, 0, 200, 60));
    EXPECT_EQ(CRect(records[1].clip), CRect(0, 0, 200, 100));
    // A brush handle is passed off as a region: the kind of the object is checked, and the call
    // fails.
    EXPECT_EQ(SelectClipRgn(dc.m_hDC, reinterpret_cast<HRGN>(GetStockObject(WHITE_BRUSH))),
              RGN_ERROR);
    window.DestroyWindow();
}

// GetDllVersion as the system's code asks it of a library.
DWORD VersionOf(const char* file) {
    HMODULE library = LoadLibraryA(file);
    if (!library) return 0;
    DWORD version = 0;
    if (auto get = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(library, "DllGetVersion"))) {
        DLLVERSIONINFO info{};
        // The size must be filled in before the call, because DllGetVersion tells by it which
        // record it was given.
        info.cbSize = sizeof info;
        if (SUCCEEDED(get(&info))) version = (info.dwMajorVersion << 16) | info.dwMinorVersion;
    }
    FreeLibrary(library);
    return version;
}

TEST_F(CommonControls, TheStandInCommonControlsAnswerTheirVersionOrFailAsTheSeamSays) {
    EXPECT_EQ(VersionOf("comctl32.dll"), (5u << 16) | 82u);
    // A path, capitals and a missing extension still lead to the same library.
    EXPECT_EQ(VersionOf("C:\\Windows\\System32\\COMCTL32"), (5u << 16) | 82u);
    using Fault = winseam::CommonControlsAnswer::Fault;
    const struct {
        Fault fault;
        DWORD version;
    } faults[] = {{Fault::MissingLibrary, 0}, {Fault::MissingFunction, 0}, {Fault::FailedCall, 0}};
    for (const auto& f : faults) {
        SCOPED_TRACE(static_cast<int>(f.fault));
        // The answer is an object of the loop's body, so each fault ends before the next one is
        // set up.
        winseam::CommonControlsAnswer answer(f.fault);
        EXPECT_EQ(VersionOf("comctl32.dll"), f.version);
    }
    {
        winseam::CommonControlsAnswer old(4, 72);
        EXPECT_EQ(VersionOf("comctl32.dll"), (4u << 16) | 72u);
        EXPECT_EQ(old.Calls(), 1);
    }
    // VersionOf released what it loaded, so this is the one load still held: the first FreeLibrary
    // succeeds, the second has nothing left to release, and the handle is invalid from then on.
    HMODULE library = LoadLibraryW(u"comctl32.dll");
    // Clearing the error first shows that the code read afterwards comes from GetProcAddress.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(library, "InitCommonControlsEx"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_FALSE(FreeLibrary(library));
    EXPECT_EQ(GetProcAddress(library, "DllGetVersion"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A frame's toolbar whose commands come to itself, with update handlers.
class Bar : public CToolBar {
public:
    std::vector<UINT> commands;
    // Read by the update handler each time the button's state is asked for, so a test changes the
    // flag and need not touch the button.
    bool ptPickEnabled = true;

protected:
    afx_msg void OnCoordDef() { commands.push_back(kCoordDef); }
    afx_msg void OnPtPick() { commands.push_back(kPtPick); }
    afx_msg void OnUpdateCoordDef(CCmdUI* ui) { ui->Enable(TRUE); }
    afx_msg void OnUpdatePtPick(CCmdUI* ui) { ui->Enable(ptPickEnabled); }
    // FALSE says the notification was not handled, so the search for the tooltip text goes on past
    // this class.
    afx_msg BOOL OnToolTipText(UINT, NMHDR*, LRESULT*) { return FALSE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Bar, CToolBar)
ON_COMMAND(kCoordDef, OnCoordDef)
ON_UPDATE_COMMAND_UI(kCoordDef, OnUpdateCoordDef)
ON_COMMAND(kPtPick, OnPtPick)
ON_UPDATE_COMMAND_UI(kPtPick, OnUpdatePtPick)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

TEST_F(CommonControls, AToolbarFromTheTablesDocksAtTheTopAndItsButtonsReachItsOwnMap) {
    winres::ModuleRegistration module(Tables(true), Anchor());
    // A CFrameWnd deletes itself when its window is destroyed, so it comes from new and is never
    // deleted here. The bar does not do so and can live on the stack.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, _T("cadsim")));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    Bar bar;
    ASSERT_TRUE(bar.Create(frame, 0x50002834, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar.LoadToolBar(kToolbar));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    // The TB_SETPARENT that follows makes the bar the receiver of its own buttons' commands; this
    // is why they end up in bar.commands and not at the frame.
    bar.SetWindowText(_T("ROVA plankit"));
    ::SendMessageW(bar.m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(bar.m_hWnd), 0);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowControlBar(&bar, TRUE, FALSE);
    bar.ptPickEnabled = false;
    // 59392 is AFX_IDW_TOOLBAR, the number the bar was created with. The second button shows as
    // disabled although nothing but the flag was changed.
    EXPECT_EQ(windriver::ToolbarSnapshot(),
              "toolbar \"ROVA plankit\" 59392 top\n"
              "  40001 enabled \"Transformieren\" \"Zeichnung transformieren\"\n"
              "  ---\n"
              "  40002 disabled \"Punkte\" \"Punkte selektieren\"\n");
    EXPECT_TRUE(windriver::PressToolbarButton(kCoordDef));
    // Refused presses send no command, so the list checked below holds just the two that
    // succeeded.
    EXPECT_EQ(windriver::PressToolbarButton(kPtPick).status, windriver::Status::Disabled);
    EXPECT_EQ(windriver::PressToolbarButton(12345).status, windriver::Status::NoControl);
    bar.ptPickEnabled = true;
    EXPECT_TRUE(windriver::PressToolbarButton(kPtPick));
    EXPECT_EQ(bar.commands, (std::vector<UINT>{kCoordDef, kPtPick}));
    frame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_EQ(windriver::PressToolbarButton(kCoordDef).status, windriver::Status::Hidden);
    bar.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(CommonControls, AToolbarWithoutItsResourcesIsNotLoaded) {
    // The first pass has no bitmap at all, the second one that is too narrow. The width may be
    // changed in the second pass alone, since the bitmap list is empty in the first.
    for (bool bitmap : {false, true}) {
        SCOPED_TRACE(bitmap);
        winres::ModuleResources tables = Tables(bitmap);
        if (bitmap) tables.bitmaps[0].width = 15; // one image for two buttons
        winres::ModuleRegistration module(tables, Anchor());
        winseam::DebugCapture debug;
        CWnd parent;
        ASSERT_TRUE(parent.CreateExW(0, u"AfxWnd", u"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
        CToolBar bar;
        ASSERT_TRUE(bar.Create(&parent));
        EXPECT_FALSE(bar.LoadToolBar(kToolbar));
        // Number 1 is in no table, a different failure from the missing images, and it leaves its
        // reason in the debug text. None of the failures leaves buttons behind.
        EXPECT_FALSE(bar.LoadToolBar(1));
        EXPECT_NE(debug.Text().find("LoadToolBar 1: no toolbar resource"), std::string::npos);
        EXPECT_EQ(bar.GetCount(), 0);
        bar.DestroyWindow();
        parent.DestroyWindow();
    }
}

// A parent that wants its texts in 8 bits, as a window of an 8-bit module does.
LRESULT CALLBACK AnsiParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The control asks this to learn which form of notification to send; NFR_ANSI selects the
    // 8-bit one.
    if (message == WM_NOTIFYFORMAT) return NFR_ANSI;
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == LVN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            // The handler points pszText at its own text instead of filling the buffer it was
            // given, so the list has to read through the pointer it gets back. The two escaped
            // bytes are the UTF-8 form of U+00F6.
            info->item.pszText = const_cast<char*>("L\xc3\xb6schen"); // its own text
        }
        if (header->code == LVN_GETDISPINFOW) ADD_FAILURE() << "asked in the wide form";
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(CommonControls, AListAsksAParentThatWantsEightBitsWithTheAnsiForm) {
    // A window class can be registered under its name once per process; the static keeps a
    // repeated run of the test from failing on the second attempt.
    static const bool registered = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = AnsiParent;
        c.lpszClassName = u"AnsiParent";
        return RegisterClassW(&c) != 0;
    }();
    ASSERT_TRUE(registered);
    HWND parent = CreateWindowExW(0, u"AnsiParent", u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    CListCtrl list;
    // With LVS_OWNERDATA the list holds a row count and no texts, so reading a row makes it ask
    // the parent.
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 150, 150),
                            CWnd::FromHandle(parent), 7));
    list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 80);
    list.SetItemCount(3);
    WCHAR text[4] = {};
    LVITEMW item{};
    item.pszText = text;
    // Room for four characters includes the closing NUL, so three are copied and the call returns
    // 3.
    item.cchTextMax = 4;
    EXPECT_EQ(list.SendMessage(LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item)), 3);
    EXPECT_EQ(std::u16string(text), u"L\u00f6s"); // cut to the caller's buffer
    EXPECT_EQ(list.GetItemText(5, 0), _T(""));    // a row that is none has no text
    list.DestroyWindow();
    DestroyWindow(parent);
}

// A class of a module answers in its module's width: this one's are 8 bits.
class EightBitWindow : public CWnd {
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(EightBitWindow, CWnd)
END_MESSAGE_MAP()

TEST_F(CommonControls, AnMfcWindowAnswersTheTextWidthOfTheModuleThatMadeItsClass) {
    EightBitWindow mine;
    CWnd plain;
    ASSERT_TRUE(mine.CreateExW(0, u"AfxWnd", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(plain.CreateExW(0, u"AfxWnd", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(mine.SendMessage(WM_NOTIFYFORMAT, 0, NF_QUERY), NFR_ANSI);
    EXPECT_EQ(plain.SendMessage(WM_NOTIFYFORMAT, 0, NF_QUERY), NFR_UNICODE); // no map of its own
    mine.DestroyWindow();
    plain.DestroyWindow();
}

// A combo box on a window object: its close-up comes back to the combo box's own map.
class ClosingCombo : public CComboBox {
public:
    int closeUps = 0;

protected:
    afx_msg void OnCloseUp() { ++closeUps; }
    DECLARE_MESSAGE_MAP()
};
// The parent gets the notification first and, as an MFC window, reflects it to the control; a
// combo box without such an entry would not see its own close-up.
BEGIN_MESSAGE_MAP(ClosingCombo, CComboBox)
ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

TEST_F(CommonControls, ACloseUpIsReflectedToTheComboBoxAndAListOfChoicesFillsIt) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateExW(0, u"AfxWnd", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr));
    ClosingCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 60, 90), &parent, 1000));
    CStringList choices;
    for (const TCHAR* axis : {_T(" N "), _T("X  "), _T(" Y ")})
        choices.AddTail(axis);
    EXPECT_EQ(choices.GetCount(), 3);
    // GetNext returns the element at the position and moves the position on; it becomes null after
    // the last element, which ends the loop.
    for (POSITION at = choices.GetHeadPosition(); at;)
        combo.AddString(choices.GetNext(at));
    EXPECT_EQ(combo.GetCount(), 3);
    // Find compares whole texts, blanks included, and gives a null position when nothing matches.
    // GetAt answers that null position with an empty text.
    EXPECT_EQ(choices.GetAt(choices.Find(_T(" Y "))), _T(" Y "));
    EXPECT_EQ(choices.Find(_T("XYZ")), nullptr);
    EXPECT_EQ(choices.GetAt(nullptr), _T(""));
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(combo.closeUps, 1);
    combo.DestroyWindow();
    parent.DestroyWindow();
}

TEST(TextNumbers, ALeadingWholeNumberIsReadAsTheRuntimeReadsIt) {
    ScopedCommaLocale comma; // the reading knows no locale
    // Blanks and a sign may lead, reading stops at the first character that is no digit, and a
    // text without a number gives 0. Values out of range stop at the 32-bit limits; the lowest is
    // written as a subtraction because its positive counterpart does not fit a 32-bit long.
    const struct {
        const char16_t* text;
        long value;
    } cases[] = {{u"007", 7},
                 {u"  -12abc", -12},
                 {u"+5", 5},
                 {u"", 0},
                 {u"Pkt", 0},
                 {u"\t\r\n42", 42},
                 {u"99999999999", 2147483647L},
                 {u"-99999999999", -2147483647L - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CStringA(CStringW(c.text))));
        EXPECT_EQ(_wtol(c.text), c.value);
        // The same text in 8 bits must give the same value through the TCHAR form.
        EXPECT_EQ(_tstol(CStringA(CStringW(c.text)).GetString()), c.value);
    }
    EXPECT_EQ(_wtol(nullptr), 0);
}

} // namespace
