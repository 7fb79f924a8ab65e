// Inside the window layer: dialogs made from resource tables, the modal loop
// and the list of open dialogs that the UI driver searches.
#pragma once

#include "windows.h"
#include "winres.h"

#include <functional>
#include <vector>

namespace winimpl {

// Creates a dialog and its controls from a template (dialog units converted
// with the fixed base units), sends WM_INITDIALOG and, when it returns
// nonzero, gives the first tab stop the focus. The dialog is shown when the
// template has WS_VISIBLE. Null when a control's class is unknown (the
// dialog is destroyed again).
HWND CreateDialogFromTemplate(const winres::DialogTemplate& dialog, HWND parent, DLGPROC proc,
                              LPARAM param, HINSTANCE instance);
// Runs the calling thread's loop until the dialog ends (its EndDialog result)
// or is destroyed (-1). The modal seam of winseam_dialogs.h may end it at once.
INT_PTR RunModalLoop(HWND dialog);
// Dialogs that are open (initialised, not ended, not destroyed), oldest first.
std::vector<HWND> OpenDialogs();
// The newest open dialog that `match` accepts, waiting up to `timeoutMs`
// (real time) for one to open; null when none did.
HWND WaitForOpenDialog(const std::function<bool(HWND)>& match, int timeoutMs);
// The template id the dialog was made from (0 for none).
UINT DialogTemplateId(HWND dialog);
void ForgetDialog(HWND dialog);

} // namespace winimpl
