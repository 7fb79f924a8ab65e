// The coordinate edit's reading on any typed text: the first byte chooses the mode (0 to 3, 3
// reading nothing) and the second the precision (0 to 15), the rest is the text. Reading ends
// on any text; the point read shows and reads back as itself, rounded to the precision once,
// and what the edit shows is never refused.
#include "fuzzcheck.h"

#include "ovcoordedit.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Edit {
    CWnd parent;
    COvCoordEdit edit;
    Edit() {
        FUZZ_CHECK(
            parent.CreateExW(0, nullptr, u"parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
        FUZZ_CHECK(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER, CRect(10, 10, 205, 33),
                               &parent, 4006));
    }
    CString Shown() {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
};

bool Same(const OvPoint& a, const OvPoint& b) {
    return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetZ() == b.GetZ() &&
           a.GetDx() == b.GetDx() && a.GetDy() == b.GetDy() && a.GetDz() == b.GetDz();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Edit* window = new Edit; // one window for every run, as a dialog holds its edit
    if (size < 2) return 0;
    COvCoordEdit& edit = window->edit;
    edit.m_iMode = data[0] % 4;
    edit.m_iPrecision = data[1] % 16;
    edit.m_ptReference.SetXYZ(1, 2, 3);
    edit.m_ptReference.SetDx(4);
    edit.m_ptReference.SetDy(5);
    edit.m_ptReference.SetDz(6);
    const std::string typed(reinterpret_cast<const char*>(data + 2), size - 2);
    edit.SetWindowText(CString(typed.c_str()));
    edit.Read();

    // Shown, read and shown again: the second showing is the first, and reads as the first.
    const OvPoint first = edit.m_ptValue;
    edit.Write(first);
    const CString shown = window->Shown();
    OvPoint once = first;
    edit.Read(once);
    FUZZ_CHECK(!edit.HasRejectedToken()); // what the edit shows is never refused
    edit.Write(once);
    const CString again = window->Shown();
    OvPoint twice = once;
    edit.Read(twice);
    FUZZ_CHECK(again == shown || edit.m_iMode >= 2); // a deviation shows its length too
    FUZZ_CHECK(Same(once, twice));
    return 0;
}
