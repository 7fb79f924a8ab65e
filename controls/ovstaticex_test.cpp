/*
 * Runs CStaticEx inside a real modeless dialog and checks what it paints, which text it holds and
 * what it hands to the shell. The fixture creates the dialog, which binds the control through
 * DDX_Control, and discards the painting done so far. Tests then call setters, pump messages so
 * that due painting happens, and read the drawing records. The blink tests move a manual timer
 * forward in steps of 500 ms instead of waiting.
 */
#include "ovstaticex.h"

#include "testwindows.h"
#include "windriver.h"
#include "winseam_drawing.h"
#include "winseam_messages.h"
#include "winseam_shell.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kDialog = 300;
constexpr UINT kLink = 301;
constexpr UINT kCursor = 302;

// The static control starts with an empty text and without SS_NOTIFY, so a test that needs clicks
// or drawn text has to set them up itself.
winres::DialogTemplate LinkTemplate() {
    winres::DialogTemplate d;
    d.id = kDialog;
    d.title = u"Link";
    d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    d.cx = 200;
    d.cy = 60;
    d.controls = {
        {kLink, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 5, 5, 150, 10},
        {IDOK, u"Button", u"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 140, 40, 50, 14}};
    return d;
}

class LinkDialog : public CDialog {
public:
    LinkDialog() : CDialog(kDialog) {}
    CStaticEx m_link;

protected:
    // Runs while the dialog initialises, so m_link has its window by the time Create returns.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kLink, m_link); }
};

// The control bound in a modeless dialog of the test's resources.
class StaticEx : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create(kDialog));
        m_control = m_dialog.m_link.GetSafeHwnd();
        ASSERT_NE(m_control, nullptr);
        // Throws away the records of the first painting, so that a test sees only what its own
        // calls caused.
        Drawn();
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    CString Text() {
        CString text;
        m_dialog.m_link.GetWindowText(text);
        return text;
    }
    // What the control painted since the last call, after painting what is due.
    std::vector<winseam::DrawRecord> Drawn() {
        // The setters only invalidate the control. Without pumping, the paint would still be
        // pending and its records missing.
        winseam::PumpMessages();
        return winseam::TakeDrawing(m_control);
    }
    static const winseam::DrawRecord* Find(const std::vector<winseam::DrawRecord>& records,
                                           winseam::DrawCall call) {
        for (const winseam::DrawRecord& r : records)
            if (r.call == call) return &r;
        return nullptr;
    }
    COLORREF Background() {
        m_dialog.m_link.Invalidate();
        const auto records = Drawn();
        const winseam::DrawRecord* fill = Find(records, winseam::DrawCall::FillRect);
        // 0xFFFFFFFF stands for "no fill recorded". It cannot be mistaken for a colour made by
        // RGB, whose top byte is zero.
        return fill ? fill->brush.colour : 0xFFFFFFFF;
    }

    // Declared before m_dialog, so the resources exist before the dialog is built and are released
    // after it is destroyed.
    TestResources m_resources{{LinkTemplate()}, {{kCursor, 32, 32, 5, 0, {}, {}}}};
    LinkDialog m_dialog;
    HWND m_control = nullptr;
};

TEST_F(StaticEx, ALinkShowsItsCursorAndAClickOpensItsTextWithTheShell) {
    winseam::ShellScript shell;
    const HCURSOR hand = LoadCursor(m_resources.Handle(), MAKEINTRESOURCE(kCursor));
    ASSERT_NE(hand, nullptr);
    m_dialog.m_link.SetNotify(true).SetLinkCursor(hand).SetText(
        _T("https://example.invalid/a?b=1"));
    // Clears the cursor, so that finding the hand after the click proves OnSetCursor put it there.
    SetCursor(nullptr);
    EXPECT_TRUE(windriver::Click(m_dialog.GetSafeHwnd(), kLink));
    EXPECT_EQ(GetCursor(), hand);
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].verb, "open");
    EXPECT_EQ(shell.Calls()[0].file, "https://example.invalid/a?b=1");
    EXPECT_EQ(shell.Calls()[0].parameters, "");
    EXPECT_EQ(shell.Calls()[0].directory, "");
    EXPECT_EQ(shell.Calls()[0].show, SW_SHOWNORMAL);
}

