#include "dialogwatch.h"

#include "commandline.h"
#include "windriver.h"

#include <algorithm>

namespace cadsim {
namespace {

// On a line of its own on the command line.
void Tell(const std::string& heading, const char* what) {
    hostcore::Print(hostcore::ToUtf16("\n" + heading + " " + what + "\n"));
}

} // namespace

void DialogWatch::Report() {
    const std::vector<HWND> open = windriver::OpenDialogs();
    std::vector<Seen> still;
    for (const Seen& seen : m_open) {
        if (std::find(open.begin(), open.end(), seen.dialog) == open.end())
            Tell(seen.heading, "closed");
        else
            still.push_back(seen);
    }
    for (HWND dialog : open) {
        const bool known = std::any_of(still.begin(), still.end(),
                                       [dialog](const Seen& s) { return s.dialog == dialog; });
        if (known) continue;
        still.push_back({dialog, windriver::Heading(dialog)});
        Tell(still.back().heading, "opened");
    }
    m_open = std::move(still);
}

} // namespace cadsim
