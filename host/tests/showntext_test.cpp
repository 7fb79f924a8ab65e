/*
 * Pins down how text is made fit for display: PrintableText escapes what must not reach the screen
 * raw, ShownText also cuts long input, and Quoted adds quotation marks.
 */
#include "showntext.h"

#include <gtest/gtest.h>

namespace {

using cadsim::PrintableText;
using cadsim::ShownText;

TEST(ShownText, ControlsAndBrokenBytesAreShownAsEscapes) {
    // A refused sequence is escaped byte by byte, so E2 80 AE gives three escapes. Some literals
    // are split because C++ would read a following "2" or "b" into the hex escape.
    const struct {
        const char* what;
        // A std::string keeps its length, so the row with a zero byte is not cut at it.
        std::string text;
        std::string shown;
    } cases[] = {
        {"printable ASCII", "Haus Nr. 5 \"a\\b\"", "Haus Nr. 5 \"a\\b\""},
        {"an escape sequence", "\x1b[2J\x07", "\\x1B[2J\\x07"},
        {"a tab and a line end", "a\tb\n", "a\\x09b\\x0A"},
        {"German letters in UTF-8", "Geb\xC3\xA4ude \xC3\x9F", "Geb\xC3\xA4ude \xC3\x9F"},
        {"a character beyond the BMP", "\xF0\x9F\x8C\xB3", "\xF0\x9F\x8C\xB3"},
        {"a lone byte of code page 1252", "Geb\xE4ude", "Geb\\xE4ude"},
        {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"a sequence cut off", "a\xE2\x82", "a\\xE2\\x82"},
        {"a C1 control",
         "\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},
        {"a mark that turns the text around",
         "a\xE2\x80\xAE"
         "b",
         "a\\xE2\\x80\\xAEb"},
        {"a line separator",
         "a\xE2\x80\xA8"
         "b",
         "a\\xE2\\x80\\xA8b"},
        {"the byte-order mark", "\xEF\xBB\xBFx", "\\xEF\\xBB\\xBFx"},
        {"DEL", "\x7F", "\\x7F"},
        {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrintableText(c.text), c.shown);
        // Every row is under 80 bytes, so both functions must agree.
        EXPECT_EQ(ShownText(c.text), c.shown);
    }
}

TEST(ShownText, ALongValueIsCutWithoutSplittingACharacter) {
    EXPECT_EQ(ShownText(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(ShownText(std::string(81, 'a')), std::string(80, 'a') + "...");
    std::string escapes;
    for (int i = 0; i < 80; ++i)
        escapes += "\\x1B";
    // The limit counts input bytes, not shown characters: 80 ESC bytes become 320 characters
    // before the dots.
    EXPECT_EQ(ShownText(std::string(1 << 20, '\x1b')), escapes + "...");
    // "ä" is two bytes: the 80th byte would split it.
    const std::string text = std::string(79, 'a') + "\xC3\xA4" + "b";
    EXPECT_EQ(ShownText(text), std::string(79, 'a') + "...");
    EXPECT_EQ(cadsim::Quoted("x\x1b"), "\"x\\x1B\"");
}

} // namespace
