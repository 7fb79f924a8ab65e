// Sends a text to the host's command line, as the dialogs and the toolbar do.
#pragma once

#include "afxstr.h"

// Queues the text for the current document's command line, gives the host's main frame the
// focus and sends a mouse move to the drawing view, so the host takes it up at once. Any failure
// on the way (no document, no frame, no view) beeps (1000 Hz, 100 ms) instead.
void SendCommandToHost(const CString& text);
