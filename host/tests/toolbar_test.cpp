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
    const struct {
        const char* waiting;
        std::string waitingPrompt;
        std::string waitingDialog;
        UINT button;
        std::string started;
        std::string emptyDialog; // a line of the new dialog's snapshot
    } cases[] = {
        {"RovaCoordDef", "Zeichnungspunkt [Abbrechen]: ", kMoveDrawing, ID_ROVA_COORDDEF,
         "Command: _RovaCoordDef\n" + kMoveDrawing + " opened\nZeichnungspunkt [Abbrechen]: ",
         "  4005 edit \"\" enabled read-only\n"},
        {"RovaCoordDef", "Zeichnungspunkt [Abbrechen]: ", kMoveDrawing, ID_ROVA_PTPICK,
         "Command: _RovaPtPick\n" + kPickPoints + " opened\nPunkt [Abbrechen]: ",
         "    header \"Name\" \"X\" \"Y\" \"Z\"\n  - static"},
        {"RovaPtPick", "Punkt [Abbrechen]: ", kPickPoints, ID_ROVA_COORDDEF,
         "Command: _RovaCoordDef\n" + kMoveDrawing + " opened\nZeichnungspunkt [Abbrechen]: ",
         "  4005 edit \"\" enabled read-only\n"},
        {"RovaPtPick", "Punkt [Abbrechen]: ", kPickPoints, ID_ROVA_PTPICK,
         "Command: _RovaPtPick\n" + kPickPoints + " opened\nPunkt [Abbrechen]: ",
         "    header \"Name\" \"X\" \"Y\" \"Z\"\n  - static"},
    };
    for (const auto& c : cases) {
        const std::string press = "@toolbar " + std::to_string(c.button);
        SCOPED_TRACE(c.waiting + (" and " + press));
        const ProcessResult r =
            RunSession(std::string(c.waiting) + "\n1,1\n" + press + "\n@ui show\n<esc>\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.waitingPrompt + press + "\n" + c.waitingPrompt + "*Cancel*\n" +
                             c.waitingDialog + " closed\nCommand: *Cancel*\n" + c.started +
                             "@ui show\n"),
                  std::string::npos)
            << r.out;
        // The new dialog starts without the earlier pick.
        EXPECT_NE(r.out.find(c.emptyDialog), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("message box"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(": cancel"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Zeichnung transformieren:"), std::string::npos) << r.out;
    }
}

} // namespace
