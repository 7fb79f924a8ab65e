// The dialogs that the host's user would see open and close, told on the command line: one
// line when a dialog opens (`dialog "<title>" <template id> opened`, its heading as `@ui show`
// gives it) and one when it closes (the same heading, "closed"), so that a transcript shows
// where a dialog was open. `@ui show` gives the rest of a dialog. The message boxes shown
// meanwhile are told first, one line each: `message box "<caption>": <text> -> <button>` (the
// text printable, the button by the name @answer box gives it). While a watch exists it
// answers the message boxes from the UI driver's queue, else with their default buttons.
#pragma once

#include "windows.h"
#include "winseam_dialogs.h"

#include <string>
#include <vector>

namespace cadsim {

// A message box's button by its name ("IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE",
// "IDYES", "IDNO"); 0 for any other name.
int MessageBoxButton(const std::string& name);
// The button's name; its number for a button without one.
std::string MessageBoxButtonName(int button);

class DialogWatch {
public:
    // Prints a line for each message box shown since the last report, then compares the open
    // dialogs with those seen last and prints a line for each that closed (in the order they
    // opened) and then for each that opened. Runs on the host's thread.
    void Report();

private:
    void ReportBoxes();

    winseam::MessageBoxScript m_boxes;
    size_t m_boxesTold = 0;
    struct Seen {
        HWND dialog;
        std::string heading;
    };
    std::vector<Seen> m_open;
};

} // namespace cadsim
