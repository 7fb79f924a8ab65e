// The host's own windows: the main frame (it records how often it got the focus), the drawing
// view (it counts the mouse moves it is sent) and the text command-line window (characters
// posted to it become command-line input: ESC cancels, Enter ends a line of typed text).
// They belong to the thread that creates them, the host's user-interface thread.
#pragma once

#include "afxwin.h"

namespace hostcore {

struct HostWindowCounts {
    int frameFocus = 0;     // WM_SETFOCUS received by the main frame
    int viewMouseMoves = 0; // WM_MOUSEMOVE received by the drawing view
};

// Makes the application object (when there is none), the main frame with its drawing view and
// the command-line window, and makes the frame the thread's main window. Idempotent.
void CreateHostWindows();
// Destroys them again (modules must be unloaded first).
void DestroyHostWindows();
HostWindowCounts GetHostWindowCounts();
void ResetHostWindowCounts();

// The windows as the host APIs hand them to modules; null when the host has not made them.
CFrameWnd* MainFrame();
CView* DrawingView();
CWnd* CommandLineWindow();

} // namespace hostcore
