// The dialogs that the host's user would see open and close, told on the command line: one
// line when a dialog opens (`dialog "<title>" <template id> opened`, its heading as `@ui show`
// gives it) and one when it closes (the same heading, "closed"), so that a transcript shows
// where a dialog was open. `@ui show` gives the rest of a dialog.
#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace cadsim {

class DialogWatch {
public:
    // Compares the open dialogs with those seen last and prints a line for each that closed
    // (in the order they opened) and then for each that opened. Runs on the host's thread.
    void Report();

private:
    struct Seen {
        HWND dialog;
        std::string heading;
    };
    std::vector<Seen> m_open;
};

} // namespace cadsim
