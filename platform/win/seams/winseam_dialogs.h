// Message boxes, file dialogs and modal dialogs as tests see them: each is
// recorded and answered from a script, so nothing ever waits for a person.
// What a script does not answer goes on to the UI driver's queued answers
// (windriver.h), then to the default: a box answers with its default button,
// a file dialog is cancelled, a modal dialog runs its loop as usual. Each
// script object installs its seam for its lifetime and puts the default back
// when it ends; scripts of one kind do not nest. Texts are UTF-8.
#pragma once

#include "windef.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace winseam {

// A message box as shown: texts in UTF-8, the MB_ type bits, the answer.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};

// The button a box returns when nobody answers: its default button of its
// button set (the first when the default lies beyond the set).
int DefaultAnswer(UINT type);

// Answers every message box while installed (the record's answer is not set
// yet); returning 0 means the default button. An empty function restores the
// default, which answers with the default button and writes the box to the
// debugger output.
using MessageBoxHandler = std::function<int(const MessageBoxRecord&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// Records every message box in order and answers them from the queue of
// scripted answers, then from the UI driver's queue, then with their default
// buttons. A scripted answer is the
// button the user pressed: it is returned as given.
class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;
    void Answer(int button) { m_answers.push_back(button); }
    const std::vector<MessageBoxRecord>& Boxes() const { return m_boxes; }

private:
    std::vector<int> m_answers;
    size_t m_nextAnswer = 0;
    std::vector<MessageBoxRecord> m_boxes;
};

// A file dialog as shown: save or open, the default extension, the initial
// file name, the filter, the OFN_ flags and the caption (texts in UTF-8; an
// empty caption is the default one), and the path chosen (empty when
// cancelled).
struct FileDialogRecord {
    bool open = false;
    std::string defaultExtension;
    std::string fileName;
    std::string filter;
    DWORD flags = 0;
    std::string title;
    bool chosen = false;
    std::string path;
};
// Answers file dialogs while installed: a path (chosen) or a cancel, in order;
// a dialog beyond the answers goes on to the UI driver's queue
// (windriver.h) and is cancelled when that has none. Every dialog is recorded.
class FileDialogScript {
public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;
    void Answer(const std::string& path);
    void Cancel();
    const std::vector<FileDialogRecord>& Dialogs() const { return m_dialogs; }

private:
    std::vector<std::pair<bool, std::string>> m_answers;
    size_t m_next = 0;
    std::vector<FileDialogRecord> m_dialogs;
};

// Ends modal dialogs while installed: each one that enters its loop is
// recorded (its title, UTF-8) and, while answers are left, ended at once with
// the next one; without an answer its loop runs as usual (the UI driver or
// the program ends it).
class ModalDialogScript {
public:
    ModalDialogScript();
    ~ModalDialogScript();
    ModalDialogScript(const ModalDialogScript&) = delete;
    ModalDialogScript& operator=(const ModalDialogScript&) = delete;
    void Answer(int result);
    const std::vector<std::string>& Titles() const { return m_titles; }

private:
    std::vector<int> m_answers;
    size_t m_next = 0;
    std::vector<std::string> m_titles;
};

} // namespace winseam
