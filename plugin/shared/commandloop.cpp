/*
 * Runs the prompts of both commands through RunPointLoop, which owns the asking, while a callback
 * hands each point to the command's dialog. Moving the drawing first converts the point into the
 * user system read at the start; picking points passes it on unchanged.
 */
#include "commandloop.h"

#include "acuiprompt.h"
#include "dlgmovedrawing.h"
#include "dlgpickpoints.h"
#include "hostconnector.h"
#include "ovpoint.h"

#include <functional>
#include <memory>

namespace {

// Asks for points until the answer is none; each picked point goes to `take`.
void RunPointLoop(const TCHAR* prompt, const std::function<void(OvPoint&)>& take) {
    AcUiKeyword keywords;
    keywords.Add(_T("Abbrechen"), _T("cancel"));
    AcUiPromptPoint points;
    while (points.GetPoint(prompt, nullptr, &keywords) == RTNORM) {
        // The point is deleted at the end of each turn, so `take` must copy what it wants to keep.
        const std::unique_ptr<OvPoint> point(points.GetOvPoint());
        take(*point);
    }
}

} // namespace

void RunMoveDrawingLoop() {
    HostUserSystem start;
    const bool hasSystem = HostGetUserSystem(start);
    if (CDlgMoveDrawing* dialog = CDlgMoveDrawing::GetInstance(); dialog && hasSystem)
        dialog->SetUserSystem(start);
    RunPointLoop(_T("\nZeichnungspunkt"), [&](OvPoint& point) {
        double p[3] = {point.GetX(), point.GetY(), point.GetZ()};
        // Without a start system `start` holds nothing usable, so it is tested before the
        // conversion reads it.
        if (!hasSystem || !HostToUserSystem(start, p)) {
            HostPrint(_T("\nPunkt nicht übernommen: Umrechnung der Koordinaten fehlgeschlagen"));
            return;
        }
        point.SetXYZ(p[0], p[1], p[2]);
        if (CDlgMoveDrawing* dialog = CDlgMoveDrawing::GetInstance()) {
            // Repeated for each point because GetInstance may just have made a new dialog, which
            // does not know the system yet.
            dialog->SetUserSystem(start);
            dialog->AddDrawingPoint(point);
        }
    });
    CDlgMoveDrawing::DestroyInstance();
}

void RunPickPointsLoop() {
    CDlgPickPoints::GetInstance();
    RunPointLoop(_T("\nPunkt"), [](const OvPoint& point) {
        if (CDlgPickPoints* dialog = CDlgPickPoints::GetInstance()) dialog->AddPoint(point);
    });
    CDlgPickPoints::DestroyInstance();
}
