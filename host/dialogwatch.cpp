/*
 * Writes message boxes and dialogs to the transcript by comparing the present state with what was
 * told before. Report prints the new boxes first, then the dialogs that have gone and those that
 * have appeared since the last call. A dialog that opens and closes between two calls leaves no
 * line, so Report has to be called often.
 */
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

const struct {
    int id;
    const char* name;
} kButtons[] = {{IDOK, "IDOK"},       {IDCANCEL, "IDCANCEL"}, {IDABORT, "IDABORT"},
                {IDRETRY, "IDRETRY"}, {IDIGNORE, "IDIGNORE"}, {IDYES, "IDYES"},
                {IDNO, "IDNO"}};

} // namespace

// 0 means an unknown name; no button in the table has that id.
int MessageBoxButton(const std::string& name) {
    for (const auto& b : kButtons)
        if (name == b.name) return b.id;
    return 0;
}

std::string MessageBoxButtonName(int button) {
    for (const auto& b : kButtons)
        if (b.id == button) return b.name;
    return std::to_string(button);
}

void DialogWatch::ReportBoxes() {
    const std::vector<winseam::MessageBoxRecord>& boxes = m_boxes.Boxes();
    // The index outlives the call, so each box is told once: with 2 told and 3 recorded, only the
    // third is printed.
    for (; m_boxesTold < boxes.size(); ++m_boxesTold) {
        const winseam::MessageBoxRecord& box = boxes[m_boxesTold];
        hostcore::Print(hostcore::ToUtf16("\nmessage box \"" + PrintableText(box.caption) +
                                          "\": " + PrintableText(box.text) + " -> " +
                                          MessageBoxButtonName(box.answer) + "\n"));
    }
}

void DialogWatch::Report() {
    ReportBoxes();
    const std::vector<HWND> open = windriver::OpenDialogs();
    std::vector<Seen> still;
    // The heading comes from the stored entry, because a closed dialog can no longer be asked for
    // it.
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
