// The UI driver's combo boxes: choosing an entry as a user does, and what
// their snapshot lines tell.
#include "windriverimpl.h"

#include "wincontrols.h"
#include "winseam_messages.h"
#include "winutf.h"

namespace windriver {
namespace impl {
std::u16string Entry(HWND combo, int index);

namespace {

// The empty name says the control is not of this kind; Choose relies on "combo" to tell combo
// boxes from the rest.
std::string ComboName(HWND control) {
    return IsClass(control, u"ComboBox") ? "combo" : "";
}

} // namespace

// The entry's text; empty for an index that is none.
std::u16string Entry(HWND combo, int index) {
    // CB_GETLBTEXTLEN answers CB_ERR, which is negative, for an index out of range.
    const auto n =
        static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (n < 0) return {};
    // CB_GETLBTEXT also writes a terminating null, so the buffer has one unit more than the text;
    // the resize below drops it.
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
}

namespace {

std::string DroppedWords(HWND control) {
    return winimpl::ComboDropped(control) ? " dropped" : "";
}

// An empty list still gives the line, with no entries after the word.
std::string EntryLines(HWND combo) {
    std::string line = "    entries";
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        line += " " + Quoted(Entry(combo, i));
    return line + "\n";
}

} // namespace

const ControlKind kComboKind{&ComboName, nullptr, &DroppedWords, &EntryLines};

} // namespace impl

Result Choose(HWND dialog, UINT id, const std::string& text) {
    return impl::OnControl(dialog, id, [&](HWND combo) -> Result {
        if (impl::Kind(combo) != "combo")
            return impl::Fail(Status::WrongKind,
                              "control " + impl::IdText(id) + " is no combo box");
        // Entries are compared as UTF-16 and must match exactly, case included. Of equal entries
        // the first is chosen, as the loop stops once index is set.
        const std::u16string wanted = winimpl::Utf8ToUtf16(text);
        const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        int index = -1;
        for (int i = 0; i < count && index < 0; ++i)
            if (impl::Entry(combo, i) == wanted) index = i;
        // Checked before the click, so asking for an entry that is not there does not open the
        // list.
        if (index < 0)
            return impl::Fail(Status::NoItem, "no entry " + impl::Quoted(wanted) +
                                                  " in combo box " + impl::IdText(id));
        // An open list is not clicked again, since a click on the combo box could close it.
        if (!winimpl::ComboDropped(combo)) impl::ClickAt(combo, impl::Centre(combo));
        // The click can run the dialog's own handlers, so the window and its list are looked at
        // afresh before the choice is posted.
        if (IsWindow(combo) && winimpl::ComboDropped(combo))
            impl::Post(combo, winimpl::WM_OV_COMBOCHOOSE, static_cast<WPARAM>(index), 0);
        return {};
    });
}

} // namespace windriver
