// The coordinate list's cell editor on any typed text: the first byte chooses the column (one of
// the codes that take typed text) and whether the user's decimal character is a comma, the rest
// is the text. A text is stored only when it begins with a number the field can hold (never NaN
// or infinity), a refused text leaves the point as it was, and a cell's text typed back into it
// stores what it shows (but for a negative photo or camera, shown unsigned). The leading number
// read alone is a whole number of its own.
#include "fuzzcheck.h"

#include "ovcoordlistctrl.h"
#include "ovnumberread.h"
#include "winseam_system.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr eOvPointRWMask kCodes[] = {eOvRWNumber, eOvRWPhoto, eOvRWCamera, eOvRWX,
                                     eOvRWY,      eOvRWZ,     eOvRWDx,     eOvRWDz};

bool Same(const OvPoint& a, const OvPoint& b) {
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return a.GetNumber() == b.GetNumber() && a.GetPhoto() == b.GetPhoto() &&
           a.GetCamera() == b.GetCamera() && same(a.GetX(), b.GetX()) && same(a.GetY(), b.GetY()) &&
           same(a.GetZ(), b.GetZ()) && same(a.GetDx(), b.GetDx()) && same(a.GetDz(), b.GetDz());
}

bool AllFinite(const OvPoint& p) {
    return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ()) &&
           std::isfinite(p.GetDx()) && std::isfinite(p.GetDz());
}

CString Cell(CCoordListCtrlBase& list) {
    TCHAR text[500] = {0};
    list.GetUserItemText(text, 500, list.GetItemDataAt(0), 0, 0);
    return CString(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const eOvPointRWMask code = kCodes[data[0] % 8];
    winseam::UserLocale user(data[0] & 0x80 ? "de_DE.UTF-8" : "en_US.UTF-8");
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);

    // The leading-number rule alone.
    const char decimal = UserDecimalCharacter();
    const OvTypedNumber number = ReadLeadingNumber(typed, decimal);
    FUZZ_CHECK(number.length <= typed.size());
    if (number.length > 0) {
        double whole = 0;
        FUZZ_CHECK(std::isfinite(number.value));
        FUZZ_CHECK(ReadWholeNumber(typed.substr(0, number.length), decimal, whole));
        FUZZ_CHECK(whole == number.value);
    } else {
        FUZZ_CHECK(number.value == 0);
    }

    // The cell editor's storing, on a list without a window.
    OvPoint point(1, 10.5, 20.5, 30.5);
    point.SetPhoto(3);
    point.SetCamera(4);
    CCoordListCtrlBase list(nullptr);
    const eOvPointRWMask codes[] = {code, eOvRWEnd};
    list.SetFormats(codes);
    FUZZ_CHECK(list.AddItem(reinterpret_cast<DWORD_PTR>(&point)) == 1);
    const OvPoint before = point;
    const int stored = list.SetUserItemText(0, 0, CString(typed.c_str()));
    FUZZ_CHECK(stored == 0 || stored == 1);
    FUZZ_CHECK(AllFinite(point));
    if (!stored) FUZZ_CHECK(Same(point, before));

    // What the cell shows, typed back, is stored and shows the same; a negative photo or camera
    // shows as an unsigned number, which lies beyond the field and is refused.
    if ((code == eOvRWPhoto && point.GetPhoto() < 0) ||
        (code == eOvRWCamera && point.GetCamera() < 0))
        return 0;
    const CString shown = Cell(list);
    const OvPoint afterEdit = point;
    FUZZ_CHECK(list.SetUserItemText(0, 0, shown) == 1);
    FUZZ_CHECK(Cell(list) == shown);
    if (code == eOvRWNumber || code == eOvRWPhoto || code == eOvRWCamera)
        FUZZ_CHECK(Same(point, afterEdit));
    return 0;
}
