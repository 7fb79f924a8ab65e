// The UI driver's up-down controls: pressing their arrows.
#include "windriverimpl.h"

#include "commctrl.h"

namespace windriver {
namespace impl {
namespace {

std::string UpDownName(HWND control) {
    return IsClass(control, u"msctls_updown32") ? "spin" : "";
}

} // namespace

// No extra words or lines: the snapshot shows just what ControlLine gives to every control.
const ControlKind kUpDownKind{&UpDownName, nullptr, nullptr};

} // namespace impl

Result Spin(HWND dialog, UINT id, int steps) {
    return impl::OnControl(dialog, id, [&](HWND control) -> Result {
        if (impl::Kind(control) != "spin")
            return impl::Fail(Status::WrongKind,
                              "control " + impl::IdText(id) + " is no up-down control");
        RECT r{};
        GetClientRect(control, &r);
        // The two arrows share the control: up is the top half, or the right half when horizontal.
        // At 16 by 20, up is pressed at (8, 5) and down at (8, 15).
        const bool horizontal = (impl::StyleOf(control) & UDS_HORZ) != 0;
        // Zero steps press nothing, but the checks above still decide the result.
        for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) {
            const bool up = steps > 0;
            const POINT at = horizontal ? POINT{up ? r.right * 3 / 4 : r.right / 4, r.bottom / 2}
                                        : POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4};
            const LPARAM point = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
            // Post pumps after each message, so a press is handled and released before the next
            // begins.
            impl::Post(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
            impl::Post(control, WM_LBUTTONUP, 0, point);
        }
        return {};
    });
}

} // namespace windriver
