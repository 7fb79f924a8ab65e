/*
 * Tests the rich-edit control through window messages, with a printer context as the layout
 * target. The fixture gives the control a known format, Arial at 180 twips, so line breaks and
 * heights can be worked out by hand. Its Format helper prints one page under a capture and returns
 * the index, the new bottom and the drawn lines. The tests cover line breaking, measuring without
 * drawing, format exchange in both widths, byte indices for 8-bit callers and the MFC wrapper.
 */
#include "afxcmn.h"
#include "livecounts.h"
#include "richedit.h"
#include "windows.h"
#include "winseam_printing.h"

#include <gtest/gtest.h>

namespace {

// A rich-edit control and a printer to lay its text out on: 180 twips (9 points) are 75
// printer pixels, so a line is 90 pixels high, an average character 38 wide and a narrow one
// (blank, l, t, i) 19, a wide one (m) 57.
class RichEdit : public LiveObjectsTest {
protected:
    void SetUp() override {
        LiveObjectsTest::SetUp();
        m_edit = CreateWindowExW(0, RICHEDIT_CLASSW, u"", ES_MULTILINE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        m_dc = CreateDCW(nullptr, u"PDF", nullptr, nullptr);
        ASSERT_NE(m_edit, nullptr);
        CHARFORMATW cf{};
        cf.cbSize = sizeof cf;
        // Only size and face are set; the other fields stay as the control's default font left
        // them.
        cf.dwMask = CFM_SIZE | CFM_FACE;
        cf.yHeight = 180;
        // Six units: the five letters and the terminator.
        std::char_traits<char16_t>::copy(cf.szFaceName, u"Arial", 6);
        ASSERT_TRUE(
            SendMessageW(m_edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
    }
    // The context and window go before the base fixture's teardown runs.
    void TearDown() override {
        DeleteDC(m_dc);
        DestroyWindow(m_edit);
        LiveObjectsTest::TearDown();
    }
    // Lays out from `first` in a box `width` x `height` twips at (0, 144); the lines drawn.
    LRESULT Format(LONG first, LONG width, LONG height, std::vector<std::string>& lines,
                   LONG& bottom, bool render = true) {
        winseam::PrintCapture capture;
        StartDocW(m_dc, &m_info);
        StartPage(m_dc);
        // The box starts at 144 rather than 0, so a bottom computed without rc.top would show up
        // in the expected values.
        FORMATRANGE range{
            m_dc, m_dc, {0, 144, width, 144 + height}, {0, 0, width, height}, {first, -1}};
        const LRESULT at =
            SendMessageW(m_edit, EM_FORMATRANGE, render, reinterpret_cast<LPARAM>(&range));
        EndPage(m_dc);
        EndDoc(m_dc);
        bottom = range.rc.bottom;
        lines.clear();
        // Read after EndDoc. The at() calls demand a document with a page even when no line was
        // drawn.
        const auto docs = capture.Documents();
        for (const auto& r : docs.at(0).pages.at(0)) {
            lines.push_back(r.text);
            // 180 twips at 600 dots per inch are 75 pixels; the minus sign marks a character
            // height.
            EXPECT_EQ(r.font.height, -75);
            EXPECT_EQ(r.font.face, "Arial");
            EXPECT_EQ(r.format, UINT(DT_SINGLELINE | DT_NOPREFIX | DT_LEFT));
        }
        return at;
    }
    HWND m_edit = nullptr;
    HDC m_dc = nullptr;
    DOCINFOW m_info{sizeof(DOCINFOW), u"rich", nullptr, nullptr, 0};
};

// A width of 1440 twips is 600 pixels and a line is 216 twips high, so a height of 432 holds
// exactly two lines and 200 holds none. Ten wide letters take 570 pixels and an eleventh would
// make 627, hence the break after ten. The empty line leaves no record but counts in the bottom:
// three lines, 648. A width of 10 twips is 4 pixels, less than any letter, and still each line
// takes one.
TEST_F(RichEdit, FormatRangeBreaksLinesAndStopsAtTheBottom) {
    const struct {
        const char* what;
        const char16_t* text;
        LONG first, width, height;
        LRESULT next;
        std::vector<std::string> lines;
        LONG bottom;
    } cases[] = {
        {"two lines",
         u"alpha beta gamma delta",
         0,
         1440,
         432,
         22,
         {"alpha beta gamma", "delta"},
         144 + 432},
        {"one line fits",
         u"alpha beta gamma delta",
         0,
         1440,
         300,
         17,
         {"alpha beta gamma"},
         144 + 216},
        {"from a later character",
         u"alpha beta gamma delta",
         6,
         1440,
         432,
         22,
         {"beta gamma delta"},
         144 + 216},
        {"a word wider than the line",
         u"mmmmmmmmmmmm",
         0,
         1440,
         432,
         12,
         {"mmmmmmmmmm", "mm"},
         144 + 432},
        {"line breaks", u"a\r\nb\nc", 0, 1440, 1000, 6, {"a", "b", "c"}, 144 + 648},
        {"an empty line", u"a\n\nc", 0, 1440, 1000, 4, {"a", "c"}, 144 + 648},
        {"no room for a line", u"alpha", 0, 1440, 200, 0, {}, 144},
        {"no room for a character", u"ab", 0, 10, 1000, 2, {"a", "b"}, 144 + 432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowTextW(m_edit, c.text);
        std::vector<std::string> lines;
        LONG bottom = 0;
        EXPECT_EQ(Format(c.first, c.width, c.height, lines, bottom), c.next);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(bottom, c.bottom);
    }
}

TEST_F(RichEdit, MeasuringDrawsNothing) {
    SetWindowTextW(m_edit, u"alpha beta gamma delta");
    std::vector<std::string> lines;
    LONG bottom = 0;
    // The same index as the drawn "one line fits" case, so measuring and drawing agree on where to
    // stop.
    EXPECT_EQ(Format(0, 1440, 300, lines, bottom, false), 17);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(SendMessageW(m_edit, EM_FORMATRANGE, TRUE, 0), 0) << "nothing kept to free";
}

TEST_F(RichEdit, CharacterFormatsComeInEitherWidthAndFromTheFont) {
    CHARFORMATA narrow{};
    narrow.cbSize = sizeof narrow;
    // Italic is in the mask but not in the effects, which asks for it to be turned off; size is
    // left out to show that it survives.
    narrow.dwMask = CFM_BOLD | CFM_ITALIC | CFM_FACE;
    narrow.dwEffects = CFE_BOLD;
    std::char_traits<char>::copy(narrow.szFaceName, "Garamond", 9);
    EXPECT_TRUE(SendMessageA(m_edit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&narrow)));
    // Set in the 8-bit form and read back in the wide one: both work on the same stored format.
    CHARFORMATW got{};
    got.cbSize = sizeof got;
    EXPECT_TRUE(
        SendMessageW(m_edit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(std::u16string(got.szFaceName), u"Garamond");
    EXPECT_EQ(got.yHeight, 180) << "the size was not in the mask";
    EXPECT_EQ(got.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD);

    CHARFORMATW odd{};
    // Two bytes short of the wide form, which matches neither layout, so the message must fail.
    odd.cbSize = sizeof odd - 2;
    EXPECT_FALSE(
        SendMessageW(m_edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&odd)));

    LOGFONTW lf{};
    // 16 pixels at 96 per inch are 16 * 1440 / 96 = 240 twips, replacing the 180 of the fixture.
    lf.lfHeight = -16; // screen pixels: 240 twips
    std::char_traits<char16_t>::copy(lf.lfFaceName, u"Courier", 8);
    HFONT font = CreateFontIndirectW(&lf);
    SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_TRUE(
        SendMessageW(m_edit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.yHeight, 240);
    EXPECT_EQ(std::u16string(got.szFaceName), u"Courier");
    DeleteObject(font);
}

TEST_F(RichEdit, AnEightBitCallerCountsBytes) {
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \x9F escape.
    SetWindowTextA(m_edit, "Gr\xC3\xBC\xC3\x9F"
                           "e Welt und mehr");
    // 19 characters, two of which take two bytes in UTF-8.
    EXPECT_EQ(SendMessageA(m_edit, WM_GETTEXTLENGTH, 0, 0), 21);
    winseam::PrintCapture capture;
    StartDocW(m_dc, &m_info);
    StartPage(m_dc);
    // One line of 600 pixels: "Grüße Welt und" (475) fits, "mehr" goes on.
    FORMATRANGE range{m_dc, m_dc, {0, 0, 1440, 216}, {0, 0, 1440, 216}, {0, -1}};
    EXPECT_EQ(SendMessageA(m_edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 17);
    // Goes on from the byte index just returned. The first call set rc.bottom to the bottom of its
    // one line, 216, so the box still has room for one more.
    range.chrg = {17, -1};
    EXPECT_EQ(SendMessageA(m_edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 21);
    range.chrg = {0, -1};
    // Measures only, so the page below still holds two records. The break is the same as in the
    // first call: 17 bytes are 15 units.
    EXPECT_EQ(SendMessageW(m_edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 15)
        << "a wide caller counts UTF-16 units";
    EndPage(m_dc);
    EndDoc(m_dc);
    const auto docs = capture.Documents();
    const auto& page = docs.at(0).pages.at(0);
    // Asserted, not expected, because the lines below index both records.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].text, "Gr\xC3\xBC\xC3\x9F"
                            "e Welt und");
    EXPECT_EQ(page[1].text, "mehr");
}

TEST_F(RichEdit, TheClassOfTheMfcControlIsTheRichEdit) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateExW(0, nullptr, u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 50, 50), &parent, 0));
    edit.SetWindowText(TEXT("abc"));
    EXPECT_EQ(edit.GetTextLength(), 3);
    FORMATRANGE range{m_dc, m_dc, {0, 0, 1440, 216}, {0, 0, 1440, 216}, {0, -1}};
    // All three characters fit on one line, so the result is the text's length. No document is
    // started, as nothing is drawn.
    EXPECT_EQ(edit.FormatRange(&range, FALSE), 3);
    CRichEditCtrl orphan;
    EXPECT_FALSE(orphan.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 50, 50), nullptr, 0))
        << "a child needs a parent";
    // The child is destroyed before its parent, while its handle is still valid.
    edit.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
