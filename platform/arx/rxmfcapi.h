// Stand-in for the host's windows as a module reaches them: the main frame, the drawing view,
// the main window handle and the text command-line window. Null (and a null handle) when the
// host has not made them, and the view also while the "no-drawing-view" fault is on.
#pragma once

#include "afxwin.h"

CFrameWnd* acedGetAcadFrame();
CView* acedGetAcadDwgView();
CWnd* acedGetAcadTextCmdLine();
HWND adsw_acadMainWnd();
