// The UI driver's buttons, check boxes, radio buttons and group boxes:
// checking them, and what their snapshot lines tell.
#include "windriverimpl.h"

namespace windriver {
namespace impl {
namespace {

std::string ButtonName(HWND control) {
    if (!IsClass(control, u"Button")) return "";
    switch (StyleOf(control) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return "checkbox";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return "radio";
    case BS_GROUPBOX:
        return "group";
    default:
        return "button";
    }
}

bool Checkable(const std::string& kind) {
    return kind == "checkbox" || kind == "radio";
}

// A check box's or radio button's state.
std::string StateWords(HWND control) {
    if (!Checkable(ButtonName(control))) return "";
    return SendMessageW(control, BM_GETCHECK, 0, 0) ? " checked" : " unchecked";
}

// The dialog's default button.
std::string DefaultWords(HWND control) {
    return (StyleOf(control) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? " default" : "";
}

} // namespace

const ControlKind kButtonKind{&ButtonName, &StateWords, &DefaultWords};

} // namespace impl

Result Check(HWND dialog, UINT id, bool checked) {
    return impl::OnControl(dialog, id, [&](HWND control) -> Result {
        if (!impl::Checkable(impl::Kind(control)))
            return impl::Fail(Status::WrongKind,
                              "control " + impl::IdText(id) + " is no check box");
        const bool now = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (now != checked) impl::ClickAt(control, impl::Centre(control));
        return {};
    });
}

} // namespace windriver
