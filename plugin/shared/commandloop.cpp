#include "commandloop.h"

#include "acuiprompt.h"
#include "dlgmovedrawing.h"
#include "hostconnector.h"
#include "ovpoint.h"

#include <memory>

void RunMoveDrawingLoop() {
    HostUserSystem start;
    const bool hasSystem = HostGetUserSystem(start);
    if (CDlgMoveDrawing* dialog = CDlgMoveDrawing::GetInstance(); dialog && hasSystem)
        dialog->SetUserSystem(start);
    AcUiKeyword keywords;
    keywords.Add(_T("Abbrechen"), _T("cancel"));
    AcUiPromptPoint prompt;
    while (prompt.GetPoint(_T("\nZeichnungspunkt"), nullptr, &keywords) == RTNORM) {
        const std::unique_ptr<OvPoint> point(prompt.GetOvPoint());
        double p[3] = {point->GetX(), point->GetY(), point->GetZ()};
        if (!hasSystem || !HostToUserSystem(start, p)) {
            HostPrint(_T("\nPunkt nicht übernommen: Umrechnung der Koordinaten fehlgeschlagen"));
            continue;
        }
        point->SetXYZ(p[0], p[1], p[2]);
        if (CDlgMoveDrawing* dialog = CDlgMoveDrawing::GetInstance()) {
            dialog->SetUserSystem(start);
            dialog->AddDrawingPoint(*point);
        }
    }
    CDlgMoveDrawing::DestroyInstance();
}
