// Message boxes: recorded and answered through the seam, never shown.
#include "afxwin.h"
#include "winanswers.h"
#include "winseam_dialogs.h"
#include "winutf.h"

#include <mutex>

namespace {

// Guards g_handler alone; it is not held while a handler runs.
std::mutex g_boxMutex;
winseam::MessageBoxHandler g_handler;

// The buttons of each MB_ button set, in order.
struct ButtonSet {
    // A set with fewer than three buttons leaves the rest 0, so count has to be checked before
    // indexing.
    int buttons[3];
    int count;
};
// The position is the value of the MB_ type, so the rows must keep the order of those constants.
constexpr ButtonSet kButtonSets[] = {
    {{IDOK}, 1},                             // MB_OK
    {{IDOK, IDCANCEL}, 2},                   // MB_OKCANCEL
    {{IDABORT, IDRETRY, IDIGNORE}, 3},       // MB_ABORTRETRYIGNORE
    {{IDYES, IDNO, IDCANCEL}, 3},            // MB_YESNOCANCEL
    {{IDYES, IDNO}, 2},                      // MB_YESNO
    {{IDRETRY, IDCANCEL}, 2},                // MB_RETRYCANCEL
    {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, 3}, // MB_CANCELTRYCONTINUE
};

// Common end of every message box call. The answer comes from the handler if one is set, else from
// the queued answers; 0 from either means the default button.
int Show(winseam::MessageBoxRecord record) {
    std::unique_lock<std::mutex> lock(g_boxMutex);
    winseam::MessageBoxHandler handler = g_handler;
    lock.unlock(); // the handler may show a box of its own
    int answer = handler ? handler(record) : winimpl::TakeMessageBoxAnswer();
    if (answer == 0) {
        answer = winseam::DefaultAnswer(record.type);
        // A handler keeps its own record, so the trace is written just for boxes that met neither
        // a handler nor a queued answer.
        if (!handler) {
            const std::string line = "MessageBox \"" + record.caption + "\": " + record.text +
                                     " -> " + std::to_string(answer) + "\n";
            OutputDebugStringA(line.c_str());
        }
    }
    return answer;
}

std::string ProgramName() {
    WCHAR path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, and the name is then left empty.
    std::u16string name(path, n < MAX_PATH ? n : 0);
    const size_t slash = name.find_last_of(u"/\\");
    if (slash != std::u16string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind(u'.');
    // "ovwin_test.exe" becomes "ovwin_test"; a name that starts with its one dot is kept whole.
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return winimpl::Utf16ToUtf8(name);
}

} // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return Show({winimpl::Utf16ToUtf8(text ? text : u""),
                 winimpl::Utf16ToUtf8(caption ? caption : u"Error"), type, 0});
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    return Show({text ? text : "", caption ? caption : "Error", type, 0});
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
    return Show({winimpl::Utf16ToUtf8(text ? text : u""), ProgramName(), type, 0});
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
    return Show({text ? text : "", ProgramName(), type, 0});
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
    CStringW text;
    text.LoadString(promptId);
    return AfxMessageBox(text.GetString(), type, helpId);
}

namespace winseam {

int DefaultAnswer(UINT type) {
    const UINT set = type & MB_TYPEMASK;
    // A type beyond the table is treated as MB_OK.
    const ButtonSet& buttons = kButtonSets[set < std::size(kButtonSets) ? set : 0];
    // MB_DEFBUTTON3 is 0x200 and gives index 2. In MB_YESNO, with two buttons, that falls back to
    // the first, IDYES.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return buttons.buttons[index < buttons.count ? index : 0];
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    g_handler = std::move(handler);
}

MessageBoxScript::MessageBoxScript() {
    SetMessageBoxHandler([this](const MessageBoxRecord& box) {
        int answer = 0;
        // A scripted 0 uses up its turn and passes the box on to the queued answers.
        if (m_nextAnswer < m_answers.size()) answer = m_answers[m_nextAnswer++];
        if (answer == 0) answer = winimpl::TakeMessageBoxAnswer();
        m_boxes.push_back(box);
        // The record gets the default button, while the 0 returned lets Show work out the same
        // one.
        m_boxes.back().answer = answer ? answer : DefaultAnswer(box.type);
        return answer;
    });
}

MessageBoxScript::~MessageBoxScript() {
    // The handler captures this object, so it has to go before the members do.
    SetMessageBoxHandler(nullptr);
}

} // namespace winseam
