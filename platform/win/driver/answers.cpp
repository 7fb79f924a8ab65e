// The UI driver's answers to the next file dialogs and message boxes, queued
// in order for the seams to take (winanswers.h).
#include "windriver.h"

#include "winanswers.h"

namespace windriver {

void AnswerNextFileDialog(const std::string& path) {
    winimpl::QueueFileDialogAnswer(true, path);
}

void CancelNextFileDialog() {
    winimpl::QueueFileDialogAnswer(false, std::string());
}

void AnswerNextMessageBox(int button) {
    winimpl::QueueMessageBoxAnswer(button);
}

} // namespace windriver
