#include "sendcommand.h"

#include "acdocman.h"
#include "rxmfcapi.h"

#include <stdexcept>

void SendCommandToHost(const CString& text) {
    try {
        AcApDocument* document = acDocManager->curDocument();
        if (!document) throw std::runtime_error("no current document");
        acDocManager->sendStringToExecute(document, text, false, true, true);
        CFrameWnd* frame = acedGetAcadFrame();
        if (!frame) throw std::runtime_error("no main frame");
        frame->SetFocus();
        CView* view = acedGetAcadDwgView();
        if (!view) throw std::runtime_error("no drawing view");
        view->SendMessage(WM_MOUSEMOVE, 0, 0);
    } catch (...) {
        Beep(1000, 100);
    }
}
