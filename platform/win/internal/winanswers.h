// Inside the window layer: the answers that the UI driver queues for the next
// file dialogs and message boxes, and the file dialog as the seam shows it.
#pragma once

#include "winseam_dialogs.h"

#include <string>

namespace winimpl {

void QueueFileDialogAnswer(bool chosen, const std::string& path);
void QueueMessageBoxAnswer(int button);
// The next queued message-box answer, 0 when none is queued.
int TakeMessageBoxAnswer();
// Answers a file dialog: the seam's script, then the driver's queue, else a
// cancel. Fills `chosen` and `path` of the record; true when a path was chosen.
bool ShowFileDialog(winseam::FileDialogRecord& record);

} // namespace winimpl
