/*
 * Checks the GDI calls from outside, through the public functions and the two winseam calls that
 * hand out recorded drawings and object counts. The font tests measure on memory contexts, while
 * the drawing tests use a real window handle, release its context and then take the records. The
 * object tests follow handles through selection, refusal and deletion. The counts belong to the
 * whole process, so tests compare them with a value taken earlier. Cursors and system colour
 * brushes are covered at the end.
 */
#include "testwindows.h"
#include "windows.h"
#include "winseam_drawing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The face name stays empty and the other fields zero, so the measures depend on height, weight
// and pitch.
LOGFONTW Font(LONG height, LONG weight = FW_NORMAL, BYTE pitch = DEFAULT_PITCH) {
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfPitchAndFamily = pitch;
    return f;
}

// A memory device context with a font selected, undone at the end.
class Measure {
public:
    explicit Measure(const LOGFONTW& font)
        : m_dc(CreateCompatibleDC(nullptr)), m_font(CreateFontIndirectW(&font)),
          m_old(SelectObject(m_dc, m_font)) {}
    ~Measure() {
        // The old font has to go back first, since DeleteObject refuses a font that is still
        // selected.
        SelectObject(m_dc, m_old);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    SIZE Extent(std::u16string_view text) const {
        SIZE s{};
        // The length is passed along because a view need not be terminated.
        GetTextExtentPoint32W(m_dc, text.data(), static_cast<int>(text.size()), &s);
        return s;
    }
    TEXTMETRICW Metrics() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(m_dc, &tm);
        return tm;
    }
    HDC Dc() const { return m_dc; }
    HFONT Handle() const { return m_font; }

private:
    // The order of these members matters: they are initialised as declared, and m_old needs both
    // the context and the font.
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

TEST(Gdi, TextMetricsFollowOneRule) {
    // Heights -11 and 13 give the same font, one naming the characters and the other the cell, and
    // 0 gives it as the default. Bold adds one pixel to each character, so "Wim." grows from 24 to
    // 28. In fixed pitch four characters of 6 also make 24, by a different sum.
    const struct {
        LOGFONTW font;
        LONG height, ascent, average;
        LONG wide; // the width of "Wim.": wide + narrow + wide + narrow
    } cases[] = {
        {Font(-11), 13, 11, 6, 9 + 3 + 9 + 3},
        {Font(13), 13, 11, 6, 9 + 3 + 9 + 3}, // a cell height
        {Font(-11, FW_BOLD), 13, 11, 7, 10 + 4 + 10 + 4},
        {Font(-20), 24, 19, 10, 15 + 5 + 15 + 5},
        {Font(-11, FW_NORMAL, FIXED_PITCH | FF_MODERN), 13, 11, 6, 24},
        {Font(0), 13, 11, 6, 9 + 3 + 9 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.font.lfHeight) + " " + std::to_string(c.font.lfWeight));
        Measure m(c.font);
        const TEXTMETRICW tm = m.Metrics();
        EXPECT_EQ(tm.tmHeight, c.height);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmAveCharWidth, c.average);
        EXPECT_EQ(m.Extent(u"Wim.").cx, c.wide);
        EXPECT_EQ(m.Extent(u"Wim.").cy, c.height);
        // Digits are as wide as the average character in each of these fonts.
        EXPECT_EQ(m.Extent(u"0123").cx, 4 * c.average);
    }
}

TEST(Gdi, TheDefaultGuiFontGivesTheDialogBaseUnits) {
    LOGFONTW font{};
    ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font),
              static_cast<int>(sizeof font));
    EXPECT_EQ(std::u16string(font.lfFaceName), u"MS Shell Dlg");
    Measure m(font);
    // The base units pack the average width into the low word and the height into the high word.
    EXPECT_EQ(m.Metrics().tmAveCharWidth, LOWORD(GetDialogBaseUnits()));
    EXPECT_EQ(m.Metrics().tmHeight, HIWORD(GetDialogBaseUnits()));
}

