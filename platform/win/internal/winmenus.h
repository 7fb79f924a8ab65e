// Inside the window layer: the UI driver's queue of answers to the next
// context menus, and the menus shown, which its snapshot prints.
#pragma once

#include "winseam_menus.h"

#include <vector>

namespace winimpl {

// The command the next context menu is answered with (0 cancels it).
void QueueMenuAnswer(UINT command);
// The context menus shown since the last call, oldest first, forgotten.
std::vector<winseam::MenuRecord> TakeShownMenus();
// Called with each menu that is destroyed (the MFC layer drops its wrapper).
using MenuDestroyHook = void (*)(HMENU menu);
void SetMenuDestroyHook(MenuDestroyHook hook);

} // namespace winimpl
