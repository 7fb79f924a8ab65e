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
// at first use. RegistryInMemory installs a fresh, empty store in memory;
// RegistryInFile a store kept in the given file (read at first use). Handles
// of an earlier store are invalid after a switch.
std::string DefaultRegistryPath(); // $XDG_CONFIG_HOME or ~/.config, then /ovrascope/registry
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

} // namespace winseam
