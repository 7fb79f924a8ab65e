// The host's windows as the first host's API hands them to a module.
#include "rxmfcapi.h"

#include "arxface.h"
#include "hostwindows.h"

CFrameWnd* acedGetAcadFrame() {
    return hostcore::MainFrame();
}

CView* acedGetAcadDwgView() {
    if (arxface::NoDrawingView()) return nullptr;
    return hostcore::DrawingView();
}

CWnd* acedGetAcadTextCmdLine() {
    return hostcore::CommandLineWindow();
}

HWND adsw_acadMainWnd() {
    CFrameWnd* frame = acedGetAcadFrame();
    return frame ? frame->GetSafeHwnd() : nullptr;
}
