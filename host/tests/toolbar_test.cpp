// The first module's toolbar in the host program: docked in the frame, and its buttons pressed
// while a command waits for a point, through the script's @toolbar action as a user presses them.
#include "resource.h"
#include "runprocess.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ProcessResult RunSession(const std::string& script) {
    return RunProcess({CADSIM, "--module", ROVA_MODULE}, script);
}

const std::string kMoveDrawing = "dialog \"Ganze Zeichnung verschieben und drehen\" 4000";
const std::string kPickPoints = "dialog \"Punkte erfassen\" 4001";

TEST(Toolbar, IsDockedAtTheTopOfTheHostsFrameWithItsTwoButtons) {
    const ProcessResult r = RunSession("@toolbar show\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.out.find("Command: @toolbar show\n"
                   "toolbar \"ROVA plankit\" 59392 top\n"
                   "  40001 enabled \"Zeichnung transformieren\" \"Zeichnung transformieren\"\n"
                   "  40002 enabled \"Punkte selektieren\" \"Punkte selektieren\"\n"),
        std::string::npos)
        << r.out;
}

// While one command waits for a point, either button cancels it (its loop's end destroys the
// dialog, with the points picked so far: no save is offered), the second ESC reaches the command
// line, and then the button's command starts with a new dialog of its own.
TEST(Toolbar, AButtonCancelsTheWaitingCommandAndThenStartsItsOwn) {
    const struct Command {
        std::string name;
        std::string prompt;
        std::string dialog;
        UINT button;
        std::string empty; // lines of its dialog's snapshot before a pick
    } commands[] = {
        {"RovaCoordDef", "Zeichnungspunkt [Abbrechen]: ", kMoveDrawing, ID_ROVA_COORDDEF,
         "  4005 edit \"\" enabled read-only\n"},
        {"RovaPtPick", "Punkt [Abbrechen]: ", kPickPoints, ID_ROVA_PTPICK,
         "    header \"Name\" \"X\" \"Y\" \"Z\"\n  - static"},
    };
    for (const Command& waiting : commands) {
        for (const Command& started : commands) {
            const std::string press = "@toolbar " + std::to_string(started.button);
            SCOPED_TRACE(waiting.name + " and " + press);
            const ProcessResult r =
                RunSession(waiting.name + "\n1,1\n" + press + "\n@ui show\n<esc>\n");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.out.find(waiting.prompt + press + "\n" + waiting.prompt + "*Cancel*\n" +
                                 waiting.dialog + " closed\nCommand: *Cancel*\nCommand: _" +
                                 started.name + "\n" + started.dialog + " opened\n" +
                                 started.prompt + "@ui show\n"),
                      std::string::npos)
                << r.out;
            // The new dialog starts without the earlier pick.
            EXPECT_NE(r.out.find(started.empty), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("message box"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find(": cancel"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("Zeichnung transformieren:"), std::string::npos) << r.out;
        }
    }
}

} // namespace
