#include "dialogwatch.h"

#include "showntext.h"

#include "commandline.h"
#include "windriver.h"

#include <algorithm>

namespace cadsim {
namespace {

// On a line of its own on the command line.
void Tell(const std::string& heading, const char* what) {
    hostcore::Print(hostcore::ToUtf16("\n" + heading + " " + what + "\n"));
}

// The button's name as @answer box takes it.
std::string ButtonName(int button) {
    static const struct {
        int id;
        const char* name;
    } names[] = {{IDOK, "IDOK"},       {IDCANCEL, "IDCANCEL"}, {IDABORT, "IDABORT"},
                 {IDRETRY, "IDRETRY"}, {IDIGNORE, "IDIGNORE"}, {IDYES, "IDYES"},
                 {IDNO, "IDNO"}};
    for (const auto& n : names)
        if (n.id == button) return n.name;
    return std::to_string(button);
}

} // namespace

void DialogWatch::ReportBoxes() {
    const std::vector<winseam::MessageBoxRecord>& boxes = m_boxes.Boxes();
    for (; m_boxesTold < boxes.size(); ++m_boxesTold) {
        const winseam::MessageBoxRecord& box = boxes[m_boxesTold];
        hostcore::Print(hostcore::ToUtf16("\nmessage box \"" + PrintableText(box.caption) +
                                          "\": " + PrintableText(box.text) + " -> " +
                                          ButtonName(box.answer) + "\n"));
    }
}

void DialogWatch::Report() {
    ReportBoxes();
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
