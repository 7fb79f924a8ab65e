// The host's own windows: the main frame (it records how often it got the focus), the drawing
// view (it counts the mouse moves it is sent) and the text command-line window (characters
// posted to it become command-line input: ESC cancels, Enter ends a line of typed text).
// They belong to the thread that creates them, the host's user-interface thread.
//
// The command line serves its input in the order it came: characters posted to its window and
// text that a module sends to execute (SendToCommandLine) are queued as they were posted and
// sent, so two ESC posted before a command name cancel what runs before the name arrives.
#pragma once

#include "afxwin.h"

#include <string>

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

// Text that a module sends to execute (the host APIs' send-string calls): the characters
// posted to the command-line window before it, still waiting in the calling thread's queue,
// become input first; then the text is queued as QueueText does (commandline.h).
void SendToCommandLine(const std::u16string& text);

// The windows as the host APIs hand them to modules; null when the host has not made them.
CFrameWnd* MainFrame();
CView* DrawingView();
CWnd* CommandLineWindow();

} // namespace hostcore
