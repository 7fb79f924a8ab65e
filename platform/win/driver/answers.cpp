// The UI driver's answers to the next file dialogs, message boxes and print
// dialogs, queued in order for the seams to take (winanswers.h, winprinter.h).
#include "windriver.h"

#include "winanswers.h"
#include "winprinter.h"

#include <algorithm>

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

void AnswerNextPrintDialog(int copies, bool printToFile) {
    winimpl::QueuePrintDialogAnswer(
        {true, static_cast<WORD>(std::clamp(copies, 1, 0xFFFF)), printToFile});
}

void CancelNextPrintDialog() {
    winimpl::QueuePrintDialogAnswer({false, 1, false});
}

} // namespace windriver
