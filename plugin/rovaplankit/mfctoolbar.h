// The module's toolbar in the host's main frame: two buttons that start the module's two
// commands, "RovaCoordDef" and "RovaPtPick". A button first cancels whatever the host runs (two
// ESC posted to the command-line window, which the host takes before anything sent after them)
// and then sends the command's global name, so a waiting prompt of the other command ends and
// the new command starts. Status texts and tool tips are the buttons' strings.
//
// CreateToolbar builds the one toolbar of the process from the module's resources and docks it
// at the top of the frame. Each failure is told in a host alert and leaves no toolbar: the
// object cannot be made ("Impossible to create ROVA plankit toolbar object."), the host has no
// main frame or no command-line window, or the bar's window cannot be made ("Impossible to
// create ROVA plankit toolbar."), the toolbar resource cannot be loaded ("Impossible to load ROVA
// plankit toolbar."); the commands stay available on the command line. DestroyToolbar takes it
// away again and does nothing without one. Host user-interface thread only.
#pragma once

#include "afxext.h"

class MfcToolbar : public CToolBar {
public:
    // Destroys the bar's window while the toolbar is still whole.
    ~MfcToolbar() override;

protected:
    afx_msg void OnCoordDef();
    afx_msg void OnUpdateCoordDef(CCmdUI* ui);
    afx_msg void OnPtPick();
    afx_msg void OnUpdatePtPick(CCmdUI* ui);
    // Not handled (FALSE): the tool tips come from the buttons' strings.
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

// Builds and docks the toolbar, or alerts as above. Does nothing while a toolbar exists.
void CreateToolbar();
// Deletes the toolbar, which destroys its window; nothing without one.
void DestroyToolbar();
// Posts ESC twice to the host's command-line window. 1, or 0 (nothing posted) when the host
// has no command-line window.
int CancelRunningCommand();
