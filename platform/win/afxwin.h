// The root header of MFC's window classes. So far it brings the foundation
// (afx.h), the collections (afxcoll.h) and the application-wide message box.
// Not here yet: windows, dialogs, controls and the application object (they
// come with the window layer).
#pragma once

#include "afx.h"
#include "afxcoll.h"

// A message box captioned with the running program's name (MFC takes the
// application's name). The help id is not used. The string-id form loads the
// text as CString::LoadString does (an empty text when none is found).
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
