/*
 * Checks the script layer of the host inside the test process, without starting the program. A
 * line goes through ParseLine, which sorts it into a kind and splits off an action's name;
 * RunAction then carries out that ScriptLine with an ActionContext, whose print callback takes the
 * output and whose parseOnly flag has the arguments checked and nothing run. The tests of parsing
 * need no host, while those that change the drawing, the user system or the faults use the fixture
 * Actions, which installs the host's API first. Bad input ends in a ScriptError.
 */
#include "script.h"

#include "arxface.h"
#include "drawingtools.h"
#include "faults.h"
#include "hostsession.h"
#include "usersystem.h"

#include <gtest/gtest.h>

namespace {

using cadsim::ParseLine;
using cadsim::ScriptLine;

// Each row states every field, so it also proves that the fields a kind does not use stay empty:
// typed text leaves action and rest empty, an action leaves text empty, and ESC and a comment
// leave all three empty.
TEST(ScriptLines, KindsOfLines) {
    const struct {
        const char* line;
        ScriptLine::Kind kind;
        const char* text;
        const char* action;
        // What follows the action's name and the blank after it, otherwise untouched: "@ui set
        // 4006 1.5  2.5 " keeps its double blank and its trailing one, since the text to type may
        // need them.
        const char* rest;
    } cases[] = {
        {"RovaCoordDef", ScriptLine::Text, "RovaCoordDef", "", ""},
        {"", ScriptLine::Text, "", "", ""},
        {"10,20\r", ScriptLine::Text, "10,20", "", ""},
        {"<esc>", ScriptLine::Escape, "", "", ""},
        {"  # a comment", ScriptLine::Comment, "", "", ""},
        {"@entities", ScriptLine::Action, "", "entities", ""},
        {"@ui set 4006 1.5  2.5 ", ScriptLine::Action, "", "ui", "set 4006 1.5  2.5 "},
        // '@' and a digit, a sign, '.' or '<' are typed: relative points.
        {"@10,0", ScriptLine::Text, "@10,0", "", ""},
        {"@-1<90", ScriptLine::Text, "@-1<90", "", ""},
        {"@+1,2", ScriptLine::Text, "@+1,2", "", ""},
        {"@.5,1", ScriptLine::Text, "@.5,1", "", ""},
        {"@<45", ScriptLine::Text, "@<45", "", ""},
        // Any other '@' starts an action, whose name may be none.
        {"@", ScriptLine::Action, "", "", ""},
        {"@ 10,0", ScriptLine::Action, "", "", "10,0"},
        {"@\x1b[2J", ScriptLine::Action, "", "\x1b[2J", ""},
        // The Esc key's byte anywhere on a typed line.
        {"\x1b", ScriptLine::Escape, "", "", ""},
        {"1,2\x1b\r", ScriptLine::Escape, "", "", ""},
        {"@ui set 4006 a\x1b", ScriptLine::Action, "", "ui", "set 4006 a\x1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A carriage return at the end is no part of the line, so scripts with CRLF line ends
        // parse alike: "10,20\r" gives the text "10,20".
        const ScriptLine line = ParseLine(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.rest, c.rest);
    }
}

// Words split at blanks and tabs; a word in quotes closed before a blank or the end is the text
// between them, any other word stands as it is.
TEST(ScriptLines, WordsInQuotesHoldBlanks) {
    // A quote counts only as the first character of a word: x"y z" is split at its blank. It must
    // also close before a blank or the end, so "a"b keeps its quotes and "open x falls into two
    // words. An empty pair of quotes is a word of its own, while an empty text has no words.
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"a  b\tc", {"a", "b", "c"}},
        {"\"00 SHEET\" off", {"00 SHEET", "off"}},
        {"\"\" x", {"", "x"}},
        {"\"a\"b c", {"\"a\"b", "c"}},
        {"x\"y z\"", {"x\"y", "z\""}},
        {"\"open x", {"\"open", "x"}},
        {"\"a b\"\t\"c\"", {"a b", "c"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cadsim::Words(c.text), c.words);
    }
}

// The coordinates used here have exact binary values, so they are compared without a tolerance. A
// point of two numbers gets z = 0.
TEST(ScriptLines, PointsAndNumbers) {
    const AcGePoint3d p = cadsim::ParsePoint("1.5,-2");
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(cadsim::ParsePoint("1,2,3e2").z, 300);
    // Refused are a wrong count of numbers, an empty field, text that is no number or goes on
    // after one, and values that are not finite: 1e999 overflows a double.
    for (const char* bad : {"1", "1,2,3,4", "1,,2", "a,b", "1.5.5,2", "inf,1", "1e999,2", ""})
        EXPECT_THROW(cadsim::ParsePoint(bad), cadsim::ScriptError) << bad;
}

// Actions as cadsim runs them, with the first host's API installed as cadsim installs it.
class Actions : public HostSession {
protected:
    // The API goes in before the base class sets up its session. The base SetUp has to be called
    // by hand, because this override replaces it.
    void SetUp() override {
        arxface::Install();
        HostSession::SetUp();
    }
    // Parses one line and runs it for real; a ScriptError passes through to the test, which is
    // what the tests of bad lines catch.
    void Run(const std::string& text) {
        cadsim::ActionContext context;
        context.print = [this](const std::string& t) { printed += t; };
        cadsim::RunAction(ParseLine(text), context);
    }
    // Collects the output of all Run calls of one test. It starts empty each time, as gtest builds
    // a new fixture object for every TEST_F.
    std::string printed;
};

TEST_F(Actions, EditTheDrawingAndListIt) {
    Run("@layer Neu freeze");
    Run("@add line Neu 0,0 10,0,5");
    Run("@add circle 0 1,2 3");
    // Corners without a z give the kind "polyline"; the next one has a corner with z = 1 and is
    // listed as "polyline3d".
    Run("@add polyline P 0,0 1,0 1,1");
    Run("@add polyline P3 0,0 1,0,1");
    // The text is the rest of the line and not a single word, so the two blanks after Haus must
    // come back in the listing.
    Run("@add text Schrift 5,5 Haus  Nr. 3");
    Run("@add point 0 7,8,9");
    Run("@entities");
    // The searches begin at the blank before the kind, so what the listing puts ahead of it does
    // not matter. The line on the frozen layer Neu is listed too.
    EXPECT_NE(printed.find(" line *Model_Space Neu 0.000000,0.000000,0.000000 "
                           "10.000000,0.000000,5.000000\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(" circle *Model_Space 0 1.000000,2.000000,0.000000 r=3\n"),
              std::string::npos);
    EXPECT_NE(printed.find(" polyline *Model_Space P 0.000000,0.000000,0.000000"),
              std::string::npos);
    EXPECT_NE(printed.find(" polyline3d *Model_Space P3 "), std::string::npos);
    EXPECT_NE(printed.find(" text *Model_Space Schrift 5.000000,5.000000,0.000000 \"Haus  Nr. 3\""),
              std::string::npos);
    EXPECT_NE(printed.find(" point *Model_Space 0 7.000000,8.000000,9.000000\n"),
              std::string::npos);
}

// One row for each way to go wrong, such as an unknown word, a missing or extra argument or a
// negative radius. The three points 0,0 1,1 2,2 lie on one line and so span no plane for a user
// system.
TEST_F(Actions, BadArgumentsAreScriptErrors) {
    for (const char* bad :
         {"@nothing", "@layer X", "@layer X melt", "@add line 0 1,1", "@add circle 0 1,1 -2",
          "@add spline 0 1,1", "@ucs 0,0 1,1 2,2", "@ucs 0,0", "@fault no-such on",
          "@fault no-database maybe", "@unload nothing.so", "@entities extra"})
        EXPECT_THROW(Run(bad), cadsim::ScriptError) << bad;
}

TEST_F(Actions, UiAndAnswerLinesThatCannotRunSayWhatIsWrong) {
    const std::string ui = "usage: @ui set ID TEXT | click ID | check ID 0|1 | focus ID | "
                           "spin ID DELTA | cell ID ROW COL [shift|ctrl] | "
                           "dblclick ID ROW COL [shift|ctrl] | rclick ID ROW COL [shift|ctrl] | "
                           "header ID COL | choose ID TEXT | key NAME [shift|ctrl] | type TEXT | "
                           "close | show";
    const std::string answer = "usage: @answer file PATH | file cancel | box "
                               "IDYES|IDNO|IDOK|IDCANCEL|IDABORT|IDRETRY|IDIGNORE | menu ID|cancel "
                               "| print ok|cancel";
    // The rows show the order of the checks: first the number and form of the words, then ids and
    // numbers, and the open dialog last. So "@ui click 5 6" gets the usage, "@ui click 70000" a
    // complaint about its id, and the sound "@ui set 5 any text" gets as far as finding no dialog.
    const struct {
        const char* line;
        std::string message;
    } cases[] = {
        {"@ui", "usage: @ui set|click|check|focus|spin|cell|dblclick|rclick|header|choose|key|"
                "type|close|show ..."},
        {"@ui bogus", "usage: @ui bogus ID ..."},
        {"@ui set", "usage: @ui set ID ..."},
        {"@ui bogus 5", ui},
        {"@ui show 5", ui},
        {"@ui click 5 6", ui},
        {"@ui check 5 2", ui},
        {"@ui spin 5", ui},
        {"@ui show x", "\"x\" is not a control id"},
        {"@ui click 70000", "\"70000\" is not a control id"},
        {"@ui spin 5 1.5", "\"1.5\" is not a whole number of steps"},
        {"@ui set 5 any text", "no dialog is open"},
        {"@ui show", "no dialog is open"},
        {"@ui cell 5 1", ui},
        {"@ui cell 5 1 2 alt", ui},
        {"@ui cell 5 -1 2", "\"-1\" is not a row number"},
        {"@ui rclick 5 1 x", "\"x\" is not a column number"},
        {"@ui header 5", ui},
        {"@ui choose 5", ui},
        {"@ui key", ui},
        {"@ui key Hyper", "no key \"Hyper\""},
        {"@ui key Down alt", ui},
        {"@ui type", ui},
        {"@ui close 5", ui},
        {"@ui key Down shift", "no dialog is open"},
        {"@ui type 12,5", "no dialog is open"},
        {"@answer box IDFOO", answer},
        {"@answer menu", answer},
        {"@answer print", answer},
        {"@answer print yes", answer},
        {"@answer menu 3.5", "\"3.5\" is not a control id"},
        {"@toolbar", "usage: @toolbar ID|show"},
        {"@toolbar 40001 40002", "usage: @toolbar ID|show"},
        {"@toolbar press", "\"press\" is not a control id"},
        {"@toolbar 40001", "no toolbar button 40001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            Run(c.line);
            // Reached only if Run did not throw; the failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const cadsim::ScriptError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// "@plot FILE CORNER CORNER": the last two words are a window when both are corners x,y.
TEST_F(Actions, APictureTakesAnOptionalWindow) {
    // A single corner, or a word with three coordinates, is no window and stays part of the file
    // name, which then lacks a known ending. Corners may come in either order, but 0,0 and 0,10
    // share their x and enclose no area.
    const struct {
        const char* line;
        const char* error; // null: the line is sound
    } cases[] = {
        {"@plot view.png", nullptr},
        {"@plot my view.png 2600000,1200000 2600200.5,1200100", nullptr},
        {"@plot view.png 10,10 0,0", nullptr},
        {"@plot 1,1.png 1,1 11,1.5", nullptr},
        {"@plot view.png 0,0", "a picture is a .png, .svg or .pdf file, not \"view.png 0,0\""},
        {"@plot view.png 0,0 0,10", "the corners of a window differ in x and in y"},
        {"@plot view.png 0,0,0 10,10", "a picture is a .png, .svg or .pdf file"},
        {"@plot view.png a,b 10,10", "a picture is a .png, .svg or .pdf file"},
        {"@plot 0,0 10,10", "a picture is a .png, .svg or .pdf file, not \"0,0 10,10\""},
        {"@plot", "usage: @plot FILE.png|FILE.svg|FILE.pdf [CORNER CORNER]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        cadsim::ActionContext context;
        // No picture is drawn or written; only the arguments are judged.
        context.parseOnly = true;
        if (!c.error) {
            EXPECT_NO_THROW(cadsim::RunAction(ParseLine(c.line), context));
            continue;
        }
        try {
            cadsim::RunAction(ParseLine(c.line), context);
            ADD_FAILURE() << "no error";
        } catch (const cadsim::ScriptError& e) {
            // Some rows give only the start of the message, hence a search and not a comparison.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(Actions, UserSystemAndFaults) {
    // The origin is 10,0,0, the x axis runs towards 10,5,0, that is along the world's y, and the y
    // axis towards 0,0,0, along the world's negative x. The user point 1,0,0 is therefore 10,1,0
    // in the world.
    Run("@ucs 10,0,0 10,5,0 0,0,0");
    AcGePoint3d p(1, 0, 0);
    p.transformBy(hostcore::UcsToWorld());
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    Run("@ucs world");
    EXPECT_TRUE(hostcore::UcsToWorld().isIdentity());
    Run("@fault no-document on");
    EXPECT_TRUE(hostcore::IsFaultOn("no-document"));
    Run("@fault no-document off");
    EXPECT_FALSE(hostcore::IsFaultOn("no-document"));
}

} // namespace

namespace {

// Parse-only mode checks every argument and runs nothing: no dialog or toolbar is needed.
TEST(ScriptActions, ParseOnlyChecksTheNewVerbsWithoutRunningThem) {
    // This is a plain TEST without the Actions fixture, so a verb that went on to look for its
    // dialog or toolbar would throw here.
    for (const char* good :
         {"@ui cell 4000 2 1", "@ui cell 4000 2 1 shift", "@ui dblclick 4000 0 0 ctrl",
          "@ui rclick 4000 3 0", "@ui header 4000 2", "@ui key F2", "@ui key pageup shift",
          "@ui key a ctrl", "@ui type P 12", "@ui choose 1000 X Z", "@ui close", "@answer menu 7",
          "@answer menu cancel", "@answer print ok", "@answer print cancel", "@toolbar 40001",
          "@toolbar show"}) {
        SCOPED_TRACE(good);
        cadsim::ActionContext context;
        context.parseOnly = true;
        std::string printed;
        context.print = [&](const std::string& text) { printed += text; };
        EXPECT_NO_THROW(cadsim::RunAction(ParseLine(good), context));
        // "@toolbar show" would print if it ran, so empty output shows that it did not.
        EXPECT_EQ(printed, "");
    }
    // Parse-only mode still refuses key names, numbers and answers that are wrong.
    for (const char* bad : {"@ui key Hyper", "@ui cell 4000 a 1", "@toolbar x", "@answer menu x",
                            "@answer print 2"}) {
        SCOPED_TRACE(bad);
        cadsim::ActionContext context;
        context.parseOnly = true;
        EXPECT_THROW(cadsim::RunAction(ParseLine(bad), context), cadsim::ScriptError);
    }
}

} // namespace
