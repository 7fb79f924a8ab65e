// Stand-in for the part of the Windows API that the system calls, written for
// Linux. It offers the names and behaviour the system relies on; it is no
// complete Windows: what is not declared in the headers below does not exist.
// Functions that take text come in a W form (UTF-16) and, where the system
// needs it, an A form (8-bit text, UTF-8 here); the plain name is an overload
// of both, so the build target's TCHAR (tchar.h) picks one.
#pragma once

#include "tchar.h"
#include "windef.h"
#include "winerror.h"

#include "commdlg.h"
#include "shellapi.h"
#include "winbase.h"
#include "wingdi.h"
#include "winnls.h"
#include "winreg.h"
#include "winuser.h"
#include "winver.h"
