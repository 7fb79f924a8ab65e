// The UI driver's input that works on any control or on the dialog itself: a
// click, the focus, Enter, Escape and the close box.
#include "windriverimpl.h"

#include "winseam_messages.h"

namespace windriver {
namespace {

// Runs `action` on the dialog's thread when the dialog is enabled.
Result OnEnabledDialog(HWND dialog, const std::function<void()>& action) {
    return impl::OnOwner(dialog, [&]() -> Result {
        if (!IsWindowEnabled(dialog)) return impl::Fail(Status::Disabled, "(disabled)");
        action();
        return {};
    });
}

} // namespace

Result Click(HWND dialog, UINT id) {
    return impl::OnControl(dialog, id, [](HWND control) -> Result {
        impl::ClickAt(control, impl::Centre(control));
        return {};
    });
}

Result Focus(HWND dialog, UINT id) {
    return impl::OnControl(dialog, id, [&](HWND control) -> Result {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        winseam::PumpMessages();
        return {};
    });
}

Result PressEnter(HWND dialog) {
    return OnEnabledDialog(dialog, [&] { impl::Key(impl::KeyTarget(dialog), VK_RETURN); });
}

Result PressEscape(HWND dialog) {
    return OnEnabledDialog(dialog, [&] { impl::Key(impl::KeyTarget(dialog), VK_ESCAPE); });
}

Result PressClose(HWND dialog) {
    return OnEnabledDialog(dialog, [&] { impl::Post(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
}

} // namespace windriver