TEST(Gdi, AnObjectSelectedIntoALiveContextCannotBeDeleted) {
    const winseam::GdiCounts before = winseam::GdiCountsNow();
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(dc, brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    // The refusal must leave the brush usable: it comes back from the next SelectObject and can be
    // deleted then.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(winseam::GdiCountsNow().refusedDeletes, before.refusedDeletes + 1);
    EXPECT_EQ(SelectObject(dc, old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));                    // gone
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))); // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    // An object still selected when its context goes may be deleted afterwards.
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    SelectObject(dc, pen);
    // The pen was not swapped out, so it is DeleteDC that has to give up its selection.
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(pen));
    const winseam::GdiCounts after = winseam::GdiCountsNow();
    // Holds even if stock objects were first created during the test, because they are not
    // counted.
    EXPECT_EQ(after.liveObjects, before.liveObjects);
    EXPECT_EQ(after.liveDCs, before.liveDCs);
}

TEST(Gdi, SavedStatesComeBackInOrder) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 0, 0));
    // The colours 1 and 2 are saved as levels 1 and 2, with 3 current. Level -1 brings back 2 and
    // leaves one state; level 1 then brings back 1 and empties the stack, so the last restore
    // fails.
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, RGB(2, 0, 0));
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(3, 0, 0));
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 0, 0));
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
    EXPECT_FALSE(RestoreDC(dc, -1));
    DeleteDC(dc);
}

