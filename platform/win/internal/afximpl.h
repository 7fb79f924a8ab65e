// Inside the MFC layer: the per-thread state of the window objects.
#pragma once

#include "afxwin.h"

namespace afximpl {

struct ThreadState {
    MSG lastSentMsg{};
    CWnd* wndInit = nullptr; // the object whose window is being created
    CWinThread* thread = nullptr;
};

ThreadState& State();

// Searches the map chain of `target` for an entry; null when none matches.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Shows or hides the wait cursor through the application object when there is
// one (it may override how), else directly.
void DoWaitCursor(int delta);

} // namespace afximpl
