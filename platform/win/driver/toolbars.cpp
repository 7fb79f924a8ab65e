// The UI driver's toolbars: pressing a button after the idle update, and the
// toolbars' snapshot.
#include "windriverimpl.h"

#include "afxext.h"
#include "wincontrols.h"
#include "winwindow.h"

namespace windriver {
namespace {

// The bars may belong to different threads, so callers do the work on each one through OnOwner.
std::vector<HWND> Toolbars() {
    std::vector<HWND> bars;
    for (HWND window : winimpl::AllWindows())
        if (impl::IsClass(window, TOOLBARCLASSNAMEW)) bars.push_back(window);
    return bars;
}

// The idle update, which a program's loop runs before the user can click.
void IdleUpdate(HWND bar) {
    // TRUE has commands without a handler disabled. The message is sent, not posted, so the button
    // states are up to date when this returns.
    SendMessageW(bar, WM_IDLEUPDATECMDUI, TRUE, 0);
}

std::string Side(HWND bar) {
    // MFC keeps its handle maps per thread, so this finds the object only on the bar's own thread.
    // A toolbar that is no CControlBar counts as floating.
    const auto* object = dynamic_cast<const CControlBar*>(CWnd::FromHandlePermanent(bar));
    if (!object || object->IsFloating()) return "floating";
    const DWORD style = object->GetBarStyle();
    if (style & CBRS_ALIGN_TOP) return "top";
    if (style & CBRS_ALIGN_BOTTOM) return "bottom";
    if (style & CBRS_ALIGN_LEFT) return "left";
    if (style & CBRS_ALIGN_RIGHT) return "right";
    return "floating";
}

std::string ButtonLine(HWND bar, int index) {
    TBBUTTON b{};
    SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
    // A separator has no command to report, so it returns before idCommand is used.
    if (b.fsStyle & TBSTYLE_SEP) return "  ---\n";
    const auto command = static_cast<UINT>(b.idCommand);
    std::string line =
        "  " + std::to_string(command) + ((b.fsState & TBSTATE_ENABLED) ? " enabled" : " disabled");
    if (b.fsState & TBSTATE_CHECKED) line += " checked";
    const CStringW status = CToolBar::GetStatusText(command);
    return line + " " + impl::Quoted(winimpl::ToolbarTip(bar, index)) + " " +
           impl::Quoted(status.GetString()) + "\n";
}

std::string BarLines(HWND bar) {
    // Must come before the buttons are read, or their enabled and checked states could be those of
    // an earlier moment.
    IdleUpdate(bar);
    std::string text = "toolbar " + impl::Quoted(impl::TextOf(bar)) + " " +
                       std::to_string(GetDlgCtrlID(bar)) + " " + Side(bar) +
                       ((impl::StyleOf(bar) & WS_VISIBLE) ? "" : " hidden") + "\n";
    const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        text += ButtonLine(bar, i);
    return text;
}

} // namespace

Result PressToolbarButton(UINT command) {
    for (HWND bar : Toolbars()) {
        Result result;
        bool found = false;
        const Result ran = impl::OnOwner(bar, [&]() -> Result {
            const int index = static_cast<int>(SendMessageW(bar, TB_COMMANDTOINDEX, command, 0));
            // Ok with found still false means "not on this bar", and the loop below goes on to the
            // next one.
            if (index < 0) return {};
            found = true;
            // Runs before the state is asked for, since the update may enable or disable the very
            // button to be pressed.
            IdleUpdate(bar);
            if (!(impl::StyleOf(bar) & WS_VISIBLE)) return impl::Fail(Status::Hidden, "(hidden)");
            const LRESULT state = SendMessageW(bar, TB_GETSTATE, command, 0);
            // The button can be hidden on a bar that shows, so both are checked.
            if (state & TBSTATE_HIDDEN) return impl::Fail(Status::Hidden, "(hidden)");
            if (!IsWindowEnabled(bar) || !(state & TBSTATE_ENABLED))
                return impl::Fail(Status::Disabled, "(disabled)");
            RECT r{};
            SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&r));
            impl::ClickAt(bar, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            return {};
        });
        // Once a bar has the command its result is final, even a refusal. A thread that doesn't
        // answer ends the search too, as nobody can tell whether its bar has the command.
        if (found || ran.status == Status::NoAnswer) return ran;
    }
    return impl::Fail(Status::NoControl, "no toolbar button " + std::to_string(command));
}

std::string ToolbarSnapshot() {
    std::string text;
    for (HWND bar : Toolbars()) {
        // Filled on the bar's thread and used only if that call worked; a bar whose call failed
        // gets "(no answer)" while the others still show.
        std::string lines;
        const Result ran = impl::OnOwner(bar, [&]() -> Result {
            lines = BarLines(bar);
            return {};
        });
        text += ran ? lines : "(no answer)\n";
    }
    return text.empty() ? "(no toolbar)\n" : text;
}

} // namespace windriver
