// Inside the window layer: what the UI driver and the MFC layer ask of the
// common controls beyond their messages, and the private input messages the
// driver posts to them (in the queue like real input, so pre-translation sees
// them).
#pragma once

#include "windows.h"

#include <string>

namespace winimpl {

// Posted to a dropped combo box: the user clicks entry wParam of its list.
constexpr UINT WM_OV_COMBOCHOOSE = 0x7F01;
// The combo box's dropped state (false for a dead handle).
bool ComboDropped(HWND combo);

// The window a toolbar's commands go to (null for a dead handle).
HWND ToolbarTarget(HWND toolbar);
// The tool tip of button `index` as TTN_NEEDTEXT asks that window (in its
// WM_NOTIFYFORMAT width); empty without TBSTYLE_TOOLTIPS, for a separator, or
// when the window gives none.
std::u16string ToolbarTip(HWND toolbar, int index);

} // namespace winimpl