TEST_F(StaticEx, WithoutNotificationTheClickGoesToTheDialogAndNothingOpens) {
    winseam::ShellScript shell;
    // Turning notification on first matters: the template lacks SS_NOTIFY, so a lone
    // SetNotify(false) would pass even if it removed nothing.
    m_dialog.m_link.SetNotify(true).SetNotify(false).SetText(_T("https://example.invalid/"));
    EXPECT_FALSE(m_dialog.m_link.GetStyle() & SS_NOTIFY);
    EXPECT_TRUE(windriver::Click(m_dialog.GetSafeHwnd(), kLink));
    EXPECT_TRUE(shell.Calls().empty());
}

TEST_F(StaticEx, ChainedSettersActInOrderOnTheSameControlAndPaintIt) {
    m_dialog.m_link.SetTextColor(RGB(0, 0, 255))
        .SetFontUnderline(true)
        .SetFontBold(true)
        .SetFontUnderline(false)
        .SetText(_T("Link"));
    const auto records = Drawn();
    const winseam::DrawRecord* text = Find(records, winseam::DrawCall::DrawText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Link");
    EXPECT_EQ(text->textColour, RGB(0, 0, 255));
    EXPECT_EQ(text->backMode, TRANSPARENT);
    EXPECT_EQ(text->font.weight, 700);
    // Underline was set before bold and cleared after it. Weight 700 with no underline shows that
    // each rebuild starts from the description as the earlier setters left it.
    EXPECT_FALSE(text->font.underline);
    EXPECT_EQ(text->font.face, "MS Shell Dlg");
    // SetTextColor and the three font setters each ask for one redraw, which makes at least four.
    EXPECT_GE(winseam::PaintCountsOf(m_control).redraws, 4);
}

TEST_F(StaticEx, TheFontSettersChangeOneFieldEach) {
    struct Case {
        const char* name;
        void (*set)(CStaticEx&);
        void (*check)(const winseam::FontValue&);
    };
    const Case cases[] = {
        {"size", [](CStaticEx& c) { c.SetFontSize(12); },
         [](const winseam::FontValue& f) { EXPECT_EQ(f.height, -12); }},
        {"italic", [](CStaticEx& c) { c.SetFontItalic(true); },
         [](const winseam::FontValue& f) { EXPECT_TRUE(f.italic); }},
        {"name", [](CStaticEx& c) { c.SetFontName(_T("Courier New")); },
         [](const winseam::FontValue& f) { EXPECT_EQ(f.face, "Courier New"); }},
        {"long name",
         [](CStaticEx& c) { c.SetFontName(_T("A face name far longer than the field can hold")); },
         [](const winseam::FontValue& f) { EXPECT_EQ(f.face, "A face name far longer than the"); }},
        {"fixed pitch", [](CStaticEx& c) { c.SetFontName(_T("Arial")).SetFixedPitch(true); },
         [](const winseam::FontValue& f) {
             EXPECT_EQ(f.pitchAndFamily, 0x11);
             // SetFixedPitch clears the name, so the Arial set just before it must be gone.
             EXPECT_EQ(f.face, "");
         }},
        {"variable pitch", [](CStaticEx& c) { c.SetFixedPitch(true).SetFixedPitch(false); },
         [](const winseam::FontValue& f) { EXPECT_EQ(f.pitchAndFamily, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new dialog, because the font description belongs to the control and a
        // field changed by one case would carry over to the next.
        LinkDialog dialog;
        ASSERT_TRUE(dialog.Create(kDialog));
        // The template's text is empty, and the check below needs a DrawText record to read the
        // font from.
        dialog.m_link.SetText(_T("x"));
        c.set(dialog.m_link);
        winseam::PumpMessages();
        const auto records = winseam::TakeDrawing(dialog.m_link.GetSafeHwnd());
        const winseam::DrawRecord* text = Find(records, winseam::DrawCall::DrawText);
        ASSERT_NE(text, nullptr);
        c.check(text->font);
        dialog.DestroyWindow();
    }
}

TEST_F(StaticEx, FrameStylesChangeWithAFrameChange) {
    const int before = winseam::PaintCountsOf(m_control).frameChanges;
    m_dialog.m_link.SetSunken(true).SetBorder(true);
    EXPECT_TRUE(m_dialog.m_link.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_TRUE(m_dialog.m_link.GetStyle() & WS_BORDER);
    m_dialog.m_link.SetSunken(false).SetBorder(false);
    EXPECT_FALSE(m_dialog.m_link.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_FALSE(m_dialog.m_link.GetStyle() & WS_BORDER);
    // Two styles are each added and removed once, and each of these four changes passes
    // SWP_FRAMECHANGED.
    EXPECT_EQ(winseam::PaintCountsOf(m_control).frameChanges, before + 4);
}

TEST_F(StaticEx, TurningTextBlinkingOffShowsTheTextOfBeforeAgain) {
    winseam::ManualTimers timers;
    m_dialog.m_link.SetText(_T("Neu!")).FlashText(true);
    // The phase starts at 0 with the text showing. The tick at 500 ms makes it 1 and empties the
    // text, the one at 1000 shows it again, and the one at 1500 empties it. Blinking is therefore
    // turned off while the window text is empty, and only m_savedText can bring it back.
    timers.Advance(500);
    winseam::PumpMessages();
    EXPECT_EQ(Text(), _T(""));
    timers.Advance(500);
    winseam::PumpMessages();
    EXPECT_EQ(Text(), _T("Neu!"));
    timers.Advance(500);
    winseam::PumpMessages();
    m_dialog.m_link.FlashText(false);
    EXPECT_EQ(Text(), _T("Neu!"));
    // Time for two more ticks passes, and the text must stay, since the timer has been killed.
    timers.Advance(1000);
    winseam::PumpMessages();
    EXPECT_EQ(Text(), _T("Neu!"));
}

TEST_F(StaticEx, SwitchingFromOneBlinkToTheOtherKeepsTheText) {
    winseam::ManualTimers timers;
    // A text blink caught in its empty phase, then a background blink.
    m_dialog.m_link.SetText(_T("Neu!")).FlashText(true);
    timers.Advance(500);
    winseam::PumpMessages();
    // StopBlinking runs while the mode is still kBlinkText, so it restores the saved text before
    // the background blink begins.
    m_dialog.m_link.FlashBackground(true);
    EXPECT_EQ(Text(), _T("Neu!"));
    // A background blink, then a text blink: no text from before is put back.
    m_dialog.m_link.FlashText(true);
    EXPECT_EQ(Text(), _T("Neu!"));
    m_dialog.m_link.FlashText(false);
    EXPECT_EQ(Text(), _T("Neu!"));
}

TEST_F(StaticEx, ABackgroundBlinkAlternatesWithTheBlinkBrushUntilItEnds) {
    winseam::ManualTimers timers;
    const COLORREF face = GetSysColor(COLOR_3DFACE), red = RGB(255, 0, 0);
    EXPECT_EQ(Background(), face);
    // The blink brush keeps the initial face colour, so the two phases can be told apart only
    // after the background has become another colour.
    m_dialog.m_link.SetBkColor(red);
    EXPECT_EQ(Background(), red);
    m_dialog.m_link.FlashBackground(true);
    // Phase 0 paints with the blink brush and phase 1 with the normal one, so the expected colours
    // run face, red, face, and red again once blinking ends.
    EXPECT_EQ(Background(), face);
    timers.Advance(500);
    winseam::PumpMessages();
    EXPECT_EQ(Background(), red);
    timers.Advance(500);
    winseam::PumpMessages();
    EXPECT_EQ(Background(), face);
    m_dialog.m_link.FlashBackground(false);
    EXPECT_EQ(Background(), red);
}

TEST(StaticExWithoutWindow, SettersKeepTheirValuesUntilTheControlIsBound) {
    TestResources resources{{LinkTemplate()}};
    LinkDialog dialog;
    // Without a window the colour is only stored, while the text and the request to blink are
    // dropped. After binding, the colour must therefore show on the text set later.
    dialog.m_link.SetTextColor(RGB(0, 128, 0)).SetText(_T("lost")).FlashText(true).SetNotify(true);
    ASSERT_TRUE(dialog.Create(kDialog));
    dialog.m_link.SetText(_T("x"));
    winseam::PumpMessages();
    const auto records = winseam::TakeDrawing(dialog.m_link.GetSafeHwnd());
    // Painting may leave more than one DrawText record, so one in the stored colour is enough.
    bool green = false;
    for (const auto& r : records)
        green = green || (r.call == winseam::DrawCall::DrawText && r.textColour == RGB(0, 128, 0));
    EXPECT_TRUE(green);
    dialog.DestroyWindow();
}

} // namespace
