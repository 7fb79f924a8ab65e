/*
 * Builds prompts that show a default, passes them to the host and turns its answer into a bool
 * plus a value or an index. The remaining functions give access to the host's main window and its
 * focus.
 */
#include "hostprompts.h"

#include "hostconnector.h"

// ---------------------------------------------------------------------------------------------
// Prompts with a default

bool GetRealWithDefault(const CString& prompt, double* value) {
    if (!value) return false;
    CString message;
    // `%f` writes six decimals: 1.5 is shown as <1.500000>.
    message.Format(_T("%s <%f> "), prompt.GetString(), *value);
    double answer = *value;
    // An empty answer is not RTNORM either, so accepting the default also returns false and
    // `*value` stays.
    if (HostGetReal(message, &answer) != RTNORM) return false;
    *value = answer;
    return true;
}

bool GetKeywordWithDefault(int* index, const CString& prompt, const CString& keywords) {
    if (index) *index = 0;
    CStringArray words;
    TokenizeToArray(keywords, _T(" "), words, 0, false, false, false, false);
    CString message = prompt;
    const int length = message.GetLength();
    const bool hasColon = (length > 0 && message[length - 1] == _T(':')) ||
                          (length > 1 && message.Right(2) == _T(": "));
    if (!hasColon) message += _T(": ");
    int shown = 0;
    if (words.GetSize() > 0) {
        message += _T(" <") + words[0] + _T(">");
        shown = 1;
        // Stops at the first empty word; `shown` counts what was offered, and the answer is
        // compared with just those words.
        for (INT_PTR i = 1; i < words.GetSize() && !words[i].IsEmpty(); ++i, ++shown)
            message += _T("/") + words[i];
        message += _T(" ");
    }
    // Has to come right before the prompt, as the keywords are set for the next input call.
    HostInitGet(0, keywords);
    TCHAR answer[512] = {0};
    const int result = HostGetKword(message, answer);
    // Tested before the empty answer, because ESC leaves the buffer empty too and would pass as
    // the default.
    if (result == RTCAN) return false;
    if (answer[0] == 0) return true;
    for (int i = 0; i < shown; ++i) {
        if (words[i] == CString(answer)) {
            if (index) *index = i;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The host's windows

HWND GetHostMainWindow() {
    return HostMainWindow();
}

void FocusHostFrame() {
    try {
        // Posted, not sent: the call returns without waiting for the frame to handle the message.
        if (CFrameWnd* frame = HostMainFrame()) frame->PostMessage(WM_SETFOCUS, 0, 0);
    } catch (...) {
        // Giving the focus back is a courtesy; nothing may escape into the command.
    }
}