TEST(Gdi, DrawTextMeasuresAndCutsWithAnEllipsis) {
    Measure m(Font(-11));
    RECT r{0, 0, 1000, 0};
    // Four digits of 6 pixels put the right edge at 24. The bottom moves from 0 to the line height
    // of 13.
    EXPECT_EQ(DrawTextW(m.Dc(), u"0123", -1, &r, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_EQ(r.right, 24);
    EXPECT_EQ(r.bottom, 13);
    r = {0, 0, 30, 13};
    // Returns the line height although the context has no sink.
    EXPECT_EQ(DrawTextW(m.Dc(), u"012345", -1, &r, DT_END_ELLIPSIS | DT_NOPREFIX), 13);
    // A memory context records nowhere; a window's records what it drew.
    HWND w = CreateWindowExW(0, u"AfxWnd", u"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                             nullptr);
    HDC dc = GetDC(w);
    SelectObject(dc, m.Handle());
    SetTextColor(dc, RGB(0, 0, 255));
    DrawTextW(dc, u"012345", -1, &r, DT_END_ELLIPSIS | DT_NOPREFIX);
    // The "&" must survive, since TextOutW does not resolve prefixes.
    TextOutW(dc, 1, 2, u"a&b", 3);
    // The context goes before the records are taken, which shows that they belong to the window.
    ReleaseDC(w, dc);
    const std::vector<winseam::DrawRecord> drawn = winseam::TakeDrawing(w);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "012..."); // three digits and the dots fit 30 pixels
    EXPECT_EQ(drawn[0].textColour, RGB(0, 0, 255));
    EXPECT_EQ(drawn[0].call, winseam::DrawCall::DrawText);
    EXPECT_EQ(drawn[0].font.height, -11);
    EXPECT_EQ(drawn[0].font.weight, FW_NORMAL);
    EXPECT_EQ(drawn[1].call, winseam::DrawCall::TextOut);
    EXPECT_EQ(drawn[1].text, "a&b");
    EXPECT_EQ(drawn[1].point.y, 2);
    DestroyWindow(w);
}

// A record keeps what was drawn with after the objects are deleted.
TEST(Gdi, RecordsHoldTheFontPenAndBrushByValue) {
    HWND w = CreateWindowExW(0, u"AfxWnd", u"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                             nullptr);
    LOGFONTW face = Font(-20, FW_BOLD, FIXED_PITCH | FF_MODERN);
    face.lfItalic = TRUE;
    // sizeof includes the terminator, so the copied name is complete.
    std::memcpy(face.lfFaceName, u"Prüfschrift", sizeof u"Prüfschrift");
    HFONT font = CreateFontIndirectW(&face);
    HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HBRUSH fill = CreateSolidBrush(RGB(7, 8, 9));
    HDC dc = GetDC(w);
    HGDIOBJ oldFont = SelectObject(dc, font), oldPen = SelectObject(dc, pen),
            oldBrush = SelectObject(dc, brush);
    TextOutW(dc, 0, 0, u"x", 1);
    LineTo(dc, 5, 6);
    Rectangle(dc, 1, 2, 3, 4);
    const RECT r{0, 0, 10, 10};
    FillRect(dc, &r, fill);
    FrameRect(dc, &r, nullptr);
    // The three old objects go back so that the deletes below are not refused. `fill` was only
    // passed to FillRect and not selected, so it needs no such step.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    ReleaseDC(w, dc);
    for (HGDIOBJ o : {HGDIOBJ(font), HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(fill)})
        EXPECT_TRUE(DeleteObject(o));

    const std::vector<winseam::DrawRecord> drawn = winseam::TakeDrawing(w);
    // One record for each of the five drawing calls; selecting objects records nothing.
    ASSERT_EQ(drawn.size(), 5u);
    winseam::FontValue expectedFont;
    expectedFont.face = "Prüfschrift";
    expectedFont.height = -20;
    expectedFont.weight = FW_BOLD;
    expectedFont.italic = true;
    expectedFont.pitchAndFamily = FIXED_PITCH | FF_MODERN;
    const winseam::PenValue expectedPen{PS_DASH, 3, RGB(1, 2, 3)};
    const winseam::BrushValue selected{BS_SOLID, RGB(4, 5, 6), 0};
    const struct {
        winseam::DrawCall call;
        winseam::BrushValue brush;
    } cases[] = {
        {winseam::DrawCall::TextOut, selected},
        {winseam::DrawCall::LineTo, selected},
        {winseam::DrawCall::Rectangle, selected},
        {winseam::DrawCall::FillRect, {BS_SOLID, RGB(7, 8, 9), 0}}, // the brush it was given
        {winseam::DrawCall::FrameRect, {BS_NULL, 0, 0}},            // given none
    };
    // The font and pen are the same in all five records, even where the call does not draw with
    // them; only the brush depends on the call.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].call, cases[i].call);
        EXPECT_EQ(drawn[i].font, expectedFont);
        EXPECT_EQ(drawn[i].pen, expectedPen);
        EXPECT_EQ(drawn[i].brush, cases[i].brush);
    }
    DestroyWindow(w);
}

TEST(Gdi, CursorsComeFromTheStandardSetAndTheResourceTables) {
    TestResources module({}, {winres::CursorResource{4006, 32, 32, 5, 0, {}, {}}});
    HCURSOR hand = LoadCursorW(module.Handle(), MAKEINTRESOURCEW(4006));
    ASSERT_NE(hand, nullptr);
    // Loading the same cursor twice must give the same handle.
    EXPECT_EQ(LoadCursorW(module.Handle(), MAKEINTRESOURCEW(4006)), hand);
    EXPECT_EQ(LoadCursorW(module.Handle(), MAKEINTRESOURCEW(4007)), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)), nullptr);
    // Without a module only the standard cursors are searched, so the module's own number is not
    // found.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(4006)), nullptr);
    // SetCursor returns the cursor it replaces, which the last line uses to put the old one back.
    HCURSOR old = SetCursor(hand);
    EXPECT_EQ(GetCursor(), hand);
    EXPECT_EQ(SetCursor(old), hand);
}

TEST(Gdi, SystemColoursHaveBrushesOfTheirOwn) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);
    LOGBRUSH brush{};
    GetObjectW(face, sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_3DFACE));
    // Taken after the brush exists, so any change would come from the delete.
    const int live = winseam::GdiCountsNow().liveObjects;
    EXPECT_TRUE(DeleteObject(face)); // does nothing
    EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);
    EXPECT_EQ(winseam::GdiCountsNow().liveObjects, live);
}

} // namespace
