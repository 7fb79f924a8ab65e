/*
 * Sends mouse, key and control messages straight to edits, buttons, up-downs and statics, and
 * checks the resulting state together with what the controls tell their parent. The fixture
 * creates a fresh parent window for each test; its procedure writes notifications as short texts
 * into the fixture's log, which it reaches through a global pointer. Take empties that log, so a
 * test calls it after the setup and then compares just the notifications of the next step.
 */
#include "commctrl.h"
#include "testwindows.h"
#include "windows.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

namespace {

// Points at the running fixture's log. ParentProc uses it unchecked, so it must be set for as long
// as a parent window exists.
NotificationLog* g_log = nullptr;
// What the parent returns to UDN_DELTAPOS: 0 lets the step happen, another value refuses it.
LRESULT g_deltaAnswer = 0;

// A parent that logs what its controls tell it.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        g_log->Add(CommandName(HIWORD(wParam)) + " " + std::to_string(LOWORD(wParam)));
    if (message == WM_NOTIFY) {
        // The record is read as an NMUPDOWN before its kind is known, so the fields beyond the
        // header may be used only once the code is UDN_DELTAPOS.
        const auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (nm->hdr.code == UDN_DELTAPOS) {
            g_log->Add("UDN_DELTAPOS " + std::to_string(nm->iPos) + " " +
                       std::to_string(nm->iDelta));
            return g_deltaAnswer;
        }
    }
    // The low word is the scroll code and the high word the position. The cast to short keeps a
    // negative position negative in the log.
    if (message == WM_VSCROLL)
        g_log->Add("WM_VSCROLL " + std::to_string(LOWORD(wParam)) + " " +
                   std::to_string(static_cast<short>(HIWORD(wParam))));
    return DefWindowProcW(window, message, wParam, lParam);
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &m_log;
        g_deltaAnswer = 0;
        // The class stays registered for the whole process while SetUp runs once per test, so the
        // registration is done a single time.
        static const bool registered = [] {
            WNDCLASSW c{};
            c.lpfnWndProc = ParentProc;
            c.lpszClassName = u"TestParent";
            return RegisterClassW(&c) != 0;
        }();
        ASSERT_TRUE(registered);
        m_parent = CreateWindowExW(0, u"TestParent", u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                   300, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The window goes first, because destroying it can still send messages that ParentProc
        // logs.
        DestroyWindow(m_parent);
        g_log = nullptr;
    }
    // For a child window the menu argument carries its number. Children all share one place and
    // are 20 high; they may overlap because the tests send to handles and not to screen positions.
    HWND Child(const char16_t* cls, DWORD style, UINT id, const char16_t* text = u"") {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 20,
                               m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               nullptr, nullptr);
    }
    std::u16string Text(HWND w) {
        WCHAR text[64] = {};
        GetWindowTextW(w, text, 64);
        return text;
    }
    NotificationLog m_log;
    HWND m_parent = nullptr;
};

TEST_F(Controls, AnEditSendsUpdateThenChangeForEveryChangeOfItsText) {
    HWND edit = Child(u"EDIT", ES_AUTOHSCROLL, 5);
    m_log.Take();
    SetWindowTextW(edit, u"ab");
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"EN_UPDATE 5", "EN_CHANGE 5"}));
    // The caret is set between "a" and "b": "axb", back to "ab", then "ayb". Three changes with
    // two notifications each make the six entries.
    SendMessageW(edit, EM_SETSEL, 1, 1);
    SendMessageW(edit, WM_CHAR, u'x', 1);
    SendMessageW(edit, WM_CHAR, 8, 1); // backspace
    SendMessageW(edit, WM_CHAR, u'y', 1);
    EXPECT_EQ(Text(edit), u"ayb");
    EXPECT_EQ(m_log.Take().size(), 6u);
    // 0 to -1 selects the whole text, so the replacement leaves "new" alone and counts as one
    // change.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"new"));
    EXPECT_EQ(Text(edit), u"new");
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"EN_UPDATE 5", "EN_CHANGE 5"}));
}

