// The UI driver's edits: typing into them, and what their snapshot lines tell.
#include "windriverimpl.h"

#include "winseam_messages.h"
#include "winutf.h"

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
        for (char16_t ch : typed)
            PostMessageW(control, WM_CHAR, ch, 1);
        winseam::PumpMessages();
        return {};
    });
}

} // namespace windriver
