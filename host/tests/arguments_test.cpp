/*
 * Feeds ParseArguments word lists, without the program's own name, and compares the three outputs
 * it fills: the Arguments, the help flag and the error text. A call can end in three ways, which
 * the tests take in turn: options stored, parsing cut short by a help word, or a refusal with a
 * message. Fresh outputs are made for each call, so nothing carries over between lists.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace {

using cadsim::Arguments;
using cadsim::ParseArguments;

TEST(Arguments, EachOptionTakesTheWordAfterIt) {
    Arguments args;
    // Starts as true so that the check below shows the parser clearing the flag; starting from
    // false, a flag left untouched would pass as well.
    bool help = true;
    std::string error;
    ASSERT_TRUE(
        ParseArguments({"--module", "a.so", "--drawing", "in.dxf", "--module", "b.so", "--script",
                        "s.txt", "--save", "OUT.DXF", "--print-folder", "/srv/prints"},
                       args, help, error))
        << error;
    EXPECT_FALSE(help);
    EXPECT_EQ(args.modules, (std::vector<std::string>{"a.so", "b.so"}));
    EXPECT_EQ(args.script, "s.txt");
    EXPECT_EQ(args.drawing, "in.dxf");
    EXPECT_EQ(args.save, "OUT.DXF");
    EXPECT_EQ(args.printFolder, "/srv/prints");
}

TEST(Arguments, HelpEndsTheParsing) {
    for (const char* word : {"--help", "-h"}) {
        SCOPED_TRACE(word);
        Arguments args;
        bool help = false;
        std::string error;
        // The last word is refused by itself in the next test; here it follows the help word, so
        // it is not looked at and no error is set.
        EXPECT_TRUE(ParseArguments({"--script", "s.txt", word, "--frobnicate"}, args, help, error));
        EXPECT_TRUE(help);
        EXPECT_EQ(error, "");
    }
}

TEST(Arguments, ARefusedArgumentIsNamed) {
    // A missing value and an empty one are separate refusals. The last two rows fix the quoting:
    // an ESC byte becomes the four characters \x1B, and of 200 characters the first 80 are shown,
    // then three dots.
    const struct {
        std::vector<std::string> argv;
        std::string error;
    } cases[] = {
        {{"--frobnicate"}, "unknown argument \"--frobnicate\" (cadsim --help)"},
        {{"script.txt"}, "unknown argument \"script.txt\" (cadsim --help)"},
        {{"--module", "a.so", "--script"}, "--script without its file (cadsim --help)"},
        {{"--drawing"}, "--drawing without its file (cadsim --help)"},
        {{"--drawing", ""}, "--drawing names no file: its value is empty"},
        {{"--script", ""}, "--script names no file: its value is empty"},
        {{"--module", ""}, "--module names no file: its value is empty"},
        {{"--save", ""}, "--save names no file: its value is empty"},
        {{"--print-folder"}, "--print-folder without its folder (cadsim --help)"},
        {{"--print-folder", ""}, "--print-folder names no folder: its value is empty"},
        {{"--save", "out.png"}, "--save writes a .dxf file, not \"out.png\""},
        {{"--\x1b[2J"}, "unknown argument \"--\\x1B[2J\" (cadsim --help)"},
        {{std::string(200, 'x')},
         "unknown argument \"" + std::string(80, 'x') + "...\" (cadsim --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Arguments args;
        bool help = false;
        std::string error;
        EXPECT_FALSE(ParseArguments(c.argv, args, help, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(help);
    }
}

TEST(Arguments, ThePlotLimitIsAWholeNumberAboveZero) {
    // 18446744073709551615 is 2^64 - 1, the largest uint64_t; one more must be refused, not wrap
    // round to 0. The limit in a refused row is not compared.
    const struct {
        std::vector<std::string> argv;
        bool ok;
        uint64_t limit;
    } cases[] = {
        {{}, true, cadsim::kDefaultPieceLimit},
        {{"--plot-limit", "5"}, true, 5},
        {{"--plot-limit", "18446744073709551615"}, true, 18446744073709551615u},
        {{"--plot-limit", "18446744073709551616"}, false, 0},
        {{"--plot-limit", "0"}, false, 0},
        {{"--plot-limit", "-1"}, false, 0},
        {{"--plot-limit", "1e6"}, false, 0},
        {{"--plot-limit", " 5"}, false, 0},
        {{"--plot-limit"}, false, 0},
    };
    for (const auto& c : cases) {
        // The first row has no words, and back() on an empty vector is undefined.
        SCOPED_TRACE(c.argv.empty() ? "" : c.argv.back());
        cadsim::Arguments args;
        bool help = false;
        std::string error;
        EXPECT_EQ(cadsim::ParseArguments(c.argv, args, help, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(args.plotLimit, c.limit);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace
