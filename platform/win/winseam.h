// Test seams of the Windows stand-in: ways for tests (and scripted sessions)
// to observe and steer what the platform would otherwise do on its own. A seam
// captures or answers; the real code path runs either way. Each scope object
// installs its seam for its lifetime and puts the default back when it ends;
// scopes of one seam do not nest.
#pragma once

#include "windef.h"

#include <functional>
#include <string>
#include <vector>

struct MSG;

namespace winseam {

// Receives every text passed to OutputDebugStringA while installed. Passing an
// empty function restores the default sink (standard error when OV_TRACE is set).
using DebugSink = std::function<void(const char*)>;
void SetDebugSink(DebugSink sink);

// Installs a capturing sink for the lifetime of the object and collects the
// texts in order.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;
    const std::string& Text() const { return m_text; }
    int Calls() const { return m_calls; }
    void Clear() {
        m_text.clear();
        m_calls = 0;
    }

private:
    std::string m_text;
    int m_calls = 0;
};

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
// scripted answers, then with their default buttons. A scripted answer is the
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

// The registry store. By default it is the file DefaultRegistryPath(), read
// at first use and saved at every change (regstore.h: other processes' changes
// are kept; a file that cannot be read is left alone and the changes stay in
// memory). RegistryInMemory installs a fresh, empty store in memory;
// RegistryInFile a store kept in the given file (read at first use; an empty
// path means the default). Handles of an earlier store are invalid after a
// switch.
//
// DefaultRegistryPath: $XDG_CONFIG_HOME when it is absolute, else ~/.config
// (the home folder from HOME or the user's entry), then /ovrascope/registry;
// empty when there is no home folder, and the default store then stays in
// memory (with a line in the debug output).
std::string DefaultRegistryPath();
class RegistryInMemory {
public:
    RegistryInMemory();
    ~RegistryInMemory();
    RegistryInMemory(const RegistryInMemory&) = delete;
    RegistryInMemory& operator=(const RegistryInMemory&) = delete;
};
class RegistryInFile {
public:
    explicit RegistryInFile(const std::string& path);
    ~RegistryInFile();
    RegistryInFile(const RegistryInFile&) = delete;
    RegistryInFile& operator=(const RegistryInFile&) = delete;
};

// Fixes the clock: GetSystemTime gives `utc` (which Set changes), and
// GetLocalTime that time moved by `localOffsetMinutes`.
class FixedClock {
public:
    explicit FixedClock(const SYSTEMTIME& utc, int localOffsetMinutes = 0);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void Set(const SYSTEMTIME& utc);
};

// Answers the user's locale name ("de_DE.UTF-8") in place of LC_ALL and LANG.
class UserLocale {
public:
    explicit UserLocale(const std::string& name);
    ~UserLocale();
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;
};

// Answers GetVersionExW and GetVersionExA with the given figures (no
// service-pack text) and counts the calls.
class OsVersionAnswer {
public:
    OsVersionAnswer(DWORD major, DWORD minor, DWORD build, DWORD platformId);
    ~OsVersionAnswer();
    OsVersionAnswer(const OsVersionAnswer&) = delete;
    OsVersionAnswer& operator=(const OsVersionAnswer&) = delete;
    int Calls() const;
};

// ---------------------------------------------------------------------------
// The window layer

// Runs everything pending for the calling thread without waiting: calls sent
// by other threads, posted messages (offered to the MFC layer's
// pre-translation first, then translated and dispatched), paints of invalid
// windows and due timers. Returns how many it handled. A host calls it before
// each command-line answer; tests call it after posting input. WM_QUIT stays
// queued and ends the pump.
int PumpMessages();
// Pumps until `condition` holds or `timeoutMs` (real time) has passed; true
// when the condition held. It returns as soon as the condition holds.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs);

// Makes the timer clock a manual one, starting at 0, for the lifetime of the
// object: timers fire only after Advance has moved the clock past them (their
// intervals are counted anew from 0).
class ManualTimers {
public:
    ManualTimers();
    ~ManualTimers();
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;
    void Advance(DWORD milliseconds);
    ULONGLONG Now() const;
};

// What a window's painting was asked to do: InvalidateRect and friends,
// RedrawWindow, UpdateWindow, WM_PAINT handled through BeginPaint, and frame
// changes (SWP_FRAMECHANGED). All zero for a dead handle.
struct PaintCounts {
    int invalidates = 0;
    int redraws = 0;
    int updates = 0;
    int paints = 0;
    int frameChanges = 0;
};
PaintCounts PaintCountsOf(HWND window);

// One drawing call of a device context: the call's name ("TextOut",
// "DrawText", "FillRect", "Rectangle", "LineTo", "MoveTo", "FrameRect",
// "FocusRect", "SelectObject"), its text (UTF-8), rectangle or point, format
// flags, and the context's state when it was made.
struct DrawRecord {
    std::string call;
    std::string text;
    RECT rect{};
    POINT point{};
    UINT format = 0;
    COLORREF textColour = 0;
    COLORREF backColour = 0;
    int backMode = 0;
    void* font = nullptr;   // the selected HFONT
    void* object = nullptr; // the brush of a fill, the object of a selection
};
// Returns the records drawn into the window's device contexts since the last
// call, and forgets them.
std::vector<DrawRecord> TakeDrawing(HWND window);

// Live GDI objects that a program made (stock objects and system-colour
// brushes do not count), selections made, deletions done and deletions
// refused because the object was selected into a live device context.
struct GdiCounts {
    int liveObjects = 0;
    int liveDCs = 0;
    int selects = 0;
    int deletes = 0;
    int refusedDeletes = 0;
};
GdiCounts GdiCountsNow();

// The wait cursor: how often it was begun and how deep it is now.
struct WaitCursorCounts {
    int begun = 0;
    int depth = 0;
};
WaitCursorCounts WaitCursorNow();

// A file dialog as shown: save or open, the default extension, the initial
// file name, the filter and the OFN_ flags (texts in UTF-8), and the path
// chosen (empty when cancelled).
struct FileDialogRecord {
    bool open = false;
    std::string defaultExtension;
    std::string fileName;
    std::string filter;
    DWORD flags = 0;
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

// Records every Beep while installed.
struct BeepRecord {
    DWORD frequency = 0;
    DWORD duration = 0;
};
class BeepLog {
public:
    BeepLog();
    ~BeepLog();
    BeepLog(const BeepLog&) = delete;
    BeepLog& operator=(const BeepLog&) = delete;
    const std::vector<BeepRecord>& Beeps() const { return m_beeps; }

private:
    std::vector<BeepRecord> m_beeps;
};

// Records every ShellExecute while installed and answers it with `result`;
// nothing is started. Texts in UTF-8.
struct ShellRecord {
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int show = 0;
};
class ShellScript {
public:
    explicit ShellScript(int result = 42);
    ~ShellScript();
    ShellScript(const ShellScript&) = delete;
    ShellScript& operator=(const ShellScript&) = delete;
    const std::vector<ShellRecord>& Calls() const { return m_calls; }

private:
    int m_result;
    std::vector<ShellRecord> m_calls;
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