TEST_F(Controls, AReadOnlyEditRefusesTypingButTakesNewTexts) {
    HWND edit = Child(u"Edit", ES_READONLY, 5, u"old");
    m_log.Take();
    SendMessageW(edit, WM_CHAR, u'x', 1);
    SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(Text(edit), u"old");
    EXPECT_TRUE(m_log.Take().empty());
    // Read-only stops the user's input, not the program's, and a text set this way still sends
    // both notifications.
    SetWindowTextW(edit, u"new");
    EXPECT_EQ(Text(edit), u"new");
    EXPECT_EQ(m_log.Take().size(), 2u);
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(GetWindowLong(edit, GWL_STYLE) & ES_READONLY);
}

TEST_F(Controls, AnEditKeepsItsSelectionInsideItsText) {
    HWND edit = Child(u"Edit", 0, 5, u"12345");
    // In a text of five characters a reversed pair is sorted (4, 2 gives 2 to 4), an end of -1
    // means the text's end, values outside are cut to 0 and 5, and a start of -1 leaves an empty
    // selection at 5.
    const struct {
        int start, end;
        DWORD from, to;
    } cases[] = {{1, 3, 1, 3}, {4, 2, 2, 4}, {2, -1, 2, 5}, {-3, 99, 0, 5}, {-1, 0, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.end));
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        // 99 is no possible result here, so a position that the control failed to write would
        // show.
        DWORD from = 99, to = 99;
        const auto packed = static_cast<DWORD>(SendMessageW(
            edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to)));
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
        // The return value carries the same pair, start in the low word: 2 to 5 gives 0x00050002.
        EXPECT_EQ(packed, MAKELONG(c.from, c.to));
    }
    SetWindowTextW(edit, u"abc"); // a new text puts the caret at the start
    EXPECT_EQ(static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0)), 0u);
}

TEST_F(Controls, AnEditStopsAtItsLimit) {
    HWND edit = Child(u"Edit", 0, 5);
    // The third character meets the limit of 2: it is dropped and EN_MAXTEXT is sent in its place.
    SendMessageW(edit, EM_LIMITTEXT, 2, 0);
    for (char16_t c : std::u16string(u"abc"))
        SendMessageW(edit, WM_CHAR, c, 1);
    EXPECT_EQ(Text(edit), u"ab");
    EXPECT_EQ(m_log.Take().back(), "EN_MAXTEXT 5");
}

TEST_F(Controls, AnAutoCheckBoxTogglesBeforeItReportsTheClick) {
    HWND box = Child(u"Button", BS_AUTOCHECKBOX, 7);
    // A click is a press and a release. The button toggles itself, so the parent needs to do
    // nothing but read the state.
    SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(box, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"BN_CLICKED 7"});
    SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(m_log.Take().empty()); // setting the check sends nothing
    HWND push = Child(u"Button", BS_PUSHBUTTON, 8);
    // A push button has no check state and ignores the request.
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(push, BM_CLICK, 0, 0);
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"BN_CLICKED 8"});
}

