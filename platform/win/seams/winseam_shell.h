// The shell as tests see it: while installed, every ShellExecute is recorded
// and answered without starting anything, and every Beep is recorded (a beep
// never sounds; without the script ShellExecute starts the program). Each
// object installs its seam for its lifetime and puts the default back when it
// ends; objects of one kind do not nest. Texts are UTF-8.
#pragma once

#include "windef.h"

#include <string>
#include <vector>

namespace winseam {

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

} // namespace winseam
