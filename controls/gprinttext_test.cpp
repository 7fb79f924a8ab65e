/*
 * Checks the parser and the text helpers directly on literal texts, and the printing of blocks,
 * leaders and the index through what a synthetic unit draws. Most printing tests go through
 * Printed, which opens a page, runs a body and returns the texts of the last page, so a case can
 * state the exact boxes, DrawText flags and order of the drawn texts. The expected pixels follow
 * from the body rectangle, the line height and the fixed character widths of the test font.
 */
#include "gprinttext.h"

#include "testprinting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One expected answer of NextSegment; result holds the enumerator's number, 2 for PartEnd and 3
// for LineEnd.
struct Part {
    int result;
    const TCHAR* text;
    int alignment;
    bool leader;
    bool newLine;
};

TEST(PrintTextParser, ControlCharactersChooseTheParts) {
    // A hex escape takes in every hexadecimal digit after it, so 0x1F written directly before B
    // would read as the one value 0x1FB. The literals are split at such places and joined again by
    // the compiler.
    const struct {
        const char* what;
        const TCHAR* text;
        std::vector<Part> parts;
    } cases[] = {
        {"left, centred and right",
         TEXT("A\x1F") TEXT("B\x1E") TEXT("C"),
         {{2, TEXT("A"), 0, false, false},
          {2, TEXT("B"), 1, false, false},
          {2, TEXT("C"), 2, false, false}}},
        {"a dot leader before the right part",
         TEXT("Chapter\x1C\x1E") TEXT("12"),
         {{2, TEXT("Chapter"), 0, false, false}, {2, TEXT("12"), 2, true, false}}},
        {"a doubled control character stands for itself",
         TEXT("A\x1F\x1F") TEXT("B"),
         {{2, TEXT("A\x1F") TEXT("B"), 0, false, false}}},
        {"doubled leader and right marks too",
         TEXT("x\x1C\x1Cy\x1E\x1E"),
         {{2, TEXT("x\x1Cy\x1E"), 0, false, false}}},
        {"a leader at the end belongs to no part",
         TEXT("A\x1C"),
         {{2, TEXT("A"), 0, false, false}}},
        {"an empty right part at the end",
         TEXT("A\x1E"),
         {{2, TEXT("A"), 0, false, false}, {2, TEXT(""), 2, false, false}}},
        {"newlines start left-aligned lines",
         TEXT("A\x1E") TEXT("B\n\nC"),
         {{2, TEXT("A"), 0, false, false},
          {3, TEXT("B"), 2, false, false},
          {3, TEXT(""), 0, false, true},
          {2, TEXT("C"), 0, false, true}}},
        {"an empty text is one empty part", TEXT(""), {{2, TEXT(""), 0, false, false}}},
        {"no text", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The parser keeps its place between calls, so each case needs a new one.
        GPrintTextLineParser parser;
        GPrintTextSegment part;
        for (const Part& expected : c.parts) {
            ASSERT_EQ(parser.NextSegment(c.text, part), expected.result);
            EXPECT_EQ(part.text, CString(expected.text));
            EXPECT_EQ(part.alignment, expected.alignment);
            EXPECT_EQ(part.dotLeader != FALSE, expected.leader);
            EXPECT_EQ(part.newLine != FALSE, expected.newLine);
        }
        // A null text gives TextEnd at once; for other texts the parser remembers that it stood on
        // the terminator.
        EXPECT_EQ(parser.NextSegment(c.text, part), GPrintTextLineParser::TextEnd);
        EXPECT_EQ(parser.NextSegment(c.text, part), GPrintTextLineParser::TextEnd)
            << "and stays at the end";
    }
}

TEST(PrintTextParser, NeverReadsPastTheEndOfTheText) {
    // The text ends with a control character at the very end of its allocation: a parser that
    // looks at the character after the terminator reads outside it (the sanitizer build sees it).
    for (TCHAR last : {TCHAR(0x1C), TCHAR(0x1E), TCHAR(0x1F), TCHAR('x')}) {
        SCOPED_TRACE(static_cast<int>(last));
        // Exactly one character and the terminator, so the first element after the terminator is
        // outside the allocation.
        auto text = std::make_unique<TCHAR[]>(2);
        text[0] = last;
        text[1] = 0;
        GPrintTextLineParser parser;
        GPrintTextSegment part;
        int parts = 0;
        // The bound ends the test if the parser never reports TextEnd. A lone 0x1E gives two empty
        // parts, one ended by the mark and one by the terminator; x gives one part.
        while (parser.NextSegment(text.get(), part) != GPrintTextLineParser::TextEnd)
            ASSERT_LT(++parts, 4);
    }
}

TEST(PrintTextHelpers, CountLinesAndLeaders) {
    const struct {
        const TCHAR* text;
        int lines;
        BOOL hasLeaderResult;
        BOOL leader;
    } cases[] = {
        {nullptr, 0, FALSE, FALSE},
        {TEXT(""), 0, TRUE, FALSE},
        {TEXT("one"), 1, TRUE, FALSE},
        {TEXT("a\nb\n"), 3, TRUE, FALSE},
        {TEXT("a\x1C\x1E") TEXT("3"), 1, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(CountLines(c.text), c.lines);
        // 7 is neither TRUE nor FALSE, so a result that was never written fails the comparison.
        BOOL leader = 7;
        EXPECT_EQ(HasDotLeader(c.text, &leader), c.hasLeaderResult);
        if (c.hasLeaderResult) {
            EXPECT_EQ(leader, c.leader);
        }
    }
}

class PrintTextFormat : public PrintingTest {};

TEST_F(PrintTextFormat, CharacterFormatsComeFromTheFontInPointsOfTheDevice) {
    CDC printer;
    printer.Attach(CreateDC(nullptr, TEXT("PDF"), nullptr, nullptr));
    // 75 x 72 / 600 = 9 on the printer and 12 x 72 / 96 = 9 on the screen.
    EXPECT_EQ(PointsFromHeight(-75, &printer), 9);
    EXPECT_EQ(PointsFromHeight(-12, nullptr), 9) << "the screen's 96 dots per inch";
    // An effect must appear in the mask as well as in the effects, because the rich-edit control
    // ignores an effect whose mask bit is missing.
    const struct {
        const char* what;
        LONG weight;
        BYTE italic, underline;
        DWORD mask, effects;
    } cases[] = {
        {"plain", FW_NORMAL, 0, 0, CFM_SIZE | CFM_FACE | CFM_CHARSET, 0},
        {"bold", FW_BOLD, 0, 0, CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD, CFE_BOLD},
        {"heavier than bold is not bold", 800, 0, 0, CFM_SIZE | CFM_FACE | CFM_CHARSET, 0},
        {"italic and underlined", FW_NORMAL, 1, 1,
         CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_ITALIC | CFM_UNDERLINE,
         CFE_ITALIC | CFE_UNDERLINE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LOGFONT lf = *SyntheticUnit::Font(-75);
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        CFont font;
        font.CreateFontIndirect(&lf);
        CHARFORMAT cf;
        ASSERT_TRUE(CharFormatFromFont(&font, &cf, &printer));
        EXPECT_EQ(cf.cbSize, sizeof cf);
        EXPECT_EQ(cf.dwMask, c.mask);
        EXPECT_EQ(cf.dwEffects, c.effects);
        // 9 points of 20 twips; the weight and the effects do not change the size.
        EXPECT_EQ(cf.yHeight, 180);
        EXPECT_EQ(cf.bCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(cf.bPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
        EXPECT_EQ(CString(cf.szFaceName), CString(TEXT("Arial")));
    }
    CHARFORMAT cf;
    CFont none;
    EXPECT_FALSE(CharFormatFromFont(nullptr, &cf, &printer));
    EXPECT_FALSE(CharFormatFromFont(&none, &cf, &printer)) << "no LOGFONT to read";
}

// Blocks and the index of the synthetic unit on the default printer: the body is (100, 120,
// 4861, 6896), a body line 120 high, an average character 50 wide, a narrow one (a dot) 25.
class PrintTextBlock : public PrintingAppTest {};

// DT_LEFT is 0, so a left part has just this flag; the others add DT_CENTER or DT_RIGHT.
constexpr UINT kPart = DT_NOPREFIX;

// The page of a body printed from the top of the body; `y` is where the position ends.
std::vector<DrawnText> Printed(const std::function<void(SyntheticUnit&)>& body, int* y = nullptr) {
    const auto pages = PrintSynthetic([&](SyntheticUnit& u) {
        u.StartPage();
        body(u);
        // Read before EndPage, so it is the position the body itself left.
        if (y) *y = u.m_pJob->m_ptCurrent.y;
        u.EndPage();
    });
    // A body that runs onto a second page yields that page's texts only.
    return pages.empty() ? std::vector<DrawnText>() : TextsOf(pages.back());
}

std::string Dots(int n) {
    return std::string(static_cast<size_t>(n), '.');
}

TEST_F(PrintTextBlock, PartsOfALineAreLeftCentredAndRightAndPrintAsTyped) {
    int y = 0;
    // The ampersands stay as typed because the parts are drawn with DT_NOPREFIX. All three parts
    // share one line box and differ only in text and alignment.
    EXPECT_EQ(Printed([](SyntheticUnit& u) { u.PrintText(TEXT("R&D\x1F") TEXT("B\x1E&&C")); }, &y),
              (std::vector<DrawnText>{{"R&D", {100, 120, 4861, 240}, kPart},
                                      {"B", {100, 120, 4861, 240}, DT_CENTER | kPart},
                                      {"&&C", {100, 120, 4861, 240}, DT_RIGHT | kPart}}));
    EXPECT_EQ(y, 240);
}

TEST_F(PrintTextBlock, ADotLeaderFillsTheGapBetweenTheParts) {
    // Where dots are drawn they come last, because a part is drawn before the leader in front of
    // it. For the empty part they run from 150 to 4861: 4711 / 25 gives 188 whole dots.
    const struct {
        const char* what;
        const TCHAR* text;
        std::vector<DrawnText> drawn;
    } cases[] = {
        // "Chapter" ends at 100 + 325, "12" starts at 4861 - 100: 4336 / 25 dots.
        {"before a right part",
         TEXT("Chapter\x1C\x1E") TEXT("12"),
         {{"Chapter", {100, 120, 4861, 240}, kPart},
          {"12", {100, 120, 4861, 240}, DT_RIGHT | kPart},
          {Dots(173), {425, 120, 4761, 240}, DT_SINGLELINE | DT_NOPREFIX}}},
        // "A" ends at 150; "B" (50) is centred at 100 + (4761 - 50) / 2.
        {"before a centred part",
         TEXT("A\x1C\x1F") TEXT("B"),
         {{"A", {100, 120, 4861, 240}, kPart},
          {"B", {100, 120, 4861, 240}, DT_CENTER | kPart},
          {Dots(92), {150, 120, 2455, 240}, DT_SINGLELINE | DT_NOPREFIX}}},
        {"to the end for an empty part",
         TEXT("A\x1C\x1E"),
         {{"A", {100, 120, 4861, 240}, kPart},
          {Dots(188), {150, 120, 4861, 240}, DT_SINGLELINE | DT_NOPREFIX}}},
        {"none when the text ends with the mark",
         TEXT("Chapter\x1C"),
         {{"Chapter", {100, 120, 4861, 240}, kPart}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Printed([&](SyntheticUnit& u) { u.PrintText(c.text); }), c.drawn);
    }
}

TEST_F(PrintTextBlock, AnEmptyPartIsSkippedButAnEmptyLineMovesTheNextLineDown) {
    int y = 0;
    // The parts are A, an empty right one ended by the first newline, an empty line, and B. So B
    // stands two lines down, at 120 + 2 x 120 = 360.
    EXPECT_EQ(Printed([](SyntheticUnit& u) { u.PrintText(TEXT("A\x1E\n\nB")); }, &y),
              (std::vector<DrawnText>{{"A", {100, 120, 4861, 240}, kPart},
                                      {"B", {100, 360, 4861, 480}, kPart}}));
    EXPECT_EQ(y, 480) << "three lines";
}

TEST_F(PrintTextBlock, ABlockThatDoesNotFitStartsOnTheNextPage) {
    int y = 0;
    EXPECT_EQ(Printed(
                  [](SyntheticUnit& u) {
                      // Two lines of 100 need 200 but 199 are left, one pixel too few. The block
                      // starts at 120 on the new page and ends at 320.
                      u.m_pJob->m_ptCurrent.y = 6896 - 199;
                      u.PrintText(TEXT("a\nb"), 0, 100);
                  },
                  &y),
              (std::vector<DrawnText>{{"a", {100, 120, 4861, 220}, kPart},
                                      {"b", {100, 220, 4861, 320}, kPart}}));
    EXPECT_EQ(y, 320);
}

TEST_F(PrintTextBlock, FillWithCharDrawsTheWholeCharactersThatFit) {
    // 100 / 25 gives four dots, 24 is less than one dot, a right edge before the left gives none,
    // and 120 / 50 gives two ampersands.
    const struct {
        TCHAR ch;
        RECT rect;
        std::vector<DrawnText> drawn;
    } cases[] = {
        {'.', {0, 0, 100, 10}, {{"....", {0, 0, 100, 10}, DT_SINGLELINE | DT_NOPREFIX}}},
        {'.', {0, 0, 24, 10}, {}},
        {'.', {50, 0, 0, 10}, {}},
        {'&', {0, 0, 120, 10}, {{"&&", {0, 0, 120, 10}, DT_SINGLELINE | DT_NOPREFIX}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.right);
        EXPECT_EQ(Printed([&](SyntheticUnit& u) {
                      RECT r = c.rect;
                      u.FillWithChar(c.ch, &r);
                  }),
                  c.drawn);
    }
}

TEST_F(PrintTextBlock, TheIndexPrintsEntriesIndentedByLevelWithPageNumbersBehindDots) {
    // Starts null and is filled while the selection below is active; the test owns the tree and
    // deletes it after printing.
    GPrintIndexTree* root = nullptr;
    const auto drawn = Printed([&](SyntheticUnit& u) {
        GSelectPrintJobIndexTree top(&u, &root);
        auto add = [&](const TCHAR* text, int flags, WORD page) {
            GIndexItem item;
            item.m_strText = text;
            item.m_nFlags = flags;
            item.m_nPage = page;
            u.AddIndexEntry(item);
        };
        const int both = GIndexItem::IndexShowPage | GIndexItem::IndexDotLeader;
        add(TEXT("Intro"), both, 1);
        add(TEXT("Part"), GIndexItem::IndexShowPage, 3);
        {
            // Entries go under Part, element 1, while this guard lives. At the end of the block
            // the root is selected again, so Appendix becomes a top-level entry.
            GSelectPrintJobIndexTree inner(&u, &root->ElementAt(1).m_pChildren);
            add(TEXT("Detail"), both, 4);
        }
        add(TEXT("Appendix"), 0, 9);
        u.PrintIndex(root, 0);
    });
    delete root;
    EXPECT_EQ(drawn, (std::vector<DrawnText>{
                         {"Intro", {100, 120, 4861, 240}, kPart},
                         {"1", {100, 120, 4861, 240}, DT_RIGHT | kPart},
                         {Dots(180), {300, 120, 4811, 240}, DT_SINGLELINE | DT_NOPREFIX},
                         {"Part", {100, 240, 4861, 360}, kPart},
                         {"3", {100, 240, 4861, 360}, DT_RIGHT | kPart},
                         {"Detail", {200, 360, 4861, 480}, kPart},
                         {"4", {200, 360, 4861, 480}, DT_RIGHT | kPart},
                         {Dots(175), {425, 360, 4811, 480}, DT_SINGLELINE | DT_NOPREFIX},
                         {"Appendix", {100, 480, 4861, 600}, kPart},
                     }));
}

// An index style of its own: a font that stays selected, and a height.
class StyledUnit : public SyntheticUnit {
public:
    using SyntheticUnit::SyntheticUnit;
    GPrintIndexStyle GetIndexEntryStyle(const GIndexItem&, int level) override {
        return {&m_small, 0, 200 + level};
    }
};

TEST_F(PrintTextBlock, AnIndexStyleGivesTheFontAndTheLineHeight) {
    winseam::PrintCapture capture;
    FunctionJob job([](FunctionJob& j) {
        StyledUnit u(&j);
        u.PrintBody();
        u.StartPage();
        GPrintIndexTree tree;
        GIndexItem item;
        item.m_strText = TEXT("Eins");
        tree.Add(item);
        tree.Add(item);
        u.PrintIndex(&tree, 0);
        u.EndPage();
    });
    EXPECT_EQ(job.Print(), GPrintJob::PrintDone);
    const auto docs = capture.Documents();
    const auto texts = TextsOf(docs.at(0).pages.at(0));
    ASSERT_EQ(texts.size(), 2u);
    // The first entry takes 120 to 320 with its style height of 200, so the second begins at 320.
    EXPECT_EQ(CRect(texts[1].rect), (RECT{100, 320, 4861, 520}));
    // The first text drawn already uses the style font, since it is selected before the entry is
    // measured and drawn.
    EXPECT_EQ(docs[0].pages[0][0].font.height, -50);
}

} // namespace