TEST_F(Controls, AnAutoRadioButtonClearsTheOthersOfItsGroup) {
    // WS_GROUP starts a group that runs to the next control with that style, so the first two
    // buttons belong together and the third stands alone. The order of creation matters.
    HWND a = Child(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 1);
    HWND b = Child(u"Button", BS_AUTORADIOBUTTON, 2);
    HWND other = Child(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 3);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Controls, TheUpArrowOfTheDefaultRangeGivesMinusOneThenTheScroll) {
    HWND updown = Child(UPDOWN_CLASSW, 0, 9);
    // The control is 20 high, so y = 2 hits the up arrow and y = 18 the down arrow.
    SendMessageW(updown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2)); // upper half
    SendMessageW(updown, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    // Position 0 is the end of the range 100..0 nearest the up arrow: it stays.
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"UDN_DELTAPOS 0 -1", "WM_VSCROLL 4 0", "WM_VSCROLL 8 0"}));
    SendMessageW(updown, UDM_SETPOS, 0, 50);
    SendMessageW(updown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 18)); // lower half
    // Down adds 1 to 50. No end of the scroll is logged because the button has not been released.
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"UDN_DELTAPOS 50 1", "WM_VSCROLL 4 51"}));
    g_deltaAnswer = 1; // the parent refuses the step
    SendMessageW(updown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 18));
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"UDN_DELTAPOS 51 1"});
    // The low word holds the position; the high word of the result tells about errors. The refused
    // step left 51.
    EXPECT_EQ(LOWORD(SendMessageW(updown, UDM_GETPOS, 0, 0)), 51);
}

TEST_F(Controls, AnUpDownShowsItsPositionInItsBuddy) {
    // The edit must be created first: UDS_AUTOBUDDY takes the window just before the up-down as
    // its buddy.
    HWND buddy = Child(u"Edit", 0, 10);
    HWND updown = Child(UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_SETBUDDYINT, 11);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown, UDM_GETBUDDY, 0, 0)), buddy);
    // With the lower bound at 0 and the upper at 10 the up arrow counts upwards, 4 to 5, unlike in
    // the default range.
    SendMessageW(updown, UDM_SETRANGE32, 0, 10);
    SendMessageW(updown, UDM_SETPOS32, 0, 4);
    EXPECT_EQ(Text(buddy), u"4");
    SendMessageW(updown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    EXPECT_EQ(Text(buddy), u"5");
    SendMessageW(updown, UDM_SETPOS32, 0, 99); // kept inside the range
    EXPECT_EQ(Text(buddy), u"10");
}

TEST_F(Controls, AStaticWithoutNotifyIsTransparentToTheMouse) {
    HWND plain = Child(u"Static", SS_LEFT, 12, u"text");
    HWND link = Child(u"Static", SS_NOTIFY, 13, u"link");
    // HTTRANSPARENT hands the mouse on to the window underneath, so a plain static never gets a
    // click; SS_NOTIFY makes it answer HTCLIENT and report clicks.
    EXPECT_EQ(SendMessageW(plain, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessageW(link, WM_NCHITTEST, 0, 0), HTCLIENT);
    SendMessageW(link, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(m_log.Take(), std::vector<std::string>{"BN_CLICKED 13"}); // STN_CLICKED is 0 too
}

TEST_F(Controls, PaintingAStaticAsksTheParentForColoursAndDrawsTheText) {
    HWND label = Child(u"Static", SS_CENTER, 14, u"&Name");
    // Discards drawing from the creation, so the records below come from the one paint that the
    // pump triggers.
    winseam::TakeDrawing(label);
    winseam::PumpMessages();
    const std::vector<winseam::DrawRecord> drawn = winseam::TakeDrawing(label);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].call, winseam::DrawCall::FillRect);
    // The background brush is the parent's answer to the colour request; ParentProc leaves that to
    // DefWindowProcW, which gives the dialog face colour.
    EXPECT_EQ(drawn[0].brush, (winseam::BrushValue{BS_SOLID, GetSysColor(COLOR_3DFACE), 0}));
    EXPECT_EQ(drawn[1].call, winseam::DrawCall::DrawText);
    // The ampersand marks the access key and is not part of the text drawn.
    EXPECT_EQ(drawn[1].text, "Name");
    EXPECT_EQ(drawn[1].format, DT_CENTER | DT_WORDBREAK);
    EXPECT_EQ(winseam::PaintCountsOf(label).paints, 1);
    winseam::PumpMessages(); // painted once, nothing more to do
    EXPECT_TRUE(winseam::TakeDrawing(label).empty());
}

} // namespace
