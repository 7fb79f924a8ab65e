// The UI driver's edits: typing into them, and what their snapshot lines tell.
#include "windriverimpl.h"

#include "winqueue.h"
#include "winseam_messages.h"
#include "winutf.h"

#include <algorithm>

namespace windriver {
namespace impl {
namespace {

std::string EditName(HWND control) {
    return IsClass(control, u"Edit") ? "edit" : "";
}

std::string EditWords(HWND control) {
    return (StyleOf(control) & ES_READONLY) ? " read-only" : "";
}

} // namespace

const ControlKind kEditKind{&EditName, nullptr, &EditWords};

namespace {

// Characters posted before the dialog's thread takes them.
constexpr size_t kTypedAtOnce = 64;

// Takes what was posted to the calling thread (and what was sent to it) until nothing posted is
// left; paints and timers, which come only then, wait.
void TakePosted() {
    for (;;) {
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
        if (msg.message == WM_PAINT || msg.message == WM_TIMER || msg.message == WM_QUIT) return;
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        winimpl::ProcessMessage(msg);
    }
}

// Types the text a few characters at a time, each few taken before the next are posted: the
// queue never holds the whole text, every character is typed before the action ends however
// long the text is, and the edit is painted once for the text, not once per character.
void Type(HWND control, const std::u16string& typed) {
    for (size_t start = 0; start < typed.size(); start += kTypedAtOnce) {
        const size_t end = std::min(typed.size(), start + kTypedAtOnce);
        for (size_t i = start; i < end; ++i)
            PostMessageW(control, WM_CHAR, typed[i], 1);
        TakePosted();
    }
    winseam::PumpMessages();
}

} // namespace
} // namespace impl

Result SetText(HWND dialog, UINT id, const std::string& text) {
    return impl::OnControl(dialog, id, [&](HWND control) -> Result {
        if (impl::Kind(control) != "edit")
            return impl::Fail(Status::WrongKind, "control " + impl::IdText(id) + " is no edit");
        if (impl::StyleOf(control) & ES_READONLY)
            return impl::Fail(Status::ReadOnly, "(read-only)");
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        winseam::PumpMessages();
        const std::u16string typed = winimpl::Utf8ToUtf16(text);
        if (typed.empty()) impl::Key(control, VK_DELETE);
        impl::Type(control, typed);
        return {};
    });
}

} // namespace windriver
