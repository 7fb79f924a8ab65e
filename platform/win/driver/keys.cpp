// The UI driver's keyboard and mouse: keys by name with Shift or Ctrl held,
// typing into the window with the focus, and clicks with either button.
#include "windriverimpl.h"

#include "winseam_messages.h"
#include "winutf.h"

#include <cctype>

namespace windriver {
namespace impl {
namespace {

// 0 stands for no modifier, and WithModifier then posts no key messages of its own.
UINT ModifierKey(Modifier modifier) {
    switch (modifier) {
    case Modifier::Shift:
        return VK_SHIFT;
    case Modifier::Ctrl:
        return VK_CONTROL;
    default:
        return 0;
    }
}

// The virtual key of a name; 0 for a name that is none.
UINT KeyOf(const std::string& name) {
    // Names are in lower case here because the name looked up is lowered first, so "PageUp" and
    // "pageup" find the same key.
    static const struct {
        const char* name;
        UINT key;
    } keys[] = {
        {"f1", VK_F1},        {"f2", VK_F2},         {"f3", VK_F3},         {"f4", VK_F4},
        {"f5", VK_F5},        {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"tab", VK_TAB},
        {"enter", VK_RETURN}, {"esc", VK_ESCAPE},    {"space", VK_SPACE},   {"backspace", VK_BACK},
        {"up", VK_UP},        {"down", VK_DOWN},     {"left", VK_LEFT},     {"right", VK_RIGHT},
        {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}, {"home", VK_HOME},     {"end", VK_END}};
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& k : keys)
        if (lower == k.name) return k.key;
    // The virtual keys of letters and digits equal their upper-case ASCII codes, so "a" and "A"
    // both give 0x41. The casts matter because the cctype functions are undefined for negative
    // values.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(lower[0])));
    return 0;
}

} // namespace

// GetFocus sees only the calling thread's focus, so this must run on the dialog's thread. Without
// a focused child the dialog itself gets the keys.
HWND KeyTarget(HWND dialog) {
    HWND focus = GetFocus();
    return (focus && IsChild(dialog, focus)) ? focus : dialog;
}

// Mouse messages carry modifiers as MK_ flags, not as the virtual keys that ModifierKey gives.
WPARAM MouseKeys(Modifier modifier) {
    switch (modifier) {
    case Modifier::Shift:
        return MK_SHIFT;
    case Modifier::Ctrl:
        return MK_CONTROL;
    default:
        return 0;
    }
}

void WithModifier(HWND dialog, Modifier modifier, const std::function<void()>& action) {
    const UINT key = ModifierKey(modifier);
    if (key) Post(KeyTarget(dialog), WM_KEYDOWN, key, 1);
    action();
    // The target is looked up again because the action may have moved the focus, as Tab does. Bits
    // 30 and 31 mark a key that was down and is now released.
    if (key) Post(KeyTarget(dialog), WM_KEYUP, key, 1 | (3u << 30));
}

// `point` is in the window's client coordinates. The cursor is moved there first, so a handler
// that asks for its position finds it agreeing with the messages.
void MouseClick(HWND window, POINT point, bool right, bool twice, WPARAM keys) {
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    // The casts keep the low 16 bits, so -1 travels as 0xFFFF and is read back as -1 by code that
    // takes signed coordinates.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    const UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    const UINT up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    const WPARAM button = right ? MK_RBUTTON : MK_LBUTTON;
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    Post(window, WM_MOUSEMOVE, keys, at);
    // The flags tell the state after the event, so the button is among them for the press but not
    // for the release.
    Post(window, down, button | keys, at);
    Post(window, up, keys, at);
    if (!twice) return;
    // The second press of a double click arrives as the double-click message instead of another
    // press: down, up, double click, up.
    Post(window, right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, button | keys, at);
    Post(window, up, keys, at);
}

} // namespace impl

// Uses the same lookup as PressKey, so the two agree on which names are keys.
bool IsKeyName(const std::string& name) {
    return impl::KeyOf(name) != 0;
}

Result PressKey(HWND dialog, const std::string& name, Modifier modifier) {
    const UINT key = impl::KeyOf(name);
    // An unknown name fails before anything is run on the dialog's thread.
    if (!key) return impl::Fail(Status::WrongKind, "no key \"" + name + "\"");
    return impl::OnOwner(dialog, [&]() -> Result {
        if (!IsWindowEnabled(dialog)) return impl::Fail(Status::Disabled, "(disabled)");
        impl::WithModifier(dialog, modifier, [&] { impl::Key(impl::KeyTarget(dialog), key); });
        return {};
    });
}

Result Type(HWND dialog, const std::string& text) {
    return impl::OnOwner(dialog, [&]() -> Result {
        if (!IsWindowEnabled(dialog)) return impl::Fail(Status::Disabled, "(disabled)");
        HWND focus = GetFocus();
        // Unlike KeyTarget, this does not fall back to the dialog: text needs a focused child to
        // go to.
        if (!focus || !IsChild(dialog, focus))
            return impl::Fail(Status::NoControl, "no control of the dialog has the focus");
        if (impl::Kind(focus) == "edit" && (impl::StyleOf(focus) & ES_READONLY))
            return impl::Fail(Status::ReadOnly, "(read-only)");
        // Each UTF-16 unit is posted as its own WM_CHAR, so a character outside the basic plane
        // takes two. The messages are handled by the pump after the loop.
        for (char16_t ch : winimpl::Utf8ToUtf16(text))
            PostMessageW(focus, WM_CHAR, ch, 1);
        winseam::PumpMessages();
        return {};
    });
}

} // namespace windriver
