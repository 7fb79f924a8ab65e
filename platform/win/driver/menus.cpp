// The UI driver's context menus: answering the next ones, and the lines that
// snapshots give of those shown.
#include "windriverimpl.h"

#include "winmenus.h"
#include "winutf.h"

namespace windriver {
namespace impl {
namespace {

// Calls itself for submenus, one depth further in. Each depth is two spaces, so the items of
// MenuLines, at depth 2, stand four spaces in and those of their popups six.
std::string ItemLines(const std::vector<winseam::MenuItemRecord>& items, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string lines;
    for (const winseam::MenuItemRecord& item : items) {
        const std::u16string text = winimpl::Utf8ToUtf16(item.text);
        // Asked first, so a separator's id and text never show.
        if (item.separator) {
            lines += indent + "---\n";
        } else if (!item.items.empty()) {
            lines += indent + "popup " + Quoted(text) + "\n" + ItemLines(item.items, depth + 1);
        } else {
            lines += indent + std::to_string(item.id) + " " + Quoted(text) +
                     (item.greyed ? " greyed" : "") + (item.checked ? " checked" : "") + "\n";
        }
    }
    return lines;
}

} // namespace

// Takes the records away as it reads them, so a menu shows up in one snapshot only. A chosen
// command of 0 means that the menu was cancelled.
std::string MenuLines() {
    std::string lines;
    for (const winseam::MenuRecord& menu : winimpl::TakeShownMenus())
        lines += "  menu -> " +
                 (menu.chosen ? std::to_string(menu.chosen) : std::string("cancel")) + "\n" +
                 ItemLines(menu.items, 2);
    return lines;
}

} // namespace impl

void AnswerNextMenu(UINT command) {
    winimpl::QueueMenuAnswer(command);
}

void CancelNextMenu() {
    // Zero is the queue's word for cancelling, the same value that MenuLines prints as "cancel".
    winimpl::QueueMenuAnswer(0);
}

} // namespace windriver
