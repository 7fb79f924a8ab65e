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

// While "RovaCoordDef" waits for a point, either button cancels it (its loop's end destroys the
// dialog, with the point picked so far), the second ESC reaches the command line, and then the
// button's command starts: a new move-drawing dialog with empty rows, or the pick-points command.
TEST(Toolbar, AButtonCancelsTheWaitingCommandAndThenStartsItsOwn) {
    const struct {
        UINT button;
        std::string started;
        const char* after; // what the script does then
    } cases[] = {
        {ID_ROVA_COORDDEF, "Command: _RovaCoordDef\n" + kMoveDrawing + " opened\n",
         "@ui show\n<esc>\n"},
        {ID_ROVA_PTPICK,
         "Command: _RovaPtPick\n"
         "RovaPtPick: Punkte erfassen ist in dieser Ausgabe nicht enthalten.\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string press = "@toolbar " + std::to_string(c.button);
        const ProcessResult r = RunSession("RovaCoordDef\n1,1\n" + press + "\n" + c.after);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Zeichnungspunkt [Abbrechen]: " + press +
                             "\n"
                             "Zeichnungspunkt [Abbrechen]: *Cancel*\n" +
                             kMoveDrawing +
                             " closed\n"
                             "Command: *Cancel*\n" +
                             c.started),
                  std::string::npos)
            << r.out;
        // A new dialog starts without the earlier pick.
        if (c.button == ID_ROVA_COORDDEF) {
            EXPECT_NE(r.out.find("  4005 edit \"\" enabled read-only\n"), std::string::npos)
                << r.out;
        }
        EXPECT_EQ(r.out.find("Zeichnung transformieren:"), std::string::npos) << r.out;
    }
}

} // namespace
